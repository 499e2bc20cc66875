#pragma once

namespace game {

// A purchase failed for lack of coins.
struct NeedCoins {};

}  // namespace game
