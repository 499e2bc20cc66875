#pragma once
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/PlayerProfile.h"
#include "app/sim/SimControls.h"
#include "app/sim/SimTimeline.h"

namespace app {

// Decides what the simulated player does next, as the script line a player's finger would
// make (a tap on a box, a drag of one cat onto another, a click on a control): it looks at
// the screen, never at the model.
class SimPlayer {
public:
    // One node on screen, in the scene's order.
    struct Control {
        std::string name;
        bool pressable = false;  // a control that takes a press now (not greyed out)
        bool isControl = false;  // a button or toggle at all
        std::string text;        // what its label reads, when it is a label
    };
    // What the player can see right now.
    struct View {
        std::vector<std::string> windows;  // open windows, in opening order
        std::vector<Control> controls;     // every node on screen
        // Rooms, cats and boxes with positions: given, or read on first use.
        mutable nlohmann::json field;
        std::function<nlohmann::json()> loadField;
        const nlohmann::json& Field() const;
        bool tutorialRunning = false;
        // Whether a finger on the middle of a box or cat of the field reaches it; none: always.
        std::function<bool(const nlohmann::json& item, bool box)> reaches;
        // The drag that scrolls a list towards a control outside its viewport; empty when the
        // control can be pressed where it is. None: every control can.
        std::function<std::string(const std::string& name)> scrollTo;

        // The first control a press works on that matches a name or a "Prefix*" pattern;
        // an exact name may also be any node a tap reaches. Empty when there is none.
        std::string Find(const std::string& pattern) const;
        std::vector<std::string> FindAll(const std::string& pattern) const;
        bool Visible(const std::string& name) const;
        // The text of a label on screen; empty when there is none.
        std::string Text(const std::string& name) const;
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
    void Missed(const std::string& line, double now);

    // An amount as the game writes it in short form ("12.5K", "551B", "3.2ab"); negative when
    // the text is no amount.
    static double ParseAmount(const std::string& text);

private:
    static constexpr double kAvoidSeconds = 90;
    static constexpr double kFieldAvoidSeconds = 15;
    // Drags a routine may spend scrolling a list before it presses what it can reach.
    static constexpr int kMaxScrolls = 6;
    // A purchase kind whose shop had nothing to buy is looked at again only after this many
    // shopping rounds, so the player's time goes to what it can buy.
    static constexpr int kNothingToBuyRounds = 4;
    struct Routine {
        std::string kind;  // purchase kind, "video" or "collect"
        std::deque<std::string> steps;
        bool started = false;  // its first press (the one that opens it) was made
        bool closes = false;   // its last press closes what it opened
        bool bought = false;   // it pressed something between opening and closing
        int scrolls = 0;
        std::vector<std::string> before;  // the windows open before its last press
        std::set<std::string> windows;    // the windows it opened
    };
    bool Avoided(const std::string& key, double now) const {
        auto it = avoid_.find(key);
        return it != avoid_.end() && it->second > now;
    }
    bool Pick(double chance) { return std::uniform_real_distribution<double>(0, 1)(random_) < chance; }
    Action Click(const std::string& name, SimTimeline::Source source = SimTimeline::Source::Income) const;
    Action RoutineStep(const View& view, double now);
    // Which of the matching controls a purchase step presses; empty for none.
    std::string Choose(const std::string& pattern, const View& view);
    bool WorthStarting(const std::string& kind, const View& view) const;
    // The next planet's price is within the profile's saving horizon at the income shown.
    bool SavingForPlanet(const View& view) const;
    Action FieldAction(const View& view, double now, bool merge);
    Action Shopping(const View& view, double now);
    void RememberPrices(const View& view);

    const PlayerProfile& profile_;
    const SimControls& controls_;
    std::mt19937_64 random_;
    Routine routine_;
    double nextShopping_ = 0;
    double nextChores_ = 0;
    std::deque<std::string> shoppingList_;  // the purchase kinds still to visit this round
    size_t nextVideo_ = 0;
    size_t nextCollect_ = 0;
    int choreTurn_ = 0;
    std::map<std::string, int> skipRounds_;  // purchase kind -> shopping rounds to leave it alone
    size_t nextUpgrade_ = 0;
    double planetPrice_ = -1;  // the cheapest locked planet's price, as last read on the map
    std::string lastWindow_;
    std::map<std::string, double> avoid_;
    std::string pendingPick_;  // a pick the player scrolled towards, pressed next
    std::string lastKey_;    // what a miss of the last line is remembered by
    std::string lastMerge_;  // the pair key of the last drag into another room, until the next look
    int answers_ = 0;
};

}  // namespace app
