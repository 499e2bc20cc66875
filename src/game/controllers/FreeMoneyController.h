#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Picture.h"
#include "game/ads/IVideoLoader.h"
#include "game/ads/VideoRequest.h"

namespace game {

class BoosterModel;
class DialogWindow;
class EffectController;
class GameManager;
class KButton;
class Translation;

// The two main-screen offers of a reward for a video: a free income-doubling booster and a
// few gems. Shown only while a video is ready and the tutorial is done; the booster offer not
// while the booster runs. Each press asks first in a dialog.
class FreeMoneyController : public engine::Component, public IVideoLoader {
public:
    explicit FreeMoneyController(GameManager& gameManager) : _gameManager(gameManager) {}
    // A video whose reward runs the action given at creation.
    class RewardVideoRequest : public VideoRequest {
    public:
        RewardVideoRequest(std::string id, std::function<void()> onReward) : _onReward(std::move(onReward)), id(std::move(id)) {}
        std::string GetId() const override { return id; }
        void OnReward() override {
            if (_onReward) _onReward();
        }
        void OnVideoClose() override;

    private:
        const std::function<void()> _onReward;
        const std::string id;
    };

    // Asks for the trusted time; `onSuccess` gets the date text, nothing comes on failure.
    using TimeRequest = std::function<void(std::function<void(const std::string&)> onSuccess)>;

    engine::PicturePtr boosterIcon;
    engine::PicturePtr gemsIcon;
    GameManager& _gameManager;
    KButton* _freeBoosterBtn = nullptr;
    KButton* _freeGemsBtn = nullptr;
    DialogWindow* _dialogWindow = nullptr;
    EffectController* _effectController = nullptr;
    Translation* translation = nullptr;
    // Unset: no trusted time, so the booster video is never shown.
    TimeRequest getTime;

    void Start() override;
    void OnDestroy() override;

    void ShowBooster(bool val);

    void OnVideoLoadStart() override { ShowBooster(false); }
    void OnVideoLoadEnd(bool status) override { ShowBooster(status); }
    std::string GetId() const override { return "FreeMoney"; }

    // The offers' button presses (bound at start; public for automation and tests).
    void OnFreeBooster();
    void OnFreeGems();

    static int64_t GemsReward();
    BoosterModel* coinsBooster() const { return _coinsBooster; }

    std::string typeName() const override { return "FreeMoneyController"; }

private:
    void acceptBoosterReward(const std::string& time);
    void acceptGemsReward();
    void HideOffers();

    BoosterModel* _coinsBooster = nullptr;
    std::weak_ptr<const void> managerLife_;
};

}  // namespace game
