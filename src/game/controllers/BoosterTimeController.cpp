#include "game/controllers/BoosterTimeController.h"

#include <cstdio>
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/models/BoosterModel.h"
#include "game/ui/boosters/BoosterLabel.h"

namespace game {

namespace {

using namespace std::chrono;

constexpr const char* kSuspendedText = "...";

}  // namespace

BoosterTimeController::BoosterTime::BoosterTime(BoosterModel& model, BoosterLabel* label_, std::weak_ptr<const void> modelLife,
                                                TrustedClock::GameSeconds gameSeconds, const TrustedClock* gameClock)
    : boosterModel(&model),
      label(label_),
      modelLife_(std::move(modelLife)),
      guarded_(!modelLife_.expired()),
      clock_(std::move(gameSeconds)),
      gameClock_(gameClock) {
    boosterModel->onStart.Connect([this] { Update(); }, this);
    if (label) label->Active(boosterModel->InWork());
    Update();
    // Later starts are purchases and answers: they anchor on their own dates.
    gameClock_ = nullptr;
}

BoosterTimeController::BoosterTime::~BoosterTime() {
    // At scene teardown the game manager, and the model with it, may already be gone.
    if (!guarded_ || !modelLife_.expired()) boosterModel->onStart.DisconnectOwner(this);
}

void BoosterTimeController::BoosterTime::Update() {
    if (!boosterModel->InWork()) return;
    auto begin = Extension::ParseDate(boosterModel->beginTime);
    if (!begin) {
        // A begin time that is not a web date cannot be counted from: end the booster
        // rather than let it run for ever.
        engine::Log::Error("booster " + (boosterModel->boosterData ? boosterModel->boosterData->name : std::string()) +
                           ": begin time \"" + boosterModel->beginTime.substr(0, 64) + "\" is not a web date; ended");
        Stop();
        return;
    }
    endTime = *begin + Length();
    // At launch, counted from the later of its start and the game's clock, which has run on
    // since the last visit.
    DateTime from = *begin;
    if (gameClock_) {
        if (auto reading = gameClock_->Reading(); reading && *reading > from) from = std::min(*reading, endTime);
    }
    clock_.Anchor(from);
    suspended_ = false;
    if (onAnchor) onAnchor();
    startTime = from;
    timeSpan = duration_cast<seconds>(endTime - startTime);
    if (label) {
        label->Text(FormatTimeSpan(timeSpan));
        label->Active(true);
    }
}

system_clock::duration BoosterTimeController::BoosterTime::Length() const {
    float hours = boosterModel->boosterData ? boosterModel->boosterData->duration : 0.f;
    return duration_cast<system_clock::duration>(duration<double>(static_cast<double>(hours) * 3600.0));
}

void BoosterTimeController::BoosterTime::Check() {
    if (!boosterModel->InWork() || suspended_) return;
    startTime = clock_.Now();
    timeSpan = round<seconds>(endTime - startTime);
    if (label) label->Text(FormatTimeSpan(timeSpan));
    if (endTime - startTime <= system_clock::duration::zero()) Stop();
}

void BoosterTimeController::BoosterTime::Stop() {
    boosterModel->SetInWork(false);
    if (label) label->Active(false);
}

void BoosterTimeController::BoosterTime::CheckFromInternet(DateTime now) {
    if (endTime <= now) {
        Stop();
        return;
    }
    // A start after the trusted time (a damaged save, a server that went back) never leaves
    // more than the booster's whole length.
    if (endTime - now > Length()) endTime = now + Length();
    clock_.Anchor(now);
    suspended_ = false;
    if (onAnchor) onAnchor();
    Check();
}

std::string BoosterTimeController::FormatTimeSpan(seconds span) {
    // The sign is taken off first so the remainders stay positive: -5 gives -00:00:05. For 93784
    // seconds the parts are 1 day, 2, 3 and 4.
    bool negative = span.count() < 0;
    long long total = negative ? -span.count() : span.count();
    long long days = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    char buffer[48];
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days, h, m, s);
    else
        std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", negative ? "-" : "", h, m, s);
    return buffer;
}

BoosterTimeController::BoosterTimeController(GameManager& gameManager) : gameManager_(gameManager) {
    timer.OnFinish.Connect([this] { CheckBoosters(); });
}

void BoosterTimeController::Start() {
    boosterTimes.clear();
    engine::Scene* owner = scene();
    TrustedClock::GameSeconds gameSeconds = [owner] { return owner->time().time(); };
    const std::pair<BoosterID, BoosterLabel*> order[] = {
        {BoosterID::DoubleCoin, coinsBoosterLabel},
        {BoosterID::DiscountShop, shopBoosterLabel},
        {BoosterID::BoxTime, bubbleBoosterLabel},
    };
    for (auto [id, label] : order)
        if (BoosterModel* model = gameManager_.GetBooster(id))
            boosterTimes.push_back(std::make_unique<BoosterTime>(*model, label, gameManager_.lifetime(), gameSeconds,
                                                                 &gameManager_.trustedClock()));
    for (auto& time : boosterTimes) time->onAnchor = [this] { timer.Reset(); };
    timer.Reset();
    timer.SetIsStop(false);
}

void BoosterTimeController::OnDestroy() { boosterTimes.clear(); }

void BoosterTimeController::CheckBoosters() {
    for (auto& time : boosterTimes) time->Check();
}

void BoosterTimeController::CheckBoostersTime(DateTime newDateTime) {
    for (auto& time : boosterTimes) {
        if (!time->boosterModel->InWork()) continue;
        time->boosterModel->SetIsActive(true);
        // The start handler above may have ended a booster with a broken begin time.
        if (time->boosterModel->InWork()) time->CheckFromInternet(newDateTime);
    }
    timer.SetIsStop(false);
}

void BoosterTimeController::OnNoInternet() {
    // The timer runs on: a booster bought after this failure counts from its own answer.
    for (auto& time : boosterTimes) {
        time->Suspend();
        time->boosterModel->SetIsActive(false);
        if (time->label) time->label->Text(kSuspendedText);
    }
}

}  // namespace game
