#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"
#include "game/data/PoolObject.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace game {

class AnimalData;
class AnimalModel;
class MakeCoins;
class RoomView;

// A cat on the field. It holds no state of the game: the kind's model counts the cats, and
// the view can always be rebuilt from it. Taken from the pool and handed back to it.
class AnimalView : public engine::Component, public engine::IPointerHandler {
public:
    RoomView* roomView = nullptr;
    AnimalModel* animalModel = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    MakeCoins* makeCoins = nullptr;
    engine::BoxCollider2D* touchArea = nullptr;
    // Kinds' pictures by name; placeholders when unset.
    PictureLookup pictures;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Looks up the parts on the same node; safe to call again.
    virtual void Init();
    virtual void SetParent(RoomView& room);
    // Freezes walking and coin pop-ups; Resume lets them go on.
    virtual void Stop();
    virtual void Resume();
    virtual PoolObject poolKind() const { return PoolObject::ANIMAL; }

    void SetModel(AnimalModel& model);
    const AnimalData* animalData() const;
    // -1 without a model.
    int kindIndex() const;

    bool IsMagnet() const { return _isMagnet; }
    void SetIsMagnet(bool value);
    bool IsDrag() const { return _isDrag; }
    void SetIsDrag(bool value);

    void OnPointerUp(engine::PointerEventData& data) override;
    void MouseUpEvent();
    void UpdateAchievement();

    // Back to the pool, then out of the room's list.
    void Remove();
    // Moves to the point's x and y, keeping the depth.
    void SetPosition(engine::Vec2 position);
    // Grows from nothing to full size in half a second.
    void ScaleIn();

    std::string typeName() const override { return "AnimalView"; }

protected:
    bool _isMagnet = false;
    bool _isDrag = false;
};

}  // namespace game
