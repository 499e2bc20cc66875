#pragma once
#include <vector>

#include "game/ui/PictureLookup.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class EffectController;
class GameUI;
class MixingScaleController;

// Everything the field takes from the rest of the scene. All pointers may stay null.
struct FieldOptions {
    // The room's capacity indicator and box badge on the main screen.
    struct RoomUi {
        engine::Image* indicator = nullptr;
        engine::Node* boxCountGo = nullptr;
        engine::Text* boxCountLabel = nullptr;
    };

    // Pictures by configured name (kinds, boxes, backgrounds); placeholders when unset.
    PictureLookup pictures;
    EffectController* effectController = nullptr;
    MixingScaleController* mixingScaleController = nullptr;
    GameUI* gameUi = nullptr;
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
