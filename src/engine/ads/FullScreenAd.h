#pragma once
#include <functional>
#include <string>

namespace engine::ads {

// One full-screen ad unit of a network (a rewarded video or an interstitial). Load and Show are
// called on the main thread and return at once; every listener call arrives later on the
// network client's own thread, as the real clients deliver them.
class FullScreenAd {
public:
    struct Listener {
        std::function<void(const std::string& responseInfo)> loaded;
        std::function<void(const std::string& error)> failedToLoad;
        std::function<void()> opened;
        std::function<void()> rewarded;  // rewarded videos only
        std::function<void()> closed;
        std::function<void(const std::string& error)> failedToShow;
    };

    virtual ~FullScreenAd() = default;

    // Set before the first Load; not changed afterwards.
    virtual void SetListener(Listener listener) = 0;
    virtual void Load() = 0;
    // A loaded ad that has not been shown yet.
    virtual bool CanShow() const = 0;
    virtual void Show() = 0;
    // Takes the ad off the screen as if its close control were used.
    virtual void Hide() = 0;
    // After Destroy returns no listener call of this ad starts; one already running may finish
    // only when Destroy is called from inside it.
    virtual void Destroy() = 0;
};

// The two formats differ only in whether a reward event ever comes.
class RewardedAd : public FullScreenAd {};
class InterstitialAd : public FullScreenAd {};

}  // namespace engine::ads
