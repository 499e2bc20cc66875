#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/utils/Timer.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace game {

class AnimalData;
class AnimalView;
class BoosterModel;
class BoxView;
class EffectController;
class GameManager;
class GameView;
class RoomView;
class UpgradeModel;
struct FirstRoomIsFull;
struct OpenBox;

// Puts new things on the field: a box on a timer, the cat out of an opened box, and every
// cat and titan view that comes into a room while the game runs. Every view that joins a room
// comes through here, so the model's counts and the views on the field never disagree: a view
// is placed only once its kind was counted.
class AnimalSpawner : public engine::Component {
public:
    GameManager& gameManager;
    GameView* gameView = nullptr;
    std::vector<RoomView*> rooms;
    UpgradeModel* boxUpgradeModel = nullptr;
    UpgradeModel* boxAnimalLevelModel = nullptr;
    BoosterModel* bubbleBoosterModel = nullptr;
    std::unique_ptr<Timer> spawnTimer;
    EffectController* _effectController = nullptr;
    engine::Image* bubbleFillImage = nullptr;

    explicit AnimalSpawner(GameManager& gameManager);
    ~AnimalSpawner() override;

    void Start() override;
    // Shows the countdown on the delivery bubble; the scene drives the timer.
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Binds to the current planet; runs again at every field build.
    void Init();
    void InitBooster();
    void SpawnMainBox();
    void SpawnBox(const AnimalData& animalData, bool forced = false);
    // The new view, or null (logged) when the kind cannot be counted on this field.
    AnimalView* SpawnAnimal(const AnimalData& animalData, engine::Vec2 position);
    void SpawnGod(const AnimalData& animalData);
    bool CanSpawnAnimal(const AnimalData& animalData);
    BoxView* SpawnTutorialBox();
    void OnBoxTimeUpgrade();
    void SetSpawnTime();

    std::string typeName() const override { return "AnimalSpawner"; }

private:
    void OnFirstRoomIsFull(const FirstRoomIsFull& e);
    void OnOpenBox(const OpenBox& e);
    RoomView* RoomFor(const AnimalData& animalData) const;
    // Places one box without a fullness test.
    BoxView* PlaceBox(RoomView& room, const AnimalData& animalData);
    void SetFill(float amount);
    void UnbindBooster();
    void RunTimerWhileAllowed();

    std::weak_ptr<const void> managerLife_;
    bool firstRoomFull_ = false;
    bool tutorialBound_ = false;
};

}  // namespace game
