#include "game/controllers/NothingToDo.h"

#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "game/controllers/AchievementController.h"

namespace game {

engine::PointerInput* NothingToDo::Input() {
    if (!input_ || inputLife_.expired()) {
        input_ = scene()->FindObjectOfType<engine::PointerInput>();
        inputLife_ = input_ ? input_->lifetime() : std::weak_ptr<const void>{};
    }
    return input_;
}

AchievementController* NothingToDo::Achievements() {
    if (!achievements_ || achievementsLife_.expired()) {
        achievements_ = scene()->Singleton<AchievementController>();
        achievementsLife_ = achievements_->lifetime();
    }
    return achievements_;
}

void NothingToDo::Update(float dt) {
    auto* input = Input();
    if (input && input->AnyTouching()) {
        timer = 0;
        return;
    }
    timer += dt;
    // Every frame past the mark adds again; a finished achievement simply stops counting.
    if (timer >= TIME10) Achievements()->SetValue(AchieveType::NothingToDo10, 10);
    if (timer >= TIME25) Achievements()->SetValue(AchieveType::NothingToDo25, 25);
}

}  // namespace game
