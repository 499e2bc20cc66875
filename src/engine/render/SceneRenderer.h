#pragma once
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Node;
class Renderer;
class TextRasterizer;
class Camera;
class Graphic;
struct DrawContext;

// Draws a scene through a Renderer: the world as the main camera sees it, then the UI canvas
// on top. World graphics are ordered by their sort key (Graphic::SortKey: order, then depth,
// larger first, further back), then hierarchy order; graphics whose world bounds miss the view (or only touch its edge) are
// skipped. Each UI tree
// (a UI node whose parent is not a UI node) is drawn depth-first in hierarchy order, later
// siblings on top; a graphic that clips its children clips its node's subtree, and
// AlphaGroup components fade their subtree. Nothing a viewer cannot see is drawn: UI graphics
// wholly outside the mask they are drawn in, and everything under the last UI graphic that
// paints the whole screen opaque (the world included).
// Keep one SceneRenderer per output and reuse it: its buffers are kept between frames.
class SceneRenderer {
public:
    // Also sets the main camera's viewport to the renderer's output size.
    void Render(Scene& scene, Renderer& renderer, TextRasterizer* text);

    // Statistics of the last frame.
    int worldDrawn() const { return worldDrawn_; }
    int worldCulled() const { return worldCulled_; }
    int uiDrawn() const { return uiDrawn_; }
    // UI graphics left out: outside their mask, or under an opaque screen.
    int uiCulled() const { return uiCulled_; }
    // Whether an opaque graphic covered the screen (nothing under it was drawn).
    bool occluded() const { return occluder_ != nullptr; }

private:
    struct WorldItem {
        Graphic* graphic;
        int sortingOrder;
        float z;
        int sequence;
    };

    void Collect(Node& node, const Rect& view, bool cull);
    void CollectGraphics(Node& node, const Rect& view, bool cull);
    void DrawUi(Node& node, DrawContext& ctx);
    void FindOccluder(Node& node, float alpha, bool clipped, const Rect& screen);
    void SafeDraw(Graphic& graphic, DrawContext& ctx);

    std::vector<WorldItem> world_;
    std::vector<Node*> uiRoots_;
    std::unordered_set<const Graphic*> failed_;  // graphics whose Draw threw, already logged
    int sequence_ = 0;
    int worldDrawn_ = 0;
    int worldCulled_ = 0;
    int uiDrawn_ = 0;
    int uiCulled_ = 0;
    std::vector<Rect> clips_;  // canvas units, each inside the one before
    const Graphic* occluder_ = nullptr;
    bool underOccluder_ = false;  // the occluder is still to come in this frame's UI
};

}  // namespace engine
