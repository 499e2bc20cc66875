#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class GameManager;

// A debugging aid: writes what each room of the current planet holds to the log.
class Stat : public engine::Component {
public:
    explicit Stat(GameManager& gameManager) : gameManager(gameManager) {}
    GameManager& gameManager;

    void ShowStat();
    // One room's text as ShowStat writes it.
    std::string RoomText(int roomIndex);

    std::string typeName() const override { return "Stat"; }
};

}  // namespace game
