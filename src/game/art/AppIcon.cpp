#include "game/art/AppIcon.h"

#include <cmath>

#include "game/art/CatArt.h"
#include "game/art/CatLook.h"
#include "game/art/Painter.h"

namespace game {

void AppIcon::Draw(const Painter& p) {
    const double s = p.width();
    cairo_t* cr = p.cr();
    // Small sizes get a tighter margin and no stars, which would only blur into noise.
    const bool tiny = s < 40;
    const double margin = tiny ? 0.5 : s * 0.04;
    const double tile = s - 2 * margin;

    p.RoundedRect(margin, margin, tile, tile, tile * 0.22);
    p.FillVertical(margin, margin + tile, Painter::Hex(0x4a3a8c), Painter::Hex(0x231a4a));
    cairo_new_path(cr);

    if (!tiny) {
        const double stars[][3] = {{0.18, 0.20, 0.018}, {0.80, 0.16, 0.014}, {0.70, 0.34, 0.010}, {0.26, 0.42, 0.011}};
        for (const auto& st : stars) {
            p.Star(s * st[0], s * st[1], s * st[2] * 2.2, s * st[2], 4);
            p.Fill(Painter::Hex(0xfff4c8, 0.9f));
            cairo_new_path(cr);
        }
    }

    // A ringed planet rising behind the cat.
    const double pcx = s * 0.74, pcy = s * 0.30, pr = s * 0.14;
    p.Circle(pcx, pcy, pr);
    p.FillRadial(pcx - pr * 0.4, pcy - pr * 0.4, pr * 1.4, Painter::Hex(0xffc76b), Painter::Hex(0xd0642e));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, pcx, pcy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.0, 0.32);
    cairo_arc(cr, 0, 0, pr * 1.55, 0, 2 * M_PI);
    cairo_restore(cr);
    p.Stroke(Painter::Hex(0xffe3a3, 0.95f), std::max(1.0, s * 0.022));

    // The cat takes the lower left of the tile, big enough to read at 32 px.
    CatLook look = CatLook::For(0, 1);  // the ginger cat: plain enough to read at 32 px
    const double catSize = s * (tiny ? 0.86 : 0.74);
    CatArt::Draw(p, look, false, s * 0.44 - catSize / 2, s * 0.58 - catSize / 2, catSize);
}

bool AppIcon::WritePng(int size, const std::string& path) {
    Painter p(size, size);
    Draw(p);
    cairo_surface_flush(p.surface());
    return cairo_surface_write_to_png(p.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace game
