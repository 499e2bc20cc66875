#include "app/sim/SimPlots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/art/Painter.h"

namespace app {
namespace {

using game::Painter;

constexpr int kWidth = 1200, kHeight = 700;
constexpr double kLeft = 90, kRight = 30, kTop = 60, kBottom = 70;

// One chart's frame: maps days and values to pixels and draws the axes.
struct Chart {
    const Painter& p;
    double days;
    double yMin, yMax;
    bool logY;

    double X(double day) const { return kLeft + (kWidth - kLeft - kRight) * (days > 0 ? day / days : 0); }
    double Y(double v) const {
        double t;
        if (logY) t = (std::log10(std::max(v, std::pow(10.0, yMin))) - yMin) / (yMax - yMin);
        else t = (v - yMin) / (yMax - yMin);
        return kHeight - kBottom - (kHeight - kTop - kBottom) * std::clamp(t, 0.0, 1.0);
    }

    void Text(double x, double y, const std::string& s, double size, double alignX = 0, bool bold = false,
              double angle = 0) const {
        cairo_t* cr = p.cr();
        cairo_save(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, -e.x_advance * alignX, 0);
        cairo_show_text(cr, s.c_str());
        cairo_restore(cr);
    }

    void Frame(const std::string& title, const std::string& yLabel) const {
        p.Fill(Painter::Hex(0xffffff));
        cairo_t* cr = p.cr();
        cairo_rectangle(cr, 0, 0, kWidth, kHeight);
        p.Fill(Painter::Hex(0xfbf9ff));
        cairo_new_path(cr);
        p.SetColor(Painter::Hex(0x2b2250));
        Text(kLeft, 36, title, 22, 0, true);
        // Day grid.
        const int step = days <= 10 ? 1 : days <= 40 ? 5 : 10;
        for (int d = 0; d <= static_cast<int>(std::floor(days)); d += step) {
            cairo_move_to(cr, X(d), kTop);
            cairo_line_to(cr, X(d), kHeight - kBottom);
            p.Stroke(Painter::Hex(0xe3ddf0), 1);
            p.SetColor(Painter::Hex(0x4a4266));
            Text(X(d), kHeight - kBottom + 22, std::to_string(d), 14, 0.5);
        }
        Text((kLeft + kWidth - kRight) / 2, kHeight - 18, "days of play", 15, 0.5);
        // Value grid.
        if (logY) {
            for (int e = static_cast<int>(std::ceil(yMin)); e <= static_cast<int>(std::floor(yMax)); ++e) {
                const double y = Y(std::pow(10.0, e));
                cairo_move_to(cr, kLeft, y);
                cairo_line_to(cr, kWidth - kRight, y);
                p.Stroke(Painter::Hex(0xe3ddf0), 1);
                p.SetColor(Painter::Hex(0x4a4266));
                Text(kLeft - 8, y + 5, "1e" + std::to_string(e), 13, 1);
            }
        } else {
            const double range = yMax - yMin;
            const double tick = range <= 30 ? 5 : range <= 120 ? 20 : std::pow(10, std::floor(std::log10(range)));
            for (double v = yMin; v <= yMax + 1e-9; v += tick) {
                cairo_move_to(cr, kLeft, Y(v));
                cairo_line_to(cr, kWidth - kRight, Y(v));
                p.Stroke(Painter::Hex(0xe3ddf0), 1);
                p.SetColor(Painter::Hex(0x4a4266));
                char buf[32];
                std::snprintf(buf, sizeof buf, "%g", v);
                Text(kLeft - 8, Y(v) + 5, buf, 13, 1);
            }
        }
        Text(24, (kTop + kHeight - kBottom) / 2, yLabel, 15, 0.5, false, -M_PI / 2);
        cairo_rectangle(cr, kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
        p.Stroke(Painter::Hex(0x8a80a8), 1.5);
    }

    void Dash(bool dashed) const {
        static const double pattern[] = {9, 6};
        cairo_set_dash(p.cr(), pattern, dashed ? 2 : 0, 0);
    }
};

bool Save(const Painter& p, const std::string& path) {
    cairo_surface_flush(p.surface());
    return cairo_surface_write_to_png(p.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Legend(const Chart& c, const std::vector<std::pair<std::string, engine::Color>>& items, bool dashed) {
    double x = kWidth - kRight - 10;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        cairo_t* cr = c.p.cr();
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 14);
        cairo_text_extents_t e;
        cairo_text_extents(cr, it->first.c_str(), &e);
        x -= e.x_advance;
        c.p.SetColor(Painter::Hex(0x2b2250));
        c.Text(x, 36, it->first, 14);
        x -= 34;
        cairo_move_to(cr, x, 31);
        cairo_line_to(cr, x + 26, 31);
        c.Dash(dashed && it != items.rbegin());
        c.p.Stroke(it->second, 4);
        c.Dash(false);
        x -= 18;
    }
}

const engine::Color kPlanetColours[] = {Painter::Hex(0x7b5cff), Painter::Hex(0xff7a45), Painter::Hex(0x2bb3a0),
                                        Painter::Hex(0xe0479e)};
const engine::Color kSourceColours[] = {Painter::Hex(0xffb347), Painter::Hex(0x7b5cff), Painter::Hex(0xe0479e),
                                        Painter::Hex(0x2bb3a0), Painter::Hex(0x5fa8ff)};

}  // namespace

bool SimPlots::WriteAll(const std::string& dir, const std::vector<Series>& series, double days, std::string* error) {
    const std::string names[] = {"income.png", "discoveries.png", "coins.png"};
    bool (*draw[])(const std::string&, const std::vector<Series>&, double) = {Income, Discoveries, Coins};
    for (int i = 0; i < 3; ++i) {
        if (!draw[i](dir + "/" + names[i], series, days)) {
            *error = "cannot write " + dir + "/" + names[i];
            return false;
        }
    }
    return true;
}

bool SimPlots::Income(const std::string& path, const std::vector<Series>& series, double days) {
    Painter p(kWidth, kHeight);
    double top = 1;
    for (const auto& s : series)
        for (const auto& r : s.timeline->rows()) top = std::max(top, r.incomePerSec);
    Chart c{p, std::max(days, 1.0), 0, std::max(1.0, std::ceil(std::log10(top) + 0.2)), true};
    c.Frame("Income a second", "coins a second (log scale)");
    cairo_t* cr = p.cr();
    const engine::Color line[] = {Painter::Hex(0x7b5cff), Painter::Hex(0xff7a45)};
    for (size_t k = 0; k < series.size(); ++k) {
        const auto& rows = series[k].timeline->rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const double x = c.X(rows[i].time / 86400), y = c.Y(std::max(rows[i].incomePerSec, 1.0));
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        c.Dash(k > 0);
        p.Stroke(line[k % 2], 3);
        c.Dash(false);
        // Milestones: a tick on the line and a label up the chart, numbered for the legend below.
        // Milestones that fall together stand side by side rather than on one another.
        double lastX = -1e9, shift = 0;
        for (const auto& m : series[k].timeline->milestones()) {
            const double at = c.X(m.time / 86400);
            shift = at - lastX < 14 ? shift + 14 : 0;
            lastX = at;
            const double x = at + shift;
            cairo_move_to(cr, at, kTop);
            cairo_line_to(cr, at, kHeight - kBottom);
            static const double dots[] = {2, 4};
            cairo_set_dash(cr, dots, 2, 0);
            p.Stroke(Painter::Mix(line[k % 2], Painter::Hex(0xffffff), 0.45f), 1);
            c.Dash(false);
            p.SetColor(Painter::Darker(line[k % 2], 0.2f));
            c.Text(x + 4 + 14 * static_cast<double>(k), kTop + 8, m.name, 11, 1, false, -M_PI / 2);
        }
    }
    std::vector<std::pair<std::string, engine::Color>> items;
    for (size_t k = 0; k < series.size(); ++k) items.push_back({series[k].label, line[k % 2]});
    Legend(c, items, true);
    return Save(p, path);
}

bool SimPlots::Discoveries(const std::string& path, const std::vector<Series>& series, double days) {
    Painter p(kWidth, kHeight);
    Chart c{p, std::max(days, 1.0), 0, 25, false};
    c.Frame("Kinds discovered per planet", "kinds discovered (of 25)");
    cairo_t* cr = p.cr();
    for (size_t k = 0; k < series.size(); ++k) {
        const auto& rows = series[k].timeline->rows();
        for (int planet = 0; planet < SimTimeline::kPlanets; ++planet) {
            bool started = false;
            for (const auto& r : rows) {
                const int v = r.discovered[static_cast<size_t>(planet)];
                // Planets are bought in order; one not owned yet has nothing to show.
                if (planet >= r.planetsOwned) continue;
                const double x = c.X(r.time / 86400), y = c.Y(v);
                if (!started) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
                started = true;
            }
            if (!started) continue;
            c.Dash(k > 0);
            p.Stroke(kPlanetColours[planet], 3);
            c.Dash(false);
        }
    }
    std::vector<std::pair<std::string, engine::Color>> items;
    for (int planet = 0; planet < SimTimeline::kPlanets; ++planet)
        items.push_back({"planet " + std::to_string(planet + 1), kPlanetColours[planet]});
    Legend(c, items, false);
    if (series.size() > 1) {
        p.SetColor(Painter::Hex(0x4a4266));
        c.Text(kLeft + 10, kTop + 22, "solid: " + series[0].label + "   dashed: " + series[1].label, 13);
    }
    return Save(p, path);
}

bool SimPlots::Coins(const std::string& path, const std::vector<Series>& series, double days) {
    Painter p(kWidth, kHeight);
    Chart c{p, std::max(days, 1.0), 0, 100, false};
    c.Frame("Where each day's coins came from", "share of the day's coins (%)");
    cairo_t* cr = p.cr();
    const int dayCount = std::max(1, static_cast<int>(std::ceil(days)));
    const double slot = (c.X(1) - c.X(0)) * 0.8 / static_cast<double>(series.size());
    for (size_t k = 0; k < series.size(); ++k) {
        const auto& rows = series[k].timeline->rows();
        std::array<double, SimTimeline::kSources> before{};
        size_t i = 0;
        for (int d = 0; d < dayCount; ++d) {
            std::array<double, SimTimeline::kSources> at = before;
            while (i < rows.size() && rows[i].time <= (d + 1) * 86400.0) at = rows[i++].earned;
            double total = 0;
            for (int s = 0; s < SimTimeline::kSources; ++s) total += at[static_cast<size_t>(s)] - before[static_cast<size_t>(s)];
            double y = 0;
            const double x = c.X(d) + (c.X(1) - c.X(0)) * 0.1 + slot * static_cast<double>(k);
            for (int s = 0; total > 0 && s < SimTimeline::kSources; ++s) {
                const double share = 100 * (at[static_cast<size_t>(s)] - before[static_cast<size_t>(s)]) / total;
                cairo_rectangle(cr, x, c.Y(y + share), slot * 0.92, c.Y(y) - c.Y(y + share));
                p.Fill(k == 0 ? kSourceColours[s] : Painter::Mix(kSourceColours[s], Painter::Hex(0xffffff), 0.35f));
                cairo_new_path(cr);
                y += share;
            }
            before = at;
        }
    }
    std::vector<std::pair<std::string, engine::Color>> items;
    for (int s = 0; s < SimTimeline::kSources; ++s)
        items.push_back({SimTimeline::SourceName(static_cast<SimTimeline::Source>(s)), kSourceColours[s]});
    Legend(c, items, false);
    if (series.size() > 1) {
        p.SetColor(Painter::Hex(0x4a4266));
        c.Text(kLeft + 10, kTop + 22, "left bar: " + series[0].label + "   right bar (paler): " + series[1].label, 13);
    }
    return Save(p, path);
}

}  // namespace app
