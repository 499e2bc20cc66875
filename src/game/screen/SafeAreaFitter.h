#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

// Keeps its node's rectangle inside the screen's safe area (away from notches and rounded
// corners). It follows the platform's safe area, given in window pixels, as the window changes;
// in between it sleeps, until whoever changed the window says so (Services::WindowChanged).
class SafeAreaFitter : public engine::Component {
public:
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Insets&) const = default;
    };

    // No side gives up more than this share of the canvas, whatever the platform reports.
    static constexpr float MAX_INSET_SHARE = 0.2f;

    // Insets in canvas units for a safe area (window pixels, y down) inside a window of
    // `windowPixels`. A missing or nonsensical safe area gives no insets.
    static Insets InsetsFor(engine::Rect safeArea, engine::Vec2 windowPixels, engine::Vec2 canvasSize);

    void Awake() override;
    void LateUpdate(float dt) override;

    const Insets& insets() const { return insets_; }

    std::string typeName() const override { return "SafeAreaFitter"; }

private:
    void Fit();
    engine::Vec2 WindowPixels();

    // What the insets were last worked out from.
    struct Inputs {
        bool services = false;
        engine::Rect safe{};
        engine::Vec2 window{};
        engine::Vec2 canvas{};
    };
    static bool SameBits(const Inputs& a, const Inputs& b);

    Inputs inputs_;
    Insets insets_;
    bool fitted_ = false;
    engine::Camera* camera_ = nullptr;
    std::weak_ptr<const void> cameraLife_;
};

}  // namespace game
