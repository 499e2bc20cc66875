#pragma once
#include "game/field/AnimalView.h"

namespace game {

class GodMoving;
class WorldLabel;

// The planet's titan: one view for any number of titans, with their count on a label.
class GodView : public AnimalView {
public:
    WorldLabel* countText = nullptr;
    GodMoving* godMoving = nullptr;

    void Init() override;
    void SetParent(RoomView& room) override;
    void Stop() override;
    void Resume() override;
    PoolObject poolKind() const override { return PoolObject::GOD; }

    void UpdateCount();

    std::string typeName() const override { return "GodView"; }
};

}  // namespace game
