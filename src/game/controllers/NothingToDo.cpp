#include "game/controllers/NothingToDo.h"

#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "game/controllers/AchievementController.h"

namespace game {

void NothingToDo::Update(float dt) {
    auto* input = scene()->FindObjectOfType<engine::PointerInput>();
    if (input && input->AnyTouching()) {
        timer = 0;
        return;
    }
    timer += dt;
    // Every frame past the mark adds again; a finished achievement simply stops counting.
    if (timer >= TIME10) scene()->Singleton<AchievementController>()->SetValue(AchieveType::NothingToDo10, 10);
    if (timer >= TIME25) scene()->Singleton<AchievementController>()->SetValue(AchieveType::NothingToDo25, 25);
}

}  // namespace game
