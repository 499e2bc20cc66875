#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "game/pool/IPoolable.h"

namespace engine {
class Image;
}

namespace game {

class AchieveData;

// An achievement badge that grows on the field, then flies to the achievements button.
class AchieveFx : public engine::Component, public IPoolable {
public:
    static constexpr float GROW_TIME = 1.0f;
    static constexpr float FLY_TIME = 0.5f;

    engine::Image* backImage = nullptr;
    engine::Image* image = nullptr;

    // `from` is a world point, `to` a canvas point; `icon` is the achievement's picture.
    void Execute(engine::Vec3 from, engine::Vec2 to, const AchieveData& achieveData, engine::PicturePtr icon);
    void Reset() override;

    std::string typeName() const override { return "AchieveFx"; }
};

}  // namespace game
