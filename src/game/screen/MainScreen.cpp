#include "game/screen/MainScreen.h"

#include "game/ui/controls/AlarmUI.h"

namespace game {

std::string MainScreen::FeatureButtonName(Feature feature) {
    switch (feature) {
        case Feature::Shop: return "ShopButton";
        case Feature::Upgrades: return "UpgradesButton";
        case Feature::Boosters: return "BoostersButton";
        case Feature::Missions: return "MissionsButton";
        case Feature::Achievements: return "AchievementsButton";
        case Feature::PiggyBank: return "PiggyBankButton";
        case Feature::Map: return "MapButton";
        case Feature::Pedia: return "PediaButton";
        case Feature::Settings: return "SettingsButton";
        case Feature::FreeMoney: return "FreeMoneyButton";
    }
    return "FeatureButton";
}

void MainScreen::SetAchievementBadge(bool visible) const {
    if (AlarmUI* alarm = feature(Feature::Achievements).alarm) alarm->SetIsActive(visible);
}

}  // namespace game
