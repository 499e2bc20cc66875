/*
 * Redraws an existing picture turned about its centre, either once or as a whole set of frames.
 * The source's straight-alpha pixels are converted to a cairo surface, which is then painted
 * through a turned and scaled transform onto a fresh square canvas and read back as a new picture.
 * Both public methods own that surface for the length of the call and destroy it before returning.
 */
#include "game/art/MissionArt.h"

#include <cairo.h>

#include <numbers>
#include <vector>

#include "game/art/Painter.h"

namespace game {
namespace {

// The picture as a premultiplied cairo surface, the form cairo paints from.
cairo_surface_t* SurfaceOf(const engine::Picture& pic) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width(), pic.height());
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Painted off the main thread, which may release the picture's pixels meanwhile.
    const std::vector<uint32_t> pixels = pic.CopyPixels();
    for (int y = 0; y < pic.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < pic.width(); ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(pic.width()) + static_cast<size_t>(x)], a = p >> 24;
            // Adding 127 before dividing rounds to nearest, and the result never exceeds the
            // alpha: 200 at alpha 128 gives 25727 / 255 = 100.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre((p >> 16) & 0xff) << 16 | pre((p >> 8) & 0xff) << 8 | pre(p & 0xff);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

engine::PicturePtr Paint(cairo_surface_t* source, int srcW, int srcH, double degrees, int size, std::string name) {
    Painter p(size, size);
    cairo_t* cr = p.cr();
    // Cairo applies the last transform first, so the source is centred on the origin, fitted to
    // the square, turned, and only then moved to the middle of the canvas.
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_rotate(cr, degrees * std::numbers::pi / 180.0);
    cairo_scale(cr, static_cast<double>(size) / srcW, static_cast<double>(size) / srcH);
    cairo_set_source_surface(cr, source, -srcW / 2.0, -srcH / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    return p.ToPicture(std::move(name));
}

}  // namespace

engine::PicturePtr MissionArt::Turned(const engine::Picture& picture, double degrees, int size, std::string name) {
    cairo_surface_t* source = SurfaceOf(picture);
    auto out = Paint(source, picture.width(), picture.height(), degrees, size, std::move(name));
    cairo_surface_destroy(source);
    return out;
}

std::vector<engine::PicturePtr> MissionArt::RollingFrames(const engine::PicturePtr& picture, int frames) {
    std::vector<engine::PicturePtr> out;
    if (!picture || frames <= 0 || picture->width() <= 0 || picture->height() <= 0) return out;
    cairo_surface_t* source = SurfaceOf(*picture);
    // The last frame stops one step short of a full turn, so a loop shows no picture twice: 12
    // frames run from 0 to 330 degrees.
    for (int i = 0; i < frames; ++i)
        out.push_back(Paint(source, picture->width(), picture->height(), 360.0 * i / frames, ROLL_SIZE,
                            picture->name() + "_roll" + std::to_string(i)));
    cairo_surface_destroy(source);
    return out;
}

}  // namespace game
