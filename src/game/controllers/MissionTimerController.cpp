#include "game/controllers/MissionTimerController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controllers/MissionController.h"
#include "game/events/MissionEnd.h"
#include "game/events/MissionStart.h"
#include "game/models/MissionModel.h"
#include "game/services/NotificationsController.h"
#include "game/services/Translation.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/missions/CurrentMissionWindow.h"
#include "game/utils/Extension.h"

namespace game {

using std::chrono::seconds;

// Negative spans are raised to zero first. For example, 93784 seconds are 1 day and 7384 seconds,
// which gives "1.02:03:04"; 7384 alone gives "02:03:04".
std::string MissionTimerController::FormatTimeSpan(seconds span) {
    long long s = std::max<long long>(0, span.count());
    long long days = s / 86400;
    s %= 86400;
    char buf[48];
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", days, s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

MissionTimerController::MissionTime::MissionTime(MissionModel& model, engine::Text* text, CurrentMissionWindow* window,
                                                 AlarmUI* alarm, AlarmUI* inSpaceAlarm, std::string name,
                                                 TrustedClock::GameSeconds gameSeconds, const TrustedClock* gameClock)
    : missionModel(model),
      buttonText(text),
      currentMissionWindow(window),
      missionAlarm(alarm),
      missionInSpaceAlarm(inSpaceAlarm),
      name_(std::move(name)),
      clock_(std::move(gameSeconds)),
      gameClock_(gameClock) {
    if (currentMissionWindow) currentMissionWindow->SetActive(missionModel.IsReady());
    if (buttonText) buttonText->node()->SetActive(missionModel.InWork());
    ShowBadges(missionModel.IsReady());
    engine::Log::Info("MISSION " + name_ + " IsReady " + (missionModel.IsReady() ? "True" : "False"));
    Update();
}

void MissionTimerController::MissionTime::ShowBadges(bool visible) {
    for (AlarmUI* a : {missionAlarm, missionInSpaceAlarm}) {
        if (a) a->SetIsActive(visible);
    }
}

void MissionTimerController::MissionTime::ShowTime() {
    const std::string text = FormatTimeSpan(timeSpan);
    if (buttonText) buttonText->text = text;
    if (currentMissionWindow && currentMissionWindow->timeLabel) currentMissionWindow->timeLabel->text = text;
}

void MissionTimerController::MissionTime::Update() {
    std::string error;
    auto parsed = Extension::ParseDate(missionModel.beginTime, &error);
    if (parsed) {
        startTime = *parsed;
        unanchored_ = false;
    } else {
        engine::Log::Error("mission " + name_ + ": start time '" + missionModel.beginTime + "' unreadable (" + error +
                           "), it restarts at the next trusted time");
        startTime = std::chrono::time_point_cast<DateTime::duration>(std::chrono::system_clock::now());
        unanchored_ = true;
    }
    endTime = startTime + Length();
    // From the game's clock when it is past the start: after a restart it has run on from
    // the last visit, so the label shows what is left rather than the whole length.
    if (gameClock_ && !unanchored_)
        if (auto reading = gameClock_->Reading(); reading && *reading > startTime) startTime = std::min(*reading, endTime);
    clock_.Anchor(startTime);
    timeSpan = std::chrono::round<seconds>(endTime - startTime);
    if (!missionModel.IsReady()) ShowTime();
}

MissionTimerController::DateTime::duration MissionTimerController::MissionTime::Length() const {
    const float hours = missionModel.missionData ? missionModel.missionData->duration : 0.f;
    return std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(hours * 3600.0));
}

void MissionTimerController::MissionTime::Check() {
    if (missionModel.IsReady()) return;
    startTime = clock_.Now();
    timeSpan = std::chrono::round<seconds>(endTime - startTime);
    ShowTime();
    if (endTime <= startTime) Stop();
}

void MissionTimerController::MissionTime::CheckFromInternet(DateTime now) {
    if (unanchored_) {
        missionModel.beginTime = Extension::FormatDate(now);
        Update();
    }
    if (endTime <= now) {
        Stop();
        return;
    }
    // A start after the trusted time (a damaged save, a server that went back) never leaves
    // more than the mission's whole length.
    if (endTime - now > Length()) endTime = now + Length();
    clock_.Anchor(now);
    Check();
}

void MissionTimerController::MissionTime::Stop() {
    missionModel.SetIsReady(true);
    if (buttonText) buttonText->node()->SetActive(false);
    if (currentMissionWindow) currentMissionWindow->SetActive(true);
    ShowBadges(true);
}

void MissionTimerController::MakeCurrent(MissionModel& model, bool atLaunch) {
    std::string name = model.missionData ? model.missionData->TranslateName(scene()->Singleton<Translation>()) : "";
    engine::Scene* owner = scene();
    currentMissionTime_ = std::make_unique<MissionTime>(
        model, buttonText, currentMissionWindow, missionAlarm, missionInSpaceAlarm, std::move(name),
        [owner] { return owner->time().time(); },
        atLaunch ? &gameManager.trustedClock() : nullptr);
}

void MissionTimerController::Start() {
    timer_ = std::make_unique<Timer>(*this, 1.f, false, nullptr);
    timer_->OnFinish.Connect([this] { CheckMission(); });
    for (MissionModel& model : gameManager.gameModel().missionModels) {
        if (!model.InWork()) continue;
        std::string name = model.missionData ? model.missionData->TranslateName(scene()->Singleton<Translation>()) : "";
        engine::Log::Info("CREATE MISSION " + name);
        MakeCurrent(model, true);
    }
    if (NotificationsController::GetOpenParameter().find("missions") != std::string::npos && missionController)
        missionController->Open();
}

void MissionTimerController::OnEnable() {
    scene()->events().Subscribe<MissionStart>(this, [this](const MissionStart& e) {
        if (!e.missionModel) return;
        MakeCurrent(*e.missionModel, false);
        if (timer_) timer_->Reset();
    });
    scene()->events().Subscribe<MissionEnd>(this, [this](const MissionEnd&) { currentMissionTime_.reset(); });
}

void MissionTimerController::OnDisable() {
    scene()->events().Unsubscribe<MissionStart>(this);
    scene()->events().Unsubscribe<MissionEnd>(this);
}

void MissionTimerController::CheckMission() {
    if (currentMissionTime_) currentMissionTime_->Check();
}

// The timer is released and reset before the countdown is moved, which also ends a standstill set
// by OnNoInternet.
void MissionTimerController::CheckMissionTime(DateTime newDateTime) {
    if (!currentMissionTime_) return;
    if (timer_) {
        // The next tick comes a whole second after the anchor.
        timer_->SetIsStop(false);
        timer_->Reset();
    }
    currentMissionTime_->CheckFromInternet(newDateTime);
}

void MissionTimerController::OnNoInternet() {
    // Nothing to stop: the countdown's clock lags the true time, never leads it.
}

// Only leaving (hidden or quit) schedules: a reminder clicked beside a window that is merely
// unfocused would start a second copy of the game.
void MissionTimerController::OnApplicationPause(bool paused) {
    if (paused)
        RequestNotification();
    else
        CancelNotification();
}

void MissionTimerController::RequestNotification() {
    if (!gameManager.Notification()) return;
    if (!currentMissionTime_ || currentMissionTime_->missionModel.IsReady()) return;
    NotificationsController::RequestMissionNotification(static_cast<int>(currentMissionTime_->timeSpan.count()));
}

void MissionTimerController::CancelNotification() {
    if (!gameManager.Notification()) return;
    NotificationsController::CancelNotification(NotificationsController::MISSION_ID);
}

}  // namespace game
