#pragma once

namespace game {

class AnimalData;

// A kind was counted for the first time.
struct OpenNewAnimal {
    const AnimalData* animalData = nullptr;
};

}  // namespace game
