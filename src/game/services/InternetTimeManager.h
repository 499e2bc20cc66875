#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/services/GoogleTimeListener.h"
#include "game/services/TrustedClock.h"
#include "game/utils/Extension.h"

namespace engine {
class HttpClient;
}

namespace game {

class BoosterTimeController;
class GameManager;
class MissionTimerController;
class PiggyBankController;
class UIObject;

// The game's clock that the player cannot wind: the Date header of an HTTPS answer. Checks
// the time when the scene starts and whenever the application regains focus; each good
// answer anchors the game manager's trusted clock, pays the piggy bank for the time since
// that clock's last reading (the time in which the game paid no income) and re-anchors the
// timed features; each failed one shows the no-internet window and suspends them. An answer
// earlier than the clock pays nothing and moves nothing back. Other features ask for the
// time through GetTimeFromInternet. The device clock is never used.
//
// A request fails like a lost connection when it passes its time limit, when the answer has
// an error status, or when it carries no Date header that ParseDate reads within the years
// of TrustedClock::IsPlausible.
class InternetTimeManager : public engine::Component {
public:
    static constexpr const char* DATE = "date";

    struct Options {
        std::string url;  // empty: timeUrl of the assets' settings file
        double connectTimeoutSeconds = 5;
        double timeoutSeconds = 10;
        std::string caBundle;  // authorities trusted instead of the system's store (PEM); empty: the system's
        bool fromSettings = true;  // fill the fields left empty from the settings file
        // Whether that includes the address: a headless run asks nobody it was not told to.
        bool urlFromSettings = true;
    };

    InternetTimeManager(GameManager& gameManager, Options options)
        : gameManager(gameManager), options_(std::move(options)) {}

    GameManager& gameManager;
    // The timed features it re-anchors; each is left out where a scene has none.
    PiggyBankController* pigyBankController = nullptr;
    BoosterTimeController* boosterTimeController = nullptr;
    MissionTimerController* missionTimerController = nullptr;
    UIObject* NoInternetObject = nullptr;

    // The time source in use; empty when none is allowed (every request then fails).
    const std::string& GOOGLE_TIME_URL() const { return url_; }
    // True while the scene-start check has not been sent.
    bool firstStart() const { return firstStart_; }

    // https anywhere; plain http only to a loopback address, since anyone on the way could
    // otherwise set the player's clock.
    static bool IsAllowedTimeUrl(std::string_view url, std::string* why = nullptr);

    // Starts one request and returns at once; the listener hears back on the main thread.
    void GetTimeFromInternet(GoogleTimeListener listener);
    // Stores the trusted clock's reading as the moment of the last visit, without a request.
    void UpdateLastLoginTime();
    void CheckLoginTime();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // What the manager's own checks do with an answer (public for the automation dump).
    void OnSuccess(const std::string& dateHeader);
    void OnFail();

    int requestsInFlight() const { return static_cast<int>(requests_.size()); }
    // The failed checks since the scene started, and the last failure's reason.
    int failedChecks() const { return failedChecks_; }
    const std::string& lastError() const { return lastError_; }

    std::string typeName() const override { return "InternetTimeManager"; }

private:
    void Complete(uint64_t id, bool ok, const std::string& dateOrReason, const GoogleTimeListener& listener);

    Options options_;
    std::string url_;
    bool firstStart_ = true;
    engine::HttpClient* http_ = nullptr;
    std::set<uint64_t> requests_;
    int failedChecks_ = 0;
    std::string lastError_;
    // Deferred actions of this component check it is still alive.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
