#include "game/field/CameraController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/controllers/AchievementController.h"
#include "game/field/RoomView.h"

namespace game {

CameraController::CameraController() {
    // Rooms measure their walking areas from the screen size taken here.
    setExecutionOrder(-600);
}

void CameraController::Start() { Measure(); }

void CameraController::Measure() {
    if (measured_) return;
    if (!cam) cam = node()->GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main(*scene());
    if (!cam) {
        engine::Log::Error("CameraController: no camera to measure the screen with");
        // measured_ stays false here, so a later call tries again once there is a camera.
        return;
    }
    measured_ = true;
    const engine::Vec3 corner = cam->ScreenToWorld({static_cast<float>(cam->viewportWidth()), 0.f});
    const engine::Vec3 centre = cam->node()->position();
    // Taking away the camera's position leaves half-extents, so a corner at x = 2.8 seen from the
    // origin means a view 5.6 wide.
    cameraSize = {corner.x - centre.x, corner.y - centre.y};
    // The screen's shape is known only now: spread the rooms so widened backgrounds never overlap.
    const float spacing = RoomSpacing(cam->orthographicSize);
    // Rooms stack upwards by index, and an empty slot still keeps its place: with a spacing of 10
    // they stand at 0, 10 and 20.
    for (size_t i = 0; i < room.size(); ++i)
        if (room[i]) room[i]->node()->setLocalPosition({0, spacing * static_cast<float>(i), 0});
}

void CameraController::Remeasure() {
    if (!measured_) return;  // Start measures a screen that changed before it
    measured_ = false;
    Measure();
    for (RoomView* r : room) {
        if (!r) continue;
        r->ScaleBack();
        r->RefreshBounds();
    }
    if (currentIndex >= 0 && currentIndex < static_cast<int>(room.size()) && room[static_cast<size_t>(currentIndex)]) {
        engine::Node* camNode = cam ? cam->node() : node();
        const engine::Vec3 target = room[static_cast<size_t>(currentIndex)]->node()->position();
        camNode->setPosition({target.x, target.y, camNode->position().z});
    }
}

void CameraController::ShowRoom(int newIndex) {
    if (newIndex == currentIndex) return;
    if (newIndex < 0 || newIndex >= static_cast<int>(room.size()) || !room[static_cast<size_t>(newIndex)]) {
        engine::Log::Warning("CameraController: no room " + std::to_string(newIndex) + " to show");
        return;
    }
    engine::Node* camNode = cam ? cam->node() : node();
    const engine::Vec3 target = room[static_cast<size_t>(newIndex)]->node()->position();
    camNode->setPosition({target.x, target.y, camNode->position().z});
    currentIndex = newIndex;
    scene()->Singleton<AchievementController>().SetValue(AchieveType::SwitchRoom, 1);
}

void CameraController::ScaleBack(engine::Node& back) {
    if (!cam) Measure();
    auto [it, first] = authoredScale_.try_emplace(&back, back.localScale());
    const engine::Vec3 authored = it->second;
    const float k = Widening();
    if (k > 1) back.setLocalScale({k * authored.x, k * authored.y, 1});
    else back.setLocalScale(authored);
}

float CameraController::Widening() const {
    const float aspect = cam ? cam->aspect() : targetAspect;
    if (aspect <= targetAspect) return 1.f;
    if (aspect <= 0.75f) return aspect / targetAspect;
    // From 3:4 to square the widening eases back to none.
    return std::max(1.f, maxWidening - (aspect - 0.75f) / 0.25f * (maxWidening - 1));
}

void CameraController::SetClearScreen(engine::Rect screen) {
    const engine::Rect& old = clearScreen;
    if (old.x == screen.x && old.y == screen.y && old.w == screen.w && old.h == screen.h) return;
    clearScreen = screen;
    // Before the first measurement the new area is only stored, since bounds worked out from an
    // unset cameraSize would be meaningless.
    if (!measured_) return;
    for (RoomView* r : room)
        if (r) r->RefreshBounds();
}

// With a cameraSize of (3, 5), a clear screen of {0, 0.1, 1, 0.8} and half-sizes of 0.5, the area
// starts at (-2.5, -3.5) and is 5 wide and 7 high.
engine::Rect CameraController::ClearArea() const {
    const float w = 2 * cameraSize.x, h = 2 * cameraSize.y;
    return {-cameraSize.x + clearScreen.x * w + itemHalfSize.x, -cameraSize.y + clearScreen.y * h + itemHalfSize.y,
            clearScreen.w * w - 2 * itemHalfSize.x, clearScreen.h * h - 2 * itemHalfSize.y};
}

float CameraController::RoomSpacing(float orthographicSize) const {
    return 2 * orthographicSize * Widening();
}

}  // namespace game
