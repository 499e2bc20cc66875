#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"

namespace game {

class SimpleAnimalView;

// Moves a cat with the finger, held inside its room. The cat's centre follows the finger.
class ObjectDragging : public engine::Component, public engine::IPointerHandler {
public:
    SimpleAnimalView* view = nullptr;
    engine::Vec2 curScreenPoint;
    engine::Vec3 curPosition;

    void Start() override;

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    std::string typeName() const override { return "ObjectDragging"; }

private:
    engine::Vec3 ToWorld(engine::Vec2 screen) const;
};

}  // namespace game
