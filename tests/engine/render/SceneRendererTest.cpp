#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

#include "engine/core/Scene.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

// Fails on every draw, to show that one broken graphic does not take the rest of the frame with
// it.
class ThrowingGraphic : public Graphic {
public:
    void Draw(DrawContext&) override { throw std::runtime_error("broken"); }
};

// A Component so that it can be attached to a node, and an AlphaGroup so that the renderer can ask
// it for the fade of the subtree.
class FadeGroup : public Component, public AlphaGroup {
public:
    float alpha = 1;
    float groupAlpha() const override { return alpha; }
};

// A 540x960 output (50 px per world unit), a camera at the origin, the reference canvas.
class SceneRendererTest : public ::testing::Test {
protected:
    // When the ASSERT fails, gtest does not run the test body, so the tests use target without
    // checking it.
    void SetUp() override {
        target = OffscreenTarget::Create(540, 960);
        ASSERT_TRUE(target);
        camera = scene.root().AddChild("Camera")->AddComponent<Camera>();
        // Color::Rgb is given 24 bits, so the alpha byte of kBackground is masked off first.
        camera->background = Color::Rgb(kBackground & 0xFFFFFF);
    }

    // px is the side of the picture in its own pixels; the default of 50 makes a sprite of 1x1
    // world unit at scale 1.
    SpriteRenderer* Sprite(const char* name, Vec3 pos, uint32_t argb, int order = 0, int px = 50) {
        Node* n = scene.root().AddChild(name);
        n->setLocalPosition(pos);
        auto* s = n->AddComponent<SpriteRenderer>();
        s->sprite = Picture::Solid(px, px, argb);
        s->sortingOrder = order;
        return s;
    }

    FillGraphic* Fill(Node& parent, const char* name, Rect canvas, uint32_t rgb) {
        Node* n = parent.AddChild(name);
        n->editRect() = RectTransform::At({0, 0}, {canvas.w, canvas.h}, {canvas.x, canvas.y}, {0, 0});
        auto* g = n->AddComponent<FillGraphic>();
        g->color = Color::Rgb(rgb);
        return g;
    }

    // Each call renders a whole new frame, so counters read afterwards belong to the last call.
    uint32_t Draw(int x, int y) {
        renderer.Render(scene, target->renderer(), nullptr);
        return target->renderer().ReadPixel(x, y);
    }

    Scene scene;
    std::unique_ptr<OffscreenTarget> target;
    Camera* camera = nullptr;
    SceneRenderer renderer;
};

TEST_F(SceneRendererTest, SpritesLandWhereTheCameraPutsThem) {
    Sprite("red", {1, 2, 0}, kRed);  // 1x1 unit, centre at pixel (320, 380)
    renderer.Render(scene, target->renderer(), nullptr);
    auto& out = target->renderer();
    EXPECT_TRUE(Near(out.ReadPixel(320, 380), kRed)) << Hex(out.ReadPixel(320, 380));
    // The sprite covers x 295..345 and y 355..405. This point is just inside its upper left
    // corner; the next two are 3 pixels outside an edge.
    EXPECT_TRUE(Near(out.ReadPixel(297, 357), kRed));
    EXPECT_TRUE(Near(out.ReadPixel(292, 380), kBackground));  // just left of the sprite
    EXPECT_TRUE(Near(out.ReadPixel(320, 408), kBackground));  // just below

    // Moving the camera right moves the world left on screen.
    camera->node()->setLocalPosition({1, 2, -10});
    // The camera now stands over the sprite at (1, 2), which brings it to the centre of the output
    // and leaves its old place empty.
    EXPECT_TRUE(Near(Draw(270, 480), kRed));
    EXPECT_TRUE(Near(Draw(320, 380), kBackground));
}

TEST_F(SceneRendererTest, WorldOrderIsSortingOrderThenDepthThenSceneOrder) {
    struct Case {
        const char* what;
        int firstOrder;
        float firstZ;
        int secondOrder;
        float secondZ;
        uint32_t onTop;
    };
    // Both sprites have the same size and place, red added first and blue second, so the centre
    // pixel shows which was drawn last. The rows set the keys against each other: in the second,
    // red is nearer with z -5 but still loses through its order of -1.
    const Case cases[] = {
        {"higher sorting order wins though added first", 5, 0, 0, 0, kRed},
        {"lower sorting order loses though nearer", -1, -5, 0, 0, kBlue},
        {"same order: smaller z is in front", 0, -1, 0, 1, kRed},
        {"same order: larger z is behind", 0, 3, 0, 0, kBlue},
        {"all equal: the later in the scene is on top", 0, 0, 0, 0, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* holder = scene.root().AddChild("holder");
        for (int i = 0; i < 2; ++i) {
            Node* n = holder->AddChild(i == 0 ? "first" : "second");
            n->setLocalPosition({0, 0, i == 0 ? c.firstZ : c.secondZ});
            auto* s = n->AddComponent<SpriteRenderer>();
            s->sprite = Picture::Solid(50, 50, i == 0 ? kRed : kBlue);
            s->sortingOrder = i == 0 ? c.firstOrder : c.secondOrder;
        }
        EXPECT_TRUE(Near(Draw(270, 480), c.onTop)) << Hex(Draw(270, 480));
        // Takes the pair out of the scene, so that it has no part in the next row.
        holder->Destroy();
    }
}

struct FootCase {
    float foot;
    int order;
};

class FootOrder : public ::testing::TestWithParam<FootCase> {};

TEST_P(FootOrder, LowerFeetComeInFront) { EXPECT_EQ(SpriteRenderer::FootOrder(GetParam().foot), GetParam().order); }

// Halves go to the even neighbour; what is not a height stands at 0.
INSTANTIATE_TEST_SUITE_P(Feet, FootOrder,
                         ::testing::Values(FootCase{1.00f, -100}, FootCase{1.01f, -101}, FootCase{0.125f, -12},
                                           FootCase{0.375f, -38}, FootCase{-2.5f, 250}, FootCase{NAN, 0},
                                           FootCase{1e30f, -2000000000}));

// Sprites standing on a floor: the key comes from where each stands as the frame is drawn,
// whatever their sortingOrder or place in the scene says.
TEST_F(SceneRendererTest, SpritesSortedByFootPutLowerFeetInFront) {
    struct Case {
        const char* what;
        Vec3 first;   // red, 1x1 unit unless tall
        Vec3 second;  // blue
        bool firstTall;
        uint32_t onTop;
    };
    const Case cases[] = {
        {"lower foot in front though added first", {0, -0.2f, 0}, {0, 0, 0}, false, kRed},
        {"higher foot behind though added last", {0, 0, 0}, {0, 0.3f, 0}, false, kRed},
        {"same foot: the taller one stands behind", {0, 0.5f, 0}, {0, 0, 0}, true, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* holder = scene.root().AddChild("holder");
        for (int i = 0; i < 2; ++i) {
            Node* n = holder->AddChild(i == 0 ? "first" : "second");
            n->setLocalPosition(i == 0 ? c.first : c.second);
            auto* s = n->AddComponent<SpriteRenderer>();
            s->sprite = Picture::Solid(50, i == 0 && c.firstTall ? 100 : 50, i == 0 ? kRed : kBlue);
            s->sortingOrder = i == 0 ? -50 : 50;  // not read
            s->sortByFoot = true;
        }
        EXPECT_TRUE(Near(Draw(270, 470), c.onTop)) << Hex(Draw(270, 470));
        holder->Destroy();
    }
}

TEST_F(SceneRendererTest, SpriteTransformTintAndVisibility) {
    // A 2x1 unit sprite under a parent scaled by 2 and turned a quarter: 2 units wide, 4 high.
    Node* parent = scene.root().AddChild("parent");
    parent->setLocalScale(2);
    parent->setLocalRotation(90);
    Node* child = parent->AddChild("child");
    auto* s = child->AddComponent<SpriteRenderer>();
    s->sprite = Picture::Solid(100, 50, kWhite);
    s->color = Color(0, 1, 0, 0.5f);
    // Extents are half sizes in world units: 2x1 doubled is 4x2, the quarter turn makes it 2 wide
    // and 4 high, and the halves are 1 and 2.
    EXPECT_FLOAT_EQ(s->extents().x, 1);
    EXPECT_FLOAT_EQ(s->extents().y, 2);
    uint32_t half = Draw(270, 480 - 90);  // 1.8 units up: inside
    // The tint multiplies the white picture, leaving green at half alpha: 0x10 / 2 = 0x08, (0x20 +
    // 0xFF) / 2 is about 0x90, and 0x30 / 2 = 0x18.
    EXPECT_TRUE(Near(half, 0xFF089018, 6)) << Hex(half);  // half green over the background
    EXPECT_TRUE(Near(Draw(270 + 60, 480), kBackground));  // 1.2 units right: outside

    s->setEnabled(false);
    EXPECT_TRUE(Near(Draw(270, 480), kBackground));
    s->setEnabled(true);
    parent->SetActive(false);
    EXPECT_TRUE(Near(Draw(270, 480), kBackground));
    // A sprite below an inactive parent is left out of the drawing, not drawn invisibly.
    EXPECT_EQ(renderer.worldDrawn(), 0);
}

TEST_F(SceneRendererTest, SpritesOutOfViewAreSkipped) {
    Sprite("in", {0, 0, 0}, kRed);
    Sprite("far right", {6, 0, 0}, kRed);     // view is 10.8 wide: edge at 5.4, sprite from 5.5
    // Its centre at 5.6 is outside the view but its left edge is at 5.1, so culling has to go by
    // the extents and not by the centre.
    Sprite("partly in", {5.6f, 0, 0}, kRed);  // overlaps the edge: drawn
    renderer.Render(scene, target->renderer(), nullptr);
    EXPECT_EQ(renderer.worldDrawn(), 2);
    EXPECT_EQ(renderer.worldCulled(), 1);
}

TEST_F(SceneRendererTest, UiIsDrawnOverTheWorldInHierarchyOrder) {
    Sprite("world", {0, 0, 0}, kRed, 1000);
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    // Canvas (200, 400)-(300, 500) is pixel x 200..300, y 460..560 at 540x960.
    Fill(*canvas, "back", {200, 400, 100, 100}, 0x00FF00);
    Fill(*canvas, "front", {250, 400, 100, 100}, 0x0000FF);
    renderer.Render(scene, target->renderer(), nullptr);
    auto& out = target->renderer();
    EXPECT_TRUE(Near(out.ReadPixel(220, 550), kGreen));
    EXPECT_TRUE(Near(out.ReadPixel(270, 480), kBlue)) << "later sibling on top, UI over any world order";
    EXPECT_TRUE(Near(out.ReadPixel(220, 455), kBackground));

    canvas->child(1)->SetAsFirstSibling();
    EXPECT_TRUE(Near(Draw(270, 480), kGreen));
}

TEST_F(SceneRendererTest, CanvasScalesWithTheOutputHeight) {
    auto half = OffscreenTarget::Create(270, 480);
    ASSERT_TRUE(half);
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    Fill(*canvas, "box", {200, 400, 100, 100}, 0x00FF00);
    renderer.Render(scene, half->renderer(), nullptr);
    EXPECT_TRUE(Near(half->renderer().ReadPixel(105, 235), kGreen));
    EXPECT_TRUE(Near(half->renderer().ReadPixel(95, 235), kBackground));
    EXPECT_EQ(camera->viewportHeight(), 480) << "the camera follows the output";
}

TEST_F(SceneRendererTest, MasksClipTheirSubtreeAndNest) {
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    auto* outer = Fill(*canvas, "outer", {100, 100, 200, 200}, 0xFFFFFF);  // pixels 100..300, 660..860
    outer->clips = true;
    auto* inner = Fill(*outer->node(), "inner", {50, 0, 300, 100}, 0x0000FF);
    inner->clips = true;
    Fill(*inner->node(), "content", {-500, -500, 2000, 2000}, 0xFF0000);
    Fill(*canvas, "after", {0, 0, 50, 50}, 0x00FF00);  // outside any mask
    renderer.Render(scene, target->renderer(), nullptr);
    auto& out = target->renderer();
    EXPECT_TRUE(Near(out.ReadPixel(200, 820), kRed)) << "inside both masks";
    EXPECT_TRUE(Near(out.ReadPixel(120, 820), kWhite)) << "inside outer only: the inner rect starts at x 150";
    EXPECT_TRUE(Near(out.ReadPixel(320, 820), kBackground)) << "inner rect reaches x 450 but outer stops at 300";
    EXPECT_TRUE(Near(out.ReadPixel(200, 700), kWhite)) << "above the inner mask";
    EXPECT_TRUE(Near(out.ReadPixel(10, 950), kGreen)) << "the clip ends with the subtree";
}

// Rows of a list below its mask, or scrolled above it, are not drawn at all; one the mask's
// edge cuts is, and so is a graphic that does not say where it paints.
TEST_F(SceneRendererTest, UiGraphicsWhollyOutsideTheirMaskAreNotDrawn) {
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    auto* mask = Fill(*canvas, "mask", {100, 100, 200, 200}, 0xFFFFFF);
    mask->clips = true;
    struct Row {
        Rect rect;
        bool bounded;
        bool drawn;
    };
    const Row rows[] = {
        // Placed in the mask's own rectangle, 200 x 200.
        {{20, 20, 100, 40}, true, true},     // inside
        {{20, 180, 100, 40}, true, true},    // cut by the top edge
        {{20, 200, 100, 40}, true, false},   // touches the edge only
        {{20, -400, 100, 40}, true, false},  // far below
        {{20, 600, 100, 40}, false, true},   // outside, bounds not known
    };
    for (const Row& row : rows) Fill(*mask->node(), "row", row.rect, 0x0000FF)->bounded = row.bounded;
    Fill(*canvas, "after", {0, 0, 50, 50}, 0x00FF00)->bounded = true;  // outside any mask: drawn
    renderer.Render(scene, target->renderer(), nullptr);
    EXPECT_EQ(renderer.uiCulled(), 2);
    EXPECT_EQ(renderer.uiDrawn(), 1 + 3 + 1);
    EXPECT_TRUE(Near(target->renderer().ReadPixel(150, 820), kBlue));
    EXPECT_TRUE(Near(target->renderer().ReadPixel(10, 950), kGreen));
}

// Under the last graphic that paints the whole screen opaque nothing is drawn, the world
// included; what comes after it is. A translucent or partial cover hides nothing.
TEST_F(SceneRendererTest, NothingUnderAnOpaqueScreenIsDrawn) {
    Sprite("cat", {0, 0, 0}, kRed);
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    Fill(*canvas, "hud", {0, 0, 540, 100}, 0x00FF00)->bounded = true;
    auto* screen = Fill(*canvas, "screen", {0, 0, 540, 960}, 0xFFFFFF);
    screen->bounded = true;
    Fill(*canvas, "button", {0, 0, 50, 50}, 0x0000FF)->bounded = true;

    renderer.Render(scene, target->renderer(), nullptr);
    EXPECT_TRUE(renderer.occluded());
    EXPECT_EQ(renderer.worldDrawn(), 0);
    EXPECT_EQ(renderer.uiCulled(), 1);
    EXPECT_TRUE(Near(target->renderer().ReadPixel(270, 480), kWhite));
    EXPECT_TRUE(Near(target->renderer().ReadPixel(10, 950), kBlue));

    struct Case {
        const char* what;
        Rect rect;
        float alpha;
    };
    const Case hidesNothing[] = {{"translucent", {0, 0, 540, 960}, 0.5f}, {"short of the top", {0, 0, 540, 950}, 1}};
    for (const Case& c : hidesNothing) {
        screen->color.a = c.alpha;
        screen->node()->editRect() = RectTransform::At({0, 0}, {c.rect.w, c.rect.h}, {c.rect.x, c.rect.y}, {0, 0});
        renderer.Render(scene, target->renderer(), nullptr);
        EXPECT_FALSE(renderer.occluded()) << c.what;
        EXPECT_EQ(renderer.worldDrawn(), 1) << c.what;
        EXPECT_EQ(renderer.uiCulled(), 0) << c.what;
    }
}

TEST_F(SceneRendererTest, AlphaGroupsFadeTheirSubtree) {
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    Node* panel = canvas->AddChild("panel");
    panel->editRect() = RectTransform::Stretch();
    auto* fade = panel->AddComponent<FadeGroup>();
    Fill(*panel, "white", {0, 0, 100, 100}, 0xFFFFFF);
    fade->alpha = 0.5f;
    uint32_t p = Draw(50, 910);
    EXPECT_TRUE(Near(p, 0xFF889098, 6)) << Hex(p);
    fade->alpha = 0;
    EXPECT_TRUE(Near(Draw(50, 910), kBackground));
    EXPECT_EQ(renderer.uiDrawn(), 0);
}

TEST_F(SceneRendererTest, SteadyFramesUploadNothing) {
    Sprite("a", {0, 0, 0}, kRed);
    Sprite("b", {1, 1, 0}, kBlue);
    renderer.Render(scene, target->renderer(), nullptr);
    EXPECT_EQ(target->renderer().uploadsLastFrame(), 2);
    renderer.Render(scene, target->renderer(), nullptr);
    EXPECT_EQ(target->renderer().uploadsLastFrame(), 0);
    // Nothing changed: nothing is drawn, and the surface still holds the picture.
    EXPECT_EQ(target->renderer().drawCalls(), 0);
    EXPECT_EQ(target->renderer().damagedPixels(), 0);
    EXPECT_TRUE(Near(target->renderer().ReadPixel(270, 480), kRed));

    // A move damages where the sprite was and where it is, 50 x 50 pixels each.
    scene.root().Find("b")->setLocalPosition({2, 2, 0});
    renderer.Render(scene, target->renderer(), nullptr);
    EXPECT_EQ(target->renderer().damagedPixels(), 2 * 50 * 50);
    EXPECT_TRUE(Near(target->renderer().ReadPixel(320, 430), kBackground)) << "where b was";
    EXPECT_TRUE(Near(target->renderer().ReadPixel(370, 380), kBlue)) << "where b is";
    EXPECT_TRUE(Near(target->renderer().ReadPixel(270, 480), kRed));
}

TEST_F(SceneRendererTest, BrokenGraphicsDoNotStopTheFrame) {
    std::vector<std::string> logged;
    Log::SetEcho(false);
    int sub = Log::Subscribe([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Exception) logged.push_back(m);
    });
    Sprite("nowhere", {NAN, INFINITY, 0}, kRed);
    for (int i = 0; i < 40; ++i) Sprite("no depth", {0, 5, NAN}, kBlue, i % 2);
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    canvas->AddChild("broken")->AddComponent<ThrowingGraphic>();
    Fill(*canvas, "after", {0, 0, 100, 100}, 0x00FF00);
    EXPECT_TRUE(Near(Draw(50, 910), kGreen));
    EXPECT_TRUE(Near(Draw(50, 910), kGreen));
    EXPECT_EQ(logged.size(), 1u) << "reported once, not every frame";
    Log::Unsubscribe(sub);
    Log::SetEcho(true);
}

TEST(SceneRendererNoCamera, ClearsAndStillDrawsTheUi) {
    Scene scene;
    auto target = OffscreenTarget::Create(54, 96);
    ASSERT_TRUE(target);
    Node* canvas = scene.root().AddChild("Canvas");
    canvas->editRect() = RectTransform::Stretch();
    auto* box = canvas->AddChild("box");
    box->editRect() = RectTransform::At({0, 0}, {100, 100}, {0, 0}, {0, 0});
    box->AddComponent<FillGraphic>();
    SceneRenderer renderer;
    renderer.Render(scene, target->renderer(), nullptr);
    EXPECT_TRUE(Near(target->renderer().ReadPixel(5, 90), kWhite));
    EXPECT_TRUE(Near(target->renderer().ReadPixel(30, 30), 0xFF000000));
}

}  // namespace

// The camera keeps where it stands between questions; a move of its node or of an ancestor
// must show in the next answer.
TEST(CameraPlace, FollowsItsNodeAndItsAncestors) {
    engine::Scene scene;
    engine::Node* rig = scene.root().AddChild("rig");
    auto* cam = rig->AddChild("cam")->AddComponent<engine::Camera>();
    auto screenOfOrigin = [&] { return cam->WorldToScreen({0, 0, 0}); };
    // This first question also makes the camera work out its place, so the moves below are tested
    // against an answer it may have kept.
    const engine::Vec2 centred = screenOfOrigin();
    EXPECT_EQ(centred, (engine::Vec2{270, 480}));
    rig->setLocalPosition({0, 4, 0});
    // Raising the camera by 4 units lowers the origin on screen, and pixel y grows downwards,
    // hence the plus sign.
    EXPECT_EQ(screenOfOrigin(), (engine::Vec2{270, 480 + 4 * cam->pixelsPerUnit()})) << "the ancestor moved";
    cam->node()->setLocalPosition({1, 0, 0});
    // The centre of the screen is where the camera stands: (0, 4) from the rig plus (1, 0) from
    // its own node.
    EXPECT_EQ(cam->ScreenToWorld({270, 480}), (engine::Vec3{1, 4, 0})) << "the node moved";
    // WorldView().x is the left edge, half the width to the left of the camera at x 1.
    EXPECT_EQ(cam->WorldView().x, 1 - cam->WorldView().w / 2);
}
