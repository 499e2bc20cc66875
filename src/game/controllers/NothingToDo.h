#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/data/AchieveType.h"

namespace engine {
class PointerInput;
}

namespace game {

class AchievementController;

// Counts how long nobody has touched the screen, for the two idle achievements. Once both are
// complete it sleeps until the next press: until a touch, another frame would add nothing.
class NothingToDo : public engine::Component {
public:
    static constexpr float TIME10 = 10;
    static constexpr float TIME25 = 25;

    // Stands still while the component sleeps: every idle achievement is then complete, and
    // the next touch starts it from 0 again.
    float timer = 0;

    void Update(float dt) override;

    std::string typeName() const override { return "NothingToDo"; }

private:
    // Found once and kept while they live: a scene lookup every frame costs more than the count.
    engine::PointerInput* Input();
    AchievementController* Achievements();
    // Adds to the counter unless it can no longer change anything.
    void Count(AchieveType type, int amount, bool& finished);
    engine::PointerInput* input_ = nullptr;
    std::weak_ptr<const void> inputLife_;
    AchievementController* achievements_ = nullptr;
    std::weak_ptr<const void> achievementsLife_;
    // Every achievement of the kind was complete at the last addition: the rest of this idle
    // stretch adds nothing. Looked at again after the next touch.
    bool finished10_ = false;
    bool finished25_ = false;
};

}  // namespace game
