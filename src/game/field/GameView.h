#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class PlanetModel;
class RoomView;

// The field's room views, index = room index; one set serves whichever planet is current.
class GameView : public engine::Component {
public:
    std::vector<RoomView*> roomViews;

    void CreateView(PlanetModel& planetModel);
    // Null outside the list.
    RoomView* Room(int index) const;

    std::string typeName() const override { return "GameView"; }
};

}  // namespace game
