#pragma once
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/models/AchieveModel.h"
#include "game/models/BoosterModel.h"
#include "game/models/ExchangeModel.h"
#include "game/models/MissionModel.h"
#include "game/models/PlanetModel.h"
#include "game/models/PlayerModel.h"

namespace game {

class ModelEvents;

// The whole changeable state of a player's game. Components keep pointers into it, so it
// lives behind a pointer and is never copied or moved once handed out. Its lists are matched
// to the configuration by position, never by name; which fields are saved is written down
// once, in SaveFields.
class GameModel {
public:
    // An empty model for the save decoder to fill; Init links it.
    GameModel() = default;
    // A fresh game.
    explicit GameModel(const GameData& data);
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // Links a read model to the configuration by list position, appending fresh entries for
    // records added since the save and dropping read entries that have no record. Returns
    // how many rooms held more than play can reach and were cut.
    int Init(const GameData& data);

    // How far past its capacity a room may be filled by boxes placed without a capacity check.
    static constexpr int ROOM_COUNT_MARGIN = 256;

    const std::string& LastLoginTime() const { return lastLoginTime; }
    void SetLastLoginTime(std::string v) { lastLoginTime = std::move(v); }

    // Where the models report new kinds and missions starting and ending.
    void SetEvents(ModelEvents* events);

    const GameData* gameData = nullptr;

    // Saved fields.
    PlayerModel playerModel;
    std::vector<PlanetModel> planetModels;
    std::vector<AchieveModel> achiveModels;
    std::vector<BoosterModel> boosterModels;
    std::vector<ExchangeModel> exchangeModels;
    std::vector<MissionModel> missionModels;
    std::string lastLoginTime = "null";

private:
    ModelEvents* events_ = nullptr;
};

}  // namespace game
