#include "app/wiring/FreeMoneyWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/controllers/FreeMoneyController.h"
#include "game/services/GoogleTimeListener.h"
#include "game/services/InternetTimeManager.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace app {

void FreeMoneyWiring::Wire(SceneContext& ctx) {
    engine::Scene& scene = ctx.scene;
    const game::MainScreen::FeatureButton& gems = ctx.screen.feature(game::MainScreen::Feature::FreeMoney);

    // The booster offer stands above the gem offer, in the same look (beside it is the field).
    game::KButton* boosterButton = nullptr;
    if (gems.node && gems.node->parent()) {
        engine::Vec2 size = gems.node->rect().sizeDelta;
        engine::Image* face = game::ControlPrefabs::Picture(*gems.node->parent(), "FreeBoosterButton", ctx.pictures,
                                                            "button_round_purple", size, {}, {0, 0});
        face->node()->editRect() = gems.node->rect();
        face->node()->editRect().anchoredPosition.y += size.y + 10;
        face->raycastTarget = true;
        auto* button = face->node()->AddComponent<engine::Button>();
        button->setTransition(engine::Selectable::Transition::Scale);
        const float inset = size.x * 0.14f;
        engine::Node* icon = face->node()->AddChild("FreeBoosterButtonIcon");
        icon->editRect() = engine::RectTransform::Stretch(inset, inset, inset, inset);
        auto* glyph = icon->AddComponent<engine::Image>();
        glyph->sprite = game::ControlPrefabs::Get(ctx.pictures, "feature_freebooster");
        glyph->preserveAspect = true;
        glyph->raycastTarget = false;
        boosterButton = face->node()->AddComponent<game::KButton>();
        face->node()->SetActive(false);
    }

    engine::Node* dialogNode = ctx.windows->Instantiate(game::WindowPrefabs::DialogWindow(ctx.pictures, game::TranslateKey::REWARD), "FreeMoneyDialog");
    auto* dialog = dialogNode->GetComponent<game::DialogWindow>();

    auto* fm = scene.root().AddChild("FreeMoneyController")->AddComponent<game::FreeMoneyController>(*ctx.gm);
    fm->_freeGemsBtn = gems.button;
    fm->_freeBoosterBtn = boosterButton;
    fm->_dialogWindow = dialog;
    fm->_effectController = ctx.effects;
    fm->translation = ctx.translation;
    fm->boosterIcon = game::ControlPrefabs::Get(ctx.pictures, "booster_double_coin");
    fm->gemsIcon = game::ControlPrefabs::Get(ctx.pictures, "icon_gems");
    if (game::InternetTimeManager* time = ctx.timeManager)
        fm->getTime = [time](std::function<void(const std::string&)> onSuccess) {
            time->GetTimeFromInternet(game::GoogleTimeListener(std::move(onSuccess)));
        };
    ctx.freeMoney = fm;
}

}  // namespace app
