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
    static constexpr int MAX_DISCOVERED_KINDS = 51;

    PlanetModel() = default;
    explicit PlanetModel(const PlanetData& data);

    // Links by position, appends fresh rooms and upgrades the configuration has gained, and
    // recomputes the planet's price.
    void Init(const PlanetData& data);

    // One more kind discovered while this planet was on screen; stops at 51.
    void CountDiscoveredKind();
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
    // The kinds discovered on this planet, which unlock features; saved as "mergeCount".
    int discoveredKinds = 0;
};

}  // namespace game
