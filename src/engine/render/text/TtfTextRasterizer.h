#pragma once
#include <chrono>
#include <cstdint>
#include <future>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextRasterizer.h"
#include "engine/render/text/FontLocator.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// Text through SDL_ttf: rich-text runs laid out on lines (word wrap at maxWidth, '\n'
// breaks, a word longer than the line broken between letters), aligned, with an optional
// outline behind the fill. Results are kept in an LRU cache keyed by the whole request, so
// an unchanged label costs a hash lookup per frame. Labels ask for their picture every frame
// they are drawn, so a picture nobody asked for in kKeepUnused is dropped when the next text
// is made: a counter that changes every second would otherwise fill the cache with old
// figures (tens of megabytes in a few minutes). A translucent one goes after kKeepFading: a
// fading label asks for a new picture every frame and never again for the old ones.
class TtfTextRasterizer : public TextRasterizer {
public:
    // Uses a sans-serif face with Cyrillic found through fontconfig. The search (fontconfig reads
    // its whole configuration, several milliseconds) runs on a thread while the game sets up;
    // the first text waits for it.
    TtfTextRasterizer();
    // boldPath may be empty: bold is then synthesised from the regular face.
    TtfTextRasterizer(const std::string& regularPath, const std::string& boldPath);
    // The same, but null (after a log line) when no font could be opened.
    static std::unique_ptr<TtfTextRasterizer> Create();
    static std::unique_ptr<TtfTextRasterizer> Create(const std::string& regularPath, const std::string& boldPath);
    ~TtfTextRasterizer() override;

    // False when SDL_ttf did not start or no font opens: Render then gives null and Measure
    // zero (labels stay empty rather than the game stopping).
    bool ok() {
        Ready();
        return ok_;
    }
    TtfTextRasterizer(const TtfTextRasterizer&) = delete;
    TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

    PicturePtr Render(const TextLayoutRequest& request) override;
    Vec2 Measure(const TextLayoutRequest& request) override;

    static constexpr std::chrono::milliseconds kKeepUnused{5000};
    static constexpr std::chrono::milliseconds kKeepFading{50};
    void SetCacheLimits(size_t maxEntries, size_t maxBytes, std::chrono::milliseconds keepUnused = kKeepUnused);
    size_t cacheEntries() const { return lru_.size(); }
    size_t cacheBytes() const { return cacheBytes_; }
    long long renders() const { return renders_; }  // pictures actually rasterised

private:
    struct Style {
        int size;
        bool bold;
        Color color;
    };
    struct Span {
        int style;
        std::string text;
        int x = 0;
    };
    struct Line {
        std::vector<Span> spans;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    struct Layout {
        std::vector<Style> styles;
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        int outline = 0;
        bool visible = false;  // some non-space text
    };
    using Clock = std::chrono::steady_clock;
    struct Entry {
        std::string key;
        PicturePtr picture;
        size_t bytes;
        Clock::time_point used;
        bool translucent = false;
    };

    void Ready();
    void Open(const std::string& regularPath, const std::string& boldPath);
    TTF_Font* Font(int size, bool bold, int outline);
    int TextWidth(const Style& style, const std::string& text);
    void LayOut(const TextLayoutRequest& request, Layout& layout);
    PicturePtr Rasterize(const Layout& layout, const TextLayoutRequest& request);
    void Composite(SDL_Surface* glyphs, int x, int y, Color color, std::vector<uint32_t>& pixels, int w, int h);
    void BuildKey(const TextLayoutRequest& request);
    void Trim();

    std::future<FontLocator::Fonts> pending_;
    std::string regularPath_, boldPath_;
    bool ttfInit_ = false;
    bool ok_ = false;
    std::unordered_map<uint64_t, TTF_Font*> fonts_;
    bool warnedFont_ = false;

    std::string key_;  // reused so a cache hit allocates nothing
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::unordered_map<std::string, Vec2> measured_;
    size_t cacheBytes_ = 0;
    size_t maxEntries_ = 512;
    size_t maxBytes_ = 48u << 20;
    Clock::duration keepUnused_ = kKeepUnused;
    long long renders_ = 0;
};

}  // namespace engine
