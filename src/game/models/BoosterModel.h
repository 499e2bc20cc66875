#pragma once
#include <string>

#include "engine/events/Signal.h"
#include "game/currency/CurrencyObject.h"
#include "game/data/BoosterData.h"

namespace game {

class BoosterModel {
public:
    BoosterModel() = default;
    explicit BoosterModel(const BoosterData& data);

    // Links to the record and rebuilds the price from it.
    void Init(const BoosterData& data);

    bool IsActive() const { return isActive; }
    // Raises onStart when switched on, onEnd when switched off.
    void SetIsActive(bool v);
    bool InWork() const { return inWork; }
    // Stopping a booster also switches its effect off.
    void SetInWork(bool v);
    // Starts the booster at the trusted date `time`.
    void Update(const std::string& time);
    CurrencyObject& GetCurrency() { return currencyObject; }

    const BoosterData* boosterData = nullptr;
    bool isActive = false;  // not saved: trusted time turns it back on
    engine::Signal<> onStart;
    engine::Signal<> onEnd;

    // Saved fields.
    std::string beginTime;
    bool inWork = false;
    CurrencyObject currencyObject{CurrencyValueType::Gems, CurrencyActionType::Buy, 0};

private:
    void Raise(engine::Signal<>& signal, const char* what);
};

}  // namespace game
