#pragma once
#include "game/screen/MainScreen.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class ArtLibrary;
class Translation;

// Builds the main screen under a canvas node: the currency counters in a top bar, the slot of
// the mixing bar, the delivery bubble, the column of room buttons on the right edge with each
// room's capacity frame and box badge, and the feature buttons (a bottom row and a column on
// the left edge), all hidden until the game reveals them. Laid out for the 540 x 960 portrait
// canvas and anchored to its edges, so a wider canvas only spreads it out.
class MainScreenBuilder {
public:
    // `translation` may be null: the screen shows only numbers and pictures so far.
    static MainScreen Build(engine::Scene& scene, engine::Node& canvas, ArtLibrary& art, Translation* translation);
};

}  // namespace game
