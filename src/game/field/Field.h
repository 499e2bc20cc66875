#pragma once
#include <vector>

#include "game/ui/PictureLookup.h"

namespace engine {
class Node;
}

namespace game {

class AnimalMerger;
class AnimalSpawner;
class CameraController;
class GameController;
class GameEventRelay;
class GameView;
class RoomView;

// What FieldBuilder made: the components other parts of the scene refer to.
struct Field {
    engine::Node* root = nullptr;
    GameView* gameView = nullptr;
    std::vector<RoomView*> rooms;
    CameraController* cameraController = nullptr;
    AnimalSpawner* animalSpawner = nullptr;
    AnimalMerger* animalMerger = nullptr;
    GameController* gameController = nullptr;
    GameEventRelay* eventRelay = nullptr;
    PictureLookup pictures;
};

}  // namespace game
