#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TimerService.h"
#include "engine/events/EventBus.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

struct Services;

// The scene: the node tree, the component lifecycle and the frame loop's logic steps.
//
// One frame (Frame(dt)):
//   1. time advances by dt (scaled by timeScale);
//   2. pending Start of every component that became enabled and active, by executionOrder
//      then order of adding (a Start may add components; theirs run in the same step);
//   3. Update, then LateUpdate, of every enabled and active component (the scene keeps the
//      lists of those up to date on enable and disable, so inactive ones cost nothing);
//   4. timers due: every Timer made with an owner (TimerService);
//   5. routines whose waits are over resume;
//   6. frame hooks run (tweens, animation players, audio, and so on);
//   7. the main-thread queue drains;
//   8. nodes destroyed during the frame are removed.
// Platform events (input, focus, window) are delivered by the caller before Frame; rendering
// comes after it. An exception thrown by a component callback is logged as an exception and
// the frame goes on.
//
// Why the steps cost little when nothing happens: a component whose class does not override
// Update or LateUpdate leaves that list on its first call; a step reads its list again only
// after a call changed it; routines remember their earliest wake, so a frame before it passes
// the runner by; the hooks are visited from a copy kept until they change, and the queue is
// drained without its lock when nothing was posted. Components with nothing to do keep their
// frame step to a compare or sleep (Component::Sleep). LifecycleTest holds the order rules.
class Scene {
public:
    // Runs once per frame in step 6, in the order added.
    class FrameHook {
    public:
        virtual ~FrameHook() = default;
        virtual void OnFrame(Scene& scene, float dt, float unscaledDt) = 0;
    };

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *root_; }
    Node* Find(std::string_view name) { return root_->Find(name); }

    void Frame(float unscaledDt);
    bool inFrame() const { return inFrame_; }

    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    Time& time() { return time_; }
    Random& random() { return random_; }
    EventBus& events() { return events_; }
    RoutineRunner& routines() { return routines_; }
    TimerService& timers() { return timers_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    // Canvas size in reference units (set by the app from the window: 540x960 scaled to
    // keep the height). The canvas rectangle is (0, 0, w, h), y up.
    Vec2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vec2 size) { canvasSize_ = size; }

    // Platform services (renderer-independent): data directory, preferences, HTTP, and so on.
    Services* services() const { return services_; }
    void setServices(Services* services) { services_ = services; }

    void AddFrameHook(FrameHook* hook) {
        hooks_.push_back(hook);
        ++hooksChanges_;
    }
    void RemoveFrameHook(FrameHook* hook) {
        std::erase(hooks_, hook);
        ++hooksChanges_;
    }

    // The single instance of a component type that the wiring adds: found on first use and
    // remembered. A scene without one was wired wrong, so this throws std::logic_error naming
    // the type instead of making an instance nothing was wired to.
    template <class T>
    T& Singleton() {
        if (auto* found = FindObjectOfType<T>()) return *found;
        throw std::logic_error(MissingSingleton(typeid(T)));
    }
    // An engine service any scene may use without wiring (pointer input, the tween runner):
    // found, or made on a new node named after the type on first use.
    template <class T>
    T& Provide() {
        if (auto* found = FindObjectOfType<T>()) return *found;
        Node* n = root_->AddChild(typeid(T).name());
        return *n->AddComponent<T>();
    }
    template <class T>
    T* FindObjectOfType() {
        // A slot per type instead of a map keyed by type: hashing a type's name on every
        // lookup cost more than the lookups themselves, and some run every frame.
        const size_t slot = TypeSlot<T>();
        if (slot < singletons_.size()) {
            Component* kept = singletons_[slot];
            if (kept && !kept->destroyed_) return static_cast<T*>(kept);
        }
        return FindAndKeep<T>(slot);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        for (auto* c : components_)
            if (c && !c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Changes whenever a component is added or removed or a node changes parent: lets a
    // component keep what it found among its ancestors until the tree changes.
    unsigned long long structureVersion() const { return structureVersion_; }

    // Whether this frame's Update step has come past the component's place in the order (as
    // if it were listed): false before the step, true after it and between frames.
    bool UpdatePassed(const Component& c) const {
        if (updatePhase_ != UpdatePhase::Visiting) return updatePhase_ == UpdatePhase::After;
        return RunsBefore(&c, updating_.running);
    }

    // Calls fn and logs an exception it throws; true when it returned normally.
    bool Guard(const char* what, const std::function<void()>& fn);

private:
    friend class Node;
    friend class Component;
    static size_t NextTypeSlot();
    static std::string MissingSingleton(const std::type_info& type);
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    // Out of line, so that the look-up of a kept instance saves no registers.
    template <class T>
    [[gnu::noinline]] T* FindAndKeep(size_t slot) {
        for (auto* c : components_) {
            if (!c || c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c)) {
                if (slot >= singletons_.size()) singletons_.resize(slot + 1, nullptr);
                singletons_[slot] = t;
                return t;
            }
        }
        return nullptr;
    }
    void Register(Component* c);
    void OnComponentActivated(Component* c);
    void OnComponentDeactivated(Component* c);
    void OnComponentDestroyed(Component* c);
    // Onto the Update and LateUpdate lists, each one the component has a step for.
    void List(Component* c);
    void StopUpdating(Component* c);
    void StopLateUpdating(Component* c);
    void Unlist(Component* c);
    void Sleep(Component* c, long long frame);
    void Wake(Component* c);
    void WakeDue();
    void DropAlarms(Component* c);
    void RunPendingStarts();
    void FlushDestroyed();
    void SortIfNeeded();

    // Started, enabled and active components in execution order, visited by one step at a time.
    // Changes during a visit keep the cursor on the component being called.
    struct RunList {
        std::vector<Component*> items;
        size_t cursor = 0;
        unsigned long long changes = 0;  // grows with every insertion, removal and sort
        bool visiting = false;
        Component* running = nullptr;  // the one being called
        void Insert(Component* c);
        void Remove(Component* c);
        void Sort();
    };
    static bool RunsBefore(const Component* a, const Component* b);
    template <class Call>
    void Visit(RunList& list, const char* what, Call call);
    template <class Fn>
    void GuardCall(const char* what, Fn&& fn);

    std::unique_ptr<Node> root_;
    std::vector<Component*> components_;  // by executionOrder, then serial; null = removed
    std::vector<Component*> pendingStart_;
    RunList updating_;
    RunList lateUpdating_;
    // Sleepers waiting for a frame: a heap, earliest first. An entry whose id is no longer its
    // component's alarm is stale and skipped.
    struct Alarm {
        long long frame;
        unsigned long long id;
        Component* component;
    };
    static bool LaterAlarm(const Alarm& a, const Alarm& b);
    std::vector<Alarm> alarms_;
    unsigned long long alarmSerial_ = 0;
    enum class UpdatePhase : unsigned char { Before, Visiting, After };
    UpdatePhase updatePhase_ = UpdatePhase::After;
    std::vector<std::unique_ptr<Node>> pendingDestroy_;
    std::vector<std::unique_ptr<Component>> pendingComponents_;
    std::vector<Component*> singletons_;  // by TypeSlot; null = not looked up yet
    std::vector<FrameHook*> hooks_;
    // hooks_ as it stood when the frames' steps last took it: kept until hooks are added or
    // removed, so that a frame neither copies the list nor looks each hook up again.
    std::vector<FrameHook*> hookCopy_;
    unsigned long long hooksChanges_ = 0;
    unsigned long long hookCopyChanges_ = 0;
    bool steppingHooks_ = false;
    Time time_;
    Random random_;
    EventBus events_;
    RoutineRunner routines_;
    TimerService timers_;
    MainThreadQueue mainThread_;
    Vec2 canvasSize_{540, 960};
    Services* services_ = nullptr;
    long long serial_ = 0;
    unsigned long long structureVersion_ = 1;
    bool inFrame_ = false;
    bool needsSort_ = false;
    bool tearingDown_ = false;
    int callbackDepth_ = 0;
};

}  // namespace engine
