#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/PictureLookup.h"
#include "game/utils/Rectangle.h"

namespace engine {
class Image;
class Node;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class AnimalView;
class BoxView;
class CameraController;
class RoomModel;

// One room of the field: the cats and boxes standing in it, its walkable rectangle, and
// whether it is full. It is rebuilt from the model's counts whenever the field is built.
//
// Unseen rooms skip their cats' work, not their outcomes: a cat in a room no camera sees lands
// its hop at once (AnimalMoving::Land, the move tween's last write), its coin timer shows no
// pop-up, but Pool::Hold lends the pop-up's copy for the pop-up's life (the two waits of
// PopUpActor's fade), so the copies seen pop-ups get, their number and their drawing order
// stay as if every pop-up had been shown: keep those waits in step with PopUpActor. The titan
// does not bob unseen. A hop under way as its room leaves the view plays out; a room coming
// into view shows its cats where they stand, at the end of hops a watched room would still be
// finishing (a merge or magnet pull right then starts a fraction off, and later draws of the
// shared random stream may fall to other cats). Boxes keep their fly-in, since they cross the
// rooms below. UnseenRoomTest holds these.
class RoomView : public engine::Component {
public:
    engine::Node* backTransform = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    RoomModel* roomModel = nullptr;
    CameraController* cameraController = nullptr;
    engine::Vec2 moveArea;
    Rectangle bounds{0, 0, 0, 0};
    std::vector<AnimalView*> animalViews;
    std::vector<BoxView*> boxViews;
    // UI parts set by the scene; each may be missing.
    engine::Image* roomIndicator = nullptr;
    engine::Node* boxCountGo = nullptr;
    engine::Text* boxCountLabel = nullptr;
    // Backgrounds by name; a placeholder when unset.
    PictureLookup pictures;

    void Awake() override;
    void Start() override;

    void SetModel(RoomModel& model);
    // Measures the walking area again (the interface around the field moved).
    void RefreshBounds();
    void ScaleBack();
    // Children of the background named so draw the room's picture beside it (wide screens).
    static constexpr const char* kLeftSide = "BackLeft";
    static constexpr const char* kRightSide = "BackRight";
    void ShowSides();
    void AddAnimal(AnimalView& animalView, engine::Vec2 position, bool needScale);
    void AddBox(BoxView& boxView, engine::Vec2 position);
    void RemoveAnimal(AnimalView& animalView);
    void RemoveBox(BoxView& boxView);
    engine::Vec2 GetRandomPoint();
    // The best of a few random points: the one farthest from the cats and boxes already
    // there, so that a full room is still a room of cats a finger can pick from.
    engine::Vec2 GetOpenPoint();
    // Updates the indicator and the box badge and tells about the first room; see CountsAsFull.
    bool IsFull();
    // Cats and boxes together reach the capacity, and the capacity is not 1 (a titan room).
    bool CountsAsFull() const;
    int Capacity() const;

    void ClearRoom();
    void FillRoom();

    // Measures the walkable rectangle once the camera knows the screen; later calls do nothing.
    void EnsureBounds();

    // Whether the main camera shows any of the room (touching the edge of the view, or an
    // overlap thinner than the renderer draws, is not showing). Worked out again only when
    // the view, the room or its background changed, so asking is cheap. Without a camera
    // every room counts as seen.
    bool IsSeen();
    // What the room draws: its background and its walking area grown by the largest item.
    engine::Rect DrawnArea() const;

    std::string typeName() const override { return "RoomView"; }

private:
    bool boundsReady_ = false;

    // What IsSeen last worked its answer out from.
    struct SeenKey {
        engine::Rect view;
        unsigned long long roomStamp = 0;
        unsigned long long backStamp = 0;
        const void* picture = nullptr;
        engine::Vec2 backSize;
        bool operator==(const SeenKey&) const = default;
    };
    SeenKey seenKey_;
    bool seenKept_ = false;
    bool seen_ = true;
};

}  // namespace game
