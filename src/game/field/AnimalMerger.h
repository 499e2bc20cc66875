#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class AnimalData;
class AnimalSpawner;
class AnimalView;
class EffectController;
class GameManager;
class GameView;
class MixingScaleController;
struct AnimalDrop;

// The core rule: a cat let go of near another of its kind merges with it into the next kind.
class AnimalMerger : public engine::Component {
public:
    std::vector<AnimalView*> animalViews;
    GameView* gameView = nullptr;
    GameManager* gameManager = nullptr;
    AnimalSpawner* animalSpawner = nullptr;
    MixingScaleController* mixingScaleController = nullptr;
    float minDistance = 0;
    EffectController* effectController = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // Two cats of one ordinary kind (below the last); `first` is the one that was dropped.
    void Merge(AnimalView& first, AnimalView& second);
    // Two cats of the last ordinary kind make the titan.
    void MergeTitan(AnimalView& first, AnimalView& second);
    // The magnet's merge: no mixing-scale step and no tap coins.
    void MagnetMerge(AnimalView& first, AnimalView& second);
    // Raises RoomIsFull when the kind's room has no space.
    bool CanSpawn(const AnimalData& animalData);
    void ProcessAndAchievementCheck();

    // The first cat of the dropped one's room that it merges with, or null.
    AnimalView* FindPartner(AnimalView& dropped);

    std::string typeName() const override { return "AnimalMerger"; }

private:
    void OnAnimalDrop(const AnimalDrop& e);
};

}  // namespace game
