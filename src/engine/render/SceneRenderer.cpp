#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

bool IsUiRoot(const Node& node) { return node.isUI() && !(node.parent() && node.parent()->isUI()); }

}  // namespace

void SceneRenderer::Render(Scene& scene, Renderer& renderer, TextRasterizer* text) {
    world_.clear();
    uiRoots_.clear();
    sequence_ = 0;
    worldDrawn_ = worldCulled_ = uiDrawn_ = uiCulled_ = 0;
    clips_.clear();
    occluder_ = nullptr;

    Camera* camera = Camera::main(scene);
    if (camera && (!camera->node() || camera->node()->isDestroyed())) camera = nullptr;
    if (camera) camera->setViewport(renderer.width(), renderer.height());
    renderer.BeginFrame(camera ? camera->background : Color::Black());

    Rect view = camera ? camera->WorldView() : Rect{};
    Collect(scene.root(), view, camera != nullptr);

    float outH = static_cast<float>(renderer.height());
    float canvasH = scene.canvasSize().y;
    DrawContext ctx{renderer, text, camera, canvasH > 0 ? outH / canvasH : 1.f, outH, 1.f};

    const Vec2 canvas = scene.canvasSize();
    if (canvas.x > 0 && canvas.y > 0)
        for (Node* root : uiRoots_) FindOccluder(*root, 1, false, {0, 0, canvas.x, canvas.y});
    underOccluder_ = occluder_ != nullptr;

    if (camera && !occluder_) {
        std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.z != b.z) return a.z > b.z;
            return a.sequence < b.sequence;
        });
        for (const WorldItem& item : world_) {
            ctx.alpha = 1;
            SafeDraw(*item.graphic, ctx);
        }
        worldDrawn_ = static_cast<int>(world_.size());
    }

    for (Node* root : uiRoots_) {
        ctx.alpha = 1;
        DrawUi(*root, ctx);
    }
    renderer.EndFrame();
}

void SceneRenderer::SafeDraw(Graphic& graphic, DrawContext& ctx) {
    try {
        graphic.Draw(ctx);
    } catch (...) {
        // One broken graphic must not take the frame down; reported once, not every frame.
        if (failed_.insert(&graphic).second) Log::CurrentException("Draw of " + graphic.typeName());
    }
}

void SceneRenderer::Collect(Node& node, const Rect& view, bool cull) {
    if (!node.activeInHierarchy() || node.isDestroyed()) return;
    if (IsUiRoot(node)) uiRoots_.push_back(&node);
    // UI nodes are drawn by DrawUi; their subtrees are still walked for the world graphics
    // and UI trees that non-UI nodes inside them may hold.
    if (!node.isUI()) {
        CollectGraphics(node, view, cull);
    }
    for (size_t i = 0; i < node.children().size(); ++i) Collect(*node.children()[i], view, cull);
}

void SceneRenderer::CollectGraphics(Node& node, const Rect& view, bool cull) {
    for (const auto& c : node.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        ++sequence_;
        Rect bounds;
        if (cull && g->WorldBounds(bounds) && !bounds.Overlaps(view)) {
            ++worldCulled_;
            continue;
        }
        const DrawKey key = g->SortKey();
        world_.push_back({g, key.order, key.depth, sequence_});
    }
}

void SceneRenderer::FindOccluder(Node& node, float alpha, bool clipped, const Rect& screen) {
    if (!node.activeInHierarchy() || node.isDestroyed() || !node.isUI()) return;
    for (const auto& c : node.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* group = dynamic_cast<AlphaGroup*>(c.get())) alpha *= Clamp01(group->groupAlpha());
    }
    if (alpha <= 0) return;
    for (const auto& c : node.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        Rect r;
        if (!clipped && alpha >= 1 && g->OpaqueCanvasRect(r) && r.x <= screen.x && r.y <= screen.y &&
            r.xMax() >= screen.xMax() && r.yMax() >= screen.yMax())
            occluder_ = g;
        if (g->ClipsChildren(r)) clipped = true;
    }
    for (size_t i = 0; i < node.children().size(); ++i) FindOccluder(*node.children()[i], alpha, clipped, screen);
}

void SceneRenderer::DrawUi(Node& node, DrawContext& ctx) {
    if (!node.activeInHierarchy() || node.isDestroyed() || !node.isUI()) return;
    float outerAlpha = ctx.alpha;
    for (const auto& c : node.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* group = dynamic_cast<AlphaGroup*>(c.get())) ctx.alpha *= Clamp01(group->groupAlpha());
    }
    if (ctx.alpha <= 0) {  // nothing below can show
        ctx.alpha = outerAlpha;
        return;
    }
    int clips = 0;
    for (const auto& c : node.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        if (g == occluder_) underOccluder_ = false;
        Rect bounds;
        if (underOccluder_ || (!clips_.empty() && g->CanvasBounds(bounds) && !bounds.Overlaps(clips_.back()))) {
            ++uiCulled_;
        } else {
            SafeDraw(*g, ctx);
            ++uiDrawn_;
        }
        Rect clip;
        if (g->ClipsChildren(clip)) {
            float s = ctx.canvasScale;
            ctx.renderer.PushClip({clip.x * s, ctx.outputHeight - clip.yMax() * s, clip.w * s, clip.h * s});
            if (!clips_.empty()) {
                const Rect& outer = clips_.back();
                const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
                clip = {x0, y0, std::max(0.f, std::min(clip.xMax(), outer.xMax()) - x0), std::max(0.f, std::min(clip.yMax(), outer.yMax()) - y0)};
            }
            clips_.push_back(clip);
            ++clips;
        }
    }
    for (size_t i = 0; i < node.children().size(); ++i) DrawUi(*node.children()[i], ctx);
    for (; clips > 0; --clips) {
        ctx.renderer.PopClip();
        clips_.pop_back();
    }
    ctx.alpha = outerAlpha;
}

}  // namespace engine
