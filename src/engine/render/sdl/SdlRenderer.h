#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Renderer on an SDL_Renderer (a window's or a software one over a surface). Pictures become
// textures on first use and stay cached by Picture::id() until they go unused for
// kEvictAfterFrames frames. Blending is straight alpha.
//
// A window renderer draws each frame into a target texture and copies it to the window, so
// that the last finished frame can still be read back (screenshots) after it was presented.
class SdlRenderer : public Renderer {
public:
    static constexpr long long kEvictAfterFrames = 120;

    // Takes ownership of the SDL renderer. presentToWindow: call SDL_RenderPresent at the end
    // of each frame (false for software renderers over a surface).
    SdlRenderer(SDL_Renderer* renderer, bool presentToWindow);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    void BeginFrame(Color clear) override;
    void DrawPicture(const Picture& picture, Rect dst, Color tint, float rotationDegrees = 0, bool flipX = false,
                     bool flipY = false, Rect src = {}) override;
    void DrawGeometry(const Picture* picture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) override;
    void FillRect(Rect dst, Color color) override;
    void PushClip(Rect clip) override;
    void PopClip() override;
    void EndFrame() override;

    bool SavePng(const std::string& path) override;
    uint32_t ReadPixel(int x, int y) override;
    int drawCalls() const override { return lastDrawCalls_; }

    // Re-reads the output size (after the window changed size). Takes effect at once between
    // frames, otherwise at the next BeginFrame.
    void RefreshOutputSize();
    // Forgets every cached texture (the device lost them).
    void DropTextures();
    int cachedTextures() const { return static_cast<int>(textures_.size()); }
    // Textures created in the last frame (0 in steady state).
    int uploadsLastFrame() const { return lastUploads_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
    };
    struct ClipRect {
        int x, y, w, h;
    };

    SDL_Texture* TextureFor(const Picture& picture);
    void ApplyClip();
    void EvictUnused();
    bool ReadFrame();
    bool EnsureTarget();

    SDL_Renderer* renderer_;
    bool present_;
    bool useTarget_ = false;
    bool software_ = false;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    int width_ = 0, height_ = 0;
    bool inFrame_ = false;
    bool haveFrame_ = false;      // a frame has been finished
    bool frameRead_ = false;      // frame_ holds the last finished frame
    int frameW_ = 0, frameH_ = 0;
    std::vector<uint32_t> frame_;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::vector<ClipRect> clips_;
    bool clipEmpty_ = false;
    std::vector<SDL_Vertex> sdlVertices_;
    long long frameNumber_ = 0;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    int uploads_ = 0, lastUploads_ = 0;
    bool warnedBadPicture_ = false;
};

}  // namespace engine
