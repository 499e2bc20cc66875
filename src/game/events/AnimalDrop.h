#pragma once

namespace game {

class AnimalView;

// A cat was let go of (a tap or the end of a drag), unless the magnet holds it.
struct AnimalDrop {
    AnimalView* animalView = nullptr;
};

}  // namespace game
