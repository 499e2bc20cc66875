/*
 * Lays out styled text runs, draws them through SDL_ttf into pictures and caches the results. The
 * default constructor starts the font search in the background; Render and Measure call Ready
 * first, which collects the result and opens the font. Both then look the request up by a byte
 * key. On a miss Render goes through LayOut, Rasterize and Trim, while Measure stops after LayOut
 * and remembers just the size. The key buffer, the open fonts and the caches are shared members
 * used without a lock, so calls must not overlap.
 */
#include "engine/render/text/TtfTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/text/FontLocator.h"

namespace engine {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
constexpr int kMaxSide = 8192;  // larger text is cut, not allocated

// Fonts open at whole pixel sizes: 23.6 becomes 24, 0.2 becomes 1 and 900 becomes 512.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), kMinSize, kMaxSize); }

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Length of the UTF-8 sequence starting at s[i], never past the end (broken bytes count as
// one character each; SDL_ttf draws them as a replacement glyph).
size_t CharLength(const std::string& s, size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xD0 shifted right by 5 is 6, so two bytes.
    // A stray continuation byte matches none of the patterns and counts as one.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    n = std::min(n, s.size() - i);
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return k;
    return n;
}

template <class T>
void Append(std::string& key, const T& value) {
    // Raw bytes of the value, so T has to be a plain type without pointers to its content. The key
    // stays within the process, so byte order does not matter.
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void AppendColor(std::string& key, Color c) {
    Append(key, c.r);
    Append(key, c.g);
    Append(key, c.b);
    Append(key, c.a);
}

}  // namespace

TtfTextRasterizer::TtfTextRasterizer() {
    try {
        // The task captures nothing and so touches no member. A future from std::async waits in
        // its destructor, so destroying the rasterizer before the search ends blocks until it
        // does.
        pending_ = std::async(std::launch::async, [] {
            return FontLocator::SansSerifWithCyrillic();
        });
    } catch (const std::system_error&) {
        // No thread to spare: look here and now.
        std::promise<FontLocator::Fonts> now;
        // A future that is already fulfilled lets Ready treat both cases alike.
        now.set_value(FontLocator::SansSerifWithCyrillic());
        pending_ = now.get_future();
    }
}

void TtfTextRasterizer::Ready() {
    if (!pending_.valid()) return;
    // get() leaves the future invalid, so later calls return at the check above and a failed
    // search is not repeated.
    FontLocator::Fonts fonts = pending_.get();
    if (fonts.regular.empty()) {
        Log::Error("Text: no sans-serif font with Cyrillic found");
        return;
    }
    Open(fonts.regular, fonts.bold);
}

TtfTextRasterizer::TtfTextRasterizer(const std::string& regularPath, const std::string& boldPath) {
    Open(regularPath, boldPath);
}

void TtfTextRasterizer::Open(const std::string& regularPath, const std::string& boldPath) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
        return;
    }
    // Set before a face is opened, so that the destructor calls TTF_Quit even when the font turns
    // out to be unusable.
    ttfInit_ = true;
    regularPath_ = regularPath;
    boldPath_ = boldPath;
    // Open one face now so a bad path fails here rather than on every label.
    if (!Font(24, false, 0)) return;
    ok_ = true;
    Log::Info("Text: font " + regularPath + (boldPath.empty() ? "" : ", bold " + boldPath));
}

std::unique_ptr<TtfTextRasterizer> TtfTextRasterizer::Create() {
    auto r = std::make_unique<TtfTextRasterizer>();
    return r->ok() ? std::move(r) : nullptr;
}

std::unique_ptr<TtfTextRasterizer> TtfTextRasterizer::Create(const std::string& regularPath,
                                                             const std::string& boldPath) {
    auto r = std::make_unique<TtfTextRasterizer>(regularPath, boldPath);
    return r->ok() ? std::move(r) : nullptr;
}

TtfTextRasterizer::~TtfTextRasterizer() {
    // Fonts have to be closed before TTF_Quit. Null entries are failed opens that Font remembered.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

void TtfTextRasterizer::SetCacheLimits(size_t maxEntries, size_t maxBytes, std::chrono::milliseconds keepUnused) {
    maxEntries_ = std::max<size_t>(1, maxEntries);
    maxBytes_ = maxBytes;
    keepUnused_ = keepUnused;
    Trim();
}

TTF_Font* TtfTextRasterizer::Font(int size, bool bold, int outline) {
    // Size in the upper 32 bits, outline from bit 1 up, bold in bit 0: size 24, bold, outline 2
    // has 24 in the upper half and 5 in the lower.
    uint64_t key = (static_cast<uint64_t>(size) << 32) | (static_cast<uint64_t>(outline) << 1) | (bold ? 1u : 0u);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    bool boldFace = bold && !boldPath_.empty();
    TTF_Font* font = TTF_OpenFont((boldFace ? boldPath_ : regularPath_).c_str(), size);
    if (!font) {
        if (!warnedFont_) Log::Error(std::string("Text: cannot open font: ") + TTF_GetError());
        warnedFont_ = true;
    } else {
        if (bold && !boldFace) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        // The outline is a setting of the open font, so each outline width gets a TTF_Font of its
        // own; changing it on a shared one would alter the plain glyphs too.
        if (outline > 0) TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[key] = font;  // a failure is remembered too
    return font;
}

int TtfTextRasterizer::TextWidth(const Style& style, const std::string& text) {
    if (text.empty()) return 0;
    TTF_Font* font = Font(style.size, style.bold, 0);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits the runs into lines of spans, then measures them. Text is gathered as a pending word and
// the spaces before it; a word is placed only when a space, a newline or the end of the text shows
// that it is complete. A maxWidth of 0 or less turns wrapping off.
void TtfTextRasterizer::LayOut(const TextLayoutRequest& request, Layout& layout) {
    const int maxWidth = std::max(0, request.maxWidth);
    Style base{PixelSize(request.fontSize), request.bold, request.color};
    // Style 0 is the request's own; run r uses style r + 1.
    layout.styles.push_back(base);
    for (const TextRun& run : request.text.runs) {
        // Only a run's own size is scaled: 20 with a scale of 1.5 gives 30, while a run without a
        // size takes fontSize unchanged.
        float size = run.size > 0 ? run.size * (request.runSizeScale > 0 ? request.runSizeScale : 1.f) : request.fontSize;
        layout.styles.push_back({PixelSize(size), run.bold || request.bold, run.hasColor ? run.color : request.color});
    }

    struct Piece {
        int style;
        std::string text;
    };
    // Lists of pieces, because a word may cross runs: "Cat" followed by a bold "s" has to wrap as
    // one word.
    std::vector<Piece> word, spaces;
    Line line;

    auto appendTo = [](Line& l, int style, const std::string& text) {
        if (!l.spans.empty() && l.spans.back().style == style)
            l.spans.back().text += text;
        else
            l.spans.push_back({style, text, 0});
    };
    // Whole spans are measured, not pieces: kerning and rounding make the sum of the parts
    // differ from the line by a few pixels.
    auto width = [&](const Line& l) {
        int w = 0;
        for (const Span& s : l.spans) w += TextWidth(layout.styles[static_cast<size_t>(s.style)], s.text);
        return w;
    };
    auto breakLine = [&]() {
        layout.lines.push_back(std::move(line));
        line = Line{};
    };
    auto flushWord = [&]() {
        // With no word pending the spaces are kept, so blanks divided between two runs add up.
        if (word.empty()) return;
        Line trial = line;
        for (auto& s : spaces) appendTo(trial, s.style, s.text);
        for (auto& p : word) appendTo(trial, p.style, p.text);
        // Tried on a copy, so the line stays intact if the word does not fit. With maxWidth 100, a
        // line of 60, a space of 5 and a word of 50 make 115: the line ends at 60 and the word
        // starts the next. A line still without spans is not broken, which would leave an empty
        // one.
        if (maxWidth > 0 && !line.spans.empty() && width(trial) > maxWidth) {
            breakLine();  // the spaces at the break are dropped
            trial = Line{};
            for (auto& p : word) appendTo(trial, p.style, p.text);
        }
        if (maxWidth > 0 && width(trial) > maxWidth) {
            // Too long for any line: break between letters.
            for (auto& p : word) {
                for (size_t i = 0; i < p.text.size();) {
                    size_t n = CharLength(p.text, i);
                    std::string ch = p.text.substr(i, n);
                    Line next = line;
                    appendTo(next, p.style, ch);
                    // The line is empty when the letter loop begins. A letter wider than maxWidth
                    // still gets a line to itself, with no empty line before it.
                    if (!line.spans.empty() && width(next) > maxWidth) {
                        breakLine();
                        next = Line{};
                        appendTo(next, p.style, ch);
                    }
                    line = std::move(next);
                    i += n;
                }
            }
        } else {
            line = std::move(trial);
        }
        word.clear();
        spaces.clear();
    };

    for (size_t r = 0; r < request.text.runs.size(); ++r) {
        int style = static_cast<int>(r) + 1;
        const std::string& text = request.text.runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n') {
                flushWord();
                spaces.clear();
                // Breaks even when the line has no spans, so "a\n\nb" gives three lines with the
                // middle one empty.
                breakLine();
                ++i;
            } else if (c == '\r') {
                // Skipped without ending the word, so "\r\n" acts as "\n" alone.
                ++i;
            } else if (c == ' ' || c == '\t') {
                flushWord();
                size_t j = i;
                while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
                // Each tab turns into one space.
                spaces.push_back({style, std::string(j - i, ' ')});
                i = j;
            } else {
                size_t j = i;
                while (j < text.size() && text[j] != '\n' && text[j] != '\r' && text[j] != ' ' && text[j] != '\t') ++j;
                // Not flushed at the end of a run, since the next run may continue the word.
                word.push_back({style, text.substr(i, j - i)});
                // Blanks and newlines leave this false, and such text gets no picture and a
                // measured size of zero.
                layout.visible = true;
                i = j;
            }
        }
    }
    flushWord();
    // Spaces left pending at the end are dropped: they never show and would shift centred text.
    if (!line.spans.empty() || layout.lines.empty()) breakLine();

    layout.outline = request.outline.a > 0 && request.outlineWidth > 0
                         ? std::max(1, static_cast<int>(std::lround(request.outlineWidth)))
                         : 0;
    TTF_Font* baseFont = Font(base.size, base.bold, 0);
    int baseAscent = baseFont ? TTF_FontAscent(baseFont) : base.size;
    int baseSkip = baseFont ? TTF_FontLineSkip(baseFont) : base.size;
    for (Line& l : layout.lines) {
        int x = 0;
        for (Span& s : l.spans) {
            const Style& st = layout.styles[static_cast<size_t>(s.style)];
            s.x = x;
            x += TextWidth(st, s.text);
            TTF_Font* f = Font(st.size, st.bold, 0);
            // Spans of a line share one baseline, set by the largest ascent. With ascents 18 and
            // 30 the line takes 30, and Rasterize draws the smaller span 12 pixels lower.
            l.ascent = std::max(l.ascent, f ? TTF_FontAscent(f) : st.size);
            l.height = std::max(l.height, f ? TTF_FontLineSkip(f) : st.size);
        }
        if (l.spans.empty()) {
            // An empty line has no span to measure, so it takes its height from the request's base
            // font.
            l.ascent = baseAscent;
            l.height = baseSkip;
        }
        l.width = x;
        layout.width = std::max(layout.width, x);
        layout.height += l.height;
    }
    // The outline needs room on both sides: a width of 2 adds 4 pixels each way.
    layout.width += 2 * layout.outline;
    layout.height += 2 * layout.outline;
}

// Blends one rendered span into the picture, taking only the coverage from the glyph surface and
// the colour from the argument. Parts that fall outside the picture are skipped, which is how text
// beyond kMaxSide gets cut.
void TtfTextRasterizer::Composite(SDL_Surface* glyphs, int x, int y, Color color, std::vector<uint32_t>& pixels,
                                  int w, int h) {
    SDL_Surface* src = glyphs;
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!src) return;
    }
    SDL_LockSurface(src);
    const float cr = Clamp01(color.r), cg = Clamp01(color.g), cb = Clamp01(color.b), ca = Clamp01(color.a);
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= h) continue;
        // The pitch is in bytes and may exceed four times the width, so rows are found by byte
        // offset.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= w) continue;
            float sa = static_cast<float>(row[sx] >> 24) / 255.f * ca;
            if (sa <= 0) continue;
            uint32_t& d = pixels[static_cast<size_t>(dy) * static_cast<size_t>(w) + static_cast<size_t>(dx)];
            float da = static_cast<float>(d >> 24) / 255.f;
            // Straight alpha: the colours are weighted by their alphas and divided by the
            // result's. White at half alpha over opaque black gives oa = 1 and channels of 127.5,
            // stored as 128. The skip of zero sa above keeps oa from being zero.
            float oa = sa + da * (1 - sa);
            float keep = da * (1 - sa);
            auto channel = [&](int shift, float src01) {
                float dc = static_cast<float>((d >> shift) & 0xFF) / 255.f;
                return static_cast<uint32_t>(std::lround((src01 * sa + dc * keep) / oa * 255.f));
            };
            uint32_t r = channel(16, cr), g = channel(8, cg), b = channel(0, cb);
            // Written only after all three channels are computed, because channel reads the old
            // value of d.
            d = (static_cast<uint32_t>(std::lround(oa * 255.f)) << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(src);
    if (src != glyphs) SDL_FreeSurface(src);
}

PicturePtr TtfTextRasterizer::Rasterize(const Layout& layout, const TextLayoutRequest& request) {
    int w = std::min(layout.width, kMaxSide), h = std::min(layout.height, kMaxSide);
    if (!layout.visible || w <= 0 || h <= 0) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    TextAlign align = request.text.hasAlign ? request.text.align : request.align;
    const int pad = layout.outline;
    const SDL_Color white{255, 255, 255, 255};
    // Outlines of the whole text first, so a neighbouring line's outline never covers a fill.
    for (int pass = pad > 0 ? 0 : 1; pass < 2; ++pass) {
        int top = pad;
        for (const Line& line : layout.lines) {
            int inner = layout.width - 2 * pad;
            // With 100 pixels inside the outline and a line of 60, the offset is 0 for left, 20
            // for centre and 40 for right.
            int offset = align == TextAlign::Left ? 0 : align == TextAlign::Right ? inner - line.width : (inner - line.width) / 2;
            for (const Span& span : line.spans) {
                if (IsBlank(span.text)) continue;
                const Style& st = layout.styles[static_cast<size_t>(span.style)];
                TTF_Font* font = Font(st.size, st.bold, pass == 0 ? pad : 0);
                // The plain font supplies the ascent in both passes, so outline and fill sit on
                // the same baseline.
                TTF_Font* fill = Font(st.size, st.bold, 0);
                if (!font || !fill) continue;
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, span.text.c_str(), white);
                if (!glyphs) continue;
                // Outlined glyphs are larger by pad on each side, so they start pad pixels further
                // left and higher to surround the fill.
                int x = pad + offset + span.x - (pass == 0 ? pad : 0);
                int y = top + line.ascent - TTF_FontAscent(fill) - (pass == 0 ? pad : 0);
                Composite(glyphs, x, y, pass == 0 ? request.outline : st.color, pixels, w, h);
                SDL_FreeSurface(glyphs);
            }
            top += line.height;
        }
    }
    ++renders_;
    return std::make_shared<Picture>(w, h, std::move(pixels), "text");
}

// Writes every request value that LayOut and Rasterize read; a new one that affects the picture
// has to be added here, or a stale picture would be returned.
void TtfTextRasterizer::BuildKey(const TextLayoutRequest& request) {
    key_.clear();
    Append(key_, request.fontSize);
    Append(key_, request.runSizeScale);
    AppendColor(key_, request.color);
    Append(key_, static_cast<int>(request.align));
    Append(key_, request.maxWidth);
    Append(key_, request.bold);
    AppendColor(key_, request.outline);
    Append(key_, request.outlineWidth);
    Append(key_, request.text.hasAlign);
    Append(key_, static_cast<int>(request.text.align));
    for (const TextRun& run : request.text.runs) {
        // The length goes first so that runs "ab", "c" and "a", "bc" do not produce the same text
        // bytes.
        Append(key_, run.text.size());
        key_ += run.text;
        Append(key_, run.size);
        Append(key_, run.hasColor);
        if (run.hasColor) AppendColor(key_, run.color);
        Append(key_, run.bold);
    }
}

void TtfTextRasterizer::Trim() {
    // Drops the least recently used entries until both limits hold. A single picture larger than
    // maxBytes_ goes as well.
    while (!lru_.empty() && (lru_.size() > maxEntries_ || cacheBytes_ > maxBytes_)) {
        Entry& last = lru_.back();
        cacheBytes_ -= last.bytes;
        index_.erase(last.key);
        lru_.pop_back();
    }
    const Clock::time_point now = Clock::now();
    // Translucent text gets the shorter of the two lifetimes, since a fading label makes a new key
    // with each change of alpha.
    const Clock::time_point stale = now - keepUnused_, faded = now - std::min<Clock::duration>(keepUnused_, kKeepFading);
    // The whole list is walked: with two lifetimes, an expired entry can sit in front of one that
    // is still valid.
    for (auto it = lru_.begin(); it != lru_.end();) {
        if (it->used < (it->translucent ? faded : stale)) {
            cacheBytes_ -= it->bytes;
            index_.erase(it->key);
            it = lru_.erase(it);
        } else {
            ++it;
        }
    }
}

PicturePtr TtfTextRasterizer::Render(const TextLayoutRequest& request) {
    Ready();
    if (!ok_) return nullptr;
    BuildKey(request);
    if (auto it = index_.find(key_); it != index_.end()) {
        // splice moves the entry to the front without invalidating the iterator stored in index_.
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->used = Clock::now();
        return it->second->picture;
    }
    Layout layout;
    LayOut(request, layout);
    PicturePtr picture = Rasterize(layout, request);
    size_t bytes = picture ? picture->pixels().size() * 4 : 0;
    bool translucent = request.color.a < 1 || (request.outlineWidth > 0 && request.outline.a < 1);
    // A null picture is cached too, so blank text is not laid out again on each call. The key's
    // length counts towards the byte limit.
    lru_.push_front({key_, picture, bytes + key_.size(), Clock::now(), translucent});
    index_[key_] = lru_.begin();
    cacheBytes_ += bytes + key_.size();
    Trim();
    // The local pointer keeps the picture alive even if Trim has just dropped its entry.
    return picture;
}

Vec2 TtfTextRasterizer::Measure(const TextLayoutRequest& request) {
    Ready();
    if (!ok_) return {0, 0};
    BuildKey(request);
    if (auto it = index_.find(key_); it != index_.end()) {
        const PicturePtr& p = it->second->picture;
        // A hit here does not refresh the entry's time, so measuring alone does not keep a picture
        // cached. An entry with a null picture falls through to the sizes below.
        if (p) return {static_cast<float>(p->width()), static_cast<float>(p->height())};
    }
    if (auto it = measured_.find(key_); it != measured_.end()) return it->second;
    Layout layout;
    LayOut(request, layout);
    Vec2 size = layout.visible ? Vec2{static_cast<float>(layout.width), static_cast<float>(layout.height)} : Vec2{0, 0};
    // The size table has no order of use, so it is emptied whole once it holds 1024 entries.
    if (measured_.size() >= 1024) measured_.clear();
    measured_[key_] = size;
    return size;
}

}  // namespace engine
