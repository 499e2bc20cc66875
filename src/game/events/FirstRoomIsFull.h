#pragma once

namespace game {

// Told on every fullness test of the first room, changed or not.
struct FirstRoomIsFull {
    bool isFull = false;
};

}  // namespace game
