#pragma once
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/services/TranslateKey.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Button;
class Text;
}

namespace game {

// Builds the windows as UI node trees on the 540 x 960 portrait canvas. Every window has the
// same frame, with these stable node names under the window's own node:
//   Shade (the dimmed screen behind; a tap on it closes the window when it is closable),
//   Panel, Panel/Title, Panel/Title/TitleLabel, Panel/CloseButton, Panel/Content.
// The window prefabs leave their node hidden; the scene builder wires the fields the window
// needs from other components after instantiating it.
class WindowPrefabs {
public:
    struct Frame {
        engine::Node* panel = nullptr;
        engine::Node* content = nullptr;
        engine::Text* title = nullptr;
        engine::Button* closeButton = nullptr;
    };

    // The frame inside `window` (a stretched UI node); the close button and the shade hide
    // the window's UIObject.
    static Frame BuildFrame(engine::Node& window, const PictureLookup& pictures, TranslateKey title,
                            engine::Vec2 panelSize, bool closable = true);

    // "FullRoomWindow": a UIObject with Panel/Content/Message and Panel/Content/Hint.
    static engine::Prefab FullRoomWindow(PictureLookup pictures);
    // "NewAnimalWindow": a NewAnimalWindow with Panel/Content/Spin, Panel/Content/Icon,
    // Panel/Content/Name and Panel/Content/RewardButton (label RewardButtonLabel); taking the
    // reward also closes the window.
    static engine::Prefab NewAnimalWindow(PictureLookup pictures);
    // "DialogWindow": a DialogWindow with Panel/Content/Icon, Panel/Content/About and
    // Panel/Content/GetButton, under the title ribbon of every window (none for EMPTY).
    static engine::Prefab DialogWindow(PictureLookup pictures, TranslateKey title = TranslateKey::EMPTY);
    // A translated title row for lists (UIController::groupLabelTemplate).
    static engine::Prefab GroupLabel(PictureLookup pictures);
};

}  // namespace game
