#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/field/Field.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class RoomView;

// Drives the field the way a finger does, for scripts and tests: presses, drags and releases
// go through the scene's pointer input at the views' screen positions. Views are addressed by
// their place in the room's lists (the order they were added). The commands return an empty
// text on success, else what stopped them; nothing is touched then.
class FieldAutomation {
public:
    // The pointer the commands press with.
    static constexpr int kPointerId = 0;
    static constexpr int kDragSteps = 8;
    // Points tried across a covered view's touch area, in each direction.
    static constexpr int kProbeSteps = 9;

    FieldAutomation(engine::Scene& scene, Field field);

    std::string TapBox(int room, int index);
    std::string TapCat(int room, int index);
    // Drags cat `from` of the room onto cat `to` and lets go there.
    std::string DragCat(int room, int from, int to);
    std::string ShowRoom(int room);

    // Every room with its index and fullness, and every cat and box view with its kind, its
    // mission flag and its screen position (window pixels), in list order.
    nlohmann::json DumpField() const;

    // Window pixels of a world point under the main camera.
    engine::Vec2 ScreenPosition(engine::Vec3 world) const;

private:
    std::string CheckRoom(int room, RoomView*& view) const;
    // Where a press reaches the view itself: its centre, else the visible point of its touch
    // area nearest the centre, as a finger would find it. Fails only when none of it shows.
    std::string PressPoint(const engine::Node& target, const std::string& what, engine::Vec2& out) const;

    engine::Scene& scene_;
    Field field_;
};

}  // namespace game
