#pragma once
#include <cstdint>

namespace game {

// Index into the audio controller's clip list.
enum class Sounds : std::int32_t {
    CatMeow = 0,
    CatVorbel = 1,
    OpenBox = 2,
    Open = 3,
    LevelUp = 4,
    NewCat = 5,
    Achievement = 6,
};

inline constexpr int kSoundCount = 7;

}  // namespace game
