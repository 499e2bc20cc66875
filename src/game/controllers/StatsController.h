#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class GameManager;
class StatusWindow;

// The statistics window: for each open planet, the kinds the player owns and how many.
class StatsController : public engine::Component {
public:
    explicit StatsController(GameManager& gameManager) : gameManager(gameManager) {}
    static constexpr const char* colorOpen = "<color=\"yellow\">";
    static constexpr const char* colorClose = "</color>";
    static constexpr const char* alignOpen = "<align=\"left\">";
    static constexpr const char* alignClose = "</align>";

    GameManager& gameManager;
    StatusWindow* statusWindow = nullptr;

    void Show();
    // The same list as text, in the text component's markup (for logs and tests).
    std::string StatusText();

    std::string typeName() const override { return "StatsController"; }

private:
    void FillRows();
};

}  // namespace game
