#pragma once
#include <string>

#include "game/data/DataObject.h"

namespace game {

// One cat kind of one planet.
class AnimalData : public DataObject {
public:
    std::string gameSprite;
    int planetIndex = 0;
    int index = 0;  // 0..24 within the planet; 24 is the titan
    int roomIndex = 0;
    bool isOpen = false;
    bool isGod = false;
};

}  // namespace game
