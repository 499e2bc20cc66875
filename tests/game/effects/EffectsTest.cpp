#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controllers/EffectController.h"
#include "game/data/AchieveData.h"
#include "game/data/AnimalData.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/EffectPrefabs.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FlyCat.h"
#include "game/ui/effects/PopUpActor.h"
#include "game/ui/effects/RewardEffect.h"

using engine::Node;
using engine::Vec2;
using game::PoolObject;

namespace {

// A headless main screen: a camera, the effect layer in the middle of the canvas, coin and
// gem counters at the top, three room buttons at the bottom, and a pool of effects.
struct EffectScene {
    engine::Scene scene;
    engine::Services services;
    std::map<std::string, engine::PicturePtr> art;
    game::Pool* pool = nullptr;
    game::EffectController* effects = nullptr;
    Node* layer = nullptr;
    Node* coins = nullptr;
    Node* gems = nullptr;
    std::vector<Node*> roomButtons;

    explicit EffectScene(bool withPool = true) {
        engine::Log::SetEcho(false);
        services.headless = true;
        scene.setServices(&services);
        scene.Provide<engine::TweenRunner>();
        scene.root().AddChild("Main Camera")->AddComponent<engine::Camera>();
        for (const char* name : {"icon_coins", "icon_gems", "icon_mission_box", "icon_cat_box", "cat_0_7", "achieve_x"})
            art[name] = engine::Picture::Solid(8, 8, 0xffffffff, name);
        game::PictureLookup lookup = [this](const std::string& name) {
            auto it = art.find(name);
            return it == art.end() ? nullptr : it->second;
        };
        pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
        if (withPool) {
            for (PoolObject kind : {PoolObject::POOF_EFFECT, PoolObject::BOX_EFFECT, PoolObject::MISSION_BOX_EFFECT,
                                    PoolObject::FLY_CAT, PoolObject::REWARD_EFFECT, PoolObject::ACHIEVE_EFFECT,
                                    PoolObject::POPUP}) {
                game::PoolData data;
                data.poolObject = kind;
                data.count = 1;
                pool->objectForPool.push_back(data);
            }
            game::EffectPrefabs::RegisterAll(*pool, lookup);
        }
        Node* canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        layer = canvas->AddChild("Effects");
        layer->editRect() = engine::RectTransform::Stretch();
        coins = canvas->AddChild("Coins");
        coins->editRect() = engine::RectTransform::At({0, 1}, {100, 40}, {80, -40});
        gems = canvas->AddChild("Gems");
        gems->editRect() = engine::RectTransform::At({1, 1}, {100, 40}, {-80, -40});
        for (int r = 0; r < 3; ++r) {
            Node* b = canvas->AddChild("RoomButton" + std::to_string(r));
            b->editRect() = engine::RectTransform::At({0, 0}, {80, 80}, {100.f + 120.f * static_cast<float>(r), 60});
            roomButtons.push_back(b);
        }
        effects = scene.root().AddChild("EffectController")->AddComponent<game::EffectController>();
        effects->_effectTransform = layer;
        effects->rewardTargets = {coins, gems};
        effects->pictures = lookup;
        effects->switchRoomPanel = [this](int room) {
            return room >= 0 && room < static_cast<int>(roomButtons.size()) ? roomButtons[static_cast<size_t>(room)] : nullptr;
        };
        Frames(1);  // the pool fills
    }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
};

}  // namespace

TEST(Effects, EveryEffectGoesBackToThePoolWhenDone) {
    EffectScene s;
    game::AnimalData kind;
    kind.roomIndex = 1;
    kind.gameSprite = "cat_0_7";
    game::AchieveData achievement;
    achievement.uiSprite = "achieve_x";
    struct Case {
        PoolObject kind;
        std::function<void()> start;
    };
    const Case cases[] = {
        {PoolObject::POOF_EFFECT, [&] { s.effects->ExecutePuff({1, 2}); }},
        {PoolObject::BOX_EFFECT, [&] { s.effects->ExecuteBoxPuff({1, 2}); }},
        {PoolObject::MISSION_BOX_EFFECT, [&] { s.effects->ExecuteMissionBoxPuff({1, 2, 5}); }},
        {PoolObject::FLY_CAT, [&] { s.effects->ExecuteFlyCat({0, 0}, kind); }},
        {PoolObject::REWARD_EFFECT, [&] { s.effects->ExecuteRewardEffect(game::RewardEffect::COINS, 10); }},
        {PoolObject::ACHIEVE_EFFECT, [&] { s.effects->ExecuteAchievement({0, 0, 0}, *s.roomButtons[0], achievement); }},
    };
    for (const Case& c : cases) {
        std::string name = game::Pool::KindName(c.kind);
        ASSERT_EQ(s.pool->IdleCount(c.kind), 1u) << name;
        c.start();
        EXPECT_EQ(s.pool->IdleCount(c.kind), 0u) << name;
        s.Frames(20);
        EXPECT_EQ(s.pool->IdleCount(c.kind), 0u) << name << " ended too early";
        s.Frames(80);  // the longest, the achievement badge, takes 1.5 s
        EXPECT_EQ(s.pool->IdleCount(c.kind), 1u) << name << " did not come back";
        EXPECT_EQ(s.pool->node()->childCount(), 7) << name;
    }
    EXPECT_EQ(s.scene.Provide<engine::TweenRunner>().activeCount(), 0);
}

TEST(Effects, MergePuffStandsOnTheMergePoint) {
    EffectScene s;
    s.effects->ExecuteMissionBoxPuff({1.5f, -2, 7});
    // This effect plays while still a child of the pool, so it is found by its place in the
    // registration order rather than under the layer.
    Node* puff = s.pool->node()->child(2);
    ASSERT_TRUE(puff->activeSelf());
    // The depth of 7 passed in is dropped: the puff is placed at z = 0.
    EXPECT_EQ(puff->position(), (engine::Vec3{1.5f, -2, 0}));
}

TEST(Effects, RewardsShowTheirAmountAndFlyToTheirCounter) {
    EffectScene s;
    // The layer fills the canvas, so rewards start from its middle.
    Vec2 start = game::EffectSpace::CanvasPoint(*s.layer);

    s.effects->ExecuteRewardEffect(game::RewardEffect::BOX, 0);
    Node* box = s.layer->child(0);
    auto* fx = box->GetComponent<game::RewardEffect>();
    EXPECT_EQ(fx->image->sprite, s.art["icon_cat_box"]);
    EXPECT_EQ(fx->label->text, "");
    EXPECT_EQ(box->localScale(), (engine::Vec3{2, 2, 1}));
    s.Frames(30);
    EXPECT_EQ(game::EffectSpace::CanvasPoint(*box), start);  // shrinks in place
    // Lets the box finish, 60 frames in all. The coin reward below reuses the same instance and
    // must be the layer's first child.
    s.Frames(30);

    s.effects->ExecuteRewardEffect(game::RewardEffect::COINS, 1500);
    Node* coin = s.layer->child(0);
    EXPECT_EQ(coin->GetComponent<game::RewardEffect>()->label->text, "+ 1.5K");
    EXPECT_EQ(game::EffectSpace::CanvasPoint(*coin), start);
    // After 44 frames, about 0.73 s, the coin is nearly on the counter and nearly at its final
    // scale of 0.1, hence the tolerances.
    s.Frames(44);  // just before the end
    Vec2 at = game::EffectSpace::CanvasPoint(*coin);
    Vec2 target = game::EffectSpace::CanvasPoint(*s.coins);
    EXPECT_NEAR(at.x, target.x, 2);
    EXPECT_NEAR(at.y, target.y, 2);
    EXPECT_NEAR(coin->localScale().x, 0.1f, 0.05f);

    // Two more frames end the flight and free the only reward instance, so the gem reward can take
    // it with a new picture.
    s.Frames(2);
    s.effects->ExecuteRewardEffect(game::RewardEffect::GEMS, 3);
    EXPECT_EQ(s.layer->child(0)->GetComponent<game::RewardEffect>()->image->sprite, s.art["icon_gems"]);
}

TEST(Effects, FlyingCatLeavesTheCatAndLandsOnItsRoomButton) {
    EffectScene s;
    game::AnimalData kind;
    kind.roomIndex = 2;
    kind.gameSprite = "cat_0_7";
    s.effects->ExecuteFlyCat({2, 3}, kind);
    Node* cat = s.layer->child(0);
    EXPECT_EQ(cat->GetComponent<game::FlyCat>()->image->sprite, s.art["cat_0_7"]);
    Vec2 from = game::EffectSpace::WorldToCanvas(s.scene, {2, 3, 0});
    EXPECT_NEAR(from.x, 270 + 100, 1e-3);  // 50 canvas units per world unit at 540 x 960
    EXPECT_NEAR(from.y, 480 + 150, 1e-3);
    EXPECT_EQ(game::EffectSpace::CanvasPoint(*cat), from);
    // After 0.75 s the cat has all but reached button 2 at (340, 60), and it is still on the layer
    // to be measured.
    s.Frames(45);
    Vec2 at = game::EffectSpace::CanvasPoint(*cat);
    EXPECT_NEAR(at.x, 340, 1);
    EXPECT_NEAR(at.y, 60, 1);
    s.Frames(2);
    // The pointer stays usable after the flight because the node is pooled, not destroyed. A scale
    // left over from the flight would carry into the next cat.
    EXPECT_EQ(cat->localScale(), (engine::Vec3{1, 1, 1}));  // reset on return

    kind.roomIndex = 9;  // no such button: nothing flies
    s.effects->ExecuteFlyCat({2, 3}, kind);
    EXPECT_EQ(s.pool->IdleCount(PoolObject::FLY_CAT), 1u);
}

TEST(Effects, PopUpRisesFadesAndComesBackWhite) {
    EffectScene s;
    Node* node = s.pool->Alloc(PoolObject::POPUP);
    auto* popup = node->GetComponent<game::PopUpActor>();
    node->setPosition({1, 1, 0});
    popup->Init("+ 12");
    EXPECT_EQ(popup->label->text, "+ 12");
    s.Frames(24);  // 0.4 s: fading
    EXPECT_GT(node->position().y, 2.5f);
    EXPECT_LT(popup->label->color.a, 1);
    EXPECT_GT(popup->label->color.a, 0);
    // Makes 31 frames in all, just over half a second, by which time the pop-up has freed itself.
    s.Frames(7);
    EXPECT_EQ(s.pool->IdleCount(PoolObject::POPUP), 1u);
    // White includes full alpha; without the reset the next pop-up from this instance would start
    // out faded.
    EXPECT_EQ(popup->label->color, engine::Color::White());
    EXPECT_EQ(popup->image->color, engine::Color::White());
}

// The pop-up's UI root stands over its node's screen point after anything that moves that
// point, the main camera given way to another one included.
TEST(Effects, PopUpFollowsItsNodeThroughTheMainCamera) {
    // Init is not called, so no tween moves the node and only the changes listed below shift its
    // screen point.
    EffectScene s;
    Node* node = s.pool->Alloc(PoolObject::POPUP);
    auto* popup = node->GetComponent<game::PopUpActor>();
    ASSERT_NE(popup->canvas, nullptr);
    node->setPosition({1, 1, 0});
    engine::Camera* first = engine::Camera::main(s.scene);
    engine::Camera* second = nullptr;
    // The changes add up: each runs on the state the ones before it left, and the last needs the
    // camera made by the one before it. `second` is captured by reference, so it is read when the
    // change runs, not when the list is built.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the node moved", [&] { node->setPosition({-2, 3, 0}); }},
        {"the camera moved", [&] { first->node()->setPosition({0, 4, -10}); }},
        {"the camera zoomed", [&] { first->orthographicSize = 5; }},
        {"the viewport changed", [&] { first->setViewport(720, 1280); }},
        {"the canvas resized", [&] { s.scene.setCanvasSize({720, 1280}); }},
        {"the main camera replaced", [&] {
             // Made first, so that it cannot take the old one's memory.
             Node* n = s.scene.root().AddChild("Second Camera");
             n->setPosition({3, -3, -10});
             second = n->AddComponent<engine::Camera>();
             first->node()->Destroy();
             // The new camera must be the main one right after Destroy, before another frame runs.
             // A failed ASSERT leaves only this lambda, not the whole test.
             ASSERT_EQ(engine::Camera::main(s.scene), second);
         }},
        {"the new camera moved", [&] { second->node()->setPosition({-1, 0, -10}); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The UI root catches up during a frame, so one must pass before comparing. In the first
        // case the node at (1, 1) belongs at canvas point (270 + 50, 480 + 50) = (320, 530).
        s.Frames(1);
        EXPECT_EQ(popup->canvas->rectOrNull()->anchoredPosition,
                  game::EffectSpace::WorldToCanvas(s.scene, node->position()))
            << what;
    }
}

// Freed while it still rises or fades (a rebuilt field, a planet change), a pop-up must stop
// where it is and wait white in the pool.
class PopUpFreedEarly : public ::testing::TestWithParam<int> {};

TEST_P(PopUpFreedEarly, StopsItsTweensAndComesBackWhite) {
    EffectScene s;
    Node* node = s.pool->Alloc(PoolObject::POPUP);
    auto* popup = node->GetComponent<game::PopUpActor>();
    node->setPosition({1, 1, 0});
    popup->Init("+ 3");
    // The parameter is the number of frames played before the pop-up is freed: 5 is about 0.08 s,
    // 22 about 0.37 s.
    s.Frames(GetParam());
    s.pool->Free(PoolObject::POPUP, node);
    // Read after Free, so what counts is that nothing moves the node from then on.
    const engine::Vec3 at = node->position();
    // Longer than a whole pop-up, which is over within 31 frames, so a surviving tween would have
    // time to show itself.
    s.Frames(40);
    EXPECT_EQ(node->position(), at);
    EXPECT_EQ(popup->label->color, engine::Color::White());
    EXPECT_EQ(popup->image->color, engine::Color::White());
    // Still exactly one idle instance: the cancelled animation must not hand the node back a
    // second time.
    EXPECT_EQ(s.pool->IdleCount(PoolObject::POPUP), 1u);
}

// Rising only; rising and fading.
INSTANTIATE_TEST_SUITE_P(Frames, PopUpFreedEarly, ::testing::Values(5, 22));

TEST(Effects, AMissingPoolKindSkipsTheEffect) {
    EffectScene s(false);
    game::AnimalData kind;
    game::AchieveData achievement;
    s.effects->ExecutePuff({0, 0});
    s.effects->ExecuteRewardBox();
    s.effects->ExecuteFlyCat({0, 0}, kind);
    // Here the target is a plain canvas point, the other form of the call besides the button node
    // used above.
    s.effects->ExecuteAchievement({0, 0, 0}, Vec2{10, 10}, achievement);
    s.Frames(5);
    // The layer must stay empty even after a few frames: with no instance to take, each call does
    // nothing at all.
    EXPECT_EQ(s.layer->childCount(), 0);
}
