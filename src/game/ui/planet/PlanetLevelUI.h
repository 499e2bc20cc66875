#pragma once
#include "engine/core/Node.h"
#include "engine/render/Picture.h"
#include "game/ui/planet/PlanetLevelUpWindow.h"

namespace game {

class MixingScaleController;

// Builds the planet-level pieces of the main screen as UI node trees for the 540x960 portrait
// canvas, and ties them to the mixing-scale controller.
//
// Node names (stable; automation clicks them):
//   MixingScalePanel: LevelBadge/LevelLabel, MixingScale/Fill, MixingScale/MixingScaleText,
//                     LevelUpButton/LevelUpButtonText (hidden until the bar is full)
//   PlanetLevelUpWindow (hidden): Shade, Panel/Ribbon/TitleLabel, Panel/PlanetSprite,
//                     Panel/NameLabel, Panel/NewLevelLabel, Panel/DescLabel, Panel/LastPercent,
//                     Panel/Arrow, Panel/NewPercent, Panel/PlanetLevelUpClose
class PlanetLevelUI {
public:
    static constexpr const char* PANEL = "MixingScalePanel";
    static constexpr const char* BAR = "MixingScale";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* LEVEL_UP_BUTTON = "LevelUpButton";
    static constexpr const char* WINDOW = "PlanetLevelUpWindow";
    static constexpr const char* CLOSE_BUTTON = "PlanetLevelUpClose";

    // The bar with the level badge and the level-up button; instantiate it under the canvas,
    // named PANEL. It sits below the currency counters at the top of the screen.
    static engine::Prefab MixingScalePanel();
    // The level-up window, full screen and hidden; instantiate it named WINDOW above the
    // main screen's other controls. `sprites` gives the planet pictures by name.
    static engine::Prefab LevelUpWindow(PlanetLevelUpWindow::SpriteLookup sprites);

    // Points the controller at the panel's bar, label and button (the button raises the
    // level) and at the window; either node may be null.
    static void Wire(MixingScaleController& controller, engine::Node* panel, engine::Node* window);

    // A rounded, shaded frame to be drawn sliced with `radius` borders.
    static engine::PicturePtr RoundedFrame(int w, int h, int radius, engine::Color top, engine::Color bottom,
                                           engine::Color line, float lineWidth);
};

}  // namespace game
