#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Orthographic camera looking at its node's position. The view is orthographicSize * 2 world
// units high (19.2 by default) whatever the window; the width follows the window's aspect.
// Screen coordinates are window pixels, origin top-left, y down.
class Camera : public Component {
public:
    float orthographicSize = 9.6f;
    Color background = Color::Rgb(0x202030);

    void setViewport(int widthPixels, int heightPixels) {
        viewportW_ = widthPixels > 0 ? widthPixels : 1;
        viewportH_ = heightPixels > 0 ? heightPixels : 1;
    }
    int viewportWidth() const { return viewportW_; }
    int viewportHeight() const { return viewportH_; }
    float aspect() const { return static_cast<float>(viewportW_) / static_cast<float>(viewportH_); }
    float pixelsPerUnit() const { return static_cast<float>(viewportH_) / (orthographicSize * 2); }
    // Visible world rectangle.
    Rect WorldView() const;

    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    // The scene's main camera (the first one added), or null.
    static Camera* main(class Scene& scene);

private:
    // Where the camera's node stands; worked out again only when its world stamp moves, since
    // every pop-up asks each frame and the camera moves only between rooms.
    Vec3 Position() const;
    mutable Vec3 position_{};
    mutable unsigned long long positionStamp_ = 0;
    mutable bool positionKept_ = false;
    int viewportW_ = 540;
    int viewportH_ = 960;
};

}  // namespace engine
