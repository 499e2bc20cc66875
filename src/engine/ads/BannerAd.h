#pragma once
#include <functional>
#include <string>

namespace engine::ads {

// A banner strip at the bottom of the window. Same threading as FullScreenAd: calls on the main
// thread, listener calls on the client's thread.
class BannerAd {
public:
    struct Size {
        float width = 0;
        float height = 0;
    };
    struct Listener {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failedToLoad;
    };

    virtual ~BannerAd() = default;

    virtual void SetListener(Listener listener) = 0;
    // Loads a banner; a loaded banner shows itself until hidden.
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // The strip's size in the canvas units of the game's screen.
    virtual Size GetSize() const = 0;
};

}  // namespace engine::ads
