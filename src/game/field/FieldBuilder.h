#pragma once
#include "game/field/Field.h"
#include "game/field/FieldOptions.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class GameManager;

// Builds the whole merge field into a scene: the rooms stacked upwards one screen apart, the
// game view, the camera controller on the main camera (a camera is made when the scene has
// none), the spawner, the merger, the game controller and the event relay, and registers the
// cat, box and titan templates with the pool. Call it before the scene's first frame and
// after the pool's records are set; kinds the pool has no record of get one.
class FieldBuilder {
public:
    // Depth of the room backgrounds, behind everything that stands on the field.
    static constexpr int kBackgroundOrder = -30000;
    static constexpr int kLabelOrder = 30000;

    static Field Build(engine::Scene& scene, GameManager& gameManager, FieldOptions options = {});

    // The templates, for tests and tools that fill a pool themselves.
    static void BuildCat(engine::Node& node, const PictureLookup& pictures);
    static void BuildTitan(engine::Node& node, const PictureLookup& pictures);
    static void BuildBox(engine::Node& node, const PictureLookup& pictures);
};

}  // namespace game
