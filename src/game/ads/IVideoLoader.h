#pragma once
#include <string>

namespace game {

// A feature with watch-video controls: shown only while a video is ready. Called on the main
// thread. A loader leaves the video manager's lists when it is destroyed.
class IVideoLoader {
public:
    virtual ~IVideoLoader();
    virtual void OnVideoLoadStart() = 0;
    virtual void OnVideoLoadEnd(bool status) = 0;
    virtual std::string GetId() const = 0;
};

}  // namespace game
