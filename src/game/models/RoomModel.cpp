#include "game/models/RoomModel.h"

#include "engine/core/Log.h"

namespace game {

RoomModel::RoomModel(const RoomData& data) : roomData(&data), isOpen(data.isOpen) {
    animalModels.reserve(data.animalDatas.size());
    boxModels.reserve(data.animalDatas.size());
    for (const AnimalData& kind : data.animalDatas) {
        animalModels.emplace_back(kind);
        boxModels.emplace_back(kind);
    }
}

void RoomModel::Init(const RoomData& data) {
    roomData = &data;
    const size_t n = data.animalDatas.size();
    // The lists are cut and filled separately, since a save may hold, say, 4 animal entries and 2
    // box entries for 3 kinds.
    if (animalModels.size() > n) animalModels.resize(n);
    if (boxModels.size() > n) boxModels.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const AnimalData& kind = data.animalDatas[i];
        if (i < animalModels.size())
            animalModels[i].Init(kind);
        else
            animalModels.emplace_back(kind);
        if (i < boxModels.size())
            boxModels[i].Init(kind);
        else
            boxModels.emplace_back(kind);
    }
}

AnimalModel* RoomModel::GetAnimalModel(const AnimalData& data) {
    // Compares addresses, not contents: a copy of the record finds nothing.
    for (AnimalModel& m : animalModels)
        if (m.animalData == &data) return &m;
    engine::Log::Info("Animal Model for " + data.name + "not found");
    return nullptr;
}

BoxModel* RoomModel::GetBoxModel(const AnimalData& data) {
    for (BoxModel& m : boxModels)
        if (m.animalData == &data) return &m;
    engine::Log::Info("Box Model for " + data.name + "not found");
    return nullptr;
}

bool RoomModel::HasOpenModels() const {
    for (const AnimalModel& m : animalModels)
        if (m.isOpen) return true;
    return false;
}

}  // namespace game
