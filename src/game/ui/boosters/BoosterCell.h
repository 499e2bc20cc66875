#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace game {

class BoosterModel;

// One booster of the booster window: what it does, for how long, and its gem price.
class BoosterCell : public engine::Component {
public:
    engine::Image* uiSprite = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* descriptionLabel = nullptr;
    engine::Text* timeLabel = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Text* priceLabel = nullptr;
    BoosterModel* boosterModel = nullptr;
    PictureLookup pictures;

    void SetModel(BoosterModel& model);
    // The buy button shows only while the booster is idle.
    void UpdateView();

    // 2 -> "2", 0.5 -> "0.5".
    static std::string PlainNumber(double value);

    std::string typeName() const override { return "BoosterCell"; }
};

}  // namespace game
