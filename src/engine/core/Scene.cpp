#include "engine/core/Scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"

namespace engine {
size_t Scene::NextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

std::string Scene::MissingSingleton(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return std::string("the scene has no ") + (status == 0 && name ? name.get() : type.name()) +
           ": the scene's wiring must add it";
}

Scene::Scene() : root_(std::make_unique<Node>(this, "Root")) {}

Scene::~Scene() {
    tearingDown_ = true;
    ++callbackDepth_;
    for (auto& c : root_->children_) c->MarkDestroyed();
    --callbackDepth_;
    // Every component is marked destroyed now; the lists are dropped whole instead of one
    // entry at a time, which made tearing down a scene quadratic in its size.
    components_.clear();
    singletons_.clear();
    updating_.items.clear();
    lateUpdating_.items.clear();
    pendingStart_.clear();
    routines_.Clear();
    alarms_.clear();
    pendingDestroy_.clear();
    pendingComponents_.clear();
    root_.reset();
}

bool Scene::Guard(const char* what, const std::function<void()>& fn) {
    ++callbackDepth_;
    bool ok = true;
    try {
        fn();
    } catch (...) {
        Log::CurrentException(what);
        ok = false;
    }
    --callbackDepth_;
    return ok;
}

bool Scene::RunsBefore(const Component* a, const Component* b) {
    return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_ : a->addSerial_ < b->addSerial_;
}

void Scene::RunList::Insert(Component* c) {
    auto at = std::lower_bound(items.begin(), items.end(), c, RunsBefore);
    size_t index = static_cast<size_t>(at - items.begin());
    items.insert(at, c);
    ++changes;
    // Before the one being called, or that one back on after leaving in its own call: it waits
    // for the next frame.
    if (visiting && (index <= cursor || c == running)) ++cursor;
}

void Scene::RunList::Remove(Component* c) {
    // The list is in order but for a change of order waiting for the next frame's sort.
    auto at = std::lower_bound(items.begin(), items.end(), c, RunsBefore);
    if (at == items.end() || *at != c) at = std::find(items.begin(), items.end(), c);
    if (at == items.end()) return;
    size_t index = static_cast<size_t>(at - items.begin());
    items.erase(at);
    ++changes;
    if (visiting && index <= cursor) --cursor;  // wraps at 0; the loop's ++ brings it back
}

void Scene::RunList::Sort() {
    std::stable_sort(items.begin(), items.end(), RunsBefore);
    ++changes;
}

template <class Fn>
void Scene::GuardCall(const char* what, Fn&& fn) {
    ++callbackDepth_;
    try {
        fn();
    } catch (...) {
        // The same record as Guard's: the exception's type, its text and the stack of its throw.
        Log::CurrentException(what);
    }
    --callbackDepth_;
}

template <class Call>
void Scene::Visit(RunList& list, const char* what, Call call) {
    list.visiting = true;
    // Held once for the whole visit rather than per call: no code of ours runs between calls,
    // so nothing can tell the difference.
    ++callbackDepth_;
    // Only started components are listed, and one that turns out to have no step of this kind
    // takes itself off from the base class's step: a visit is the call and nothing else.
    // The list is read again only after a call that changed it.
    Component* const* items = list.items.data();
    size_t size = list.items.size();
    unsigned long long changes = list.changes;
    for (size_t i = 0; i < size; ++i) {
        list.cursor = i;
        list.running = items[i];
        try {
            call(items[i]);
        } catch (...) {
            Log::CurrentException(what);
        }
        if (list.changes != changes) {
            changes = list.changes;
            items = list.items.data();
            size = list.items.size();
            i = list.cursor;  // may have wrapped below 0: the ++ brings it back
        }
    }
    --callbackDepth_;
    list.visiting = false;
}

void Scene::Register(Component* c) {
    ++structureVersion_;
    c->addSerial_ = ++serial_;
    components_.push_back(c);
    if (components_.size() > 1) {
        Component* prev = components_[components_.size() - 2];
        if (!prev || prev->executionOrder_ > c->executionOrder_) needsSort_ = true;
    }
}

void Scene::SortIfNeeded() {
    if (!needsSort_) return;
    std::erase(components_, nullptr);
    std::stable_sort(components_.begin(), components_.end(), [](const Component* a, const Component* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->addSerial_ < b->addSerial_;
    });
    updating_.Sort();
    lateUpdating_.Sort();
    timers_.Sort();
    needsSort_ = false;
}

void Scene::OnComponentActivated(Component* c) {
    if (c->destroyed_ || !c->node_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guard("Awake", [c] { c->Awake(); });
        if (c->destroyed_ || !c->node_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        // Listed before OnEnable, so that one disabling itself there is taken off again. One not
        // started yet is listed when it starts.
        if (c->started_) List(c);
        Guard("OnEnable", [c] { c->OnEnable(); });
        if (c->timers_) timers_.OwnerChanged(*c);
        if (!c->started_ && !c->startQueued_ && !c->destroyed_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void Scene::OnComponentDeactivated(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->asleep_ = false;
    c->alarm_ = 0;
    Unlist(c);
    routines_.StopAll(c);
    if (c->timers_) timers_.OwnerChanged(*c);
    Guard("OnDisable", [c] { c->OnDisable(); });
}

void Scene::List(Component* c) {
    if (c->asleep_) return;
    if (!c->noUpdate_ && !c->inUpdating_) {
        c->inUpdating_ = true;
        updating_.Insert(c);
    }
    if (!c->noLateUpdate_ && !c->inLateUpdating_) {
        c->inLateUpdating_ = true;
        lateUpdating_.Insert(c);
    }
}

void Scene::StopUpdating(Component* c) {
    if (!c->inUpdating_ || tearingDown_) return;
    c->inUpdating_ = false;
    updating_.Remove(c);
}

void Scene::StopLateUpdating(Component* c) {
    if (!c->inLateUpdating_ || tearingDown_) return;
    c->inLateUpdating_ = false;
    lateUpdating_.Remove(c);
}

void Scene::Unlist(Component* c) {
    if (tearingDown_) return;  // the lists go whole when the teardown ends
    if (c->inUpdating_) updating_.Remove(c);
    if (c->inLateUpdating_) lateUpdating_.Remove(c);
    c->inUpdating_ = c->inLateUpdating_ = false;
}

bool Scene::LaterAlarm(const Alarm& a, const Alarm& b) { return a.frame != b.frame ? a.frame > b.frame : a.id > b.id; }

void Scene::Sleep(Component* c, long long frame) {
    if (c->destroyed_ || !c->enabledCalled_ || tearingDown_) return;
    c->asleep_ = true;
    Unlist(c);
    c->alarm_ = 0;
    if (frame < 0) return;
    c->alarm_ = ++alarmSerial_;
    ++c->alarmsQueued_;
    alarms_.push_back({frame, c->alarm_, c});
    std::push_heap(alarms_.begin(), alarms_.end(), LaterAlarm);
}

void Scene::Wake(Component* c) {
    if (!c->asleep_ || tearingDown_) return;
    c->asleep_ = false;
    c->alarm_ = 0;
    if (c->enabledCalled_ && c->started_ && !c->destroyed_) List(c);
}

void Scene::WakeDue() {
    const long long now = time_.frameCount();
    while (!alarms_.empty() && alarms_.front().frame <= now) {
        std::pop_heap(alarms_.begin(), alarms_.end(), LaterAlarm);
        Alarm due = alarms_.back();
        alarms_.pop_back();
        --due.component->alarmsQueued_;
        if (due.component->alarm_ == due.id) Wake(due.component);
    }
}

// A destroyed component is freed soon after: none of its entries may outlive it.
void Scene::DropAlarms(Component* c) {
    if (c->alarmsQueued_ == 0) return;
    std::erase_if(alarms_, [c](const Alarm& a) { return a.component == c; });
    std::make_heap(alarms_.begin(), alarms_.end(), LaterAlarm);
    c->alarmsQueued_ = 0;
    c->alarm_ = 0;
}

void Scene::OnComponentDestroyed(Component* c) {
    if (c->destroyed_) return;
    ++structureVersion_;
    OnComponentDeactivated(c);
    c->destroyed_ = true;
    c->lifeToken_.reset();
    routines_.StopAll(c);
    if (c->awoken_) Guard("OnDestroy", [c] { c->OnDestroy(); });
    events_.UnsubscribeAll(c);
    // During teardown no memory is freed until every component is marked, so the lists may
    // keep their entries (each one skipped as destroyed) until the scene drops them whole.
    if (tearingDown_) return;
    std::erase(pendingStart_, c);
    DropAlarms(c);
    for (auto& p : components_)
        if (p == c) p = nullptr;
    needsSort_ = true;
    for (auto& slot : singletons_)
        if (slot == c) slot = nullptr;
}

void Scene::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
            return a->addSerial_ < b->addSerial_;
        });
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it becomes active
            c->started_ = true;
            // Listed before Start, so that one disabling itself there is taken off again; only
            // while OnDisable is owed, as that is what takes it off.
            if (c->enabledCalled_) List(c);
            if (c->timers_) timers_.OwnerChanged(*c);
            Guard("Start", [c] { c->Start(); });
        }
    }
}

void Scene::Frame(float unscaledDt) {
    inFrame_ = true;
    time_.Advance(unscaledDt);
    float dt = time_.deltaTime();

    updatePhase_ = UpdatePhase::Before;
    RunPendingStarts();
    SortIfNeeded();
    if (!alarms_.empty()) WakeDue();

    updatePhase_ = UpdatePhase::Visiting;
    Visit(updating_, "Update", [dt](Component* c) { c->Update(dt); });
    updatePhase_ = UpdatePhase::After;
    Visit(lateUpdating_, "LateUpdate", [dt](Component* c) { c->LateUpdate(dt); });

    ++callbackDepth_;
    timers_.Tick(time_.frameCount(), dt);
    routines_.Tick(time_.time(), time_.frameCount());
    --callbackDepth_;

    // A hook may add or remove hooks: they are visited from a copy (a frame run from inside a
    // hook takes its own), and one removed meanwhile is skipped.
    if (steppingHooks_) {
        std::vector<FrameHook*> nestedCopy(hooks_.begin(), hooks_.end());
        for (auto* h : nestedCopy) {
            if (std::find(hooks_.begin(), hooks_.end(), h) == hooks_.end()) continue;
            GuardCall("frame hook", [&] { h->OnFrame(*this, dt, unscaledDt); });
        }
    } else {
        if (hookCopyChanges_ != hooksChanges_) {
            hookCopy_.assign(hooks_.begin(), hooks_.end());
            hookCopyChanges_ = hooksChanges_;
        }
        steppingHooks_ = true;
        for (auto* h : hookCopy_) {
            if (hooksChanges_ != hookCopyChanges_ && std::find(hooks_.begin(), hooks_.end(), h) == hooks_.end()) continue;
            GuardCall("frame hook", [&] { h->OnFrame(*this, dt, unscaledDt); });
        }
        steppingHooks_ = false;
    }

    GuardCall("main-thread queue", [this] { mainThread_.Drain(); });

    inFrame_ = false;
    FlushDestroyed();
}

void Scene::SendApplicationFocus(bool hasFocus) {
    SortIfNeeded();
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard("OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
    if (!inFrame_) FlushDestroyed();
}

void Scene::SendApplicationPause(bool paused) {
    SortIfNeeded();
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
    if (!inFrame_) FlushDestroyed();
}

void Scene::FlushDestroyed() {
    if (callbackDepth_ > 0) return;
    while (!pendingDestroy_.empty() || !pendingComponents_.empty()) {
        auto nodes = std::move(pendingDestroy_);
        auto comps = std::move(pendingComponents_);
        pendingDestroy_.clear();
        pendingComponents_.clear();
        ++callbackDepth_;  // destructors may destroy more
        nodes.clear();
        comps.clear();
        --callbackDepth_;
    }
}

}  // namespace engine
