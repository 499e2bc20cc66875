#pragma once
#include <chrono>
#include <functional>

namespace engine {

// Frame timing of a scene. Game time is the sum of scaled frame steps.
class Time {
public:
    using Clock = std::chrono::system_clock;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Frames per second the window caps at; 0 or less means uncapped.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The local wall clock; tests replace it.
    Clock::time_point Now() const { return clock_ ? clock_() : Clock::now(); }
    void SetClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

    // Called by the scene at the start of each frame.
    void Advance(float unscaledStep) {
        unscaledDeltaTime_ = unscaledStep;
        deltaTime_ = unscaledStep * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += unscaledStep;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    long long frameCount_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
    std::function<Clock::time_point()> clock_;
};

}  // namespace engine
