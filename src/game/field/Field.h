#pragma once
#include <memory>
#include <vector>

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
struct FieldHooks;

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
    std::shared_ptr<const FieldHooks> hooks;
};

}  // namespace game
