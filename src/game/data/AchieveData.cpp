/*
 * Maps an achievement's grade to a fixed colour; the member passes its own grade to the static
 * lookup.
 */
#include "game/data/AchieveData.h"

namespace game {

engine::Color AchieveData::AchieveColor() const { return GradeColor(grade); }

engine::Color AchieveData::GradeColor(AchieveGrade grade) {
    switch (grade) {
        case AchieveGrade::Common: return {1, 1, 1, 1};
        case AchieveGrade::Uncommon: return {0, 1, 0, 1};
        case AchieveGrade::Rare: return {0, 0, 1, 1};
        case AchieveGrade::Ancient: return {1, 0, 1, 1};
        // Divided by 255 to fit the 0 to 1 scale of the other rows: 235 becomes about 0.92.
        case AchieveGrade::Heroic: return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        case AchieveGrade::Unique: return {0, 1, 1, 1};
    }
    // A number read from outside that names no grade.
    return {0, 0, 0, 0};
}

}  // namespace game
