#include "game/controllers/UpgradeShopController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameManager.h"
#include "game/controllers/AchievementController.h"
#include "game/data/UpgradeType.h"
#include "game/models/UpgradeModel.h"
#include "game/pool/Pool.h"
#include "game/services/Analytics.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/upgrades/UpgradeCellView.h"
#include "game/ui/upgrades/UpgradeWindow.h"

namespace game {
namespace {

const char* TypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::BoxTime: return "BoxTime";
        case UpgradeType::PiggyBankTime: return "PiggyBankTime";
        case UpgradeType::MagnetTime: return "MagnetTime";
        case UpgradeType::MixingScale: return "MixingScale";
        case UpgradeType::CatInBox: return "CatInBox";
    }
    // Reached only by a value outside the listed types, such as one converted from an unknown
    // integer.
    return "Upgrade";
}

}  // namespace

void UpgradeShopController::OpenShop() {
    // Rows go back before the fill, because FillShop only adds: otherwise the previous rows would
    // stay in the list beside the new ones.
    ClearShop();
    FillShop();
    if (upgradeWindow) {
        if (upgradeWindow->scrollList) upgradeWindow->scrollList->setVerticalNormalizedPosition(1);
        upgradeWindow->Show();
    }
    Analytics::UpgradeOpen();
}

void UpgradeShopController::ClearShop() {
    if (!upgradeWindow || !upgradeWindow->content || !scene()) return;
    Pool* pool = &scene()->Singleton<Pool>();
    const int n = upgradeWindow->content->childCount();
    for (int i = 0; i < n; ++i) pool->Free(PoolObject::UPGRADE_CELL, upgradeWindow->content->child(0));
}

void UpgradeShopController::FillShop() {
    cells.clear();
    if (!gameManager.IsReady() || !upgradeWindow || !upgradeWindow->content) return;
    PlayerModel& player = gameManager.gameModel().playerModel;
    player.coinsChanged = [this](CurrencyValueType t, double v) { updateButtonsCallback(t, v); };
    player.gemsChanged = [this](CurrencyValueType t, double v) { updateButtonsCallback(t, v); };
    Pool* pool = &scene()->Singleton<Pool>();
    for (UpgradeModel& model : gameManager.GetCurrentPlanet().upgradeModels) {
        if (!model.isAvailable || !model.upgradeData) continue;
        UpgradeCellView* cell = nullptr;
        try {
            cell = pool->Alloc<UpgradeCellView>(PoolObject::UPGRADE_CELL);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("UpgradeShopController: no upgrade row: ") + e.what());
            break;
        }
        cell->SetItem(model);
        engine::Node* row = cell->node();
        row->SetParent(upgradeWindow->content, false);
        row->setLocalScale(1);
        const std::string type = TypeName(model.upgradeData->type);
        row->setName("UpgradeCell" + type);
        if (cell->buyButton) {
            cell->buyButton->node()->setName("UpgradeBuy" + type);
            cell->buyButton->AddListener([this, cell] { Buy(*cell); });
        }
        cells.push_back(cell);
    }
    updateButtons();
}

void UpgradeShopController::updateButtons() {
    if (!gameManager.IsReady()) return;
    for (UpgradeCellView* cell : cells) {
        if (!cell->upgradeModel || !cell->buyButton) continue;
        UpgradeModel& model = *cell->upgradeModel;
        cell->buyButton->SetEnable(!model.IsMaxLevel() && gameManager.canProcess(model.GetCurrency()));
    }
}

void UpgradeShopController::updateButtonsCallback(CurrencyValueType, double) { updateButtons(); }

void UpgradeShopController::Buy(UpgradeCellView& cell) {
    if (!cell.upgradeModel) return;
    UpgradeModel& model = *cell.upgradeModel;
    if (model.IsMaxLevel()) return;
    if (gameManager.CurrencyProcess(model.GetCurrency())) {
        model.Upgrade();
        cell.UpdateView();
        CheckUpgradeForAchieve(model);
        const char* currency = model.GetCurrency().valueType == CurrencyValueType::Gems ? "Gems" : "Coins";
        const PlanetModel& planet = gameManager.GetCurrentPlanet();
        Analytics::UpgradeBuy(model.upgradeData ? model.upgradeData->name : std::string(), currency,
                              planet.planetData ? planet.planetData->name : std::string());
    }
    updateButtons();
}

void UpgradeShopController::CheckUpgradeForAchieve(const UpgradeModel& upgradeModel) {
    auto* achievements = &scene()->Singleton<AchievementController>();
    achievements->SetValue(AchieveType::BuyUpgrade, 1);
    if (!upgradeModel.IsMaxLevel()) return;
    const int planet = gameManager.PlanetIndex();
    // A fifth planet would have no achievement of its own; nothing to count then.
    if (planet >= 0 && planet < static_cast<int>(achieveTypesForUpgrades.size()))
        achievements->SetValue(achieveTypesForUpgrades[static_cast<size_t>(planet)], 1);
}

}  // namespace game
