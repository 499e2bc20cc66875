#pragma once
#include <string>
#include <vector>

#include "game/data/AnimalData.h"
#include "game/data/AuthoredData.h"

namespace game {

class RoomData : public AuthoredData {
public:
    int index = 0;
    std::string background;
    // Cats and boxes together before the room counts as full; 1 marks a room that never does.
    int maxAnimalsOnScreen = 16;
    std::vector<AnimalData> animalDatas;  // ascending kind index
    bool isOpen = false;
};

}  // namespace game
