#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class RoomView;

// On the main camera: measures the screen, moves between rooms, and widens the room
// backgrounds on screens wider than the 9:16 they are drawn for.
class CameraController : public engine::Component {
public:
    static constexpr float targetAspect = 0.5625f;
    // Backgrounds widen with the screen up to 3:4, then less and less, down to none on a
    // square or landscape screen: there the whole room shows, its sides filled by its own
    // picture mirrored, instead of a strip of floor blown up.
    static constexpr float maxWidening = 0.75f / targetAspect;

    std::vector<RoomView*> room;
    // Half-width and half-height of the visible area (the camera starts on the origin).
    engine::Vec2 cameraSize;
    int currentIndex = 0;
    engine::Camera* cam = nullptr;
    // The part of the screen no control covers, as fractions of its width and height (y up),
    // and the half-size of the largest thing standing on the field: rooms keep everything
    // that walks or lands wholly inside it, so whatever a player sees they can touch.
    engine::Rect clearScreen{0, 0, 1, 1};
    engine::Vec2 itemHalfSize{0, 0};

    CameraController();

    void Start() override;
    // Measures the screen once; Start does it, and so does a room that needs it earlier.
    void Measure();
    // The screen changed size: measures it again, spreads the rooms, widens their backgrounds
    // and measures their walking areas anew, and keeps showing the same room.
    void Remeasure();
    void ShowRoom(int newIndex);
    void ScaleBack(engine::Node& back);
    // A new clear area; the rooms measure their walking areas again when it changed.
    void SetClearScreen(engine::Rect screen);
    // The clear area, shrunk by itemHalfSize, in world units around the camera's centre.
    engine::Rect ClearArea() const;
    // How far apart rooms stand: a widened background grows taller too and must not reach
    // into the room above.
    float RoomSpacing(float orthographicSize) const;
    // The factor a background is widened by on this screen (1 up to 9:16 and from 1:1).
    float Widening() const;
    // Half the width of a room's background in world units.
    float BackgroundHalfWidth() const { return cameraSize.y * targetAspect * Widening(); }

    std::string typeName() const override { return "CameraController"; }

private:
    bool measured_ = false;
    // Each background's scale as first seen, so rebuilds never widen it twice.
    std::unordered_map<const engine::Node*, engine::Vec3> authoredScale_;
};

}  // namespace game
