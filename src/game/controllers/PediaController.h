#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Node;
}

namespace game {

class GameManager;
class PediaCell;
class PediaWindow;
class PlanetModel;

// The encyclopedia: every kind of a planet, planet by planet, through the open planets.
class PediaController : public engine::Component {
public:
    explicit PediaController(GameManager& gameManager) : gameManager(gameManager) {}
    // Sizes of the planet strip's pictures.
    static constexpr float SIDE_PLANET = 64;
    static constexpr float SHOWN_PLANET = 118;

    GameManager& gameManager;
    PediaWindow* pediaWindow = nullptr;
    std::vector<PediaCell*> pediaCells;
    int currentPlanetIndex = 0;
    int maxPlanetIndex = 0;
    PlanetModel* currentPlanetModel = nullptr;
    // The planets' pictures by name.
    PictureLookup pictureLookup;

    void Start() override;

    void Fill();
    void AddPediaCell(engine::Node& parent);
    void Open();
    void UpdateWindow();
    void UpdatePlanetHolder();
    void UpdateCells();
    void NextPlanet();
    void PreviousPlanet();
    int ClumpPlanetIndex(int index) const;

    std::string typeName() const override { return "PediaController"; }

private:
    void MoveTo(int candidate);
    bool started_ = false;
};

}  // namespace game
