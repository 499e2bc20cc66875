#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class GameManager;
class ObjectWithAlarm;
class TutorialHand;

// The last move: the hand points at the shop button; the tutorial is over once the shop is
// open, whichever way it was opened.
class TutorialSecondStep : public engine::Component {
public:
    explicit TutorialSecondStep(GameManager& gameManager) : _gameManager(gameManager) {}
    GameManager& _gameManager;
    engine::Node* _buttonsPanel = nullptr;
    TutorialHand* _tutorialHand = nullptr;
    // The cat shop's window. Until there is one, pressing the shop button counts as opening it.
    engine::Node* _shopWindow = nullptr;
    engine::Node* _switchRoomPanel = nullptr;
    engine::Node* _achiveBtn = nullptr;
    int _lastRoutine = 0;
    ObjectWithAlarm* _shopBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    void Execute(TutorialHand* tutorialHand);
    bool Waiting() const { return waiting_; }
    // The shop window tells it is shown; a shop without a window counts its button's press.
    void ShopOpened() { shopOpened_ = true; }

    std::string typeName() const override { return "TutorialSecondStep"; }

private:
    bool ShopShown() const;
    bool waiting_ = false;
    bool shopOpened_ = false;
};

}  // namespace game
