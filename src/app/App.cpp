#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <unistd.h>

#include "app/AutomationHooks.h"
#include "app/SaveTransfer.h"
#include "app/SceneBuilder.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/platform/RecordingToaster.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/notify/DesktopNotificationService.h"
#include "engine/platform/notify/NoNotificationService.h"
#include "engine/platform/notify/RecordingNotificationService.h"
#include "game/services/NotificationsController.h"
#include "engine/platform/UnavailablePushMessaging.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/render/Graphic.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/render/text/TtfTextRasterizer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/IPointerHandler.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/services/Translation.h"
#include "game/field/CameraController.h"
#include "game/controllers/AudioController.h"
#include "game/ui/controls/UIObject.h"
#include "engine/audio/AudioSource.h"
#include "game/data/ConfigLoader.h"

#ifndef CATORIUM_VERSION
#define CATORIUM_VERSION "dev"
#endif
#ifndef CATORIUM_SOURCE_ASSETS
#define CATORIUM_SOURCE_ASSETS ""
#endif
#ifndef CATORIUM_INSTALLED_ASSETS
// Relative to the folder that holds the binary, not to the working directory; LocateAssets joins
// the two.
#define CATORIUM_INSTALLED_ASSETS "../share/catorium"
#endif

namespace app {
namespace {

// The only thing the signal handler touches. Loop reads it at the top of each pass and turns it
// into a normal quit, so the leaving steps run in ordinary code and not inside a handler.
std::atomic<bool> gSignalled{false};

void OnSignal(int) { gSignalled = true; }

// Presses, holds for one frame, releases.
class TapAction : public ScriptAction {
public:
    TapAction(engine::PointerInput* input, engine::Vec2 at) : input_(input), at_(at) {}
    bool Step() override {
        if (!Lands()) return true;
        if (!pressed_) {
            input_->Move(0, at_);
            input_->Down(0, at_, 1);
            pressed_ = true;
            return false;
        }
        input_->Up(0, at_);
        return true;
    }

protected:
    // Checked before the press and before the release; false ends the tap there.
    virtual bool Lands() { return true; }

    engine::PointerInput* input_;
    engine::Vec2 at_;
    bool pressed_ = false;
};

// A tap on a named node that fails when the press or the release lands on some other node
// (a window still laying out, a row moved under the pointer).
class ClickAction : public TapAction {
public:
    using Finder = std::function<engine::Node*()>;
    using HitTest = std::function<engine::Node*(engine::Vec2)>;
    ClickAction(engine::PointerInput* input, engine::Vec2 at, std::string name, Finder find, HitTest hit)
        : TapAction(input, at), name_(std::move(name)), find_(std::move(find)), hit_(std::move(hit)) {}
    std::string failure() const override { return failure_; }

private:
    static bool Related(const engine::Node* a, const engine::Node* b) {
        for (const engine::Node* p = a; p; p = p->parent())
            if (p == b) return true;
        for (const engine::Node* p = b; p; p = p->parent())
            if (p == a) return true;
        return false;
    }
    bool Lands() override {
        engine::Node* node = find_();
        engine::Node* hit = hit_(at_);
        if (node && (!hit || Related(hit, node))) return true;
        if (pressed_) input_->CancelAll();
        const std::string name = ScriptCommands::Quote(name_);
        failure_ = !node ? "click " + name + ": the node went before the release"
                         : "click " + name + (pressed_ ? ": the release" : ": the press") + " would land on " +
                               ScriptCommands::Quote(hit->name()) + ", which covers it there";
        return false;
    }

    std::string name_;
    Finder find_;
    HitTest hit_;
    std::string failure_;
};

// Presses at the start, moves in equal steps and releases at the target. With frames_ at 2 the
// calls are: press, move to the halfway point, move to the target, release. That is four calls, of
// which the first three return false.
class DragAction : public ScriptAction {
public:
    // At least two moves, so the path has a point between its ends and Step never divides by zero.
    DragAction(engine::PointerInput* input, engine::Vec2 from, engine::Vec2 to, int frames)
        : input_(input), from_(from), to_(to), frames_(std::max(frames, 2)) {}
    bool Step() override {
        if (step_ == 0) {
            input_->Move(0, from_);
            input_->Down(0, from_, 1);
        } else if (step_ <= frames_) {
            float t = static_cast<float>(step_) / static_cast<float>(frames_);
            // The position is worked out from the start point each time and not added up, so
            // rounding does not build up over a long drag.
            input_->Move(0, from_ + (to_ - from_) * t);
        } else {
            input_->Up(0, to_);
            return true;
        }
        ++step_;
        return false;
    }

private:
    engine::PointerInput* input_;
    engine::Vec2 from_, to_;
    int frames_;
    int step_ = 0;
};

// Lets n frames pass: with 3 the calls return false three times and true on the fourth. Zero or a
// negative count is done at the first call.
class FramesAction : public ScriptAction {
public:
    explicit FramesAction(long long n) : left_(n) {}
    bool Step() override { return left_-- <= 0; }

private:
    long long left_;
};

class WaitAction : public ScriptAction {
public:
    WaitAction(std::function<double()> clock, double seconds) : clock_(std::move(clock)), until_(clock_() + seconds) {}
    // Finishes on the first frame at which the wait has fully passed (the step that runs
    // after this check still belongs to the wait).
    bool Step() override { return clock_() + 1e-6 >= until_; }

private:
    std::function<double()> clock_;
    double until_;
};

// A window on its way out: still drawn, already hidden for scripts, presses and the dump.
bool Closing(const engine::Node& node) {
    auto* window = node.GetComponent<game::UIObject>();
    return window && window->IsClosing();
}

// Maps the top left and bottom right corners, since canvas y grows upwards and screen y downwards.
// Taking the lower corner first would give a negative height.
engine::Rect ToScreen(const engine::PointerInput& input, const engine::Rect& canvas) {
    engine::Vec2 a = input.CanvasToScreen({canvas.x, canvas.yMax()});
    engine::Vec2 b = input.CanvasToScreen({canvas.xMax(), canvas.y});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

// Only keeps the options; everything that can fail waits for SetUp, which has a return code to
// report it with.
App::App(Options options) : options_(std::move(options)) {}

App::~App() {
    // The client unhooks itself from the scene; the scene's components may still talk to the
    // other services while they are destroyed.
    if (http_) http_->Detach();
    scene_.reset();
    game::NotificationsController::Bind(nullptr, {});
    game::NotificationsController::SetTranslation(nullptr);
    if (crashReporterInstalled_) engine::CrashReporter::Uninstall();
}

namespace {

// Reads the link to the running binary. If that fails the result is the bare program name, so
// callers cannot count on a full path.
std::string SelfPath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("catorium") : exe.string();
}

}  // namespace

// Chooses the notification service from the option, or by default recording when headless and
// desktop otherwise. Any name other than those two selects the service without notifications, with
// no error.
void App::MakeNotifications() {
    std::string kind = options_.notifications;
    if (kind.empty()) kind = options_.headless ? "recording" : "desktop";
    if (kind == "desktop") {
        engine::DesktopNotificationService::Options o;
        o.program = SelfPath();
        // Passes on the directory that SetUp prepared, not the raw option, so services_.dataDir
        // has to be filled before this is called.
        o.programArgs = {"--data-dir", services_.dataDir};
        notifications_ = std::make_unique<engine::DesktopNotificationService>(std::move(o));
    } else if (kind == "recording") {
        notifications_ = std::make_unique<engine::RecordingNotificationService>();
    } else {
        notifications_ = std::make_unique<engine::NoNotificationService>();
    }
    services_.notifications = notifications_.get();
    services_.openParameter = options_.openParam;
    game::NotificationsController::Bind(notifications_.get(), options_.openParam);
}

// Runs instead of the game and without SetUp, so it reads the data directory from the options;
// services_.dataDir is not filled yet. The result becomes the process's exit code.
int App::ShowReminder() {
    std::vector<std::string> args;
    if (!options_.dataDir.empty()) args = {"--data-dir", options_.dataDir};
    return engine::DesktopNotificationService::ShowReminderAndWait(options_.reminderTitle, options_.reminderText,
                                                                   options_.openParam, SelfPath(), args);
}

int App::TransferSave() {
    std::string error;
    auto dataDir = engine::DataDirectory::Prepare(options_.dataDir, &error);
    if (!dataDir) {
        std::fprintf(stderr, "catorium: %s\n", error.c_str());
        return 1;
    }
    SaveTransfer::Result r;
    if (!options_.exportSave.empty()) {
        r = SaveTransfer::Export(*dataDir, options_.exportSave);
    } else {
        std::string config = options_.configDir.empty() ? game::ConfigLoader::DefaultDirectory(LocateAssets())
                                                        : options_.configDir;
        r = SaveTransfer::Import(*dataDir, options_.importSave, config);
    }
    std::fprintf(r.status == 0 ? stdout : stderr, "catorium: %s\n", r.message.c_str());
    return r.status;
}

std::string App::LocateAssets(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    if (const char* env = std::getenv("CATORIUM_ASSETS"); env && *env) return env;
    // An installed game keeps its assets beside its binary's prefix (bin/../share/catorium), so
    // a relocated or DESTDIR install still finds them; a development build falls back to the
    // source tree it was configured from. The working directory never counts.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // With the default suffix, a binary at /usr/bin/catorium gives /usr/bin/../share/catorium,
        // returned as /usr/share/catorium. The folder counts only if it contains config, so an
        // unrelated directory of that name is passed over.
        fs::path installed = exe.parent_path() / CATORIUM_INSTALLED_ASSETS;
        if (fs::is_directory(installed / "config", ec)) return installed.lexically_normal().string();
    }
    return CATORIUM_SOURCE_ASSETS;
}

int App::SetUp() {
    width_ = options_.width;
    height_ = options_.height;

    std::string error;
    auto dataDir = engine::DataDirectory::Prepare(options_.dataDir, &error);
    if (!dataDir) {
        std::fprintf(stderr, "catorium: %s\n", error.c_str());
        return 1;
    }
    lock_ = engine::DataDirectoryLock::Acquire(*dataDir, &error);
    if (!lock_) {
        std::fprintf(stderr, "catorium: %s\n", error.c_str());
        return 1;
    }
    engine::FileSystem::RemoveStaleTemporaries(*dataDir);
    services_.dataDir = *dataDir;
    services_.assetsDir = LocateAssets();
    {
        std::error_code ec;
        if (services_.assetsDir.empty() || !std::filesystem::is_directory(services_.assetsDir + "/config", ec)) {
            std::fprintf(stderr,
                         "catorium: the game's assets are not installed beside the binary (%s); "
                         "give their folder with --assets DIR or CATORIUM_ASSETS\n",
                         CATORIUM_INSTALLED_ASSETS);
            return 2;
        }
        engine::Log::Info("assets: " + services_.assetsDir);
    }
    services_.versionText = CATORIUM_VERSION;
    // As early as the data directory is known, so a crash during set-up leaves a report too.
    crashReporterInstalled_ = engine::CrashReporter::Install(services_.dataDir, services_.versionText);
    if (!crashReporterInstalled_) engine::Log::Warning("crash reporter: cannot set the signal handlers");
    messaging_ = std::make_unique<engine::UnavailablePushMessaging>();
    services_.messaging = messaging_.get();
    services_.systemLanguage = engine::SystemInfo::ResolveLanguage(options_.systemLang);
    services_.headless = options_.headless;
    services_.safeArea = engine::SystemInfo::SafeArea(width_, height_);

    preferences_ = std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::PathIn(services_.dataDir));
    services_.preferences = preferences_.get();
    http_ = std::make_unique<engine::HttpClient>();
    services_.http = http_.get();
    if (options_.headless)
        browser_ = std::make_unique<engine::RecordingBrowser>();
    else
        browser_ = std::make_unique<engine::SystemBrowser>();
    services_.browser = browser_.get();
    MakeNotifications();

    if (!options_.headless) {
        engine::SdlWindow::Options wo;
        wo.width = width_;
        wo.height = height_;
        wo.renderer = options_.renderer == "software"      ? engine::SdlWindow::RendererChoice::Software
                      : options_.renderer == "accelerated" ? engine::SdlWindow::RendererChoice::Accelerated
                                                           : engine::SdlWindow::RendererChoice::Auto;
        if (auto placed = engine::WindowPlacement::Load(*preferences_)) {
            std::vector<engine::WindowPlacement::Area> screens;
            for (auto& a : engine::SdlWindow::ScreenAreas()) screens.push_back({a.x, a.y, a.w, a.h});
            engine::WindowPlacement p = placed->ClampedTo(screens);
            wo.positioned = true;
            wo.x = p.area.x;
            wo.y = p.area.y;
            if (!options_.sizeGiven) {
                wo.width = p.area.w;
                wo.height = p.area.h;
                wo.fitToScreen = false;
            }
            wo.fullScreen = p.fullScreen;
            windowedPlace_ = {p.area.x, p.area.y, wo.width, wo.height};
        }
        window_ = engine::SdlWindow::Create(wo);
        if (!window_) {
            std::fprintf(stderr, "catorium: cannot open a window (try --headless)\n");
            return 1;
        }
        if (!window_->fullScreen()) {
            auto a = window_->place();
            windowedPlace_ = {a.x, a.y, a.w, a.h};
        }
        width_ = window_->pixelWidth();
        height_ = window_->pixelHeight();
        auto sdlAudio = std::make_unique<engine::SdlAudioDevice>();
        if (sdlAudio->isOpen())
            audio_ = std::move(sdlAudio);
        else
            audio_ = std::make_unique<engine::SilentAudioDevice>();
    } else {
        audio_ = std::make_unique<engine::SilentAudioDevice>();
    }
    services_.audio = audio_.get();
    text_ = std::make_unique<engine::TtfTextRasterizer>();
    services_.text = text_.get();

    scene_ = std::make_unique<engine::Scene>();
    scene_->setServices(&services_);
    if (options_.seedGiven) scene_->random().Seed(options_.seed);
    http_->AttachTo(*scene_);
    input_ = &scene_->Provide<engine::PointerInput>();
    sceneRenderer_ = std::make_unique<engine::SceneRenderer>();

    RegisterCommands();
    AutomationHooks hooks{commands_, dumpSections_, back_};
    SceneBuilder builder(options_);
    auto toaster = builder.MakeToaster(*scene_);
    toaster_ = std::move(toaster);
    services_.toaster = toaster_.get();
    ApplyViewport(width_, height_);
    if (auto err = builder.Build(*scene_, hooks); !err.empty()) {
        std::fprintf(stderr, "catorium: %s\n", err.c_str());
        return 2;
    }
    ApplyViewport(width_, height_);

    if (!options_.script.empty()) {
        std::unique_ptr<ScriptSource> source;
        if (options_.script == "-") {
            source = ScriptSource::FromStdin();
        } else {
            source = ScriptSource::FromFile(options_.script, error);
            if (!source) {
                std::fprintf(stderr, "catorium: %s\n", error.c_str());
                return 2;
            }
        }
        runner_ = std::make_unique<AutomationRunner>(std::move(source), commands_);
        if (auto err = runner_->Precheck()) {
            std::fprintf(stderr, "catorium: script %s: %s\n", options_.script.c_str(), err->c_str());
            return 2;
        }
    }
    return 0;
}

void App::ApplyViewport(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    scene_->setCanvasSize(engine::CanvasScaler::Expand({540.f, 960.f}, width_, height_));
    input_->SetViewport(width_, height_);
    for (auto* cam : scene_->FindObjectsOfType<engine::Camera>()) cam->setViewport(width_, height_);
    services_.safeArea = engine::SystemInfo::SafeArea(width_, height_);
    services_.WindowChanged();
    // The field's rooms keep the measure of the screen they were built on until told.
    for (auto* field : scene_->FindObjectsOfType<game::CameraController>()) field->Remeasure();
}

// One frame of the fixed length, with no script, window events, drawing or waiting. Callers that
// drive the game themselves, as the fuzzers do, use this in place of Loop.
void App::Step() {
    float dt = options_.fixedDt;
    scene_->Frame(dt);
}

int App::Run() {
    if (options_.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options_.version) {
        std::printf("catorium %s\n", CATORIUM_VERSION);
        return 0;
    }
    if (options_.showReminder >= 0) return ShowReminder();
    if (!options_.exportSave.empty() || !options_.importSave.empty()) return TransferSave();
    // Caught before set-up, so a signal during a slow start still leaves the way a phone does.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (int rc = SetUp(); rc != 0) return rc;
    return Loop();
}

void App::PumpWindowEvents(int waitMs) {
    std::vector<engine::WindowEvent> events;
    if (waitMs > 0)
        window_->WaitEvents(events, waitMs);
    else
        window_->PollEvents(events);
    using T = engine::WindowEvent::Type;
    for (auto& e : events) {
        if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp || e.type == T::Wheel)
            lastPointerAt_ = std::chrono::steady_clock::now();
        switch (e.type) {
            case T::PointerDown: input_->Down(e.pointerId, e.position, e.button); break;
            case T::PointerMove: input_->Move(e.pointerId, e.position); break;
            case T::PointerUp: input_->Up(e.pointerId, e.position); break;
            case T::Wheel: input_->Wheel(e.wheel, e.position); break;
            // A hidden window gets its focus back with Show, after the un-pause.
            case T::FocusGained:
                if (!hidden_) SetFocus(true);
                break;
            case T::FocusLost: SetFocus(false); break;
            case T::Paused: Hide(); break;
            case T::Resumed: Show(); break;
            case T::Resized:
                ApplyViewport(e.width, e.height);
                if (!window_->fullScreen()) {
                    auto a = window_->place();
                    windowedPlace_ = {a.x, a.y, a.w, a.h};
                }
                break;
            case T::Key:
                if (e.key == engine::WindowEvent::Key::Back) Back();
                if (e.key == engine::WindowEvent::Key::FullScreen) ToggleFullScreen();
                break;
            case T::Quit: quitRequested_ = true; break;
        }
    }
}

void App::SetFocus(bool has) {
    if (!has && input_) input_->CancelAll();
    if (has == focused_) return;
    focused_ = has;
    scene_->SendApplicationFocus(has);
}

void App::Hide() {
    if (hidden_ || left_) return;
    hidden_ = true;
    SetFocus(false);
    if (!paused_) scene_->SendApplicationPause(true);
    paused_ = true;
    if (audio_) audio_->SetPaused(true);
}

void App::Show() {
    if (!hidden_ || left_) return;
    hidden_ = false;
    if (audio_) audio_->SetPaused(false);
    if (paused_) scene_->SendApplicationPause(false);
    paused_ = false;
    SetFocus(true);
}

int App::FrameRateNow(double secondsSincePointer) const {
    int fps = scene_->time().targetFrameRate();
    if (focused_ || secondsSincePointer < 0.5) return fps;
    return fps > 0 ? std::min(fps, kUnfocusedFrameRate) : kUnfocusedFrameRate;
}

bool App::Back() { return back_ && back_(); }

bool App::fullScreen() const { return window_ && window_->fullScreen(); }

bool App::ToggleFullScreen() {
    if (!window_) return false;
    bool on = !window_->fullScreen();
    if (on) {
        auto a = window_->place();
        windowedPlace_ = {a.x, a.y, a.w, a.h};
    }
    if (!window_->SetFullScreen(on)) return false;
    ApplyViewport(window_->pixelWidth(), window_->pixelHeight());
    return true;
}

void App::Resize(int width, int height) {
    if (window_) {
        window_->SetSize(width, height);
        ApplyViewport(window_->pixelWidth(), window_->pixelHeight());
    } else {
        ApplyViewport(width, height);
    }
}

void App::RememberWindow() {
    if (!window_ || !preferences_) return;
    engine::WindowPlacement p;
    if (!window_->fullScreen()) {
        auto a = window_->place();
        windowedPlace_ = {a.x, a.y, a.w, a.h};
    }
    p.area = {windowedPlace_.x, windowedPlace_.y, windowedPlace_.w, windowedPlace_.h};
    p.fullScreen = window_->fullScreen();
    if (p.area.w <= 0 || p.area.h <= 0) return;
    p.Save(*preferences_);
    std::string error;
    if (!preferences_->Save(&error)) engine::Log::Warning("window place not kept: " + error);
}

double App::ScriptClock() const { return scene_->time().unscaledTime() + hiddenSeconds_; }

void App::Leave() {
    if (left_) return;
    // Sent even when the window had lost its focus already: the game saves on it, and what
    // changed since (a click into an unfocused window, an answer that came in) must be kept.
    if (input_) input_->CancelAll();
    scene_->SendApplicationFocus(false);
    focused_ = false;
    if (!paused_) scene_->SendApplicationPause(true);
    paused_ = true;
    left_ = true;
}

int App::Loop() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frames = 0;
    int exitCode = 0;
    for (;;) {
        if (gSignalled) quitRequested_ = true;
        if (window_) PumpWindowEvents(hidden_ ? kHiddenWakeMs : 0);
        if (quitRequested_) break;

        if (runner_) {
            auto state = runner_->Tick(options_.headless);
            if (state == AutomationRunner::State::Failed) {
                std::fprintf(stderr, "catorium: script %s: %s\n", options_.script.c_str(), runner_->error().c_str());
                exitCode = 2;
                break;
            }
            if (state == AutomationRunner::State::Quit) break;
            if (state == AutomationRunner::State::Finished && options_.frames < 0) break;
        } else if (options_.headless && options_.frames < 0) {
            // Nothing drives a headless run without a script: run until a signal.
        }

        float dt = options_.fixedDt;
        auto now = Clock::now();
        if (window_ && !options_.fixedDtGiven) {
            dt = std::chrono::duration<float>(now - last).count();
            dt = std::clamp(dt, 0.f, 0.1f);
        }
        if (hidden_) {
            // No frame and no drawing: the window's events wake the loop, and answers to
            // requests made on the way out still arrive.
            hiddenSeconds_ += window_ ? std::chrono::duration<double>(now - last).count() : options_.fixedDt;
            last = now;
            if (http_) http_->Poll();
            // Headless, --frames counts the turns of the loop a hidden game spends too.
            if (!window_ && options_.frames >= 0 && ++frames >= options_.frames) break;
            continue;
        }
        last = now;
        scene_->Frame(dt);
        ++frames;

        if (window_) {
            sceneRenderer_->Render(*scene_, window_->renderer(), text_.get());
            int fps = FrameRateNow(std::chrono::duration<double>(Clock::now() - lastPointerAt_).count());
            if (fps > 0) {
                auto budget = std::chrono::duration<double>(1.0 / fps);
                auto spent = Clock::now() - now;
                if (spent < budget) std::this_thread::sleep_for(budget - spent);
            }
        }
        if (options_.frames >= 0 && frames >= options_.frames) break;
    }
    if (exitCode == 0 && !options_.screenshot.empty()) {
        std::string error;
        if (!Screenshot(options_.screenshot, error)) {
            std::fprintf(stderr, "catorium: %s\n", error.c_str());
            exitCode = 1;
        }
    }
    Leave();
    RememberWindow();
    // The leaving save is the last chance to keep the game: a failure must not look like success.
    if (auto* gm = scene_->FindObjectOfType<game::GameManager>(); gm && !gm->LastSaveError().empty()) {
        std::fprintf(stderr, "catorium: the game was not saved: %s\n", gm->LastSaveError().c_str());
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

// The target is made on first use and again whenever the size differs, so headless runs without
// pictures never pay for it. After a failed creation it stays empty and the next call tries again.
bool App::RenderOffscreen() {
    if (!offscreen_ || offscreen_->width() != width_ || offscreen_->height() != height_) {
        offscreen_ = engine::OffscreenTarget::Create(width_, height_);
        if (!offscreen_) return false;
    }
    sceneRenderer_->Render(*scene_, offscreen_->renderer(), text_.get());
    return true;
}

// Null until something has been rendered offscreen. The pointer lasts only until a size change
// replaces the target.
engine::Renderer* App::offscreenRenderer() { return offscreen_ ? &offscreen_->renderer() : nullptr; }

bool App::Screenshot(const std::string& path, std::string& error) {
    bool ok;
    if (window_) {
        window_->renderer().CaptureNextFrame();
        sceneRenderer_->Render(*scene_, window_->renderer(), text_.get());
        ok = window_->renderer().SavePng(path);
    } else {
        ok = RenderOffscreen() && offscreen_->renderer().SavePng(path);
    }
    if (!ok) error = "cannot write screenshot " + ScriptCommands::Quote(path);
    return ok;
}

engine::Node* App::FindVisible(const std::string& name) {
    std::function<engine::Node*(engine::Node&)> walk = [&](engine::Node& n) -> engine::Node* {
        if (!n.activeInHierarchy() || Closing(n)) return nullptr;
        if (n.name() == name) return &n;
        for (auto& c : n.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    return walk(scene_->root());
}

bool App::ClipToMasks(engine::Node& node, engine::Rect& rect) {
    if (!node.isUI()) return true;
    for (engine::Node* p = node.parent(); p; p = p->parent()) {
        auto* mask = p->GetComponent<engine::Mask>();
        engine::Rect clip;
        if (!mask || !mask->enabled() || !mask->ClipsChildren(clip)) continue;
        clip = ToScreen(*input_, clip);
        const float x0 = std::max(rect.x, clip.x), y0 = std::max(rect.y, clip.y);
        const float x1 = std::min(rect.xMax(), clip.xMax()), y1 = std::min(rect.yMax(), clip.yMax());
        if (x1 - x0 < 1 || y1 - y0 < 1) return false;
        rect = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

// Gives a node's rectangle in screen pixels. UI nodes need no camera; others need the main camera
// and a sprite or, failing that, a collider. When it returns false, out is left as it was.
bool App::ScreenRectOf(engine::Node& node, engine::Rect& out) {
    if (node.isUI()) {
        out = ToScreen(*input_, node.CanvasRect());
        return true;
    }
    auto* cam = engine::Camera::main(*scene_);
    if (!cam) return false;
    engine::Rect b;
    if (auto* sprite = node.GetComponent<engine::SpriteRenderer>()) {
        b = sprite->bounds();
    } else if (auto* col = node.GetComponent<engine::BoxCollider2D>()) {
        b = col->bounds();
    } else {
        return false;
    }
    // World y grows upwards, so the top left corner is (x, yMax). Bounds at (1, 2) with size 3 by
    // 4 use the corners (1, 6) and (4, 2).
    engine::Vec2 a = cam->WorldToScreen({b.x, b.yMax(), 0});
    engine::Vec2 c = cam->WorldToScreen({b.xMax(), b.y, 0});
    out = {a.x, a.y, c.x - a.x, c.y - a.y};
    return true;
}

void App::DumpNode(engine::Node& node, nlohmann::json& out) {
    if (!node.activeInHierarchy() || Closing(node)) return;
    bool interesting = node.GetComponent<engine::Graphic>() || node.GetComponent<engine::BoxCollider2D>();
    for (auto& c : node.components())
        if (!interesting && dynamic_cast<engine::IPointerHandler*>(c.get())) interesting = true;
    engine::Rect r;
    if (interesting && ScreenRectOf(node, r)) {
        nlohmann::json entry = {{"name", node.name()},
                                {"rect", {std::lround(r.x), std::lround(r.y), std::lround(r.w), std::lround(r.h)}}};
        bool pressable = false;
        for (auto& c : node.components()) {
            if (!c->enabled() || !dynamic_cast<engine::IPointerHandler*>(c.get())) continue;
            auto* selectable = dynamic_cast<engine::Selectable*>(c.get());
            pressable = pressable || !selectable || selectable->interactable();
        }
        entry["pressable"] = pressable;
        // What a player reads there, and whether the translation table accounts for it.
        if (auto* label = node.GetComponent<engine::Text>(); label && !label->text.empty()) {
            entry["text"] = label->text;
            auto* translation = scene_->FindObjectOfType<game::Translation>();
            entry["fromTable"] = translation && translation->Explains(label->text);
        }
        out.push_back(std::move(entry));
    }
    for (auto& c : node.children()) DumpNode(*c, out);
}

nlohmann::json App::Dump() {
    nlohmann::json j;
    j["frame"] = scene_->time().frameCount();
    j["time"] = scene_->time().time();
    j["window"] = {{"width", width_}, {"height", height_}, {"hidden", hidden_}, {"focused", focused_}};
    {
        auto* audio = scene_->FindObjectOfType<game::AudioController>();
        engine::AudioSource* music = audio ? audio->_musicSource : nullptr;
        bool playing = music && music->isPlaying();
        bool muted = music && music->mute();
        bool held = audio_ && audio_->paused();
        j["music"] = {{"playing", playing && !muted && !held}, {"started", playing}, {"muted", muted}, {"held", held}};
    }
    nlohmann::json nodes = nlohmann::json::array();
    DumpNode(scene_->root(), nodes);
    j["scene"] = std::move(nodes);
    for (auto& [name, fn] : dumpSections_) {
        try {
            j[name] = fn();
        } catch (const std::exception& e) {
            j[name] = {{"error", e.what()}};
        }
    }
    return j;
}

std::string App::FindPressable(const std::string& pattern) {
    const bool prefix = !pattern.empty() && pattern.back() == '*';
    const std::string stem = prefix ? pattern.substr(0, pattern.size() - 1) : pattern;
    if (stem.empty()) return {};
    std::function<engine::Node*(engine::Node&)> walk = [&](engine::Node& n) -> engine::Node* {
        if (!n.activeInHierarchy() || Closing(n)) return nullptr;
        const bool match = prefix ? n.name().rfind(stem, 0) == 0 : n.name() == stem;
        if (match) {
            // A pattern picks among controls; an exact name may be any node a tap reaches.
            auto* control = n.GetComponent<engine::Selectable>();
            if (control ? control->IsInteractable() : !prefix) return &n;
        }
        for (auto& c : n.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    engine::Node* found = walk(scene_->root());
    return found ? found->name() : std::string();
}

// Runs just the named section, without walking the scene; an unknown name gives JSON null.
nlohmann::json App::DumpSection(const std::string& name) {
    for (auto& [section, fn] : dumpSections_)
        if (section == name) return fn();
    return nullptr;
}

void App::RegisterCommands() {
    commands_.Add("wait", "t", [this](const ScriptLine& l) {
        CommandResult r;
        r.action = std::make_unique<WaitAction>([this] { return ScriptClock(); }, l.Number(0));
        return r;
    });
    commands_.Add("frames", "n", [](const ScriptLine& l) {
        CommandResult r;
        r.action = std::make_unique<FramesAction>(l.Int(0));
        return r;
    });
    commands_.Add("tap", "ff", [this](const ScriptLine& l) {
        CommandResult r;
        r.action = std::make_unique<TapAction>(input_, engine::Vec2{l.Float(0), l.Float(1)});
        return r;
    });
    commands_.Add("drag", "ffff?t", [this](const ScriptLine& l) {
        double seconds = l.Has(4) ? l.Number(4) : 0.25;
        double steps = std::ceil(seconds / std::max(static_cast<double>(options_.fixedDt), 1e-6));
        int frames = static_cast<int>(std::min(steps, static_cast<double>(ScriptCommands::MAX_COUNT)));
        CommandResult r;
        r.action = std::make_unique<DragAction>(input_, engine::Vec2{l.Float(0), l.Float(1)},
                                                engine::Vec2{l.Float(2), l.Float(3)}, frames);
        return r;
    });
    commands_.Add("click", "s", [this](const ScriptLine& l) {
        const std::string name = ScriptCommands::Quote(l.args[0]);
        engine::Node* n = FindVisible(l.args[0]);
        if (!n) return CommandResult::Fail("no visible node " + name);
        engine::Rect rect;
        if (!ScreenRectOf(*n, rect)) return CommandResult::Fail("node " + name + " has no place on screen");
        if (!ClipToMasks(*n, rect))
            return CommandResult::Fail("no visible node " + name + ": it is scrolled out of its list (scroll-to it first)");
        const bool ui = n->isUI();
        CommandResult r;
        r.action = std::make_unique<ClickAction>(
            input_, rect.center(), l.args[0], [this, word = l.args[0]] { return FindVisible(word); },
            [this, ui](engine::Vec2 at) {
                engine::Node* hit = input_->RaycastUI(at);
                return hit || ui ? hit : input_->RaycastField(at);
            });
        return r;
    });
    commands_.Add("focus", "s", [this](const ScriptLine& l) {
        if (l.args[0] != "lost" && l.args[0] != "gained") return CommandResult::Fail("focus takes 'lost' or 'gained'");
        bool has = l.args[0] == "gained";
        if (!has) input_->CancelAll();
        // Told as the script says (twice in a row included); the frame rate follows it too.
        focused_ = has;
        scene_->SendApplicationFocus(has);
        return CommandResult{};
    });
    commands_.Add("pause", "", [this](const ScriptLine&) {
        paused_ = true;
        scene_->SendApplicationPause(true);
        return CommandResult{};
    });
    commands_.Add("resume", "", [this](const ScriptLine&) {
        paused_ = false;
        scene_->SendApplicationPause(false);
        return CommandResult{};
    });
    commands_.Add("key", "s", [this](const ScriptLine& l) {
        const std::string& k = l.args[0];
        if (k == "escape" || k == "back") {
            Back();
            return CommandResult{};
        }
        if (k == "f11") {
            if (!ToggleFullScreen()) return CommandResult::Fail("f11: there is no window to make full screen");
            return CommandResult{};
        }
        return CommandResult::Fail("key takes escape, back or f11");
    });
    commands_.Add("resize", "ii", [this](const ScriptLine& l) {
        if (l.Int(0) < 64 || l.Int(1) < 64 || l.Int(0) > 8192 || l.Int(1) > 8192)
            return CommandResult::Fail("resize wants a width and a height between 64 and 8192");
        Resize(l.Int(0), l.Int(1));
        return CommandResult{};
    });
    commands_.Add("hide", "", [this](const ScriptLine&) {
        Hide();
        return CommandResult{};
    });
    commands_.Add("show", "", [this](const ScriptLine&) {
        Show();
        return CommandResult{};
    });
    commands_.Add("screenshot", "s", [this](const ScriptLine& l) {
        std::string error;
        if (!Screenshot(l.args[0], error)) return CommandResult::Fail(error);
        return CommandResult{};
    });
    commands_.Add("dump", "s", [this](const ScriptLine& l) {
        std::string text = Dump().dump();
        if (l.args[0] == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            return CommandResult{};
        }
        std::ofstream out(l.args[0], std::ios::binary | std::ios::trunc);
        out << text << '\n';
        if (!out) return CommandResult::Fail("cannot write dump " + ScriptCommands::Quote(l.args[0]));
        return CommandResult{};
    });
    commands_.Add("quit", "", [](const ScriptLine&) {
        CommandResult r;
        r.quit = true;
        return r;
    });
}

}  // namespace app
