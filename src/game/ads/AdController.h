#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/utils/Timer.h"

namespace game {

class GameManager;

// Paces interstitials (at most one per remotely tuned delay, none during the first delay of a
// run), shows the banner once the tutorial is done, and honours the player's no-ads flag.
class AdController : public engine::Component {
public:
    explicit AdController(GameManager& gameManager) : _gameManager(gameManager) {}
    GameManager& _gameManager;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Asks for an interstitial; shows one only when the delay has passed.
    void ShowFullAd();
    void ShowBanner();
    void HideBanner();
    bool NoAds() const;

    bool CanShow() const { return _canShow; }
    const Timer* adTimer() const { return _adTimer.get(); }

    std::string typeName() const override { return "AdController"; }

private:
    float getResetTime() const;

    std::unique_ptr<Timer> _adTimer;
    bool _canShow = false;
    bool subscribed_ = false;
};

}  // namespace game
