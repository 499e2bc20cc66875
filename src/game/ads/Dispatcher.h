#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace game {

// Runs actions queued from any thread on the main thread, once per frame, after the tweens.
// The queue is static so that callers on other threads need no reference to the scene; a new
// dispatcher (a new run, or a new scene in the tests) starts from an empty queue, and actions
// queued while none exists wait for the next one.
class Dispatcher : public engine::Component, public engine::Scene::FrameHook {
public:
    static void RunOnMainThread(std::function<void()> action);
    // Actions waiting for the next frame (tests and dumps).
    static size_t Pending();

    void Awake() override;
    void OnDestroy() override;
    void OnFrame(engine::Scene& scene, float dt, float unscaledDt) override;

    std::string typeName() const override { return "Dispatcher"; }

private:
    static Dispatcher* _instance;
    static std::atomic<bool> _queued;
    static std::mutex _lock;
    static std::vector<std::function<void()>> _backlog;
    static std::vector<std::function<void()>> _actions;
};

}  // namespace game
