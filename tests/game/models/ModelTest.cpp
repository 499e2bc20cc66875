#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/data/Balance.h"
#include "game/data/TestConfig.h"
#include "game/models/GameModel.h"
#include "game/models/ModelEvents.h"

using namespace game;

namespace {

// Keeps the reported animal indices in call order, so a repeated report shows up as a second entry
// instead of being hidden by a flag.
class Recorder : public ModelEvents {
public:
    void OnNewAnimalOpened(AnimalModel& m) override { opened.push_back(m.animalData->index); }
    void OnMissionStart(MissionModel&) override { ++starts; }
    void OnMissionEnd(MissionModel&) override { ++ends; }
    std::vector<int> opened;
    int starts = 0;
    int ends = 0;
};

// Collects log messages for the lifetime of the object. The subscription's lambda captures this,
// so the destructor has to unsubscribe before the vector disappears; otherwise a later log call
// would write into a dead object. Declare it before the calls whose messages are checked.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEcho(false);
        id_ = engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    // Matches whole messages, not substrings, so callers must give the exact text.
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;

private:
    int id_;
};

class Models : public ::testing::Test {
protected:
    // Must stay declared above model: members are initialised in declaration order, and model is
    // constructed from *data. Destruction runs in reverse, so the configuration also outlives the
    // model that refers to it.
    std::unique_ptr<GameData> data = testcfg::LoadSmall();
    GameModel model{*data};
};

TEST_F(Models, FreshGameStartsFromTheConfiguration) {
    const PlayerModel& p = model.playerModel;
    EXPECT_EQ(p.Coins(), data->playerData.startCoins);
    EXPECT_EQ(p.Gems(), data->playerData.startGems);
    EXPECT_TRUE(p.Notification() && p.Music() && p.Audio());
    EXPECT_FALSE(p.NoAds() || p.TutorialComplete() || p.RateUs());
    EXPECT_EQ(p.PlanetIndex(), 0);
    EXPECT_EQ(p.Lang(), "en");
    EXPECT_EQ(model.LastLoginTime(), "null");

    ASSERT_EQ(model.planetModels.size(), 2u);
    const PlanetModel& planet1 = model.planetModels[1];
    EXPECT_FALSE(planet1.isOpen);
    // Exact comparison is fine here, because a double holds whole numbers of this size without
    // rounding.
    EXPECT_EQ(planet1.buyCurrencyObject.value, 551000000000.0);
    EXPECT_EQ(planet1.maxExp, data->planetDatas[1].expForNextLevel);
    ASSERT_EQ(planet1.roomModels.size(), 5u);
    EXPECT_EQ(planet1.roomModels[4].animalModels.size(), 1u);
    EXPECT_EQ(planet1.roomModels[4].boxModels.size(), 1u);
    const AnimalModel& kind1 = model.planetModels[0].roomModels[0].animalModels[1];
    EXPECT_EQ(kind1.coinsCurrencyObject.value, 1568.0);
    EXPECT_EQ(kind1.gemsCurrencyObject.value, 1);
    EXPECT_EQ(kind1.startIncome, 2);
    EXPECT_EQ(model.achiveModels.size(), data->achiveDatas.size());
    // At the start the first achievement is open and the second is closed.
    EXPECT_TRUE(model.achiveModels[0].IsOpen);
    EXPECT_FALSE(model.achiveModels[1].IsOpen);
    EXPECT_EQ(model.achiveModels[0].curencyObject.actionType, CurrencyActionType::Sell);
    EXPECT_EQ(model.boosterModels[1].currencyObject.value, data->boosterDatas[1].price);
    ASSERT_EQ(model.missionModels[0].currencyObjects.size(), 3u);
    // Compares addresses, not values: the model points at the configuration's own reward entry,
    // which is why the data must outlive it.
    EXPECT_EQ(model.missionModels[0].currencyObjects[2].currencyObjectData,
              &data->missionDatas[0].rewardCurrencyObjectDatas[2]);
}

TEST_F(Models, NewKindOpensOnceAndTellsTheListener) {
    Recorder events;
    model.SetEvents(&events);
    AnimalModel& kind = model.planetModels[0].roomModels[0].animalModels[3];
    ASSERT_FALSE(kind.isOpen);
    // The first count opens the closed kind and reports it; the second raises the count to 2
    // without another report.
    kind.IncrCount();
    kind.IncrCount();
    EXPECT_TRUE(kind.isOpen);
    EXPECT_EQ(kind.count, 2);
    EXPECT_EQ(events.opened, std::vector<int>{3});
    // Kind 0 is open from the start: counting it reports nothing.
    model.planetModels[0].roomModels[0].animalModels[0].IncrCount();
    EXPECT_EQ(events.opened.size(), 1u);
}

TEST_F(Models, TitanIncomeGrowsWithItsCount) {
    AnimalModel& titan = model.planetModels[0].roomModels[4].animalModels[0];
    AnimalModel& cat = model.planetModels[0].roomModels[3].animalModels[5];
    // Both kinds get the same count so that the difference lies in the income rule: with 2 animals
    // the titan yields twice its startIncome, while the cat still yields startIncome once.
    titan.count = 2;
    cat.count = 2;
    EXPECT_EQ(titan.Income(), 2 * titan.startIncome);
    EXPECT_EQ(cat.Income(), cat.startIncome);
    // Writing count directly does not open the titan, so the planet reports none until isOpen is
    // set.
    EXPECT_FALSE(model.planetModels[0].HasTitan());
    titan.isOpen = true;
    EXPECT_EQ(model.planetModels[0].GetTitan(), &titan);
}

TEST_F(Models, DiscoveredKindsStopAt51) {
    PlanetModel& planet = model.planetModels[0];
    planet.discoveredKinds = 50;
    planet.CountDiscoveredKind();
    EXPECT_EQ(planet.discoveredKinds, 51);
    planet.CountDiscoveredKind();
    EXPECT_EQ(planet.discoveredKinds, 51);
}

TEST_F(Models, WalletRefusesWhatItCannotCover) {
    PlayerModel& p = model.playerModel;
    std::vector<double> told;
    p.coinsChanged = [&](CurrencyValueType, double v) { told.push_back(v); };
    // One coin more than the starting 1000, so the whole subtraction is refused: the balance stays
    // put and the callback is not called.
    p.SubCoins(1001);
    EXPECT_EQ(p.Coins(), 1000);
    EXPECT_TRUE(told.empty());
    p.SubCoins(1000);
    p.AddCoins(5);
    // The callback receives the new balance, not the amount changed: 1000 - 1000 gives 0, then 0 +
    // 5 gives 5.
    EXPECT_EQ(told, (std::vector<double>{0, 5}));
}

TEST_F(Models, PurchasesRaiseTheKindsPrices) {
    AnimalModel& kind = model.planetModels[0].roomModels[0].animalModels[0];
    // Coin and gem purchases go through separate calls. One coin purchase brings the coin price to
    // 644, and ten gem purchases bring the gem price to 2.
    kind.IncrPurchaseCountCoins();
    EXPECT_DOUBLE_EQ(kind.GetCoinsCurrency().value, 644);
    for (int i = 0; i < 10; ++i) kind.IncrPurchaseCountGems();
    EXPECT_EQ(kind.GetGemCurrency().value, 2);
}

TEST_F(Models, LookupOfAForeignKindLogsAndReturnsNull) {
    LogCapture log;
    RoomModel& room = model.planetModels[0].roomModels[0];
    // Belongs to room 1 but is looked up in room 0, so neither the animal nor the box list there
    // has a match.
    const AnimalData& foreign = data->planetDatas[0].roomDatas[1].animalDatas[0];
    EXPECT_EQ(room.GetAnimalModel(foreign), nullptr);
    EXPECT_EQ(room.GetBoxModel(foreign), nullptr);
    // The message joins the name and "not found" without a space, and the comparison is exact, so
    // the expected text must do the same.
    EXPECT_TRUE(log.Has("Animal Model for " + foreign.name + "not found"));
    EXPECT_TRUE(log.Has("Box Model for " + foreign.name + "not found"));
    // A kind of the room itself yields the address of the stored element, not a copy, so changes
    // through the pointer reach the model.
    EXPECT_EQ(room.GetAnimalModel(data->planetDatas[0].roomDatas[0].animalDatas[2]), &room.animalModels[2]);
}

TEST_F(Models, CountsNeverGoBelowZero) {
    AnimalModel& kind = model.planetModels[0].roomModels[0].animalModels[0];
    BoxModel& box = model.planetModels[0].roomModels[0].boxModels[0];
    kind.DecrCount();
    // The box has separate normal and mission counts, each with its own remove call, so both are
    // checked for the floor at zero.
    box.Remove();
    box.RemoveMission();
    EXPECT_EQ(kind.count, 0);
    EXPECT_EQ(box.count, 0);
    EXPECT_EQ(box.missionCount, 0);
}

TEST_F(Models, BoosterNotifiesStartAndEnd) {
    LogCapture log;
    BoosterModel& booster = model.boosterModels[0];
    std::vector<std::string> calls;
    booster.onStart.Connect([&] { calls.push_back("start"); });
    booster.onEnd.Connect([&] { calls.push_back("end"); });
    // Passing a time string to Update is enough to put the booster to work; the start callback
    // fires from that call.
    booster.Update("Wed, 23 Dec 2026 05:00:00 GMT");
    EXPECT_TRUE(booster.InWork() && booster.IsActive());
    booster.SetInWork(false);
    EXPECT_FALSE(booster.IsActive());
    // Comparing the whole vector checks order and number together: one start, then one end, with
    // no repeats.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(log.Has("ON START " + booster.boosterData->name));
    EXPECT_TRUE(log.Has("ON END " + booster.boosterData->name));
}

TEST_F(Models, MissionStartsAndCompletes) {
    Recorder events;
    model.SetEvents(&events);
    MissionModel& mission = model.missionModels[0];
    mission.Update("Wed, 23 Dec 2026 05:00:00 GMT");
    EXPECT_TRUE(mission.InWork());
    mission.SetIsReady(true);
    // Completing also clears the working and ready flags, and the listener hears one start and one
    // end over the whole run.
    mission.SetIsComplete(true);
    EXPECT_FALSE(mission.InWork() || mission.IsReady());
    EXPECT_EQ(events.starts, 1);
    EXPECT_EQ(events.ends, 1);
}

TEST_F(Models, AchievementCompletesOnceAtItsTarget) {
    AchieveModel& a = model.achiveModels[1];  // merge_10
    ASSERT_EQ(a.achieveData->needValue, 10);
    // With a target of 10, adding 9 returns false, the next 1 reaches 10 and returns true, and a
    // further 1 returns false and leaves the value at 10. Callers can therefore treat true as the
    // moment of completion.
    EXPECT_FALSE(a.Add(9));
    EXPECT_TRUE(a.Add(1));
    EXPECT_FALSE(a.Add(1));
    EXPECT_EQ(a.value, 10);
    EXPECT_EQ(a.GetCurrency(5).value, 5);
}

}  // namespace
