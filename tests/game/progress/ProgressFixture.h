#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/currency/RecordingSink.h"
#include "game/manager/GameFixture.h"
#include "game/services/Analytics.h"

namespace fixture {

// SmallGame() with a MixingScale upgrade (20% at level 1, +10% a level) on every planet and a
// short chain of achievements:
//   0 tap_1        TapOnAnimal 1, listed, reveals tap_3
//   1 tap_3        TapOnAnimal 3, hidden
//   2 merge_2      MergeAnimal 2, hidden
//   3 progress_2   AchievesProgress 2, hidden
//   4 open_game_2  OpenGame 2, listed
inline std::unique_ptr<game::GameData> ProgressGame() {
    using namespace game;
    auto data = SmallGame();
    for (PlanetData& planet : data->planetDatas) {
        UpgradeData& upgrade = planet.upgradeDatas.emplace_back();
        upgrade.type = UpgradeType::MixingScale;
        upgrade.startValue = 10;
        upgrade.stepValue = 10;
        upgrade.available = true;
        upgrade.arrPriceCoins = {100, 200};
        upgrade.arrPriceGems = {5};
    }
    struct Row {
        const char* id;
        AchieveType type;
        int need;
        bool open;
    };
    const Row rows[] = {{"tap_1", AchieveType::TapOnAnimal, 1, true},
                        {"tap_3", AchieveType::TapOnAnimal, 3, false},
                        {"merge_2", AchieveType::MergeAnimal, 2, false},
                        {"progress_2", AchieveType::AchievesProgress, 2, false},
                        {"open_game_2", AchieveType::OpenGame, 2, true}};
    data->achiveDatas.reserve(std::size(rows));
    for (const Row& row : rows) {
        AchieveData& a = data->achiveDatas.emplace_back();
        a.name = a.id = row.id;
        a.achieveType = row.type;
        a.needValue = row.need;
        a.isOpen = row.open;
        a.uiSprite = std::string("achieve_") + row.id;
        a.grade = AchieveGrade::Rare;
    }
    data->achiveDatas[0].whatOpen = &data->achiveDatas[1];
    return data;
}

// Installs a recording analytics sink for the life of a test.
class AnalyticsRecorder {
public:
    AnalyticsRecorder() : sink(std::make_shared<RecordingSink>()) { game::Analytics::SetSink(sink); }
    ~AnalyticsRecorder() { game::Analytics::SetSink(nullptr); }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // The "id" text of every event of that name, in order.
    std::vector<std::string> Ids(const std::string& event) const {
        std::vector<std::string> ids;
        for (const auto& [name, params] : sink->events)
            if (name == event)
                for (const auto& p : params)
                    if (p.name == "id")
                        if (const auto* text = std::get_if<std::string>(&p.value)) ids.push_back(*text);
        return ids;
    }

    std::shared_ptr<RecordingSink> sink;
};

}  // namespace fixture
