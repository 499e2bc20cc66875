#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/currency/CurrencyValueType.h"
#include "game/data/AchieveType.h"

namespace game {

class GameManager;
class UpgradeCellView;
class UpgradeModel;
class UpgradeWindow;

// The upgrade shop: the next level of each available upgrade of the current planet, for coins
// or gems, counted towards the achievements.
class UpgradeShopController : public engine::Component {
public:
    explicit UpgradeShopController(GameManager& gameManager) : gameManager(gameManager) {}
    // Indexed by the planet: the achievement of an upgrade maxed out there.
    static constexpr std::array<AchieveType, 4> achieveTypesForUpgrades = {
        AchieveType::MaxUpgradeFirstPlanet, AchieveType::MaxUpgradeSecondPlanet, AchieveType::MaxUpgradeThirdPlanet,
        AchieveType::MaxUpgradeFourthPlanet};

    GameManager& gameManager;
    UpgradeWindow* upgradeWindow = nullptr;
    std::vector<UpgradeCellView*> cells;


    void OpenShop();
    void ClearShop();
    void FillShop();
    void updateButtons();
    void updateButtonsCallback(CurrencyValueType valType, double value);
    void CheckUpgradeForAchieve(const UpgradeModel& upgradeModel);
    // The press of a row's buy button.
    void Buy(UpgradeCellView& cell);

    std::string typeName() const override { return "UpgradeShopController"; }
};

}  // namespace game
