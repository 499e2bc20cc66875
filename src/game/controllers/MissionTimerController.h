#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/utils/Timer.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class AlarmUI;
class CurrentMissionWindow;
class GameManager;
class MissionController;
class MissionModel;
class MissionUI;

// The running mission's countdown, against trusted time: it ticks once a second from the
// saved start and is re-anchored by every trusted-time answer; without one it stands still.
class MissionTimerController : public engine::Component {
public:
    using DateTime = std::chrono::system_clock::time_point;

    class MissionTime {
    public:
        MissionTime(MissionModel& missionModel, engine::Text* buttonText, CurrentMissionWindow* currentMissionWindow,
                    AlarmUI* missionAlarm, AlarmUI* missionInSpaceAlarm, std::string name);

        void Update();
        void Check();
        void CheckFromInternet(DateTime now);
        void Stop();

        MissionModel& missionModel;
        DateTime startTime{};
        DateTime endTime{};
        std::chrono::seconds timeSpan{0};
        engine::Text* buttonText = nullptr;
        CurrentMissionWindow* currentMissionWindow = nullptr;
        AlarmUI* missionAlarm = nullptr;
        AlarmUI* missionInSpaceAlarm = nullptr;

    private:
        void ShowBadges(bool visible);
        void ShowTime();
        // A start that could not be read (a damaged save) is replaced by the next trusted time.
        bool unanchored_ = false;
        std::string name_;
    };

    GameManager* gameManager = nullptr;
    engine::Text* buttonText = nullptr;
    MissionUI* missionUi = nullptr;
    CurrentMissionWindow* currentMissionWindow = nullptr;
    AlarmUI* missionAlarm = nullptr;
    AlarmUI* missionInSpaceAlarm = nullptr;
    MissionController* missionController = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

    void CheckMission();
    // Trusted time arrived: the countdown runs again from it.
    void CheckMissionTime(DateTime newDateTime);
    // A trusted-time request failed: the countdown stands still.
    void OnNoInternet();
    void RequestNotification();
    void CancelNotification();

    MissionTime* currentMissionTime() const { return currentMissionTime_.get(); }
    Timer* timer() const { return timer_.get(); }

    // "hh:mm:ss", with "d." in front when a day or more is left; never negative.
    static std::string FormatTimeSpan(std::chrono::seconds span);

    std::string typeName() const override { return "MissionTimerController"; }

private:
    void MakeCurrent(MissionModel& model);

    std::unique_ptr<Timer> timer_;
    std::unique_ptr<MissionTime> currentMissionTime_;
};

}  // namespace game
