/*
 * Collects what happened in a simulated run and turns it into text. Rows, milestones and the
 * achievement count are fed in as the run goes; the CSV then prints every row, while the summary
 * reads the totals from the last row, because coins earned and spent are cumulative. Both use the
 * same number format and source names, so their figures agree.
 */
#include "app/sim/SimTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

// The names become CSV column endings as well as summary text, hence the underscores. Count is not
// a source and yields "?".
const char* SimTimeline::SourceName(Source s) {
    switch (s) {
        case Source::Taps: return "taps";
        case Source::Income: return "income";
        case Source::PiggyBank: return "piggy_bank";
        case Source::Missions: return "missions";
        case Source::Rewards: return "rewards";
        case Source::Count: break;
    }
    return "?";
}

void SimTimeline::Reach(const std::string& name, double time) {
    // Later calls for the same name change nothing, so callers may report a milestone at every
    // look. The list keeps the order of arrival, which the summary prints as it stands.
    if (!Reached(name)) milestones_.push_back({name, time});
}

void SimTimeline::Achievements(int complete, int total, double time) {
    achievementsTotal_ = total;
    // Compared with the highest count so far, before that is updated: counts of 3, 2 and 3 again
    // leave the time of the first 3.
    if (complete > achievementsComplete_) lastAchievement_ = time;
    achievementsComplete_ = std::max(achievementsComplete_, complete);
}

bool SimTimeline::Reached(const std::string& name) const {
    for (const auto& m : milestones_)
        if (m.name == name) return true;
    return false;
}

namespace {

// Shortest exact-enough text for a number, the same on every run.
std::string Num(double v) {
    char buf[32];
    // Six significant digits: 1234567 comes out as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

std::string SimTimeline::Csv() const {
    std::ostringstream out;
    // The header and the row loop below must list the columns in the same order; a new column has
    // to go into both.
    out << "time_s,day,coins,gems,income_per_s";
    for (int p = 0; p < kPlanets; ++p) out << ",discovered_p" << p;
    for (int p = 0; p < kPlanets; ++p) out << ",level_p" << p;
    out << ",planets_owned,upgrades_bought,achievements_completed,videos_watched";
    for (int s = 0; s < kSources; ++s) out << ",coins_from_" << SourceName(static_cast<Source>(s));
    out << ",coins_spent\n";
    for (const Row& r : rows_) {
        out << Num(r.time) << ',' << Num(r.time / 86400.0) << ',' << Num(r.coins) << ',' << Num(r.gems) << ','
            << Num(r.incomePerSec);
        for (int v : r.discovered) out << ',' << v;
        for (int v : r.level) out << ',' << v;
        out << ',' << r.planetsOwned << ',' << r.upgradesBought << ',' << r.achievementsCompleted << ','
            << r.videosWatched;
        for (double v : r.earned) out << ',' << Num(v);
        out << ',' << Num(r.spent) << '\n';
    }
    return out.str();
}

std::string SimTimeline::When(double seconds) {
    // Rounded before it is split, so 86399.6 s reads as day 2 00:00. Days count from 1 in the
    // first form and as elapsed days in the bracket: 223500 s is "day 3 14:05 (2d 14h 05m)".
    const long long s = std::llround(seconds);
    const long long day = s / 86400, rem = s % 86400;
    char buf[64];
    std::snprintf(buf, sizeof buf, "day %lld %02lld:%02lld (%lldd %02lldh %02lldm)", day + 1, rem / 3600,
                  rem % 3600 / 60, day, rem / 3600, rem % 3600 / 60);
    return buf;
}

std::string SimTimeline::Summary(const std::string& title) const {
    std::ostringstream out;
    out << title << "\n";
    if (rows_.empty()) {
        out << "\nNothing was played.\n";
        return out.str();
    }
    const Row& last = rows_.back();
    out << "\nPlayed " << When(last.time) << ": " << Num(last.coins) << " coins, " << Num(last.gems) << " gems, "
        << Num(last.incomePerSec) << " coins a second, " << last.planetsOwned << " planets, "
        << last.achievementsCompleted << " achievements, " << last.videosWatched << " videos.\n";
    out << "\nKinds discovered:";
    // Shows at least the first planet and never more than the arrays hold.
    for (int p = 0; p < std::min(std::max(last.planetsOwned, 1), kPlanets); ++p)
        out << (p ? ", " : " ") << "planet " << p + 1 << " " << last.discovered[static_cast<size_t>(p)] << " of 25";
    out << ".\nAchievements: " << achievementsComplete_ << " of " << achievementsTotal_ << " complete";
    // The time starts at -1, so this part is left out when no achievement was completed.
    if (lastAchievement_ >= 0) out << ", the last on " << When(lastAchievement_);
    out << ".\n";
    out << "\nMilestones:\n";
    if (milestones_.empty()) out << "  none\n";
    for (const auto& m : milestones_) out << "  " << When(m.time) << "  " << m.name << "\n";
    double total = 0;
    for (double v : last.earned) total += v;
    out << "\nWhere the coins came from:\n";
    for (int s = 0; s < kSources; ++s) {
        const double v = last.earned[static_cast<size_t>(s)];
        // The share is rounded to one decimal: 1 of 3 gives 333 / 10 = 33.3. Without any coins it
        // is 0 instead of a division by zero.
        out << "  " << SourceName(static_cast<Source>(s)) << ": " << Num(v) << " ("
            << Num(total > 0 ? std::round(1000 * v / total) / 10 : 0) << " %)\n";
    }
    out << "  spent: " << Num(last.spent) << "\n";
    return out.str();
}

}  // namespace app
