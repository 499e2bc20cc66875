#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sdl/FrameDamage.h"

using engine::FrameDamage;

namespace {

using Draws = std::vector<FrameDamage::Draw>;
using Box = FrameDamage::Box;

// Pixels damaged, boxes added up (the same box twice counts twice).
long long Area(const std::vector<Box>& boxes) {
    long long n = 0;
    for (const Box& b : boxes) n += static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    return n;
}

const Box kA{0, 0, 10, 10}, kB{5, 5, 15, 15}, kFar{50, 50, 60, 60};

struct DamageCase {
    const char* what;
    Draws before, after;
    long long damaged;
};

class FrameDamageCases : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FrameDamageCases, DamagesWhatDiffers) {
    FrameDamage damage;
    EXPECT_EQ(Area(damage.Compare(GetParam().before, 100, 100)), 100 * 100) << "the first frame is drawn whole";
    EXPECT_EQ(Area(damage.Compare(GetParam().after, 100, 100)), GetParam().damaged) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDamageCases,
    ::testing::Values(DamageCase{"the same frame", {{1, kA}, {2, kB}}, {{1, kA}, {2, kB}}, 0},
                      DamageCase{"a draw changed", {{1, kA}, {2, kFar}}, {{1, kA}, {3, kFar}}, 2 * 100},
                      DamageCase{"a draw moved", {{1, kA}, {2, kFar}}, {{1, kA}, {2, kB}}, 2 * 100},
                      DamageCase{"a draw gone", {{1, kA}, {2, kFar}}, {{1, kA}}, 100},
                      // Both draws of both frames.
                      DamageCase{"two overlapping draws swap", {{1, kA}, {2, kB}}, {{2, kB}, {1, kA}}, 4 * 100},
                      DamageCase{"two apart swap", {{1, kA}, {2, kFar}}, {{2, kFar}, {1, kA}}, 0},
                      DamageCase{"a draw the same twice", {{1, kA}, {1, kA}}, {{1, kA}}, 100}),
    [](const ::testing::TestParamInfo<DamageCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(FrameDamage, InvalidatedOrResizedIsDrawnWhole) {
    FrameDamage damage;
    const Draws frame{{1, kA}};
    damage.Compare(frame, 100, 100);
    damage.Invalidate();
    EXPECT_EQ(Area(damage.Compare(frame, 100, 100)), 100 * 100);
    EXPECT_EQ(Area(damage.Compare(frame, 100, 100)), 0);
    EXPECT_EQ(Area(damage.Compare(frame, 80, 100)), 80 * 100);
}

}  // namespace
