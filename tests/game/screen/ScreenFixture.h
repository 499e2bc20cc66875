#pragma once
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "game/art/ArtLibrary.h"
#include "game/screen/MainScreen.h"

namespace screentest {

// A scene with a camera, a canvas of the given width (960 high) and the main screen on it.
struct ScreenScene {
    engine::Scene scene;
    engine::Services services;
    game::ArtLibrary art;
    // Both point to things inside the scene's tree and are valid only as long as the scene is.
    engine::Camera* camera = nullptr;
    engine::Node* canvas = nullptr;
    game::MainScreen screen;

    explicit ScreenScene(float canvasWidth = 540) {
        engine::Log::SetEcho(false);
        services.headless = true;
        services.safeArea = {0, 0, canvasWidth, 960};
        scene.setServices(&services);
        scene.setCanvasSize({canvasWidth, 960});
        scene.Provide<engine::TweenRunner>();
        camera = scene.root().AddChild("MainCamera")->AddComponent<engine::Camera>();
        camera->setViewport(static_cast<int>(canvasWidth), 960);
        canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        screen = game::MainScreenBuilder::Build(scene, *canvas, art, nullptr);
    }

    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
};

}  // namespace screentest
