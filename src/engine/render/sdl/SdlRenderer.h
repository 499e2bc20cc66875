#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/FrameDamage.h"
#include "engine/render/sdl/PixmanCompositor.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Renderer on an SDL_Renderer (a window's or a software one over a surface). Pictures become
// textures on first use and stay cached by Picture::id() until they go unused for
// kEvictAfterFrames frames; a deferred picture held by a shared pointer releases its pixels
// once uploaded, and its texture stays while the picture lives unless the picture waits
// packed (unpacking is cheap). The texture of a shared picture that is gone goes at the next
// sweep (a fading label makes a new picture every frame). Blending is straight alpha.
//
// Unrotated pictures land on whole pixels (edges rounded to the nearest pixel), and SDL copies
// them without stretching or tinting on every call: a picture drawn at the same size, flip and
// tint on two frames in a row (or twice in one) gets a copy made once at that size and tint,
// with its 9-slice parts already in place; opaque copies are drawn without blending. Sizes
// that change every frame (a squash, a pop-in) are stretched as they come. A window asks for
// more (setCopyAfterFrames): there every copy is a texture of the graphics driver, and a hop
// passes through each size for a frame or two, often two cats of a kind at once, so the rule
// above left a copy of nearly every size of a hop in the driver's memory.
//
// A software renderer (over a surface, or into a window's surface) composites with pixman
// instead of SDL's blitter: pictures are premultiplied images, their copies made by pixman too;
// SDL still draws turned pictures and triangles, in order with the rest.
//
// Compositing, a frame is first only written down: what differs from the frame before (see
// FrameDamage) is drawn again, the rest of the surface kept; a frame in which nothing changed
// draws nothing and, in a window, is not presented again. Draws SDL makes (turned pictures,
// triangles, parts of pictures) redraw the whole frame when they fall in the damage.
//
// A window renderer draws straight into the window. The window's frame is gone once
// presented, so a frame that is to be read back (screenshots) is asked for before it is drawn
// (CaptureNextFrame) and read before it is presented.
//
// Why those rules: in a window every copy is a driver texture, and with the surface's rule
// (a second draw in a row) a full field's hops left 15 to 20 MB of them within seconds; and
// copying a frame texture to the window cost about a third of the windowed CPU per frame
// under Mesa's software GL. A window picks its renderer (SdlWindow::RendererChoice): software
// without a GPU device node or under a software rasterizer, shown through the X server's shared
// memory. setPlainDrawing(true) sends every call straight to SDL; CATORIUM_PIXMAN=0 and
// CATORIUM_DAMAGE=0 switch compositing and damage off for byte comparisons; the frame
// reference test compares the fast paths with drawing whole on the game's frames.
class SdlRenderer : public Renderer {
public:
    static constexpr long long kEvictAfterFrames = 120;
    // What a window asks for (setCopyAfterFrames).
    static constexpr int kWindowCopyAfterFrames = 4;

    // Takes ownership of the SDL renderer. presentToWindow: call SDL_RenderPresent at the end
    // of each frame (false for software renderers over a surface).
    SdlRenderer(SDL_Renderer* renderer, bool presentToWindow);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    void BeginFrame(Color clear) override;
    void DrawPicture(const Picture& picture, Rect dst, Color tint, float rotationDegrees = 0, bool flipX = false,
                     bool flipY = false, Rect src = {}) override;
    void DrawGeometry(const Picture* picture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) override;
    void DrawSliced(const Picture& picture, Rect dst, SliceEdges source, SliceEdges drawn, Color tint) override;
    void FillRect(Rect dst, Color color) override;
    void PushClip(Rect clip) override;
    void PopClip() override;
    void EndFrame() override;

    bool SavePng(const std::string& path) override;
    uint32_t ReadPixel(int x, int y) override;
    int drawCalls() const override { return lastDrawCalls_; }

    // The next finished frame is kept for SavePng and ReadPixel. Needed only for a window (the
    // frame of a renderer over a surface can be read at any time).
    void CaptureNextFrame() { capture_ = true; }
    // Re-reads the output size (after the window changed size). Takes effect at once between
    // frames, otherwise at the next BeginFrame.
    void RefreshOutputSize();
    // Forgets every cached texture (the device lost them).
    void DropTextures();
    // Pictures held as textures, or as images when compositing.
    int cachedTextures() const { return static_cast<int>(textures_.size() + images_.size()); }
    // Copies made at a drawn size or tint (see above).
    int cachedCopies() const;
    // Every call straight to SDL, as given (float rectangles, tints, triangles for 9-slices):
    // the reference the copies are compared with.
    void setPlainDrawing(bool plain) {
        if (plain != plain_) damage_.Invalidate();
        plain_ = plain;
    }
    // A copy only for a size drawn on this many frames in a row (draws within one frame count
    // once); 0 for the rule above.
    void setCopyAfterFrames(int frames) { copyAfterFrames_ = frames > 0 ? frames : 0; }
    bool plainDrawing() const { return plain_; }
    // The surface a software renderer over a surface draws into (a window's is found itself).
    void setTargetSurface(SDL_Surface* surface) { surface_ = surface; }
    // Compositing with pixman where the renderer is a software one (on by default).
    void setCompositing(bool on) {
        compositeWanted_ = on;
        damage_.Invalidate();
    }
    // Whether the frame under way (or the last one) was composited with pixman.
    bool compositing() const { return composite_; }
    // Redrawing only what changed, when compositing (on by default).
    void setDamageTracking(bool on) {
        damageWanted_ = on;
        damage_.Invalidate();
    }
    // The next frame is drawn whole (the window's pixels were lost).
    void Invalidate() { damage_.Invalidate(); }
    // Pixels drawn again in the last frame (boxes added up; the whole output when drawn whole).
    long long damagedPixels() const { return damagedPixels_; }
    // Textures created in the last frame (0 in steady state).
    int uploadsLastFrame() const { return lastUploads_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
        bool opaque = false;
        // A deferred picture gives up its pixels once uploaded: the texture is then its only
        // copy, kept while the picture lives rather than painted again after a pause.
        std::weak_ptr<const Picture> released;
        // A picture shared when uploaded: once it is gone its id is never drawn again.
        std::weak_ptr<const Picture> owner;
        bool owned = false;
    };
    // A picture as drawn: its size in pixels, flips, tint and (for 9-slices) drawn borders.
    struct CopyKey {
        uint64_t picture = 0;
        int w = 0, h = 0;
        uint32_t tint = 0;
        int flags = 0;
        int left = -1, top = -1, right = -1, bottom = -1;
        int srcLeft = -1, srcTop = -1, srcRight = -1, srcBottom = -1;
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
        bool opaque = false;
        bool failed = false;
        int streak = 0;  // frames in a row it was drawn on
        PixmanCompositor::Image image;  // when compositing, in place of the texture
    };
    // A picture as a premultiplied image, kept like a texture.
    struct CachedImage {
        PixmanCompositor::Image image;
        long long lastUsed = 0;
        std::weak_ptr<const Picture> released;
        std::weak_ptr<const Picture> owner;
        bool owned = false;
    };
    struct ClipRect {
        int x, y, w, h;
    };

    CachedTexture* EntryFor(const Picture& picture);
    SDL_Texture* TextureFor(const Picture& picture);
    // The copy for a key when it is worth making (or made); null to draw directly this time.
    Copy* CopyFor(const CopyKey& key);
    bool MakeCopy(Copy& copy, const CopyKey& key, const CachedTexture& base, const Picture& picture,
                  const SliceEdges* source);
    void CompositeCopy(const CopyKey& key, const PixmanCompositor::Image& image, const Picture& picture,
                       const SliceEdges* source, const PixmanCompositor::Look& look, const SDL_Rect& d);
    bool TryMakeCopy(Copy& copy, const CopyKey& key, const PixmanCompositor::Image& image, const Picture& picture,
                     const SliceEdges* source);
    bool MakeImageCopy(Copy& copy, const CopyKey& key, const PixmanCompositor::Image& image, const Picture& picture,
                       const SliceEdges* source);
    void DrawSlices(SDL_Texture* texture, const Picture& picture, const CopyKey& key, int x, int y);
    void DrawPlain(const Picture& picture, Rect dst, Color tint, float rotationDegrees, bool flipX, bool flipY, Rect src);
    void ApplyClip();
    // A frame written down, drawn at its end.
    struct Command {
        enum class Kind : uint8_t { Picture, Sliced, Fill, Geometry, PushClip, PopClip };
        Kind kind = Kind::Picture;
        bool sdl = false;  // drawn by SDL
        PicturePtr picture;
        Rect dst{};
        Color color;
        float rotation = 0;
        bool flipX = false, flipY = false;
        Rect src{};
        SliceEdges source{}, drawn{};
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        Copy* copy = nullptr;  // the copy it was given when written down (elements of copies_ stay put)
        int draw = -1;         // its place among the frame's draws
    };
    // Whether this call is written down rather than drawn.
    bool Recording() const { return recording_ && !replaying_; }
    void Record(Command command, Rect box);
    uint64_t KeepCaches(Command& command);
    static CopyKey PictureKey(const Picture& picture, SDL_Rect d, uint32_t tint, int flags);
    static CopyKey SlicedKey(const Picture& picture, SDL_Rect d, uint32_t tint, SliceEdges source, SliceEdges drawn);
    void DrawRecorded();
    ClipRect Intersect(Rect clip, const ClipRect& outer) const;
    const PixmanCompositor::Image* ImageFor(const Picture& picture);
    // SDL queues its draws: they go out before pixman draws over them.
    void FlushSdl();
    void BindSurface();
    void EvictUnused();
    bool ReadFrame();
    bool ReadBack();

    SDL_Renderer* renderer_;
    bool present_;
    bool software_ = false;
    bool capture_ = false;
    int width_ = 0, height_ = 0;
    bool inFrame_ = false;
    bool haveFrame_ = false;      // a frame has been finished
    bool frameRead_ = false;      // frame_ holds the last finished frame
    int frameW_ = 0, frameH_ = 0;
    std::vector<uint32_t> frame_;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::unordered_map<CopyKey, Copy, CopyKeyHash> copies_;
    bool plain_ = false;
    int copyAfterFrames_ = 0;
    std::vector<ClipRect> clips_;
    bool clipEmpty_ = false;
    std::vector<SDL_Vertex> sdlVertices_;
    long long frameNumber_ = 0;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    int uploads_ = 0, lastUploads_ = 0;
    bool warnedBadPicture_ = false;
    SDL_Surface* surface_ = nullptr;
    PixmanCompositor compositor_;
    std::unordered_map<uint64_t, CachedImage> images_;
    bool compositeWanted_ = true;
    bool damageWanted_ = true;
    bool recording_ = false;
    bool replaying_ = false;
    Copy* replayCopy_ = nullptr;
    Color clear_;
    std::vector<Command> commands_;
    std::vector<FrameDamage::Draw> draws_;
    std::vector<bool> sdlDraws_;
    std::vector<ClipRect> recordClips_;
    FrameDamage damage_;
    long long damagedPixels_ = 0;
    // Copies made into images in the frame under way.
    static constexpr long long kCopyPixelsPerFrame = 540 * 960;
    int copiesMadeThisFrame_ = 0;
    long long copyPixelsThisFrame_ = 0;
    const void* boundPixels_ = nullptr;
    bool composite_ = false;
    bool sdlPending_ = false;
};

}  // namespace engine
