#pragma once
#include <cstdint>

namespace game {

// Stored as numbers in the configuration and the save: never renumber.
enum class UpgradeType : std::int32_t {
    BoxTime = 0,
    PiggyBankTime = 1,
    MagnetTime = 2,
    MixingScale = 3,
    CatInBox = 4,
};

inline constexpr int kUpgradeTypeCount = 5;

}  // namespace game
