/*
 * Checks that configuration files load into linked records and that a broken set is refused with a
 * message precise enough to find the fault. The refusal tests edit parsed JSON in memory, write it
 * to a scratch directory and load it from there. The others use the small fixture set or the
 * shipped files; the shipped ones are also held to the content the game is meant to have. IsDebug
 * on GameManager is shared by the whole process and must be false again after use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "game/GameManager.h"
#include "game/data/ConfigError.h"
#include "game/data/ConfigLoader.h"
#include "game/data/TestConfig.h"
#include "game/utils/GameUtils.h"

using nlohmann::json;
using namespace game;

namespace {

// These helpers return references into the parsed files, so assigning through them is what makes
// the edit. On a mutable json, [] with an unknown key adds a null member instead of failing, so a
// misspelt key would quietly break the file in some other way than the case intends.
json& Planet(std::map<std::string, json>& f, int p) { return f["planets.json"]["planetDatas"][p]; }
json& Room(std::map<std::string, json>& f, int p, int r) { return Planet(f, p)["roomDatas"][r]; }
json& Kind(std::map<std::string, json>& f, int p, int r, int k) { return Room(f, p, r)["animalDatas"][k]; }
json& Upgrade(std::map<std::string, json>& f, int p, const std::string& type) {
    // Looks the upgrade up by its type as text, so an edit that changes the type has to fetch the
    // record first.
    for (json& u : Planet(f, p)["upgradeDatas"])
        if (u["type"] == type) return u;
    // Stops a case whose upgrade is not there, rather than letting it run on an unedited file.
    throw std::runtime_error("no upgrade " + type);
}

// One way to spoil a valid configuration, with the parts of the message it must produce. The three
// texts are matched as substrings, so they can stay short, but each has to be specific enough that
// a neighbouring rule would not satisfy it.
struct BrokenCase {
    const char* title;
    testcfg::Edit edit;
    const char* file;    // the message names this file ...
    const char* record;  // ... this record ...
    const char* rule;    // ... and this rule
};

// GoogleTest finds this by argument type and prints the title for a failing case instead of the
// bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.title; }

// Holds no state; it only gives the parameterised suite its name and parameter type.
class BrokenConfig : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenConfig, IsRejectedNamingFileRecordAndRule) {
    const BrokenCase& c = GetParam();
    testcfg::ScratchDir dir;
    // Writes the whole set of files with one edit applied, so the edit is the only reason for a
    // refusal.
    testcfg::WriteEditedConfig(dir.path(), c.edit);
    try {
        ConfigLoader::Load(dir.path());
        // Reached only if Load accepted the files. FAIL records the failure and returns from the
        // test. An exception of another type than ConfigError passes the catch and is reported by
        // GoogleTest as a failure too.
        FAIL() << "accepted a configuration where " << c.title;
    } catch (const ConfigError& e) {
        // Searched for rather than compared, because file() holds the full path inside the scratch
        // directory.
        EXPECT_NE(e.file().find(c.file), std::string::npos) << e.what();
        EXPECT_NE(e.record().find(c.record), std::string::npos) << e.what();
        EXPECT_NE(e.rule().find(c.rule), std::string::npos) << e.what();
    }
}

using F = std::map<std::string, json>;

// The expected rule also fixes which check speaks first when an edit breaks several. Number cases
// sit on both sides of a conversion: 1LL << 40 fits 64 bits but not 32, while the largest unsigned
// 64-bit value must be shown as 18446744073709551615 and not wrap to -1. In the same way 1e300 and
// -1e39 are valid doubles that no float can hold.
const BrokenCase kBroken[] = {
    {"a planet index differs from its position", [](F& f) { Planet(f, 1)["index"] = 3; },
     "planets.json", "planetDatas[1]", "must equal its position 1"},
    {"there are five planets",
     [](F& f) {
         // The fixture has two planets, so three copies make five. The copies keep index 1 at
         // positions 2 to 4, which breaks the position rule as well, so the limit on the count has
         // to be checked before it.
         for (int i = 0; i < 3; ++i) f["planets.json"]["planetDatas"].push_back(Planet(f, 1));
     },
     "planets.json", "planetDatas", "at most 4"},
    {"planet 0 is closed", [](F& f) { Planet(f, 0)["isOpen"] = false; }, "planets.json", "planetDatas[0]",
     "planet 0 must be open"},
    {"the titan's room is missing", [](F& f) { Planet(f, 1)["roomDatas"].erase(4); }, "planets.json",
     "planetDatas[1]", "must have 5"},
    {"a room index differs from its position", [](F& f) { Room(f, 0, 2)["index"] = 1; }, "planets.json",
     "roomDatas[2]", "must equal its position 2"},
    {"room 0 is closed", [](F& f) { Room(f, 1, 0)["isOpen"] = false; }, "planets.json", "planetDatas[1]",
     "room 0 must be open"},
    {"a room holds five kinds", [](F& f) { Room(f, 0, 1)["animalDatas"].erase(5); }, "planets.json",
     "roomDatas[1]", "holds 5 kinds, must hold 6"},
    {"a kind sits in the wrong room",
     [](F& f) {
         // Swaps the last kind of room 0 with the first of room 1. Both rooms still hold six
         // kinds, so the count rule passes. The roomIndex of each kind is now wrong too, but the
         // message must be about the room the kind has to live in.
         std::swap(Kind(f, 0, 0, 5), Kind(f, 0, 1, 0));
     },
     "planets.json", "animalDatas", "must live in room"},
    {"a kind's roomIndex is wrong", [](F& f) { Kind(f, 0, 2, 0)["roomIndex"] = 1; }, "planets.json",
     "roomDatas[2]", "roomIndex is 1, must be 2"},
    {"a kind index is used twice", [](F& f) { Kind(f, 0, 0, 3)["index"] = 2; }, "planets.json", "animalDatas[3]",
     "used twice"},
    {"kinds are out of order", [](F& f) { std::swap(Kind(f, 0, 0, 1), Kind(f, 0, 0, 2)); }, "planets.json",
     "animalDatas[2]", "ascending"},
    {"a kind's planetIndex is wrong", [](F& f) { Kind(f, 1, 3, 2)["planetIndex"] = 0; }, "planets.json",
     "planetDatas[1]", "planetIndex is 0, must be 1"},
    {"the titan is not a god", [](F& f) { Kind(f, 0, 4, 0)["isGod"] = false; }, "planets.json", "roomDatas[4]",
     "isGod must be true"},
    {"an ordinary kind is a god", [](F& f) { Kind(f, 0, 3, 5)["isGod"] = true; }, "planets.json", "animalDatas[5]",
     "only kind 24"},
    {"the titan's room holds more than one", [](F& f) { Room(f, 0, 4)["maxAnimalsOnScreen"] = 16; }, "planets.json",
     "roomDatas[4]", "must be 1 in the titan's room"},
    {"an ordinary room never counts as full", [](F& f) { Room(f, 0, 1)["maxAnimalsOnScreen"] = 1; },
     "planets.json", "roomDatas[1]", "at least 2"},
    {"a capacity is above the 64-bit range",
     [](F& f) { Room(f, 0, 1)["maxAnimalsOnScreen"] = std::numeric_limits<std::uint64_t>::max(); }, "planets.json",
     "roomDatas[1]", "'maxAnimalsOnScreen' is 18446744073709551615, out of range"},
    {"a capacity is above the 32-bit range", [](F& f) { Room(f, 0, 1)["maxAnimalsOnScreen"] = 1LL << 40; },
     "planets.json", "roomDatas[1]", "out of range"},
    {"a price is above the 64-bit range",
     [](F& f) { Upgrade(f, 0, "BoxTime")["arrPriceCoins"][1] = std::numeric_limits<std::uint64_t>::max(); },
     "planets.json", "P1_BoxTime", "positive integers up to"},
    {"kind 0 is closed", [](F& f) { Kind(f, 1, 0, 0)["isOpen"] = false; }, "planets.json", "animalDatas[0]",
     "kind 0 must be open"},
    {"two upgrades share a type", [](F& f) { Upgrade(f, 0, "MagnetTime")["type"] = "BoxTime"; }, "planets.json",
     "upgradeDatas[2]", "same type"},
    {"an upgrade type is missing", [](F& f) { Planet(f, 1)["upgradeDatas"].erase(3); }, "planets.json",
     "planetDatas[1]", "each of the 5 types"},
    {"CatInBox reaches the titan", [](F& f) { Upgrade(f, 0, "CatInBox")["stepValue"] = 10; }, "planets.json",
     "P1_CatInBox", "ordinary kinds"},
    // A float beyond the int range once passed the kind check through an undefined cast.
    {"CatInBox is beyond the int range", [](F& f) { Upgrade(f, 0, "CatInBox")["startValue"] = 1e20; },
     "planets.json", "P1_CatInBox", "ordinary kinds"},
    {"an upgrade value is beyond the float range", [](F& f) { Upgrade(f, 0, "MixingScale")["startValue"] = 1e300; },
     "planets.json", "P1_MixingScale", "'startValue' is beyond the float range"},
    {"a mission lasts beyond the float range",
     [](F& f) { f["missions.json"]["missionDatas"][0]["duration"] = -1e39; }, "missions.json", "missionDatas[0]",
     "'duration' is beyond the float range"},
    {"the magnet outruns its pull", [](F& f) { Upgrade(f, 1, "MagnetTime")["stepValue"] = -10; }, "planets.json",
     "P2_MagnetTime", "longest pull"},
    {"a start level has no price", [](F& f) { Upgrade(f, 0, "BoxTime")["startLevel"] = 3; }, "planets.json",
     "P1_BoxTime", "beyond the last priced level"},
    {"a price is not positive", [](F& f) { Upgrade(f, 0, "BoxTime")["arrPriceCoins"][1] = 0; }, "planets.json",
     "P1_BoxTime", "positive integers"},
    {"a field is missing", [](F& f) { Planet(f, 0).erase("expForNextLevel"); }, "planets.json", "planetDatas[0]",
     "missing field 'expForNextLevel'"},
    {"a field has the wrong type", [](F& f) { Room(f, 0, 0)["isOpen"] = "yes"; }, "planets.json", "roomDatas[0]",
     "'isOpen' must be true or false"},
    {"a text key does not exist", [](F& f) { Kind(f, 0, 0, 0)["nameKey"] = "No_such_key"; }, "planets.json",
     "P1_Cat_00", "not a text key"},
    {"an enumeration value is unknown", [](F& f) { Upgrade(f, 0, "BoxTime")["type"] = 9; }, "planets.json",
     "P1_BoxTime", "must be one of"},
    {"two boosters share an id", [](F& f) { f["boosters.json"]["boosterDatas"][2]["id"] = "DiscountShop"; },
     "boosters.json", "boosterDatas[2]", "same id"},
    {"a booster is missing", [](F& f) { f["boosters.json"]["boosterDatas"].erase(0); }, "boosters.json",
     "boosterDatas", "one booster of each id"},
    {"exchange ids skip", [](F& f) { f["exchange.json"]["exchangeDatas"][0]["id"] = 1; }, "exchange.json",
     "exchangeDatas[0]", "must be 0"},
    {"a mission reward charges the player",
     [](F& f) { f["missions.json"]["missionDatas"][0]["rewardCurrencyObjectDatas"][0]["currencyActionType"] = "Buy"; },
     "missions.json", "rewardCurrencyObjectDatas[0]", "must be a Sell"},
    {"whatOpen names nothing", [](F& f) { f["achievements.json"]["achiveDatas"][0]["whatOpen"] = "merge_7"; },
     "achievements.json", "achiveDatas[0] 'merge_1'", "'merge_7', which is no achievement"},
    {"two achievements share a name", [](F& f) { f["achievements.json"]["achiveDatas"][1]["name"] = "merge_1"; },
     "achievements.json", "achiveDatas[1]", "used by an earlier achievement"},
    {"a pool kind is configured twice", [](F& f) { f["pool.json"]["poolDatas"][3]["poolObject"] = "BOX"; },
     "pool.json", "poolDatas[3]", "same pool kind"},
    {"a file is missing", [](F& f) { f.erase("missions.json"); }, "missions.json", "(file)", "cannot be read"},
    {"a file holds a list", [](F& f) { f["player.json"] = json::array(); }, "player.json", "(file)",
     "must hold a JSON object"},
};

// Makes one test of each entry, numbered by its position, so a case inserted in the middle
// renumbers all those after it. Adding an entry to the table is enough to have it run.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenConfig, ::testing::ValuesIn(kBroken));

TEST(ConfigLoader, MalformedJsonNamesTheFileAndTheFault) {
    testcfg::ScratchDir dir;
    // A null edit writes the files unchanged. Only boosters.json is then overwritten, with text
    // that breaks off in the middle of a record, so the parser and not a content rule has to
    // refuse it.
    testcfg::WriteEditedConfig(dir.path(), nullptr);
    testcfg::WriteText(dir.File("boosters.json"), "{\"boosterDatas\": [ {\"name\": ");
    try {
        ConfigLoader::Load(dir.path());
        FAIL();
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.file(), dir.File("boosters.json"));
        EXPECT_NE(e.rule().find("not valid JSON"), std::string::npos) << e.what();
    }
}

TEST(ConfigLoader, ResolvesReferencesOfTheSmallFixture) {
    auto data = testcfg::LoadSmall();
    ASSERT_EQ(data->planetDatas.size(), 2u);
    const AnimalData& titan = data->planetDatas[1].roomDatas[4].animalDatas[0];
    // Four ordinary rooms of six kinds use indices 0 to 23, which leaves 24 for the titan in room
    // 4.
    EXPECT_EQ(titan.index, 24);
    EXPECT_TRUE(titan.isGod);
    EXPECT_EQ(titan.nameKey, TranslateKey::Titan2);
    // Chains point at records of the same configuration.
    const AchieveData& first = data->achiveDatas[0];
    ASSERT_NE(first.whatOpen, nullptr);
    // Compares addresses, not contents: whatOpen must point at the element inside this
    // configuration's own vector. Such pointers hold only as long as the vector does not
    // reallocate. A null pointer marks the end of a chain.
    EXPECT_EQ(first.whatOpen, &data->achiveDatas[1]);
    EXPECT_EQ(data->achiveDatas.back().whatOpen, nullptr);
    EXPECT_EQ(data->missionDatas[0].rewardCurrencyObjectDatas[2].currencyValueType, CurrencyValueType::Animal);
    EXPECT_EQ(data->planetDatas[0].upgradeDatas[0].GetMaxLevel(), 2);
}

TEST(ConfigLoader, AcceptsKeysAndEnumerationsAsNumbers) {
    testcfg::ScratchDir dir;
    // Names and numbers are both accepted for enumerations, so 149 and P1_R1_I0 mean the same key.
    // A configuration that uses numbers depends on the enumerators keeping their values.
    testcfg::WriteEditedConfig(dir.path(), [](F& f) {
        Kind(f, 0, 0, 0)["nameKey"] = 149;
        Upgrade(f, 0, "CatInBox")["type"] = 4;
    });
    auto data = ConfigLoader::Load(dir.path());
    EXPECT_EQ(data->planetDatas[0].roomDatas[0].animalDatas[0].nameKey, TranslateKey::P1_R1_I0);
    EXPECT_EQ(data->planetDatas[0].upgradeDatas[4].type, UpgradeType::CatInBox);
}

TEST(ConfigLoader, ParseFileReplacesOneFilesRecordsOnlyWhenTheyPass) {
    auto data = testcfg::LoadSmall();
    const std::string boosters = testcfg::ReadText(testcfg::SmallConfigDir() + "/boosters.json");
    json edited = json::parse(boosters);
    edited["boosterDatas"][0]["price"] = 77;
    // The text goes in directly and the name only selects which records to replace, so nothing is
    // written to disk here.
    ConfigLoader::ParseFile(*data, "boosters.json", edited.dump());
    ASSERT_EQ(data->boosterDatas.size(), 3u);
    EXPECT_EQ(data->boosterDatas[0].price, 77);

    // Refused, by its own rule or as unreadable: what was there stays.
    edited["boosterDatas"].erase(1);
    // With one booster gone the rule of one booster for each id refuses the text.
    EXPECT_THROW(ConfigLoader::ParseFile(*data, "boosters.json", edited.dump()), ConfigError);
    EXPECT_THROW(ConfigLoader::ParseFile(*data, "boosters.json", "{"), ConfigError);
    // The text is a valid booster file, so the unknown file name alone must cause the refusal.
    EXPECT_THROW(ConfigLoader::ParseFile(*data, "weather.json", boosters), ConfigError);
    // The refused text also carried the price 77, so it is the count, three and not two, that
    // shows it was not taken over.
    ASSERT_EQ(data->boosterDatas.size(), 3u);
    EXPECT_EQ(data->boosterDatas[0].price, 77);

    // A chain read alone points into the records that replaced the old ones.
    ConfigLoader::ParseFile(*data, "achievements.json", testcfg::ReadText(testcfg::SmallConfigDir() + "/achievements.json"));
    // Replacing the records ends the life of the old ones, so the links have to be resolved again
    // against the new vector. Check then runs over the whole configuration, including the files
    // that were not read again.
    EXPECT_EQ(data->achiveDatas[0].whatOpen, &data->achiveDatas[1]);
    EXPECT_NO_THROW(ConfigLoader::Check(*data));
}

// The authored game itself: the content a player meets, beyond the rules any configuration keeps.
TEST(ShippedConfig, HoldsTheGamesContent) {
    auto data = ConfigLoader::Load(testcfg::ShippedConfigDir());
    ASSERT_EQ(data->planetDatas.size(), 4u);
    for (const PlanetData& planet : data->planetDatas) {
        EXPECT_EQ(planet.isOpen, planet.index == 0);
        // Room 4 belongs to the titan and holds a single animal; each other room holds 16.
        for (const RoomData& room : planet.roomDatas) EXPECT_EQ(room.maxAnimalsOnScreen, room.index == 4 ? 1 : 16);
        for (const UpgradeData& u : planet.upgradeDatas) EXPECT_GE(u.GetMaxLevel(), u.startLevel);
    }
    ASSERT_EQ(data->boosterDatas.size(), 3u);
    std::map<BoosterID, double> factor;
    // Keyed by id so the order in the file does not matter. An id that is absent would read as 0
    // from the map and fail the comparison below.
    for (const BoosterData& b : data->boosterDatas) factor[b.id] = b.value;
    EXPECT_DOUBLE_EQ(factor[BoosterID::DiscountShop], 0.75);
    EXPECT_DOUBLE_EQ(factor[BoosterID::BoxTime], 0.5);
    EXPECT_EQ(data->exchangeDatas.size(), 3u);

    ASSERT_EQ(data->missionDatas.size(), 3u);
    const TranslateKey missionKeys[] = {TranslateKey::Mission_1, TranslateKey::Mission_2, TranslateKey::Mission_3};
    std::set<CurrencyValueType> rewardKinds;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data->missionDatas[i].nameKey, missionKeys[i]);
        for (const CurrencyObjectData& r : data->missionDatas[i].rewardCurrencyObjectDatas) rewardKinds.insert(r.currencyValueType);
    }
    // The kinds are gathered over all three missions, so together they must hand out three
    // different currencies; no single mission has to.
    EXPECT_EQ(rewardKinds.size(), 3u);
    EXPECT_EQ(data->poolDatas.size(), 14u);
}

TEST(ShippedConfig, AchievementChainsRiseAndRevealTheirNextStep) {
    auto data = ConfigLoader::Load(testcfg::ShippedConfigDir());
    ASSERT_EQ(data->achiveDatas.size(), 64u);
    // Holds addresses of records, so that each achievement can later be asked whether some other
    // one reveals it.
    std::set<const AchieveData*> revealed;
    std::set<std::string> ids;
    for (const AchieveData& a : data->achiveDatas) {
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        if (a.whatOpen) {
            revealed.insert(a.whatOpen);
            // The next step has to start hidden, or revealing it would change nothing.
            EXPECT_FALSE(a.whatOpen->isOpen) << a.name;
            EXPECT_GE(static_cast<int>(a.whatOpen->grade), static_cast<int>(a.grade)) << a.name;
            // Within one type the goal must rise from step to step. Goals of different types
            // cannot be compared, so there the next one only has to be above 0.
            EXPECT_GT(a.whatOpen->needValue, a.whatOpen->achieveType == a.achieveType ? a.needValue : 0) << a.name;
        }
        // A name ending in a number asks for that number.
        const std::string key = TranslateKeyName(a.nameKey);
        // For a key shaped like Mission_3 the tail is "3". Without an underscore rfind gives npos,
        // and npos + 1 wraps to 0, so the whole key becomes the tail and a leading letter skips
        // the check.
        const std::string tail = key.substr(key.rfind('_') + 1);
        // The cast is needed because isdigit is undefined for negative char values. An empty tail
        // reads as the terminating zero, which is no digit.
        if (std::isdigit(static_cast<unsigned char>(tail[0]))) {
            EXPECT_EQ(a.needValue, std::stoi(tail)) << key;
        }
        EXPECT_EQ(a.currencyType, CurrencyValueType::Gems);
    }
    // Every achievement is either the visible head of a chain or revealed by its predecessor.
    for (const AchieveData& a : data->achiveDatas) EXPECT_NE(a.isOpen, revealed.count(&a) == 1) << a.name;
    // The last progress step asks for every other achievement.
    int progressTop = 0;
    for (const AchieveData& a : data->achiveDatas)
        if (a.achieveType == AchieveType::AchievesProgress) progressTop = std::max(progressTop, a.needValue);
    // 64 achievements less the step itself make 63, so adding or removing one means changing both
    // this number and the 64 above.
    EXPECT_EQ(progressTop, 63);
}

TEST(AchieveData, GradeColours) {
    struct Row {
        int grade;
        engine::Color colour;
    } rows[] = {{0, {1, 1, 1, 1}}, {1, {0, 1, 0, 1}},       {2, {0, 0, 1, 1}},
                {3, {1, 0, 1, 1}}, {4, {1, 235.0f / 255, 4.0f / 255, 1}}, {5, {0, 1, 1, 1}},
                {6, {0, 0, 0, 0}}, {-1, {0, 0, 0, 0}}};
    // Grades 0 to 5 each have an opaque colour. The values on either side, -1 and 6, must fall
    // back to fully transparent black.
    for (const Row& r : rows) {
        AchieveData a;
        a.grade = static_cast<AchieveGrade>(r.grade);
        EXPECT_EQ(a.AchieveColor(), r.colour) << "grade " << r.grade;
    }
}

TEST(UpgradeData, MaxLevelCountsCoinAndGemPrices) {
    UpgradeData u;
    u.arrPriceCoins = {1, 2, 3};
    u.arrPriceGems = {4, 5};
    // 3 coin prices and 2 gem prices make 5 priced levels; counted from 0, the last one is 4.
    EXPECT_EQ(u.GetMaxLevel(), 4);
}

TEST(PlanetData, FirstPlanetIsNotSoldAndDebugGivesEveryPlanetAway) {
    auto data = testcfg::LoadSmall();
    EXPECT_EQ(data->planetDatas[0].GetPrice(), 0);
    EXPECT_EQ(data->planetDatas[1].GetPrice(), 551000000000.0);
    EXPECT_EQ(data->planetDatas[1].GetPriceStringFormatted(), GameUtils::FormatPrice(551000000000.0, true));
    // A process-wide switch, so it has to go back to false or later tests would see planets priced
    // at 0. The check in between is an EXPECT, which lets the test go on to the reset even when it
    // fails.
    GameManager::IsDebug = true;
    EXPECT_EQ(data->planetDatas[1].GetPrice(), 0);
    GameManager::IsDebug = false;
}

}  // namespace
