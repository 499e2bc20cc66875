#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/PaintWorker.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace game {

// Every picture of the game by name, kept once made. A picture whose size is known is handed
// out deferred: its pixels are painted the first time they are needed (drawn, read), so
// start-up pays only for what the first frame shows. With painting ahead on, every picture
// handed out is also queued for a worker thread that paints it before it is needed.
// WarmPlanet() and WarmUi() paint a whole set ahead. Get and the rest are for the main thread;
// only the painting moves. The names are listed in docs/art.md; an unknown name gets a
// visible stand-in picture (and one warning), never null.
class ArtLibrary {
public:
    ArtLibrary() = default;
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    engine::PicturePtr Get(const std::string& name);
    bool Knows(const std::string& name) const;
    // Size in pixels of a known picture, without painting it; (0, 0) when only painting tells.
    static std::pair<int, int> SizeOf(const std::string& name);

    // Starts (or stops) the worker that paints ahead of need. Off by default: a run that draws
    // nothing (headless) then paints nothing.
    void SetPaintAhead(bool on);
    bool paintAhead() const { return worker_ != nullptr; }
    // Waits for the worker to finish what it was given.
    void DrainPainting();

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

    // On the worker when painting ahead, else at once.
    void WarmPlanet(int planet);
    void WarmUi();
    // Pictures handed out whose pixels are made.
    size_t PaintedCount() const;

private:
    static engine::PicturePtr Paint(const std::string& name);
    void Warm(const std::vector<std::string>& names);
    std::unordered_map<std::string, engine::PicturePtr> cache_;
    std::unordered_set<std::string> warned_;
    std::unique_ptr<engine::PaintWorker> worker_;
};

}  // namespace game
