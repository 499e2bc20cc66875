#pragma once

namespace game {

// A purchase failed for lack of gems.
struct NeedGems {};

}  // namespace game
