#include "app/wiring/PiggyBankWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/controllers/PiggyBankController.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/piggybank/PiggyBankUI.h"
#include "game/ui/piggybank/PiggyBankWindow.h"

namespace app {

void PiggyBankWiring::Wire(SceneContext& ctx) {
    auto* piggy = ctx.piggyBank = ctx.scene.root().AddChild("PiggyBankController")->AddComponent<game::PiggyBankController>(*ctx.gm);
    engine::Node* window = ctx.windows->Instantiate(game::PiggyBankUI::Window(ctx.pictures), game::PiggyBankUI::WINDOW);
    piggy->piggyBankWindow = window->GetComponent<game::PiggyBankWindow>();
    // Until the first preload answers, no video: the double button says so.
    piggy->OnVideoLoadEnd(false);

    const game::MainScreen::FeatureButton& button = ctx.screen.feature(game::MainScreen::Feature::PiggyBank);
    if (button.button) button.button->AddListener([piggy] { piggy->OpenWindow(); });

    ctx.windowOpeners["piggybank"] = [piggy] { piggy->OpenWindow(); };

    ctx.hooks.AddDump("piggyBank", [piggy] {
        return nlohmann::json{{"open", piggy->IsOpen()},
                              {"capacitySeconds", piggy->CapacitySeconds()},
                              {"spendTime", piggy->_spendTime},
                              {"rewardCoins", piggy->_rewardCoins},
                              {"isVideoReward", piggy->_isVideoReward},
                              {"windowPending", piggy->windowPending()}};
    });
}

}  // namespace app
