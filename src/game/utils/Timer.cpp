/*
 * Runs a countdown whose owner can sleep between expiries yet reads as if updated every frame.
 * Drive updates the timer, works out the due frame and puts the owner to sleep; reads, changes,
 * Settle and the next Drive then make up the owed frames through CatchUpTo. updatedFrame_ records
 * how far that has gone, so no frame is subtracted twice.
 */
#include "game/utils/Timer.h"

#include <bit>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace game {
namespace {

// About 18 minutes at 60 frames a second: a timer that is never due (no step, a stopped
// clock) still costs one count of this length per sleep.
constexpr long long kMaxSleepFrames = 1 << 16;

// Compares bits because a stored sleep is valid only for exactly the same inputs.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

Timer::Timer(float maxTimerValue_, bool isStop_, std::function<void()> action)
    : maxTimerValue(maxTimerValue_), timerValue(maxTimerValue_), isStop(isStop_) {
    if (action) OnFinish.Connect(std::move(action));
}

void Timer::Expire() {
    // Refilled before the signal, so a value set by a callback is not overwritten.
    timerValue = maxTimerValue;
    OnFinish.Emit();
}

long long Timer::FramesUntilDue(float value, float delta, long long cap, float& last) {
    long long frames = 1;
    // Subtracts step by step, since a division could round differently from Update. From 1 with a
    // step of 0.5 it returns 3 and leaves `last` at 0: the third update expires.
    while (!(value <= 0.f) && frames < cap) {
        value -= delta;
        ++frames;
    }
    last = value;
    return frames;
}

void Timer::Drive(engine::Component& owner, float delta) {
    owner_ = &owner;
    const long long frame = owner.scene()->time().frameCount();
    if (sleeping_) {
        // Stops at the previous frame, because the Update below makes this frame's step.
        CatchUpTo(frame - 1);
        sleeping_ = false;
        lastFrame_ = frame - 1;
        lastDelta_ = sleepStep_;
    }
    Update(delta);
    updatedFrame_ = frame;
    const bool steady = lastFrame_ == frame - 1 && Same(lastDelta_, delta);
    lastFrame_ = frame;
    lastDelta_ = delta;
    if (!steady) return;
    if (isStop) {
        owner.Sleep();
    } else {
        if (!Same(dueFrom_, timerValue) || !Same(dueStep_, delta) || dueFrames_ == 0) {
            dueFrom_ = timerValue;
            dueStep_ = delta;
            dueFrames_ = FramesUntilDue(timerValue, delta, kMaxSleepFrames, dueLast_);
        }
        // Already due at the next frame, so there is nothing to sleep through.
        if (dueFrames_ <= 1) return;
        owner.SleepUntilFrameAtThisStep(frame + dueFrames_);
    }
    if (!owner.asleep()) return;  // a callback disabled it
    sleeping_ = true;
    sleptAt_ = frame;
    sleepStep_ = delta;
}

void Timer::Settle() {
    if (!sleeping_) return;
    CatchUpTo(Owed());
    sleeping_ = false;
    // Makes the slept frames look driven, so a call on the next frame with the same step can sleep
    // again at once.
    lastFrame_ = updatedFrame_;
    lastDelta_ = sleepStep_;
}

void Timer::Wake() {
    Settle();
    owner_->Wake();
}

long long Timer::Owed() const {
    engine::Scene* scene = owner_->scene();
    const long long frame = scene->time().frameCount();
    // The current frame is owed only if the owner's turn in it has passed.
    return scene->UpdatePassed(*owner_) ? frame : frame - 1;
}

void Timer::CatchUpTo(long long frame) const {
    // Asleep after frame 10 with dueFrames_ 3, the owner is called at 13 and owes 11 and 12: two
    // frames, the full sleep, so dueLast_ serves without a loop.
    long long frames = frame - updatedFrame_;
    if (frames <= 0) return;
    if (!isStop) {
        // The whole sleep was counted when it began.
        if (updatedFrame_ == sleptAt_ && frames == dueFrames_ - 1 && Same(dueStep_, sleepStep_))
            timerValue = dueLast_;
        else
            for (; frames > 0; --frames) timerValue -= sleepStep_;
    }
    updatedFrame_ = frame;
}

}  // namespace game
