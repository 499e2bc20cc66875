#include "engine/tween/Tweens.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphic.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// A value tween of a node or graphic property, registered on the scene's runner and tied to
// the life of its target.
Tween Make(Scene* scene, TweenProp prop, Node* node, Graphic* graphic, std::initializer_list<float> to,
           float duration) {
    if (!scene) return {};
    auto* runner = TweenRunner::Of(*scene);
    const auto& pool = runner->pool();
    // The record joins the runner's list before its fields are filled. Even inside a tween
    // callback this holds, because the running frame loop fixed its count beforehand and won't
    // reach the new entry.
    TweenId id = runner->Create();
    TweenRecord& r = pool->at(id.index);
    r.prop = prop;
    r.node = node;
    r.graphic = graphic;
    // A negative or NaN duration fails the comparison and becomes 0, so -0.5 is stored as 0.
    r.duration = duration > 0 ? duration : 0;
    // Callers pass from zero values (delayed calls, sequences) to four (a colour), so the record's
    // array must have room for four.
    std::copy(to.begin(), to.end(), r.to);
    // With neither a graphic nor a node, the record stays unlinked and no target's lifetime ends
    // it.
    if (graphic)
        pool->Link(r, static_cast<const Component*>(graphic), graphic->lifetime());  // same key as KillAll(Component*)
    else if (node)
        pool->Link(r, node, node->lifetime());
    return Tween(pool, id);
}

Tween NodeTween(Node* node, TweenProp prop, std::initializer_list<float> to, float duration) {
    if (!node) return {};
    return Make(node->scene(), prop, node, nullptr, to, duration);
}

Tween GraphicTween(Graphic* graphic, TweenProp prop, std::initializer_list<float> to, float duration) {
    if (!graphic || !graphic->node()) return {};
    // The node is left null so the tween is keyed by the graphic, not by the node that carries it.
    return Make(graphic->scene(), prop, nullptr, graphic, to, duration);
}

// A null node fails silently; only a real node without a rectangle is logged.
bool HasRect(Node* node) {
    if (!node) return false;
    if (node->rectOrNull()) return true;
    Log::Warning("Tweens: node '" + node->name() + "' has no layout rectangle to move");
    return false;
}

// Looks for an existing runner instead of creating one as the factories do, so asking about or
// killing tweens adds nothing to the scene.
TweenRunner* RunnerOf(Scene* scene) { return scene ? scene->FindObjectOfType<TweenRunner>() : nullptr; }

}  // namespace

Tween Tweens::Move(Node* node, Vec3 to, float duration) {
    return NodeTween(node, TweenProp::Position, {to.x, to.y, to.z}, duration);
}

Tween Tweens::MoveX(Node* node, float to, float duration) {
    return NodeTween(node, TweenProp::PositionX, {to}, duration);
}

Tween Tweens::MoveY(Node* node, float to, float duration) {
    return NodeTween(node, TweenProp::PositionY, {to}, duration);
}

Tween Tweens::LocalMove(Node* node, Vec3 to, float duration) {
    return NodeTween(node, TweenProp::LocalPosition, {to.x, to.y, to.z}, duration);
}

Tween Tweens::LocalMoveX(Node* node, float to, float duration) {
    return NodeTween(node, TweenProp::LocalPositionX, {to}, duration);
}

Tween Tweens::LocalMoveY(Node* node, float to, float duration) {
    return NodeTween(node, TweenProp::LocalPositionY, {to}, duration);
}

Tween Tweens::AnchorPos(Node* node, Vec2 to, float duration) {
    if (!HasRect(node)) return {};
    return NodeTween(node, TweenProp::AnchorPos, {to.x, to.y}, duration);
}

Tween Tweens::AnchorPosX(Node* node, float to, float duration) {
    if (!HasRect(node)) return {};
    return NodeTween(node, TweenProp::AnchorPosX, {to}, duration);
}

Tween Tweens::AnchorPosY(Node* node, float to, float duration) {
    if (!HasRect(node)) return {};
    return NodeTween(node, TweenProp::AnchorPosY, {to}, duration);
}

Tween Tweens::Scale(Node* node, float to, float duration) { return Scale(node, Vec3{to, to, to}, duration); }

Tween Tweens::Scale(Node* node, Vec3 to, float duration) {
    return NodeTween(node, TweenProp::Scale, {to.x, to.y, to.z}, duration);
}

Tween Tweens::Rotate(Node* node, float toDegrees, float duration) {
    return NodeTween(node, TweenProp::Rotation, {toDegrees}, duration);
}

Tween Tweens::Fade(Graphic* graphic, float toAlpha, float duration) {
    return GraphicTween(graphic, TweenProp::Alpha, {toAlpha}, duration);
}

Tween Tweens::To(Scene& scene, std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    // Checked before building, so a missing function leaves no half-made record in the runner.
    if (!getter || !setter) return {};
    // The scene is a reference, so the builder can't return an empty handle and the pool can be
    // used directly.
    Tween t = Make(&scene, TweenProp::Custom, nullptr, nullptr, {to}, duration);
    TweenRecord& r = t.pool()->at(t.id().index);
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    return t;
}

Tween Tweens::DelayedCall(Scene& scene, float delay, std::function<void()> fn) {
    Tween t = Make(&scene, TweenProp::None, nullptr, nullptr, {}, 0);
    TweenRecord& r = t.pool()->at(t.id().index);
    // A delay of -2 is stored as 0; the call then still waits for the runner's next frame.
    r.delay = delay > 0 ? delay : 0;
    r.onComplete = std::move(fn);
    return t;
}

Sequence Tweens::MakeSequence(Scene& scene) {
    Tween t = Make(&scene, TweenProp::None, nullptr, nullptr, {}, 0);
    t.pool()->at(t.id().index).state.isSequence = true;
    // Both handles name the same record; no second one is created.
    return Sequence(t.pool(), t.id());
}

int Tweens::KillAll(const Node* target, bool complete) {
    auto* runner = target ? RunnerOf(target->scene()) : nullptr;
    return runner ? runner->KillAll(target, complete) : 0;
}

// A derived pointer converts to Component before it becomes the untyped key, which can change its
// address; linking does the same conversion, so the keys match.
int Tweens::KillAll(const Component* target, bool complete) {
    auto* runner = target ? RunnerOf(target->scene()) : nullptr;
    return runner ? runner->KillAll(target, complete) : 0;
}

bool Tweens::IsTweening(const Node* target) {
    auto* runner = target ? RunnerOf(target->scene()) : nullptr;
    return runner && runner->IsTweening(target);
}

bool Tweens::IsTweening(const Component* target) {
    auto* runner = target ? RunnerOf(target->scene()) : nullptr;
    return runner && runner->IsTweening(target);
}

}  // namespace engine
