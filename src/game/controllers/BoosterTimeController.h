#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/TrustedClock.h"
#include "game/utils/Extension.h"
#include "game/utils/Timer.h"

namespace game {

class BoosterLabel;
class BoosterModel;
class GameManager;

// Counts the running boosters down on their labels, refreshed once a second, and ends them.
// Each countdown reads a clock anchored on a trusted date and run on with the game's time,
// so it keeps time whatever the frame step. Trusted time re-anchors the count
// (CheckBoostersTime) or suspends it (OnNoInternet): a booster is only active, its effect
// on, between a good time answer (or its own purchase's answer) and its end or the next
// failure. A suspended booster stands still.
class BoosterTimeController : public engine::Component {
public:
    using DateTime = Extension::DateTime;

    // One booster's countdown.
    class BoosterTime {
    public:
        // `modelLife` ends with the game manager that owns the model; `gameClock`, when set,
        // is the game's trusted clock: a booster in work at launch counts from it once it is
        // past the booster's start.
        BoosterTime(BoosterModel& boosterModel, BoosterLabel* label, std::weak_ptr<const void> modelLife = {},
                    TrustedClock::GameSeconds gameSeconds = {}, const TrustedClock* gameClock = nullptr);
        ~BoosterTime();
        BoosterTime(const BoosterTime&) = delete;
        BoosterTime& operator=(const BoosterTime&) = delete;

        // Anchors the count at the booster's begin time, when it is in work, and lets it run.
        void Update();
        // Reads the clock: the label shows the time left, and the booster ends at zero.
        void Check();
        void Stop();
        void CheckFromInternet(DateTime now);
        // Stands still until the next anchor.
        void Suspend() { suspended_ = true; }
        // Told at each anchor, so the label's next second comes a whole second later.
        std::function<void()> onAnchor;
        bool suspended() const { return suspended_; }

        BoosterModel* boosterModel;
        BoosterLabel* label;
        DateTime startTime{};  // the countdown's clock at its last reading
        DateTime endTime{};
        std::chrono::seconds timeSpan{0};

    private:
        // The configured hours.
        std::chrono::system_clock::duration Length() const;

        std::weak_ptr<const void> modelLife_;
        bool guarded_ = false;
        TrustedClock clock_;
        const TrustedClock* gameClock_ = nullptr;
        bool suspended_ = false;
    };

    // hh:mm:ss, with a day count in front ("1.02:03:04") from a day on.
    static std::string FormatTimeSpan(std::chrono::seconds span);

    // Set in the scene: DoubleCoin, DiscountShop and BoxTime.
    BoosterLabel* coinsBoosterLabel = nullptr;
    BoosterLabel* shopBoosterLabel = nullptr;
    BoosterLabel* bubbleBoosterLabel = nullptr;

    Timer timer{*this, 1.f, false, nullptr};
    std::vector<std::unique_ptr<BoosterTime>> boosterTimes;

    explicit BoosterTimeController(GameManager& gameManager);
    void Start() override;
    void OnDestroy() override;

    void CheckBoosters();
    // Trusted time arrived: resume the boosters in work, or end those that are over.
    void CheckBoostersTime(DateTime newDateTime);
    // Trusted time failed: every booster off, its label "...", the count stopped.
    void OnNoInternet();

    std::string typeName() const override { return "BoosterTimeController"; }

private:
    GameManager& gameManager_;
};

}  // namespace game
