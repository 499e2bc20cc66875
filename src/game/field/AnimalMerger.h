#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Signal.h"
#include "game/events/AnimalsMerged.h"

namespace game {

class AnimalData;
class AnimalSpawner;
class AnimalView;
class EffectController;
class GameManager;
class GameView;
struct AnimalDrop;

// The core rule: a cat let go of near another of its kind merges with it into the next kind.
// The merger decides and changes the field (the new cat in, the two old ones out, the flying
// cat towards another room); everything else a merge sets off hears `merged`, raised once per
// merge, refused ones included (MergeListeners names who, in order).
class AnimalMerger : public engine::Component {
public:
    std::vector<AnimalView*> animalViews;
    GameView& gameView;
    GameManager& gameManager;
    AnimalSpawner& animalSpawner;
    float minDistance = 0;
    EffectController* effectController = nullptr;

    engine::Signal<const AnimalsMerged&> merged;

    AnimalMerger(GameView& gameView, GameManager& gameManager, AnimalSpawner& animalSpawner)
        : gameView(gameView), gameManager(gameManager), animalSpawner(animalSpawner) {}

    void OnEnable() override;
    void OnDisable() override;

    // Two cats of one ordinary kind (below the last); `first` is the one that was dropped.
    // The kind made, or null when the merge was refused and both cats stay.
    const AnimalData* Merge(AnimalView& first, AnimalView& second);
    // Two cats of the last ordinary kind make the titan.
    const AnimalData* MergeTitan(AnimalView& first, AnimalView& second);
    // The magnet's merge: no mixing-scale step and no tap coins.
    void MagnetMerge(AnimalView& first, AnimalView& second);
    // Raises RoomIsFull when the kind's room has no space.
    bool CanSpawn(const AnimalData& animalData);

    // The first cat of the dropped one's room that it merges with, or null.
    AnimalView* FindPartner(AnimalView& dropped);

    std::string typeName() const override { return "AnimalMerger"; }

private:
    void OnAnimalDrop(const AnimalDrop& e);
};

}  // namespace game
