#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;
class Component;
class Graphic;
class Scene;

// Factories of tweens. Each starts playing at once on its scene's TweenRunner (next frame),
// with the default ease OutQuad, and stops without touching its target once the target is
// destroyed. A null target gives an empty handle.
class Tweens {
public:
    // World position.
    static Tween Move(Node* node, Vec3 to, float duration);
    static Tween MoveX(Node* node, float to, float duration);
    static Tween MoveY(Node* node, float to, float duration);
    // Position relative to the parent.
    static Tween LocalMove(Node* node, Vec3 to, float duration);
    static Tween LocalMoveX(Node* node, float to, float duration);
    static Tween LocalMoveY(Node* node, float to, float duration);
    // Anchored position of a UI node (canvas units); a node without a layout rectangle gives
    // an empty handle and a log line.
    static Tween AnchorPos(Node* node, Vec2 to, float duration);
    static Tween AnchorPosX(Node* node, float to, float duration);
    static Tween AnchorPosY(Node* node, float to, float duration);
    static Tween Scale(Node* node, float to, float duration);
    static Tween Scale(Node* node, Vec3 to, float duration);
    // Local rotation about z, degrees.
    static Tween Rotate(Node* node, float toDegrees, float duration);
    // Alpha only; the colour channels stay as they are.
    static Tween Fade(Graphic* graphic, float toAlpha, float duration);
    // Any float. Use SetTarget to tie it to an object's life.
    static Tween To(Scene& scene, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    // Calls fn after a delay (a tween of no length).
    static Tween DelayedCall(Scene& scene, float delay, std::function<void()> fn);
    static Sequence MakeSequence(Scene& scene);

    // Kills every tween of a target, and every sequence with a part on it; returns how many.
    static int KillAll(const Node* target, bool complete = false);
    static int KillAll(const Component* target, bool complete = false);
    static bool IsTweening(const Node* target);
    static bool IsTweening(const Component* target);
};

}  // namespace engine
