/*
 * Hands a planet's room models to the room views at the same index, where RoomView::SetModel
 * empties and refills each room. A missing view is logged and skipped, so the rooms after it are
 * still built.
 */
#include "game/field/GameView.h"

#include <string>

#include "engine/core/Log.h"
#include "game/field/RoomView.h"
#include "game/models/PlanetModel.h"

namespace game {

void GameView::CreateView(PlanetModel& planetModel) {
    for (size_t i = 0; i < planetModel.roomModels.size(); ++i) {
        RoomView* view = Room(static_cast<int>(i));
        if (!view) {
            engine::Log::Error("GameView: the field has no view for room " + std::to_string(i));
            continue;
        }
        view->SetModel(planetModel.roomModels[i]);
    }
}

RoomView* GameView::Room(int index) const {
    if (index < 0 || index >= static_cast<int>(roomViews.size())) return nullptr;
    return roomViews[static_cast<size_t>(index)];
}

}  // namespace game
