#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screen/DeliveryBubble.h"
#include "game/screen/MainScreenArt.h"
#include "game/screen/SafeAreaFitter.h"
#include "game/screen/WalkingAreaKeeper.h"
#include "game/field/CameraController.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/ObjectWithAlarm.h"
#include "game/ui/planet/PlanetLevelUI.h"
#include "game/screen/ScreenFixture.h"

using engine::Node;
using engine::Rect;
using game::MainScreen;
using screentest::ScreenScene;

namespace {

// The 0.01 slack absorbs float rounding at the edges: against a 540 wide canvas an inner xMax of
// 540.005 still counts as inside, 540.02 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    const float eps = 0.01f;
    return inner.x >= outer.x - eps && inner.y >= outer.y - eps && inner.xMax() <= outer.xMax() + eps &&
           inner.yMax() <= outer.yMax() + eps;
}

// Strict comparisons let neighbours share an edge: spans 0 to 10 and 10 to 20 don't overlap, since
// 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

TEST(MainScreen, EveryPieceHasItsStableName) {
    ScreenScene s;
    const MainScreen& m = s.screen;
    struct Named {
        const char* name;
        const Node* node;
    };
    std::vector<Named> expected = {
        {"MainScreen", m.root},
        {"SafeArea", m.safeArea},
        {"TopBar", m.topBar},
        {"CoinIcon", m.coinIcon},
        {"CoinLabel", m.coinLabel->node()},
        {"IncomeLabel", m.incomeLabel->node()},
        {"GemIcon", m.gemIcon},
        {"GemsLabel", m.gemsLabel->node()},
        {"DeliveryBubble", m.deliveryBubble},
        {"BubbleFill", m.bubbleFill->node()},
        {"MixingBarSlot", m.mixingBarSlot},
        {"SwitchRoomPanel", m.switchRoomPanel},
        {"SwitchRoomIndicator", m.switchRoomIndicator},
        {"ButtonsPanel", m.buttonsPanel},
        {"ShopButton", m.shopButton},
        {"UpgradesButton", m.upgradesButton},
        {"BoostersButton", m.boostersButton},
        {"MissionsButton", m.missionsButton},
        {"AchievementsButton", m.achievementsButton},
        {"PiggyBankButton", m.piggyBankButton},
        {"MapButton", m.mapButton},
        {"PediaButton", m.pediaButton},
        {"SettingsButton", m.settingsButton},
        {"FreeMoneyButton", m.freeMoneyButton},
    };
    ASSERT_EQ(m.rooms.size(), static_cast<size_t>(MainScreen::ROOM_COUNT));
    ASSERT_EQ(m.roomButtons.size(), m.rooms.size());
    std::vector<std::string> roomNames;  // kept alive for the c_str()s below
    // The reserve is needed, not just faster. The loop stores c_str() pointers while it is still
    // adding names, and a reallocation would move the strings and leave those pointers dangling.
    // With four names per room the capacity is never exceeded.
    roomNames.reserve(4 * m.rooms.size());
    for (size_t i = 0; i < m.rooms.size(); ++i) {
        const std::string k = std::to_string(i);
        for (const char* stem : {"RoomButton", "RoomIndicator", "BoxBadge", "BoxBadgeLabel"}) roomNames.push_back(stem + k);
        const auto& r = m.rooms[i];
        // Each room adds its four names in the order of the stems, so room 2 owns indices 8 to 11
        // and its indicator's name is at 4 * 2 + 1 = 9.
        expected.push_back({roomNames[4 * i].c_str(), r.button});
        expected.push_back({roomNames[4 * i + 1].c_str(), r.indicator->node()});
        expected.push_back({roomNames[4 * i + 2].c_str(), r.boxBadge});
        expected.push_back({roomNames[4 * i + 3].c_str(), r.boxBadgeLabel->node()});
        EXPECT_EQ(m.roomButtons[i], r.button);
    }
    for (const Named& n : expected) {
        // A null piece must stop the test here: a Find that also came back null would compare
        // equal to it and pass.
        ASSERT_NE(n.node, nullptr) << n.name;
        // The first match is the piece itself: automation clicking the name reaches it.
        EXPECT_EQ(s.canvas->Find(n.name), n.node) << n.name;
    }
    for (int f = 0; f < MainScreen::FEATURE_COUNT; ++f) {
        const auto& fb = m.features[static_cast<size_t>(f)];
        const std::string name = MainScreen::FeatureButtonName(static_cast<MainScreen::Feature>(f));
        ASSERT_NE(fb.node, nullptr) << name;
        EXPECT_EQ(fb.node->name(), name);
        // The tutorial hides the panel's children one by one, so each button is a direct child.
        EXPECT_EQ(fb.node->parent(), m.buttonsPanel) << name;
        EXPECT_NE(fb.node->Find(name + "Icon"), nullptr) << name;
    }
}

TEST(MainScreen, StartsWithFeaturesHiddenAndBadgesOut) {
    ScreenScene s;
    s.Frames(2);
    const MainScreen& m = s.screen;
    for (const auto& fb : m.features) {
        EXPECT_FALSE(fb.node->activeSelf()) << fb.node->name();
        ASSERT_NE(fb.button, nullptr);
        ASSERT_NE(fb.withAlarm, nullptr);
        EXPECT_EQ(fb.withAlarm->alarmUi, fb.alarm) << fb.node->name();
        EXPECT_FALSE(fb.alarm->node()->activeSelf()) << fb.node->name();
    }
    for (const auto& r : m.rooms) {
        EXPECT_TRUE(r.button->activeInHierarchy()) << r.button->name();
        EXPECT_TRUE(r.kButton->Enable()) << r.button->name();
        EXPECT_FALSE(r.boxBadge->activeSelf()) << r.button->name();
        EXPECT_FALSE(r.alarm->node()->activeSelf()) << r.button->name();
        EXPECT_EQ(r.indicator->color, engine::Color::White()) << r.button->name();
    }
    // Room 0 starts as the selected one; room 1 stands for a button that isn't selected.
    EXPECT_EQ(m.rooms[0].image->sprite, m.roomButtonSelected);
    EXPECT_EQ(m.rooms[1].image->sprite, m.roomButtonNormal);
    EXPECT_EQ(m.bubbleFill->type, engine::Image::Type::Filled);
    EXPECT_EQ(m.bubbleFill->fillMethod, engine::Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(m.bubbleFill->fillAmount, 0);
    EXPECT_TRUE(m.deliveryBubble->activeInHierarchy());
}

TEST(MainScreen, AchievementBadgeFollowsTheController) {
    ScreenScene s;
    const auto* alarm = s.screen.feature(MainScreen::Feature::Achievements).alarm;
    s.screen.SetAchievementBadge(true);
    // Both the reported state and the node's visibility are checked, since a badge could remember
    // its state without showing it.
    EXPECT_TRUE(alarm->IsActive());
    EXPECT_TRUE(alarm->node()->activeSelf());
    s.screen.SetAchievementBadge(false);
    EXPECT_FALSE(alarm->node()->activeSelf());
}

// Every piece on the canvas, the room column apart from the rest, nothing on top of another,
// at the reference size and on a wider screen.
class MainScreenLayout : public ::testing::TestWithParam<float> {};

TEST_P(MainScreenLayout, FitsTheCanvasWithoutOverlaps) {
    ScreenScene s(GetParam());
    // The fullest screen is the hard case, so every feature button is shown and the mixing panel
    // put into its slot before the frame that comes ahead of measuring.
    for (auto& f : s.screen.features) f.node->SetActive(true);
    Node* mixing = s.screen.mixingBarSlot->Instantiate(game::PlanetLevelUI::MixingScalePanel(), game::PlanetLevelUI::PANEL);
    s.Frames(1);
    const MainScreen& m = s.screen;
    const Rect canvas{0, 0, s.scene.canvasSize().x, s.scene.canvasSize().y};

    struct Piece {
        std::string name;
        Rect rect;
    };
    std::vector<Piece> pieces = {{"TopBar", m.topBar->CanvasRect()},
                                 {"MixingScalePanel", mixing->CanvasRect()},
                                 {"DeliveryBubble", m.deliveryBubble->CanvasRect()}};
    for (const auto& f : m.features) pieces.push_back({f.node->name(), f.node->CanvasRect()});
    std::vector<Piece> column;
    // The room's entry carries the button's name but the indicator's rectangle. The marker is
    // appended after the rooms, so column index i is still room i.
    for (const auto& r : m.rooms) column.push_back({r.button->name(), r.indicator->node()->CanvasRect()});
    column.push_back({"SwitchRoomIndicator", m.switchRoomIndicator->CanvasRect()});

    for (const auto* group : {&pieces, &column})
        for (const Piece& p : *group) EXPECT_TRUE(Inside(p.rect, canvas)) << p.name << " " << Describe(p.rect);
    // Each piece is held against the whole column and then against the pieces after it. Starting j
    // at i + 1 tests every pair once and never a piece against itself.
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (const Piece& c : column)
            EXPECT_FALSE(Overlap(pieces[i].rect, c.rect)) << pieces[i].name << " covers " << c.name;
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(pieces[i].rect, pieces[j].rect)) << pieces[i].name << " covers " << pieces[j].name;
    }
    // Only neighbouring rooms are compared. The bound comes from m.rooms and not from column,
    // which leaves out the marker at the end: it is meant to lie over room 0's button and would
    // always count as an overlap.
    for (size_t i = 0; i + 1 < m.rooms.size(); ++i)
        EXPECT_FALSE(Overlap(column[i].rect, column[i + 1].rect)) << column[i].name;

    // Room 0 is the bottom floor, and the marker lines up with the button it slides to.
    EXPECT_LT(m.rooms[0].button->CanvasRect().y, m.rooms[4].button->CanvasRect().y);
    // Sharing the same minimum anchor ties the marker and the buttons to the same point of their
    // parent.
    for (const auto& r : m.rooms) EXPECT_EQ(r.button->rect().anchorMin, m.switchRoomIndicator->rect().anchorMin);
    EXPECT_NEAR(m.switchRoomIndicator->CanvasRect().center().y, m.rooms[0].button->CanvasRect().center().y, 0.01f);

    // The counters stay on the bar, also with long numbers.
    const Rect bar = m.topBar->CanvasRect();
    for (const Node* n : {m.coinIcon, m.coinLabel->node(), m.incomeLabel->node(), m.gemIcon, m.gemsLabel->node()})
        EXPECT_TRUE(Inside(n->CanvasRect(), bar)) << n->name();
    EXPECT_FALSE(Overlap(m.coinLabel->node()->CanvasRect(), m.gemIcon->CanvasRect()));
}

INSTANTIATE_TEST_SUITE_P(CanvasWidths, MainScreenLayout, ::testing::Values(540.f, 720.f));

TEST(MainScreen, TheTopBarsBackingHidesTheRoomBehindTheNumbers) {
    const engine::PicturePtr bar = game::MainScreenArt::TopBar();
    ASSERT_TRUE(bar);
    // Across the middle row, inside the rounded ends, every pixel is opaque.
    const int r = static_cast<int>(game::MainScreenArt::TOP_BAR_RADIUS);
    for (int y : {r / 2 + 4, bar->height() / 2, bar->height() - r / 2 - 4})
        for (int x = r / 2; x < bar->width() - r / 2; ++x)
            ASSERT_EQ(bar->At(x, y) >> 24, 0xFFu) << x << "," << y;
}

TEST(MainScreen, KeepsClearOfANotch) {
    // A 1080 x 1920 phone with a 96 px notch and a 64 px home bar: half a unit per pixel.
    ScreenScene s;
    s.camera->setViewport(1080, 1920);
    // The safe area is in window pixels, measured from the top: y = 96 is the notch, and the
    // height of 1760 leaves 64 pixels below.
    s.services.safeArea = {0, 96, 1080, 1920 - 96 - 64};
    s.services.WindowChanged();
    s.Frames(1);
    // Canvas y runs upwards, so the notch lowers yMax and the home bar raises y. At half a unit
    // per pixel they take 96 / 2 = 48 and 64 / 2 = 32 units.
    const Rect safe = s.screen.safeArea->CanvasRect();
    EXPECT_FLOAT_EQ(safe.yMax(), 960 - 48);
    EXPECT_FLOAT_EQ(safe.y, 32);
    EXPECT_LE(s.screen.topBar->CanvasRect().yMax(), 960 - 48);

    // The window turns back to a plain one: the insets go again.
    s.services.safeArea = {0, 0, 1080, 1920};
    s.services.WindowChanged();
    s.Frames(1);
    EXPECT_EQ(s.screen.safeArea->CanvasRect(), (Rect{0, 0, 540, 960}));
}

// The fitter sleeps between window changes; each thing it reads, changed and told of, wakes it
// and gives the insets a fresh fitter works out from the same window.
TEST(SafeAreaFitter, AWindowChangeWakesItToTheSameInsetsAsAFreshFit) {
    struct Case {
        const char* what;
        std::function<void(ScreenScene&)> change;
    };
    const Case cases[] = {
        {"a notch appears", [](ScreenScene& s) { s.services.safeArea = {0, 40, 540, 900}; }},
        {"the window doubles", [](ScreenScene& s) { s.camera->setViewport(1080, 1920); }},
        {"the canvas widens", [](ScreenScene& s) { s.scene.setCanvasSize({720, 960}); }},
        {"a home bar and a wider canvas", [](ScreenScene& s) {
             s.services.safeArea = {0, 0, 540, 900};
             s.scene.setCanvasSize({720, 960});
         }},
        {"nothing at all", [](ScreenScene&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenScene s;
        // Starting from 20 pixel insets on both sides means the fitter has already done a real fit
        // before it falls asleep, so leftovers from that fit would show up in the comparison.
        s.services.safeArea = {20, 0, 500, 960};
        s.services.WindowChanged();
        s.Frames(2);
        // Without this the case would prove nothing about waking: a fitter that never slept would
        // pass as well.
        ASSERT_TRUE(s.screen.safeAreaFitter->asleep());
        c.change(s);
        s.services.WindowChanged();
        s.Frames(1);
        ScreenScene fresh;
        // The change alone doesn't bring the fresh scene to the same window. A case that leaves
        // the safe area alone keeps the 20 pixel sides in s, while fresh starts with the whole
        // window, so the safe area, viewport and canvas size are copied over too. All this happens
        // before the first frame of fresh.
        c.change(fresh);
        fresh.services.safeArea = s.services.safeArea;
        fresh.camera->setViewport(s.camera->viewportWidth(), s.camera->viewportHeight());
        fresh.scene.setCanvasSize(s.scene.canvasSize());
        fresh.Frames(1);
        EXPECT_EQ(s.screen.safeAreaFitter->insets(), fresh.screen.safeAreaFitter->insets());
        EXPECT_EQ(s.screen.safeArea->CanvasRect(), fresh.screen.safeArea->CanvasRect());
        EXPECT_TRUE(s.screen.safeAreaFitter->asleep()) << "back to sleep after the fit";
    }
}

TEST(SafeAreaFitter, OddSafeAreasFallBack) {
    using Insets = game::SafeAreaFitter::Insets;
    // Ordered comparisons with NaN are false, so a range check that only looks for values that are
    // too small or too large would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const engine::Vec2 window{540, 960}, canvas{540, 960};
    struct Case {
        const char* what;
        Rect safe;
        Insets expected;
    };
    // Window and canvas have the same size here, so pixels equal units. The top inset is the last
    // field: the notch case leaves 700 above and 960 - 700 - 260 = 0 below, and the 700 is cut to
    // MAX_INSET_SHARE of the canvas height. In the last case 540 - 30 - 480 leaves 30 on the
    // right, matching the left.
    const Case cases[] = {
        {"whole window", {0, 0, 540, 960}, {}},
        {"empty", {0, 0, 0, 0}, {}},
        {"negative size", {10, 10, -5, 900}, {}},
        {"not a number", {nan, 0, 540, 960}, {}},
        {"larger than the window", {-20, -20, 600, 1000}, {}},
        {"absurd notch is capped", {0, 700, 540, 260}, {0, 0, 0, 960 * game::SafeAreaFitter::MAX_INSET_SHARE}},
        {"sides", {30, 0, 480, 960}, {30, 0, 30, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::SafeAreaFitter::InsetsFor(c.safe, window, canvas), c.expected) << c.what;
    // A window of zero size offers no scale from pixels to units, so the answer must be no insets.
    EXPECT_EQ(game::SafeAreaFitter::InsetsFor({0, 10, 540, 950}, {0, 0}, canvas), Insets{}) << "no window";
}

TEST(DeliveryBubble, PopsWhenABoxGoesOutAndJigglesOnlyWhenNearlyFull) {
    ScreenScene s;
    auto* bubble = s.screen.bubbleMotion;
    Node* icon = s.screen.deliveryBubble->Find("BubbleIcon");
    const float dt = 1.f / 60;
    // Holds the fill at one level for 30 frames, half a second, and returns how far the icon's x
    // scale strayed from 1 at most, in either direction.
    auto maxIconSwing = [&](float fill) {
        s.screen.bubbleFill->fillAmount = fill;
        float swing = 0;
        for (int i = 0; i < 30; ++i) {
            s.Frames(1, dt);
            swing = std::max(swing, std::abs(icon->localScale().x - 1));
        }
        return swing;
    };
    // The comparison with 0 is exact on purpose: at half full the icon must not move at all.
    EXPECT_EQ(maxIconSwing(0.5f), 0);
    EXPECT_GT(maxIconSwing(0.97f), 0.02f);

    // Dropping the fill from 0.97 to 0 is the only sign given that a box went out; the test calls
    // nothing on the bubble itself.
    s.screen.bubbleFill->fillAmount = 0;
    s.Frames(4, dt);
    EXPECT_GT(bubble->node()->localScale().x, 1.05f);
    // The cast rounds the number of frames down, so two more are added to be past the end of the
    // pop, on top of the four already run.
    s.Frames(static_cast<int>(game::DeliveryBubble::POP_TIME / dt) + 2, dt);
    EXPECT_FLOAT_EQ(bubble->node()->localScale().x, 1);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1);
}

}  // namespace

namespace {

// The camera's clear area is the main screen's free area after every change that moves it,
// the frame after, also when the keeper had nothing to redo for a while before.
TEST(WalkingAreaKeeper, FollowsEveryChangeOfTheFreeArea) {
    ScreenScene s;
    auto* camera = s.camera->node()->AddComponent<game::CameraController>();
    auto* keeper = s.scene.root().AddChild("WalkingAreaKeeper")->AddComponent<game::WalkingAreaKeeper>();
    keeper->setScreen(s.screen);
    keeper->camera = camera;
    Node* elsewhere = s.canvas->AddChild("Elsewhere");
    elsewhere->editRect() = engine::RectTransform::At({0.5f, 0.5f}, {10, 10});
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"another tree moves", [&] { elsewhere->editRect().anchoredPosition.x += 5; }},
        {"bottom row lifted", [&] { s.screen.buttonsPanel->editRect().anchoredPosition = {0, 100}; }},
        {"bottom row back", [&] { s.screen.buttonsPanel->editRect().anchoredPosition = {0, 0}; }},
        {"a button joins the panel",
         [&] { s.screen.buttonsPanel->AddChild("Extra")->editRect() = engine::RectTransform::At({1, 0.5f}, {80, 80}, {-40, 0}); }},
        {"a hidden button", [&] { s.screen.shopButton->SetActive(false); }},
        {"the bubble moves", [&] { s.screen.deliveryBubble->editRect().anchoredPosition.x += 30; }},
        {"the canvas widens", [&] { s.scene.setCanvasSize({720, 960}); }},
        {"the canvas grows taller", [&] { s.scene.setCanvasSize({720, 1280}); }},
        {"the area overwritten", [&] { camera->clearScreen = {0, 0, 1, 1}; }},
        {"the extra button leaves", [&] { s.screen.buttonsPanel->Find("Extra")->Destroy(); }},
        {"a screen without the bottom row given", [&] {
             game::MainScreen bare = s.screen;
             bare.bottomRow.clear();
             bare.buttonsPanel = nullptr;
             ASSERT_NE(bare.FieldFraction(), s.screen.FieldFraction());
             keeper->setScreen(bare);
         }},
        {"the bottom row of the old screen moves", [&] { s.screen.buttonsPanel->editRect().anchoredPosition = {0, 300}; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        s.Frames(1);
        EXPECT_EQ(camera->clearScreen, keeper->screen().FieldFraction()) << what;
        s.Frames(2);
        EXPECT_EQ(camera->clearScreen, keeper->screen().FieldFraction()) << what << ", quiet frames after";
    }
}

}  // namespace
