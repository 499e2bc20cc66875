/*
 * Collects actions from any thread under _lock and runs them as one batch in the next frame of the
 * Dispatcher that holds _instance. Awake claims that role and hooks into the scene's frames,
 * OnDestroy gives it up, and both empty the backlog.
 */
#include "game/ads/Dispatcher.h"

#include "engine/core/Log.h"

namespace game {

Dispatcher* Dispatcher::_instance = nullptr;
std::atomic<bool> Dispatcher::_queued{false};
std::mutex Dispatcher::_lock;
std::vector<std::function<void()>> Dispatcher::_backlog;
std::vector<std::function<void()>> Dispatcher::_actions;

void Dispatcher::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(_lock);
    _backlog.push_back(std::move(action));
    _queued.store(true, std::memory_order_release);
}

size_t Dispatcher::Pending() {
    std::lock_guard lock(_lock);
    return _backlog.size();
}

void Dispatcher::Awake() {
    if (_instance && _instance != this) {
        engine::Log::Warning("a second Dispatcher is ignored");
        return;
    }
    _instance = this;
    {
        // Whatever an earlier scene left behind points at objects that are gone.
        std::lock_guard lock(_lock);
        _backlog.clear();
        _queued = false;
    }
    scene()->AddFrameHook(this);
}

void Dispatcher::OnDestroy() {
    // An ignored second dispatcher never hooked in and must leave the active one's queue alone.
    if (_instance != this) return;
    scene()->RemoveFrameHook(this);
    _instance = nullptr;
    std::lock_guard lock(_lock);
    _backlog.clear();
    _queued = false;
}

void Dispatcher::OnFrame(engine::Scene& scene, float, float) {
    if (!_queued.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(_lock);
        // _actions is empty here, so the swap leaves an empty backlog. The batch runs after the
        // lock is released, so an action can queue another, which then waits for the next frame.
        _actions.swap(_backlog);
        _queued = false;
    }
    // One failing action must not take the rest of the batch with it.
    for (auto& action : _actions) scene.Guard("dispatcher action", action);
    _actions.clear();
}

}  // namespace game
