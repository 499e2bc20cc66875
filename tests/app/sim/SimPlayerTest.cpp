// The simulated player's choices on small hand-made screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/PlayerProfile.h"
#include "app/sim/SimControls.h"
#include "app/sim/SimPlayer.h"

namespace {

using app::SimPlayer;

// A negative value in the table means the text must be refused. The suffixes grow by thousands: K
// is 1e3, B 1e9, T 1e12, and then the letter pairs go on with aa for 1e15 and ab for 1e18. In the
// last row the number is read up to the markup and the rest is ignored.
TEST(SimPlayerAmounts, ReadsTheGamesShortForm) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"560", 560},   {"12.5K", 12500}, {"551B", 5.51e11}, {"2T", 2e12},   {"3aa", 3e15},
        {"1.5ab", 1.5e18}, {"", -1},      {"K", -1},         {"12Q", -1},    {"7 zz", -1},
        {"1.2K<size=20> c/sec</size>", 1200},
    };
    for (const auto& c : cases) {
        const double got = SimPlayer::ParseAmount(c.text);
        // The tolerance grows with the amount, since a fixed one would be too loose for 560 or too
        // strict for 1.5e18.
        if (c.value < 0) EXPECT_LT(got, 0) << c.text;
        else EXPECT_NEAR(got, c.value, c.value * 1e-9) << c.text;
    }
}

// A screen with the main buttons, one window (or none) and a field of rooms.
struct Screen {
    std::vector<std::string> windows;
    std::vector<SimPlayer::Control> controls;
    nlohmann::json rooms = nlohmann::json::array();

    // Returns the screen itself so that calls can be chained. The order of the calls is the order
    // of the controls, which matters to tests that later change one by its index.
    Screen& Button(const std::string& name, bool pressable = true) {
        controls.push_back({name, pressable, true, ""});
        return *this;
    }
    Screen& Label(const std::string& name, const std::string& text) {
        controls.push_back({name, false, false, text});
        return *this;
    }
    // Room with cats of these kinds (a cat at x = 100 + 10 i) and `boxes` boxes.
    Screen& Room(int index, std::vector<int> kinds, bool full = false, int boxes = 0) {
        nlohmann::json cats = nlohmann::json::array(), b = nlohmann::json::array();
        for (size_t i = 0; i < kinds.size(); ++i)
            cats.push_back({{"kind", kinds[i]}, {"x", 100 + 10 * static_cast<double>(i)}, {"y", 300}});
        for (int i = 0; i < boxes; ++i) b.push_back({{"kind", 0}, {"x", 50}, {"y", 50}});
        rooms.push_back({{"index", index}, {"full", full}, {"cats", cats}, {"boxes", b}});
        return *this;
    }
    // Copies everything into the view, so a test can change the screen afterwards and look again.
    // The reach check is left unset here, and a test that needs one fills it in.
    SimPlayer::View View(int shown = 0) const {
        SimPlayer::View v;
        v.windows = windows;
        v.controls = controls;
        v.field = {{"currentRoom", shown}, {"rooms", rooms}};
        return v;
    }
};

class SimPlayerTest : public ::testing::Test {
protected:
    SimPlayerTest() {
        // Each window is paired with the button that closes it, and each purchase is the list of
        // buttons pressed in turn. A star stands for a number, as in ShopCoin5. Naming ShopCoin*
        // twice allows two cats to be bought in one visit.
        controls_.windows = {{"ShopWindow", "CloseButton"}, {"SpaceUi", "SpaceClose"}};
        controls_.roomButtons = {"RoomButton0", "RoomButton1", "RoomButton2", "RoomButton3", "RoomButton4"};
        controls_.purchases["cats"] = {"ShopButton", "ShopCoin*", "ShopCoin*", "CloseButton"};
        controls_.purchases["planets"] = {"MapButton", "Planet*", "BuyPlanetButton", "SpaceClose"};
        // Merging at full eagerness, with no idle taps on cats and no videos, leaves the player
        // few choices by chance, so the tests can expect exact lines.
        profile_.mergeEagerness = 1;
        profile_.catTapShare = 0;
        profile_.watchVideos = false;
    }
    // The lines the player makes over a few looks at the same screen (the routine's windows
    // are put up by hand between looks).
    std::string Next(SimPlayer& player, const Screen& screen, int shown = 0) {
        // Each look moves the clock on by 1, so repeated looks at an unchanged screen also let the
        // player's waiting times run out.
        return player.Next(screen.View(shown), now_ += 1).line;
    }

    app::PlayerProfile profile_;
    app::SimControls controls_;
    double now_ = 0;
};

TEST_F(SimPlayerTest, MergesBeforeOpeningBoxesAndNeverIntoAFullNextRoom) {
    SimPlayer player(profile_, controls_, 1);
    Screen s;
    s.Button("RoomButton0").Button("RoomButton1");
    // Kind 5 merges into room 1, which is full; kind 2 merges in place.
    s.Room(0, {5, 2, 5, 2}, false, 2).Room(1, {6, 7}, true);
    // The line names the room and then the two cats by position. The kind 5 pair at 0 and 2 comes
    // first in the room but is blocked, so the kind 2 pair at 1 and 3 is chosen.
    EXPECT_EQ(Next(player, s), "drag-cat 0 1 3");

    Screen only;
    only.Button("RoomButton0").Button("RoomButton1");
    only.Room(0, {5, 5}, false, 1).Room(1, {6}, true);
    EXPECT_EQ(Next(player, only), "tap-box 0 0") << "the pair waits for room; the box is opened";
}

TEST_F(SimPlayerTest, GoesToAnotherRoomForItsPairsAndLeavesCoveredCatsAlone) {
    SimPlayer player(profile_, controls_, 1);
    Screen s;
    s.Button("RoomButton0").Button("RoomButton1");
    s.Room(0, {0, 1}).Room(1, {8, 8});
    // Room 0 holds two different kinds and nothing to merge, while room 1 has a pair of kind 8, so
    // the player changes rooms first.
    EXPECT_EQ(Next(player, s), "click RoomButton1");

    Screen covered;
    covered.Room(0, {3, 3, 4});
    SimPlayer::View v = covered.View();
    // This check refuses every point, as if something covered the whole field. The only pair is
    // then out of reach and the empty line means the player does nothing.
    v.reaches = [](const nlohmann::json&, bool) { return false; };
    EXPECT_EQ(player.Next(v, now_ += 1).line, "") << "neither cat of the pair can be picked up";
}

TEST_F(SimPlayerTest, BuysTheBestCatWhoseRoomHasSpace) {
    SimPlayer player(profile_, controls_, 1);
    profile_.prefers = {"cats"};
    Screen main;
    // Room 1 has no cats but is marked full, so the mark alone decides whether there is space, not
    // the number of cats.
    main.Button("ShopButton").Room(0, {0}).Room(1, {}, true);
    EXPECT_EQ(Next(player, main), "click ShopButton");
    Screen shop = main;
    shop.windows = {"ShopWindow"};
    for (int k = 0; k <= 8; ++k) shop.Button("ShopCoin" + std::to_string(k), k != 4);
    shop.Button("CloseButton");
    // Kinds 6 to 8 live in the full room 1; kind 4 is too dear.
    EXPECT_EQ(Next(player, shop), "click ShopCoin5");
    // The second purchase comes from the second ShopCoin* step. After it the list has only the
    // close button left, although kind 5 could still be bought.
    EXPECT_EQ(Next(player, shop), "click ShopCoin5");
    EXPECT_EQ(Next(player, shop), "click CloseButton") << "the window the routine opened is closed by it";
}

TEST_F(SimPlayerTest, AnOfferThatPopsUpDuringAPurchaseIsTakenNotClosed) {
    // The button listed for this window takes the offer instead of dismissing it, and the popups
    // list says that it may appear uninvited in the middle of a routine.
    controls_.windows["PiggyBankWindow"] = "PiggyGetButton";
    controls_.popups = {"PiggyBankWindow"};
    profile_.prefers = {"cats"};
    SimPlayer player(profile_, controls_, 1);
    Screen main;
    main.Button("ShopButton").Room(0, {0});
    ASSERT_EQ(Next(player, main), "click ShopButton");
    // The piggy bank's offer comes up just as the shop opens.
    Screen both = main;
    both.windows = {"ShopWindow", "PiggyBankWindow"};
    both.Button("ShopCoin0").Button("CloseButton").Button("PiggyGetButton");
    EXPECT_EQ(Next(player, both), "click PiggyGetButton");
    Screen shop = main;
    shop.windows = {"ShopWindow"};
    shop.Button("ShopCoin0").Button("CloseButton");
    // The routine continues at the step it had reached. It does not press the shop button again or
    // drop the purchase.
    EXPECT_EQ(Next(player, shop), "click ShopCoin0") << "and the purchase goes on";
}

TEST_F(SimPlayerTest, BuysTheNextPlanetOnlyOnceTheWalletCoversItsPrice) {
    profile_.prefers = {"planets"};
    // A short interval lets the shopping rounds come back within the few dozen looks the loops
    // below make.
    profile_.shopEveryMinutes = 0.1;
    SimPlayer player(profile_, controls_, 1);
    Screen main;
    // The coin label has to stay the second control, because its text is later replaced through
    // index 1. The map screen is a copy of this one, so the same index holds there.
    main.Button("MapButton").Label("CoinLabel", "400B").Room(0, {0});
    Screen map = main;
    map.windows = {"SpaceUi"};
    map.Button("Planet0").Button("Planet1").Button("Planet2").Label("PlanetPriceLabel1", "551B");
    map.Label("PlanetPriceLabel2", "84aa").Button("SpaceClose");

    EXPECT_EQ(Next(player, main), "click MapButton") << "a first look at the prices";
    EXPECT_EQ(Next(player, map), "click SpaceClose") << "400B does not buy a 551B planet";
    for (int i = 0; i < 20; ++i) EXPECT_NE(Next(player, main), "click MapButton") << "not worth another look yet";

    // 600B covers the 551B planet but not the one for 84aa, which is 8.4e16, so only Planet1 can
    // be chosen.
    main.controls[1].text = map.controls[1].text = "600B";
    std::string line;
    // Looks at which the player does nothing give an empty line. The loop passes over them and
    // stops at the first action, which must be the map.
    for (int i = 0; i < 60 && line.empty(); ++i) line = Next(player, main);
    EXPECT_EQ(line, "click MapButton");
    EXPECT_EQ(Next(player, map), "click Planet1");
    Screen buy = map;
    buy.windows.push_back("BuyPlanetWindow");
    buy.Button("BuyPlanetButton");
    EXPECT_EQ(Next(player, buy), "click BuyPlanetButton");
}

TEST_F(SimPlayerTest, PutsCoinsByForAPlanetWithinItsSavingHorizon) {
    controls_.purchases["cats"] = {"ShopButton", "ShopCoin*", "CloseButton"};
    profile_.prefers = {"cats", "planets"};
    profile_.planetSavingHours = 24;
    profile_.shopEveryMinutes = 0.1;
    // A day has 86,400 seconds. At 5M a second it brings 432B, and with the 400B in hand that
    // makes 832B, more than 551B, so saving pays. At 1M it brings 86.4B, and 486.4B falls short,
    // so the player keeps buying cats.
    for (const auto& [income, saves] : {std::pair{"5M<size=20> c/sec</size>", true}, std::pair{"1M", false}}) {
        // Each income gets a new player, so prices seen in the first case are not remembered in
        // the second. The clock is shared and simply runs on.
        SimPlayer player(profile_, controls_, 1);
        Screen main;
        main.Button("ShopButton").Button("MapButton").Label("CoinLabel", "400B").Label("IncomeLabel", income);
        main.Room(0, {0});
        Screen map = main;
        map.windows = {"SpaceUi"};
        map.Button("Planet1").Label("PlanetPriceLabel1", "551B").Button("SpaceClose");
        // The first round: nothing to buy in the shop, a look at the map's prices.
        Screen shop = main;
        shop.windows = {"ShopWindow"};
        shop.Button("CloseButton");
        // These four steps must come first: the player learns the planet's price only by opening
        // the map, and without it there would be nothing to save for.
        ASSERT_EQ(Next(player, main), "click ShopButton");
        ASSERT_EQ(Next(player, shop), "click CloseButton");
        ASSERT_EQ(Next(player, main), "click MapButton");
        ASSERT_EQ(Next(player, map), "click SpaceClose");
        // 400B and a day of 5M a second cover 551B: the shop waits; at 1M they do not.
        bool shopped = false;
        // Once the shop button has been pressed the condition is settled and the player is not
        // asked again. In the saving case all sixty looks must pass without it.
        for (int i = 0; i < 60; ++i) shopped = shopped || Next(player, main) == "click ShopButton";
        EXPECT_EQ(shopped, !saves) << income;
    }
}

}  // namespace
