#include "engine/tween/Tweens.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphic.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// a*(1-f) + b*f lands exactly on a at 0 and on b at 1.
float Mix(float a, float b, float f) { return a * (1 - f) + b * f; }
Vec2 Mix(Vec2 a, Vec2 b, float f) { return {Mix(a.x, b.x, f), Mix(a.y, b.y, f)}; }
Vec3 Mix(Vec3 a, Vec3 b, float f) { return {Mix(a.x, b.x, f), Mix(a.y, b.y, f), Mix(a.z, b.z, f)}; }
Color Mix(Color a, Color b, float f) { return {Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f), Mix(a.a, b.a, f)}; }

float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

Tween Register(Scene* scene, std::shared_ptr<TweenCore> core) {
    if (!scene) return {};
    scene->Singleton<TweenRunner>()->Add(core);
    return Tween(std::move(core));
}

template <class T, class Get, class Set>
std::shared_ptr<TweenCore> ValueCore(Get get, Set set, T to, float duration) {
    struct Span {
        T from{};
        T to{};
    };
    auto span = std::make_shared<Span>();
    auto core = std::make_shared<TweenCore>();
    core->duration = duration > 0 ? duration : 0;
    core->capture = [span, get, to](bool relative) {
        span->from = get();
        span->to = relative ? Add(span->from, to) : to;
    };
    core->apply = [span, set](float f) { set(Mix(span->from, span->to, f)); };
    return core;
}

template <class T, class Get, class Set>
Tween NodeTween(Node* node, Get get, Set set, T to, float duration) {
    if (!node) return {};
    auto core = ValueCore<T>(get, set, to, duration);
    core->Link(node, node->lifetime());
    return Register(node->scene(), std::move(core));
}

template <class T, class Get, class Set>
Tween GraphicTween(Graphic* graphic, Get get, Set set, T to, float duration) {
    if (!graphic || !graphic->node()) return {};
    auto core = ValueCore<T>(get, set, to, duration);
    core->Link(static_cast<const Component*>(graphic), graphic->lifetime());  // same key as KillAll(Component*)
    return Register(graphic->scene(), std::move(core));
}

// One axis of a node's position, world or local.
Tween AxisTween(Node* node, Vec3 (Node::*get)() const, void (Node::*set)(Vec3), float Vec3::*axis, float to,
                float duration) {
    return NodeTween<float>(
        node, [node, get, axis] { return (node->*get)().*axis; },
        [node, get, set, axis](float v) {
            Vec3 p = (node->*get)();
            p.*axis = v;
            (node->*set)(p);
        },
        to, duration);
}

bool HasRect(Node* node) {
    if (!node) return false;
    if (node->rectOrNull()) return true;
    Log::Warning("Tweens: node '" + node->name() + "' has no layout rectangle to move");
    return false;
}

TweenRunner* RunnerOf(Scene* scene) { return scene ? scene->FindObjectOfType<TweenRunner>() : nullptr; }

}  // namespace

Tween Tweens::Move(Node* node, Vec3 to, float duration) {
    return NodeTween<Vec3>(
        node, [node] { return node->position(); }, [node](Vec3 v) { node->setPosition(v); }, to, duration);
}

Tween Tweens::MoveX(Node* node, float to, float duration) {
    return AxisTween(node, &Node::position, &Node::setPosition, &Vec3::x, to, duration);
}

Tween Tweens::MoveY(Node* node, float to, float duration) {
    return AxisTween(node, &Node::position, &Node::setPosition, &Vec3::y, to, duration);
}

Tween Tweens::LocalMove(Node* node, Vec3 to, float duration) {
    return NodeTween<Vec3>(
        node, [node] { return node->localPosition(); }, [node](Vec3 v) { node->setLocalPosition(v); }, to,
        duration);
}

Tween Tweens::LocalMoveX(Node* node, float to, float duration) {
    return AxisTween(node, &Node::localPosition, &Node::setLocalPosition, &Vec3::x, to, duration);
}

Tween Tweens::LocalMoveY(Node* node, float to, float duration) {
    return AxisTween(node, &Node::localPosition, &Node::setLocalPosition, &Vec3::y, to, duration);
}

Tween Tweens::AnchorPos(Node* node, Vec2 to, float duration) {
    if (!HasRect(node)) return {};
    return NodeTween<Vec2>(
        node, [node] { return node->rect().anchoredPosition; },
        [node](Vec2 v) { node->rect().anchoredPosition = v; }, to, duration);
}

Tween Tweens::AnchorPosX(Node* node, float to, float duration) {
    if (!HasRect(node)) return {};
    return NodeTween<float>(
        node, [node] { return node->rect().anchoredPosition.x; },
        [node](float v) { node->rect().anchoredPosition.x = v; }, to, duration);
}

Tween Tweens::AnchorPosY(Node* node, float to, float duration) {
    if (!HasRect(node)) return {};
    return NodeTween<float>(
        node, [node] { return node->rect().anchoredPosition.y; },
        [node](float v) { node->rect().anchoredPosition.y = v; }, to, duration);
}

Tween Tweens::Scale(Node* node, float to, float duration) { return Scale(node, Vec3{to, to, to}, duration); }

Tween Tweens::Scale(Node* node, Vec3 to, float duration) {
    return NodeTween<Vec3>(
        node, [node] { return node->localScale(); }, [node](Vec3 v) { node->setLocalScale(v); }, to, duration);
}

Tween Tweens::Rotate(Node* node, float toDegrees, float duration) {
    return NodeTween<float>(
        node, [node] { return node->localRotation(); }, [node](float v) { node->setLocalRotation(v); },
        toDegrees, duration);
}

Tween Tweens::ColorTo(Graphic* graphic, Color to, float duration) {
    return GraphicTween<Color>(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, to, duration);
}

Tween Tweens::Fade(Graphic* graphic, float toAlpha, float duration) {
    return GraphicTween<float>(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, toAlpha,
        duration);
}

Tween Tweens::To(Scene& scene, std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    if (!getter || !setter) return {};
    return Register(&scene, ValueCore<float>(std::move(getter), std::move(setter), to, duration));
}

Tween Tweens::DelayedCall(Scene& scene, float delay, std::function<void()> fn) {
    auto core = std::make_shared<TweenCore>();
    core->delay = delay > 0 ? delay : 0;
    core->onComplete = std::move(fn);
    return Register(&scene, std::move(core));
}

Sequence Tweens::MakeSequence(Scene& scene) {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    Register(&scene, core);
    return Sequence(std::move(core));
}

int Tweens::KillAll(const Node* target, bool complete) {
    auto* runner = target ? RunnerOf(target->scene()) : nullptr;
    return runner ? runner->KillAll(target, complete) : 0;
}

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
