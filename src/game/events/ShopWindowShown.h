#pragma once

namespace game {

// The cat shop's window has just been shown (the end of the tutorial waits for it).
struct ShopWindowShown {};

}  // namespace game
