#pragma once
#include "engine/core/Math.h"

namespace engine {

// One platform event of the window, already in the engine's terms. Positions are output
// pixels (the renderer's pixels, high-DPI included), origin top-left, y down: the same
// pixels the camera and the canvas use.
struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerMove,   // also sent while no button is held (hover) for the mouse
        PointerUp,
        Wheel,         // wheel: lines, positive = away from the user (scroll up)
        FocusGained,
        FocusLost,
        Paused,        // minimised or sent to the background
        Resumed,       // restored or back in the foreground
        Resized,       // width, height: the new output size
        Key,           // key: a key the game acts on went down
        Quit,
    };
    // Keys by what they do: Back is Escape and Android's Back key, FullScreen is F11.
    enum class Key { None, Back, FullScreen };

    // The mouse is pointer 0; each finger on a touch screen gets the lowest free id from 1 up
    // while it stays down.
    static constexpr int kMousePointer = 0;

    Type type = Type::Quit;
    int pointerId = kMousePointer;
    Vec2 position{};
    int button = 1;        // mouse button (1 left, 2 middle, 3 right); 1 for touches
    bool pressed = false;  // PointerMove: a button or finger is down
    float wheel = 0;
    int width = 0, height = 0;
    Key key = Key::None;
};

}  // namespace engine
