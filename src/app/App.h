#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutomationRunner.h"
#include "app/CommandLine.h"
#include "app/ScriptCommands.h"
#include "engine/platform/Services.h"

namespace engine {
class Scene;
class NotificationService;
class PreferenceStore;
class HttpClient;
class AudioDevice;
class TextRasterizer;
class SdlWindow;
class OffscreenTarget;
class SceneRenderer;
class PointerInput;
class Renderer;
class Node;
class PushMessaging;
}  // namespace engine

namespace app {

// The composition root: picks the backends, builds the scene, runs the frame loop and the
// automation script, and leaves the way a phone does (focus lost, then pause).
class App {
public:
    explicit App(Options options);
    ~App();

    // Runs the whole program; returns the exit status.
    int Run();

    // For tests: set up without running the loop, then step frames by hand.
    int SetUp();
    void Step();
    engine::Scene& scene() { return *scene_; }
    nlohmann::json Dump();
    // Draws the current frame into the offscreen surface (headless runs); false on failure.
    bool RenderOffscreen();
    // The offscreen surface's renderer after RenderOffscreen, else null.
    engine::Renderer* offscreenRenderer();
    engine::SceneRenderer& sceneRenderer() { return *sceneRenderer_; }
    const ScriptCommands& commands() const { return commands_; }
    // For the simulator: one section of the dump, whether a control is on screen, the client
    // whose answers it waits for.
    nlohmann::json DumpSection(const std::string& name);
    bool IsVisible(const std::string& name) { return FindVisible(name) != nullptr; }
    // The name of the first visible control that a press would work on, matching `pattern`
    // exactly or, when it ends in '*', by the text before it; empty when none.
    std::string FindPressable(const std::string& pattern);
    engine::HttpClient* http() { return http_.get(); }

private:
    int Loop();
    void PumpWindowEvents();
    void ApplyViewport(int width, int height);
    void Leave();
    bool Screenshot(const std::string& path, std::string& error);
    void RegisterCommands();
    engine::Node* FindVisible(const std::string& name);
    bool ScreenRectOf(engine::Node& node, engine::Rect& out);
    // Cuts a UI node's screen rectangle to the masks above it; false when nothing is left.
    bool ClipToMasks(engine::Node& node, engine::Rect& rect);
    void DumpNode(engine::Node& node, nlohmann::json& out);
    std::string LocateAssets() const { return LocateAssets(options_.assetsDir); }
    void MakeNotifications();
    int ShowReminder();

public:
    // The assets folder: the given one, else CATORIUM_ASSETS, else the installed or source one.
    static std::string LocateAssets(const std::string& given);

private:

    Options options_;
    engine::Services services_;
    std::unique_ptr<engine::PreferenceStore> preferences_;
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::Browser> browser_;
    std::unique_ptr<engine::Toaster> toaster_;
    std::unique_ptr<engine::NotificationService> notifications_;
    std::unique_ptr<engine::AudioDevice> audio_;
    std::unique_ptr<engine::TextRasterizer> text_;
    std::unique_ptr<engine::PushMessaging> messaging_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::OffscreenTarget> offscreen_;
    std::unique_ptr<engine::SceneRenderer> sceneRenderer_;
    engine::PointerInput* input_ = nullptr;
    ScriptCommands commands_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    std::unique_ptr<AutomationRunner> runner_;
    int width_ = 540, height_ = 960;
    bool quitRequested_ = false;
    bool left_ = false;
    bool paused_ = false;
    bool crashReporterInstalled_ = false;
};

}  // namespace app
