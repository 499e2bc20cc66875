#pragma once
#include <cstdint>

namespace game {

// Stored as a 32-bit integer in the configuration and the save: the values are fixed.
enum class CurrencyActionType : std::int32_t {
    Buy = 0,   // the player pays
    Sell = 1,  // the player receives
};

}  // namespace game
