#pragma once
#include <cstdint>

namespace game {

// Stored as numbers in the configuration: never renumber.
enum class AchieveGrade : std::int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Ancient = 3,
    Heroic = 4,
    Unique = 5,
};

inline constexpr int kAchieveGradeCount = 6;

}  // namespace game
