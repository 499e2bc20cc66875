#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The planet's mixing-scale bar: a fill of value / maximum and the text "value / maximum".
class MixingScaleBar : public engine::Component {
public:
    engine::Image* fillImage = nullptr;
    // Optional.
    engine::Text* sliderText = nullptr;

    float MaxValue() const { return maxValue_; }
    // Only stored: the fill follows at the next SetValue.
    void SetMaxValue(float v) { maxValue_ = v; }
    float Value() const { return value_; }
    void SetValue(float v);

    // Shortest text that reads back to the same float ("10.8", "20", "0.1").
    static std::string NumberText(float v);

    std::string typeName() const override { return "MixingScaleBar"; }

private:
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace game
