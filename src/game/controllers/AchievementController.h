#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/AchieveType.h"

namespace engine {
class Node;
}

namespace game {

class AchieveData;
class AchieveModel;
class AchievementCell;
class AchievementWindow;
class EffectController;
class GameManager;

// Counts the game's happenings against the configured achievements. Nothing is counted until
// the tutorial is complete. Happenings that already have a notice are counted from it (a
// merge, from AnimalMerger::merged through MergeListeners); the others are told directly by
// the feature where they happen, which reaches it as the scene's single instance:
// scene.Singleton<AchievementController>().SetValue(type, amount). The wiring adds it; a scene
// without one is an error, not a place where nothing counts.
class AchievementController : public engine::Component {
public:
    // After the main screen's controls: the button hides its badge in its own Start, and the
    // first check here must come later to light it for rewards left from an earlier run.
    static constexpr int EXECUTION_ORDER = 100;

    explicit AchievementController(GameManager& gameManager) : gameManager(gameManager) {
        setExecutionOrder(EXECUTION_ORDER);
    }

    GameManager& gameManager;
    // The achievements button on the main screen: where the completed badge flies to.
    engine::Node* achievementButton = nullptr;
    AchievementWindow* achievementWindow = nullptr;
    // The gem reward effect of a collected achievement.
    EffectController* _effectController = nullptr;
    // Told the number of rewards waiting whenever the badge is checked (the button's stars).
    std::function<void(int waiting)> showWaiting;

    // Pieces owned by other features, wired by the scene; each may stay empty.
    struct Hooks {
        // The button's badge (AchievementButton.AlarmVisible).
        std::function<void(bool visible)> alarmVisible;
        // The achievement fly effect: from a world point to a canvas point of the button.
        std::function<void(engine::Vec3 fromWorld, engine::Vec3 toCanvas, const AchieveData& data)> executeAchievement;
        // Sounds::Achievement.
        std::function<void()> playAchievementSound;
    } hooks;

    void Start() override;

    void SetValue(AchieveType achieveType, int val);
    // Whether counting this kind can still change anything: false once every achievement of
    // the kind is complete (completion is never undone). True while the list is unavailable.
    bool StillCounts(AchieveType achieveType);

    // The achievements button: counts the opening, fills the list and shows it.
    void Open();
    void Close();
    void FillWindow();
    void ClearWindow();
    // The press of a row's reward button.
    void Collect(AchievementCell& cell);
    void ExecuteRewardEffext(const AchieveModel& model);
    // The same reward for every achievement, from the remote configuration (5 by default).
    static double RewardValue();

    // The badge is lit exactly when some achievement waits for its reward to be collected.
    void CheckAvaliableAchieves();
    // Complete-but-not-collected achievements first, then the rest, each group in list order.
    static std::vector<AchieveModel*> GetSortedTask(std::vector<AchieveModel>& tasks);
    // Reveals the achievement that the completed one names as its successor.
    void CheckNeedOpenAchievement(const AchieveModel& model);
    void FlyAchieveIcon(const AchieveData& achieveData);

    bool BadgeVisible() const { return badgeVisible_; }
    // Achievements complete and waiting for their reward.
    int WaitingCount() const;

    std::string typeName() const override { return "AchievementController"; }

private:
    // Null while the game manager has no model (a configuration that failed to load).
    std::vector<AchieveModel>* Models();
    const std::vector<AchieveModel>* Models() const;
    void SetBadge(bool visible);
    // The positions of each type's models in the list, in list order: the idle counter adds
    // every frame, and a walk over every achievement for each addition cost more than the rest
    // of the idle check. Worked out again whenever the list is another one.
    const std::vector<size_t>& PositionsOf(AchieveType type, const std::vector<AchieveModel>& models);

    bool badgeVisible_ = false;
    std::vector<std::vector<size_t>> positions_;
    const AchieveModel* positionsOf_ = nullptr;
    size_t positionsCount_ = 0;
};

}  // namespace game
