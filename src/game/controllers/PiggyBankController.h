#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/ads/IVideoLoader.h"
#include "game/ads/VideoRequest.h"
#include "game/services/TranslateKey.h"

namespace game {

class GameManager;
class PiggyBankWindow;
class UpgradeModel;

// Income while the game is closed. Each good trusted-time answer passes the seconds away;
// from a minute on, the current income for that time, up to the bank's capacity, is offered
// in the window a few seconds later. A video doubles the offer at the next answer. The bank
// works while the first planet's piggy-bank upgrade is above level 0; its value is the
// capacity in hours.
class PiggyBankController : public engine::Component, public IVideoLoader {
public:
    explicit PiggyBankController(GameManager& gameManager) : gameManager(gameManager) {}
    static constexpr float MIN_SPEND_TIME_FOR_CHECK = 60;
    static constexpr float WINDOW_DELAY_SECONDS = 5;

    // The doubling video: its reward marks the offer for doubling at the next time answer.
    class PiggyBankRewardVideoRequest : public VideoRequest {
    public:
        explicit PiggyBankRewardVideoRequest(PiggyBankController* piggyBankController);
        std::string GetId() const override { return "piggy_bank"; }
        void OnReward() override;
        void OnVideoClose() override;

    private:
        PiggyBankController* _piggyBankController;
        std::weak_ptr<int> _alive;
    };

    PiggyBankWindow* piggyBankWindow = nullptr;
    GameManager& gameManager;
    UpgradeModel* piggyBankUpgradeModel = nullptr;

    double _rewardCoins = 0;
    bool _isVideoReward = false;
    float _spendTime = 0;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Seconds since the last visit, from the trusted-time manager.
    void AddCoins(float spendTime);

    bool IsOpen() const;
    // The capacity in seconds (0 while closed).
    float CapacitySeconds() const;
    // The absence clamped to 0 .. capacity.
    float CheckTime(float spendTime) const;

    // The main screen's button: the offer waiting, or what the bank does when it is empty.
    void OpenWindow();
    void OnDoubleClick();
    void OnVideoReward();
    void Collect();
    void RequestNotification();
    void CancelNotification();

    // Video loader side: the double button follows whether a video is ready.
    void OnVideoLoadStart() override;
    void OnVideoLoadEnd(bool status) override;
    std::string GetId() const override { return "Piggy Bank"; }

    // True while the window waits out its delay.
    bool windowPending() const { return windowPending_; }

    std::string typeName() const override { return "PiggyBankController"; }

private:
    void OnNormalState();
    void OnDoubleState();
    void CheckAchievement(float t);
    void ShowCoins();
    engine::Routine ShowWindowLater();
    std::string Text(TranslateKey key);

    bool windowPending_ = false;
    // A video may answer after the bank is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
