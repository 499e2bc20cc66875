#pragma once
#include <string>
#include <vector>

#include "game/currency/CurrencyObject.h"
#include "game/data/MissionData.h"

namespace game {

class ModelEvents;

class MissionModel {
public:
    MissionModel() = default;
    explicit MissionModel(const MissionData& data);

    // Links to the record and each reward to its authored kind by position. Rewards the
    // configuration has gained get fresh objects; extra read rewards are dropped.
    void Init(const MissionData& data);

    bool InWork() const { return inWork; }
    // Switching on tells `events` that the mission started.
    void SetInWork(bool v);
    bool IsReady() const { return isReady; }
    void SetIsReady(bool v) { isReady = v; }
    // Completing clears both flags; either way `events` hears that the mission ended.
    void SetIsComplete(bool v);
    // Starts the mission at the trusted date `time`.
    void Update(const std::string& time);

    const MissionData* missionData = nullptr;
    ModelEvents* events = nullptr;

    // Saved fields.
    std::vector<CurrencyObject> currencyObjects;
    std::string beginTime;
    bool inWork = false;
    bool isReady = false;
};

}  // namespace game
