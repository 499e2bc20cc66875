/*
 * Numbers the achievement types; the configuration may write a type by name or by number.
 */
#pragma once
#include <cstdint>

namespace game {

// Stored as numbers in the configuration: never renumber.
enum class AchieveType : std::int32_t {
    TapOnAnimal = 0,
    MergeAnimal = 1,
    FinalRoom = 2,
    NewKind = 3,
    BuyUpgrade = 4,
    MaxUpgradeFirstPlanet = 5,
    MaxUpgradeSecondPlanet = 6,
    MaxUpgradeThirdPlanet = 7,
    MaxUpgradeFourthPlanet = 8,
    BuyCat = 9,
    GetPiggyBank = 10,
    FullPiggyBank = 11,
    OpenSettingsWindow = 12,
    SwitchRoom = 13,
    NothingToDo10 = 14,
    OpenGame = 15,
    OpenAchievesWindow = 16,
    AchievesProgress = 17,
    CompleteMission = 18,
    OpenGodAnimal = 19,
    BuyPlanet = 20,
    NothingToDo25 = 21,
};

// One above the highest value. A new type raises it and needs its name at the same position in the
// loader's list.
inline constexpr int kAchieveTypeCount = 22;

}  // namespace game
