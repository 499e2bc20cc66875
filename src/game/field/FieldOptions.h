#pragma once
#include <vector>

#include "game/field/FieldHooks.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

// Everything the field takes from the rest of the scene. All pointers may stay null.
struct FieldOptions {
    // The room's capacity indicator and box badge on the main screen.
    struct RoomUi {
        engine::Image* indicator = nullptr;
        engine::Node* boxCountGo = nullptr;
        engine::Text* boxCountLabel = nullptr;
    };

    FieldHooks hooks;
    // The delivery bubble's filling image.
    engine::Image* bubbleFillImage = nullptr;
    engine::Text* coinLabel = nullptr;
    engine::Text* coinPerSecUi = nullptr;
    engine::Text* gemsUi = nullptr;
    // Index = room index.
    std::vector<RoomUi> roomUi;
    // Where the field's nodes go; the scene's root when null.
    engine::Node* parent = nullptr;
};

}  // namespace game
