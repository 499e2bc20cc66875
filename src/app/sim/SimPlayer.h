#pragma once
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/PlayerProfile.h"
#include "app/sim/SimControls.h"
#include "app/sim/SimTimeline.h"

namespace app {

// Decides what the simulated player does next, as the script line a player's finger would
// make (a tap or a drag where it sees a box or a cat, a click on a control): it looks at the
// screen, never at the model.
class SimPlayer {
public:
    // What the player can see right now.
    struct View {
        std::vector<std::string> windows;               // open windows, in opening order
        // The name of a control on screen that a press works on, matching a name or a "Prefix*"
        // pattern; empty when there is none.
        std::function<std::string(const std::string&)> find;
        // Whether a node of that name is on screen at all.
        std::function<bool(const std::string&)> visible;
        nlohmann::json field;                           // rooms, cats and boxes with positions
        bool tutorialRunning = false;
    };
    // One decision: the script line and what its coins count as.
    struct Action {
        std::string line;
        SimTimeline::Source source = SimTimeline::Source::Income;
        bool video = false;  // a video offer taken
        std::string why;     // what the player answers, for the transcript's reader
    };

    SimPlayer(const PlayerProfile& profile, const SimControls& controls, unsigned long long seed);

    // Empty line: nothing to do this time.
    Action Next(const View& view, double now);
    // The line could not be done (a box under the interface, a cat out of reach): the player
    // leaves that target alone for a while, as a person would.
    void Missed(const std::string& line, double now) { avoid_[line] = now + kAvoidSeconds; }

private:
    static constexpr double kAvoidSeconds = 90;
    bool Avoided(const std::string& line, double now) const {
        auto it = avoid_.find(line);
        return it != avoid_.end() && it->second > now;
    }
    bool Pick(double chance) { return std::uniform_real_distribution<double>(0, 1)(random_) < chance; }
    Action Click(const std::string& name, SimTimeline::Source source = SimTimeline::Source::Income) const;

    const PlayerProfile& profile_;
    const SimControls& controls_;
    std::mt19937_64 random_;
    // The rest of a purchase or video routine, pressed one a turn.
    std::deque<std::string> routine_;
    bool routineIsVideo_ = false;
    double nextShopping_ = 0;
    size_t nextPurchase_ = 0;
    size_t nextVideo_ = 0;
    size_t nextCollect_ = 0;
    int turn_ = 0;
    std::string lastWindow_;
    std::map<std::string, double> avoid_;
    std::string lastMerge_;  // "merge ROOM KIND" of the last drag, until the next look
    int answers_ = 0;
};

}  // namespace app
