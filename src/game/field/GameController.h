#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

namespace game {

class AnimalSpawner;
class BoosterModel;
class CameraController;
class GameManager;
class GameUI;
class GameView;
class MagnetController;
class MixingScaleController;
class SwitchRoomController;
struct OpenNewAnimal;

// Pays the idle income once a second, builds the field for the current planet and keeps the
// coin, income and gem labels of the main screen up to date. The income goes in through the
// player model's checked door, like the tap coins of a merge: only the game manager's own
// wallet operations report balances to analytics.
class GameController : public engine::Component {
public:

    engine::Text* coinLabel = nullptr;
    engine::Text* coinPerSecUi = nullptr;
    engine::Text* gemsUi = nullptr;
    GameManager& gameManager;
    AnimalSpawner* animalSpawner = nullptr;
    GameView* gameView = nullptr;
    CameraController* cameraController = nullptr;
    BoosterModel* boosterModel = nullptr;
    MixingScaleController* mixingScaleController = nullptr;
    MagnetController* magnetController = nullptr;
    // The camera goes to room 0 directly while unset.
    SwitchRoomController* switchRoomController = nullptr;
    GameUI* gameUi = nullptr;

    explicit GameController(GameManager& gameManager);

    void Start() override;
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the field for the current planet; the map calls it again on a planet change.
    void CreateView();
    void AddCoins(double val);
    void SetCoinsPerSecond(double coins);
    void AddOpenCatReward();
    // One payment of the world coins.
    void PayWorldCoins();

    std::string typeName() const override { return "GameController"; }

private:
    engine::Routine AddWorldCoins();
    void OnOpenNewAnimal(const OpenNewAnimal& e);

    // The gem figure last written, and the balance it shows (its bits: -0 and NaN included).
    std::string gemsText_;
    std::uint64_t gemsBits_ = 0;
    bool gemsWritten_ = false;
    // The same for the income label, written once a second with most often the same figure.
    std::string perSecondText_;
    double perSecondAmount_ = 0;
    std::uint64_t perSecondBits_ = 0;
    bool perSecondWritten_ = false;
};

}  // namespace game
