#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/pool/IPoolable.h"

namespace engine {
class Camera;
class Image;
class Node;
class Text;
}

namespace game {

// The income text that rises from a cat and fades. The node lives in the world; its icon
// and label sit on a small UI root that follows the node's screen point.
class PopUpActor : public engine::Component, public IPoolable {
public:
    static constexpr float RISE = 2.0f;
    static constexpr float RISE_TIME = 0.5f;
    static constexpr float FADE_DELAY = 0.25f;
    static constexpr float FADE_TIME = 0.25f;

    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    // The UI root drawn at the node's screen point; null draws nothing.
    engine::Node* canvas = nullptr;

    void Init(const std::string& text);
    void Reset() override;
    void LateUpdate(float dt) override;

    std::string typeName() const override { return "PopUpActor"; }

private:
    engine::Routine FadeAndReturn();
    void Follow();

    // Nothing else tweens a pop-up: stopping these stops all of its tweens, without a search
    // through every tween of the scene.
    engine::Tween rise_;
    engine::Tween imageFade_;
    engine::Tween labelFade_;
    // The main camera, looked up again only once it is gone, as the scene's own lookup keeps
    // the one it found while it lives.
    engine::Camera* camera_ = nullptr;
    std::weak_ptr<const void> cameraLife_;
    // The UI root last anchored to the corner: nothing else sets its anchors.
    const engine::Node* anchored_ = nullptr;
};

}  // namespace game
