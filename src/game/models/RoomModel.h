#pragma once
#include <vector>

#include "game/data/RoomData.h"
#include "game/models/AnimalModel.h"
#include "game/models/BoxModel.h"

namespace game {

class RoomModel {
public:
    RoomModel() = default;
    explicit RoomModel(const RoomData& data);

    // Links the read room and its kinds by position; kinds added to the configuration
    // since the save get fresh models, extra read entries are dropped.
    void Init(const RoomData& data);

    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool v) { isOpen = v; }

    // The model of that very record, or null (logged).
    AnimalModel* GetAnimalModel(const AnimalData& data);
    BoxModel* GetBoxModel(const AnimalData& data);
    bool HasOpenModels() const;

    const RoomData* roomData = nullptr;

    // Saved fields.
    bool isOpen = false;
    std::vector<AnimalModel> animalModels;
    std::vector<BoxModel> boxModels;
};

}  // namespace game
