#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// The windows on screen, the last drawn on top, and what a phone's Back key does to them:
// the window on top closes through its own close control, so whatever its closing sets off
// (rewards, reports, interstitials) happens as for a tap on that control. A window on top
// without a usable close control (a prompt that wants an answer, an ad whose close is not
// allowed yet) keeps Back from reaching the windows below it.
class WindowStack {
public:
    // Layers from the top down; each layer's shown children are windows, its last child on top.
    // `overlays` are shown single nodes above every layer (a house ad), checked first.
    std::vector<engine::Node*> overlays;
    std::vector<engine::Node*> layers;

    // The names the game gives its close controls.
    static bool IsCloseControl(const std::string& name);

    // The shown window on top, or null when only the main screen shows.
    engine::Node* Topmost() const;
    // The usable close control of a window (the topmost one drawn), or null.
    static engine::Node* CloseControlOf(engine::Node& window);
    // Presses the top window's close control; false when nothing closed.
    bool Back() const;
};

}  // namespace game
