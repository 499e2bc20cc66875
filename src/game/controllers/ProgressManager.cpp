#include "game/controllers/ProgressManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/RateUsController.h"
#include "game/controllers/SwitchRoomController.h"
#include "game/data/Balance.h"
#include "game/events/OpenNewAnimal.h"
#include "game/models/AnimalModel.h"
#include "game/models/RoomModel.h"
#include "game/models/UpgradeModel.h"
#include "game/services/Analytics.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/ObjectWithAlarm.h"

namespace game {

void ProgressManager::OnEnable() {
    scene()->events().Subscribe<OpenNewAnimal>(this, [this](const OpenNewAnimal& e) { OnOpenNewAnimal(e); });
}

void ProgressManager::OnDisable() { scene()->events().Unsubscribe<OpenNewAnimal>(this); }

void ProgressManager::OnDestroy() {
    if (!managerLife_.expired()) gameManager.onTutorialEnd.DisconnectOwner(this);
}

bool ProgressManager::Ready() {
    return gameManager.IsReady();
}

void ProgressManager::StartUp() {
    if (!Ready()) {
        engine::Log::Error("ProgressManager: no game manager to bind to");
        return;
    }
    if (!tutorialEndBound_) {
        tutorialEndBound_ = true;
        managerLife_ = gameManager.lifetime();
        gameManager.onTutorialEnd.Connect(
            [this] {
                if (gameManager.TutorialComplete()) ShowTutorialEndButtons();
            },
            this);
    }
    bubbleAnimalLevel = gameManager.GetUpgradeModel(UpgradeType::CatInBox);
    magnetTime = gameManager.GetUpgradeModel(UpgradeType::MagnetTime);
    mixingScale = gameManager.GetUpgradeModel(UpgradeType::MixingScale);
    piggyBankTime = gameManager.GetUpgradeModel(UpgradeType::PiggyBankTime);
    InitBtns();
    CheckMainBtns();
    if (gameManager.TutorialComplete()) ShowTutorialEndButtons();
    CheckShopAlarm();
}

void ProgressManager::InitBtns() {
    if (!Ready() || !switchRoomController) return;
    const auto& rooms = gameManager.GetCurrentPlanet().roomModels;
    for (size_t i = 0; i < rooms.size(); ++i) switchRoomController->InitButton(rooms[i].IsOpen(), static_cast<int>(i));
}

void ProgressManager::CheckMainBtns() {
    if (openMainButtons == MAX_BTN_COUNT || !Ready()) return;
    const int n = gameManager.FirstPlanetDiscoveredKinds();
    struct Entry {
        ObjectWithAlarm* button;
        int threshold;
    };
    const Entry entries[] = {{settingsBtn, settingsTimeOpen},
                             {upgradeBtn, upgradesTimeOpen},
                             {boostBtn, boostTimeOpen},
                             {mapBtn, mapTimeOpen}};
    for (const Entry& e : entries) {
        if (!e.button || e.button->ActiveSelf() || e.threshold > n) continue;
        e.button->SetActive(true);
        // A badge only for a button just earned, not for one restored at launch.
        e.button->SetActiveAlarm(n == e.threshold);
        ++openMainButtons;
    }
}

void ProgressManager::Unlock(UpgradeModel* upgrade) {
    if (!upgrade) return;
    upgrade->SetIsAvailable(true);
    if (upgradeAlarm) upgradeAlarm->SetIsActive(true);
}

void ProgressManager::CheckUpgrades() {
    if (!Ready()) return;
    const int n = gameManager.DiscoveredKinds();
    if (n == bubbleAnimalLevelOpen) Unlock(bubbleAnimalLevel);
    if (n == magnetTimeOpen) Unlock(magnetTime);
    if (n == mixingScaleOpen) Unlock(mixingScale);
    // Not every planet has a piggy-bank upgrade.
    if (n == piggyBankTimeOpen && piggyBankTime) Unlock(piggyBankTime);
}

void ProgressManager::CheckRooms() {
    if (!Ready()) return;
    auto& rooms = gameManager.GetCurrentPlanet().roomModels;
    for (size_t i = 0; i < rooms.size(); ++i) {
        RoomModel& room = rooms[i];
        if (room.IsOpen() || !room.HasOpenModels()) continue;
        room.SetIsOpen(true);
        if (switchRoomController) {
            switchRoomController->TurnOnButton(static_cast<int>(i));
            switchRoomController->ShowAlarm(static_cast<int>(i));
        }
        scene()->Singleton<AchievementController>().SetValue(AchieveType::FinalRoom, 1);
    }
}

void ProgressManager::CheckShopAlarm() {
    if (!Ready() || !shopAlarm) return;
    int open = 0;
    for (AnimalModel* model : gameManager.GetCurrentPlanet().GetAnimalModels())
        if (model && model->isOpen) ++open;
    // From here on the shop offers at least two kinds.
    shopAlarm->SetIsActive(open > Balance::SHOP_DELTA + 1);
}

void ProgressManager::Process() {
    CheckRooms();
    if (Ready()) {
        Analytics::Income(gameManager.GetCoinsPerSec());
        Analytics::GemsAmount(gameManager.Gems());
        Analytics::MoneyAmount(gameManager.Coins());
    }
    CountMergeForRating();
}

void ProgressManager::CountMergeForRating() {
    if (rateUsController) rateUsController->Process();
}

void ProgressManager::ShowTutorialEndButtons() {
    for (ObjectWithAlarm* button : tutorialEndButtons)
        if (button && !button->ActiveSelf()) button->SetActive(true);
}

void ProgressManager::OnOpenNewAnimal(const OpenNewAnimal&) {
    if (!Ready()) return;
    if (gameManager.DiscoveredKinds() <= 50) gameManager.CountDiscoveredKind();
    CheckUpgrades();
    CheckMainBtns();
    CheckShopAlarm();
}

}  // namespace game
