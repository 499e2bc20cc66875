#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class AlarmUI;
class GameManager;
class ObjectWithAlarm;
class RateUsController;
class SwitchRoomController;
class UpgradeModel;
struct OpenNewAnimal;

// Opens the game up as kinds are discovered: the main-screen buttons, the upgrades of the
// current planet and the rooms, and keeps the cat shop's badge up to date. Everything here
// follows the planets' counts of discovered kinds (saved as "mergeCount"), never the merges
// themselves; a merge only opens rooms and reports the balances (Process, through the merge
// notice). Reached as the scene's single instance: scene.Singleton<ProgressManager>().
class ProgressManager : public engine::Component {
public:
    explicit ProgressManager(GameManager& gameManager) : gameManager(gameManager) {}
    static constexpr int MAX_BTN_COUNT = 4;
    // Counts of discovered kinds. The buttons follow the first planet and stay once earned
    // (>=); an upgrade unlocks on the discovery that reaches its count on the current planet (=).
    static constexpr int settingsTimeOpen = 2;
    static constexpr int upgradesTimeOpen = 4;
    static constexpr int boostTimeOpen = 5;
    static constexpr int mapTimeOpen = 12;
    static constexpr int piggyBankTimeOpen = 6;
    static constexpr int magnetTimeOpen = 8;
    static constexpr int mixingScaleOpen = 10;
    static constexpr int bubbleAnimalLevelOpen = 12;

    GameManager& gameManager;
    SwitchRoomController* switchRoomController = nullptr;
    // Counts each merge towards the rating prompt; none, no prompt.
    RateUsController* rateUsController = nullptr;

    // The current planet's upgrades, looked up by StartUp.
    UpgradeModel* bubbleAnimalLevel = nullptr;
    UpgradeModel* magnetTime = nullptr;
    UpgradeModel* mixingScale = nullptr;
    UpgradeModel* piggyBankTime = nullptr;

    ObjectWithAlarm* upgradeBtn = nullptr;
    ObjectWithAlarm* boostBtn = nullptr;
    ObjectWithAlarm* mapBtn = nullptr;
    ObjectWithAlarm* settingsBtn = nullptr;
    AlarmUI* upgradeAlarm = nullptr;
    AlarmUI* shopAlarm = nullptr;
    // Buttons that have no count of their own (shop, achievements, missions, ...): shown as
    // soon as the tutorial is over.
    std::vector<ObjectWithAlarm*> tutorialEndButtons;

    int openMainButtons = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Binds to the current planet; the game controller runs it at every field build.
    void StartUp();
    void InitBtns();
    void CheckMainBtns();
    void CheckUpgrades();
    void CheckRooms();
    void CheckShopAlarm();
    // After every merge.
    void Process();
    void ShowTutorialEndButtons();

    std::string typeName() const override { return "ProgressManager"; }

private:
    void OnOpenNewAnimal(const OpenNewAnimal& e);
    void Unlock(UpgradeModel* upgrade);
    bool Ready();
    // The rating prompt counts the merge here.
    void CountMergeForRating();

    std::weak_ptr<const void> managerLife_;
    bool tutorialEndBound_ = false;
};

}  // namespace game
