#pragma once
#include <string>

#include "game/data/AuthoredData.h"

namespace game {

// Wallet and language of a new player.
class PlayerData : public AuthoredData {
public:
    double startCoins = 0;
    double startGems = 0;
    // "en" or "ru" fixes the language; anything else leaves it to the device.
    std::string lang;
};

}  // namespace game
