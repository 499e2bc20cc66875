/*
 * Switches a booster on and off and raises onStart or onEnd after the flags are set, so a handler
 * that asks IsActive or InWork sees the new state.
 */
#include "game/models/BoosterModel.h"

#include "engine/core/Log.h"

namespace game {

BoosterModel::BoosterModel(const BoosterData& data) { Init(data); }

void BoosterModel::Init(const BoosterData& data) {
    boosterData = &data;
    currencyObject = CurrencyObject(CurrencyValueType::Gems, CurrencyActionType::Buy, data.price);
}

void BoosterModel::SetIsActive(bool v) {
    isActive = v;
    if (v)
        Raise(onStart, "ON START ");
    else
        Raise(onEnd, "ON END ");
}

void BoosterModel::SetInWork(bool v) {
    inWork = v;
    SetIsActive(v);
}

// Raises onStart on each call, even when the booster is already active.
void BoosterModel::Update(const std::string& time) {
    beginTime = time;
    inWork = true;
    isActive = true;
    Raise(onStart, "ON START ");
}

void BoosterModel::Raise(engine::Signal<>& signal, const char* what) {
    // Without listeners the log line is skipped too.
    if (signal.empty()) return;
    engine::Log::Info(std::string(what) + (boosterData ? boosterData->name : std::string()));
    signal.Emit();
}

}  // namespace game
