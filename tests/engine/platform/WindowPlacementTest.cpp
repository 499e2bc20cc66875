#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WindowPlacement.h"
#include "TempDir.h"

using engine::WindowPlacement;

TEST(WindowPlacementTest, APlaceComesBackOnAScreenThatIsThere) {
    const std::vector<WindowPlacement::Area> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlacement::Area saved;
        std::vector<WindowPlacement::Area> screens;
        WindowPlacement::Area expected;
    } cases[] = {
        {"inside: unchanged", {100, 50, 540, 960}, two, {100, 50, 540, 960}},
        {"on the second screen", {2000, 10, 540, 960}, two, {2000, 10, 540, 960}},
        {"across the edge: onto the screen it overlaps most", {1500, 10, 540, 960}, two, {1380, 10, 540, 960}},
        {"mostly on the second", {1700, 10, 540, 960}, two, {1920, 10, 540, 960}},
        {"the second screen is gone", {2000, 10, 540, 960}, {two[0]}, {1380, 10, 540, 960}},
        {"taller than the screen: shrunk", {0, -200, 540, 1400}, two, {0, 0, 540, 1080}},
        {"too small to find: grown", {5, 5, 2, 2}, two, {5, 5, 64, 64}},
        {"no screens known: as saved", {-5000, 0, 540, 960}, {}, {-5000, 0, 540, 960}},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        p.area = c.saved;
        p.fullScreen = true;
        WindowPlacement got = p.ClampedTo(c.screens);
        EXPECT_EQ(got.area, c.expected) << c.name;
        EXPECT_TRUE(got.fullScreen) << c.name;
    }
}

TEST(WindowPlacementTest, OnlyAWholeAndSensiblePlaceIsRestored) {
    TempDir dir;
    engine::PreferenceStore store(dir / "Preferences.json");
    EXPECT_FALSE(WindowPlacement::Load(store));
    WindowPlacement p;
    p.area = {-30, 40, 600, 800};
    p.fullScreen = true;
    p.Save(store);
    auto back = WindowPlacement::Load(store);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->area, p.area);
    EXPECT_TRUE(back->fullScreen);

    for (auto [key, value] : std::vector<std::pair<const char*, int64_t>>{
             {WindowPlacement::WIDTH_KEY, 0}, {WindowPlacement::X_KEY, int64_t(1) << 40}, {WindowPlacement::FULL_SCREEN_KEY, 3}}) {
        engine::PreferenceStore damaged(dir / "Other.json");
        p.Save(damaged);
        damaged.SetInt(key, value);
        EXPECT_FALSE(WindowPlacement::Load(damaged)) << key;
    }
    store.SetString(WindowPlacement::HEIGHT_KEY, "tall");
    EXPECT_FALSE(WindowPlacement::Load(store));
}
