#include "game/controllers/AchievementController.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/data/AchieveData.h"
#include "game/models/AchieveModel.h"
#include "game/services/Analytics.h"

namespace game {

void AchievementController::Awake() {
    if (!gameManager && scene()) gameManager = scene()->FindObjectOfType<GameManager>();
}

void AchievementController::Start() {
    CheckAvaliableAchieves();
    SetValue(AchieveType::OpenGame, 1);
}

std::vector<AchieveModel>* AchievementController::Models() {
    if (!gameManager && scene()) gameManager = scene()->FindObjectOfType<GameManager>();
    if (!gameManager || !gameManager->IsReady()) return nullptr;
    return &gameManager->gameModel().achiveModels;
}

const std::vector<AchieveModel>* AchievementController::Models() const {
    if (!gameManager || !gameManager->IsReady()) return nullptr;
    return &gameManager->gameModel().achiveModels;
}

void AchievementController::SetValue(AchieveType achieveType, int val) {
    std::vector<AchieveModel>* models = Models();
    if (!models || !gameManager->TutorialComplete()) return;
    // By index: a completion counts AchievesProgress through this same list before we go on.
    for (size_t i = 0; i < models->size(); ++i) {
        AchieveModel& model = (*models)[i];
        if (!model.achieveData || model.achieveData->achieveType != achieveType) continue;
        if (!model.Add(val)) continue;
        SetValue(AchieveType::AchievesProgress, 1);
        model.IsOpen = true;
        SetBadge(true);
        Analytics::AchievementUnlock(model.achieveData->id);
        CheckNeedOpenAchievement(model);
        FlyAchieveIcon(*model.achieveData);
        if (hooks.playAchievementSound) hooks.playAchievementSound();
    }
}

void AchievementController::CheckAvaliableAchieves() {
    const std::vector<AchieveModel>* models = Models();
    if (!models) return;
    bool waiting = false;
    for (const AchieveModel& model : *models)
        if (model.IsComplete && !model.IsReceived) {
            waiting = true;
            break;
        }
    SetBadge(waiting);
}

int AchievementController::WaitingCount() const {
    const std::vector<AchieveModel>* models = Models();
    if (!models) return 0;
    int n = 0;
    for (const AchieveModel& model : *models) n += model.IsComplete && !model.IsReceived ? 1 : 0;
    return n;
}

std::vector<AchieveModel*> AchievementController::GetSortedTask(std::vector<AchieveModel>& tasks) {
    std::vector<AchieveModel*> sorted;
    sorted.reserve(tasks.size());
    for (AchieveModel& t : tasks)
        if (t.IsComplete && !t.IsReceived) sorted.push_back(&t);
    for (AchieveModel& t : tasks)
        if (!(t.IsComplete && !t.IsReceived)) sorted.push_back(&t);
    return sorted;
}

void AchievementController::CheckNeedOpenAchievement(const AchieveModel& model) {
    std::vector<AchieveModel>* models = Models();
    if (!models || !model.IsComplete || !model.achieveData || !model.achieveData->whatOpen) return;
    for (AchieveModel& other : *models)
        if (other.achieveData == model.achieveData->whatOpen) {
            other.IsOpen = true;
            return;
        }
}

void AchievementController::FlyAchieveIcon(const AchieveData& achieveData) {
    if (!hooks.executeAchievement) return;
    engine::Vec3 to{};
    if (achievementButton) {
        if (achievementButton->isUI()) {
            const engine::Vec2 c = achievementButton->CanvasRect().center();
            to = {c.x, c.y, 0};
        } else {
            to = achievementButton->position();
        }
    }
    hooks.executeAchievement({0, 0, 0}, to, achieveData);
}

void AchievementController::SetBadge(bool visible) {
    badgeVisible_ = visible;
    if (hooks.alarmVisible) hooks.alarmVisible(visible);
}

}  // namespace game
