#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/PlayerProfile.h"
#include "app/sim/SimControls.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimTimeline.h"

namespace game {
class GameModel;
}

namespace app {

class App;

// Plays the real game headless for days of a simulated player: the same scene and
// configuration, a simulated clock that the game learns through its trusted-time request,
// absences between sessions, and a player who acts only through taps, drags and clicks.
class Simulator {
public:
    // One session of play: when it starts (seconds after the first launch) and how long.
    struct Session {
        double start = 0;
        double length = 0;
    };
    // Fixed, so runs are comparable: Monday 5 January 2026, 00:00 UTC.
    static constexpr long long kEpoch = 1767571200;
    // Ads that always fill and answer at once; a video plays to its end by itself and an
    // interstitial gets out of the way, so the player never waits on a network.
    static constexpr const char* kAds =
        "all.fill=yes,all.latency=0,all.rewarded.show=reward,all.interstitial.show=close";

    Simulator(SimOptions options, PlayerProfile profile, SimControls controls);

    // The sessions of the whole run, from the profile and the seed.
    std::vector<Session> Schedule() const;

    // Plays one configuration (empty: the shipped one) with its data in dataDir (emptied
    // first); returns the exit status of the game (2 for a broken configuration).
    int Play(const std::string& configDir, const std::string& dataDir, SimTimeline& out, std::string* error);

    // The script lines the player used, with the waits between them: replaying them with the
    // same seed and clock plays the same game.
    const std::vector<std::string>& transcript() const { return transcript_; }
    // The game's model (the save's document) when the run ended.
    const nlohmann::json& finalModel() const { return finalModel_; }
    // Holds every trusted-time answer back this long in real time: the run must not notice.
    void SetTimeAnswerDelay(double seconds) { timeAnswerDelay_ = seconds; }
    int failedActions() const { return failedActions_; }
    double wallSeconds() const { return wallSeconds_; }
    double gameSeconds() const { return gameSeconds_; }

private:
    void Sample(App& app, double now, SimTimeline& out);
    void CheckMilestones(const game::GameModel& model, const std::function<bool(const std::string&)>& visible,
                         double now, SimTimeline& out);
    void Progress(double now, double total, bool done) const;

    SimOptions options_;
    PlayerProfile profile_;
    SimControls controls_;
    std::vector<std::string> transcript_;
    nlohmann::json finalModel_;
    SimTimeline::Row ledger_;
    int videos_ = 0;
    int failedActions_ = 0;
    double wallSeconds_ = 0;
    double gameSeconds_ = 0;
    int baseUpgradeLevels_ = -1;
    double timeAnswerDelay_ = 0;
};

}  // namespace app
