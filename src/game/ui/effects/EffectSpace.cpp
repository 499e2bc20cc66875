#include "game/ui/effects/EffectSpace.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

// With no parent, or one that is not a UI node, the whole canvas stands in, with its corner at 0,
// 0.
engine::Rect ParentRect(const engine::Node& node) {
    if (node.parent() && node.parent()->isUI()) return node.parent()->CanvasRect();
    engine::Vec2 c = node.scene()->canvasSize();
    return {0, 0, c.x, c.y};
}

}  // namespace

engine::Vec2 EffectSpace::WorldToCanvas(engine::Scene& scene, engine::Vec3 world) {
    return WorldToCanvas(engine::Camera::main(scene), scene.canvasSize(), world);
}

engine::Vec2 EffectSpace::WorldToCanvas(const engine::Camera* camera, engine::Vec2 canvasSize, engine::Vec3 world) {
    if (!camera) return world.xy();
    engine::Vec2 screen = camera->WorldToScreen(world);
    // k is canvas units per screen pixel: canvas height 1280 over viewport height 640 gives 2, so
    // screen y 100 becomes 1280 - 200 = 1080.
    float k = canvasSize.y / static_cast<float>(camera->viewportHeight());
    return {screen.x * k, canvasSize.y - screen.y * k};
}

engine::Vec3 EffectSpace::CanvasToWorld(engine::Scene& scene, engine::Vec2 canvas) {
    engine::Camera* camera = engine::Camera::main(scene);
    if (!camera) return {canvas.x, canvas.y, 0};
    float k = static_cast<float>(camera->viewportHeight()) / scene.canvasSize().y;
    engine::Vec3 w = camera->ScreenToWorld({canvas.x * k, (scene.canvasSize().y - canvas.y) * k});
    return {w.x, w.y, 0};
}

engine::Vec2 EffectSpace::CanvasPoint(const engine::Node& uiNode) {
    engine::Rect r = uiNode.CanvasRect();
    const engine::RectTransform* rt = uiNode.rectOrNull();
    engine::Vec2 pivot = rt ? rt->pivot : engine::Vec2{0.5f, 0.5f};
    return {r.x + r.w * pivot.x, r.y + r.h * pivot.y};
}

void EffectSpace::AnchorToCorner(engine::Node& uiNode) {
    const engine::RectTransform* now = uiNode.rectOrNull();
    if (now && now->anchorMin == engine::Vec2{0, 0} && now->anchorMax == engine::Vec2{0, 0}) return;
    auto r = uiNode.editRect();
    r.anchorMin = r.anchorMax = {0, 0};
}

engine::Vec2 EffectSpace::AnchoredFor(const engine::Node& uiNode, engine::Vec2 canvas) {
    engine::Rect parent = ParentRect(uiNode);
    return {canvas.x - parent.x, canvas.y - parent.y};
}

}  // namespace game
