#include "game/screen/WalkingAreaKeeper.h"

#include "game/field/CameraController.h"

namespace game {

void WalkingAreaKeeper::Apply() {
    if (camera) camera->SetClearScreen(screen.FieldFraction());
}

}  // namespace game
