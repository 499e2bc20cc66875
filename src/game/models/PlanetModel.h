#pragma once
#include <string>
#include <vector>

#include "game/currency/CurrencyObject.h"
#include "game/data/PlanetData.h"
#include "game/models/RoomModel.h"
#include "game/models/UpgradeModel.h"

namespace game {

class PlanetModel {
public:
    static constexpr int MAX_MERGE_COUNT = 51;

    PlanetModel() = default;
    explicit PlanetModel(const PlanetData& data);

    // Links by position, appends fresh rooms and upgrades the configuration has gained, and
    // recomputes the planet's price.
    void Init(const PlanetData& data);

    // Stops at 51.
    void IncrementMerge();
    bool HasTitan() const;
    AnimalModel* GetTitan();
    const std::string& GetActualSprite() const;
    // Every kind model of every room, room by room.
    std::vector<AnimalModel*> GetAnimalModels();

    const PlanetData* planetData = nullptr;

    // Saved fields.
    std::vector<RoomModel> roomModels;
    std::vector<UpgradeModel> upgradeModels;
    bool isOpen = false;
    int level = 1;
    double currentExp = 0;
    double maxExp = 0;
    CurrencyObject buyCurrencyObject{CurrencyValueType::Coins, CurrencyActionType::Buy, 0};
    int mergeCount = 0;
};

}  // namespace game
