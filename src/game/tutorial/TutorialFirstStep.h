#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace game {

class AnimalSpawner;
class GameManager;
class SimpleAnimalView;
class TutorialHand;
class TutorialSecondStep;
struct OpenBox;

// The first moves: open a box, open a second one, merge the two cats. The hand points at each
// box in turn, then slides from the first cat to the second until they are merged.
class TutorialFirstStep : public engine::Component {
public:
    // After the field is built: the boxes need their room.
    static constexpr int EXECUTION_ORDER = 200;

    enum class Phase { FirstBox, SecondBox, Merge, Done };

    explicit TutorialFirstStep(GameManager& gameManager) : _gameManager(gameManager) {
        setExecutionOrder(EXECUTION_ORDER);
    }

    GameManager& _gameManager;
    engine::Node* _buttonsPanel = nullptr;
    engine::Node* _switchRoomPanel = nullptr;
    AnimalSpawner* _animalSpawner = nullptr;
    engine::Prefab _tutorialHandTemplate;
    // The hand is made under this node (the interface layer).
    engine::Node* _handParent = nullptr;
    TutorialHand* _tutorialHand = nullptr;
    engine::Node* _handTarget = nullptr;
    engine::Node* _dragTarget = nullptr;
    std::array<SimpleAnimalView*, 2> _cats{};
    bool needFollow = true;
    int catsCount = 0;
    int _lastRoutine = 0;
    float speed = 5;
    TutorialSecondStep* secondStep = nullptr;

    void Start() override;
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

    void StartTutorial();
    Phase phase() const { return phase_; }

    std::string typeName() const override { return "TutorialFirstStep"; }

private:
    void OnOpenBox(const OpenBox& e);
    void Follow();
    void Finish();
    Phase phase_ = Phase::FirstBox;
};

}  // namespace game
