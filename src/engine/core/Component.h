#pragma once
#include <memory>
#include <string>

namespace engine {

class Node;
class Scene;
class Routine;
class Timer;

// Behaviour attached to a node. The scene calls the lifecycle in this order:
//   Awake        once, when the component is added to a node that is active in the hierarchy
//                (otherwise when that node first becomes active);
//   OnEnable     whenever it becomes enabled and active in the hierarchy (right after Awake too);
//   Start        once, before its first Update, at the start of the first frame in which it is
//                enabled and active; every pending Start of a frame runs before any Update;
//   Update       every frame while enabled and active, then LateUpdate;
//   OnDisable    whenever it stops being enabled and active, and before OnDestroy;
//   OnDestroy    once, when it or its node is destroyed (only if Awake ran).
// Within a step components run by executionOrder (lower first), then in the order added.
// A step visits only the components enabled and active at that moment: one enabled during a
// step is called in it when it comes later in that order than the one running (and has
// started), otherwise from the next frame; one disabled during a step is not called again.
// OnApplicationFocus / OnApplicationPause reach every enabled component of an active node.
// Routines a component started stop when it is disabled or destroyed.
//
// Sleeping (Sleep, SleepUntilFrame, Wake) takes a component off the Update and LateUpdate
// lists without disabling it, so an idle component costs no call at all while its state stays
// enabled and active. Woken during a step it is called in it when it comes later in the order,
// as for enabling; enabling wakes it, disabling cancels the sleep, destruction drops its alarm.
// Components whose inputs have a change signal sleep on it through a WakeList (the idle
// counter until the next press, the gem label until the balance or its text changes, the
// safe-area fitter until Services::WindowChanged, controls until their setters or a press):
// whoever changes such an input must go through the call that wakes, which is why those
// inputs are setters.
class Component {
public:
    virtual ~Component();

    Node* node() const { return node_; }
    Scene* scene() const { return scene_; }  // its node's, which never changes

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    int executionOrder() const { return executionOrder_; }
    // Takes effect from the next frame's steps.
    void setExecutionOrder(int order);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The scene stops calling a component whose class leaves these as they are.
    virtual void Update(float dt);
    virtual void LateUpdate(float dt);
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Starts a routine owned by this component; it is stopped when the component is disabled
    // or destroyed. Returns an id for StopRoutine.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    void StopAllRoutines();

    // Off the Update and LateUpdate lists while it has nothing to do, without being disabled
    // (no OnDisable, still active and enabled): back on from Wake, at the start of the given
    // frame (SleepUntilFrame, frame as Time::frameCount counts it), or on its next enabling.
    // Woken during a step it is called in it by the rule for enabling. Ignored while disabled.
    // A component that only waits for a timer needs none of this: the scene drives its Timer.
    void Sleep();
    void SleepUntilFrame(long long frame);
    // Cheap when awake: node and sprite writes call it on every change they watch.
    void Wake() {
        if (asleep_) WakeNow();
    }
    bool asleep() const { return asleep_; }

    // Expires when the component (or its node) is destroyed.
    std::weak_ptr<const void> lifetime() const { return lifeToken_; }

    // For logs and dumps.
    virtual std::string typeName() const;

private:
    friend class Node;
    friend class Scene;
    friend class Timer;
    friend class TimerService;
    void WakeNow();
    Node* node_ = nullptr;
    Scene* scene_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered, OnDisable owed
    bool destroyed_ = false;
    bool startQueued_ = false;
    bool noUpdate_ = false;      // the class does not override Update
    bool noLateUpdate_ = false;  // ... nor LateUpdate
    bool inUpdating_ = false;    // on the scene's Update list
    bool inLateUpdating_ = false;
    bool asleep_ = false;
    unsigned long long alarm_ = 0;  // the scene's alarm that wakes it; 0 = none
    int alarmsQueued_ = 0;          // its entries in the scene's alarms, stale ones included
    int executionOrder_ = 0;
    long long addSerial_ = 0;
    Timer* timers_ = nullptr;  // the timers it owns, linked through the timers
    std::shared_ptr<const void> lifeToken_ = std::make_shared<int>(0);
};

}  // namespace engine
