#pragma once
#include <cstdint>

namespace game {

// The state of a rewarded video, raised on the scene's event bus for those that must react
// while a video covers the game (the sound, for one).
class VideoReward {
public:
    enum class EventType : std::int32_t { Show = 0, Close = 1, Rewarded = 2 };
    struct Event {
        EventType type = EventType::Show;
    };
};

}  // namespace game
