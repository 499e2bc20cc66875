#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace game {

// Every picture of the game by name, painted on first use and kept. Nothing is painted up
// front, so start-up pays only for what the first screen shows; WarmPlanet() and WarmUi()
// paint a whole set ahead when there is time. Main thread only. The names are listed in
// docs/art.md; an unknown name gets a visible stand-in picture (and one warning), never null.
class ArtLibrary {
public:
    engine::PicturePtr Get(const std::string& name);
    bool Knows(const std::string& name) const;

    // Number of frames of an effect clip ("poof1", "poof2", "poof_b1", "poof", "spin"); 0 if unknown.
    static int FrameCount(const std::string& clip);
    // Name of one frame of an effect clip.
    static std::string FrameName(const std::string& clip, int frame);
    // Borders for sliced drawing of stretchable pieces (zero for the rest).
    static engine::Image::Border SliceBorder(const std::string& name);

    // Names of everything a planet shows (its cats, blink frames, rooms and globe pictures).
    static std::vector<std::string> PlanetNames(int planet);
    // Names of the interface pieces, icons, boxes and effect frames.
    static std::vector<std::string> UiNames();

    void WarmPlanet(int planet);
    void WarmUi();
    size_t PaintedCount() const { return cache_.size(); }

private:
    engine::PicturePtr Paint(const std::string& name) const;
    std::unordered_map<std::string, engine::PicturePtr> cache_;
    std::unordered_set<std::string> warned_;
};

}  // namespace game
