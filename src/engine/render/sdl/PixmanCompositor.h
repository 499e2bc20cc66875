#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
union pixman_image;

namespace engine {

// Composites pictures straight into a 32-bit SDL surface with pixman (premultiplied, SIMD):
// the software renderer's own blit blends every pixel one by one, transparent and opaque
// alike. Pictures become premultiplied images on first use, drawn at their own size or from a
// copy made once at a drawn size, flip, tint and 9-slice; opaque ones are copied, not blended.
// Sizes that change every frame are scaled as they come (bilinear).
// Copies at a drawn size or tint are still scaled and tinted by SDL from the picture's own
// pixels, so the only difference from SDL's blitter is blend rounding: up to 3 levels at
// translucent edges, where SDL truncates.
class PixmanCompositor {
public:
    // A premultiplied image, and whether every pixel is opaque.
    struct Image {
        pixman_image* image = nullptr;
        bool opaque = false;
        Image() = default;
        Image(pixman_image* i, bool o) : image(i), opaque(o) {}
        Image(Image&& other) noexcept;
        Image& operator=(Image&& other) noexcept;
        ~Image();
        int width() const;
        int height() const;
        explicit operator bool() const { return image != nullptr; }
    };
    // What a draw asks for beyond the picture: flips (bit 0 x, bit 1 y), tint as 0xAARRGGBB,
    // and for a 9-slice its source and drawn borders in whole pixels.
    struct Look {
        int flags = 0;
        uint32_t tint = 0xFFFFFFFFu;
        bool sliced = false;
        int srcEdges[4] = {0, 0, 0, 0};   // left, top, right, bottom
        int drawnEdges[4] = {0, 0, 0, 0};
    };

    PixmanCompositor() = default;
    ~PixmanCompositor();
    PixmanCompositor(const PixmanCompositor&) = delete;
    PixmanCompositor& operator=(const PixmanCompositor&) = delete;

    // Draws into this surface from now on; false (and drawing nothing) for a surface pixman
    // cannot write: one that must be locked, or not 32-bit RGB.
    bool Bind(SDL_Surface* surface);
    bool bound() const { return dest_ != nullptr; }

    // Straight-alpha 0xAARRGGBB pixels as a premultiplied image.
    static Image FromPixels(const uint32_t* pixels, int width, int height);
    // And back, as straight-alpha 0xAARRGGBB pixels.
    static std::vector<uint32_t> ToPixels(const Image& image);
    // The picture at w x h with the look, made once (bilinear scaling, like the texture path).
    static Image MakeCopy(const Image& base, int w, int h, const Look& look);

    // Draws an image at whole-pixel (x, y), at its own size.
    void Draw(const Image& image, int x, int y);
    // Scales an image into the rectangle as it is drawn (no copy kept).
    void DrawScaled(const Image& image, int x, int y, int w, int h, const Look& look);
    void Fill(int x, int y, int w, int h, uint32_t argb);
    // Clipping in surface pixels, within the damage when there is one.
    void SetClip(int x, int y, int w, int h);
    void ClearClip();
    // Only these boxes (x0, y0, x1, y1 each) are drawn until ClearDamage.
    void SetDamage(const std::vector<int>& boxes);
    void ClearDamage();

private:
    static void CompositeLook(pixman_image* dest, const Image& base, int dx, int dy, int w, int h, const Look& look,
                              bool replace);

    void ApplyClip();

    pixman_image* dest_ = nullptr;
    std::vector<int> damage_;
    bool damaged_ = false;
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};
    void* pixels_ = nullptr;
    int w_ = 0, h_ = 0, pitch_ = 0;
    uint32_t format_ = 0;
};

}  // namespace engine
