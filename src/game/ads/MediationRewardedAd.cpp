/*
 * Runs rewarded videos for one current request at a time. Request and Show each install their
 * VideoRequest, and events from either network go to the one stored at that moment. Opening,
 * reward and close are also passed on through raise_. Request tries AdMob while _adMobAvailable
 * holds; a failed load clears the flag and starts Yandex. Events can come on network threads, so
 * requestMutex_ guards _request and CurrentRequest hands out a copy.
 */
#include "game/ads/MediationRewardedAd.h"

#include "game/ads/AdMobRewarded.h"
#include "game/ads/VideoRequest.h"
#include "game/ads/YandexRewarded.h"
#include "game/services/Analytics.h"

namespace game {

MediationRewardedAd::MediationRewardedAd(const AdNetworks& networks, std::function<void(VideoReward::EventType)> raise)
    : AdmobId(networks.admobIds.rewarded), YandexId(networks.yandexIds.rewarded), raise_(std::move(raise)) {
    _admobRewarded = std::make_shared<AdMobRewarded>(networks.admob, AdmobId);
    admobLoadedId_ = _admobRewarded->OnAdLoaded.Add([this](const std::string& id, bool r) { AdLoaded(id, r); });
    admobRewardedId_ = _admobRewarded->OnAdRewarded.Add([this] { AdRewarded(); });
    _admobRewarded->OnAdClosed.Add([this] { AdClosed(); });
    _admobRewarded->OnAdOpen.Add([this] { OnAdOpen(); });

    _yandexRewarded = std::make_shared<YandexRewarded>(networks.yandex, YandexId);
    yandexLoadedId_ = _yandexRewarded->OnAdLoaded.Add([this](const std::string& id, bool r) { AdLoaded(id, r); });
    yandexRewardedId_ = _yandexRewarded->OnAdRewarded.Add([this] { AdRewarded(); });
    _yandexRewarded->OnAdClosed.Add([this] { AdClosed(); });
    _yandexRewarded->OnAdOpen.Add([this] { OnAdOpen(); });

    // Bound after AdLoaded: a failed AdMob load is reported to the request before Yandex starts.
    _admobRewarded->OnAdLoaded.Add([this](const std::string&, bool loaded) {
        _adMobAvailable = loaded;
        if (!loaded) _yandexRewarded->Request();
    });
}

MediationRewardedAd::~MediationRewardedAd() {
    Dispose();
    // The handlers left bound point at this mediator.
    for (auto* cb : {&_admobRewarded->OnAdRewarded, &_admobRewarded->OnAdClosed, &_admobRewarded->OnAdOpen,
                     &_yandexRewarded->OnAdRewarded, &_yandexRewarded->OnAdClosed, &_yandexRewarded->OnAdOpen})
        cb->Clear();
    _admobRewarded->OnAdLoaded.Clear();
    _yandexRewarded->OnAdLoaded.Clear();
}

std::shared_ptr<VideoRequest> MediationRewardedAd::CurrentRequest() const {
    std::lock_guard lock(requestMutex_);
    return _request;
}

void MediationRewardedAd::Request(std::shared_ptr<VideoRequest> request) {
    {
        // The lock covers the assignment alone. A load that fails inside the call below reaches
        // CurrentRequest, which locks requestMutex_ again and would deadlock if it were still held
        // here.
        std::lock_guard lock(requestMutex_);
        _request = request;
    }
    // Must come before the load: without an AdMob client, LoadRewardedAd reports the failure
    // inside the call, and the request would be told of the result before the start.
    if (request) request->VideoStartLoad();
    if (_adMobAvailable)
        _admobRewarded->LoadRewardedAd();
    else
        _yandexRewarded->Request();
}

void MediationRewardedAd::Show(std::shared_ptr<VideoRequest> request) {
    {
        std::lock_guard lock(requestMutex_);
        // Replaced even when no ad is ready. Opening, reward and close thus go to the request that
        // asked to show, not to the one that asked to load.
        _request = std::move(request);
    }
    if (_adMobAvailable && _admobRewarded->IsLoaded())
        _admobRewarded->Show();
    else if (_yandexRewarded->IsLoaded())
        _yandexRewarded->Show();
}

bool MediationRewardedAd::IsLoaded() const {
    return _adMobAvailable ? _admobRewarded->IsLoaded() : _yandexRewarded->IsLoaded();
}

void MediationRewardedAd::AdLoaded(const std::string&, bool result) {
    if (auto r = CurrentRequest()) r->VideoLoaded(result);
}

void MediationRewardedAd::OnAdOpen() {
    if (auto r = CurrentRequest()) Analytics::AdRewardStart(r->GetId());
    Raise(VideoReward::EventType::Show);
}

void MediationRewardedAd::AdRewarded() {
    // Holding r keeps the request alive if another thread installs a new one between these calls.
    if (auto r = CurrentRequest()) {
        r->Rewarded();
        Analytics::AdRewardEnd(r->GetId());
    }
    Raise(VideoReward::EventType::Rewarded);
}

void MediationRewardedAd::AdClosed() {
    // _request stays set after a close, so the request lives on until the next Request or Show
    // replaces it.
    if (auto r = CurrentRequest()) r->VideoClose();
    Raise(VideoReward::EventType::Close);
}

void MediationRewardedAd::Raise(VideoReward::EventType type) {
    // raise_ is empty by default, and calling an empty std::function throws.
    if (raise_) raise_(type);
}

void MediationRewardedAd::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // From here on a load result or a reward no longer reaches the request. The open, close and
    // AdMob fallback handlers stay bound until the destructor clears them.
    _admobRewarded->OnAdLoaded.Remove(admobLoadedId_);
    _admobRewarded->OnAdRewarded.Remove(admobRewardedId_);
    _yandexRewarded->OnAdLoaded.Remove(yandexLoadedId_);
    _yandexRewarded->OnAdRewarded.Remove(yandexRewardedId_);
    _admobRewarded->Dispose();
    _yandexRewarded->Dispose();
}

}  // namespace game
