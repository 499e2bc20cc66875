#include "game/services/InternetTimeManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Services.h"
#include "game/GameManager.h"
#include "game/ads/Dispatcher.h"
#include "game/controllers/BoosterTimeController.h"
#include "game/controllers/MissionTimerController.h"
#include "game/controllers/PiggyBankController.h"
#include "game/services/Analytics.h"
#include "game/services/Settings.h"
#include "game/ui/controls/UIObject.h"

namespace game {

// The same rule as a redirect's: https, or plain http on a loopback address without a user.
bool InternetTimeManager::IsAllowedTimeUrl(std::string_view url, std::string* why) {
    return engine::HttpClient::MayRedirectTo(std::string(url), why);
}

void InternetTimeManager::Awake() {
    const engine::Services* services = scene()->services();
    http_ = services ? services->http : nullptr;
    std::string url = options_.url;
    if (options_.fromSettings && services && !services->assetsDir.empty()) {
        std::string error;
        if (auto settings = Settings::Load(Settings::PathIn(services->assetsDir), &error)) {
            if (url.empty() && options_.urlFromSettings) url = settings->timeUrl;
            options_.connectTimeoutSeconds = settings->timeConnectTimeoutSeconds;
            options_.timeoutSeconds = settings->timeTimeoutSeconds;
            if (options_.caBundle.empty()) options_.caBundle = settings->timeCaBundle;
        } else {
            engine::Log::Error("trusted time: " + error);
        }
    }
    std::string why;
    if (url.empty() && !options_.urlFromSettings) {
        engine::Log::Info("trusted time: no time source given; every check fails as without a network");
    } else if (url.empty()) {
        engine::Log::Error("trusted time: no time source address; boosters and the piggy bank wait for one");
    } else if (!IsAllowedTimeUrl(url, &why)) {
        engine::Log::Error("trusted time: " + why + ": " + url);
    } else {
        url_ = url;
    }
}

void InternetTimeManager::Start() {
    CheckLoginTime();
    // Cleared only after the first check is sent, so focus and pause events that come before Start
    // send nothing.
    firstStart_ = false;
}

// Cancels what is still in flight, since those completions would call back into this component.
void InternetTimeManager::OnDestroy() {
    if (http_)
        for (uint64_t id : requests_) http_->Cancel(id);
    requests_.clear();
}

void InternetTimeManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && !firstStart_) CheckLoginTime();
}

void InternetTimeManager::OnApplicationPause(bool paused) {
    // Moves the stored visit to the moment of leaving, so the next check counts the time away from
    // here and not from the last login.
    if (paused && !firstStart_) UpdateLastLoginTime();
}

void InternetTimeManager::CheckLoginTime() {
    GetTimeFromInternet(GoogleTimeListener([this](const std::string& date) { OnSuccess(date); }, [this] { OnFail(); }));
}

void InternetTimeManager::UpdateLastLoginTime() {
    // The clock already knows the time: asking the network as the game leaves would pay the
    // time played as time away whenever the answer failed or came late.
    gameManager.StoreTrustedTime();
}

void InternetTimeManager::GetTimeFromInternet(GoogleTimeListener listener) {
    std::string reason = url_.empty() ? "no allowed time source" : !http_ ? "no HTTP client on this platform" : "";
    if (!reason.empty()) {
        // Answered like a request would be: later, on the main thread, never inside the caller.
        std::weak_ptr<int> alive = alive_;
        scene()->mainThread().Post([this, alive, reason, listener = std::move(listener)] {
            if (alive.lock()) Complete(0, false, reason, listener);
        });
        return;
    }
    engine::HttpRequestOptions request;
    request.timeoutSeconds = options_.timeoutSeconds;
    request.connectTimeoutSeconds = options_.connectTimeoutSeconds;
    request.caBundle = options_.caBundle;
    // The id is known only once Get returns; a completion never runs inside Get.
    auto id = std::make_shared<uint64_t>(0);
    std::weak_ptr<int> alive = alive_;
    *id = http_->Get(url_, request, [this, alive, id, listener = std::move(listener)](const engine::HttpResponse& r) {
        if (!alive.lock()) return;
        if (!r.ok) return Complete(*id, false, r.error, listener);
        if (!r.Succeeded()) return Complete(*id, false, "HTTP status " + std::to_string(r.status), listener);
        auto date = r.Header(DATE);
        if (!date) return Complete(*id, false, "the answer has no Date header", listener);
        std::string error;
        auto parsed = Extension::ParseDate(*date, &error);
        if (!parsed) return Complete(*id, false, "Date header " + error, listener);
        if (!TrustedClock::IsPlausible(*parsed))
            return Complete(*id, false, "Date header \"" + *date + "\" is outside the years " +
                                            std::to_string(TrustedClock::kFirstYear) + " to " +
                                            std::to_string(TrustedClock::kLastYear), listener);
        Complete(*id, true, *date, listener);
    });
    requests_.insert(*id);
}

// The id is removed before the listener runs, so a listener that reads requestsInFlight or starts
// another request no longer sees this one.
void InternetTimeManager::Complete(uint64_t id, bool ok, const std::string& dateOrReason,
                                   const GoogleTimeListener& listener) {
    requests_.erase(id);
    if (ok) {
        Analytics::GetTimeFromInternet(dateOrReason);
        if (listener.OnSuccess) listener.OnSuccess(dateOrReason);
        return;
    }
    engine::Log::Info("trusted time: request failed: " + dateOrReason);
    lastError_ = dateOrReason;
    if (listener.OnFail) listener.OnFail();
}

void InternetTimeManager::OnSuccess(const std::string& dateHeader) {
    // The connection is back: the window's message no longer holds.
    if (NoInternetObject && NoInternetObject->IsShown()) NoInternetObject->Hide();
    auto now = Extension::ParseDate(dateHeader);
    if (!now) return;  // Complete only passes dates that parse
    TrustedClock& clock = gameManager.trustedClock();
    // The last moment the game itself paid income: the clock's reading, as it runs on from
    // the last answer (or the last visit) with the game's time. Only time past it is away.
    std::optional<Extension::DateTime> before = clock.Reading();
    if (!before) {
        std::string last = gameManager.gameModel().LastLoginTime();
        if (last.find("null") != std::string::npos) last = dateHeader;
        before = Extension::ParseDate(last);
        if (!before || !TrustedClock::IsPlausible(*before)) {
            // A damaged save: count no absence rather than guess one.
            engine::Log::Error("trusted time: the stored last visit \"" + last.substr(0, 64) +
                               "\" is not a web date from " + std::to_string(TrustedClock::kFirstYear) + " to " +
                               std::to_string(TrustedClock::kLastYear) + "; no time away is counted");
            before = now;
        }
    }
    Extension::DateTime newDateTime = *now;
    std::string stored = dateHeader;
    if (*now < *before) {
        // A server clock behind ours would pay the same hours again and stretch every countdown.
        // Web dates count whole seconds, so a second behind is only their rounding.
        if (*before - *now > std::chrono::seconds(1))
            engine::Log::Info("trusted time: " + dateHeader + " is earlier than the last trusted time " +
                              Extension::FormatDate(*before) + "; nothing paid, nothing extended");
        newDateTime = *before;
        stored = Extension::FormatDate(*before);
    }
    float resultTime = std::chrono::duration<float>(newDateTime - *before).count();
    clock.Anchor(newDateTime);
    std::weak_ptr<int> alive = alive_;
    // One frame later, as every effect of a time answer.
    Dispatcher::RunOnMainThread([this, alive, resultTime, newDateTime, stored] {
        if (!alive.lock()) return;
        if (pigyBankController) pigyBankController->AddCoins(resultTime);
        if (boosterTimeController) boosterTimeController->CheckBoostersTime(newDateTime);
        if (missionTimerController) missionTimerController->CheckMissionTime(newDateTime);
        gameManager.gameModel().SetLastLoginTime(stored);
    });
}

// Reached by failed login checks and failed last-visit updates; requests from other features use
// their own listeners and do not count here.
void InternetTimeManager::OnFail() {
    ++failedChecks_;
    // Showing a shown window again is a no-op, so failures in a row leave one window.
    if (NoInternetObject && !NoInternetObject->IsShown()) NoInternetObject->Show();
    if (boosterTimeController) boosterTimeController->OnNoInternet();
    if (missionTimerController) missionTimerController->OnNoInternet();
}

}  // namespace game
