/*
 * Provides a headless scene for ad tests, with a recording analytics sink and a loader that logs
 * its callbacks. AdsScene connects the dispatcher and the mediation to two fake networks; Frame
 * waits for the networks to answer and then steps the scene, so a test need not sleep or poll.
 * Tests can read the outcome from the sink's events or from a Loader's log.
 */
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/ads/Dispatcher.h"
#include "game/ads/IVideoLoader.h"
#include "game/ads/MediationAds.h"
#include "game/ads/VideoManager.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsSink.h"

namespace adsfix {

// Keeps the analytics stream.
class RecordingSink : public game::AnalyticsSink {
public:
    void LogEvent(const std::string& name, const std::vector<Parameter>& p) override {
        // Guards events, since a call may come from a thread other than the one reading them.
        std::lock_guard lock(m);
        // Only a non-empty string id is appended: name "x" with id "L" is stored as x:L. The type
        // is checked before reading because std::get throws on a different alternative.
        std::string id;
        for (auto& x : p)
            if (x.name == "id" && std::holds_alternative<std::string>(x.value)) id = std::get<std::string>(x.value);
        events.push_back(id.empty() ? name : name + ":" + id);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::vector<std::string> Events() {
        std::lock_guard lock(m);
        // Returns a copy made under the lock, so the caller can walk it while more events arrive.
        return events;
    }
    std::mutex m;
    std::vector<std::string> events;
};

// Writes what it is told, with whether it ran on the main thread.
class Loader : public game::IVideoLoader {
public:
    explicit Loader(std::vector<std::string>& log, std::string name = "L") : log_(log), name_(std::move(name)) {}
    void OnVideoLoadStart() override { Note("start"); }
    void OnVideoLoadEnd(bool status) override { Note(status ? "end(true)" : "end(false)"); }
    std::string GetId() const override { return name_; }

private:
    void Note(const std::string& what) {
        // A failed load reported to loader L from a network's thread reads
        // L:end(false)@other-thread.
        log_.push_back(name_ + ":" + what + (std::this_thread::get_id() == main_ ? "" : "@other-thread"));
    }
    // Held by reference, so the test's log must outlive the loader.
    std::vector<std::string>& log_;
    std::string name_;
    // The thread that builds the Loader counts as the main one, so build it on the test's thread.
    std::thread::id main_ = std::this_thread::get_id();
};

inline game::AdNetworks Networks(FakeAdNetwork* admob, FakeAdNetwork* yandex) {
    game::AdNetworks n;
    n.admob = admob;
    n.yandex = yandex;
    n.admobIds = {"admob-rewarded", "admob-interstitial", "admob-banner"};
    n.yandexIds = {"yandex-rewarded", "yandex-interstitial", "yandex-banner"};
    return n;
}

// A headless scene with the dispatcher, the mediation over two fake networks (either may be
// left out) and the video manager. Networks outlive the scene, as the app's clients do.
struct AdsScene {
    // Declaration order carries the lifetimes: the networks, sink and services come before scene
    // and are therefore destroyed after it.
    std::unique_ptr<FakeAdNetwork> admob = std::make_unique<FakeAdNetwork>("AdMob");
    std::unique_ptr<FakeAdNetwork> yandex = std::make_unique<FakeAdNetwork>("Yandex");
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    engine::Services services;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    game::MediationAds* mediation = nullptr;

    explicit AdsScene(bool withNetworks = true, bool withVideoManager = true) {
        engine::Log::SetEcho(false);
        // Set before any component exists, so events from start-up can be recorded too.
        game::Analytics::SetSink(sink);
        services.headless = true;
        services.assetsDir = CATORIUM_SOURCE_DIR "/assets";
        scene->setServices(&services);
        scene->root().AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
        // Without networks the mediation gets an empty AdNetworks; the fakes still exist, so Frame
        // can sync them either way.
        mediation = scene->root().AddChild("MediationAds")->AddComponent<game::MediationAds>(
            withNetworks ? Networks(admob.get(), yandex.get()) : game::AdNetworks{});
        mediation->setExecutionOrder(-50);
        if (withVideoManager) scene->root().AddChild("VideoManager")->AddComponent<game::VideoManager>();
    }
    ~AdsScene() {
        // The scene goes first, so whatever it logs while closing still reaches the sink. The sink
        // is then cleared because it is not tied to this object and would stay set for the next
        // test.
        scene.reset();
        game::Analytics::SetSink(nullptr);
    }
    // Lets both networks answer what they were asked, then runs a frame.
    void Frame() {
        admob->Sync();
        yandex->Sync();
        scene->Frame(1.f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace adsfix
