#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

// A scene with one node to animate, and a way to run it for a while in even steps.
class TweenScene : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    // Runs frames of the given step until at least `seconds` have passed.
    void Run(float seconds, float step) {
        for (double t = 0; t < seconds - 1e-6; t += step) scene.Frame(step);
    }
    engine::Scene scene;
    engine::Node* node = scene.root().AddChild("n");
};
