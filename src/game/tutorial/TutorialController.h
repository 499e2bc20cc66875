#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class GameManager;

// Runs the tutorial only for a player who has not finished it.
class TutorialController : public engine::Component {
public:
    // Before the steps' own start, so a finished tutorial never begins.
    static constexpr int EXECUTION_ORDER = -100;

    explicit TutorialController(GameManager& gameManager) : _gameManager(gameManager) {
        setExecutionOrder(EXECUTION_ORDER);
    }

    GameManager& _gameManager;
    // Holds the steps.
    engine::Node* tutorial = nullptr;

    void Start() override;

    std::string typeName() const override { return "TutorialController"; }
};

}  // namespace game
