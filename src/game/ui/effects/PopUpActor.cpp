#include "game/ui/effects/PopUpActor.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/EffectSpace.h"

namespace game {

void PopUpActor::Init(const std::string& text) {
    if (label) label->text = text;
    // The rise takes 0.5 s, the same as the 0.25 s delay plus the 0.25 s fade.
    rise_ = engine::Tweens::MoveY(node(), node()->position().y + RISE, RISE_TIME);
    Follow();
    StartRoutine(FadeAndReturn());
}

engine::Routine PopUpActor::FadeAndReturn() {
    co_await engine::WaitForSeconds{FADE_DELAY};
    if (image) imageFade_ = engine::Tweens::Fade(image, 0, FADE_TIME);
    if (label) labelFade_ = engine::Tweens::Fade(label, 0, FADE_TIME);
    co_await engine::WaitForSeconds{FADE_TIME};
    scene()->Singleton<Pool>().Free(PoolObject::POPUP, node());
}

void PopUpActor::Reset() {
    // The fade is stopped before the colour is restored, so that it cannot write its alpha over
    // the white again.
    imageFade_.Kill();
    if (image) image->color = engine::Color::White();
    labelFade_.Kill();
    if (label) label->color = engine::Color::White();
    rise_.Kill();
}

void PopUpActor::LateUpdate(float) { Follow(); }

void PopUpActor::Follow() {
    if (!canvas) return;
    if (anchored_ != canvas) {
        EffectSpace::AnchorToCorner(*canvas);
        anchored_ = canvas;
    }
    if (!camera_ || cameraLife_.expired()) {
        camera_ = engine::Camera::main(*scene());
        cameraLife_ = camera_ ? camera_->lifetime() : std::weak_ptr<const void>{};
    }
    const engine::Vec2 at = EffectSpace::WorldToCanvas(camera_, scene()->canvasSize(), node()->position());
    if (!(canvas->rectOrNull()->anchoredPosition == at)) canvas->editRect().anchoredPosition = at;
}

}  // namespace game
