#include "game/models/GameModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace game {

namespace {

// Links list i to record i; a record past the read list gets a fresh model, a read entry
// past the configuration is dropped (nothing could show or pay it).
template <class Model, class Record>
void LinkList(std::vector<Model>& models, const std::vector<Record>& records, const char* what) {
    // Dropping the surplus first means the loop below has a record for each remaining model. With
    // 5 saved entries and 3 records, the last two go; with 3 entries and 5 records, two fresh
    // models are appended. Appending may reallocate the vector, so pointers to its elements must
    // be taken after linking.
    if (models.size() > records.size()) {
        engine::Log::Warning(std::string("Save has ") + std::to_string(models.size()) + " " + what +
                             ", the configuration " + std::to_string(records.size()) + ": extra entries dropped");
        models.resize(records.size());
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (i < models.size())
            models[i].Init(records[i]);
        else
            models.emplace_back(records[i]);
    }
}

// Zero passes as a good amount; NaN, infinity and negative numbers do not.
bool BadAmount(double v) { return !std::isfinite(v) || v < 0; }

bool KnownValueType(CurrencyValueType t) {
    return t == CurrencyValueType::Coins || t == CurrencyValueType::Gems || t == CurrencyValueType::Animal;
}

bool KnownActionType(CurrencyActionType t) {
    return t == CurrencyActionType::Buy || t == CurrencyActionType::Sell;
}

// Mission rewards, the shop's video cat and the tutorial's boxes land without a capacity
// check, so a room may legally hold more than its capacity; only counts far past anything
// play can reach are cut, so that a hostile save cannot ask for millions of views. A titan
// is one view whatever its count, so titans are not cut. Boxes go first, then the lowest
// kinds, so the player keeps the most of what they earned. True when something was cut.
bool BoundRoomCounts(RoomModel& room, size_t planet, size_t roomIndex) {
    const long long limit = static_cast<long long>(std::max(room.roomData->maxAnimalsOnScreen, 1)) +
                            GameModel::ROOM_COUNT_MARGIN;
    long long items = 0;
    for (const AnimalModel& kind : room.animalModels)
        if (!kind.animalData->isGod) items += kind.count;
    for (const BoxModel& box : room.boxModels) items += static_cast<long long>(box.count) + box.missionCount;
    if (items <= limit) return false;
    long long excess = items - limit;
    auto cut = [&excess](int& count) {
        const long long taken = std::min<long long>(count, excess);
        count -= static_cast<int>(taken);
        excess -= taken;
    };
    for (BoxModel& box : room.boxModels) cut(box.count);
    for (BoxModel& box : room.boxModels) cut(box.missionCount);
    for (AnimalModel& kind : room.animalModels)
        if (!kind.animalData->isGod) cut(kind.count);
    engine::Log::Warning("Save puts " + std::to_string(items) + " cats and boxes in room " + std::to_string(roomIndex) +
                         " of planet " + std::to_string(planet) + ", more than play can reach (" +
                         std::to_string(limit) + "): cut " + std::to_string(items - limit) + " (boxes first)");
    return true;
}

}  // namespace

// Each list gets one model per record in the same order, the positions by which Init later matches
// a save to the configuration.
GameModel::GameModel(const GameData& data) : gameData(&data), playerModel(data.playerData) {
    planetModels.reserve(data.planetDatas.size());
    for (const PlanetData& planet : data.planetDatas) planetModels.emplace_back(planet);
    achiveModels.reserve(data.achiveDatas.size());
    for (const AchieveData& a : data.achiveDatas) achiveModels.emplace_back(a);
    boosterModels.reserve(data.boosterDatas.size());
    for (const BoosterData& b : data.boosterDatas) boosterModels.emplace_back(b);
    exchangeModels.reserve(data.exchangeDatas.size());
    for (const ExchangeData& e : data.exchangeDatas) exchangeModels.emplace_back(e);
    missionModels.reserve(data.missionDatas.size());
    for (const MissionData& m : data.missionDatas) missionModels.emplace_back(m);
}

int GameModel::Init(const GameData& data) {
    gameData = &data;
    playerModel.Init(data.playerData);
    LinkList(planetModels, data.planetDatas, "planets");
    LinkList(achiveModels, data.achiveDatas, "achievements");
    LinkList(boosterModels, data.boosterDatas, "boosters");
    LinkList(exchangeModels, data.exchangeDatas, "exchange offers");
    LinkList(missionModels, data.missionDatas, "missions");

    // Values that decode but contradict the configuration.
    const int planets = static_cast<int>(planetModels.size());
    const int planet = playerModel.PlanetIndex();
    if (planet < 0 || planet >= planets || !planetModels[static_cast<size_t>(planet)].isOpen) {
        if (planet != 0)
            engine::Log::Warning("Saved planet index " + std::to_string(planet) +
                                 " is not an open planet: showing planet 0");
        playerModel.SetPlanetIndex(0);
    }
    int roomsCut = 0;
    for (size_t p = 0; p < planetModels.size(); ++p)
        for (size_t r = 0; r < planetModels[p].roomModels.size(); ++r)
            if (BoundRoomCounts(planetModels[p].roomModels[r], p, r)) ++roomsCut;
    for (PlanetModel& planet : planetModels) {
        if (!(planet.maxExp > 0) || !std::isfinite(planet.maxExp)) planet.maxExp = planet.planetData->expForNextLevel;
        for (UpgradeModel& upgrade : planet.upgradeModels) {
            const int last = upgrade.upgradeData->GetMaxLevel() + 1;
            if (upgrade.level > last) upgrade.level = last;
            const CurrencyObject& price = upgrade.currencyObject;
            const bool knownType =
                price.valueType == CurrencyValueType::Coins || price.valueType == CurrencyValueType::Gems;
            if (BadAmount(price.value) || !knownType || price.actionType != CurrencyActionType::Buy)
                upgrade.UpdateCurrencyObject();
        }
    }
    for (AchieveModel& a : achiveModels) {
        if (!KnownValueType(a.curencyObject.valueType)) a.curencyObject.valueType = a.achieveData->currencyType;
        if (!KnownActionType(a.curencyObject.actionType)) a.curencyObject.actionType = CurrencyActionType::Sell;
    }
    for (MissionModel& mission : missionModels) {
        const auto& rewards = mission.missionData->rewardCurrencyObjectDatas;
        for (size_t j = 0; j < mission.currencyObjects.size(); ++j) {
            CurrencyObject& reward = mission.currencyObjects[j];
            if (!KnownValueType(reward.valueType)) reward.valueType = rewards[j].currencyValueType;
            if (!KnownActionType(reward.actionType)) reward.actionType = rewards[j].currencyActionType;
            if (BadAmount(reward.value)) reward.value = 0;
        }
    }
    // An offer always takes gems and gives coins, whatever the file says.
    for (ExchangeModel& offer : exchangeModels) {
        offer.CurrencyBuy.valueType = CurrencyValueType::Gems;
        offer.CurrencyBuy.actionType = CurrencyActionType::Buy;
        offer.CurrencySell.valueType = CurrencyValueType::Coins;
        offer.CurrencySell.actionType = CurrencyActionType::Sell;
    }
    SetEvents(events_);
    return roomsCut;
}

// The pointer is copied into each kind and mission and not owned, so the listener must outlive
// them or be cleared by passing null.
void GameModel::SetEvents(ModelEvents* events) {
    events_ = events;
    for (PlanetModel& planet : planetModels)
        for (RoomModel& room : planet.roomModels)
            for (AnimalModel& kind : room.animalModels) kind.events = events;
    for (MissionModel& mission : missionModels) mission.events = events;
}

}  // namespace game
