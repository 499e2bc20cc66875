#pragma once
#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CurrencyObject;

// One reward slot: the currency's picture and its amount (none for a cat box).
class MissionReward : public engine::Component {
public:
    // The picture is fitted into a square of this side (canvas units).
    static constexpr float IMAGE_SIZE = 42;
    engine::Text* countLabel = nullptr;
    engine::Image* rewardImage = nullptr;
    PictureLookup pictures;

    void SetReward(const CurrencyObject& reward);

    std::string typeName() const override { return "MissionReward"; }
};

}  // namespace game
