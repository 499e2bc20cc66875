/*
 * Converts between world units and window pixels, measured from the camera's position at the
 * window's centre. One scale serves both axes, and y flips because world y points up.
 */
#include "engine/render/Camera.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

Rect Camera::WorldView() const {
    Vec3 c = Position();
    float h = orthographicSize * 2;
    float w = h * aspect();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::Position() const {
    const Node* n = node();
    // The flag forces the first read, when the initial stamp 0 might equal the node's.
    if (!positionKept_ || positionStamp_ != n->worldStamp()) {
        position_ = n->position();
        positionStamp_ = n->worldStamp();
        positionKept_ = true;
    }
    return position_;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    Vec3 c = Position();
    float ppu = pixelsPerUnit();
    // At 540x960 and 50 pixels per unit, a point 1 right and 2 up lands at (320, 380).
    return {(world.x - c.x) * ppu + viewportW_ / 2.f, viewportH_ / 2.f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    Vec3 c = Position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - viewportW_ / 2.f) / ppu, c.y + (viewportH_ / 2.f - screen.y) / ppu, 0};
}

Camera* Camera::main(Scene& scene) { return scene.FindObjectOfType<Camera>(); }

}  // namespace engine
