#pragma once
// Checks a laid-out screen the way a player's eye would: no two controls on top of each
// other, no text spilling out of its box, nothing of the field under the interface. Findings
// are texts naming the nodes, so a failing test says what to move.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Text.h"
#include "game/services/TranslateText.h"
#include "game/services/Translation.h"

namespace layout {

class LayoutChecker {
public:
    // Output pixels per canvas unit (texts are measured at the size they are drawn).
    LayoutChecker(engine::Scene& scene, float canvasScale) : scene_(scene), scale_(canvasScale) {}

    // Texts a label can show besides the one it shows now, by node name: the widest counts
    // a coin label may reach, every name a name label may take.
    void AddCandidates(const std::string& nodeName, std::vector<std::string> texts) {
        auto& list = candidates_[nodeName];
        list.insert(list.end(), texts.begin(), texts.end());
    }

    static engine::Rect RectOf(const engine::Node& node) { return node.CanvasRect(); }

    static bool Overlap(const engine::Rect& a, const engine::Rect& b, float tolerance) {
        return a.x + tolerance < b.xMax() && b.x + tolerance < a.xMax() && a.y + tolerance < b.yMax() &&
               b.y + tolerance < a.yMax();
    }

    // Every pair of shown `controls` whose rectangles overlap by more than `tolerance` canvas
    // units (a hidden control takes no press).
    std::vector<std::string> Overlaps(const std::vector<const engine::Node*>& controls, float tolerance = 0.5f) const {
        std::vector<std::string> found;
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (controls[i]->activeInHierarchy() && controls[j]->activeInHierarchy() &&
                    Overlap(RectOf(*controls[i]), RectOf(*controls[j]), tolerance))
                    found.push_back(controls[i]->name() + " overlaps " + controls[j]->name() + " (" +
                                    Describe(RectOf(*controls[i])) + " and " + Describe(RectOf(*controls[j])) + ")");
        return found;
    }

    // Controls that reach outside `area` (the canvas, a window's panel).
    std::vector<std::string> Outside(const std::vector<const engine::Node*>& controls, const engine::Rect& area,
                                     float tolerance = 0.5f) const {
        std::vector<std::string> found;
        for (const engine::Node* n : controls) {
            const engine::Rect r = RectOf(*n);
            if (r.x < area.x - tolerance || r.y < area.y - tolerance || r.xMax() > area.xMax() + tolerance ||
                r.yMax() > area.yMax() + tolerance)
                found.push_back(n->name() + " " + Describe(r) + " leaves " + Describe(area));
        }
        return found;
    }

    // Every text label under `root` (active or not) whose longest text does not fit its box
    // with `inset` canvas units to spare on the left and right. The longest text of a
    // translated label is the longer of its Russian and English texts.
    std::vector<std::string> TextsThatDoNotFit(engine::Node& root, float inset = 4) {
        std::vector<std::string> found;
        Walk(root, [&](engine::Node& n) {
            auto* label = n.GetComponent<engine::Text>();
            if (!label) return;
            const engine::Rect box = RectOf(n);
            for (const std::string& text : TextsOf(n, *label)) {
                if (text.empty()) continue;
                const engine::Vec2 size = Measure(*label, text);
                // A small badge keeps a tenth of its width to spare; the line's own leading may
                // reach a little above and below the box.
                const float spare = std::min(inset, 0.1f * box.w);
                const bool tooWide = !label->wrap && size.x > box.w - 2 * spare + 0.5f;
                const bool tooTall = size.y > box.h + 0.25f * label->fontSize + 0.5f;
                if (tooWide || tooTall)
                    found.push_back(Path(n) + " '" + text + "' needs " + Describe({0, 0, size.x, size.y}) + ", has " +
                                    Describe(box));
            }
        });
        return found;
    }

    // Shown labels under `root` that share a role (their node's name: the rows of a list are
    // copies of one row) and yet are drawn at different font sizes.
    static std::vector<std::string> RolesOfMixedSizes(engine::Node& root) {
        std::map<std::string, std::pair<const engine::Node*, float>> first;
        std::vector<std::string> found;
        Walk(root, [&](engine::Node& n) {
            auto* label = n.GetComponent<engine::Text>();
            if (!label || !n.activeInHierarchy() || label->text.empty()) return;
            auto [it, fresh] = first.emplace(n.name(), std::pair{&n, label->fontSize});
            if (!fresh && std::abs(it->second.second - label->fontSize) > 0.01f)
                found.push_back(Path(n) + " is drawn at " + std::to_string(label->fontSize) + ", " +
                                Path(*it->second.first) + " at " + std::to_string(it->second.second));
        });
        return found;
    }

    // The text's size in canvas units, measured with the frame's rasterizer at drawing size.
    engine::Vec2 Measure(engine::Text& label, const std::string& text) {
        engine::TextRasterizer* r = scene_.services() ? scene_.services()->text : nullptr;
        if (!r) return {0, 0};
        const std::string shown = label.text;
        label.text = text;
        const engine::Vec2 px = r->Measure(label.BuildRequest(scale_));
        label.text = shown;
        label.rich();  // parsed back to what it shows
        return {px.x / scale_, px.y / scale_};
    }

    static std::string Describe(const engine::Rect& r) {
        auto n = [](float v) { return std::to_string(static_cast<int>(v + (v < 0 ? -0.5f : 0.5f))); };
        return "[" + n(r.x) + "," + n(r.y) + " " + n(r.w) + "x" + n(r.h) + "]";
    }

    static std::string Path(const engine::Node& n) {
        std::string path = n.name();
        for (const engine::Node* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
        return path;
    }

    template <class F>
    static void Walk(engine::Node& n, const F& visit) {
        visit(n);
        for (auto& child : n.children()) Walk(*child, visit);
    }

private:
    std::vector<std::string> TextsOf(engine::Node& n, const engine::Text& label) const {
        std::vector<std::string> texts{label.text};
        if (auto* translated = n.GetComponent<game::TranslateText>()) {
            auto* translation = scene_.FindObjectOfType<game::Translation>();
            if (translation && translated->translateKey() != game::TranslateKey::EMPTY)
                for (const char* lang : {"ru", "en"}) texts.push_back(translated->TextIn(lang));
        }
        if (auto it = candidates_.find(n.name()); it != candidates_.end())
            texts.insert(texts.end(), it->second.begin(), it->second.end());
        return texts;
    }

    engine::Scene& scene_;
    float scale_;
    std::map<std::string, std::vector<std::string>> candidates_;
};

}  // namespace layout
