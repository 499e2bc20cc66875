#include "app/wiring/ProgressWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/controllers/NothingToDo.h"
#include "game/controllers/ProgressManager.h"
#include "game/controllers/SwitchRoomController.h"
#include "game/field/GameController.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/ObjectWithAlarm.h"
#include "game/ui/switchroom/SwitchRoomButton.h"
#include "game/ui/switchroom/SwitchRoomIndicator.h"
#include "game/ui/switchroom/SwitchRoomPanel.h"

namespace app {

using Feature = game::MainScreen::Feature;

void ProgressWiring::Wire(SceneContext& ctx) {
    const game::MainScreen& screen = ctx.screen;

    // Rooms.
    auto* panel = ctx.switchRoomPanel = screen.switchRoomPanel->AddComponent<game::SwitchRoomPanel>();
    panel->switchRoomIndicator = screen.switchRoomIndicator->AddComponent<game::SwitchRoomIndicator>();
    for (const game::MainScreen::Room& room : screen.rooms) {
        auto* button = room.button->AddComponent<game::SwitchRoomButton>();
        button->image = room.image;
        button->alarmUi = room.alarm;
        button->normalSprite = screen.roomButtonNormal;
        button->selectedSprite = screen.roomButtonSelected;
        panel->switchRoomButtons.push_back(button);
    }
    auto* switcher = ctx.switchRoomController =
        ctx.scene.root().AddChild("SwitchRoomController")->AddComponent<game::SwitchRoomController>(*ctx.gm);
    switcher->switchRoomPanel = panel;
    switcher->cameraController = ctx.field.cameraController;
    ctx.field.gameController->switchRoomController = switcher;

    // Progress unlocks.
    auto* progress = ctx.progress = ctx.scene.root().AddChild("ProgressManager")->AddComponent<game::ProgressManager>(*ctx.gm);
    progress->switchRoomController = switcher;
    progress->settingsBtn = screen.feature(Feature::Settings).withAlarm;
    progress->upgradeBtn = screen.feature(Feature::Upgrades).withAlarm;
    progress->boostBtn = screen.feature(Feature::Boosters).withAlarm;
    progress->mapBtn = screen.feature(Feature::Map).withAlarm;
    progress->upgradeAlarm = screen.feature(Feature::Upgrades).alarm;
    progress->shopAlarm = screen.feature(Feature::Shop).alarm;
    // The free-money offer is not among them: it follows whether a video is ready.
    for (Feature f : {Feature::Shop, Feature::Achievements, Feature::Missions, Feature::PiggyBank, Feature::Pedia})
        progress->tutorialEndButtons.push_back(screen.feature(f).withAlarm);

    // A badge says "look here": once the button is pressed it has done its job. The
    // achievements badge is its controller's own (rewards waiting), so it stays.
    for (const game::MainScreen::FeatureButton& fb : screen.features) {
        if (!fb.button || !fb.alarm || fb.node == screen.achievementsButton) continue;
        game::AlarmUI* alarm = fb.alarm;
        fb.button->button()->onClick.AddPersistentListener([alarm] { alarm->SetIsActive(false); });
    }

    ctx.scene.root().AddChild("NothingToDo")->AddComponent<game::NothingToDo>();
}

}  // namespace app
