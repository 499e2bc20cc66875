#pragma once
#include <chrono>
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
class DataDirectoryLock;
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

    // The window hidden or minimised: focus lost, then pause, as a phone leaves; sounds hold
    // and no frame runs until Show, which un-pauses, then gives focus back.
    void Hide();
    void Show();
    bool hidden() const { return hidden_; }
    // The window gained or lost the keyboard focus (a lost focus also ends every press).
    void SetFocus(bool has);
    // The frame rate the loop keeps now: the scene's, or the lower idle one while the window
    // is unfocused and nothing moves over it.
    int FrameRateNow(double secondsSincePointer) const;
    static constexpr int kUnfocusedFrameRate = 30;

    // The Back key (Escape, Android's Back): closes the window on top as its close control
    // does; false when nothing was closed.
    bool Back();
    // F11: full screen on and off; false without a window.
    bool ToggleFullScreen();
    bool fullScreen() const;
    // A new window size in pixels: everything measured from the screen is measured again.
    void Resize(int width, int height);

private:
    int Loop();
    // Waits up to waitMs for the first event when waitMs > 0.
    void PumpWindowEvents(int waitMs);
    // A hidden window's loop wakes this often for signals and answers.
    static constexpr int kHiddenWakeMs = 250;
    void ApplyViewport(int width, int height);
    void Leave();
    // Seconds of the script's clock: the scene's time, plus the time spent hidden.
    double ScriptClock() const;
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
    int TransferSave();

public:
    // The assets folder: the given one, else CATORIUM_ASSETS, else the installed or source one.
    static std::string LocateAssets(const std::string& given);

private:

    Options options_;
    // Held from set-up to the end, so it outlives the leaving save.
    std::unique_ptr<engine::DataDirectoryLock> lock_;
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
    std::function<bool()> back_;
    // The window's last place while not full screen, kept for the next start.
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    } windowedPlace_;
    void RememberWindow();
    int width_ = 540, height_ = 960;
    bool quitRequested_ = false;
    bool left_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool hidden_ = false;
    double hiddenSeconds_ = 0;
    std::chrono::steady_clock::time_point lastPointerAt_{};
    bool crashReporterInstalled_ = false;
};

}  // namespace app
