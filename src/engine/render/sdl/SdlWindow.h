#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/WindowEvent.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The game's desktop (or phone) window: a resizable, high-DPI aware window with an
// accelerated vsync renderer, falling back to a software one.
class SdlWindow {
public:
    // Auto: the accelerated renderer on a real GPU, the software one into the window's own
    // surface where OpenGL would be a software rasterizer (it costs many times the surface).
    enum class RendererChoice { Auto, Software, Accelerated };
    struct Options {
        std::string title = "Catorium";
        int width = 540;   // window size in screen points
        int height = 960;
        bool vsync = true;
        bool fitToScreen = true;  // shrink (keeping the shape) when taller than the screen
        RendererChoice renderer = RendererChoice::Auto;
        // Where the window's top-left corner goes, in screen points; centred when not given.
        bool positioned = false;
        int x = 0, y = 0;
        bool fullScreen = false;  // the desktop's full screen, at its own resolution
    };
    // A screen's usable area or the window's place, in screen points.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // The usable area of every screen present (empty without a video system).
    static std::vector<Area> ScreenAreas();
    // Whether a software rasterizer's name (llvmpipe, softpipe, swrast) is in an OpenGL
    // renderer string.
    static bool IsSoftwareRasterizer(const std::string& glRenderer);

    // Null (with a log line) when the video system, the window or every renderer fails.
    static std::unique_ptr<SdlWindow> Create(const Options& options);
    static std::unique_ptr<SdlWindow> Create() { return Create(Options{}); }
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdl() const { return window_; }

    // Appends every pending event to out (which it does not clear).
    void PollEvents(std::vector<WindowEvent>& out);
    // The same, first sleeping up to timeoutMs for an event (an idle loop's wait).
    void WaitEvents(std::vector<WindowEvent>& out, int timeoutMs);
    // Sets the window size in screen points.
    void SetSize(int width, int height);
    // Full screen on the desktop's own resolution, or back to the window; false when refused.
    bool SetFullScreen(bool on);
    bool fullScreen() const;
    // The window's place and size in screen points (the screen's while full screen).
    Area place() const;
    // Output size in pixels (may exceed the window size in points on high-DPI screens).
    int pixelWidth() const { return renderer_->width(); }
    int pixelHeight() const { return renderer_->height(); }

    // Turns one SDL event into engine events (public for tests: SDL events can be made by
    // hand, touches cannot be produced by the dummy video driver).
    void Translate(const SDL_Event& event, std::vector<WindowEvent>& out);

private:
    SdlWindow() = default;
    Vec2 PointsToPixels(float x, float y) const;
    int FingerSlot(int64_t fingerId, bool allocate);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool videoInit_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
    struct Finger {
        int64_t id = 0;
        bool down = false;
    };
    // fingers_[i] is pointer i + 1.
    std::vector<Finger> fingers_;
};

}  // namespace engine
