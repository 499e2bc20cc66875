#pragma once

namespace engine {

// A component that changes pointer hits for its whole subtree (the UI's canvas groups).
class IRaycastGroup {
public:
    virtual ~IRaycastGroup() = default;
    // False: graphics of the subtree let the pointer through.
    virtual bool BlocksRaycasts() const = 0;
    // False: the subtree still stops the pointer but its handlers get no events.
    virtual bool Interactable() const = 0;
};

}  // namespace engine
