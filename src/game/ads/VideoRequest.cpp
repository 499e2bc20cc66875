/*
 * Each answer is posted with its own shared_from_this copy, so a request must already be owned by
 * a shared_ptr when one arrives; otherwise std::bad_weak_ptr is thrown before anything is queued.
 */
#include "game/ads/VideoRequest.h"

#include "game/ads/Dispatcher.h"

namespace game {

void VideoRequest::Rewarded() {
    Dispatcher::RunOnMainThread([self = shared_from_this()] { self->OnReward(); });
}

void VideoRequest::VideoLoaded(bool status) {
    Dispatcher::RunOnMainThread([self = shared_from_this(), status] { self->OnVideoLoaded(status); });
}

void VideoRequest::VideoStartLoad() {
    Dispatcher::RunOnMainThread([self = shared_from_this()] { self->OnVideoStartLoad(); });
}

void VideoRequest::VideoClose() {
    Dispatcher::RunOnMainThread([self = shared_from_this()] { self->OnVideoClose(); });
}

}  // namespace game
