#pragma once
#include <vector>

#include "game/data/AchieveData.h"
#include "game/data/AuthoredData.h"
#include "game/data/BoosterData.h"
#include "game/data/ExchangeData.h"
#include "game/data/MissionData.h"
#include "game/data/PlanetData.h"
#include "game/data/PlayerData.h"
#include "game/data/PoolData.h"

namespace game {

// Root of the configuration. Models and views keep pointers into it, so it stays where it
// was made (ConfigLoader hands it out behind a pointer) and is never copied or moved.
class GameData : public AuthoredData {
public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    PlayerData playerData;
    std::vector<PlanetData> planetDatas;
    std::vector<BoosterData> boosterDatas;
    std::vector<ExchangeData> exchangeDatas;
    std::vector<MissionData> missionDatas;
    std::vector<AchieveData> achiveDatas;
    std::vector<PoolData> poolDatas;
};

}  // namespace game
