#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/AutomationHooks.h"
#include "app/CommandLine.h"
#include "game/ads/AdNetworks.h"
#include "game/field/Field.h"
#include "game/screen/MainScreen.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Camera;
class Node;
class Scene;
}  // namespace engine

namespace game {
class AchievementController;
class AdController;
class AnimalShopController;
class AudioController;
class BoosterTimeController;
class BoostersController;
class InternetTimeManager;
class PiggyBankController;
class EffectController;
class FreeMoneyController;
class FieldAutomation;
class GameManager;
class GameUI;
class HouseAdView;
class MediationAds;
class MagnetController;
class MissionController;
class MissionTimerController;
class SpaceController;
class MixingScaleController;
class NewAnimalWindow;
class PediaController;
class Pool;
class ShopWindow;
class StatsController;
class ProgressManager;
class SwitchRoomController;
class SwitchRoomPanel;
class RateUsController;
class Translation;
class UIController;
class UpgradeShopController;
}  // namespace game

namespace app {

class GameAssets;

// What the scene builder has made so far, handed to each feature's wiring in turn. A feature
// adds the components it owns and may add members here for the features wired after it.
struct SceneContext {
    SceneContext(engine::Scene& s, const Options& o, AutomationHooks& h) : scene(s), options(o), hooks(h) {}

    engine::Scene& scene;
    const Options& options;
    AutomationHooks& hooks;

    game::GameManager* gm = nullptr;
    game::Translation* translation = nullptr;
    GameAssets* assets = nullptr;
    game::PictureLookup pictures;
    game::AudioController* audio = nullptr;
    game::Pool* pool = nullptr;
    engine::Camera* camera = nullptr;
    engine::Node* canvas = nullptr;
    game::UIController* uiController = nullptr;
    game::MainScreen screen;
    game::MixingScaleController* mixing = nullptr;
    game::EffectController* effects = nullptr;
    engine::Node* effectLayer = nullptr;
    // Every window is a child of this node, above the rest of the screen.
    engine::Node* windows = nullptr;
    game::GameUI* gameUi = nullptr;
    game::NewAnimalWindow* newAnimalWindow = nullptr;
    game::AchievementController* achievements = nullptr;
    game::Field field;
    std::shared_ptr<game::FieldAutomation> fieldAutomation;
    // Ads: the networks the mediation uses (none configured: no ads), the mediation and pacing.
    game::AdNetworks adNetworks;
    game::MediationAds* mediationAds = nullptr;
    game::AdController* adController = nullptr;
    game::HouseAdView* houseAds = nullptr;
    game::FreeMoneyController* freeMoney = nullptr;
    game::BoosterTimeController* boosterTime = nullptr;
    game::BoostersController* boosters = nullptr;
    game::PiggyBankController* piggyBank = nullptr;
    game::InternetTimeManager* timeManager = nullptr;
    // The cat shop: its window raises ShopWindowShown on the event bus each time it is shown.
    game::ShopWindow* shopWindow = nullptr;
    game::AnimalShopController* animalShop = nullptr;
    game::UpgradeShopController* upgradeShop = nullptr;
    game::PediaController* pedia = nullptr;
    game::StatsController* stats = nullptr;
    // What the script command `open NAME` opens, by name; a feature adds its own windows.
    std::map<std::string, std::function<void()>> windowOpeners;
    // What `close NAME` closes, as the window's own close control does.
    std::map<std::string, std::function<void()>> windowClosers;
    game::SwitchRoomPanel* switchRoomPanel = nullptr;
    game::SwitchRoomController* switchRoomController = nullptr;
    game::ProgressManager* progress = nullptr;
    game::MagnetController* magnet = nullptr;
    game::SpaceController* space = nullptr;
    // Counts each merge towards the rating prompt (RateUsController::Process).
    game::RateUsController* rateUs = nullptr;
    game::MissionController* missions = nullptr;
    // The trusted-time manager re-anchors and suspends the running mission's countdown.
    game::MissionTimerController* missionTimer = nullptr;
};

}  // namespace app
