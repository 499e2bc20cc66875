#pragma once
#include <string>

namespace game {

// Base of every configuration record. `name` is the record's asset name: a plain identifier
// for logs and analytics, never shown to the player.
class AuthoredData {
public:
    std::string name;
};

}  // namespace game
