#include "game/controllers/Stat.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/data/AnimalData.h"
#include "game/models/BoxModel.h"
#include "game/models/PlanetModel.h"

namespace game {

std::string Stat::RoomText(int roomIndex) {
    if (!gameManager.IsReady()) return {};
    PlanetModel& planet = gameManager.GetCurrentPlanet();
    if (roomIndex < 0 || roomIndex >= static_cast<int>(planet.roomModels.size())) return {};
    RoomModel& room = planet.roomModels[static_cast<size_t>(roomIndex)];
    std::string text = "In room " + std::to_string(roomIndex) + "\n---ANIMALS---\n";
    for (AnimalModel& kind : room.animalModels)
        if (kind.isOpen && kind.animalData) text += "\t-" + kind.animalData->name + " - " + std::to_string(kind.count) + "\n";
    text += "---BOXES---\n";
    for (BoxModel& box : room.boxModels)
        text += "\t-" + (box.animalData ? box.animalData->name : std::string("?")) + " - " + std::to_string(box.count) + "\n";
    return text;
}

void Stat::ShowStat() {
    if (!gameManager.IsReady()) return;
    const int rooms = static_cast<int>(gameManager.GetCurrentPlanet().roomModels.size());
    for (int r = 0; r < rooms; ++r) engine::Log::Info(RoomText(r));
}

}  // namespace game
