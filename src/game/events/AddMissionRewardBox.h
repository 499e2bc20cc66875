#pragma once

namespace game {

class AnimalData;

// Reserved: nothing raises it yet.
struct AddMissionRewardBox {
    const AnimalData* animalData = nullptr;
};

}  // namespace game
