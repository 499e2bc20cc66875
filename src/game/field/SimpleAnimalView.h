#pragma once
#include "game/field/AnimalView.h"

namespace game {

class AnimalMoving;

// An ordinary cat: it walks about its room in hops.
class SimpleAnimalView : public AnimalView {
public:
    AnimalMoving* animalMoving = nullptr;

    void Init() override;
    void SetParent(RoomView& room) override;
    void Stop() override;
    void Resume() override;

    std::string typeName() const override { return "SimpleAnimalView"; }
};

}  // namespace game
