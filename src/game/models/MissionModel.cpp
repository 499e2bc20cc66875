/*
 * Keeps the runtime state of a mission, tied to its MissionData record by pointer and to the
 * record's rewards by index. Update stamps the time and starts the mission through SetInWork;
 * SetIsComplete ends it, and both report to the optional events listener.
 */
#include "game/models/MissionModel.h"

#include "engine/core/Log.h"
#include "game/models/ModelEvents.h"

namespace game {

MissionModel::MissionModel(const MissionData& data) {
    currencyObjects.reserve(data.rewardCurrencyObjectDatas.size());
    for (const CurrencyObjectData& reward : data.rewardCurrencyObjectDatas) currencyObjects.emplace_back(reward);
    Init(data);
}

void MissionModel::Init(const MissionData& data) {
    missionData = &data;
    const auto& rewards = data.rewardCurrencyObjectDatas;
    if (currencyObjects.size() > rewards.size()) currencyObjects.resize(rewards.size());
    for (size_t j = 0; j < rewards.size(); ++j) {
        if (j < currencyObjects.size())
            currencyObjects[j].Init(rewards[j]);
        else
            currencyObjects.emplace_back(rewards[j]);
    }
}

void MissionModel::SetInWork(bool v) {
    inWork = v;
    if (!v) return;
    engine::Log::Info("TriggerEvent MissionStart");
    if (events) events->OnMissionStart(*this);
}

void MissionModel::SetIsComplete(bool v) {
    inWork = !v;
    isReady = !v;
    if (events) events->OnMissionEnd(*this);
}

void MissionModel::Update(const std::string& time) {
    // Stored first, because SetInWork calls the listener, which may read beginTime from the model.
    beginTime = time;
    SetInWork(true);
}

}  // namespace game
