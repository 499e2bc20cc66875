#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// What a simulated player's game looked like over time: sampled rows, where the coins came
// from, and the moments of the milestones a designer tunes for.
class SimTimeline {
public:
    static constexpr int kPlanets = 4;
    enum class Source { Taps, Income, PiggyBank, Missions, Rewards, Count };
    static constexpr int kSources = static_cast<int>(Source::Count);
    static const char* SourceName(Source s);

    struct Row {
        double time = 0;  // seconds since the first launch, absences included
        double coins = 0, gems = 0, incomePerSec = 0;
        std::array<int, kPlanets> discovered{};
        std::array<int, kPlanets> level{};
        int planetsOwned = 0;
        int upgradesBought = 0;
        int achievementsCompleted = 0;
        int videosWatched = 0;
        std::array<double, kSources> earned{};  // cumulative coins by source
        double spent = 0;                       // cumulative coins paid
    };
    struct Milestone {
        std::string name;
        double time = 0;
    };

    void Add(const Row& row) { rows_.push_back(row); }
    // Keeps the first moment of each milestone.
    void Reach(const std::string& name, double time);
    bool Reached(const std::string& name) const;
    // How many achievements are complete now, of how many; remembers when the count last rose.
    void Achievements(int complete, int total, double time);

    const std::vector<Row>& rows() const { return rows_; }
    const std::vector<Milestone>& milestones() const { return milestones_; }

    std::string Csv() const;
    // A text summary: the milestones in order with their day and time, and the coin sources.
    std::string Summary(const std::string& title) const;
    // "day 3 14:05 (2d 06h 05m)"
    static std::string When(double seconds);

private:
    std::vector<Row> rows_;
    std::vector<Milestone> milestones_;
    int achievementsComplete_ = 0;
    int achievementsTotal_ = 0;
    double lastAchievement_ = -1;
};

}  // namespace app
