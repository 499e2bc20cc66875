#include "game/ui/controls/FPSDisplay.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace game {

void FPSDisplay::Update(float) {
    float step = scene()->time().unscaledDeltaTime();
    // A zero step (the first frame, a paused clock) has no rate to show.
    float rate = step > 0 ? 1.f / step : 0.f;
    avgFrameRate = rate < 1e6f ? static_cast<int>(rate) : 999999;
    if (display_Text) display_Text->text = std::to_string(avgFrameRate) + " FPS";
}

}  // namespace game
