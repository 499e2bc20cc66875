#include "game/controllers/AchievementController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameManager.h"
#include "game/controllers/EffectController.h"
#include "game/pool/Pool.h"
#include "game/services/FBConfig.h"
#include "game/ui/achievements/AchievementCell.h"
#include "game/ui/achievements/AchievementWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/effects/RewardEffect.h"
#include "game/data/AchieveData.h"
#include "game/models/AchieveModel.h"
#include "game/services/Analytics.h"

namespace game {

void AchievementController::Start() {
    // Restores the badge for rewards still uncollected, then counts this start. SetValue drops the
    // count if the models aren't ready or the tutorial isn't complete.
    CheckAvaliableAchieves();
    SetValue(AchieveType::OpenGame, 1);
}

std::vector<AchieveModel>* AchievementController::Models() {
    if (!gameManager.IsReady()) return nullptr;
    return &gameManager.gameModel().achiveModels;
}

const std::vector<AchieveModel>* AchievementController::Models() const {
    if (!gameManager.IsReady()) return nullptr;
    return &gameManager.gameModel().achiveModels;
}

const std::vector<size_t>& AchievementController::PositionsOf(AchieveType type, const std::vector<AchieveModel>& models) {
    // The index is kept while the list has the same address and length. For models of types A, B,
    // A it holds {0, 2} for A and {1} for B.
    bool same = models.data() == positionsOf_ && models.size() == positionsCount_;
    const size_t t = static_cast<size_t>(type);
    // Models relinked to other records in place show as a position of another type.
    if (same && t < positions_.size())
        for (size_t i : positions_[t])
            if (!models[i].achieveData || models[i].achieveData->achieveType != type) same = false;
    if (!same) {
        // Rebuilding replaces the inner lists, so a reference returned earlier must not be used
        // afterwards. Models without data or with a type outside the range get no position.
        positions_.assign(kAchieveTypeCount, {});
        for (size_t i = 0; i < models.size(); ++i) {
            if (!models[i].achieveData) continue;
            const auto k = static_cast<size_t>(models[i].achieveData->achieveType);
            if (k < positions_.size()) positions_[k].push_back(i);
        }
        positionsOf_ = models.data();
        positionsCount_ = models.size();
    }
    // Static so that the reference returned for a type outside the range stays valid.
    static const std::vector<size_t> none;
    return t < positions_.size() ? positions_[t] : none;
}

void AchievementController::SetValue(AchieveType achieveType, int val) {
    std::vector<AchieveModel>* models = Models();
    if (!models || !gameManager.TutorialComplete()) return;
    // By position: a completion counts AchievesProgress through this same list before we go
    // on. The positions are read anew after a completion, as that count may have worked them
    // out again; adding to a model changes nothing they are made from.
    const std::vector<size_t>* positions = &PositionsOf(achieveType, *models);
    for (size_t k = 0; k < positions->size(); ++k) {
        AchieveModel& model = (*models)[(*positions)[k]];
        if (!model.achieveData || model.achieveData->achieveType != achieveType) continue;
        if (!model.Add(val)) continue;
        SetValue(AchieveType::AchievesProgress, 1);
        model.IsOpen = true;
        SetBadge(true);
        Analytics::AchievementUnlock(model.achieveData->id);
        CheckNeedOpenAchievement(model);
        FlyAchieveIcon(*model.achieveData);
        if (hooks.playAchievementSound) hooks.playAchievementSound();
        positions = &PositionsOf(achieveType, *models);
    }
}

bool AchievementController::StillCounts(AchieveType achieveType) {
    std::vector<AchieveModel>* models = Models();
    // Without models nothing shows that the type is finished, so the answer is that it still
    // counts.
    if (!models) return true;
    for (size_t i : PositionsOf(achieveType, *models)) {
        const AchieveModel& model = (*models)[i];
        if (model.achieveData && model.achieveData->achieveType == achieveType && !model.IsComplete) return true;
    }
    return false;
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
    // Also runs with false, which clears the badge once the last waiting reward is collected.
    SetBadge(waiting);
}

int AchievementController::WaitingCount() const {
    const std::vector<AchieveModel>* models = Models();
    if (!models) return 0;
    int n = 0;
    for (const AchieveModel& model : *models) n += model.IsComplete && !model.IsReceived ? 1 : 0;
    return n;
}

// Puts rewards waiting to be collected first and keeps the list's order within both groups: with
// waiting models at 1 and 3 of four, the result is 1, 3, 0, 2. The pointers lead into tasks, which
// must not grow or shrink while they are in use.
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
        // A UI button gives its centre on the canvas, another node its world position. With no
        // button the target stays at the default.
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
    // The number is counted from the models, independently of the visible flag.
    if (showWaiting) showWaiting(WaitingCount());
}

double AchievementController::RewardValue() {
    const double v = FBConfig::GetDouble(FBConfig::Keys::achievement_reward);
    // Infinite, NaN and negative settings fall back to 5, while 0 is accepted as a reward.
    return std::isfinite(v) && v >= 0 ? v : 5;
}

void AchievementController::Open() {
    // Counted before the window is filled, so an achievement completed by this opening is already
    // listed as collectable.
    SetValue(AchieveType::OpenAchievesWindow, 1);
    FillWindow();
    if (achievementWindow && achievementWindow->scrollList) achievementWindow->scrollList->setVerticalNormalizedPosition(1);
    Analytics::AchievementOpen();
    if (achievementWindow) achievementWindow->Show();
}

void AchievementController::Close() {
    if (achievementWindow) achievementWindow->Hide();
    ClearWindow();
}

void AchievementController::ClearWindow() {
    if (!achievementWindow || !achievementWindow->content || !scene()) return;
    Pool* pool = &scene()->Singleton<Pool>();
    const int n = achievementWindow->content->childCount();
    for (int i = 0; i < n; ++i) pool->Free(PoolObject::ACHIEVE_CELL, achievementWindow->content->child(0));
}

void AchievementController::FillWindow() {
    // A second opening without a close in between must not list everything twice.
    ClearWindow();
    std::vector<AchieveModel>* models = Models();
    if (!models || !achievementWindow || !achievementWindow->content) return;
    Pool* pool = &scene()->Singleton<Pool>();
    const double reward = RewardValue();
    for (AchieveModel* model : GetSortedTask(*models)) {
        if (!model->IsOpen || !model->achieveData) continue;
        AchievementCell* cell = nullptr;
        try {
            cell = pool->Alloc<AchievementCell>(PoolObject::ACHIEVE_CELL);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AchievementController: no achievement row: ") + e.what());
            return;
        }
        cell->SetAchievement(*model, reward);
        engine::Node* row = cell->node();
        row->SetParent(achievementWindow->content, false);
        row->setLocalScale(1);
        row->setName("AchievementCell_" + model->achieveData->id);
        if (cell->rewardButton) cell->rewardButton->node()->setName("AchievementReward_" + model->achieveData->id);
        if (model->IsComplete && !model->IsReceived) {
            cell->SetCompleteState();
            if (cell->rewardButton) {
                cell->rewardButton->SetEnable(true);
                cell->rewardButton->AddSingleListener([this, cell] { Collect(*cell); });
            }
        } else if (model->IsReceived) {
            cell->SetReceivedState();
        }
    }
}

void AchievementController::Collect(AchievementCell& cell) {
    AchieveModel* model = cell.achieveModel;
    if (!model || !model->IsComplete || model->IsReceived) return;
    CurrencyObject& reward = model->GetCurrency(RewardValue());
    model->IsReceived = gameManager.CurrencyProcess(reward);
    if (!model->IsReceived) return;
    cell.SetReceivedState();
    if (model->achieveData) Analytics::AchievementGet(model->achieveData->id);
    ExecuteRewardEffext(*model);
    CheckAvaliableAchieves();
}

void AchievementController::ExecuteRewardEffext(const AchieveModel& model) {
    // The effect is optional; the reward has been paid before this point.
    if (_effectController)
        _effectController->ExecuteRewardEffect(RewardEffect::GEMS, model.curencyObject.value);
}

}  // namespace game
