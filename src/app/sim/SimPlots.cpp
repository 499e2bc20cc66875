/*
 * Draws three 1200 by 700 PNG charts from the sampled rows and milestones of one or more runs.
 * Each drawing function makes its own painter and a chart that turns days and values into pixels,
 * draws the axes first so that the data lies on top, then adds curves or bars and a legend, and
 * saves. The steps of a picture share one cairo context, where a dash pattern, a font or a current
 * point lasts until it is changed, so the helpers put back what they set. Rows and milestones have
 * to come in rising time order.
 */
#include "app/sim/SimPlots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "game/art/Painter.h"

namespace app {
namespace {

using game::Painter;

// All measures are pixels, with y growing downwards. With these margins the plot area runs from y
// = 60 to y = 630 and from x = 90 to the chart's own right margin.
constexpr int kWidth = 1200, kHeight = 700;
constexpr double kLeft = 90, kTop = 60, kBottom = 70;
constexpr double kPanel = 380;  // the income chart's milestone list, right of the chart

// The game's short form of a power of ten: 1, 10, 100, 1K, ..., 1T, 1aa, 10aa, ...
std::string ShortPower(int e) {
    // Each unit covers three powers of ten: e = 4 gives group 1 and remainder 1, so "10K". After T
    // come two letters counted in base 26: e = 15 is group 5, "1aa", and e = 93 is group 31,
    // "1ba".
    static const char* kUnits[] = {"", "K", "M", "B", "T"};
    const char* lead[] = {"1", "10", "100"};
    // Negative powers leave early, because a negative remainder would index before the start of
    // the lead table.
    if (e < 0) return "1e" + std::to_string(e);
    const int group = e / 3;
    std::string unit;
    if (group < 5) unit = kUnits[group];
    else unit = {static_cast<char>('a' + (group - 5) / 26), static_cast<char>('a' + (group - 5) % 26)};
    return lead[e % 3] + unit;
}

// One chart's frame: maps days and values to pixels and draws the axes.
struct Chart {
    // A reference, so the painter must outlive the chart; the drawing functions declare it first.
    const Painter& p;
    // The divisor in X, so it must be above zero. The drawing functions pass at least 1, even for
    // a run of a few hours.
    double days;
    // Powers of ten when logY is set (0 to 6 means 1 to 1M), plain values otherwise. yMax must be
    // greater than yMin, since Y divides by their difference.
    double yMin, yMax;
    bool logY;
    double right = 30;  // the margin right of the plot area

    // Day 0 and anything before it land on the left edge, but days past the end are not held back.
    // With the income chart's right margin of 410 the plot is 700 wide, so day 3 of 10 is at 90 +
    // 210 = 300.
    double X(double day) const { return kLeft + (kWidth - kLeft - right) * (days > 0 ? day / days : 0); }
    // Values outside the range stick to the top or bottom edge instead of leaving the plot. On a
    // log axis from 0 to 6, 1000 is halfway: 630 - 570 * 0.5 = 345.
    double Y(double v) const {
        double t;
        // Raising the value to the axis minimum first keeps log10 away from zero and negative
        // input.
        if (logY) t = (std::log10(std::max(v, std::pow(10.0, yMin))) - yMin) / (yMax - yMin);
        else t = (v - yMin) / (yMax - yMin);
        return kHeight - kBottom - (kHeight - kTop - kBottom) * std::clamp(t, 0.0, 1.0);
    }

    // Draws with (x, y) on the baseline; alignX is the share of the text's width that goes left of
    // x: 0 starts there, 0.5 centres, 1 ends there. Font, size and transform are restored on
    // return, so a caller that measures text must select the font itself.
    void Text(double x, double y, const std::string& s, double size, double alignX = 0, bool bold = false,
              double angle = 0) const {
        cairo_t* cr = p.cr();
        cairo_save(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        // The origin moves to the anchor before the rotation, so turned text pivots about (x, y)
        // and is still aligned along its own direction.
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
        Text((kLeft + kWidth - right) / 2, kHeight - 18, "days of play", 15, 0.5);
        // Value grid.
        if (logY) {
            // Only whole powers of ten inside the range get a line, so the labels can use the
            // short form.
            for (int e = static_cast<int>(std::ceil(yMin)); e <= static_cast<int>(std::floor(yMax)); ++e) {
                const double y = Y(std::pow(10.0, e));
                cairo_move_to(cr, kLeft, y);
                cairo_line_to(cr, kWidth - right, y);
                p.Stroke(Painter::Hex(0xe3ddf0), 1);
                p.SetColor(Painter::Hex(0x4a4266));
                Text(kLeft - 8, y + 5, ShortPower(e), 13, 1);
            }
        } else {
            const double range = yMax - yMin;
            // The range 0 to 25 gets a line every 5 and 0 to 100 every 20; above 120 the step is
            // the largest power of ten that fits in the range.
            const double tick = range <= 30 ? 5 : range <= 120 ? 20 : std::pow(10, std::floor(std::log10(range)));
            // The small allowance keeps the top line when repeated addition ends a hair above
            // yMax.
            for (double v = yMin; v <= yMax + 1e-9; v += tick) {
                cairo_move_to(cr, kLeft, Y(v));
                cairo_line_to(cr, kWidth - right, Y(v));
                p.Stroke(Painter::Hex(0xe3ddf0), 1);
                p.SetColor(Painter::Hex(0x4a4266));
                char buf[32];
                std::snprintf(buf, sizeof buf, "%g", v);
                Text(kLeft - 8, Y(v) + 5, buf, 13, 1);
            }
        }
        Text(24, (kTop + kHeight - kBottom) / 2, yLabel, 15, 0.5, false, -M_PI / 2);
        cairo_rectangle(cr, kLeft, kTop, kWidth - kLeft - right, kHeight - kTop - kBottom);
        p.Stroke(Painter::Hex(0x8a80a8), 1.5);
    }

    void Dash(bool dashed) const {
        // Nine pixels drawn, six skipped. A count of 0 switches dashing off, which callers must do
        // after their stroke or the next line drawn is dashed too.
        static const double pattern[] = {9, 6};
        cairo_set_dash(p.cr(), pattern, dashed ? 2 : 0, 0);
    }
};

// False for whatever reason cairo could not write the image; the caller turns that into a message.
bool Save(const Painter& p, const std::string& path) {
    cairo_surface_flush(p.surface());
    return cairo_surface_write_to_png(p.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Legend(const Chart& c, const std::vector<std::pair<std::string, engine::Color>>& items, bool dashed) {
    // Entries are laid out from the right edge leftwards, and walking them backwards makes them
    // read in their given order. x is always the left end of what has been placed so far.
    double x = kWidth - c.right - 10;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        cairo_t* cr = c.p.cr();
        // Text restores the font when it returns, so it is chosen again for each measurement, and
        // must match what Text will draw with.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 14);
        cairo_text_extents_t e;
        cairo_text_extents(cr, it->first.c_str(), &e);
        x -= e.x_advance;
        c.p.SetColor(Painter::Hex(0x2b2250));
        c.Text(x, 36, it->first, 14);
        // Room for a sample line of 26 and a gap of 8 before the label; another 18 below separates
        // the entries.
        x -= 34;
        cairo_move_to(cr, x, 31);
        cairo_line_to(cr, x + 26, 31);
        // Only the lines after the first are dashed, as on the chart.
        c.Dash(dashed && it != std::prev(items.rend()));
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
    // The two arrays go in step: each name belongs to the function at the same index.
    const std::string names[] = {"income.png", "discoveries.png", "coins.png"};
    bool (*draw[])(const std::string&, const std::vector<Series>&, double) = {Income, Discoveries, Coins};
    // Stops at the first chart that fails; those already written stay on disk. The error text is
    // set only then.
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
    // Starting from 1 keeps the logarithm below at zero or more, even with no rows or no income.
    double top = 1;
    for (const auto& s : series)
        for (const auto& r : s.timeline->rows()) top = std::max(top, r.incomePerSec);
    // The added 0.2 leaves headroom above the highest curve: a peak of 50K gives 4.70 + 0.2, so
    // the axis ends at 100K, while 80K gives 4.90 + 0.2 and goes on to 1M. The right margin grows
    // by the panel's width to make room for the list.
    Chart c{p, std::max(days, 1.0), 0, std::max(1.0, std::ceil(std::log10(top) + 0.2)), true, 30 + kPanel};
    c.Frame("Income a second", "coins a second (log scale)");
    cairo_t* cr = p.cr();
    const engine::Color line[] = {Painter::Hex(0x7b5cff), Painter::Hex(0xff7a45)};
    // The milestone list beside the chart: one numbered entry per group of milestones that
    // fall together, the number also standing on the curve where they happen.
    const double panelX = kWidth - kPanel + 6, panelW = kPanel - 16;
    // The list's write position, moved down after each thing drawn. All series share it, as they
    // share the running number, so the second run's entries follow on from the first's.
    double listY = kTop + 4;
    p.SetColor(Painter::Hex(0x2b2250));
    c.Text(panelX, listY + 12, "Milestones", 16, 0, true);
    listY += 30;
    int number = 0;
    for (size_t k = 0; k < series.size(); ++k) {
        const auto& rows = series[k].timeline->rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            // Income below 1 is drawn at 1, the bottom of the log axis.
            const double x = c.X(rows[i].time / 86400), y = c.Y(std::max(rows[i].incomePerSec, 1.0));
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        c.Dash(k > 0);
        p.Stroke(line[k % 2], 3);
        c.Dash(false);
        if (series.size() > 1) {
            p.SetColor(line[k % 2]);
            c.Text(panelX, listY + 10, series[k].label, 13, 0, true);
            listY += 20;
        }
        // Looks up the last row at or before the moment, which gives the badge its height: with 5
        // at 600 s and 8 at 1200 s, a milestone at 900 s sits at 5. A moment before the first row
        // takes the first row's income, and no rows at all give 1.
        auto incomeAt = [&rows](double t) {
            double v = rows.empty() ? 1 : rows.front().incomePerSec;
            for (const auto& r : rows) {
                if (r.time > t) break;
                v = r.incomePerSec;
            }
            return std::max(v, 1.0);
        };
        const auto& ms = series[k].timeline->milestones();
        // The distance is measured from the group's first member, not the previous one, so a group
        // stays under 10 pixels wide: milestones at 100, 106 and 112 become a pair and a single.
        for (size_t m = 0; m < ms.size();) {
            // Milestones within a few pixels of each other share one number.
            size_t end = m + 1;
            while (end < ms.size() && c.X(ms[end].time / 86400) - c.X(ms[m].time / 86400) < 10) ++end;
            ++number;
            const double x = c.X(ms[m].time / 86400), y = c.Y(incomeAt(ms[m].time));
            cairo_move_to(cr, x, kTop);
            cairo_line_to(cr, x, kHeight - kBottom);
            static const double dots[] = {2, 4};
            cairo_set_dash(cr, dots, 2, 0);
            p.Stroke(Painter::Mix(line[k % 2], Painter::Hex(0xffffff), 0.5f), 1);
            c.Dash(false);
            // The badge sits above the curve, or below it near the top.
            // Above the curve (below it near the top); the compared run's badges stack one
            // further, so two at one moment both show.
            const double lift = 18 + 26 * static_cast<double>(k);
            // At y = 100 the first run's badge is centred at 82; at y = 80 it would be at 62,
            // above the limit of 72, so it flips to 98. The limit leaves room for the radius of 11
            // inside the plot.
            const double by = y - lift < kTop + 12 ? y + lift : y - lift;
            cairo_arc(cr, x, by, 11, 0, 2 * M_PI);
            p.Fill(Painter::Darker(line[k % 2], 0.1f));
            // Empties the path so that the circle is not carried into the drawing that follows.
            cairo_new_path(cr);
            p.SetColor(Painter::Hex(0xffffff));
            c.Text(x, by + 4.5, std::to_string(number), 12, 0.5, true);
            // Its entry: the number, when, and what, wrapped to the panel.
            std::string what;
            for (size_t j = m; j < end; ++j) {
                what += (j > m ? ", " : "") + ms[j].name;
                // A member of the group later than its first says when.
                if (ms[j].time - ms[m].time >= 60) {
                    const std::string when = SimTimeline::When(ms[j].time);
                    // Keeps only the part before the bracket: "day 3 14:05 (2d 14h 05m)" becomes
                    // "(day 3 14:05)".
                    what += " (" + when.substr(0, when.find(" (")) + ")";
                }
            }
            // When the panel is full the entry is left out, but its badge is already on the chart
            // and the number has been used, so later numbers do not shift.
            if (listY < kHeight - 30) {
                p.SetColor(Painter::Darker(line[k % 2], 0.1f));
                c.Text(panelX, listY + 10, std::to_string(number) + ".", 12, 0, true);
                p.SetColor(Painter::Hex(0x2b2250));
                c.Text(panelX + 24, listY + 10, SimTimeline::When(ms[m].time), 12, 0, true);
                listY += 17;
                // The measurements below need the font that Text will use for the entry, and Text
                // has just restored the earlier one.
                cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                cairo_set_font_size(cr, 12);
                std::string lineText;
                size_t at = 0;
                // Fills lines greedily word by word. After the last word, at is one past the
                // length, which ends the loop; an empty text makes one pass and draws nothing.
                while (at <= what.size() && listY < kHeight - 20) {
                    size_t next = what.find(' ', at);
                    if (next == std::string::npos) next = what.size();
                    const std::string word = what.substr(at, next - at);
                    const std::string trial = lineText.empty() ? word : lineText + " " + word;
                    cairo_text_extents_t e;
                    cairo_text_extents(cr, trial.c_str(), &e);
                    // A word wider than the 340 pixels available still gets a line to itself,
                    // because a break is made only when the line already holds something.
                    if (e.x_advance > panelW - 24 && !lineText.empty()) {
                        c.Text(panelX + 24, listY + 10, lineText, 12);
                        listY += 15;
                        lineText = word;
                    } else {
                        lineText = trial;
                    }
                    at = next + 1;
                }
                // The loop draws a line only when the next word overflows it, so the last one is
                // still waiting here.
                if (!lineText.empty()) {
                    c.Text(panelX + 24, listY + 10, lineText, 12);
                    listY += 15;
                }
                listY += 6;
            }
            m = end;
        }
        listY += 8;
    }
    if (number == 0) {
        p.SetColor(Painter::Hex(0x4a4266));
        c.Text(panelX, listY + 10, "none reached", 12);
    }
    std::vector<std::pair<std::string, engine::Color>> items;
    for (size_t k = 0; k < series.size(); ++k) items.push_back({series[k].label, line[k % 2]});
    Legend(c, items, true);
    return Save(p, path);
}

bool SimPlots::Discoveries(const std::string& path, const std::vector<Series>& series, double days) {
    Painter p(kWidth, kHeight);
    // The axis is fixed at 25 rather than fitted to the data, so charts of different runs can be
    // compared by eye.
    Chart c{p, std::max(days, 1.0), 0, 25, false};
    c.Frame("Kinds discovered per planet", "kinds discovered (of 25)");
    cairo_t* cr = p.cr();
    for (size_t k = 0; k < series.size(); ++k) {
        const auto& rows = series[k].timeline->rows();
        for (int planet = 0; planet < SimTimeline::kPlanets; ++planet) {
            // The curve begins at the first row where the planet is owned, which need not be the
            // first row, so a flag decides between moving and drawing.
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
            // A planet never owned in this run added nothing to the path, so there is nothing to
            // stroke.
            if (!started) continue;
            // Colour tells the planets apart and dashing tells the runs apart.
            c.Dash(k > 0);
            p.Stroke(kPlanetColours[planet], 3);
            c.Dash(false);
        }
    }
    // The legend goes as far as the run that owned most planets, with at least one entry and no
    // more than there are colours.
    int owned = 1;
    for (const auto& s : series)
        for (const auto& r : s.timeline->rows()) owned = std::max(owned, std::min(r.planetsOwned, SimTimeline::kPlanets));
    std::vector<std::pair<std::string, engine::Color>> items;
    for (int planet = 0; planet < owned; ++planet)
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
    // A part day gets a bar of its own: 2.5 days make three.
    const int dayCount = std::max(1, static_cast<int>(std::ceil(days)));
    // The bars of one day share 80 % of its width, with a tenth left free on each side. Over 10
    // days a day is 108 pixels wide, so two runs get slots of 43.2 each.
    const double slot = (c.X(1) - c.X(0)) * 0.8 / static_cast<double>(series.size());
    for (size_t k = 0; k < series.size(); ++k) {
        const auto& rows = series[k].timeline->rows();
        // Rows carry running totals, so a day's coins are the totals at its end less those at the
        // end of the day before: 100 then 250 from taps means 150 on the second day.
        std::array<double, SimTimeline::kSources> before{};
        size_t i = 0;
        for (int d = 0; d < dayCount; ++d) {
            // A day without rows keeps the earlier totals, so its sum is zero and no bar is drawn.
            // The row index carries on from day to day, and a row exactly at midnight counts for
            // the day that ends.
            std::array<double, SimTimeline::kSources> at = before;
            while (i < rows.size() && rows[i].time <= (d + 1) * 86400.0) at = rows[i++].earned;
            double total = 0;
            for (int s = 0; s < SimTimeline::kSources; ++s) total += at[static_cast<size_t>(s)] - before[static_cast<size_t>(s)];
            double y = 0;
            const double x = c.X(d) + (c.X(1) - c.X(0)) * 0.1 + slot * static_cast<double>(k);
            // Shares stack upwards from zero: 60 and 40 fill 0 to 60 and 60 to 100. The check on
            // the total prevents a division by zero.
            for (int s = 0; total > 0 && s < SimTimeline::kSources; ++s) {
                const double share = 100 * (at[static_cast<size_t>(s)] - before[static_cast<size_t>(s)]) / total;
                // Pixels grow downwards, so the rectangle starts at the upper value and its height
                // is the lower edge minus the upper.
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
    {
        std::string name = SimTimeline::SourceName(static_cast<SimTimeline::Source>(s));
        std::replace(name.begin(), name.end(), '_', ' ');
        items.push_back({name, kSourceColours[s]});
    }
    Legend(c, items, false);
    if (series.size() > 1) {
        p.SetColor(Painter::Hex(0x4a4266));
        c.Text(kLeft + 10, kTop + 22, "left bar: " + series[0].label + "   right bar (paler): " + series[1].label, 13);
    }
    return Save(p, path);
}

}  // namespace app
