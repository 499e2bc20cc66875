#pragma once
#include <memory>
#include <string>

namespace game {

// One requested rewarded video. The mediator calls the entry points (Rewarded, VideoLoaded,
// VideoStartLoad, VideoClose) from whatever thread the network answers on; each queues the
// matching virtual on the main thread, so features only ever see main-thread calls. Requests
// are shared: a queued call keeps its request alive until it has run.
class VideoRequest : public std::enable_shared_from_this<VideoRequest> {
public:
    static constexpr bool STATUS_SUCCESS = true;
    static constexpr bool STATUS_FAILED = false;

    virtual ~VideoRequest() = default;

    virtual std::string GetId() const = 0;
    virtual void OnReward() {}
    virtual void OnVideoLoaded(bool /*status*/) {}
    virtual void OnVideoStartLoad() {}
    virtual void OnVideoClose() {}

    void Rewarded();
    void VideoLoaded(bool status);
    void VideoStartLoad();
    void VideoClose();
};

}  // namespace game
