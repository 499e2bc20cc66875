#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Timer.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::~Component() {
    // A timer held elsewhere outlives its owner as a timer nobody drives.
    for (Timer* t = timers_; t;) {
        Timer* next = t->nextOfOwner_;
        t->owner_ = nullptr;
        t->nextOfOwner_ = nullptr;
        t = next;
    }
}

// Reached only by a class that leaves the step as it is: it goes off the list for good.
void Component::Update(float) {
    noUpdate_ = true;
    if (scene_) scene_->StopUpdating(this);
}

void Component::LateUpdate(float) {
    noLateUpdate_ = true;
    if (scene_) scene_->StopLateUpdating(this);
}

void Component::Sleep() {
    if (scene_) scene_->Sleep(this, -1);
}

void Component::SleepUntilFrame(long long frame) {
    if (scene_) scene_->Sleep(this, frame);
}

void Component::WakeNow() {
    if (scene_) scene_->Wake(this);
}

bool Component::isActiveAndEnabled() const {
    return node_ && !destroyed_ && enabled_ && node_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive node only the flag changes: the component was not running before and is not
    // running now, so the scene has nothing to deliver.
    if (!node_ || destroyed_ || !node_->activeInHierarchy()) return;
    if (enabled) {
        scene()->OnComponentActivated(this);
    } else {
        scene()->OnComponentDeactivated(this);
    }
}

void Component::setExecutionOrder(int order) {
    executionOrder_ = order;
    if (Scene* s = scene()) s->needsSort_ = true;
}

int Component::StartRoutine(Routine routine) {
    Scene* s = scene();
    // An id of 0 means that no routine was started.
    if (!s || !isActiveAndEnabled()) return 0;
    return s->routines().Start(this, std::move(routine), s->time().time(), s->time().frameCount());
}

void Component::StopRoutine(int id) {
    if (Scene* s = scene()) s->routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Scene* s = scene()) s->routines().StopAll(this);
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails the raw name is used. Otherwise the qualifier is cut, so
    // "engine::Component" becomes "Component".
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace engine
