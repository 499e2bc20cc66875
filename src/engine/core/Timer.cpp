#include "engine/core/Timer.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::atomic<unsigned long long> nextSerial{0};
}

Timer::Timer(float maxTimerValue, bool isStop, std::function<void()> action)
    : maxTimerValue_(maxTimerValue), timerValue_(maxTimerValue), isStop_(isStop), serial_(++nextSerial) {
    if (action) OnFinish.Connect(std::move(action));
}

Timer::Timer(Component& owner, float maxTimerValue, bool isStop, std::function<void()> action)
    : Timer(maxTimerValue, isStop, std::move(action)) {
    owner_ = &owner;
    nextOfOwner_ = owner.timers_;
    owner.timers_ = this;
    // Made in a constructor the owner has no scene yet; the scene finds the timer when the
    // owner is enabled.
    if (Scene* scene = owner.scene()) {
        service_ = &scene->timers();
        service_->Refresh(*this);
    }
}

Timer::~Timer() {
    if (service_ && running_) service_->Forget(*this);
    if (!owner_) return;
    for (Timer** link = &owner_->timers_; *link; link = &(*link)->nextOfOwner_)
        if (*link == this) {
            *link = nextOfOwner_;
            break;
        }
}

void Timer::CatchUp() const {
    if (running_) service_->CatchUp(*this, service_->OwedFrame(*this));
}

void Timer::Changed() {
    if (running_) service_->Schedule(*this);
}

void Timer::SetMaxTimerValue(float value) { maxTimerValue_ = value; }

float Timer::TimerValue() const {
    CatchUp();
    return timerValue_;
}

void Timer::SetTimerValue(float value) {
    CatchUp();
    timerValue_ = value;
    Changed();
}

void Timer::SetIsStop(bool value) {
    CatchUp();
    isStop_ = value;
    if (service_) service_->Refresh(*this);
}

void Timer::Update(float delta) {
    CatchUp();
    Step(delta);
    Changed();
}

void Timer::Reset() {
    CatchUp();
    timerValue_ = maxTimerValue_;
    Changed();
}

float Timer::GetProgress() const {
    CatchUp();
    return 1.f - timerValue_ / maxTimerValue_;
}

}  // namespace engine
