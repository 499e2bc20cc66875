#include <gtest/gtest.h>

#include "game/art/MissionArt.h"

namespace {

// A 40 x 40 picture, clear but for an opaque red square in its top-left quarter.
engine::PicturePtr Marked() {
    std::vector<uint32_t> px(40 * 40, 0);
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x) px[static_cast<size_t>(y * 40 + x)] = 0xffff0000;
    return std::make_shared<engine::Picture>(40, 40, std::move(px), "marked");
}

TEST(MissionArt, TurnsClockwiseAboutTheCentreKeepingColoursAndClearEdges) {
    auto pic = Marked();
    struct Row {
        double degrees;
        int x, y;  // centre of where the square must be
    } rows[] = {{0, 10, 10}, {90, 30, 10}, {180, 30, 30}, {270, 10, 30}};
    for (const auto& r : rows) {
        auto turned = game::MissionArt::Turned(*pic, r.degrees, 40, "t");
        ASSERT_EQ(turned->width(), 40);
        EXPECT_EQ(turned->At(r.x, r.y), 0xffff0000u) << r.degrees;
        // The opposite quarter stays clear.
        EXPECT_EQ(turned->At(40 - r.x, 40 - r.y) >> 24, 0u) << r.degrees;
    }
}

TEST(MissionArt, RollingFramesAreOneTurnAtTheRollSize) {
    auto frames = game::MissionArt::RollingFrames(Marked(), 4);
    ASSERT_EQ(frames.size(), 4u);
    const int s = game::MissionArt::ROLL_SIZE;
    for (const auto& f : frames) ASSERT_EQ(f->width(), s);
    EXPECT_EQ(frames[1]->At(s * 3 / 4, s / 4), 0xffff0000u) << "a quarter turn on";
    EXPECT_TRUE(game::MissionArt::RollingFrames(nullptr, 4).empty());
}

}  // namespace
