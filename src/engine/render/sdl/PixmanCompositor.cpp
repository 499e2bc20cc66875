#include "engine/render/sdl/PixmanCompositor.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 0xFF) return p;
    if (a == 0) return 0;
    auto mul = [a](uint32_t c) {
        const uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return a << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 | mul(p & 0xFF);
}

// A premultiplied colour for pixman, 16 bits a channel.
pixman_color_t ToPixman(uint32_t argb) {
    const uint32_t p = Premultiply(argb);
    auto wide = [](uint32_t c) { return static_cast<uint16_t>(c * 257); };
    return {wide((p >> 16) & 0xFF), wide((p >> 8) & 0xFF), wide(p & 0xFF), wide(p >> 24)};
}

// Maps pixel centres of a w x h destination to the source rectangle (sx, sy, sw, sh), mirrored
// by the flips.
pixman_transform_t Mapping(double sx, double sy, double sw, double sh, int w, int h, int flags) {
    double kx = sw / w, ky = sh / h, ox = sx, oy = sy;
    if (flags & 1) {
        kx = -kx;
        ox = sx + sw;
    }
    if (flags & 2) {
        ky = -ky;
        oy = sy + sh;
    }
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(kx);
    t.matrix[0][2] = pixman_double_to_fixed(ox);
    t.matrix[1][1] = pixman_double_to_fixed(ky);
    t.matrix[1][2] = pixman_double_to_fixed(oy);
    return t;
}

}  // namespace

PixmanCompositor::Image::Image(Image&& other) noexcept : image(std::exchange(other.image, nullptr)), opaque(other.opaque) {}

PixmanCompositor::Image& PixmanCompositor::Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        if (image) pixman_image_unref(image);
        image = std::exchange(other.image, nullptr);
        opaque = other.opaque;
    }
    return *this;
}

PixmanCompositor::Image::~Image() {
    if (image) pixman_image_unref(image);
}

int PixmanCompositor::Image::width() const { return image ? pixman_image_get_width(image) : 0; }
int PixmanCompositor::Image::height() const { return image ? pixman_image_get_height(image) : 0; }

PixmanCompositor::~PixmanCompositor() {
    if (dest_) pixman_image_unref(dest_);
}

bool PixmanCompositor::Bind(SDL_Surface* surface) {
    pixman_format_code_t format;
    if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels || !surface->format) {
        format = static_cast<pixman_format_code_t>(0);
    } else if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        format = PIXMAN_a8r8g8b8;
    } else if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        format = PIXMAN_x8r8g8b8;
    } else {
        format = static_cast<pixman_format_code_t>(0);
    }
    if (format == 0) {
        if (dest_) pixman_image_unref(dest_);
        dest_ = nullptr;
        pixels_ = nullptr;
        return false;
    }
    if (dest_ && pixels_ == surface->pixels && w_ == surface->w && h_ == surface->h && pitch_ == surface->pitch &&
        format_ == static_cast<uint32_t>(format))
        return true;
    if (dest_) pixman_image_unref(dest_);
    dest_ = pixman_image_create_bits(format, surface->w, surface->h, static_cast<uint32_t*>(surface->pixels), surface->pitch);
    pixels_ = surface->pixels;
    w_ = surface->w;
    h_ = surface->h;
    pitch_ = surface->pitch;
    format_ = static_cast<uint32_t>(format);
    ApplyClip();
    return dest_ != nullptr;
}

std::vector<uint32_t> PixmanCompositor::ToPixels(const Image& image) {
    std::vector<uint32_t> out;
    if (!image) return out;
    const int w = image.width(), h = image.height();
    const uint32_t* data = pixman_image_get_data(image.image);
    const size_t stride = static_cast<size_t>(pixman_image_get_stride(image.image)) / 4;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = data[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
            const uint32_t a = image.opaque ? 0xFF : p >> 24;
            uint32_t& to = out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (a == 0xFF || a == 0) {
                to = a == 0 ? 0 : (p | 0xFF000000u);
                continue;
            }
            auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            to = a << 24 | div((p >> 16) & 0xFF) << 16 | div((p >> 8) & 0xFF) << 8 | div(p & 0xFF);
        }
    return out;
}

PixmanCompositor::Image PixmanCompositor::FromPixels(const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return {};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    bool opaque = true;
    for (size_t i = 0; i < count && opaque; ++i) opaque = (pixels[i] >> 24) == 0xFF;
    pixman_image_t* image = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, width, height, nullptr, width * 4);
    if (!image) return {};
    uint32_t* out = pixman_image_get_data(image);
    const size_t stride = static_cast<size_t>(pixman_image_get_stride(image)) / 4;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint32_t* to = out + static_cast<size_t>(y) * stride;
        if (opaque)
            std::copy(row, row + width, to);
        else
            for (int x = 0; x < width; ++x) to[x] = Premultiply(row[x]);
    }
    return {image, opaque};
}

void PixmanCompositor::CompositeLook(pixman_image* dest, const Image& base, int dx, int dy, int w, int h, const Look& look,
                                     bool replace) {
    if (!base || w <= 0 || h <= 0) return;
    const int bw = base.width(), bh = base.height();
    const bool tinted = look.tint != 0xFFFFFFFFu;
    pixman_image_t* mask = nullptr;
    if (tinted) {
        // Replacing, component alpha multiplies each channel by the tint's (premultiplied);
        // blending, it would also weigh the background by each channel, so a blend takes a
        // tint of alpha alone (DrawScaled makes a tinted copy first for the rest).
        const pixman_color_t c = ToPixman(replace ? look.tint : (look.tint | 0x00FFFFFFu));
        mask = pixman_image_create_solid_fill(&c);
        if (replace) pixman_image_set_component_alpha(mask, 1);
    }
    const bool opaque = base.opaque && (look.tint >> 24) == 0xFF;
    const pixman_op_t op = replace || opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    auto part = [&](int sx, int sy, int sw, int sh, int x, int y, int pw, int ph) {
        if (sw <= 0 || sh <= 0 || pw <= 0 || ph <= 0) return;
        const bool plain = sw == pw && sh == ph && (look.flags & 3) == 0;
        if (plain) {
            pixman_image_set_transform(base.image, nullptr);
            pixman_image_set_filter(base.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
            pixman_image_set_repeat(base.image, PIXMAN_REPEAT_NONE);
            pixman_image_composite32(op, base.image, mask, dest, sx, sy, 0, 0, x, y, pw, ph);
            return;
        }
        const pixman_transform_t t = Mapping(sx, sy, sw, sh, pw, ph, look.flags);
        pixman_image_set_transform(base.image, &t);
        pixman_image_set_filter(base.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Edge pixels are stretched, not faded into the transparent outside.
        pixman_image_set_repeat(base.image, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(op, base.image, mask, dest, 0, 0, 0, 0, x, y, pw, ph);
    };
    if (!look.sliced) {
        part(0, 0, bw, bh, dx, dy, w, h);
    } else {
        // Nine parts between shared whole-pixel edges, so neighbours meet without a gap.
        const int sl = std::clamp(look.srcEdges[0], 0, bw), sr = std::clamp(look.srcEdges[2], 0, bw - sl);
        const int st = std::clamp(look.srcEdges[1], 0, bh), sb = std::clamp(look.srcEdges[3], 0, bh - st);
        const int dl = std::clamp(look.drawnEdges[0], 0, w), dr = std::clamp(look.drawnEdges[2], 0, w - dl);
        const int dt = std::clamp(look.drawnEdges[1], 0, h), db = std::clamp(look.drawnEdges[3], 0, h - dt);
        const int sxs[4] = {0, sl, bw - sr, bw}, sys[4] = {0, st, bh - sb, bh};
        const int dxs[4] = {dx, dx + dl, dx + w - dr, dx + w}, dys[4] = {dy, dy + dt, dy + h - db, dy + h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                part(sxs[i], sys[j], sxs[i + 1] - sxs[i], sys[j + 1] - sys[j], dxs[i], dys[j], dxs[i + 1] - dxs[i],
                     dys[j + 1] - dys[j]);
    }
    pixman_image_set_transform(base.image, nullptr);
    if (mask) pixman_image_unref(mask);
}

PixmanCompositor::Image PixmanCompositor::MakeCopy(const Image& base, int w, int h, const Look& look) {
    if (!base || w <= 0 || h <= 0) return {};
    const bool opaque = base.opaque && (look.tint >> 24) == 0xFF;
    pixman_image_t* image = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h, nullptr, w * 4);
    if (!image) return {};
    CompositeLook(image, base, 0, 0, w, h, look, true);
    return {image, opaque};
}

void PixmanCompositor::Draw(const Image& image, int x, int y) {
    if (!dest_ || !image) return;
    pixman_image_composite32(image.opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, image.image, nullptr, dest_, 0, 0, 0, 0, x, y,
                             image.width(), image.height());
}

void PixmanCompositor::DrawScaled(const Image& image, int x, int y, int w, int h, const Look& look) {
    if (!dest_) return;
    if ((look.tint & 0x00FFFFFFu) != 0x00FFFFFFu) {
        Draw(MakeCopy(image, w, h, look), x, y);
        return;
    }
    CompositeLook(dest_, image, x, y, w, h, look, false);
}

void PixmanCompositor::Fill(int x, int y, int w, int h, uint32_t argb) {
    if (!dest_ || w <= 0 || h <= 0) return;
    const pixman_color_t c = ToPixman(argb);
    const pixman_rectangle16_t r{static_cast<int16_t>(std::clamp(x, -32768, 32767)), static_cast<int16_t>(std::clamp(y, -32768, 32767)),
                                 static_cast<uint16_t>(std::clamp(w, 0, 65535)), static_cast<uint16_t>(std::clamp(h, 0, 65535))};
    pixman_image_fill_rectangles((argb >> 24) == 0xFF ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, dest_, &c, 1, &r);
}

void PixmanCompositor::SetClip(int x, int y, int w, int h) {
    clipped_ = true;
    clip_[0] = x;
    clip_[1] = y;
    clip_[2] = std::max(0, w);
    clip_[3] = std::max(0, h);
    ApplyClip();
}

void PixmanCompositor::ClearClip() {
    clipped_ = false;
    ApplyClip();
}

void PixmanCompositor::SetDamage(const std::vector<int>& boxes) {
    damage_ = boxes;
    damaged_ = true;
    ApplyClip();
}

void PixmanCompositor::ClearDamage() {
    damage_.clear();
    damaged_ = false;
    ApplyClip();
}

void PixmanCompositor::ApplyClip() {
    if (!dest_) return;
    if (!clipped_ && !damaged_) {
        pixman_image_set_clip_region32(dest_, nullptr);
        return;
    }
    pixman_region32_t region;
    if (damaged_) {
        std::vector<pixman_box32_t> boxes;
        for (size_t i = 0; i + 3 < damage_.size(); i += 4) boxes.push_back({damage_[i], damage_[i + 1], damage_[i + 2], damage_[i + 3]});
        pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
        if (clipped_) {
            pixman_region32_t clip;
            pixman_region32_init_rect(&clip, clip_[0], clip_[1], static_cast<unsigned>(clip_[2]), static_cast<unsigned>(clip_[3]));
            pixman_region32_intersect(&region, &region, &clip);
            pixman_region32_fini(&clip);
        }
    } else {
        pixman_region32_init_rect(&region, clip_[0], clip_[1], static_cast<unsigned>(clip_[2]), static_cast<unsigned>(clip_[3]));
    }
    pixman_image_set_clip_region32(dest_, &region);
    pixman_region32_fini(&region);
}

}  // namespace engine
