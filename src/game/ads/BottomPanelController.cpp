#include "game/ads/BottomPanelController.h"

#include "engine/core/Node.h"
#include "game/ads/MediationAds.h"

namespace game {

void BottomPanelController::OnEnable() { Connect(); }

// The scene sets the references after adding the component: Start connects when OnEnable could not.
void BottomPanelController::Start() { Connect(); }

void BottomPanelController::Connect() {
    if (!mediationAds || connected_) return;
    connected_ = true;
    mediationAds->OnComplete.Connect([this] { Subscribe(); }, this);
    // The mediation may have made its mediators before this component was enabled.
    if (mediationAds->banner()) Subscribe();
}

void BottomPanelController::Subscribe() {
    if (bannerHandler_ || !mediationAds) return;
    bannerHandler_ = mediationAds->AddBannerLoaded([this](float w, float h) { OnBanner(w, h); });
}

void BottomPanelController::OnDisable() {
    if (!mediationAds) return;
    if (bannerHandler_) mediationAds->RemoveBannerLoaded(bannerHandler_);
    bannerHandler_ = 0;
    mediationAds->OnComplete.DisconnectOwner(this);
    connected_ = false;
}

void BottomPanelController::OnBanner(float, float height) {
    lift_ = height > 0 ? height + 10 : 0;
    if (bottomPanel) bottomPanel->editRect().anchoredPosition = {0, lift_};
    if (liftedBase_.size() != alsoLifted.size()) {
        liftedBase_.clear();
        for (engine::Node* n : alsoLifted) liftedBase_.push_back(n ? n->rect().anchoredPosition : engine::Vec2{});
    }
    for (size_t i = 0; i < alsoLifted.size(); ++i)
        if (alsoLifted[i]) alsoLifted[i]->editRect().anchoredPosition = {liftedBase_[i].x, liftedBase_[i].y + lift_};
    if (onLifted) onLifted();
}

}  // namespace game
