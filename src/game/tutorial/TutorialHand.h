#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

namespace game {

// The pointing paw of the tutorial. It lives on the interface layer, so it shows above the
// buttons it points at, but it is placed by world points like the boxes and cats it follows.
class TutorialHand : public engine::Component {
public:
    bool _active = true;
    // The picture child and its two faces; the node's pivot is the fingertip.
    engine::Image* image = nullptr;
    engine::PicturePtr pointingUp;
    engine::PicturePtr pointingDown;
    engine::Vec2 tipUp{0.5f, 1};

    // Blinks for ever: visible every other half second, hidden first.
    engine::Routine ShowAction();
    void SetVisible(bool visible);
    // Down: the hand comes from above, for targets near the bottom of the screen.
    void SetPointingDown(bool down);

    engine::Vec3 WorldPosition() const { return world_; }
    void SetWorldPosition(engine::Vec3 world);

    void LateUpdate(float dt) override;

    std::string typeName() const override { return "TutorialHand"; }

private:
    void Place();
    engine::Vec3 world_{0, 0, 0};
};

}  // namespace game
