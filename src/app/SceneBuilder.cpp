#include "app/SceneBuilder.h"

#include "app/ScreenToaster.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/models/SaveCodec.h"
#include "game/pool/Pool.h"
#include "game/services/Analytics.h"
#include "game/services/FBConfig.h"
#include "game/services/Translation.h"

namespace app {

std::unique_ptr<engine::Toaster> SceneBuilder::MakeToaster(engine::Scene& scene) {
    return std::make_unique<ScreenToaster>(scene);
}

std::string SceneBuilder::Build(engine::Scene& scene, AutomationHooks& hooks) {
    // The game manager comes first: it sets the game up when it is added, before any other
    // component exists.
    game::GameManager::Options gmOptions;
    gmOptions.configDir = options_.configDir;
    auto* gm = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>(std::move(gmOptions));
    if (!gm->IsReady()) return gm->StartupError();

    auto* translation = scene.root().AddChild("Translation")->AddComponent<game::Translation>();
    translation->BindPlayerLanguage([gm] { return gm->Lang(); }, [gm](const std::string& lang) { gm->SetLang(lang); });
    scene.root().AddChild("Analytics")->AddComponent<game::Analytics>();
    scene.root().AddChild("FBConfig")->AddComponent<game::FBConfig>(options_.remoteConfigUrl);
    auto* pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
    pool->objectForPool = gm->gameData().poolDatas;

    hooks.AddDump("model", [gm] { return game::SaveCodec::ToJson(gm->gameModel()); });
    hooks.AddDump("coinsPerSec", [gm] { return gm->GetCoinsPerSec(); });
    hooks.AddDump("language", [translation] { return translation->LANG(); });
    hooks.AddDump("windows", [] { return nlohmann::json::array(); });

    engine::Node* camNode = scene.root().AddChild("MainCamera");
    auto* cam = camNode->AddComponent<engine::Camera>();
    cam->background = engine::Color::Rgb(0x2b2250);

    engine::Node* canvas = scene.root().AddChild("Canvas");
    canvas->rect() = engine::RectTransform::Stretch();

    engine::Node* title = canvas->AddChild("Title");
    title->rect() = engine::RectTransform::At({0.5f, 1}, {500, 120}, {0, -160});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->text = "Catorium";
    titleText->fontSize = 72;
    titleText->bold = true;
    titleText->color = engine::Color::Rgb(0xffe27a);

    engine::Node* play = canvas->AddChild("PlayButton");
    play->rect() = engine::RectTransform::At({0.5f, 0.5f}, {280, 96});
    auto* img = play->AddComponent<engine::Image>();
    img->color = engine::Color::Rgb(0x4cc46a);
    auto* button = play->AddComponent<engine::Button>();
    engine::Node* label = play->AddChild("PlayButtonText");
    label->rect() = engine::RectTransform::Stretch();
    auto* labelText = label->AddComponent<engine::Text>();
    labelText->text = "Play";
    labelText->fontSize = 40;
    labelText->bold = true;
    button->onClick.AddPersistentListener([labelText, n = 0]() mutable { labelText->text = "Play " + std::to_string(++n); });
    return {};
}

}  // namespace app
