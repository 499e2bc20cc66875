#pragma once
#include <memory>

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
class AudioController;
class EffectController;
class FreeMoneyController;
class FieldAutomation;
class GameManager;
class GameUI;
class HouseAdView;
class MediationAds;
class MixingScaleController;
class NewAnimalWIndow;
class Pool;
class Translation;
class UIController;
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
    game::NewAnimalWIndow* newAnimalWindow = nullptr;
    game::AchievementController* achievements = nullptr;
    game::Field field;
    std::shared_ptr<game::FieldAutomation> fieldAutomation;
    // Ads: the networks the mediation uses (none configured: no ads), the mediation and pacing.
    game::AdNetworks adNetworks;
    game::MediationAds* mediationAds = nullptr;
    game::AdController* adController = nullptr;
    game::HouseAdView* houseAds = nullptr;
    game::FreeMoneyController* freeMoney = nullptr;
};

}  // namespace app
