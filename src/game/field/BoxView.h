#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/Picture.h"
#include "engine/tween/Tween.h"
#include "game/pool/IPoolable.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace game {

class BoxModel;
class RoomView;

// A box on the field. It flies in from below and opens on the press of a finger.
class BoxView : public engine::Component, public engine::IPointerHandler, public IPoolable {
public:
    // Boxes rise from this height, whatever room they land in.
    static constexpr float kStartY = -10;
    static constexpr float kFlySpeed = 50;

    RoomView* roomView = nullptr;
    BoxModel* boxModel = nullptr;
    engine::Vec3 tmp;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    engine::BoxCollider2D* _touchArea = nullptr;
    // [0] ordinary box, [1] mission box.
    std::array<engine::PicturePtr, 2> boxSprite;
    engine::Tween flyTween;

    void Awake() override;

    bool IsMission() const { return _isMissionBox; }
    void SetModel(BoxModel& model);
    void SetMission(bool val);
    void SetParent(RoomView& room);
    // Lands at the point after flying in.
    void SetPosition(engine::Vec2 position);
    void Remove();

    void OnPointerDown(engine::PointerEventData& data) override;
    void Reset() override;

    std::string typeName() const override { return "BoxView"; }

private:
    void LookUp();
    bool _isMissionBox = false;
};

}  // namespace game
