#include "game/ads/VideoManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/ads/IVideoLoader.h"
#include "game/ads/MediationAds.h"
#include "game/ads/MediationRewardedAd.h"

namespace game {

std::vector<IVideoLoader*> VideoManager::_videoLoaderArray;
std::vector<IVideoLoader*> VideoManager::_videoConstLoaderArray;
bool VideoManager::_loadInProgress = false;
VideoManager* VideoManager::_instance = nullptr;

// The derived part is already gone here, so Forget may only compare the pointer, not call the
// loader.
IVideoLoader::~IVideoLoader() { VideoManager::Forget(this); }

void VideoManager::Add(IVideoLoader* loader, bool isConst) {
    if (!loader) return;
    auto& list = isConst ? _videoConstLoaderArray : _videoLoaderArray;
    if (std::find(list.begin(), list.end(), loader) == list.end()) list.push_back(loader);
}

void VideoManager::Remove(IVideoLoader* loader) {
    // Takes the loader from one list only, the ordinary one first; a loader added to both needs a
    // second call.
    if (auto it = std::find(_videoLoaderArray.begin(), _videoLoaderArray.end(), loader); it != _videoLoaderArray.end()) {
        _videoLoaderArray.erase(it);
        return;
    }
    std::erase(_videoConstLoaderArray, loader);
}

void VideoManager::Forget(IVideoLoader* loader) {
    std::erase(_videoLoaderArray, loader);
    std::erase(_videoConstLoaderArray, loader);
}

bool VideoManager::HasVideo() {
    if (!_instance || !_instance->scene()) return false;
    return _instance->scene()->Singleton<MediationAds>().RewardedAdIsLoaded();
}

void VideoManager::LoadVideo() {
    if (_loadInProgress) return;
    if (HasVideo()) {
        VideoLoadEnd(true);
        return;
    }
    if (!_instance || !_instance->scene()) {
        VideoLoadEnd(false);
        return;
    }
    _loadInProgress = true;
    auto request = std::make_shared<LoadVideoRequest>(
        [](bool status) {
            VideoLoadEnd(status);
            _loadInProgress = false;
        },
        [] { VideoLoadStart(); });
    _instance->scene()->Singleton<MediationAds>().LoadRewardedAd(request);
}

void VideoManager::VideoLoadStart() {
    // A loader may register or leave while being told; copies keep the walk valid.
    auto ordinary = _videoLoaderArray;
    // Each loader is looked up again in the live list: if A's handler destroys B, B is still in
    // the copy but is skipped. One that joins during the walk waits for the next event.
    for (auto* l : ordinary)
        if (std::find(_videoLoaderArray.begin(), _videoLoaderArray.end(), l) != _videoLoaderArray.end()) l->OnVideoLoadStart();
    auto persistent = _videoConstLoaderArray;
    for (auto* l : persistent)
        if (std::find(_videoConstLoaderArray.begin(), _videoConstLoaderArray.end(), l) != _videoConstLoaderArray.end())
            l->OnVideoLoadStart();
}

void VideoManager::VideoLoadEnd(bool status) {
    auto ordinary = _videoLoaderArray;
    for (auto* l : ordinary)
        if (std::find(_videoLoaderArray.begin(), _videoLoaderArray.end(), l) != _videoLoaderArray.end())
            l->OnVideoLoadEnd(status);
    auto persistent = _videoConstLoaderArray;
    for (auto* l : persistent)
        if (std::find(_videoConstLoaderArray.begin(), _videoConstLoaderArray.end(), l) != _videoConstLoaderArray.end())
            l->OnVideoLoadEnd(status);
}

void VideoManager::Awake() {
    _instance = this;
    // The flag is static: left set by an earlier manager's unfinished load, it would block
    // LoadVideo here.
    _loadInProgress = false;
}

void VideoManager::Start() { LoadVideo(); }

void VideoManager::Dispose() { _videoLoaderArray.clear(); }

void VideoManager::OnDestroy() {
    Dispose();
    // A newer manager may already have claimed _instance in its Awake; its load state is then left
    // alone.
    if (_instance == this) {
        _instance = nullptr;
        _loadInProgress = false;
    }
}

}  // namespace game
