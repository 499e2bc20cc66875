#pragma once
#include <cstdint>

namespace engine {

enum class LoopType : uint8_t { Restart, Yoyo };

inline constexpr uint32_t kNoTween = UINT32_MAX;

// A handle's view of a record: an index and the generation it was made in. A record freed
// and reused for another tween has a new generation, so old handles no longer reach it.
struct TweenId {
    uint32_t index = kNoTween;
    uint32_t generation = 0;
};

}  // namespace engine
