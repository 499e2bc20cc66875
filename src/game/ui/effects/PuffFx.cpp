/*
 * Picks a random name from the animation list, or an empty name when it is empty.
 */
#include "game/ui/effects/PuffFx.h"

#include "engine/core/Scene.h"

namespace game {

std::string PuffFx::ChooseAnimation() {
    if (_animations.empty()) return {};
    return _animations[static_cast<size_t>(scene()->random().Range(0, static_cast<int>(_animations.size())))];
}

}  // namespace game
