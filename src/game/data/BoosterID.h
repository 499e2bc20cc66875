#pragma once
#include <cstdint>

namespace game {

// Stored as numbers in the configuration: never renumber.
enum class BoosterID : std::int32_t {
    DoubleCoin = 0,
    DiscountShop = 1,
    BoxTime = 2,
};

inline constexpr int kBoosterIDCount = 3;

}  // namespace game
