#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace game {

class AlarmUI;
class CurrencyObject;
class EffectController;
class GameManager;
class MissionModel;
class MissionTimerController;
class MissionUI;

// The missions screen: the list of missions to start, or the running one to collect.
class MissionController : public engine::Component {
public:
    // Asks for trusted time; the answer is (success, web date text).
    using TimeRequest = std::function<void(std::function<void(bool, const std::string&)>)>;

    GameManager* gameManager = nullptr;
    MissionUI* missionUI = nullptr;
    // Gives the running mission's window its time left when it opens.
    MissionTimerController* missionTimerController = nullptr;
    engine::Prefab missionCellTemplate;
    EffectController* _effectController = nullptr;
    AlarmUI* missionAlarm = nullptr;
    AlarmUI* missionInSpaceAlarm = nullptr;
    TimeRequest requestTime;
    // Counts a completed mission for the achievements.
    std::function<void()> countCompleteMission;

    void Open();
    void UpdateView();
    void Clear();
    void Fill();
    void CreateMissionRewards(MissionModel& model);
    void CreateReward(CurrencyObject& reward, const MissionModel& model);
    void ShowMission();

    // The row's start button: the mission starts at the trusted time, or not at all.
    void StartMission(MissionModel& model);
    // The running mission's get button, once it is ready.
    void Collect();

    std::string typeName() const override { return "MissionController"; }

    static constexpr double GEM_REWARD = 10;
};

}  // namespace game
