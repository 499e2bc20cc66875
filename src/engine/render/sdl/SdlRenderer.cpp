#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Rounds to nearest after clamping: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool Finite(Rect r) { return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h); }

// Packs as 0xAARRGGBB, the layout MakeCopy takes apart again. Tints that round to the same bytes
// give the same value and so share a copy; opaque white is 0xFFFFFFFF.
uint32_t PackTint(Color c) {
    SDL_Color s = ToSdl(c);
    return static_cast<uint32_t>(s.a) << 24 | static_cast<uint32_t>(s.r) << 16 | static_cast<uint32_t>(s.g) << 8 | s.b;
}

// The clamp keeps the rounded value inside int's range before the cast.
int Round(float v) { return static_cast<int>(std::lround(Clamp(v, -1e7f, 1e7f))); }

// Edges to the nearest whole pixel, so neighbours meet without gaps or overlaps.
SDL_Rect Snap(Rect r) {
    // The size comes from the rounded edges, not from rounding w: x 0.4 with w 10.2 runs from 0 to
    // 11, and a neighbour starting at 10.6 starts at 11 too.
    int x0 = Round(r.x), y0 = Round(r.y), x1 = Round(r.xMax()), y1 = Round(r.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsOpaque(const Picture& picture) {
    for (uint32_t p : picture.pixels())
        if ((p >> 24) != 0xFF) return false;
    return true;
}

// Copies nobody drew for this many frames are dropped (sizes of a finished animation).
constexpr long long kCopyEvictAfterFrames = 60;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool presentToWindow) : renderer_(renderer), present_(presentToWindow) {
    if (!renderer_) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The switches back to SDL's own blitter, and to drawing every frame whole, for comparisons.
    if (const char* v = std::getenv("CATORIUM_PIXMAN")) compositeWanted_ = std::string(v) != "0";
    if (const char* v = std::getenv("CATORIUM_DAMAGE")) damageWanted_ = std::string(v) != "0";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshOutputSize();
    Log::Info(std::string("Renderer: ") + (info.name ? info.name : "?"));
}

SdlRenderer::~SdlRenderer() {
    // Textures go first, because SDL_DestroyRenderer frees the renderer's textures itself and the
    // cached pointers would then dangle.
    DropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::RefreshOutputSize() {
    // The size holds still during a frame, since the clips are cut to it and the read-back buffer
    // is sized by it.
    if (!renderer_ || inFrame_) return;
    int w = 0, h = 0;
    // With a target texture set, SDL would report that texture's size instead of the output's.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!renderer_) return;
    RefreshOutputSize();
    BindSurface();
    inFrame_ = true;
    frameRead_ = false;
    drawCalls_ = 0;
    uploads_ = 0;
    ++frameNumber_;
    copiesMadeThisFrame_ = 0;
    copyPixelsThisFrame_ = 0;
    clips_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    recording_ = composite_ && damageWanted_ && clear.a >= 1;
    if (!recording_) damage_.Invalidate();
    if (recording_) {
        clear_ = clear;
        commands_.clear();
        draws_.clear();
        sdlDraws_.clear();
        recordClips_.clear();
        // The clear is the first draw: a new colour damages everything.
        draws_.push_back({static_cast<uint64_t>(PackTint(clear)) | 1ull << 40, {0, 0, width_, height_}});
        sdlDraws_.push_back(false);
        return;
    }
    if (composite_) {
        compositor_.ClearClip();
        if (clear.a >= 1) {
            compositor_.Fill(0, 0, width_, height_, PackTint(clear));
            return;
        }
    }
    sdlPending_ = true;
    // The clear colour replaces whatever is there, alpha included.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::CachedTexture* SdlRenderer::EntryFor(const Picture& picture) {
    auto it = textures_.find(picture.id());
    if (it != textures_.end()) {
        it->second.lastUsed = frameNumber_;
        return &it->second;
    }
    int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || picture.pixels().size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        if (!warnedBadPicture_) Log::Warning("Renderer: skipped a picture with no pixels: \"" + picture.name() + "\"");
        warnedBadPicture_ = true;
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        // Remembered as missing so a picture too big for the device is not retried every frame.
        Log::Error("Renderer: cannot make a texture for \"" + picture.name() + "\" (" + std::to_string(w) + "x" +
                   std::to_string(h) + "): " + SDL_GetError());
        CachedTexture& missing = textures_[picture.id()];
        missing = {nullptr, frameNumber_, false, {}, {}, false};
        return &missing;
    }
    SDL_UpdateTexture(tex, nullptr, picture.pixels().data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    CachedTexture& entry = textures_[picture.id()];
    entry = {tex, frameNumber_, IsOpaque(picture), {}, {}, false};
    picture.NoteOpaque(entry.opaque);
    std::weak_ptr<const Picture> owner = picture.weak_from_this();
    if (!owner.expired()) {
        entry.owner = owner;
        entry.owned = true;
        if (picture.deferred() && picture.ReleasePixels()) entry.released = std::move(owner);
    }
    ++uploads_;
    return &entry;
}

void SdlRenderer::BindSurface() {
    composite_ = false;
    if (!software_ || plain_ || !compositeWanted_) return;
    SDL_Surface* surface = surface_;
    if (!surface)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) surface = SDL_GetWindowSurface(window);
    composite_ = compositor_.Bind(surface) && surface->w == width_ && surface->h == height_;
    // Another surface holds none of the last frame.
    if (composite_ && surface->pixels != boundPixels_) damage_.Invalidate();
    boundPixels_ = composite_ ? surface->pixels : nullptr;
}

void SdlRenderer::FlushSdl() {
    if (!sdlPending_) return;
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

namespace {

uint64_t MixIn(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

uint64_t HashRect(uint64_t h, Rect r) { return MixIn(MixIn(MixIn(MixIn(h, Bits(r.x)), Bits(r.y)), Bits(r.w)), Bits(r.h)); }
uint64_t HashColor(uint64_t h, Color c) { return MixIn(MixIn(MixIn(MixIn(h, Bits(c.r)), Bits(c.g)), Bits(c.b)), Bits(c.a)); }

}  // namespace

SdlRenderer::ClipRect SdlRenderer::Intersect(Rect clip, const ClipRect& outer) const {
    if (!Finite(clip)) clip = {};
    // Clamped before the cast: a float beyond int's range would be undefined.
    auto toInt = [](float v) { return static_cast<int>(Clamp(v, -1e7f, 1e7f)); };
    int x0 = std::max(toInt(std::floor(clip.x)), outer.x);
    int y0 = std::max(toInt(std::floor(clip.y)), outer.y);
    int x1 = std::min(toInt(std::ceil(clip.xMax())), outer.x + outer.w);
    int y1 = std::min(toInt(std::ceil(clip.yMax())), outer.y + outer.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SdlRenderer::CopyKey SdlRenderer::PictureKey(const Picture& picture, SDL_Rect d, uint32_t tint, int flags) {
    CopyKey key;
    key.picture = picture.id();
    key.w = d.w;
    key.h = d.h;
    key.tint = tint;
    key.flags = flags;
    return key;
}

SdlRenderer::CopyKey SdlRenderer::SlicedKey(const Picture& picture, SDL_Rect d, uint32_t tint, SliceEdges source,
                                            SliceEdges drawn) {
    CopyKey key = PictureKey(picture, d, tint, 4);
    key.left = Round(drawn.left);
    key.top = Round(drawn.top);
    key.right = Round(drawn.right);
    key.bottom = Round(drawn.bottom);
    key.srcLeft = Round(source.left);
    key.srcTop = Round(source.top);
    key.srcRight = Round(source.right);
    key.srcBottom = Round(source.bottom);
    return key;
}

uint64_t SdlRenderer::KeepCaches(Command& c) {
    // What a drawing of every frame would note: the picture and its copy in use, and the
    // copy's steadiness, whose coming changes how the draw looks.
    if (auto it = images_.find(c.picture->id()); it != images_.end()) it->second.lastUsed = frameNumber_;
    if (!Finite(c.dst) || c.color.a <= 0) return 0;
    const SDL_Rect d = Snap(c.dst);
    if (d.w <= 0 || d.h <= 0) return 0;
    const uint32_t packed = PackTint(c.color);
    const int flags = (c.flipX ? 1 : 0) | (c.flipY ? 2 : 0);
    if (c.kind == Command::Kind::Picture && flags == 0 && packed == 0xFFFFFFFFu && d.w == c.picture->width() &&
        d.h == c.picture->height())
        return 0;
    const CopyKey key = c.kind == Command::Kind::Sliced ? SlicedKey(*c.picture, d, packed, c.source, c.drawn)
                                                        : PictureKey(*c.picture, d, packed, flags);
    // Asked once a frame, as a drawing of every frame asks; the draw takes the answer. A copy
    // due is made here, in the order a drawing of the whole frame would make it.
    c.copy = CopyFor(key);
    if (c.copy && !c.copy->image && !c.copy->failed)
        if (const PixmanCompositor::Image* image = ImageFor(*c.picture)) {
            const SliceEdges source = c.source;
            TryMakeCopy(*c.copy, key, *image, *c.picture, c.kind == Command::Kind::Sliced ? &source : nullptr);
        }
    return c.copy && c.copy->image ? 1 : 2;
}

bool SdlRenderer::TryMakeCopy(Copy& copy, const CopyKey& key, const PixmanCompositor::Image& image, const Picture& picture,
                              const SliceEdges* source) {
    if (copy.image) return true;
    if (copy.failed) return false;
    // A window opening asks for many copies at once: a frame's worth at most (and at least
    // one) are made, the rest drawn scaled until a later frame makes them.
    const long long pixels = static_cast<long long>(key.w) * key.h;
    if (copiesMadeThisFrame_ > 0 && copyPixelsThisFrame_ + pixels > kCopyPixelsPerFrame) return false;
    ++copiesMadeThisFrame_;
    copyPixelsThisFrame_ += pixels;
    return MakeImageCopy(copy, key, image, picture, source);
}

void SdlRenderer::Record(Command c, Rect box) {
    const ClipRect clip = recordClips_.empty() ? ClipRect{0, 0, width_, height_} : recordClips_.back();
    if (c.kind == Command::Kind::PushClip) {
        recordClips_.push_back(Intersect(c.dst, clip));
        commands_.push_back(std::move(c));
        return;
    }
    if (c.kind == Command::Kind::PopClip) {
        if (!recordClips_.empty()) recordClips_.pop_back();
        commands_.push_back(std::move(c));
        return;
    }
    uint64_t h = MixIn(static_cast<uint64_t>(c.kind), c.picture ? c.picture->id() : 0);
    h = HashColor(HashRect(HashRect(h, c.dst), c.src), c.color);
    h = MixIn(MixIn(h, Bits(c.rotation)), static_cast<uint64_t>(c.flipX) | static_cast<uint64_t>(c.flipY) << 1);
    for (float e : {c.source.left, c.source.top, c.source.right, c.source.bottom, c.drawn.left, c.drawn.top, c.drawn.right,
                    c.drawn.bottom})
        h = MixIn(h, Bits(e));
    for (const Vertex& v : c.vertices) h = HashColor(MixIn(MixIn(MixIn(MixIn(h, Bits(v.position.x)), Bits(v.position.y)), Bits(v.uv.x)), Bits(v.uv.y)), v.color);
    for (int i : c.indices) h = MixIn(h, static_cast<uint64_t>(i));
    if (!c.sdl && c.picture && (c.kind == Command::Kind::Picture || c.kind == Command::Kind::Sliced)) h = MixIn(h, KeepCaches(c));
    h = MixIn(MixIn(MixIn(MixIn(h, static_cast<uint64_t>(clip.x)), static_cast<uint64_t>(clip.y)), static_cast<uint64_t>(clip.w)),
              static_cast<uint64_t>(clip.h));
    // The pixels it can touch: its box on whole pixels (a pixel more round turned ones and
    // triangles), inside the clip.
    const int grow = c.sdl ? 2 : 0;
    FrameDamage::Box b{0, 0, 0, 0};
    if (Finite(box)) {
        const SDL_Rect s = Snap(box);
        b = {std::max(s.x - grow, clip.x), std::max(s.y - grow, clip.y), std::min(s.x + s.w + grow, clip.x + clip.w),
             std::min(s.y + s.h + grow, clip.y + clip.h)};
    }
    c.draw = static_cast<int>(draws_.size());
    draws_.push_back({h, b});
    sdlDraws_.push_back(c.sdl);
    commands_.push_back(std::move(c));
}

void SdlRenderer::DrawRecorded() {
    std::vector<FrameDamage::Box> damage = damage_.Compare(draws_, width_, height_);
    // SDL clips by one rectangle only: an SDL draw the damage reaches is drawn whole, over
    // pixels all drawn again, so its box joins the damage (and may reach further ones).
    std::vector<bool> redraw(draws_.size(), false);
    for (bool grew = !damage.empty(); grew;) {
        grew = false;
        for (size_t i = 0; i < draws_.size(); ++i) {
            if (!sdlDraws_[i] || redraw[i]) continue;
            for (const FrameDamage::Box& d : damage)
                if (d.Overlaps(draws_[i].box)) {
                    redraw[i] = true;
                    damage.push_back(draws_[i].box);
                    grew = true;
                    break;
                }
        }
    }
    damagedPixels_ = 0;
    if (damage.empty()) return;
    const bool whole = damage[0].x0 <= 0 && damage[0].y0 <= 0 && damage[0].x1 >= width_ && damage[0].y1 >= height_;
    if (whole) damage = {{0, 0, width_, height_}};
    std::vector<int> boxes;
    for (const FrameDamage::Box& d : damage) {
        boxes.insert(boxes.end(), {d.x0, d.y0, d.x1, d.y1});
        damagedPixels_ += static_cast<long long>(d.x1 - d.x0) * (d.y1 - d.y0);
    }
    replaying_ = true;
    if (whole)
        compositor_.ClearDamage();
    else
        compositor_.SetDamage(boxes);
    compositor_.ClearClip();
    // What lies under the last opaque picture covering the whole output, outside any clip,
    // never shows: the clear and the draws before it are left out.
    size_t first = 0;
    int depth = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::PushClip) ++depth;
        if (c.kind == Command::Kind::PopClip) --depth;
        if (depth == 0 && c.kind == Command::Kind::Picture && !c.sdl && c.draw >= 0 && c.picture->knownOpaque() == 1 &&
            (PackTint(c.color) >> 24) == 0xFF) {
            const FrameDamage::Box& b = draws_[static_cast<size_t>(c.draw)].box;
            if (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= width_ && b.y1 >= height_) first = i + 1;
        }
    }
    if (first == 0)
        compositor_.Fill(0, 0, width_, height_, PackTint(clear_));
    else
        --first;
    for (size_t i = first; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        // Outside the damage an SDL draw would blend again over its own last pixels.
        if (c.sdl && !whole && !(c.draw >= 0 && redraw[static_cast<size_t>(c.draw)])) continue;
        switch (c.kind) {
            case Command::Kind::Picture:
                replayCopy_ = c.copy;
                DrawPicture(*c.picture, c.dst, c.color, c.rotation, c.flipX, c.flipY, c.src);
                break;
            case Command::Kind::Sliced:
                replayCopy_ = c.copy;
                DrawSliced(*c.picture, c.dst, c.source, c.drawn, c.color);
                break;
            case Command::Kind::Fill: FillRect(c.dst, c.color); break;
            case Command::Kind::Geometry: DrawGeometry(c.picture.get(), c.vertices, c.indices); break;
            case Command::Kind::PushClip: PushClip(c.dst); break;
            case Command::Kind::PopClip: PopClip(); break;
        }
    }
    replaying_ = false;
    compositor_.ClearDamage();
    commands_.clear();
}

const PixmanCompositor::Image* SdlRenderer::ImageFor(const Picture& picture) {
    auto it = images_.find(picture.id());
    if (it != images_.end()) {
        it->second.lastUsed = frameNumber_;
        return it->second.image ? &it->second.image : nullptr;
    }
    int w = picture.width(), h = picture.height();
    CachedImage& entry = images_[picture.id()];
    entry.lastUsed = frameNumber_;
    if (w <= 0 || h <= 0 || picture.pixels().size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        // Remembered as missing, like a texture that cannot be made.
        if (!warnedBadPicture_) Log::Warning("Renderer: skipped a picture with no pixels: \"" + picture.name() + "\"");
        warnedBadPicture_ = true;
        return nullptr;
    }
    entry.image = PixmanCompositor::FromPixels(picture.pixels().data(), w, h);
    if (!entry.image) {
        Log::Error("Renderer: cannot make an image for \"" + picture.name() + "\"");
        return nullptr;
    }
    picture.NoteOpaque(entry.image.opaque);
    std::weak_ptr<const Picture> owner = picture.weak_from_this();
    if (!owner.expired()) {
        entry.owner = owner;
        entry.owned = true;
        // The image is then its only copy; a texture, if one is ever needed, paints it anew.
        if (picture.deferred() && !textures_.count(picture.id()) && picture.ReleasePixels()) entry.released = std::move(owner);
    }
    ++uploads_;
    return &entry.image;
}

SDL_Texture* SdlRenderer::TextureFor(const Picture& picture) {
    CachedTexture* entry = EntryFor(picture);
    return entry ? entry->texture : nullptr;
}

// Folds every field of the key into one hash, several packed to a 64-bit word. Borders are cut to
// 16 bits here, which can only cause a collision: the map still compares whole keys.
size_t SdlRenderer::CopyKeyHash::operator()(const CopyKey& k) const {
    size_t h = std::hash<uint64_t>()(k.picture);
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    // The inner cast to uint32_t stops a negative value from spreading its sign bits over the
    // other half. A w of 2 and h of 3 pack as 0x0000000200000003.
    mix(static_cast<uint64_t>(static_cast<uint32_t>(k.w)) << 32 | static_cast<uint32_t>(k.h));
    mix(static_cast<uint64_t>(k.tint) << 8 | static_cast<uint64_t>(k.flags));
    mix(static_cast<uint64_t>(static_cast<uint16_t>(k.left)) << 48 | static_cast<uint64_t>(static_cast<uint16_t>(k.top)) << 32 |
        static_cast<uint64_t>(static_cast<uint16_t>(k.right)) << 16 | static_cast<uint16_t>(k.bottom));
    mix(static_cast<uint64_t>(static_cast<uint16_t>(k.srcLeft)) << 48 | static_cast<uint64_t>(static_cast<uint16_t>(k.srcTop)) << 32 |
        static_cast<uint64_t>(static_cast<uint16_t>(k.srcRight)) << 16 | static_cast<uint16_t>(k.srcBottom));
    return h;
}

int SdlRenderer::cachedCopies() const {
    int n = 0;
    for (auto& [key, copy] : copies_)
        if (copy.texture || copy.image) ++n;
    return n;
}

SdlRenderer::Copy* SdlRenderer::CopyFor(const CopyKey& key) {
    auto [it, inserted] = copies_.try_emplace(key);
    Copy& copy = it->second;
    bool recent = !inserted && copy.lastUsed >= frameNumber_ - 1;
    if (!recent)
        copy.streak = 1;
    else if (copy.lastUsed < frameNumber_)
        ++copy.streak;
    copy.lastUsed = frameNumber_;
    if (copy.texture || copy.image) return &copy;
    bool steady = copyAfterFrames_ > 0 ? copy.streak >= copyAfterFrames_ : recent;
    if (!steady || copy.failed) return nullptr;
    return &copy;
}

// The nine parts between shared whole-pixel edges, so neighbours meet without a gap or an
// overlap (SDL's triangles leave a row out at fractional scales).
void SdlRenderer::DrawSlices(SDL_Texture* texture, const Picture& picture, const CopyKey& key, int x, int y) {
    int pw = picture.width(), ph = picture.height();
    // The left and top borders take their share first and the right and bottom get what remains,
    // so the edges below never cross. Drawn borders of 15 and 10 in a width of 20 become 15 and 5.
    int sl = std::clamp(key.srcLeft, 0, pw), sr = std::clamp(key.srcRight, 0, pw - sl);
    int st = std::clamp(key.srcTop, 0, ph), sb = std::clamp(key.srcBottom, 0, ph - st);
    int dl = std::clamp(key.left, 0, key.w), dr = std::clamp(key.right, 0, key.w - dl);
    int dt = std::clamp(key.top, 0, key.h), db = std::clamp(key.bottom, 0, key.h - dt);
    // Four edges bound three parts. A picture 30 wide with borders of 10 has edges 0, 10, 20, 30;
    // drawn at x 100, 80 wide with the same borders, they land on 100, 110, 170, 180, and the
    // middle 10 pixels stretch over 60.
    const int sx[4] = {0, sl, pw - sr, pw}, sy[4] = {0, st, ph - sb, ph};
    const int dx[4] = {x, x + dl, x + key.w - dr, x + key.w}, dy[4] = {y, y + dt, y + key.h - db, y + key.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect from{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_Rect to{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // Borders that use up the whole side leave a part with no area.
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            SDL_RenderCopy(renderer_, texture, &from, &to);
        }
}

// Renders the picture, scaled and tinted, into a texture of its own, so later frames need only a
// plain blit. It runs in the middle of a frame and must put back the render target, the blend
// modes and the clip. source only tells slices from a whole picture; the border sizes are read
// from key.
bool SdlRenderer::MakeCopy(Copy& copy, const CopyKey& key, const CachedTexture& base, const Picture& picture,
                           const SliceEdges* source) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!tex || SDL_SetRenderTarget(renderer_, tex) != 0) {
        if (tex) SDL_DestroyTexture(tex);
        copy.failed = true;  // drawn directly from now on
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    // A new target texture has undefined contents, so it starts out fully transparent.
    SDL_RenderClear(renderer_);
    // The picture's pixels replace the empty ones: tint and scale are applied once, here.
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(base.texture, (key.tint >> 16) & 0xFF, (key.tint >> 8) & 0xFF, key.tint & 0xFF);
    SDL_SetTextureAlphaMod(base.texture, key.tint >> 24);
    if (!source) {
        // Bits 1 and 2 carry the flips. Bit 4 marks a sliced key, which takes the other branch.
        int flip = (key.flags & 1 ? SDL_FLIP_HORIZONTAL : 0) | (key.flags & 2 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer_, base.texture, nullptr, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        DrawSlices(base.texture, picture, key, 0, 0);
    }
    // The base texture is shared with the direct draws, and DrawPlain relies on finding it in
    // blend mode.
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Sets the clip again from clips_ after the switch of target, so the blit that follows is
    // still cut.
    ApplyClip();
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    copy.texture = tex;
    // Transparency in the picture or a tint alpha below 255 keeps blending on; otherwise the blit
    // can simply overwrite.
    copy.opaque = base.opaque && (key.tint >> 24) == 0xFF;
    SDL_SetTextureBlendMode(tex, copy.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

// The copy is scaled and tinted by SDL, as the texture copies are, so that a picture looks the
// same both ways; only blending then differs (premultiplied rounding).
bool SdlRenderer::MakeImageCopy(Copy& copy, const CopyKey& key, const PixmanCompositor::Image& image,
                                const Picture& picture, const SliceEdges* source) {
    // The picture's own pixels while it holds them: straight alpha back from premultiplied
    // loses the colour of nearly transparent pixels, which scaling spreads.
    const bool held = picture.pixelsHeld() && picture.width() == image.width() && picture.height() == image.height();
    const std::vector<uint32_t> unpremultiplied = held ? std::vector<uint32_t>() : PixmanCompositor::ToPixels(image);
    const std::vector<uint32_t>& straight = held ? picture.pixels() : unpremultiplied;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!tex) {
        copy.failed = true;
        return false;
    }
    SDL_UpdateTexture(tex, nullptr, straight.data(), image.width() * 4);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    CachedTexture base{tex, frameNumber_, image.opaque, {}, {}, false};
    const bool made = MakeCopy(copy, key, base, picture, source);
    SDL_DestroyTexture(tex);
    if (!made) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(key.w) * static_cast<size_t>(key.h));
    const bool read = SDL_SetRenderTarget(renderer_, copy.texture) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), key.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    ApplyClip();
    SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
    if (read) copy.image = PixmanCompositor::FromPixels(pixels.data(), key.w, key.h);
    copy.failed = !copy.image;
    return !copy.failed;
}

namespace {

// The picture kept for the end of the frame (a copy when nobody shares it).
PicturePtr Keep(const Picture& picture) {
    if (PicturePtr shared = picture.weak_from_this().lock()) return shared;
    return std::make_shared<Picture>(picture.width(), picture.height(), picture.pixels(), picture.name());
}

// The box round a w x h rectangle turned about its centre.
Rect TurnedBox(Rect r, float degrees) {
    const float a = degrees * 3.14159265358979f / 180.f;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const float w = r.w * c + r.h * s, h = r.w * s + r.h * c;
    return {r.x + r.w / 2 - w / 2, r.y + r.h / 2 - h / 2, w, h};
}

}  // namespace

void SdlRenderer::CompositeCopy(const CopyKey& key, const PixmanCompositor::Image& image, const Picture& picture,
                                const SliceEdges* source, const PixmanCompositor::Look& look, const SDL_Rect& d) {
    // Replayed, a draw takes the copy it was given when written down.
    if (Copy* copy = replaying_ ? replayCopy_ : CopyFor(key)) {
        if (!replaying_) TryMakeCopy(*copy, key, image, picture, source);
        if (copy->image) {
            compositor_.Draw(copy->image, d.x, d.y);
            return;
        }
    }
    compositor_.DrawScaled(image, d.x, d.y, d.w, d.h, look);
}

void SdlRenderer::DrawPicture(const Picture& picture, Rect dst, Color tint, float rotationDegrees, bool flipX,
                              bool flipY, Rect src) {
    if (Recording()) {
        Command c;
        c.kind = Command::Kind::Picture;
        c.sdl = rotationDegrees != 0 || (src.w > 0 && src.h > 0);
        c.picture = Keep(picture);
        c.dst = dst;
        c.color = tint;
        c.rotation = rotationDegrees;
        c.flipX = flipX;
        c.flipY = flipY;
        c.src = src;
        Record(std::move(c), rotationDegrees != 0 ? TurnedBox(dst, rotationDegrees) : dst);
        return;
    }
    if (!inFrame_ || clipEmpty_ || tint.a <= 0 || dst.w <= 0 || dst.h <= 0 || !Finite(dst)) return;
    if (plain_ || rotationDegrees != 0) {
        DrawPlain(picture, dst, tint, rotationDegrees, flipX, flipY, src);
        return;
    }
    SDL_Rect d = Snap(dst);
    if (d.w <= 0 || d.h <= 0) return;
    uint32_t packed = PackTint(tint);
    int flags = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    bool part = src.w > 0 && src.h > 0;
    if (composite_ && !part) {
        const PixmanCompositor::Image* image = ImageFor(picture);
        if (!image) return;
        FlushSdl();
        ++drawCalls_;
        if (flags == 0 && packed == 0xFFFFFFFFu && d.w == image->width() && d.h == image->height()) {
            compositor_.Draw(*image, d.x, d.y);
            return;
        }
        PixmanCompositor::Look look;
        look.flags = flags;
        look.tint = packed;
        CompositeCopy(PictureKey(picture, d, packed, flags), *image, picture, nullptr, look, d);
        return;
    }
    sdlPending_ = true;
    CachedTexture* base = EntryFor(picture);
    if (!base || !base->texture) return;
    if (!part && flags == 0 && packed == 0xFFFFFFFFu && d.w == picture.width() && d.h == picture.height()) {
        SDL_SetTextureColorMod(base->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(base->texture, 255);
        SDL_SetTextureBlendMode(base->texture, base->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, base->texture, nullptr, &d);
        SDL_SetTextureBlendMode(base->texture, SDL_BLENDMODE_BLEND);
        ++drawCalls_;
        return;
    }
    if (!part) {
        const CopyKey key = PictureKey(picture, d, packed, flags);
        if (Copy* copy = CopyFor(key); copy && (copy->texture || MakeCopy(*copy, key, *base, picture, nullptr))) {
            SDL_RenderCopy(renderer_, copy->texture, nullptr, &d);
            ++drawCalls_;
            return;
        }
    }
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(base->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(base->texture, c.a);
    SDL_Rect s{};
    if (part) s = {Round(src.x), Round(src.y), Round(src.w), Round(src.h)};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, base->texture, part ? &s : nullptr, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
}

void SdlRenderer::DrawSliced(const Picture& picture, Rect dst, SliceEdges source, SliceEdges drawn, Color tint) {
    if (Recording()) {
        Command c;
        c.kind = Command::Kind::Sliced;
        c.picture = Keep(picture);
        c.dst = dst;
        c.color = tint;
        c.source = source;
        c.drawn = drawn;
        Record(std::move(c), dst);
        return;
    }
    if (!inFrame_ || clipEmpty_ || tint.a <= 0 || dst.w <= 0 || dst.h <= 0 || !Finite(dst)) return;
    if (plain_) {
        Renderer::DrawSliced(picture, dst, source, drawn, tint);
        return;
    }
    SDL_Rect d = Snap(dst);
    if (d.w <= 0 || d.h <= 0) return;
    const CopyKey key = SlicedKey(picture, d, PackTint(tint), source, drawn);
    if (composite_) {
        const PixmanCompositor::Image* image = ImageFor(picture);
        if (!image) return;
        FlushSdl();
        ++drawCalls_;
        PixmanCompositor::Look look;
        look.tint = key.tint;
        look.sliced = true;
        const int srcEdges[4] = {key.srcLeft, key.srcTop, key.srcRight, key.srcBottom};
        const int drawnEdges[4] = {key.left, key.top, key.right, key.bottom};
        std::copy(srcEdges, srcEdges + 4, look.srcEdges);
        std::copy(drawnEdges, drawnEdges + 4, look.drawnEdges);
        CompositeCopy(key, *image, picture, &source, look, d);
        return;
    }
    sdlPending_ = true;
    CachedTexture* base = EntryFor(picture);
    if (!base || !base->texture) return;
    if (Copy* copy = CopyFor(key); copy && (copy->texture || MakeCopy(*copy, key, *base, picture, &source))) {
        SDL_RenderCopy(renderer_, copy->texture, nullptr, &d);
        ++drawCalls_;
        return;
    }
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(base->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(base->texture, c.a);
    DrawSlices(base->texture, picture, key, d.x, d.y);
    ++drawCalls_;
}

void SdlRenderer::DrawPlain(const Picture& picture, Rect dst, Color tint, float rotationDegrees, bool flipX, bool flipY,
                            Rect src) {
    // The software renderer turns a picture in a temporary surface of the destination's size.
    if (software_ && rotationDegrees != 0 && (dst.w > 4.f * width_ || dst.h > 4.f * height_)) return;
    sdlPending_ = true;
    SDL_Texture* tex = TextureFor(picture);
    if (!tex) return;
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_Rect s;
    SDL_Rect* sp = nullptr;
    if (src.w > 0 && src.h > 0) {
        s = {static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
             static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        sp = &s;
    }
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on screen; ours is counter-clockwise.
    SDL_RenderCopyExF(renderer_, tex, sp, &d, -rotationDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
}

void SdlRenderer::DrawGeometry(const Picture* picture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) {
    if (Recording()) {
        Command c;
        c.kind = Command::Kind::Geometry;
        c.sdl = true;
        if (picture) c.picture = Keep(*picture);
        c.vertices = vertices;
        c.indices = indices;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vec2 p = vertices[i].position;
            x0 = i ? std::min(x0, p.x) : p.x;
            y0 = i ? std::min(y0, p.y) : p.y;
            x1 = i ? std::max(x1, p.x) : p.x;
            y1 = i ? std::max(y1, p.y) : p.y;
        }
        Record(std::move(c), {x0, y0, x1 - x0, y1 - y0});
        return;
    }
    if (!inFrame_ || clipEmpty_ || vertices.empty()) return;
    sdlPending_ = true;
    SDL_Texture* tex = nullptr;
    if (picture) {
        tex = TextureFor(*picture);
        if (!tex) return;
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    int n = static_cast<int>(vertices.size());
    for (int i : indices)
        if (i < 0 || i >= n) return;  // a broken mesh draws nothing rather than garbage
    sdlVertices_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
        sdlVertices_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, tex, sdlVertices_.data(), n, indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

void SdlRenderer::FillRect(Rect dst, Color color) {
    if (Recording()) {
        Command c;
        c.kind = Command::Kind::Fill;
        c.dst = dst;
        c.color = color;
        Record(std::move(c), dst);
        return;
    }
    if (!inFrame_ || clipEmpty_ || color.a <= 0 || dst.w <= 0 || dst.h <= 0 || !Finite(dst)) return;
    if (composite_) {
        SDL_Rect r = Snap(dst);
        if (r.w <= 0 || r.h <= 0) return;
        FlushSdl();
        compositor_.Fill(r.x, r.y, r.w, r.h, PackTint(color));
        ++drawCalls_;
        return;
    }
    sdlPending_ = true;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (plain_) {
        SDL_FRect r{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderFillRectF(renderer_, &r);
    } else {
        SDL_Rect r = Snap(dst);
        if (r.w <= 0 || r.h <= 0) return;
        // An opaque fill needs no blending.
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &r);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ++drawCalls_;
}

void SdlRenderer::PushClip(Rect clip) {
    if (Recording()) {
        Command c;
        c.kind = Command::Kind::PushClip;
        c.dst = clip;
        Record(std::move(c), {});
        return;
    }
    clips_.push_back(Intersect(clip, clips_.empty() ? ClipRect{0, 0, width_, height_} : clips_.back()));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (Recording()) {
        Command c;
        c.kind = Command::Kind::PopClip;
        Record(std::move(c), {});
        return;
    }
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (composite_) compositor_.ClearClip();
        return;
    }
    const ClipRect& c = clips_.back();
    if (composite_) compositor_.SetClip(c.x, c.y, c.w, c.h);
    // SDL reads an empty clip rectangle as "no clipping" on some backends: draw nothing instead.
    clipEmpty_ = c.w <= 0 || c.h <= 0;
    if (clipEmpty_) return;
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::EndFrame() {
    if (!renderer_ || !inFrame_) return;
    bool unchanged = false;
    if (recording_) {
        DrawRecorded();
        recording_ = false;
        unchanged = damagedPixels_ == 0;
    } else {
        damagedPixels_ = static_cast<long long>(width_) * height_;
    }
    clips_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (composite_) compositor_.ClearClip();
    sdlPending_ = false;
    inFrame_ = false;
    if (present_) {
        haveFrame_ = capture_ && ReadBack();
        capture_ = false;
        // The window still shows the last frame, the same picture.
        if (!unchanged) SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
        haveFrame_ = true;
    }
    lastDrawCalls_ = drawCalls_;
    lastUploads_ = uploads_;
    if (frameNumber_ % 30 == 0) EvictUnused();
}

void SdlRenderer::DropTextures() {
    for (auto& [id, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    for (auto& [key, copy] : copies_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    copies_.clear();
    images_.clear();
    damage_.Invalidate();
    frameRead_ = false;
    haveFrame_ = false;
}

void SdlRenderer::EvictUnused() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frameNumber_ - it->second.lastUsed > kCopyEvictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = images_.begin(); it != images_.end();) {
        const CachedImage& t = it->second;
        std::shared_ptr<const Picture> owner = t.released.lock();
        // Like textures (below): an image that is a picture's only copy stays while it lives.
        const bool onlyCopy = owner && !owner->packed();
        owner.reset();
        if ((t.owned && t.owner.expired()) || (frameNumber_ - t.lastUsed > kEvictAfterFrames && !onlyCopy))
            it = images_.erase(it);
        else
            ++it;
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        const CachedTexture& t = it->second;
        if (t.owned && t.owner.expired()) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            it = textures_.erase(it);
            continue;
        }
        if (frameNumber_ - t.lastUsed <= kEvictAfterFrames) {
            ++it;
            continue;
        }
        // A picture that waits packed comes back in a moment; one that would be painted again
        // keeps its texture while it lives.
        std::shared_ptr<const Picture> owner = t.released.lock();
        bool onlyCopy = owner && !owner->packed();
        owner.reset();
        if (!onlyCopy) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads the pixels at most once for each finished frame; later calls reuse frame_. It refuses
// during a frame, when the output is only half drawn.
bool SdlRenderer::ReadFrame() {
    if (!renderer_ || !haveFrame_ || inFrame_) return false;
    return frameRead_ || ReadBack();
}

bool SdlRenderer::ReadBack() {
    frame_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame_.data(), width_ * 4) != 0) {
        Log::Error(std::string("Renderer: cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    // The size is stored with the pixels, because RefreshOutputSize may change width_ while this
    // frame is still being read.
    frameW_ = width_;
    frameH_ = height_;
    frameRead_ = true;
    return true;
}

bool SdlRenderer::SavePng(const std::string& path) {
    if (!ReadFrame()) {
        Log::Error("Renderer: no finished frame to save as " + path +
                   (present_ ? " (a window's frame is kept only when asked for before it is drawn)" : ""));
        return false;
    }
    // libpng is loaded already (fonts and painting use it); SDL_image would add a dozen libraries.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frameW_);
    image.height = static_cast<png_uint_32>(frameH_);
    // 0xAARRGGBB words lie in memory as B, G, R, A bytes on little-endian machines.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    // Zero means the data is written as it is, without conversion to 8 bits; the row stride is 4
    // bytes a pixel.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, frame_.data(), frameW_ * 4, nullptr) != 0;
    if (!ok) Log::Error("Renderer: cannot save " + path + ": " + image.message);
    png_image_free(&image);
    return ok;
}

// Gives 0 when there is no frame or the point lies outside it, the same value as a fully
// transparent black pixel.
uint32_t SdlRenderer::ReadPixel(int x, int y) {
    if (!ReadFrame() || x < 0 || y < 0 || x >= frameW_ || y >= frameH_) return 0;
    // Rows follow each other from the top: in a frame 640 wide, (3, 2) is at 2 * 640 + 3 = 1283.
    return frame_[static_cast<size_t>(y) * static_cast<size_t>(frameW_) + static_cast<size_t>(x)];
}

}  // namespace engine
