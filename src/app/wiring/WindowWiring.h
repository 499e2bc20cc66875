#pragma once
#include <functional>

namespace engine {
class Node;
}

namespace app {

struct SceneContext;

// Small pieces every window's wiring needs.
class WindowWiring {
public:
    // Runs `fn` after the window's own close control and its shade have hidden it.
    static void OnClose(engine::Node& window, std::function<void()> fn);
    // Moves a list window under the alerts (the full-room and new-cat windows), which must
    // show above it when a purchase raises them; list windows keep their own order.
    static void PlaceUnderAlerts(SceneContext& ctx, engine::Node& window);
    // Binds a press of the button node (a main-screen button, a control in a window).
    static void OnPress(engine::Node* button, std::function<void()> fn);
    // The script commands `open NAME` and `close NAME` (what the features registered) and
    // `scroll-to NODE` (scrolls the list holding that node until the node is in view).
    static void AddCommands(SceneContext& ctx);
};

}  // namespace app
