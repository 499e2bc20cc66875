#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/VideoRequest.h"

namespace engine {
class Scene;
}

namespace game {

class IVideoLoader;

// Keeps a rewarded video preloaded and tells the registered loaders when loading starts and
// ends. Its state is static, shared by the whole run; it reaches the ads through the scene of
// the instance that woke last (none: no video, every load ends in failure at once).
class VideoManager : public engine::Component {
public:
    // The preload's own request: it only relays the load notifications.
    class LoadVideoRequest : public VideoRequest {
    public:
        LoadVideoRequest(std::function<void(bool)> singleAction, std::function<void()> videoLoadStart)
            : _singleAction(std::move(singleAction)), _videoLoadStart(std::move(videoLoadStart)) {}
        std::string GetId() const override { return "loader"; }
        void OnVideoLoaded(bool status) override {
            if (_singleAction) _singleAction(status);
        }
        void OnVideoStartLoad() override {
            if (_videoLoadStart) _videoLoadStart();
        }

    private:
        const std::function<void(bool)> _singleAction;
        const std::function<void()> _videoLoadStart;
    };

    static void Add(IVideoLoader* loader, bool isConst);
    // From the ordinary list when it is there, otherwise from the persistent one.
    static void Remove(IVideoLoader* loader);
    static void LoadVideo();
    static bool HasVideo();
    static bool LoadInProgress() { return _loadInProgress; }
    static void SetLoadInProgress(bool value) { _loadInProgress = value; }

    static const std::vector<IVideoLoader*>& videoLoaderArray() { return _videoLoaderArray; }
    static const std::vector<IVideoLoader*>& videoConstLoaderArray() { return _videoConstLoaderArray; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Empties the ordinary list; the persistent one is kept.
    void Dispose();

    std::string typeName() const override { return "VideoManager"; }

private:
    friend class IVideoLoader;
    static void Forget(IVideoLoader* loader);
    static void VideoLoadStart();
    static void VideoLoadEnd(bool status);

    static std::vector<IVideoLoader*> _videoLoaderArray;
    static std::vector<IVideoLoader*> _videoConstLoaderArray;
    static bool _loadInProgress;
    static VideoManager* _instance;
};

}  // namespace game
