#pragma once
#include <optional>
#include <vector>

namespace engine {

class PreferenceStore;

// Where the window stood and how big it was (screen points), and whether it was full
// screen: kept in the preferences at the end of a run and given back at the next start.
struct WindowPlacement {
    static constexpr const char* X_KEY = "window.x";
    static constexpr const char* Y_KEY = "window.y";
    static constexpr const char* WIDTH_KEY = "window.width";
    static constexpr const char* HEIGHT_KEY = "window.height";
    static constexpr const char* FULL_SCREEN_KEY = "window.fullscreen";
    // Smaller windows are grown to this: a window nobody can find is no window.
    static constexpr int MIN_SIDE = 64;

    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Area&) const = default;
    };

    Area area;
    bool fullScreen = false;

    // Nullopt when no whole placement is stored (a key missing or not a number).
    static std::optional<WindowPlacement> Load(const PreferenceStore& store);
    void Save(PreferenceStore& store) const;

    // The same window moved, and shrunk where it must be, so that it lies wholly on the screen
    // it overlaps most (the first screen when it overlaps none): a window saved on a screen that
    // is gone comes back on one that is there. No screens: unchanged.
    WindowPlacement ClampedTo(const std::vector<Area>& screens) const;
};

}  // namespace engine
