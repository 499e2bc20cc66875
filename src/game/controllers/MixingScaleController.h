#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class GameManager;
class AlarmUI;
class KSlider;
class PlanetLevelUpWindow;
class PlanetModel;
class UpgradeModel;

// The planet's mixing scale: each merge fills the bar; a full bar shows the level-up button,
// and pressing it raises the planet's level (and so its cats' income) and sets a larger target.
class MixingScaleController : public engine::Component {
public:
    explicit MixingScaleController(GameManager& gameManager) : gameManager(gameManager) {}
    // Found in the scene when left unset.
    GameManager& gameManager;
    // Set by BindPlanet.
    UpgradeModel* mixingScaleUpgradeModel = nullptr;
    PlanetModel* currentPlanet = nullptr;

    KSlider* mixingScale = nullptr;
    AlarmUI* levelUpButton = nullptr;
    engine::Text* levelLabel = nullptr;
    PlanetLevelUpWindow* planetLevelUpWindow = nullptr;
    // The bar is full and the button not yet pressed.
    bool isLevelUp = false;

    // Pieces owned by other features, wired by the scene; each may stay empty.
    struct Hooks {
        // Sounds::LevelUp.
        std::function<void()> playLevelUpSound;
    } hooks;


    // Binds the bar to the current planet; at scene start and at every field build.
    void BindPlanet();
    // One merge's worth of experience (the player's merges, not the magnet's).
    void Mixing();
    void CheckLevelUp();
    // Wired to the level-up button.
    void UpPlanetLevel();

    // Experience of one merge: 1, or 1 + value / 100 while the MixingScale upgrade is owned.
    static double MergeGain(const UpgradeModel* mixingScaleUpgrade);

    std::string typeName() const override { return "MixingScaleController"; }

private:
    void SetLevelUpButton(bool active);
    void ShowLevel();
};

}  // namespace game
