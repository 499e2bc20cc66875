#include "game/controllers/FreeMoneyController.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/ads/MediationAds.h"
#include "game/ads/VideoManager.h"
#include "game/controllers/EffectController.h"
#include "game/models/BoosterModel.h"
#include "game/services/Analytics.h"
#include "game/services/FBConfig.h"
#include "game/services/TranslateKey.h"
#include "game/services/Translation.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/effects/RewardEffect.h"

namespace game {

void FreeMoneyController::RewardVideoRequest::OnVideoClose() { VideoManager::LoadVideo(); }

int64_t FreeMoneyController::GemsReward() { return FBConfig::GetLong(FBConfig::Keys::gems_video_reward); }

void FreeMoneyController::Start() {
    if (_gameManager.IsReady()) _coinsBooster = _gameManager.GetBooster(BoosterID::DoubleCoin);
    if (_freeBoosterBtn) _freeBoosterBtn->AddSingleListener([this] { OnFreeBooster(); });
    if (_freeGemsBtn) _freeGemsBtn->AddSingleListener([this] { OnFreeGems(); });
    VideoManager::Add(this, false);
    // A video may have been ready all through the tutorial.
    managerLife_ = _gameManager.lifetime();
    _gameManager.onTutorialEnd.Connect([this] { ShowBooster(VideoManager::HasVideo()); }, this);
}

void FreeMoneyController::OnDestroy() {
    if (!managerLife_.expired()) _gameManager.onTutorialEnd.DisconnectOwner(this);
}

void FreeMoneyController::ShowBooster(bool val) {
    if (!_gameManager.IsReady() || !_gameManager.TutorialComplete()) return;
    if (_freeBoosterBtn) _freeBoosterBtn->node()->SetActive(val && !(_coinsBooster && _coinsBooster->inWork));
    if (_freeGemsBtn) _freeGemsBtn->node()->SetActive(val);
}

void FreeMoneyController::HideOffers() {
    if (_freeBoosterBtn) _freeBoosterBtn->node()->SetActive(false);
    if (_freeGemsBtn) _freeGemsBtn->node()->SetActive(false);
}

void FreeMoneyController::OnFreeBooster() {
    if (!_dialogWindow) return;
    _dialogWindow->SetGet([this] {
        _dialogWindow->Hide();
        if (!getTime) return;
        getTime([this, life = lifetime()](const std::string& time) {
            if (life.expired()) return;
            auto request = std::make_shared<RewardVideoRequest>("free_booster", [this, life, time] {
                if (!life.expired()) acceptBoosterReward(time);
            });
            scene()->Singleton<MediationAds>().ShowRewardedAd(request);
        });
    });
    _dialogWindow->Show(boosterIcon, translation ? translation->Get(TranslateKey::Free_booster) : std::string());
    Analytics::VideoX2Open();
}

void FreeMoneyController::OnFreeGems() {
    if (!_dialogWindow) return;
    _dialogWindow->SetGet([this] {
        auto request = std::make_shared<RewardVideoRequest>("free_gems", [this, life = lifetime()] {
            if (!life.expired()) acceptGemsReward();
        });
        scene()->Singleton<MediationAds>().ShowRewardedAd(request);
        _dialogWindow->Hide();
    });
    const std::string text = translation ? translation->Get(TranslateKey::Free_gems) : std::string("{0}");
    _dialogWindow->Show(gemsIcon, Translation::Format(text, std::to_string(GemsReward())));
    Analytics::VideoGemOpen();
}

void FreeMoneyController::acceptBoosterReward(const std::string& time) {
    if (_coinsBooster) _coinsBooster->Update(time);
    HideOffers();
}

void FreeMoneyController::acceptGemsReward() {
    const int64_t gems = GemsReward();
    if (_gameManager.IsReady()) _gameManager.AddGems(static_cast<double>(gems));
    HideOffers();
    if (_effectController) _effectController->ExecuteRewardEffect(RewardEffect::GEMS, static_cast<double>(gems));
}

}  // namespace game
