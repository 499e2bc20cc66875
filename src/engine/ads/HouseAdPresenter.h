#pragma once
#include <functional>
#include <string>

namespace engine::ads {

// Puts house ads on the screen. The client calls it on the main thread, except Dismiss.
class HouseAdPresenter {
public:
    struct FullScreen {
        std::string network;
        bool rewarded = false;
        float seconds = 0;                 // the countdown
        std::function<void()> onWatched;   // the countdown ran out (a rewarded video: reward earned)
        std::function<void()> onClosed;    // taken off the screen, by the player or by Dismiss
    };

    virtual ~HouseAdPresenter() = default;

    // Covers the whole window; returns a token for Dismiss.
    virtual int Present(FullScreen ad) = 0;
    // May be called from any thread; onClosed follows on the main thread if it was still shown.
    virtual void Dismiss(int token) = 0;
    virtual void ShowBanner(const std::string& network, float height) = 0;
    virtual void HideBanner(const std::string& network) = 0;
};

}  // namespace engine::ads
