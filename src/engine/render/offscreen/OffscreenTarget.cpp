#include "engine/render/offscreen/OffscreenTarget.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
    // Far beyond any screen, and keeps width * height * 4 well inside an int.
    constexpr int kMaxSide = 16384;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Offscreen: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target->surface_) {
        Log::Error(std::string("Offscreen: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target->surface_);
    if (!sdl) {
        Log::Error(std::string("Offscreen: cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    target->renderer_ = std::make_unique<SdlRenderer>(sdl, false);
    target->renderer_->setTargetSurface(target->surface_);
    return target;
}

OffscreenTarget::~OffscreenTarget() {
    renderer_.reset();  // the renderer draws into the surface: it goes first
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenTarget::width() const { return surface_ ? surface_->w : 0; }
int OffscreenTarget::height() const { return surface_ ? surface_->h : 0; }

}  // namespace engine
