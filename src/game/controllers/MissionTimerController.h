#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/TrustedClock.h"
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

// The running mission's countdown, against trusted time: refreshed once a second, it reads a
// clock anchored at the later of the saved start and the game's trusted clock and run on
// with the game's time, and is re-anchored by every trusted-time answer. That clock never
// runs ahead of the true time, so it counts on without an answer too: offline a mission may
// end late, never early.
class MissionTimerController : public engine::Component {
public:
    using DateTime = std::chrono::system_clock::time_point;

    class MissionTime {
    public:
        MissionTime(MissionModel& missionModel, engine::Text* buttonText, CurrentMissionWindow* currentMissionWindow,
                    AlarmUI* missionAlarm, AlarmUI* missionInSpaceAlarm, std::string name,
                    TrustedClock::GameSeconds gameSeconds = {}, const TrustedClock* gameClock = nullptr);

        void Update();
        // Reads the clock: the labels show the time left, and the mission is ready at zero.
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
        // The configured hours.
        DateTime::duration Length() const;
        void ShowBadges(bool visible);
        void ShowTime();
        // A start that could not be read (a damaged save) is replaced by the next trusted time.
        bool unanchored_ = false;
        std::string name_;
        TrustedClock clock_;
        const TrustedClock* gameClock_ = nullptr;
    };

    explicit MissionTimerController(GameManager& gameManager) : gameManager(gameManager) {}

    engine::Text* buttonText = nullptr;
    MissionUI* missionUi = nullptr;
    CurrentMissionWindow* currentMissionWindow = nullptr;
    AlarmUI* missionAlarm = nullptr;
    AlarmUI* missionInSpaceAlarm = nullptr;
    MissionController* missionController = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void CheckMission();
    // Trusted time arrived: the countdown runs again from it.
    void CheckMissionTime(DateTime newDateTime);
    // A trusted-time request failed: the countdown goes on by its clock.
    void OnNoInternet();
    void RequestNotification();
    void CancelNotification();

    MissionTime* currentMissionTime() const { return currentMissionTime_.get(); }
    Timer* timer() const { return timer_.get(); }

    // "hh:mm:ss", with "d." in front when a day or more is left; never negative.
    static std::string FormatTimeSpan(std::chrono::seconds span);

    std::string typeName() const override { return "MissionTimerController"; }

private:
    // A mission running at launch counts from the game's clock; a new one from its own start.
    void MakeCurrent(MissionModel& model, bool atLaunch);

    GameManager& gameManager;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<MissionTime> currentMissionTime_;
};

}  // namespace game
