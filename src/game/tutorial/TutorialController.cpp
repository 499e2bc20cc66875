#include "game/tutorial/TutorialController.h"

#include "engine/core/Node.h"
#include "game/GameManager.h"

namespace game {

void TutorialController::Start() {
    if (!tutorial) return;
    const bool complete = !_gameManager.IsReady() || _gameManager.TutorialComplete();
    tutorial->SetActive(!complete);
}

}  // namespace game
