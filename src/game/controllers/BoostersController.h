#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/ui/controls/UIController.h"

namespace game {

class BoosterCell;
class BoosterModel;
class BoostersWindow;
class EffectController;
class ExchangeCell;
class GameManager;
class InternetTimeManager;

// The booster window: boosters bought for gems, started at the trusted time, and the
// gem-to-coin offers below them. A lack of coins elsewhere opens it at the offers.
class BoostersController : public UIController {
public:
    explicit BoostersController(GameManager& gameManager) : gameManager(gameManager) {}
    GameManager& gameManager;
    BoostersWindow* boostersWindow = nullptr;
    engine::Prefab boosterCellTemplate;
    engine::Prefab exchangeCellTemplate;
    engine::Node* upgradeTitle = nullptr;
    engine::Node* coinsTitle = nullptr;
    EffectController* _effectController = nullptr;
    // Found in the scene when left unset.
    InternetTimeManager* internetTimeManager = nullptr;
    std::vector<BoosterCell*> _boostersCells;
    std::vector<ExchangeCell*> _exchangeCells;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void FillShop();
    // The main screen's booster button.
    void OpenWindow();
    void UpdateWindow();
    // Opens the window scrolled so that `target` is at the top.
    void SnapAndShow(engine::Node* target);

    // Asks for the trusted time, then charges the gems and starts the booster. Nothing
    // happens (no gems taken) when the time cannot be had; the window opens anew when the
    // gems do not suffice.
    void BuyBooster(BoosterModel& booster);
    // Starts a booster at the trusted date `time` without charging (a purchase, or a reward).
    void StartBooster(BoosterModel& booster, const std::string& time);
    void BuyExchange(ExchangeCell& cell);

    BoosterCell* CellOf(const BoosterModel& booster) const;

    std::string typeName() const override { return "BoostersController"; }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
