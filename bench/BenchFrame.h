// Shared by the drawing benchmarks: the full-field game, and one of its frames taken apart
// into plain SDL work (pictures already at their drawn size and tint, whole-pixel places) so
// that a program with no scene and no engine can draw the same picture as fast as SDL allows.
#pragma once
#include <SDL.h>
#include <fcntl.h>
#include <pixman.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/sim/TimeServer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

// The process id keeps two benchmarks running at once apart. The directory is wiped first, so a
// save left under the same name is never picked up; a second call with that name in one process
// therefore empties it again.
inline std::string FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("catorium-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// A trusted-time server on loopback, so that the game draws its normal picture rather than
// the no-connection window; one for the whole benchmark program.
inline std::string LoopbackTimeUrl() {
    static app::TimeServer* server = [] {
        auto* s = new app::TimeServer();
        s->SetUnixTime(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        if (!s->Start()) {
            delete s;
            return static_cast<app::TimeServer*>(nullptr);
        }
        return s;
    }();
    return server ? server->url() : "http://127.0.0.1:9/";
}

inline app::Options HeadlessIn(const std::string& dir) {
    app::Options o;
    o.timeUrl = LoopbackTimeUrl();
    o.headless = true;
    o.dataDir = dir;
    o.assetsDir = CATORIUM_SOURCE_DIR "/assets";
    o.seedGiven = true;
    o.seed = 7;
    return o;
}

// dir must already exist, as FreshDir leaves it; a failed copy throws.
inline void CopyDemoSave(const std::string& dir) {
    fs::copy_file(CATORIUM_SOURCE_DIR "/tests/fixtures/saves/demo/Data.dat", fs::path(dir) / "Data.dat",
                  fs::copy_options::overwrite_existing);
}

// A finished tutorial with every ordinary room of planet 0 full (16 cats) and the titan made.
inline void WriteFullFieldSave(const std::string& dir) {
    nlohmann::json model;
    {
        // The app is started once on dir only to get a model of the right shape, which is then
        // edited. The scope destroys it before Data.dat is replaced, so nothing it writes while
        // closing can land on top of the edited save.
        app::App probe(HeadlessIn(dir));
        probe.SetUp();
        model = probe.Dump()["model"];
    }
    model["playerModel"]["_tutorialComplete"] = true;
    auto& rooms = model["planetModels"][0]["roomModels"];
    for (size_t r = 0; r < rooms.size(); ++r) {
        auto& kinds = rooms[r]["animalModels"];
        for (size_t k = 0; k < kinds.size(); ++k) {
            kinds[k]["isOpen"] = true;
            // With six kinds an ordinary room gets 4 * 3 + 2 * 2 = 16 cats. Room 4 is the titan's
            // and gets one of each kind it lists.
            kinds[k]["count"] = r == 4 ? 1 : (k < 4 ? 3 : 2);
        }
        // The emptiness check matters: [0] on an empty json array would append a null element and
        // change the model's shape.
        if (r == 0 && !rooms[r]["boxModels"].empty()) rooms[r]["boxModels"][0]["count"] = 0;
    }
    fs::remove(fs::path(dir) / "Data.dat");
    std::ofstream(fs::path(dir) / "Data.dat") << model.dump();
}

// One frame as plain SDL work.
struct BareFrame {
    // One struct serves all five kinds, and the kind decides which fields count. Picture uses dst,
    // size, pixels and opaque; Fill uses dst and color; Geometry uses size, pixels, vertices and
    // indices; ClipPush uses dst alone, and ClipPop nothing.
    struct Item {
        enum Kind { Picture, Fill, Geometry, ClipPush, ClipPop } kind = Picture;
        SDL_Rect dst{};
        // Size of pixels. For a Picture it equals the size of dst; for Geometry it is the
        // texture's own size, or 0 when there is no texture.
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;  // already scaled and tinted (Picture), or the texture (Geometry)
        bool opaque = false;
        SDL_Color color{};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    int width = 0, height = 0;
    SDL_Color clear{};
    // Kept in call order, which is also the drawing order: later items cover earlier ones, and a
    // clip holds for the items between its push and its pop.
    std::vector<Item> items;

    void Save(const std::string& path) const;
    static BareFrame Load(const std::string& path);
};

inline SDL_Rect Snap(engine::Rect r) {
    auto round = [](float v) { return static_cast<int>(std::lround(v)); };
    int x0 = round(r.x), y0 = round(r.y), x1 = round(r.xMax()), y1 = round(r.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Clamping comes before the narrowing to a byte: 1.2 would otherwise become 306 and wrap to 50. A
// channel of 0.5 gives 127.5, rounded to 128.
inline SDL_Color ToSdl(engine::Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// SDL's own linear scaling and colour modulation, once, into a w x h picture.
inline std::vector<uint32_t> Prepare(const engine::Picture& p, SDL_Rect srcRect, int w, int h, SDL_Color tint, bool flipX,
                                     bool flipY) {
    // The surface made from this copy borrows its memory, so the vector has to live until the
    // surface is freed.
    std::vector<uint32_t> src = p.pixels();
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), p.width(), p.height(), 32, p.width() * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without this SDL would blend onto the blank target, multiplying colour by alpha here and
    // again when the picture is drawn, which darkens soft edges. With no blending the alpha is
    // simply carried over.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(from, tint.a);
    SDL_Rect all{0, 0, w, h};
    // A source rectangle without width means the whole picture.
    SDL_Rect* sr = srcRect.w > 0 ? &srcRect : nullptr;
    SDL_BlitScaled(from, sr, to, &all);
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, since a surface may pad them beyond w * 4 bytes.
        // Mirroring happens on the way out: with w = 4, column 0 takes column 3.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = row[flipX ? w - 1 - x : x];
    }
    // Swaps rows from the outside in. With h = 5, rows 0 and 4 change places, then 1 and 3, and
    // row 2 stays.
    if (flipY)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(out.begin() + y * w, out.begin() + (y + 1) * w, out.begin() + (h - 1 - y) * w);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

// A single pixel with alpha below 255 is enough to make this false; an empty list counts as
// opaque.
inline bool Opaque(const std::vector<uint32_t>& px) {
    return std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
}

// Takes the calls of one frame apart into a BareFrame.
class FrameTaker : public engine::Renderer {
public:
    FrameTaker(int w, int h) { frame.width = w, frame.height = h; }
    BareFrame frame;

    int width() const override { return frame.width; }
    int height() const override { return frame.height; }
    // Starts the list over, so a taker used for several frames holds just the last one.
    void BeginFrame(engine::Color clear) override {
        frame.clear = ToSdl(clear);
        frame.items.clear();
    }
    void DrawPicture(const engine::Picture& p, engine::Rect dst, engine::Color tint, float rot, bool fx, bool fy,
                     engine::Rect src) override {
        if (tint.a <= 0 || dst.w <= 0 || dst.h <= 0) return;
        if (rot != 0) {  // turned pictures stay triangles in both programs
            AddTurned(p, dst, tint, rot);
            return;
        }
        BareFrame::Item it;
        it.dst = Snap(dst);
        // Checked again because a visible sliver can round away to nothing, and Prepare needs a
        // real target size.
        if (it.dst.w <= 0 || it.dst.h <= 0) return;
        SDL_Rect s{};
        // Left at zero when the caller gives no source area, which Prepare reads as the whole
        // picture.
        if (src.w > 0 && src.h > 0) s = Snap(src);
        it.w = it.dst.w, it.h = it.dst.h;
        it.pixels = Prepare(p, s, it.w, it.h, ToSdl(tint), fx, fy);
        it.opaque = Opaque(it.pixels);
        frame.items.push_back(std::move(it));
    }
    void DrawSliced(const engine::Picture& p, engine::Rect dst, engine::SliceEdges source, engine::SliceEdges drawn,
                    engine::Color tint) override {
        // The nine parts are put together here into one picture, so that drawing it later costs a
        // single copy.
        BareFrame::Item it;
        it.dst = Snap(dst);
        if (it.dst.w <= 0 || it.dst.h <= 0 || tint.a <= 0) return;
        it.w = it.dst.w, it.h = it.dst.h;
        // Starts fully transparent, so parts skipped below leave holes, not leftover data.
        it.pixels.assign(static_cast<size_t>(it.w) * it.h, 0);
        auto r = [](float v) { return static_cast<int>(std::lround(v)); };
        int pw = p.width(), ph = p.height();
        // Cut lines across the picture and across the target. A picture 30 wide with source edges
        // of 10 is cut at 0, 10, 20, 30; drawn 100 wide with the same edges it lands on 0, 10, 90,
        // 100, so corners keep their size and the middle 10 pixels stretch over 80.
        const int sx[4] = {0, r(source.left), pw - r(source.right), pw}, sy[4] = {0, r(source.top), ph - r(source.bottom), ph};
        const int dx[4] = {0, r(drawn.left), it.w - r(drawn.right), it.w}, dy[4] = {0, r(drawn.top), it.h - r(drawn.bottom), it.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                int w = dx[i + 1] - dx[i], h = dy[j + 1] - dy[j];
                // An edge of 0 gives an empty column or row. Such a source part must not reach
                // Prepare, where width 0 would mean the whole picture. Drawn edges wider than the
                // target make the middle negative, and it is dropped too.
                if (w <= 0 || h <= 0 || sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
                auto part = Prepare(p, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, w, h, ToSdl(tint), false, false);
                for (int y = 0; y < h; ++y)
                    std::copy(part.begin() + y * w, part.begin() + (y + 1) * w,
                              it.pixels.begin() + static_cast<size_t>(dy[j] + y) * it.w + dx[i]);
            }
        it.opaque = Opaque(it.pixels);
        frame.items.push_back(std::move(it));
    }
    void DrawGeometry(const engine::Picture* p, const std::vector<engine::Vertex>& v, const std::vector<int>& idx) override {
        BareFrame::Item it;
        it.kind = BareFrame::Item::Geometry;
        // Without a picture the size stays 0 and the drawer makes no texture, leaving plain vertex
        // colours. Pixels are kept untinted, as the tint travels in the vertices.
        if (p) {
            it.w = p->width(), it.h = p->height();
            it.pixels = p->pixels();
        }
        for (auto& x : v) it.vertices.push_back({{x.position.x, x.position.y}, ToSdl(x.color), {x.uv.x, x.uv.y}});
        it.indices = idx;
        frame.items.push_back(std::move(it));
    }
    void FillRect(engine::Rect dst, engine::Color c) override {
        BareFrame::Item it;
        it.kind = BareFrame::Item::Fill;
        it.dst = Snap(dst);
        it.color = ToSdl(c);
        frame.items.push_back(std::move(it));
    }
    void PushClip(engine::Rect clip) override {
        BareFrame::Item it;
        it.kind = BareFrame::Item::ClipPush;
        // Rounds outward, unlike Snap, so pixels the clip covers partly stay drawable: 10.4 to
        // 20.2 becomes 10 to 21, width 11.
        it.dst = {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                  static_cast<int>(std::ceil(clip.xMax()) - std::floor(clip.x)),
                  static_cast<int>(std::ceil(clip.yMax()) - std::floor(clip.y))};
        frame.items.push_back(std::move(it));
    }
    void PopClip() override {
        BareFrame::Item it;
        it.kind = BareFrame::Item::ClipPop;
        frame.items.push_back(std::move(it));
    }
    void EndFrame() override {}
    bool SavePng(const std::string&) override { return false; }
    uint32_t ReadPixel(int, int) override { return 0; }
    // Counts recorded items, clip pushes and pops included.
    int drawCalls() const override { return static_cast<int>(frame.items.size()); }

private:
    void AddTurned(const engine::Picture& p, engine::Rect dst, engine::Color tint, float rot) {
        // Degrees to radians, negated because y grows downward here: a rot of 90 moves the
        // right-hand side to the top, a counterclockwise turn on screen.
        float r = -rot * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
        engine::Vec2 m = dst.center();
        auto at = [&](float x, float y) {
            return SDL_FPoint{m.x + (x - m.x) * c - (y - m.y) * s, m.y + (x - m.x) * s + (y - m.y) * c};
        };
        std::vector<engine::Vertex> v;
        const float xs[2] = {dst.x, dst.xMax()}, ys[2] = {dst.y, dst.yMax()};
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                SDL_FPoint q = at(xs[i], ys[j]);
                v.push_back({{q.x, q.y}, tint, {static_cast<float>(i), static_cast<float>(j)}});
            }
        // The corners were added as top left, top right, bottom left, bottom right, so these are
        // two triangles sharing the diagonal from 0 to 3.
        DrawGeometry(&p, v, {0, 1, 3, 0, 3, 2});
    }
};

// Draws a BareFrame with an SDL renderer: textures made once, then each frame only copies.
class BareDrawer {
public:
    // Keeps a reference to the frame and does not own the renderer: both must outlive the drawer.
    // The destructor frees textures, so it has to run before the renderer is destroyed.
    BareDrawer(SDL_Renderer* r, const BareFrame& f) : renderer_(r), frame_(f) {
        for (auto& it : frame_.items) {
            SDL_Texture* t = nullptr;
            if ((it.kind == BareFrame::Item::Picture || it.kind == BareFrame::Item::Geometry) && it.w > 0) {
                t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, it.w, it.h);
                SDL_UpdateTexture(t, nullptr, it.pixels.data(), it.w * 4);
                // An opaque picture can overwrite what is below without reading it, which is the
                // cheaper path. Geometry always blends.
                SDL_SetTextureBlendMode(t, it.opaque && it.kind == BareFrame::Item::Picture ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            }
            // Pushed even when null, so that textures_[i] belongs to items[i].
            textures_.push_back(t);
        }
    }
    ~BareDrawer() {
        for (auto* t : textures_)
            if (t) SDL_DestroyTexture(t);
    }
    void Draw() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, frame_.clear.a);
        SDL_RenderClear(renderer_);
        clips_.clear();
        // Removes a clip still set by the previous Draw.
        SDL_RenderSetClipRect(renderer_, nullptr);
        for (size_t i = 0; i < frame_.items.size(); ++i) {
            const auto& it = frame_.items[i];
            switch (it.kind) {
                case BareFrame::Item::Picture: SDL_RenderCopy(renderer_, textures_[i], nullptr, &it.dst); break;
                case BareFrame::Item::Fill:
                    SDL_SetRenderDrawBlendMode(renderer_, it.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer_, it.color.r, it.color.g, it.color.b, it.color.a);
                    SDL_RenderFillRect(renderer_, &it.dst);
                    break;
                case BareFrame::Item::Geometry:
                    // With no indices SDL takes the vertices in order, three to a triangle.
                    SDL_RenderGeometry(renderer_, textures_[i], it.vertices.data(), static_cast<int>(it.vertices.size()),
                                       it.indices.empty() ? nullptr : it.indices.data(), static_cast<int>(it.indices.size()));
                    break;
                case BareFrame::Item::ClipPush: {
                    SDL_Rect c = it.dst;
                    // A nested clip can only shrink: 0..100 inside 50..150 leaves 50..100. The
                    // stack stores these intersections, so a pop restores the outer clip without
                    // working it out again.
                    if (!clips_.empty()) SDL_IntersectRect(&clips_.back(), &it.dst, &c);
                    clips_.push_back(c);
                    SDL_RenderSetClipRect(renderer_, &clips_.back());
                    break;
                }
                case BareFrame::Item::ClipPop:
                    if (!clips_.empty()) clips_.pop_back();
                    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
                    break;
            }
        }
        // SDL may queue draw calls. Flushing makes the work happen inside Draw, where the caller's
        // clock sees it.
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Renderer* renderer_;
    const BareFrame& frame_;
    std::vector<SDL_Texture*> textures_;
    std::vector<SDL_Rect> clips_;
};

// The same frame drawn the fastest way a bare program can: pixman compositing premultiplied
// pictures already at their drawn size and tint, opaque ones copied. Triangles (none in a
// steady game frame) are left out and counted.
class BarePixmanDrawer {
public:
    BarePixmanDrawer(SDL_Surface* surface, const BareFrame& f) : frame_(f) {
        dest_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, surface->w, surface->h, static_cast<uint32_t*>(surface->pixels), surface->pitch);
        for (auto& it : frame_.items) {
            pixman_image_t* image = nullptr;
            if (it.kind == BareFrame::Item::Picture && it.w > 0) {
                image = pixman_image_create_bits(it.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, it.w, it.h, nullptr, it.w * 4);
                uint32_t* out = pixman_image_get_data(image);
                for (size_t i = 0; i < it.pixels.size(); ++i) {
                    const uint32_t p = it.pixels[i], a = p >> 24;
                    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
                    out[i] = a == 255 ? p : a << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 | mul(p & 0xFF);
                }
            }
            if (it.kind == BareFrame::Item::Geometry) ++skipped_;
            images_.push_back(image);
        }
    }
    ~BarePixmanDrawer() {
        for (auto* i : images_)
            if (i) pixman_image_unref(i);
        pixman_image_unref(dest_);
    }
    int skipped() const { return skipped_; }
    void Draw() {
        auto color = [](SDL_Color c) {
            auto m = [&c](Uint8 v) { return static_cast<uint16_t>((v * c.a + 127) / 255 * 257); };
            return pixman_color_t{m(c.r), m(c.g), m(c.b), static_cast<uint16_t>(c.a * 257)};
        };
        pixman_image_set_clip_region32(dest_, nullptr);
        const pixman_color_t clear = color(frame_.clear);
        const pixman_rectangle16_t all{0, 0, static_cast<uint16_t>(frame_.width), static_cast<uint16_t>(frame_.height)};
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, dest_, &clear, 1, &all);
        clips_.clear();
        for (size_t i = 0; i < frame_.items.size(); ++i) {
            const auto& it = frame_.items[i];
            switch (it.kind) {
                case BareFrame::Item::Picture:
                    if (images_[i])
                        pixman_image_composite32(it.opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, images_[i], nullptr, dest_, 0, 0, 0, 0,
                                                 it.dst.x, it.dst.y, it.dst.w, it.dst.h);
                    break;
                case BareFrame::Item::Fill: {
                    const pixman_color_t c = color(it.color);
                    const pixman_rectangle16_t r{static_cast<int16_t>(it.dst.x), static_cast<int16_t>(it.dst.y),
                                                 static_cast<uint16_t>(it.dst.w), static_cast<uint16_t>(it.dst.h)};
                    pixman_image_fill_rectangles(it.color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, dest_, &c, 1, &r);
                    break;
                }
                case BareFrame::Item::Geometry: break;
                case BareFrame::Item::ClipPush: {
                    SDL_Rect c = it.dst;
                    if (!clips_.empty()) SDL_IntersectRect(&clips_.back(), &it.dst, &c);
                    clips_.push_back(c);
                    Clip();
                    break;
                }
                case BareFrame::Item::ClipPop:
                    if (!clips_.empty()) clips_.pop_back();
                    Clip();
                    break;
            }
        }
    }

private:
    void Clip() {
        if (clips_.empty()) {
            pixman_image_set_clip_region32(dest_, nullptr);
            return;
        }
        pixman_region32_t r;
        const SDL_Rect& c = clips_.back();
        pixman_region32_init_rect(&r, c.x, c.y, static_cast<unsigned>(std::max(0, c.w)), static_cast<unsigned>(std::max(0, c.h)));
        pixman_image_set_clip_region32(dest_, &r);
        pixman_region32_fini(&r);
    }
    const BareFrame& frame_;
    pixman_image_t* dest_ = nullptr;
    std::vector<pixman_image_t*> images_;
    std::vector<SDL_Rect> clips_;
    int skipped_ = 0;
};

// Writes raw memory with no version or byte-order mark, so the file suits only a program with the
// same type sizes and layouts. Each array is preceded by its length. Field order must match Load
// exactly.
inline void BareFrame::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](const void* p, size_t n) { out.write(static_cast<const char*>(p), static_cast<std::streamsize>(n)); };
    size_t n = items.size();
    put(&width, sizeof width), put(&height, sizeof height), put(&clear, sizeof clear), put(&n, sizeof n);
    for (const auto& it : items) {
        put(&it.kind, sizeof it.kind), put(&it.dst, sizeof it.dst), put(&it.w, sizeof it.w), put(&it.h, sizeof it.h);
        put(&it.opaque, sizeof it.opaque), put(&it.color, sizeof it.color);
        size_t np = it.pixels.size(), nv = it.vertices.size(), ni = it.indices.size();
        put(&np, sizeof np), put(it.pixels.data(), np * 4);
        put(&nv, sizeof nv), put(it.vertices.data(), nv * sizeof(SDL_Vertex));
        put(&ni, sizeof ni), put(it.indices.data(), ni * sizeof(int));
    }
}

inline BareFrame BareFrame::Load(const std::string& path) {
    BareFrame f;
    std::ifstream in(path, std::ios::binary);
    auto get = [&in](void* p, size_t n) { in.read(static_cast<char*>(p), static_cast<std::streamsize>(n)); };
    // Stays 0 if the file cannot be opened, which yields an empty frame.
    size_t n = 0;
    get(&f.width, sizeof f.width), get(&f.height, sizeof f.height), get(&f.clear, sizeof f.clear), get(&n, sizeof n);
    for (size_t i = 0; i < n && in; ++i) {
        Item it;
        get(&it.kind, sizeof it.kind), get(&it.dst, sizeof it.dst), get(&it.w, sizeof it.w), get(&it.h, sizeof it.h);
        get(&it.opaque, sizeof it.opaque), get(&it.color, sizeof it.color);
        size_t np = 0, nv = 0, ni = 0;
        get(&np, sizeof np), it.pixels.resize(np), get(it.pixels.data(), np * 4);
        get(&nv, sizeof nv), it.vertices.resize(nv), get(it.vertices.data(), nv * sizeof(SDL_Vertex));
        get(&ni, sizeof ni), it.indices.resize(ni), get(it.indices.data(), ni * sizeof(int));
        f.items.push_back(std::move(it));
    }
    return f;
}

// The median of a few numbers.
inline double Median(std::vector<double> v) {
    // Works on its own copy, so the caller's order survives. An even count gives the upper middle
    // value: 1, 2, 3, 4 yields 3.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts a program with its output thrown away; the process id, or 0 when it did not start.
inline pid_t SpawnQuiet(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The picture of a settled full field of the save in `saveDir`, taken apart for a bare window.
inline void SaveFullFieldFrame(const std::string& saveDir, const std::string& framePath) {
    auto game = std::make_unique<app::App>(HeadlessIn(saveDir));
    game->SetUp();
    for (int i = 0; i < 600; ++i) game->Step();
    game->RenderOffscreen();
    FrameTaker taker(540, 960);
    game->sceneRenderer().Render(game->scene(), taker, game->scene().services()->text);
    taker.frame.Save(framePath);
}

}  // namespace bench
