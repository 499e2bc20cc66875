#include "game/controllers/MissionController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/controllers/EffectController.h"
#include "game/controllers/MissionTimerController.h"
#include "game/models/MissionModel.h"
#include "game/services/Analytics.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/missions/CurrentMissionWindow.h"
#include "game/ui/missions/MissionCell.h"
#include "game/ui/missions/MissionHolder.h"
#include "game/ui/missions/MissionUI.h"
#include "game/utils/Extension.h"

namespace game {

// Only opening the screen is reported to analytics; the redraws after a start or a payout call
// UpdateView directly.
void MissionController::Open() {
    UpdateView();
    Analytics::MissionOpen();
}

void MissionController::UpdateView() {
    if (!missionUI) return;
    if (missionUI->currentMissionWindow) missionUI->currentMissionWindow->Hide();
    if (missionUI->missionHolder) missionUI->missionHolder->Hide();
    if (gameManager->HasActiveMission()) {
        ShowMission();
    } else {
        Clear();
        Fill();
    }
    missionUI->Show();
}

// The row pointers are copied first, so the loop that changes the rows does not walk the holder's
// own child list.
void MissionController::Clear() {
    if (!missionUI || !missionUI->missionHolder || !missionUI->missionHolder->content) return;
    std::vector<engine::Node*> rows;
    for (const auto& row : missionUI->missionHolder->content->children()) rows.push_back(row.get());
    // Gone from lookups by name at once; the node itself goes at the end of the frame.
    for (engine::Node* row : rows) {
        // UpdateView calls Fill straight after this, and the new rows reuse names such as
        // "MissionCell0". Without the empty name a lookup could still find a dying row, and
        // without SetActive(false) it would stay beside the new ones until the frame ends.
        row->setName("");
        row->SetActive(false);
        row->Destroy();
    }
}

void MissionController::Fill() {
    MissionHolder* holder = missionUI ? missionUI->missionHolder : nullptr;
    if (!holder || !holder->content || !missionCellTemplate) return;
    auto& models = gameManager->gameModel().missionModels;
    for (size_t i = 0; i < models.size(); ++i) {
        MissionModel& model = models[i];
        engine::Node* row = holder->content->Instantiate(missionCellTemplate, "MissionCell" + std::to_string(i));
        // Must come before SetModel, so that the cell receives a model whose reward values are
        // already worked out.
        CreateMissionRewards(model);
        auto* cell = row->GetComponent<MissionCell>();
        if (!cell) continue;
        cell->SetModel(model);
        if (!cell->startButton) continue;
        // One name per row, for automation's clicks by name.
        cell->startButton->node()->setName("MissionStart" + std::to_string(i));
        // The listener keeps a reference to the model, so the mission list must not move its
        // elements while these rows can be pressed.
        Extension::UpdateListener(*cell->startButton, [this, &model] { StartMission(model); });
    }
    holder->Show();
}

void MissionController::CreateMissionRewards(MissionModel& model) {
    for (CurrencyObject& reward : model.currencyObjects) CreateReward(reward, model);
}

// Coins are the present income over the mission's length: 50 coins per second for 2 hours gives 50
// * 2 * 3600 = 360000. A model without mission data counts as 0 hours and so 0 coins. Gems are a
// fixed amount, and an animal reward keeps the value it has. UpdateView does not refill the list
// while a mission is active, so the amount does not follow the income during the mission.
void MissionController::CreateReward(CurrencyObject& reward, const MissionModel& model) {
    const double hours = model.missionData ? model.missionData->duration : 0.0;
    switch (reward.valueType) {
        case CurrencyValueType::Coins: reward.value = gameManager->GetCoinsPerSec() * hours * 3600.0; break;
        case CurrencyValueType::Gems: reward.value = GEM_REWARD; break;
        case CurrencyValueType::Animal: break;
    }
}

void MissionController::ShowMission() {
    CurrentMissionWindow* window = missionUI ? missionUI->currentMissionWindow : nullptr;
    MissionModel* active = gameManager->GetActiveMission();
    if (!window || !active) return;
    window->SetActiveMission(*active);
    window->SetActive(active->IsReady());
    // SetActive leaves the label empty until the next tick, which may be a second away.
    if (!active->IsReady() && missionTimerController)
        if (auto* time = missionTimerController->currentMissionTime()) time->Check();
    window->AddButtonListener([this] { Collect(); });
    window->Show();
}

void MissionController::StartMission(MissionModel& model) {
    if (gameManager->HasActiveMission()) {
        engine::Log::Warning("mission: one is already running");
        return;
    }
    if (!requestTime) {
        engine::Log::Warning("mission: no trusted time source, not started");
        return;
    }
    requestTime([this, &model](bool ok, const std::string& time) {
        // Asked again because another mission may have started while the time request was under
        // way.
        if (!ok || gameManager->HasActiveMission()) return;
        model.Update(time);
        if (model.missionData) Analytics::MissionStart(model.missionData->name);
        UpdateView();
    });
}

void MissionController::Collect() {
    MissionModel* model = gameManager->GetActiveMission();
    if (!model || !model->IsReady()) return;
    for (const CurrencyObject& reward : model->currencyObjects) {
        gameManager->currencyProcess().Process(reward);
        // The currency's enum number is passed on as the effect type, so the two numberings must
        // stay in step (0 coins, 1 gems).
        if (_effectController) _effectController->ExecuteRewardEffect(static_cast<int>(reward.valueType), reward.value);
    }
    model->SetIsComplete(true);
    if (missionAlarm) missionAlarm->SetIsActive(false);
    if (missionInSpaceAlarm) missionInSpaceAlarm->SetIsActive(false);
    if (countCompleteMission) countCompleteMission();
    if (model->missionData) Analytics::MissionReward(model->missionData->name);
    // Comes last, so that the screen is chosen from the state after completion.
    UpdateView();
}

}  // namespace game
