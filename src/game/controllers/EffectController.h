#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Node;
}

namespace game {

class AnimalData;
class AchieveData;

// Starts the feedback effects: puffs on the field, and the flying cat, reward icons and
// achievement badges on the UI layer. Every effect comes from the pool and goes back by
// itself when done. An effect that cannot be made (no pool record, no target) is skipped
// with a log line: effects never stop the game.
class EffectController : public engine::Component {
public:
    // The UI layer the UI effects fly in; its pivot is where reward effects start.
    engine::Node* _effectTransform = nullptr;
    // The room switcher's button of a room index (null when there is none).
    std::function<engine::Node*(int roomIndex)> switchRoomPanel;
    // [0] the coin counter, [1] the gem counter.
    std::array<engine::Node*, 2> rewardTargets{};
    // The pictures of kinds and achievements by name.
    PictureLookup pictures;
    // The room the field shows (none set: every room counts as shown).
    std::function<int()> shownRoom;

    void ExecutePuff(engine::Vec2 position);
    void ExecuteBoxPuff(engine::Vec2 position);
    void ExecuteMissionBoxPuff(engine::Vec3 position);
    // `from` is a world point; the cat flies to the button of its kind's room.
    void ExecuteFlyCat(engine::Vec2 from, const AnimalData& animalData);
    // `type` is a RewardEffect type (0 coins, 1 gems, 2 mission box, 3 box).
    void ExecuteRewardEffect(int type, double count);
    // The same, starting from a control (the row that was bought) instead of the layer's centre.
    void ExecuteRewardEffect(int type, double count, const engine::Node& from);
    void ExecuteRewardBox();
    // A box bought from `row`: it flies to its room's button when that room is not on screen,
    // else it shrinks in place as any reward box.
    void ExecuteBoughtBox(const AnimalData& animalData, const engine::Node* row);
    // `from` is a world point, `to` a canvas point.
    void ExecuteAchievement(engine::Vec3 from, engine::Vec2 to, const AchieveData& achieveData);
    void ExecuteAchievement(engine::Vec3 from, const engine::Node& to, const AchieveData& achieveData);

    std::string typeName() const override { return "EffectController"; }

private:
    template <class T>
    T* Take(int kind);
    void PlaceOnLayer(engine::Node& effect);
    void FlyReward(int type, double count, engine::Vec2 from, engine::Vec2 to);
    engine::PicturePtr Picture(const std::string& name) const;
};

}  // namespace game
