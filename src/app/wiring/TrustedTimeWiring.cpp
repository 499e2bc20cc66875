#include "app/wiring/TrustedTimeWiring.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/SceneContext.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/services/InternetTimeManager.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/time/TrustedTimeUI.h"

namespace app {
namespace {

// Runs frames until every time request has been answered and its effects have run, for at
// most `limit` seconds of the wall clock (requests travel in real time, frames may not).
class WaitForTime : public ScriptAction {
public:
    // The limit may be fractional, so it goes through duration<double> and is cast to the clock's
    // own ticks. The deadline counts from construction, not from the first Step.
    WaitForTime(game::InternetTimeManager* manager, double limit)
        : manager_(manager), deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limit))) {}
    bool Step() override {
        // Ends on the third step in a row with nothing in flight, which leaves frames for the
        // effects of an answer to run. A request seen in between sets the count back to zero.
        if (manager_->requestsInFlight() == 0) return ++quietFrames_ > 2;
        quietFrames_ = 0;
        // Checked only while a request is in flight, so quiet frames past the deadline still end
        // in success.
        if (std::chrono::steady_clock::now() > deadline_) {
            failed_ = true;
            return true;
        }
        // The network answers in real time; do not spin through frames faster than it can.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    }
    std::string failure() const override { return failed_ ? "wait-time: the time source did not answer in time" : ""; }

private:
    game::InternetTimeManager* manager_;
    std::chrono::steady_clock::time_point deadline_;
    int quietFrames_ = 0;
    bool failed_ = false;
};

}  // namespace

void TrustedTimeWiring::Wire(SceneContext& ctx) {
    game::InternetTimeManager::Options options;
    options.url = ctx.options.timeUrl;
    // Headless runs (tests, automation) reach out only to an address they were given.
    options.urlFromSettings = !ctx.options.headless || !ctx.options.assetsDir.empty();
    auto* manager = ctx.timeManager =
        ctx.scene.root().AddChild("InternetTimeManager")->AddComponent<game::InternetTimeManager>(*ctx.gm, std::move(options));
    manager->pigyBankController = ctx.piggyBank;
    manager->boosterTimeController = ctx.boosterTime;
    manager->missionTimerController = ctx.missionTimer;
    engine::Node* window =
        ctx.windows->Instantiate(game::TrustedTimeUI::NoInternetWindow(ctx.pictures), game::TrustedTimeUI::NO_INTERNET_WINDOW);
    manager->NoInternetObject = window->GetComponent<game::UIObject>();

    ctx.hooks.commands.Add(
        "wait-time", "?t",
        [manager](const ScriptLine& l) {
            CommandResult r;
            r.action = std::make_unique<WaitForTime>(manager, l.Has(0) ? l.Number(0) : 30.0);
            return r;
        },
        "runs frames until the trusted-time requests are answered (at most SECONDS of real time, 30 by default)");
    ctx.hooks.AddDump("trustedTime", [manager] {
        nlohmann::json now = nullptr;
        const game::TrustedClock& clock = manager->gameManager.trustedClock();
        if (auto reading = clock.Reading()) now = game::Extension::FormatDate(*reading);
        const bool trusted = clock.Trusted();
        return nlohmann::json{{"url", manager->GOOGLE_TIME_URL()},
                              {"now", now},
                              {"trusted", trusted},
                              {"requestsInFlight", manager->requestsInFlight()},
                              {"failedChecks", manager->failedChecks()},
                              {"lastError", manager->lastError()}};
    });
}

}  // namespace app
