#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/utils/Extension.h"
#include "game/utils/Timer.h"

namespace game {

class BoosterLabel;
class BoosterModel;
class GameManager;

// Counts the running boosters down once a second on their labels and ends them. Trusted
// time re-anchors the count (CheckBoostersTime) or suspends it (OnNoInternet): a booster is
// only active, its effect on, between a good time answer and its end or the next failure.
class BoosterTimeController : public engine::Component {
public:
    using DateTime = Extension::DateTime;

    // One booster's countdown.
    class BoosterTime {
    public:
        // `modelLife` ends with the game manager that owns the model.
        BoosterTime(BoosterModel& boosterModel, BoosterLabel* label, std::weak_ptr<const void> modelLife = {});
        ~BoosterTime();
        BoosterTime(const BoosterTime&) = delete;
        BoosterTime& operator=(const BoosterTime&) = delete;

        // Anchors the count at the booster's begin time, when it is in work.
        void Update();
        // One second on.
        void Check();
        void Stop();
        void CheckFromInternet(DateTime now);

        BoosterModel* boosterModel;
        BoosterLabel* label;
        DateTime startTime{};
        DateTime endTime{};
        std::chrono::seconds timeSpan{0};

    private:
        std::weak_ptr<const void> modelLife_;
        bool guarded_ = false;
    };

    // hh:mm:ss, with a day count in front ("1.02:03:04") from a day on.
    static std::string FormatTimeSpan(std::chrono::seconds span);

    // Set in the scene: DoubleCoin, DiscountShop and BoxTime.
    BoosterLabel* coinsBoosterLabel = nullptr;
    BoosterLabel* shopBoosterLabel = nullptr;
    BoosterLabel* bubbleBoosterLabel = nullptr;
    GameManager* gameManager = nullptr;

    Timer timer{*this, 1.f, false, nullptr};
    std::vector<std::unique_ptr<BoosterTime>> boosterTimes;

    BoosterTimeController();
    void Start() override;
    void OnDestroy() override;

    void CheckBoosters();
    // Trusted time arrived: resume the boosters in work, or end those that are over.
    void CheckBoostersTime(DateTime newDateTime);
    // Trusted time failed: every booster off, its label "...", the count stopped.
    void OnNoInternet();

    std::string typeName() const override { return "BoosterTimeController"; }
};

}  // namespace game
