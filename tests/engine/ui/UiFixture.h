#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"

// A 540x960 scene with pointer input and a full-screen canvas node.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        input = &scene.Provide<engine::PointerInput>();
        input->SetViewport(540, 960);
        canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
    }
    // A UI node placed by its bottom-left corner in its parent, canvas units.
    engine::Node* Panel(engine::Node* parent, const char* name, engine::Rect r) {
        engine::Node* n = parent->AddChild(name);
        n->editRect() = engine::RectTransform::At({0, 0}, {r.w, r.h}, {r.x, r.y}, {0, 0});
        return n;
    }
    // Canvas point to window pixels at 540x960.
    static engine::Vec2 Screen(float cx, float cy) { return {cx, 960 - cy}; }
    void Tap(engine::Vec2 p) {
        input->Down(0, p);
        input->Up(0, p);
    }

    // gtest builds a fresh fixture, and so a fresh scene, for each test. input and canvas are
    // borrowed from the scene and end with it.
    engine::Scene scene;
    engine::PointerInput* input = nullptr;
    engine::Node* canvas = nullptr;
};

// Records what is drawn.
class RecordingRenderer : public engine::Renderer {
public:
    struct Geometry {
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    // Inside this class the name hides engine::Picture, which is why the overrides spell out the
    // namespace.
    struct Picture {
        engine::Rect dst;
        engine::Color tint;
    };
    // Filled in call order and never cleared here, so a second draw is found at index 1.
    std::vector<Geometry> geometry;
    std::vector<Picture> pictures;
    std::vector<engine::Rect> fills;

    // Fixed; a test that needs another output size passes it in its own DrawContext.
    int width() const override { return 540; }
    int height() const override { return 960; }
    void BeginFrame(engine::Color) override {}
    void DrawPicture(const engine::Picture&, engine::Rect dst, engine::Color tint, float, bool, bool, engine::Rect) override {
        pictures.push_back({dst, tint});
    }
    void DrawGeometry(const engine::Picture*, const std::vector<engine::Vertex>& v, const std::vector<int>& i) override {
        // Copies both arrays, so the record stays valid if the caller reuses its buffers.
        geometry.push_back({v, i});
    }
    void FillRect(engine::Rect dst, engine::Color) override { fills.push_back(dst); }
    void PushClip(engine::Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    bool SavePng(const std::string&) override { return false; }
    uint32_t ReadPixel(int, int) override { return 0; }
    int drawCalls() const override { return 0; }
};
