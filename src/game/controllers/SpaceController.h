#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class ArtLibrary;
class GameController;
class GameManager;
class PlanetModel;
class SpaceUi;

// The map: shows every planet, sells the locked ones and takes the player to another.
class SpaceController : public engine::Component {
public:
    explicit SpaceController(GameManager& gameManager) : gameManager(gameManager) {}
    // Milliseconds of painting a frame may spend on the pictures of a planet to come.
    static constexpr double PAINT_BUDGET_MS = 6;

    // Found in the scene when left unset.
    GameManager& gameManager;
    GameController* gameController = nullptr;
    SpaceUi* spaceUi = nullptr;
    // The main screen's level label and bar, which the map covers.
    engine::Text* planetLevelLabel = nullptr;
    engine::Node* levelSlider = nullptr;
    // Paints the next planet's pictures ahead, a slice a frame; null: nothing to paint.
    ArtLibrary* art = nullptr;

    void Update(float dt) override;

    void Show();
    void Hide();
    void UpdateViews();
    void HideViews();
    // Goes once the planet's pictures are painted, so the switch never stalls a frame.
    void GoToPlanet(PlanetModel& planet);
    // The buy button's action for a locked planet.
    void BuyPlanet(PlanetModel& planet);

    // A planet switch asked for and waiting for its pictures.
    bool Switching() const { return pending_ != nullptr; }

    std::string typeName() const override { return "SpaceController"; }

private:
    void SwitchTo(PlanetModel& planet);
    // Paints within the budget; true when every picture of the planet is ready.
    bool PaintAhead(int planetIndex);

    PlanetModel* pending_ = nullptr;
    // What the map covered, put back when it closes without a switch.
    std::string levelText_;
    bool sliderShown_ = false;
    bool covering_ = false;
    // Per planet, how many of its pictures (in ArtLibrary::PlanetNames order) are painted.
    std::vector<size_t> painted_;
};

}  // namespace game
