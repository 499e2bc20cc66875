#include "game/field/FieldAutomation.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "game/data/AnimalData.h"
#include "game/data/RoomData.h"
#include "game/field/AnimalView.h"
#include "game/field/BoxView.h"
#include "game/field/CameraController.h"
#include "game/field/GodView.h"
#include "game/field/RoomView.h"
#include "game/models/AnimalModel.h"
#include "game/models/BoxModel.h"
#include "game/models/RoomModel.h"

namespace game {
namespace {

std::string Where(int room, int index) { return "room " + std::to_string(room) + " item " + std::to_string(index); }

}  // namespace

FieldAutomation::FieldAutomation(engine::Scene& scene, Field field) : scene_(scene), field_(std::move(field)) {}

engine::Vec2 FieldAutomation::ScreenPosition(engine::Vec3 world) const {
    engine::Camera* cam = engine::Camera::main(scene_);
    // Without a main camera each world point gives the same default Vec2, so DumpField still lists
    // its entries.
    return cam ? cam->WorldToScreen(world) : engine::Vec2{};
}

std::string FieldAutomation::CheckRoom(int room, RoomView*& view) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three rooms
    // 0 to 2 pass, and a null slot is refused, so callers can use view unchecked once the text is
    // empty.
    if (room < 0 || room >= static_cast<int>(field_.rooms.size()) || !field_.rooms[static_cast<size_t>(room)])
        return "no room " + std::to_string(room);
    view = field_.rooms[static_cast<size_t>(room)];
    // Views of another room project to points outside the picture the camera shows now, so a press
    // there is refused. Without a camera controller this test is skipped.
    if (field_.cameraController && field_.cameraController->currentIndex != room)
        return "room " + std::to_string(room) + " is not on screen (show-room " + std::to_string(room) + " first)";
    return {};
}

std::string FieldAutomation::PressPoint(const engine::Node& target, const std::string& what, engine::Vec2& out) const {
    auto* input = &scene_.Provide<engine::PointerInput>();
    // The field first: it is a short list, while the interface check walks the whole canvas,
    // and a covered target is probed at many points on every frame it is retried.
    auto reaches = [&](engine::Vec2 screen) {
        return input->RaycastField(screen) == &target && !input->IsPointerOverUI(screen);
    };
    const engine::Vec2 centre = ScreenPosition(target.position());
    if (reaches(centre)) {
        out = centre;
        return {};
    }
    bool found = false;
    float bestDistance = 0;
    if (const auto* area = target.GetComponent<engine::BoxCollider2D>()) {
        const engine::Rect b = area->bounds();
        for (int i = 0; i < kProbeSteps; ++i) {
            for (int j = 0; j < kProbeSteps; ++j) {
                const float fx = (static_cast<float>(i) + 0.5f) / kProbeSteps;
                const float fy = (static_cast<float>(j) + 0.5f) / kProbeSteps;
                const engine::Vec2 screen = ScreenPosition({b.x + b.w * fx, b.y + b.h * fy, 0});
                if (!reaches(screen)) continue;
                const float distance = (screen - centre).Length();
                if (!found || distance < bestDistance) {
                    out = screen;
                    bestDistance = distance;
                    found = true;
                }
            }
        }
    }
    if (found) return {};
    if (input->IsPointerOverUI(centre)) return what + " is covered by the interface";
    return what + " is covered by another object on the field";
}

std::string FieldAutomation::TapBox(int room, int index) {
    RoomView* view = nullptr;
    if (auto error = CheckRoom(room, view); !error.empty()) return error;
    if (index < 0 || index >= static_cast<int>(view->boxViews.size())) return "no box " + Where(room, index);
    engine::Node& box = *view->boxViews[static_cast<size_t>(index)]->node();
    engine::Vec2 at;
    if (auto error = PressPoint(box, "box " + Where(room, index), at); !error.empty()) return error;
    auto* input = &scene_.Provide<engine::PointerInput>();
    input->Down(kPointerId, at);
    input->Up(kPointerId, at);
    return {};
}

std::string FieldAutomation::TapCat(int room, int index) {
    RoomView* view = nullptr;
    if (auto error = CheckRoom(room, view); !error.empty()) return error;
    if (index < 0 || index >= static_cast<int>(view->animalViews.size())) return "no cat " + Where(room, index);
    engine::Node& cat = *view->animalViews[static_cast<size_t>(index)]->node();
    engine::Vec2 at;
    if (auto error = PressPoint(cat, "cat " + Where(room, index), at); !error.empty()) return error;
    auto* input = &scene_.Provide<engine::PointerInput>();
    input->Down(kPointerId, at);
    input->Up(kPointerId, at);
    return {};
}

std::string FieldAutomation::DragCat(int room, int from, int to) {
    RoomView* view = nullptr;
    if (auto error = CheckRoom(room, view); !error.empty()) return error;
    const int count = static_cast<int>(view->animalViews.size());
    if (from < 0 || from >= count) return "no cat " + Where(room, from);
    if (to < 0 || to >= count) return "no cat " + Where(room, to);
    engine::Node& cat = *view->animalViews[static_cast<size_t>(from)]->node();
    engine::Vec2 start;
    if (auto error = PressPoint(cat, "cat " + Where(room, from), start); !error.empty()) return error;
    // Held off its centre, the cat's centre still lands on the other one.
    const engine::Vec2 end = ScreenPosition(view->animalViews[static_cast<size_t>(to)]->node()->position()) +
                             (start - ScreenPosition(cat.position()));
    auto* input = &scene_.Provide<engine::PointerInput>();
    input->Down(kPointerId, start);
    for (int step = 1; step <= kDragSteps; ++step) {
        const float t = static_cast<float>(step) / kDragSteps;
        input->Move(kPointerId, start + (end - start) * t);
    }
    input->Up(kPointerId, end);
    return {};
}

std::string FieldAutomation::ShowRoom(int room) {
    if (!field_.cameraController) return "the field has no camera controller";
    if (room < 0 || room >= static_cast<int>(field_.rooms.size())) return "no room " + std::to_string(room);
    field_.cameraController->ShowRoom(room);
    return {};
}

nlohmann::json FieldAutomation::DumpField() const {
    nlohmann::json rooms = nlohmann::json::array();
    for (size_t i = 0; i < field_.rooms.size(); ++i) {
        const RoomView* room = field_.rooms[i];
        // A skipped null room makes the array shorter than field_.rooms, so an entry's place in
        // the output can differ from the number the commands take.
        if (!room) continue;
        nlohmann::json cats = nlohmann::json::array();
        for (const AnimalView* cat : room->animalViews) {
            const engine::Vec2 at = ScreenPosition(cat->node()->position());
            nlohmann::json entry = {{"kind", cat->kindIndex()}, {"mission", false}, {"x", at.x}, {"y", at.y}};
            // Only titans with a model carry a count; other entries lack the key, so readers must
            // test for it.
            if (dynamic_cast<const GodView*>(cat) && cat->animalModel) entry["count"] = cat->animalModel->count;
            cats.push_back(std::move(entry));
        }
        nlohmann::json boxes = nlohmann::json::array();
        for (const BoxView* box : room->boxViews) {
            const engine::Vec2 at = ScreenPosition(box->node()->position());
            // A box with no model or no kind is reported as -1.
            const int kind = box->boxModel && box->boxModel->animalData ? box->boxModel->animalData->index : -1;
            boxes.push_back({{"kind", kind}, {"mission", box->IsMission()}, {"x", at.x}, {"y", at.y}});
        }
        // The room's own data names the index once it is bound; before that its place in the list
        // stands in.
        const int index = room->roomModel && room->roomModel->roomData ? room->roomModel->roomData->index
                                                                        : static_cast<int>(i);
        rooms.push_back({{"index", index},
                         {"full", room->CountsAsFull()},
                         {"capacity", room->Capacity()},
                         {"cats", std::move(cats)},
                         {"boxes", std::move(boxes)}});
    }
    const int current = field_.cameraController ? field_.cameraController->currentIndex : 0;
    return {{"currentRoom", current}, {"rooms", std::move(rooms)}};
}

}  // namespace game
