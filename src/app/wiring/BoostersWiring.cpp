#include "app/wiring/BoostersWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/controllers/BoosterTimeController.h"
#include "game/controllers/BoostersController.h"
#include "game/ui/boosters/BoostersWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/models/BoosterModel.h"
#include "game/ui/boosters/BoosterLabel.h"
#include "game/ui/boosters/BoostersUI.h"

namespace app {

void BoostersWiring::Wire(SceneContext& ctx) {
    const game::MainScreen& screen = ctx.screen;
    auto* time = ctx.boosterTime =
        ctx.scene.root().AddChild("BoosterTimeController")->AddComponent<game::BoosterTimeController>(*ctx.gm);
    // Doubled income under the planet's level bar, the discount over the shop button,
    // faster boxes beside the delivery bubble's top (below it stands the bottom row, with the
    // discount's label over the shop button).
    if (screen.topBar)
        time->coinsBoosterLabel = game::BoostersUI::AddLabel(
            *screen.topBar, game::BoostersUI::COINS_LABEL, ctx.pictures, "booster_double_coin",
            engine::RectTransform::At({0, 0}, {160, 38}, {132, -88}, {0, 1}));
    if (screen.shopButton)
        time->shopBoosterLabel = game::BoostersUI::AddLabel(*screen.shopButton, game::BoostersUI::SHOP_LABEL, ctx.pictures,
                                                            "booster_discount",
                                                            engine::RectTransform::At({0.5f, 1}, {152, 36}, {0, 4}, {0.5f, 0}));
    if (screen.deliveryBubble)
        time->bubbleBoosterLabel = game::BoostersUI::AddLabel(
            *screen.deliveryBubble, game::BoostersUI::BUBBLE_LABEL, ctx.pictures, "booster_box_time",
            engine::RectTransform::At({1, 1}, {160, 38}, {4, 2}, {0, 1}));

    auto* boosters = ctx.boosters = ctx.scene.root().AddChild("BoostersController")->AddComponent<game::BoostersController>(*ctx.gm);
    boosters->_effectController = ctx.effects;
    boosters->groupLabelTemplate = game::WindowPrefabs::GroupLabel(ctx.pictures);
    boosters->boosterCellTemplate = game::BoostersUI::BoosterCellTemplate(ctx.pictures);
    boosters->exchangeCellTemplate = game::BoostersUI::ExchangeCellTemplate(ctx.pictures);
    engine::Node* window = ctx.windows->Instantiate(game::BoostersUI::Window(ctx.pictures), game::BoostersUI::WINDOW);
    boosters->boostersWindow = window->GetComponent<game::BoostersWindow>();
    const game::MainScreen::FeatureButton& button = screen.feature(game::MainScreen::Feature::Boosters);
    if (button.button) button.button->AddListener([boosters] { boosters->OpenWindow(); });
    ctx.windowOpeners["boosters"] = [boosters] { boosters->OpenWindow(); };
    ctx.windowOpeners["exchange"] = [boosters] { boosters->SnapAndShow(boosters->coinsTitle); };

    ctx.hooks.AddDump("boosters", [time] {
        nlohmann::json out = nlohmann::json::array();
        for (auto& t : time->boosterTimes) {
            const game::BoosterModel& b = *t->boosterModel;
            out.push_back({{"id", b.boosterData ? b.boosterData->name : std::string()},
                           {"inWork", b.inWork},
                           {"isActive", b.isActive},
                           {"beginTime", b.beginTime},
                           {"label", t->label ? t->label->Text() : std::string()},
                           {"labelShown", t->label && t->label->Active()}});
        }
        return out;
    });
}

}  // namespace app
