#include "game/models/PlanetModel.h"

namespace game {

PlanetModel::PlanetModel(const PlanetData& data)
    : planetData(&data),
      isOpen(data.isOpen),
      level(data.startLevel),
      maxExp(data.expForNextLevel),
      buyCurrencyObject(CurrencyValueType::Coins, CurrencyActionType::Buy, data.GetPrice()) {
    roomModels.reserve(data.roomDatas.size());
    for (const RoomData& room : data.roomDatas) roomModels.emplace_back(room);
    upgradeModels.reserve(data.upgradeDatas.size());
    for (const UpgradeData& upgrade : data.upgradeDatas) upgradeModels.emplace_back(upgrade, data);
}

void PlanetModel::Init(const PlanetData& data) {
    planetData = &data;
    buyCurrencyObject = CurrencyObject(CurrencyValueType::Coins, CurrencyActionType::Buy, data.GetPrice());

    const size_t rooms = data.roomDatas.size();
    // Cutting the surplus first leaves two cases for the loop: with 5 saved and 3 configured,
    // three are relinked; with 2 saved and 3 configured, two are relinked and one is appended.
    if (roomModels.size() > rooms) roomModels.resize(rooms);
    for (size_t i = 0; i < rooms; ++i) {
        if (i < roomModels.size())
            roomModels[i].Init(data.roomDatas[i]);
        else
            roomModels.emplace_back(data.roomDatas[i]);
    }

    const size_t upgrades = data.upgradeDatas.size();
    if (upgradeModels.size() > upgrades) upgradeModels.resize(upgrades);
    for (size_t i = 0; i < upgrades; ++i) {
        if (i < upgradeModels.size())
            upgradeModels[i].Init(data.upgradeDatas[i], data);
        else
            upgradeModels.emplace_back(data.upgradeDatas[i], data);
    }
}

void PlanetModel::CountDiscoveredKind() {
    if (discoveredKinds < MAX_DISCOVERED_KINDS) ++discoveredKinds;
}

bool PlanetModel::HasTitan() const {
    // The null test skips a model that has no animalData.
    for (const RoomModel& room : roomModels)
        for (const AnimalModel& m : room.animalModels)
            if (m.isOpen && m.animalData && m.animalData->isGod) return true;
    return false;
}

AnimalModel* PlanetModel::GetTitan() {
    // The pointer leads into animalModels, so it holds only until that vector or roomModels is
    // resized.
    for (RoomModel& room : roomModels)
        for (AnimalModel& m : room.animalModels)
            if (m.isOpen && m.animalData && m.animalData->isGod) return &m;
    return nullptr;
}

const std::string& PlanetModel::GetActualSprite() const {
    static const std::string none;
    if (!planetData) return none;
    return isOpen ? planetData->uiSprite : planetData->uiLockedSprite;
}

std::vector<AnimalModel*> PlanetModel::GetAnimalModels() {
    std::vector<AnimalModel*> all;
    for (RoomModel& room : roomModels)
        for (AnimalModel& m : room.animalModels) all.push_back(&m);
    return all;
}

}  // namespace game
