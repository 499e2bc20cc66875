#include "game/controllers/NothingToDo.h"

#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "game/controllers/AchievementController.h"

namespace game {

engine::PointerInput* NothingToDo::Input() {
    // An expired handle means the cached raw pointer is stale, so the object is looked up again.
    if (!input_ || inputLife_.expired()) {
        input_ = scene()->FindObjectOfType<engine::PointerInput>();
        inputLife_ = input_ ? input_->lifetime() : std::weak_ptr<const void>{};
    }
    return input_;
}

AchievementController* NothingToDo::Achievements() {
    if (!achievements_ || achievementsLife_.expired()) {
        achievements_ = &scene()->Singleton<AchievementController>();
        achievementsLife_ = achievements_->lifetime();
    }
    return achievements_;
}

void NothingToDo::Count(AchieveType type, int amount, bool& finished) {
    if (finished) return;
    AchievementController* achievements = Achievements();
    achievements->SetValue(type, amount);
    finished = !achievements->StillCounts(type);
}

void NothingToDo::Update(float dt) {
    auto* input = Input();
    if (input && input->AnyTouching()) {
        timer = 0;
        finished10_ = finished25_ = false;
        return;
    }
    timer += dt;
    // Every frame past the mark adds again, until every achievement of the kind is complete.
    if (timer >= TIME10) Count(AchieveType::NothingToDo10, 10, finished10_);
    if (timer >= TIME25) Count(AchieveType::NothingToDo25, 25, finished25_);
    // Without an input object there would be no press to wake on, so the component keeps running.
    if (finished10_ && finished25_ && input) {
        input->WakeOnPress(this);
        Sleep();
    }
}

}  // namespace game
