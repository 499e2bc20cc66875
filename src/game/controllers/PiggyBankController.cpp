#include "game/controllers/PiggyBankController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ads/MediationAds.h"
#include "game/ads/VideoManager.h"
#include "game/services/NotificationsController.h"
#include "game/controllers/AchievementController.h"
#include "game/services/Translation.h"
#include "game/ui/piggybank/PiggyBankWindow.h"
#include "game/utils/Extension.h"
#include "game/utils/GameUtils.h"

namespace game {

std::string PiggyBankController::Text(TranslateKey key) {
    return scene()->Singleton<Translation>().Get(key);
}

void PiggyBankController::Start() {
    if (gameManager.IsReady()) piggyBankUpgradeModel = gameManager.GetPiggyBank();
    if (!piggyBankUpgradeModel) engine::Log::Error("PiggyBankController: no piggy-bank upgrade on the first planet");
    if (piggyBankWindow) {
        if (piggyBankWindow->doubleBtn) Extension::UpdateListener(*piggyBankWindow->doubleBtn, [this] { OnDoubleClick(); });
        if (piggyBankWindow->getBtn) Extension::UpdateListener(*piggyBankWindow->getBtn, [this] { Collect(); });
    }
    CancelNotification();
    VideoManager::Add(this, false);
}


PiggyBankController::PiggyBankRewardVideoRequest::PiggyBankRewardVideoRequest(PiggyBankController* controller)
    : _piggyBankController(controller), _alive(controller->alive_) {}

void PiggyBankController::PiggyBankRewardVideoRequest::OnReward() {
    // alive_ is released along with the controller, so a failed lock means the raw pointer must
    // not be followed.
    if (_alive.lock()) _piggyBankController->OnVideoReward();
}

void PiggyBankController::PiggyBankRewardVideoRequest::OnVideoClose() { VideoManager::LoadVideo(); }

// Only leaving (hidden or quit) schedules: a reminder clicked beside a window that is merely
// unfocused would start a second copy of the game.
void PiggyBankController::OnApplicationPause(bool paused) {
    if (paused)
        RequestNotification();
    else
        CancelNotification();
}

bool PiggyBankController::IsOpen() const { return piggyBankUpgradeModel && piggyBankUpgradeModel->IsOpen(); }

float PiggyBankController::CapacitySeconds() const {
    // A value of 2.5 hours gives 9000 seconds.
    return IsOpen() ? piggyBankUpgradeModel->GetValue() * 60.f * 60.f : 0.f;
}

float PiggyBankController::CheckTime(float spendTime) const {
    if (!(spendTime > 0)) return 0;  // NaN and a clock that went back count as no time
    // With a capacity of 9000, an absence of 20000 seconds counts as 9000. One of 30 passes
    // unchanged and is turned away later by the one-minute minimum.
    return std::min(spendTime, CapacitySeconds());
}

void PiggyBankController::AddCoins(float spendTime) {
    if (!IsOpen()) return;
    // The time given with this answer is not used: it doubles the waiting offer and adds no income
    // of its own.
    if (_isVideoReward) {
        OnDoubleState();
    } else {
        _spendTime = spendTime;
        OnNormalState();
    }
}

void PiggyBankController::OnNormalState() {
    float t = CheckTime(_spendTime);
    if (t < MIN_SPEND_TIME_FOR_CHECK) return;
    CheckAchievement(t);
    _rewardCoins = gameManager.GetCoinsPerSec() * static_cast<double>(t);
    if (piggyBankWindow) {
        if (piggyBankWindow->aboutLabel)
            piggyBankWindow->aboutLabel->text = Text(TranslateKey::Piggy_bank_full_of_coins);
        if (piggyBankWindow->doubleBtn) piggyBankWindow->doubleBtn->node()->SetActive(true);
    }
    ShowCoins();
    if (!windowPending_) {
        windowPending_ = true;
        StartRoutine(ShowWindowLater());
    }
}

void PiggyBankController::OnDoubleState() {
    // Cleared so that one video doubles once; the following answer takes the normal path again.
    _isVideoReward = false;
    _rewardCoins *= 2;
    ShowCoins();
    if (piggyBankWindow) {
        if (piggyBankWindow->aboutLabel) piggyBankWindow->aboutLabel->text = Text(TranslateKey::Coins_are_doubled);
        // Closing the window during the video would otherwise lose the doubled coins.
        if (!piggyBankWindow->IsShown()) piggyBankWindow->Show();
    }
}

void PiggyBankController::CheckAchievement(float t) {
    if (!piggyBankUpgradeModel->IsMaxLevel() || t < CapacitySeconds()) return;
    scene()->Singleton<AchievementController>().SetValue(AchieveType::FullPiggyBank, 1);
}

void PiggyBankController::ShowCoins() {
    if (piggyBankWindow && piggyBankWindow->coinLabel)
        piggyBankWindow->coinLabel->text = GameUtils::FormatPrice(_rewardCoins, true);
}

engine::Routine PiggyBankController::ShowWindowLater() {
    co_await engine::WaitForSeconds{WINDOW_DELAY_SECONDS};
    windowPending_ = false;
    // The offer may have been collected during the delay, and then there is nothing to show.
    if (piggyBankWindow && _rewardCoins > 0) piggyBankWindow->Show();
}

void PiggyBankController::OpenWindow() {
    if (!piggyBankWindow) return;
    if (_rewardCoins <= 0) {
        if (piggyBankWindow->aboutLabel)
            piggyBankWindow->aboutLabel->text = Text(TranslateKey::PIGGY_BANK_UPGRADE_DESCRIPTION);
        if (piggyBankWindow->doubleBtn) piggyBankWindow->doubleBtn->node()->SetActive(false);
        ShowCoins();
    }
    piggyBankWindow->Show();
}

void PiggyBankController::OnDoubleClick() {
    scene()->Singleton<MediationAds>().ShowRewardedAd(std::make_shared<PiggyBankRewardVideoRequest>(this));
}

void PiggyBankController::OnVideoReward() {
    _isVideoReward = true;
    // One offer gets one video: 27000 becomes 54000, and the button stays hidden until a new
    // offer.
    if (piggyBankWindow && piggyBankWindow->doubleBtn) piggyBankWindow->doubleBtn->node()->SetActive(false);
}

void PiggyBankController::Collect() {
    // A watched video pays double even when the answer that applies it has not come yet.
    if (_isVideoReward) OnDoubleState();
    if (_rewardCoins > 0 && gameManager.IsReady()) {
        gameManager.AddCoins(_rewardCoins);
        scene()->Singleton<AchievementController>().SetValue(AchieveType::GetPiggyBank, 1);
    }
    // Paid once: the offer is gone until the next refill.
    _rewardCoins = 0;
    _isVideoReward = false;
    if (piggyBankWindow) piggyBankWindow->Hide();
}

void PiggyBankController::RequestNotification() {
    if (!gameManager.IsReady() || !gameManager.Notification() || !IsOpen()) return;
    // Whole hours of capacity: a 2.5-hour bank reminds after 2 hours.
    int seconds = static_cast<int>(std::trunc(piggyBankUpgradeModel->GetValue())) * 3600;
    NotificationsController::RequestPiggyBankNotification(seconds);
}

void PiggyBankController::CancelNotification() {
    NotificationsController::CancelNotification(NotificationsController::PIGGY_BANK_ID);
}

void PiggyBankController::OnVideoLoadStart() {
    if (!piggyBankWindow || !piggyBankWindow->doubleBtn) return;
    piggyBankWindow->doubleBtn->setInteractable(false);
    piggyBankWindow->ShowDoubleState(Text(TranslateKey::Loading), false);
}

void PiggyBankController::OnVideoLoadEnd(bool status) {
    if (!piggyBankWindow || !piggyBankWindow->doubleBtn) return;
    piggyBankWindow->doubleBtn->setInteractable(status);
    piggyBankWindow->ShowDoubleState(status ? std::string("X2") : Text(TranslateKey::NoVideo), status);
}

}  // namespace game
