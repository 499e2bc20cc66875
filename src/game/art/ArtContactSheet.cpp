/*
 * Draws the pictures row by row into one cairo image, each centred in its square cell, and writes
 * the sheet as a PNG. Null or empty pictures leave their cell blank, so a position on the sheet
 * still tells the index in the list. The result follows the status of the write.
 */
#include "game/art/ArtContactSheet.h"

#include <cairo.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

bool ArtContactSheet::Save(const std::string& path, const std::vector<engine::PicturePtr>& pictures, int columns,
                           int cell, engine::Color background) {
    // A column count under 1 would divide by zero below.
    columns = std::max(columns, 1);
    cell = std::max(cell, 8);
    int count = static_cast<int>(pictures.size());
    // Rounded up, with one row even for an empty list: 7 pictures in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    int rows = std::max(1, (count + columns - 1) / columns);
    const int pad = 6;
    // Each cell brings one pad and a last one closes the edge: 3 columns of 64 make 3 * 70 + 6 =
    // 216 pixels.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * (cell + pad) + pad, rows * (cell + pad) + pad);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        const engine::PicturePtr& pic = pictures[static_cast<size_t>(i)];
        if (!pic || pic->width() <= 0 || pic->height() <= 0) continue;
        int w = pic->width(), h = pic->height();
        // Back to premultiplied for cairo.
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(img);
        unsigned char* data = cairo_image_surface_get_data(img);
        int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < h; ++y) {
            // The stride counts bytes, so the row offset is added before the cast to 32-bit
            // pixels.
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                uint32_t px = pic->At(x, y), a = px >> 24;
                // Adding 127 rounds to the nearest value: 101 at alpha 128 gives (12928 + 127) /
                // 255 = 51, where plain division would give 50.
                auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
                row[x] = (a << 24) | (pm((px >> 16) & 0xFF) << 16) | (pm((px >> 8) & 0xFF) << 8) | pm(px & 0xFF);
            }
        }
        // cairo has to be told about pixels written behind its back, or it may draw from an older
        // copy.
        cairo_surface_mark_dirty(img);
        // The longer side sets the scale: 540 x 960 in a cell of 96 shrinks by 0.1 to 54 x 96,
        // with 21 pixels left free on each side.
        double s = std::min(1.0, static_cast<double>(cell) / std::max(w, h));
        double x0 = pad + (i % columns) * (cell + pad) + (cell - w * s) / 2;
        double y0 = pad + (i / columns) * (cell + pad) + (cell - h * s) / 2;
        cairo_save(cr);
        cairo_translate(cr, x0, y0);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::Log::Error("art: cannot write contact sheet " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace game
