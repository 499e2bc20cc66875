#pragma once

namespace game {

// Raised on the scene's event bus after the player picks another language.
struct SwitchLanguage {};

}  // namespace game
