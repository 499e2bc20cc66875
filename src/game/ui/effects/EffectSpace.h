#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Node;
class Scene;
}

namespace game {

// Conversions between the field and the UI layer in which UI effects fly. Canvas points are
// in canvas units, y up, origin bottom-left.
class EffectSpace {
public:
    // The canvas point over a world point, through the main camera (the point itself when
    // the scene has no camera).
    static engine::Vec2 WorldToCanvas(engine::Scene& scene, engine::Vec3 world);
    // The same through a camera already found (null: the point itself).
    static engine::Vec2 WorldToCanvas(const engine::Camera* camera, engine::Vec2 canvasSize, engine::Vec3 world);
    // The world point under a canvas point, at depth 0.
    static engine::Vec3 CanvasToWorld(engine::Scene& scene, engine::Vec2 canvas);
    // Where a UI node's pivot stands on the canvas (its scale does not move the pivot).
    static engine::Vec2 CanvasPoint(const engine::Node& uiNode);
    // Anchors the node to its parent's lower-left corner, so that anchored positions are
    // canvas points shifted by the parent's corner.
    static void AnchorToCorner(engine::Node& uiNode);
    // The anchored position that puts a corner-anchored node's pivot on a canvas point.
    static engine::Vec2 AnchoredFor(const engine::Node& uiNode, engine::Vec2 canvas);
};

}  // namespace game
