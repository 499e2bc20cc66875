#include "app/wiring/MissionsWiring.h"

#include "app/SceneContext.h"
#include "app/wiring/WindowWiring.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/MissionController.h"
#include "game/controllers/MissionTimerController.h"
#include "game/models/MissionModel.h"
#include "game/services/GoogleTimeListener.h"
#include "game/services/InternetTimeManager.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/missions/CurrentMissionWindow.h"
#include "game/ui/missions/MissionPrefabs.h"
#include "game/ui/missions/MissionUI.h"

namespace app {

using Feature = game::MainScreen::Feature;

void MissionsWiring::Wire(SceneContext& ctx) {
    engine::Node* windowNode = ctx.windows->Instantiate(game::MissionPrefabs::MissionWindow(ctx.pictures),
                                                        game::MissionPrefabs::WINDOW);
    auto* ui = windowNode->GetComponent<game::MissionUI>();
    game::GameManager* gm = ctx.gm;
    ui->currentMissionWindow->planetPicture = [gm] { return "planet_" + std::to_string(gm->PlanetIndex()); };
    ui->currentMissionWindow->catPicture = [gm]() -> std::string {
        // The best cat of the current planet goes on the trip.
        std::string best = "cat_p0_k0";
        for (game::AnimalModel* a : gm->GetAllAnimalModels(gm->PlanetIndex()))
            if (a && a->isOpen && a->animalData) best = a->animalData->gameSprite;
        return best;
    };

    game::AlarmUI* missionAlarm = ctx.screen.feature(Feature::Missions).alarm;
    game::AlarmUI* mapAlarm = ctx.screen.feature(Feature::Map).alarm;

    engine::Scene& scene = ctx.scene;
    engine::Node& root = scene.root();
    auto* controller = ctx.missions = root.AddChild("MissionController")->AddComponent<game::MissionController>();
    controller->gameManager = gm;
    controller->missionUI = ui;
    controller->missionCellTemplate = game::MissionPrefabs::MissionCellTemplate(ctx.pictures);
    controller->_effectController = ctx.effects;
    controller->missionAlarm = missionAlarm;
    controller->missionInSpaceAlarm = mapAlarm;
    controller->requestTime = [&scene](std::function<void(bool, const std::string&)> done) {
        scene.Singleton<game::InternetTimeManager>().GetTimeFromInternet(game::GoogleTimeListener(
            [done](const std::string& date) { done(true, date); }, [done] { done(false, {}); }));
    };
    auto* achievements = ctx.achievements;
    controller->countCompleteMission = [achievements] {
        if (achievements) achievements->SetValue(game::AchieveType::CompleteMission, 1);
    };

    // The countdown across the missions button's lower edge, shown while a mission runs.
    engine::Text* buttonText = nullptr;
    if (engine::Node* button = ctx.screen.missionsButton) {
        buttonText = game::ControlPrefabs::OutlinedLabel(*button, "MissionTimeLabel", {84, 24}, {0, 8}, 16,
                                                         game::TranslateKey::EMPTY, {0.5f, 0});
        buttonText->wrap = false;
        buttonText->node()->SetActive(false);
    }

    auto* timer = ctx.missionTimer = root.AddChild("MissionTimerController")->AddComponent<game::MissionTimerController>(*gm);
    timer->buttonText = buttonText;
    timer->missionUi = ui;
    timer->currentMissionWindow = ui->currentMissionWindow;
    timer->missionAlarm = missionAlarm;
    timer->missionInSpaceAlarm = mapAlarm;
    timer->missionController = controller;
    controller->missionTimerController = timer;

    WindowWiring::OnPress(ctx.screen.missionsButton, [controller] { controller->Open(); });
    ctx.windowOpeners["missions"] = [controller] { controller->Open(); };

    ctx.hooks.AddDump("missions", [timer, buttonText] {
        nlohmann::json out = nlohmann::json::object();
        auto* current = timer->currentMissionTime();
        out["running"] = current != nullptr;
        out["countdownRunning"] = timer->timer() && !timer->timer()->IsStop();
        if (current) {
            out["mission"] = current->missionModel.missionData ? current->missionModel.missionData->name : "";
            out["secondsLeft"] = current->timeSpan.count();
            out["ready"] = current->missionModel.IsReady();
        }
        out["buttonText"] = buttonText && buttonText->node()->activeInHierarchy() ? buttonText->text : "";
        return out;
    });
}

}  // namespace app
