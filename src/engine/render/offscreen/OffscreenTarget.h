#pragma once
#include <memory>

#include "engine/render/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// A software renderer drawing into memory: no display, no video subsystem. Used for
// screenshots in headless runs and for rendering tests.
class OffscreenTarget {
public:
    // Null (with a log line) when the surface or renderer cannot be made, or the size is not
    // positive.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    int width() const;
    int height() const;

private:
    OffscreenTarget() = default;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
