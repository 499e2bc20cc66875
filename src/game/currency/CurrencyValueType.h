#pragma once
#include <cstdint>

namespace game {

// Stored as a 32-bit integer in the configuration and the save: the values are fixed.
enum class CurrencyValueType : std::int32_t {
    Coins = 0,
    Gems = 1,
    Animal = 2,
};

}  // namespace game
