#pragma once
#include <cstdint>

namespace game {

// Stored as numbers in the configuration: never renumber.
enum class PoolObject : std::int32_t {
    ANIMAL = 0,
    BOX = 1,
    POPUP = 2,
    GOD = 3,
    PEDIA_CELL = 4,
    FLY_CAT = 5,
    SHOP_CELL = 6,
    UPGRADE_CELL = 7,
    ACHIEVE_CELL = 8,
    POOF_EFFECT = 9,
    BOX_EFFECT = 10,
    ACHIEVE_EFFECT = 11,
    REWARD_EFFECT = 12,
    MISSION_BOX_EFFECT = 13,
};

inline constexpr int kPoolObjectCount = 14;

}  // namespace game
