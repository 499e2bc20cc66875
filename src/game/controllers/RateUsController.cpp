#include "game/controllers/RateUsController.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Services.h"
#include "game/GameManager.h"
#include "game/services/Analytics.h"
#include "game/services/InternetTimeManager.h"
#include "game/ui/controls/UIObject.h"
#include "game/utils/Extension.h"

namespace game {
namespace {

engine::PreferenceStore* Preferences(engine::Scene* scene) {
    return scene && scene->services() ? scene->services()->preferences : nullptr;
}

}  // namespace

void RateUsController::Start() {
    InternetTimeManager* time = timeManager ? timeManager : scene()->FindObjectOfType<InternetTimeManager>();
    if (!time) {
        engine::Log::Info("RateUsController: no trusted time in this scene; no prompt");
        return;
    }
    // The answer may arrive after this component is gone, so the callback tests the lifetime
    // handle before it touches any member.
    auto alive = lifetime();
    time->GetTimeFromInternet(GoogleTimeListener([this, alive](const std::string& date) {
        if (!alive.expired()) OnTimeReceived(date);
    }));
}

void RateUsController::OnTimeReceived(const std::string& date) {
    std::string error;
    auto today = Extension::ParseDate(date, &error);
    if (!today) {
        // Stored, an unreadable date would block every later day too.
        engine::Log::Warning("RateUsController: trusted time \"" + date + "\" not understood (" + error + "); no prompt this run");
        return;
    }
    // Kept as received, because Process stores this text when the prompt is due.
    currentShowDate = date;
    engine::PreferenceStore* prefs = Preferences(scene());
    lastShowDate = prefs ? prefs->GetString(LAST_SHOW_DATE_KEY) : std::string();
    if (lastShowDate.empty()) {
        _goodDay = true;
        return;
    }
    auto last = Extension::ParseDate(lastShowDate, &error);
    if (!last) {
        engine::Log::Warning("RateUsController: stored date \"" + lastShowDate + "\" not understood (" + error +
                             "); taken as never asked");
        _goodDay = true;
        return;
    }
    // Division drops the part day: 23 hours gives 0 and 25 hours gives 1, so at least 24 hours
    // must have passed. A stored date later than today gives zero or less and blocks the prompt
    // too.
    auto days = std::chrono::duration_cast<std::chrono::hours>(*today - *last).count() / 24;
    _goodDay = days > 0;
}

void RateUsController::Process() {
    if (!_gameManager.IsReady() || _gameManager.RateUS() || !_goodDay) return;
    if (++mergeCount < mergeForShow) return;
    if (_rateUsWindow) _rateUsWindow->Show();
    _goodDay = false;
    if (engine::PreferenceStore* prefs = Preferences(scene())) {
        prefs->SetString(LAST_SHOW_DATE_KEY, currentShowDate);
        std::string error;
        if (!prefs->Save(&error)) engine::Log::Warning("RateUsController: " + error);
    }
}

void RateUsController::OkListener() {
    engine::Browser* browser = scene()->services() ? scene()->services()->browser : nullptr;
    if (browser && !AppUrl.empty())
        browser->Open(AppUrl);
    else
        engine::Log::Warning("RateUsController: no store address or no browser; nothing opened");
    if (_gameManager.IsReady()) _gameManager.SetRateUS(true);
    if (_rateUsWindow) _rateUsWindow->Hide();
    Analytics::RatingYes();
}

void RateUsController::NoListener() {
    if (_rateUsWindow) _rateUsWindow->Hide();
    Analytics::RatingNo();
}

}  // namespace game
