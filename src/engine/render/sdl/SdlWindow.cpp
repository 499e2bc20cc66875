#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The device nodes a GPU's OpenGL driver opens; without one, OpenGL can only be Mesa's
// software rasterizer, and making its context to ask costs start-up time and memory.
bool HasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

// The OpenGL renderer string of an SDL renderer on OpenGL (its context is current once made);
// empty for other drivers.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

bool SdlWindow::IsSoftwareRasterizer(const std::string& glRenderer) {
    std::string lower = glRenderer;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    win->videoInit_ = true;

    int w = std::max(1, options.width), h = std::max(1, options.height);
    // A portrait window taller than the screen is scaled down to fit, keeping its shape.
    SDL_Rect usable;
    if (options.fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h) {
        float k = static_cast<float>(usable.h) * 0.95f / static_cast<float>(h);
        w = std::max(1, static_cast<int>(std::lround(w * k)));
        h = std::max(1, static_cast<int>(std::lround(h * k)));
    }
    // Android's Back key reaches the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = options.positioned ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = options.positioned ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    win->window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, windowFlags);
    if (!win->window_) {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = nullptr;
    std::string why;
    if (options.renderer == RendererChoice::Software) {
        why = "asked for";
    } else if (options.renderer == RendererChoice::Auto && !HasGpuDevice()) {
        why = "no GPU device";
    } else {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        sdl = SDL_CreateRenderer(win->window_, -1, flags);
        const std::string gl = sdl ? GlRendererOf(sdl) : std::string();
        if (!sdl) {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        } else if (options.renderer == RendererChoice::Auto && IsSoftwareRasterizer(gl)) {
            why = "OpenGL is " + gl;
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        } else {
            Log::Info("Window renderer: accelerated" + (gl.empty() ? std::string() : " (OpenGL is " + gl + ")"));
        }
    }
    if (!sdl) {
        Log::Info("Window renderer: software (" + why + ")");
        // Else SDL shows the window's surface through an OpenGL texture, the rasterizer again;
        // the X server's shared memory is what a software window wants.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    win->renderer_ = std::make_unique<SdlRenderer>(sdl, true);
    win->renderer_->setCopyAfterFrames(SdlRenderer::kWindowCopyAfterFrames);
    return win;
}

SdlWindow::~SdlWindow() {
    // The SDL renderer draws into the window, so it goes while the window still exists. The other
    // two steps are guarded because Create may have stopped before reaching them.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    // Done here rather than left to the size event, which is handled only at the next PollEvents.
    renderer_->RefreshOutputSize();
}

std::vector<SdlWindow::Area> SdlWindow::ScreenAreas() {
    std::vector<Area> out;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return out;
}

bool SdlWindow::SetFullScreen(bool on) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: cannot change full screen: ") + SDL_GetError());
        return false;
    }
    renderer_->RefreshOutputSize();
    return true;
}

bool SdlWindow::fullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

SdlWindow::Area SdlWindow::place() const {
    Area a;
    if (!window_) return a;
    SDL_GetWindowPosition(window_, &a.x, &a.y);
    SDL_GetWindowSize(window_, &a.w, &a.h);
    return a;
}

Vec2 SdlWindow::PointsToPixels(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window 540 points wide with 1080 output pixels gives kx = 2, so x = 100 becomes 200. A
    // zero window size gives a factor of 1 instead of a division by zero.
    float kx = ww > 0 ? static_cast<float>(renderer_->width()) / static_cast<float>(ww) : 1.f;
    float ky = wh > 0 ? static_cast<float>(renderer_->height()) / static_cast<float>(wh) : 1.f;
    return {x * kx, y * ky};
}

// Finds the pointer number of a finger, or -1 when it is unknown and allocate is false. Lifted
// fingers leave their slot in the vector marked free, because erasing it would renumber the
// others. With fingers 1 and 2 down, lifting the first lets the next new finger take 1 while the
// second stays 2.
int SdlWindow::FingerSlot(int64_t fingerId, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].id == fingerId) return static_cast<int>(i) + 1;
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].down) {
            fingers_[i] = {fingerId, true};
            return static_cast<int>(i) + 1;
        }
    fingers_.push_back({fingerId, true});
    return static_cast<int>(fingers_.size());
}

void SdlWindow::PollEvents(std::vector<WindowEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

void SdlWindow::WaitEvents(std::vector<WindowEvent>& out, int timeoutMs) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) Translate(e, out);
    PollEvents(out);
}

void SdlWindow::Translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    using T = WindowEvent::Type;
    WindowEvent ev;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // already seen as a finger
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
            ev.position = PointsToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            ev.button = e.button.button;
            ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            out.push_back(ev);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = T::PointerMove;
            ev.position = PointsToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            ev.pressed = e.motion.state != 0;
            out.push_back(ev);
            return;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            ev.type = T::Wheel;
            ev.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
            ev.position = PointsToPixels(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            out.push_back(ev);
            return;
        case SDL_KEYDOWN:
            if (e.key.repeat) return;  // a held key acts once
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK: ev.key = WindowEvent::Key::Back; break;
                case SDL_SCANCODE_F11: ev.key = WindowEvent::Key::FullScreen; break;
                default: return;
            }
            ev.type = T::Key;
            out.push_back(ev);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;  // a finger we never saw go down
            ev.type = e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
            ev.pointerId = slot;
            ev.position = {Clamp01(e.tfinger.x) * static_cast<float>(renderer_->width()),
                           Clamp01(e.tfinger.y) * static_cast<float>(renderer_->height())};
            ev.pressed = e.type != SDL_FINGERUP;
            if (e.type == SDL_FINGERUP) fingers_[static_cast<size_t>(slot - 1)].down = false;
            out.push_back(ev);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    renderer_->RefreshOutputSize();
                    ev.type = T::Resized;
                    ev.width = renderer_->width();
                    ev.height = renderer_->height();
                    out.push_back(ev);
                    return;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window's pixels were lost: the next frame is drawn and shown whole.
                    renderer_->Invalidate();
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    ev.type = T::FocusGained;
                    out.push_back(ev);
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ev.type = T::FocusLost;
                    out.push_back(ev);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (paused_) return;
                    paused_ = true;
                    ev.type = T::Paused;
                    out.push_back(ev);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (!paused_) return;
                    paused_ = false;
                    ev.type = T::Resumed;
                    out.push_back(ev);
                    return;
                default:
                    return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            if (paused_) return;
            paused_ = true;
            ev.type = T::Paused;
            out.push_back(ev);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            if (!paused_) return;
            paused_ = false;
            ev.type = T::Resumed;
            out.push_back(ev);
            return;
        case SDL_RENDER_DEVICE_RESET:
            renderer_->DropTextures();
            return;
        case SDL_QUIT:
            ev.type = T::Quit;
            out.push_back(ev);
            return;
        default:
            return;
    }
}

}  // namespace engine
