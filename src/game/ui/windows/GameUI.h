#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class AnimalData;
class NewAnimalWindow;

// The main screen's pop-up windows: the full-room notice and the new-kind celebration.
class GameUI : public engine::Component {
public:
    engine::Node* fullRoomWindow = nullptr;
    NewAnimalWindow* newAnimalWindow = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void ShowNewAnimalWindow(const AnimalData& animalData);

    std::string typeName() const override { return "GameUI"; }
};

}  // namespace game
