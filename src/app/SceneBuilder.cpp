#include "app/SceneBuilder.h"

#include "game/field/CameraController.h"

#include "app/GameAssets.h"
#include "app/SceneContext.h"
#include "app/wiring/MissionsWiring.h"
#include "app/wiring/NotificationsWiring.h"
#include "app/ScreenToaster.h"
#include "app/wiring/WalkingAreaWiring.h"
#include "app/wiring/AdsWiring.h"
#include "app/wiring/FreeMoneyWiring.h"
#include "app/wiring/BoostersWiring.h"
#include "app/wiring/PiggyBankWiring.h"
#include "app/wiring/TrustedTimeWiring.h"
#include "app/wiring/AchievementsWiring.h"
#include "app/wiring/PediaWiring.h"
#include "app/wiring/ShopWiring.h"
#include "app/wiring/UpgradeShopWiring.h"
#include "app/wiring/WindowWiring.h"
#include "app/wiring/MagnetWiring.h"
#include "app/wiring/ProgressWiring.h"
#include "app/wiring/ErrorReportingWiring.h"
#include "app/wiring/SettingsWiring.h"
#include "app/wiring/SpaceWiring.h"
#include "app/wiring/TutorialWiring.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/EffectController.h"
#include "game/controllers/MixingScaleController.h"
#include "game/field/Field.h"
#include "game/field/FieldAutomation.h"
#include "game/field/FieldBuilder.h"
#include "game/field/MergeListeners.h"
#include "game/field/FieldOptions.h"
#include "game/field/GameController.h"
#include "game/models/SaveCodec.h"
#include "game/pool/Pool.h"
#include "game/screen/MainScreen.h"
#include "game/services/Analytics.h"
#include "game/services/FBConfig.h"
#include "game/services/NotificationsChannel.h"
#include "game/services/Translation.h"
#include "game/ui/controls/UIController.h"
#include "game/ui/effects/EffectPrefabs.h"
#include "game/ui/planet/PlanetLevelUI.h"
#include "game/ui/windows/GameUI.h"
#include "game/ui/windows/NewAnimalWindow.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace app {
namespace {

// Maps the field's convention, where an empty string means success, to a command result.
CommandResult Outcome(const std::string& error) {
    return error.empty() ? CommandResult{} : CommandResult::Fail(error);
}

// Cats walk about and overlap: a field command whose view is covered right now is tried again
// each frame for a while, as a player would wait for the cat to step out, before it fails.
class RetryWhileCovered : public ScriptAction {
public:
    // At the default headless step of 1/60 second, 300 frames are 5 seconds of game time.
    static constexpr int kFrames = 300;
    explicit RetryWhileCovered(std::function<std::string()> attempt) : attempt_(std::move(attempt)) {}
    // Returns true when there is nothing more to wait for: on success, on an error other than a
    // covered view, or on the 300th covered try. In that last case error_ still holds the message,
    // so failure() reports it and the script fails. The test relies on the word "covered"
    // appearing in the field's messages, so rewording them there would end the waiting.
    bool Step() override {
        error_ = attempt_();
        if (error_.empty() || error_.find("covered") == std::string::npos) return true;
        return ++tries_ >= kFrames;
    }
    std::string failure() const override { return error_; }

private:
    std::function<std::string()> attempt_;
    std::string error_;
    int tries_ = 0;
};

// Used by the commands that touch a cat or a box. When the view is covered, the runner steps the
// returned action in the same frame, so the attempt is made a second time before the first frame
// of waiting passes.
CommandResult Retrying(std::function<std::string()> attempt) {
    // A first try now keeps errors other than a covered view immediate.
    std::string first = attempt();
    if (first.empty()) return {};
    if (first.find("covered") == std::string::npos) return CommandResult::Fail(first);
    CommandResult r;
    r.action = std::make_unique<RetryWhileCovered>(std::move(attempt));
    return r;
}

}  // namespace

std::unique_ptr<engine::Toaster> SceneBuilder::MakeToaster(engine::Scene& scene) {
    return std::make_unique<ScreenToaster>(scene);
}

std::string SceneBuilder::Build(engine::Scene& scene, AutomationHooks& hooks) {
    SceneContext ctx(scene, options_, hooks);
    // The error log first: it records what goes wrong while the rest is set up.
    ErrorReportingWiring::Wire(ctx);
    std::string error = BuildCore(ctx);
    if (!error.empty()) return error;
    // Each feature wires the components it owns, in the order the scene needs them.
    WalkingAreaWiring::Wire(ctx);
    ProgressWiring::Wire(ctx);
    // Once the progress step exists: everything a merge sets off, in its order.
    game::MergeListeners{*ctx.achievements, *ctx.progress, *ctx.audio, *ctx.effects, *ctx.mixing}.Connect(
        *ctx.field.animalMerger);
    MagnetWiring::Wire(ctx);
    SpaceWiring::Wire(ctx);
    AdsWiring::Wire(ctx);
    BoostersWiring::Wire(ctx);
    PiggyBankWiring::Wire(ctx);
    NotificationsWiring::Wire(ctx);
    MissionsWiring::Wire(ctx);
    // After the features it times: it points at them.
    TrustedTimeWiring::Wire(ctx);
    // After the boosters and the trusted time, which it uses.
    FreeMoneyWiring::Wire(ctx);
    ShopWiring::Wire(ctx);
    UpgradeShopWiring::Wire(ctx);
    AchievementsWiring::Wire(ctx);
    PediaWiring::Wire(ctx);
    // After the progress unlocks and the trusted time, which the rating prompt uses.
    SettingsWiring::Wire(ctx);
    // After every feature has named the windows it opens.
    WindowWiring::AddCommands(ctx);
    // Last: it points at the main screen, the field and the shop's window.
    TutorialWiring::Wire(ctx);
    BuildAutomation(ctx);
    return {};
}

std::string SceneBuilder::BuildCore(SceneContext& ctx) {
    engine::Scene& scene = ctx.scene;

    // The game manager comes first: it sets the game up when it is added, before any other
    // component exists.
    game::GameManager::Options gmOptions;
    gmOptions.configDir = ctx.options.configDir;
    if (ctx.options.gameData) gmOptions.gameData = ctx.options.gameData();
    static game::NotificationsChannel notificationChannel;
    gmOptions.notifications = &notificationChannel;
    auto* gm = ctx.gm = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>(std::move(gmOptions));
    if (!gm->IsReady()) return gm->StartupError();

    auto* translation = ctx.translation = scene.root().AddChild("Translation")->AddComponent<game::Translation>();
    translation->BindPlayerLanguage([gm] { return gm->Lang(); }, [gm](const std::string& lang) { gm->SetLang(lang); });
    game::NotificationsController::SetTranslation(translation);
    scene.root().AddChild("Analytics")->AddComponent<game::Analytics>();
    // Headless runs fetch only from an address they were given.
    scene.root().AddChild("FBConfig")->AddComponent<game::FBConfig>(
        ctx.options.remoteConfigUrl, !ctx.options.headless || !ctx.options.assetsDir.empty());

    engine::Node* assetsNode = scene.root().AddChild("Assets");
    auto* assets = ctx.assets = assetsNode->AddComponent<GameAssets>();
    game::PictureLookup pictures = ctx.pictures = [assets](const std::string& name) { return assets->art.Get(name); };

    // Sound: one source for effects, one for music.
    engine::Node* audioNode = scene.root().AddChild("AudioController");
    auto* effectsSource = audioNode->AddChild("Effects")->AddComponent<engine::AudioSource>();
    effectsSource->loop = false;
    auto* musicSource = audioNode->AddChild("Music")->AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    auto* audio = ctx.audio = audioNode->AddComponent<game::AudioController>(*gm);
    audio->_audioSource = effectsSource;
    audio->_musicSource = musicSource;
    audio->clips = assets->sounds;
    assets->musicSource = musicSource;
    assets->audioController = audio;

    // The pool sits before the canvas, so windows cover the pop-ups it hands out.
    auto* pool = ctx.pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
    pool->objectForPool = gm->gameData().poolDatas;
    game::EffectPrefabs::RegisterAll(*pool, pictures);

    engine::Node* camNode = scene.root().AddChild("MainCamera");
    auto* cam = ctx.camera = camNode->AddComponent<engine::Camera>();
    cam->background = engine::Color::Rgb(0x2b2250);

    engine::Node* canvas = ctx.canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = engine::RectTransform::Stretch();
    ctx.uiController = scene.root().AddChild("UIController")->AddComponent<game::UIController>();

    game::MainScreen screen = ctx.screen = game::MainScreenBuilder::Build(scene, *canvas, assets->art, translation);

    // The planet's mixing bar and its level-up window.
    auto* mixing = ctx.mixing = scene.root().AddChild("MixingScaleController")->AddComponent<game::MixingScaleController>(*gm);
    engine::Node* mixingPanel = (screen.mixingBarSlot ? screen.mixingBarSlot : canvas)
                                    ->Instantiate(game::PlanetLevelUI::MixingScalePanel(), game::PlanetLevelUI::PANEL);
    mixing->hooks.playLevelUpSound = [audio] { audio->PlaySound(game::Sounds::LevelUp); };

    // Effects fly on their own layer above the screen.
    engine::Node* effectLayer = ctx.effectLayer = canvas->AddChild("EffectLayer");
    effectLayer->editRect() = engine::RectTransform::Stretch();
    auto* effects = ctx.effects = scene.root().AddChild("EffectController")->AddComponent<game::EffectController>();
    effects->_effectTransform = effectLayer;
    effects->pictures = pictures;
    effects->rewardTargets = {screen.coinIcon, screen.gemIcon};
    effects->switchRoomPanel = [screen](int room) -> engine::Node* {
        return room >= 0 && room < static_cast<int>(screen.roomButtons.size()) ? screen.roomButtons[static_cast<size_t>(room)]
                                                                              : nullptr;
    };

    // Windows, above everything else of the screen but the effects: a reward flies out of the
    // window that gave it.
    engine::Node* windows = ctx.windows = canvas->AddChild("Windows");
    windows->editRect() = engine::RectTransform::Stretch();
    effectLayer->SetAsLastSibling();
    engine::Node* fullRoom = windows->Instantiate(game::WindowPrefabs::FullRoomWindow(pictures), "FullRoomWindow");
    engine::Node* newAnimalNode = windows->Instantiate(game::WindowPrefabs::NewAnimalWindow(pictures), "NewAnimalWindow");
    auto* newAnimal = ctx.newAnimalWindow = newAnimalNode->GetComponent<game::NewAnimalWindow>();
    newAnimal->_effectController = effects;
    auto* gameUi = ctx.gameUi = scene.root().AddChild("GameUI")->AddComponent<game::GameUI>();
    gameUi->fullRoomWindow = fullRoom;
    gameUi->newAnimalWindow = newAnimal;
    engine::Node* levelWindow = windows->Instantiate(game::PlanetLevelUI::LevelUpWindow(pictures), game::PlanetLevelUI::WINDOW);
    game::PlanetLevelUI::Wire(*mixing, mixingPanel, levelWindow);

    auto* achievements = ctx.achievements =
        scene.root().AddChild("AchievementController")->AddComponent<game::AchievementController>(*gm);
    achievements->achievementButton = screen.achievementsButton;
    achievements->hooks.alarmVisible = [screen](bool visible) { screen.SetAchievementBadge(visible); };
    achievements->hooks.executeAchievement = [effects, screen](engine::Vec3 from, engine::Vec3 to, const game::AchieveData& d) {
        if (screen.achievementsButton && screen.achievementsButton->activeInHierarchy())
            effects->ExecuteAchievement(from, *screen.achievementsButton, d);
        else
            effects->ExecuteAchievement(from, engine::Vec2{to.x, to.y}, d);
    };
    achievements->hooks.playAchievementSound = [audio] { audio->PlaySound(game::Sounds::Achievement); };

    // The field, wired to everything around it.
    game::FieldOptions field;
    field.bubbleFillImage = screen.bubbleFill;
    field.coinLabel = screen.coinLabel;
    field.coinPerSecUi = screen.incomeLabel;
    field.gemsUi = screen.gemsLabel;
    for (auto& room : screen.rooms) field.roomUi.push_back({room.indicator, room.boxBadge, room.boxBadgeLabel});
    field.pictures = pictures;
    field.effectController = effects;
    field.mixingScaleController = mixing;
    field.gameUi = gameUi;
    game::Field built = game::FieldBuilder::Build(scene, *gm, std::move(field));
    newAnimal->addOpenCatReward = [gc = built.gameController] { gc->AddOpenCatReward(); };
    ctx.field = built;
    if (game::CameraController* cam = built.cameraController) effects->shownRoom = [cam] { return cam->currentIndex; };
    ctx.fieldAutomation = std::make_shared<game::FieldAutomation>(scene, built);

    return {};
}

// Registers the field's commands and the basic dump sections. The functions stored here run later
// and use the scene and its components through plain pointers and references, so they must not be
// called once the scene is destroyed.
void SceneBuilder::BuildAutomation(SceneContext& ctx) {
    auto* gm = ctx.gm;
    auto* translation = ctx.translation;
    engine::Scene& scene = ctx.scene;
    AutomationHooks& hooks = ctx.hooks;
    // Automation.
    auto automation = ctx.fieldAutomation;
    // The numbers are read from the line right away and captured by value, because a retry runs in
    // later frames, when the script line no longer exists. The "ii" stands for the two integers
    // read here, so the two have to change together.
    hooks.commands.Add("tap-box", "ii", [automation](const ScriptLine& l) {
        int room = l.Int(0), i = l.Int(1);
        return Retrying([automation, room, i] { return automation->TapBox(room, i); });
    });
    hooks.commands.Add("tap-cat", "ii", [automation](const ScriptLine& l) {
        int room = l.Int(0), i = l.Int(1);
        return Retrying([automation, room, i] { return automation->TapCat(room, i); });
    });
    // The three integers are the room, the cat dragged and the one it is dragged to, in the order
    // DragCat takes them.
    hooks.commands.Add("drag-cat", "iii", [automation](const ScriptLine& l) {
        int room = l.Int(0), i = l.Int(1), j = l.Int(2);
        return Retrying([automation, room, i, j] { return automation->DragCat(room, i, j); });
    });
    // Not retried: an error from ShowRoom fails the script at once, even if it speaks of a covered
    // view.
    hooks.commands.Add("show-room", "i", [automation](const ScriptLine& l) {
        return Outcome(automation->ShowRoom(l.Int(0)));
    });
    // Each section is computed when a dump is asked for, so it shows the state of that moment and
    // not the one at build time.
    hooks.AddDump("model", [gm] { return game::SaveCodec::ToJson(gm->gameModel()); });
    hooks.AddDump("coinsPerSec", [gm] { return gm->GetCoinsPerSec(); });
    hooks.AddDump("language", [translation] { return translation->LANG(); });
    hooks.AddDump("windows", [&scene] { return game::UIController::OpenWindowNames(scene); });
    hooks.AddDump("field", [automation] { return automation->DumpField(); });
}

}  // namespace app
