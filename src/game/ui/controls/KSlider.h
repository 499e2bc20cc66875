#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}

namespace game {

// A fill bar with an optional "value / maximum" text.
class KSlider : public engine::Component {
public:
    engine::Image* fillImage = nullptr;
    engine::Text* sliderText = nullptr;

    float MaxValue() const { return maxValue; }
    // Stored only; the bar shows it from the next Value.
    void SetMaxValue(float value) { maxValue = value; }
    float Value() const { return value; }
    void SetValue(float newValue);

    // The shortest text that reads back as the same float, with a point: 2.5, 10, 0.1.
    static std::string FloatText(float v);

    std::string typeName() const override { return "KSlider"; }

private:
    float maxValue = 1;
    float value = 0;
};

}  // namespace game
