/*
 * Builds the main screen at 540 and 720 units wide, dresses it with a room, a cat, a box and
 * sample numbers, and draws it offscreen into two PNGs per width. One scene serves both pictures,
 * so the late one is painted on top of the state the first one left. The only checks are that
 * rendering and saving succeed; without the environment variable the test skips itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "engine/render/text/TtfTextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/planet/PlanetLevelUI.h"
#include "game/screen/ScreenFixture.h"

namespace {

// Renders the screen over a room and writes PNGs into the folder CATORIUM_SCREEN_SHOTS names,
// for a person to look at: the start of a game, and a late game with everything revealed.
class MainScreenLook : public ::testing::TestWithParam<int> {};

// The ASSERT macros return from this function only, so after a failed picture the caller still
// carries on to the next one.
void Shoot(screentest::ScreenScene& s, const std::string& path) {
    // The target has the size of the canvas, which the fixture makes 960 high, so one canvas unit
    // covers one pixel.
    auto target = engine::OffscreenTarget::Create(static_cast<int>(s.scene.canvasSize().x), 960);
    ASSERT_TRUE(target);
    auto text = engine::TtfTextRasterizer::Create();
    ASSERT_TRUE(text);
    engine::SceneRenderer renderer;
    renderer.Render(s.scene, target->renderer(), text.get());
    ASSERT_TRUE(target->renderer().SavePng(path)) << path;
}

TEST_P(MainScreenLook, WritesScreenshots) {
    const char* dir = std::getenv("CATORIUM_SCREEN_SHOTS");
    // An unset variable and an empty one both skip, before any folder is created.
    if (!dir || !*dir) GTEST_SKIP() << "set CATORIUM_SCREEN_SHOTS to a folder to write the screenshots";
    std::filesystem::create_directories(dir);
    const int width = GetParam();
    screentest::ScreenScene s(static_cast<float>(width));

    // The room behind, widened like the field widens it on wide screens.
    auto* back = s.scene.root().AddChild("Room")->AddComponent<engine::SpriteRenderer>();
    back->sprite = s.art.Get("room_p0_r0");
    // 0.5625 is the 540 x 960 shape. At width 720 the ratio is 0.75, so widen is 0.75 / 0.5625 =
    // 1.333 and the room grows from 10.8 x 19.2 to 14.4 x 25.6. The max keeps a narrower canvas
    // from shrinking it.
    const float widen = std::max(1.f, (width / 960.f) / 0.5625f);
    back->size = {10.8f * widen, 19.2f * widen};
    auto* cat = s.scene.root().AddChild("Cat")->AddComponent<engine::SpriteRenderer>();
    cat->sprite = s.art.Get("cat_p0_k3");
    cat->node()->setLocalPosition({-1.5f, -2.5f, 0});
    auto* box = s.scene.root().AddChild("Box")->AddComponent<engine::SpriteRenderer>();
    box->sprite = s.art.Get("box");
    box->node()->setLocalPosition({2, -4, 0});
    s.screen.mixingBarSlot->Instantiate(game::PlanetLevelUI::MixingScalePanel(), game::PlanetLevelUI::PANEL);

    s.screen.coinLabel->text = "12.75K";
    s.screen.incomeLabel->text = "128<size=20> c/sec</size>";
    s.screen.gemsLabel->text = "35";
    s.screen.bubbleFill->fillAmount = 0.62f;
    s.screen.rooms[0].boxBadge->SetActive(true);
    s.screen.rooms[0].boxBadgeLabel->text = "3";
    s.screen.rooms[1].indicator->color = {1, 0, 0, 1};
    s.Frames(2);
    const std::string prefix = std::string(dir) + "/main_" + std::to_string(width);
    Shoot(s, prefix + "_start.png");

    // Features start hidden, so the late picture has to switch each one on itself.
    for (auto& f : s.screen.features) f.node->SetActive(true);
    s.screen.feature(game::MainScreen::Feature::Shop).alarm->SetIsActive(true);
    s.screen.rooms[2].alarm->SetIsActive(true);
    s.screen.rooms[3].boxBadge->SetActive(true);
    s.screen.rooms[3].boxBadgeLabel->text = "12";
    s.screen.coinLabel->text = "987.65aa";
    s.screen.incomeLabel->text = "45.3ab<size=20> c/sec</size>";
    s.screen.gemsLabel->text = "12345";
    s.screen.bubbleFill->fillAmount = 0.9f;
    s.Frames(1);
    Shoot(s, prefix + "_late.png");
}

INSTANTIATE_TEST_SUITE_P(Widths, MainScreenLook, ::testing::Values(540, 720));

}  // namespace
