#pragma once

namespace game {

// A new cat has no place in the room it belongs to.
struct RoomIsFull {};

}  // namespace game
