#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "game/ads/AdNetworks.h"
#include "game/controllers/VideoReward.h"

namespace game {

class AdMobRewarded;
class VideoRequest;
class YandexRewarded;

// Rewarded videos from AdMob first; once AdMob fails to fill, from Yandex for the rest of the
// run. The handlers run on the networks' threads; they only set flags, report analytics and
// hand calls to the current request, which moves them to the main thread.
class MediationRewardedAd {
public:
    // raise: tells the game (on the main thread) that a video showed, rewarded or closed.
    MediationRewardedAd(const AdNetworks& networks, std::function<void(VideoReward::EventType)> raise = {});
    ~MediationRewardedAd();

    void Request(std::shared_ptr<VideoRequest> request);
    void Show(std::shared_ptr<VideoRequest> request);
    bool IsLoaded() const;
    bool AdMobAvailable() const { return _adMobAvailable.load(); }
    void SetAdMobAvailable(bool value) { _adMobAvailable = value; }
    void Dispose();

    const std::string AdmobId;
    const std::string YandexId;
    std::shared_ptr<AdMobRewarded> _admobRewarded;
    std::shared_ptr<YandexRewarded> _yandexRewarded;

    std::shared_ptr<VideoRequest> CurrentRequest() const;

private:
    void AdLoaded(const std::string& id, bool result);
    void AdRewarded();
    void AdClosed();
    void OnAdOpen();
    void Raise(VideoReward::EventType type);

    std::function<void(VideoReward::EventType)> raise_;
    mutable std::mutex requestMutex_;
    std::shared_ptr<VideoRequest> _request;
    std::atomic<bool> _adMobAvailable{true};
    int admobLoadedId_ = 0, admobRewardedId_ = 0, yandexLoadedId_ = 0, yandexRewardedId_ = 0;
    bool disposed_ = false;
};

}  // namespace game
