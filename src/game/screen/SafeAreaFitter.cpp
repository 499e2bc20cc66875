#include "game/screen/SafeAreaFitter.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

bool Finite(const engine::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

}  // namespace

bool SafeAreaFitter::SameBits(const Inputs& a, const Inputs& b) {
    return a.services == b.services && engine::SameBits(a.safe, b.safe) && engine::SameBits(a.window, b.window) &&
           engine::SameBits(a.canvas, b.canvas);
}

SafeAreaFitter::Insets SafeAreaFitter::InsetsFor(engine::Rect safe, engine::Vec2 window, engine::Vec2 canvas) {
    if (!Finite(safe) || safe.w <= 0 || safe.h <= 0 || window.x <= 0 || window.y <= 0 || canvas.x <= 0 ||
        canvas.y <= 0)
        return {};
    // The canvas covers the window and keeps its height, so one factor serves both axes.
    const float unitsPerPixel = canvas.y / window.y;
    auto clamp = [](float pixels, float k, float extent) {
        return engine::Clamp(pixels * k, 0.f, extent * MAX_INSET_SHARE);
    };
    Insets in;
    in.left = clamp(safe.x, unitsPerPixel, canvas.x);
    in.right = clamp(window.x - safe.xMax(), unitsPerPixel, canvas.x);
    in.top = clamp(safe.y, unitsPerPixel, canvas.y);
    in.bottom = clamp(window.y - safe.yMax(), unitsPerPixel, canvas.y);
    return in;
}

void SafeAreaFitter::Awake() { Fit(); }

void SafeAreaFitter::LateUpdate(float) {
    Fit();
    // Asleep until the window changes; without services only the canvas counts, and nobody
    // would tell of it.
    if (engine::Services* services = scene()->services()) {
        services->WakeOnWindowChange(this);
        Sleep();
    }
}

// The camera's viewport is the window; looked up once, not every frame.
engine::Vec2 SafeAreaFitter::WindowPixels() {
    if (!camera_ || cameraLife_.expired()) {
        camera_ = engine::Camera::main(*scene());
        cameraLife_ = camera_ ? camera_->node()->lifetime() : std::weak_ptr<const void>{};
    }
    // Without a camera the canvas stands for the window at one pixel per unit.
    if (!camera_) return scene()->canvasSize();
    return {static_cast<float>(camera_->viewportWidth()), static_cast<float>(camera_->viewportHeight())};
}

void SafeAreaFitter::Fit() {
    engine::Scene* s = scene();
    if (!s || !node()) return;
    const engine::Vec2 canvas = s->canvasSize();
    const engine::Services* services = s->services();
    const engine::Rect safe = services ? services->safeArea : engine::Rect{};
    const engine::Vec2 window = services ? WindowPixels() : engine::Vec2{};
    // The window, the canvas and the safe area change seldom: the insets stand until one does.
    // Compared bit for bit, so a NaN the platform reports counts as unchanged too.
    const Inputs inputs{services != nullptr, safe, window, canvas};
    if (fitted_ && SameBits(inputs, inputs_)) return;
    inputs_ = inputs;
    Insets in;
    if (services) in = InsetsFor(safe, window, canvas);
    if (fitted_ && in == insets_) return;
    fitted_ = true;
    insets_ = in;
    node()->editRect() = engine::RectTransform::Stretch(in.left, in.bottom, in.right, in.top);
}

}  // namespace game
