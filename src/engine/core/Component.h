#pragma once
#include <memory>
#include <string>

namespace engine {

class Node;
class Scene;
class Routine;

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
// Speed:
// `Component::Sleep()` takes a component off the Update and LateUpdate lists without disabling it
// (no OnDisable, still active and enabled); `SleepUntilFrame(frame)` does the same with an alarm
// for the start of that frame (a heap in the scene, checked before the Update step), `Wake()` puts
// it back. Woken during a step, it is called in it when it comes later in the order than the one
// running, as for enabling; its next enabling wakes it too, a disabling cancels the sleep, a
// destruction drops its alarm (`LifecycleTest.ASleeperIsCalledAgainOnlyOnceWoken`).
// `SleepUntilFrameAtThisStep` is also ended at the start of the first frame whose scaled step
// differs from the previous frame's; `Scene::UpdatePassed(c)` says whether the frame under way has
// reached c's place, so a sleeper woken by a change sees it on the frame an awake one would. The
// cats' hop and coin timers sleep between expiries (`Timer::Drive`): once two frames in a row had
// the same step, the owner sleeps until the frame the timer is due, counted by replaying the float
// subtraction (kept per timer by start value and step, so after each expiry it costs nothing). The
// frames slept are made up one at a time, as `Update` subtracts them, whenever the timer is read
// or changed (a change also wakes the owner), in the owner's `OnDisable` (`Settle`) and at its
// next call, so every expiry and reading is that of a timer updated every frame
// (`tests/game/utils/TimerTest.cpp`). In a window, where the step changes nearly every frame, the
// timers stay awake. The other owners of a `Timer` (box delivery, magnet, boosters, missions,
// interstitial delay) still update every frame, about 20 instructions each. `ZSort` sleeps after a
// frame without change; its node's stamp watcher (`Node::setStampWatcher`: any transform write or
// new parent of the node or an ancestor) and its renderer's watcher (`Graphic::setWatcher`: writes
// of `sortingOrder`, `sprite`, `size`, fields that read as their values; writing `size.x` alone
// wakes nothing) bring it back, and a running move tween keeps it awake. The scene visits its
// hooks from a copy kept until hooks change and drains the main-thread queue without its lock when
// nothing was posted; `InverseTransformPoint` keeps the plain chain it undoes until the world
// stamp moves. Components whose inputs have a change signal sleep on it (woken through an
// `engine::WakeList`, which wakes each waiter once and skips one destroyed): the idle counter once
// both idle achievements are complete, until the next press (`PointerInput::WakeOnPress`; its
// `timer` stands still meanwhile); the gem label's keeper (`GameController::Update`) until the gem
// balance changes through `AddGems`/`SubGems` (`PlayerModel::WakeOnGemsChange`) or the label's
// text changes (`Text::text` is an `engine::TextString`: a write that changes the text wakes those
// that called `WakeOnChange`); the safe-area fitter until the window changes (whoever changes the
// canvas, the cameras' viewports or `Services::safeArea` calls `Services::WindowChanged`, as
// `App::ApplyViewport` does); the map controller while the map is closed and no planet is chosen.
// The delivery bubble's jiggle sums the frame steps and stays on the lists; layouts and the
// walking-area keeper still check rectangle stamps every frame. Controls sleep: their colours and
// transition are setters, and their setters and presses put the look on at once. The oldest
// enabled control of the scene stays on the LateUpdate list and puts the look on again for all of
// them when `structureVersion` or `CanvasGroup::interactionClock()` moved; a group's switch,
// enabling or disabling bumps that clock, and a raycast group of another kind must bump it too. A
// graphic's `stateTint()` is written only by its control. `RoutineRunner` counts each owner's
// routines, so disabling a component without routines costs a lookup, and an owner disabled by its
// own routine (a pooled effect freeing itself) is found without a walk. Pop-ups keep the main
// camera they found until it is destroyed. The walking-area keeper takes its screen through
// `setScreen`.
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
    void Sleep();
    void SleepUntilFrame(long long frame);
    // As SleepUntilFrame, and woken as well at the start of the first frame whose time step
    // differs from the one of the frame it fell asleep in: for sleepers that count steps.
    void SleepUntilFrameAtThisStep(long long frame);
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
    std::shared_ptr<const void> lifeToken_ = std::make_shared<int>(0);
};

}  // namespace engine
