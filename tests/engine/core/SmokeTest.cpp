/*
 * One frame on a fresh scene must bring its count to 1.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Smoke, Frame) { engine::Scene s; s.Frame(0.1f); EXPECT_EQ(s.time().frameCount(), 1); }
