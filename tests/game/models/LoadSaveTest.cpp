#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "game/data/TestConfig.h"
#include "game/models/LoadSave.h"
#include "game/models/SaveCodec.h"
#include "support/Wallet.h"

using nlohmann::json;
using namespace game;
namespace fs = std::filesystem;

namespace {

// Collects the log lines written while it exists, so a test creates it just before the call it
// wants to watch. The subscription holds `this`: the object must stay where it is, and the
// destructor has to unsubscribe before the lines are gone.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEcho(false);
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            lines.push_back(m);
            if (level == engine::LogLevel::Error) ++errors;
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    // Matches a whole line, not a part of one.
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;
    int errors = 0;

private:
    int id_;
};

// Files in the directory whose names start with `prefix` (moved-aside saves).
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    // rfind with position 0 can match only at the start of the name, so "Data.dat.damaged" does
    // not count "Data.dat.bak.damaged". The order of the results is whatever the directory gives.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    return found;
}

class Saves : public ::testing::Test {
protected:
    // Loaded models keep pointers into this configuration, so it has to outlive them; as a fixture
    // member it does, since the models are locals of the tests.
    std::unique_ptr<GameData> data = testcfg::LoadSmall();
    testcfg::ScratchDir dir;

    void Save(const GameModel& m) {
        bool ok = false;
        std::string message;
        LoadSave::Save(m, dir.path(), [&](bool o, const std::string& msg) {
            ok = o;
            message = msg;
        });
        ASSERT_TRUE(ok) << message;
        EXPECT_EQ(message, "SAVED");
    }
    // A played game: something changed in every kind of saved field.
    std::unique_ptr<GameModel> Played(double coins) {
        auto m = std::make_unique<GameModel>(*data);
        PlayerModel& p = m->playerModel;
        testwallet::SetCoins(p, coins);
        testwallet::SetGems(p, 42);
        p.SetMusic(false);
        p.SetNoAds(true);
        p.SetLang("ru");
        p.SetTutorialComplete(true);
        m->planetModels[1].isOpen = true;
        p.SetPlanetIndex(1);
        PlanetModel& planet = m->planetModels[0];
        planet.level = 3;
        planet.currentExp = 7.5;
        planet.maxExp = 50;
        planet.discoveredKinds = 12;
        planet.roomModels[1].isOpen = true;
        AnimalModel& kind = planet.roomModels[0].animalModels[2];
        kind.isOpen = true;
        kind.count = 4;
        kind.purchaseCountCoins = 3;
        kind.purchaseCountGems = 11;
        kind.UpdateCoinsCurrencyObject();
        kind.UpdateGemsCurrencyObject();
        planet.roomModels[0].boxModels[1].count = 2;
        planet.roomModels[0].boxModels[1].missionCount = 1;
        planet.upgradeModels[0].level = 1;
        planet.upgradeModels[0].isAvailable = true;
        planet.upgradeModels[0].currencyObject.value = 12345;  // an upgrade keeps its saved price
        m->achiveModels[0].value = 1;
        m->achiveModels[0].IsComplete = true;
        m->achiveModels[1].IsOpen = true;
        m->boosterModels[2].beginTime = "Wed, 23 Dec 2026 05:00:00 GMT";
        m->boosterModels[2].inWork = true;
        m->exchangeModels[0].SetBuyValue(59);
        m->exchangeModels[0].SetSellValue(18000);
        m->missionModels[0].inWork = true;
        m->missionModels[0].currencyObjects[0].value = 7200;
        m->lastLoginTime = "Wed, 23 Dec 2026 04:00:00 GMT";
        return m;
    }
};

TEST_F(Saves, FirstRunCreatesAFreshGame) {
    LogCapture log;
    auto m = LoadSave::Load(*data, dir.path());
    EXPECT_TRUE(log.Has("CREATED"));
    EXPECT_EQ(m->playerModel.Coins(), data->playerData.startCoins);
    // A new game holds the text "null" here, not an empty string.
    EXPECT_EQ(m->LastLoginTime(), "null");
}

TEST_F(Saves, RoundTripKeepsEverySavedField) {
    // 1.5e30 is far beyond a 64-bit integer (about 9.2e18), so the coins survive only if they stay
    // floating point all the way.
    auto played = Played(1.5e30);
    Save(*played);
    LogCapture log;
    auto loaded = LoadSave::Load(*data, dir.path());
    EXPECT_TRUE(log.Has(">>> LOADED"));
    // Comparing the two JSON documents covers every field that is saved, without listing them
    // here.
    EXPECT_EQ(SaveCodec::ToJson(*loaded), SaveCodec::ToJson(*played));
    // The written file is the document the dump shows.
    EXPECT_EQ(json::parse(testcfg::ReadText(dir.File(LoadSave::FILE_NAME))), SaveCodec::ToJson(*played));
    EXPECT_EQ(loaded->planetModels[0].upgradeModels[0].currencyObject.value, 12345);
    EXPECT_FALSE(loaded->boosterModels[2].isActive);
    // Linked back to the very records of the configuration.
    EXPECT_EQ(loaded->planetModels[0].roomModels[0].animalModels[2].animalData,
              &data->planetDatas[0].roomDatas[0].animalDatas[2]);
    EXPECT_EQ(loaded->missionModels[0].currencyObjects[1].currencyObjectData,
              &data->missionDatas[0].rewardCurrencyObjectDatas[1]);
}

TEST_F(Saves, KindPricesFollowTheCurrentFormulas) {
    auto played = Played(10);
    json doc = SaveCodec::ToJson(*played);
    // A save written when the formulas gave other numbers.
    json& kind = doc["planetModels"][0]["roomModels"][0]["animalModels"][2];
    // These saved numbers are thrown away: Init computes the price from the purchase counts and
    // takes the income and the planet's price from the current rules. An upgrade's price is
    // different and stays as saved.
    kind["coinsCurrencyObject"]["value"] = 1;
    kind["startIncome"] = 1;
    doc["planetModels"][1]["buyCurrencyObject"]["value"] = 3;
    auto loaded = SaveCodec::FromJson(doc);
    loaded->Init(*data);
    const AnimalModel& k = loaded->planetModels[0].roomModels[0].animalModels[2];
    // The played model made its price from the same purchase counts, so it serves as the expected
    // value and no number has to be repeated here.
    EXPECT_DOUBLE_EQ(k.coinsCurrencyObject.value, played->planetModels[0].roomModels[0].animalModels[2].coinsCurrencyObject.value);
    EXPECT_EQ(k.startIncome, 4);
    EXPECT_EQ(loaded->planetModels[1].buyCurrencyObject.value, 551000000000.0);
}

TEST_F(Saves, ShorterConfigurationSaveGetsFreshEntriesForNewRecords) {
    auto played = Played(777);
    json doc = SaveCodec::ToJson(*played);
    // As written by a version whose lists were shorter at their ends.
    doc["planetModels"].erase(1);
    doc["planetModels"][0]["roomModels"][0]["animalModels"].erase(5);
    doc["planetModels"][0]["roomModels"][0]["boxModels"].erase(5);
    doc["planetModels"][0]["upgradeModels"].erase(4);
    doc["achiveModels"].erase(1);
    doc["boosterModels"].erase(2);
    doc["missionModels"][0]["currencyObjects"].erase(2);
    // The played game was on planet 1, which this save no longer has.
    doc["playerModel"]["_planetIndex"] = 0;
    testcfg::WriteText(dir.File(LoadSave::FILE_NAME), doc.dump());

    auto loaded = LoadSave::Load(*data, dir.path());
    GameModel fresh(*data);
    ASSERT_EQ(loaded->planetModels.size(), 2u);
    // The missing planet comes back exactly as in a new game, so it is closed again although the
    // played game had opened it.
    EXPECT_EQ(SaveCodec::ToJson(*loaded)["planetModels"][1], SaveCodec::ToJson(fresh)["planetModels"][1]);
    const RoomModel& room = loaded->planetModels[0].roomModels[0];
    ASSERT_EQ(room.animalModels.size(), 6u);
    EXPECT_EQ(room.animalModels[5].animalData, &data->planetDatas[0].roomDatas[0].animalDatas[5]);
    EXPECT_EQ(room.boxModels.size(), 6u);
    ASSERT_EQ(loaded->planetModels[0].upgradeModels.size(), 5u);
    EXPECT_EQ(loaded->planetModels[0].upgradeModels[4].upgradeData->type, UpgradeType::CatInBox);
    EXPECT_EQ(loaded->achiveModels.size(), data->achiveDatas.size());
    // The played game had opened this one; false proves that the entry is new.
    EXPECT_FALSE(loaded->achiveModels[1].IsOpen);
    EXPECT_EQ(loaded->boosterModels.size(), 3u);
    ASSERT_EQ(loaded->missionModels[0].currencyObjects.size(), 3u);
    EXPECT_EQ(loaded->missionModels[0].currencyObjects[2].valueType, CurrencyValueType::Animal);
    // Everything that was saved is still there.
    EXPECT_EQ(loaded->playerModel.Coins(), 777);
    EXPECT_EQ(room.animalModels[2].count, 4);
    EXPECT_EQ(loaded->planetModels[0].upgradeModels[0].currencyObject.value, 12345);
    EXPECT_EQ(loaded->missionModels[0].currencyObjects[0].value, 7200);
}

TEST_F(Saves, LongerListsThanTheConfigurationAreDropped) {
    json doc = SaveCodec::ToJson(*Played(5));
    // The extra entries go at the end, past the last record of the configuration, so the ones
    // before them keep their places.
    doc["planetModels"].push_back(doc["planetModels"][0]);
    doc["planetModels"][0]["roomModels"][0]["animalModels"].push_back(doc["planetModels"][0]["roomModels"][0]["animalModels"][0]);
    doc["achiveModels"].push_back(doc["achiveModels"][0]);
    doc["missionModels"][0]["currencyObjects"].push_back(doc["missionModels"][0]["currencyObjects"][0]);
    auto loaded = SaveCodec::FromJson(doc);
    loaded->Init(*data);
    EXPECT_EQ(loaded->planetModels.size(), 2u);
    EXPECT_EQ(loaded->planetModels[0].roomModels[0].animalModels.size(), 6u);
    EXPECT_EQ(loaded->achiveModels.size(), data->achiveDatas.size());
    EXPECT_EQ(loaded->missionModels[0].currencyObjects.size(), 3u);
}

TEST_F(Saves, NonNumbersInTheModelAreNotWrittenAsNumbers) {
    // JSON has no number for NaN or infinity. Such a field reads back as 0, and the fields next to
    // it, like the gems, are unharmed.
    auto m = Played(std::nan(""));
    m->planetModels[0].currentExp = std::numeric_limits<double>::infinity();
    auto back = SaveCodec::Decode(SaveCodec::Encode(*m));
    back->Init(*data);
    EXPECT_EQ(back->playerModel.Coins(), 0);
    EXPECT_EQ(back->planetModels[0].currentExp, 0);
    EXPECT_EQ(back->playerModel.Gems(), 42);
}

TEST_F(Saves, NegativeZeroIsWrittenSoItReadsBackTheSame) {
    auto m = Played(-0.0);
    m->missionModels[0].currencyObjects[0].value = -0.0;
    const std::string saved = SaveCodec::Encode(*m);
    // Written as a bare -0 the value would be read as the integer 0 and lose its sign, and the
    // next save would differ from this one.
    EXPECT_EQ(saved.find("-0,"), std::string::npos);
    auto back = SaveCodec::Decode(saved);
    back->Init(*data);
    // The texts are compared because -0.0 == 0.0 is true in C++, so comparing the values could not
    // show a lost sign.
    EXPECT_EQ(SaveCodec::Encode(*back), saved);
}

TEST_F(Saves, ImpossibleValuesAreClamped) {
    json doc = SaveCodec::ToJson(*Played(5));
    doc["playerModel"]["_coins"] = -50;
    doc["playerModel"]["_gems"] = "lots";
    doc["playerModel"]["_planetIndex"] = 99;
    doc["playerModel"]["_music"] = 3;
    json& planet = doc["planetModels"][0];
    planet["mergeCount"] = 400;
    planet["maxExp"] = -1;
    planet["roomModels"][0]["animalModels"][2]["count"] = -3;
    planet["roomModels"][0]["animalModels"][2]["purchaseCountCoins"] = 1e300;
    planet["roomModels"][0]["boxModels"][0]["count"] = -1;
    planet["upgradeModels"][0]["level"] = 1000;
    planet["upgradeModels"][1]["currencyObject"]["valueType"] = 77;
    doc["achiveModels"][0]["curencyObject"]["valueType"] = -4;
    doc["exchangeModels"][0]["CurrencyBuy"]["valueType"] = 0;
    doc["boosterModels"][0]["beginTime"] = nullptr;
    auto m = SaveCodec::FromJson(doc);
    m->Init(*data);
    EXPECT_EQ(m->playerModel.Coins(), 0);
    EXPECT_EQ(m->playerModel.Gems(), 0);
    EXPECT_EQ(m->playerModel.PlanetIndex(), 0);
    EXPECT_TRUE(m->playerModel.Music());
    const PlanetModel& p = m->planetModels[0];
    EXPECT_EQ(p.discoveredKinds, 51);
    EXPECT_EQ(p.maxExp, data->planetDatas[0].expForNextLevel);
    EXPECT_EQ(p.roomModels[0].animalModels[2].count, 0);
    EXPECT_EQ(p.roomModels[0].animalModels[2].purchaseCountCoins, std::numeric_limits<int>::max());
    EXPECT_FALSE(std::isnan(p.roomModels[0].animalModels[2].coinsCurrencyObject.value));
    EXPECT_EQ(p.roomModels[0].boxModels[0].count, 0);
    EXPECT_EQ(p.upgradeModels[0].level, 3);
    EXPECT_TRUE(p.upgradeModels[0].IsMaxLevel());
    EXPECT_EQ(p.upgradeModels[1].currencyObject.valueType, CurrencyValueType::Coins);
    EXPECT_EQ(p.upgradeModels[1].currencyObject.value, 100);
    EXPECT_EQ(m->achiveModels[0].curencyObject.valueType, CurrencyValueType::Gems);
    EXPECT_EQ(m->exchangeModels[0].CurrencyBuy.valueType, CurrencyValueType::Gems);
    EXPECT_EQ(m->boosterModels[0].beginTime, "");
}

TEST_F(Saves, RoomsKeepWhatPlayCanPlaceAndCutOnlyCountsPastReach) {
    json doc = SaveCodec::ToJson(*Played(5));
    const int capacity = data->planetDatas[0].roomDatas[0].maxAnimalsOnScreen;
    const int limit = capacity + GameModel::ROOM_COUNT_MARGIN;
    json& rooms = doc["planetModels"][0]["roomModels"];
    rooms[0]["animalModels"][2]["count"] = 10000;
    rooms[0]["boxModels"][1]["count"] = 1LL << 40;
    rooms[0]["boxModels"][1]["missionCount"] = 7;
    // A full room with mission boxes waiting beyond its capacity: every one is the player's.
    rooms[1]["animalModels"][0]["count"] = capacity;
    rooms[1]["boxModels"][0]["missionCount"] = capacity + 4;
    rooms[2]["animalModels"][0]["count"] = limit;  // at the edge of reach: left alone
    rooms[4]["animalModels"][0]["count"] = 5000;   // titans share one view
    const std::string original = doc.dump();
    testcfg::WriteText(dir.File(LoadSave::FILE_NAME), original);

    LogCapture log;
    auto m = LoadSave::Load(*data, dir.path());
    const RoomModel& room0 = m->planetModels[0].roomModels[0];
    EXPECT_EQ(room0.animalModels[2].count, limit);
    EXPECT_EQ(room0.boxModels[1].count, 0);
    EXPECT_EQ(room0.boxModels[1].missionCount, 0);
    const RoomModel& room1 = m->planetModels[0].roomModels[1];
    EXPECT_EQ(room1.animalModels[0].count, capacity);
    EXPECT_EQ(room1.boxModels[0].missionCount, capacity + 4);
    EXPECT_EQ(m->planetModels[0].roomModels[2].animalModels[0].count, limit);
    EXPECT_EQ(m->planetModels[0].roomModels[4].animalModels[0].count, 5000);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("in room 0 of planet 0") != std::string::npos; }),
              1);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("room") != std::string::npos && l.find("cut") != std::string::npos; }),
              2);  // the cut, and the file kept aside
    // What was cut stays on disk, byte for byte.
    auto kept = FilesStartingWith(dir.path(), "Data.dat.mended");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testcfg::ReadText(kept[0]), original);
}

TEST_F(Saves, TheBackupIsWhatTheRunLoadedNeverWhatLiesOnDisk) {
    const std::string path = dir.File(LoadSave::FILE_NAME);
    const std::string damaged = "{\"planetModels\": 3";
    auto backupCoins = [&] { return json::parse(testcfg::ReadText(dir.File("Data.dat.bak")))["playerModel"]["_coins"]; };
    Save(*Played(100));
    Save(*Played(200));  // the first save is the backup
    ASSERT_EQ(backupCoins(), 100);

    // The save changes on disk after the run loaded it: the backup is still what was loaded.
    auto m = LoadSave::Load(*data, dir.path());
    ASSERT_EQ(m->playerModel.Coins(), 200);
    testcfg::WriteText(path, damaged);
    testwallet::SetCoins(m->playerModel, 250);
    Save(*m);
    EXPECT_EQ(backupCoins(), 200);

    // A damaged save that stayed in place (it could not be moved aside) while the run started
    // from the backup is never copied over the backup.
    testcfg::WriteText(path, damaged);
    auto fromBackup = LoadSave::Load(*data, dir.path());
    ASSERT_EQ(fromBackup->playerModel.Coins(), 200);
    for (const std::string& aside : FilesStartingWith(dir.path(), "Data.dat.damaged")) fs::remove(aside);
    testcfg::WriteText(path, damaged);
    testwallet::SetCoins(fromBackup->playerModel, 300);
    Save(*fromBackup);
    EXPECT_EQ(backupCoins(), 200);
    // Its own first save becomes the backup at its second.
    Save(*fromBackup);
    EXPECT_EQ(backupCoins(), 300);
}

// One way to spoil a save: `bytes` takes the text of a good file and returns what to write in its
// place. A plain function pointer is enough, as the lambdas below capture nothing.
struct Damage {
    const char* title;
    std::string (*bytes)(const std::string& good);
};

// gtest finds this by its name and the type's namespace and uses it to show the case; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.title; }

// Each entry has to be refused as a whole and not mended. The garbage string is given its length
// of 17 because it contains zero bytes, at which a plain C string would end.
const Damage kDamage[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"another document", [](const std::string&) { return std::string("{\"hello\": [1, 2, 3]}"); }},
    {"from a newer version", [](const std::string& good) {
         json doc = json::parse(good);
         // Everything else in the document is good, so the version number alone has to cause the
         // refusal.
         doc["formatVersion"] = SaveCodec::FORMAT_VERSION + 1;
         return doc.dump();
     }},
    {"a version past every integer", [](const std::string& good) {
         json doc = json::parse(good);
         // Fits an unsigned 64-bit integer but not a signed one (at most about 9.22e18), so a
         // careless conversion would turn it into some other version number.
         doc["formatVersion"] = 9999999999999999999ull;
         return doc.dump();
     }},
    // Read on, these would load as the player's game with fresh parts in place of theirs.
    {"planets as an object", [](const std::string& good) {
         json doc = json::parse(good);
         json planets = json::object();
         // The planet itself is intact and only its container has changed, so this must be caught
         // by the shape of the list.
         planets["0"] = doc["planetModels"][0];
         doc["planetModels"] = planets;
         return doc.dump();
     }},
    {"the player as a list", [](const std::string& good) {
         json doc = json::parse(good);
         doc["playerModel"] = json::array({doc["playerModel"]});
         return doc.dump();
     }},
    {"missions as a number", [](const std::string& good) {
         json doc = json::parse(good);
         doc["missionModels"] = 3;
         return doc.dump();
     }},
    {"no planets", [](const std::string& good) {
         json doc = json::parse(good);
         doc.erase("planetModels");
         return doc.dump();
     }},
};

// Joins the save helpers with a parameter, so each TEST_P below runs once for every entry of
// kDamage.
class DamagedSave : public Saves, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, IsMovedAsideAndTheBackupIsUsed) {
    // The second Save turns the first file into the backup, so 100 coins after loading mean the
    // backup was used and 200 would mean the damaged file.
    Save(*Played(100));  // becomes the backup
    Save(*Played(200));
    const std::string path = dir.File(LoadSave::FILE_NAME);
    const std::string bad = GetParam().bytes(testcfg::ReadText(path));
    testcfg::WriteText(path, bad);

    LogCapture log;
    auto m = LoadSave::Load(*data, dir.path());
    EXPECT_EQ(m->playerModel.Coins(), 100);
    EXPECT_TRUE(log.Has(">>> LOADED"));
    EXPECT_GE(log.errors, 1);
    // The damaged file is kept, byte for byte, under another name.
    auto aside = FilesStartingWith(dir.path(), "Data.dat.damaged");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testcfg::ReadText(aside[0]), bad);
    // Moved, not copied: nothing may be left under the normal name.
    EXPECT_FALSE(fs::exists(path));

    // The next save writes a new file and leaves the good backup alone.
    Save(*m);
    EXPECT_EQ(LoadSave::Load(*data, dir.path())->playerModel.Coins(), 100);
    EXPECT_EQ(FilesStartingWith(dir.path(), "Data.dat.damaged").size(), 1u);
}

TEST_P(DamagedSave, WithoutABackupStartsFreshAndKeepsTheFile) {
    // Saved only once, so there is no earlier file to become a backup.
    Save(*Played(200));
    const std::string path = dir.File(LoadSave::FILE_NAME);
    const std::string bad = GetParam().bytes(testcfg::ReadText(path));
    testcfg::WriteText(path, bad);

    LogCapture log;
    auto m = LoadSave::Load(*data, dir.path());
    EXPECT_TRUE(log.Has("CREATED"));
    EXPECT_EQ(m->playerModel.Coins(), data->playerData.startCoins);
    auto aside = FilesStartingWith(dir.path(), "Data.dat.damaged");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testcfg::ReadText(aside[0]), bad);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSave, ::testing::ValuesIn(kDamage));

// Only std::runtime_error counts as a refusal. The JSON library's own exceptions do not derive
// from it, so the decoder has to translate them; one that got through would fail the test.
TEST_F(Saves, EveryCutOfASaveDecodesOrIsRefused) {
    const std::string good = SaveCodec::Encode(*Played(5));
    // Cuts are taken at steps and not at each byte, to keep the test short; the first one, at 0,
    // is an empty text.
    for (size_t n = 0; n < good.size(); n += 211) {
        try {
            SaveCodec::Decode(good.substr(0, n))->Init(*data);
        } catch (const std::runtime_error&) {
        }
    }
    // Bytes flipped inside: a mended model or a refusal, never a crash.
    for (size_t at = 1; at < good.size(); at += 307) {
        std::string bad = good;
        // XOR with a value other than zero changes the byte in every case: a quote (0x22) becomes
        // '7' (0x37), and '5' (0x35) becomes a space (0x20).
        bad[at] = static_cast<char>(bad[at] ^ 0x15);
        try {
            auto m = SaveCodec::Decode(bad);
            m->Init(*data);
            // If the text still decodes, the model has to match the configuration in its number of
            // planets.
            EXPECT_EQ(m->planetModels.size(), data->planetDatas.size());
        } catch (const std::runtime_error&) {
        }
    }
}

TEST_F(Saves, ASaveMendedAtLoadIsKeptWhateverRunsFollow) {
    Save(*Played(100));  // becomes the backup
    Save(*Played(200));
    const std::string path = dir.File(LoadSave::FILE_NAME);
    json doc = json::parse(testcfg::ReadText(path));
    doc["planetModels"][0]["roomModels"] = json::object();  // the player's cats, in the wrong shape
    doc["planetModels"][0]["upgradeModels"][0] = 7;
    const std::string original = doc.dump();
    testcfg::WriteText(path, original);

    // Two runs, each loading and saving what it loaded.
    for (int run = 0; run < 2; ++run) {
        auto m = LoadSave::Load(*data, dir.path());
        ASSERT_TRUE(m);
        m->playerModel.SetTutorialComplete(true);
        Save(*m);
    }
    auto kept = FilesStartingWith(dir.path(), "Data.dat.mended");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testcfg::ReadText(kept[0]), original);
    // A save read without repairs is not moved.
    EXPECT_EQ(LoadSave::Load(*data, dir.path())->playerModel.Coins(), 200);
    EXPECT_EQ(FilesStartingWith(dir.path(), "Data.dat.mended").size(), 1u);
}

TEST_F(Saves, DamagedBackupIsAlsoKeptAside) {
    // Neither text is valid JSON, so both files are refused and the game starts fresh. Each is
    // moved aside under its own name, so one cannot overwrite the other.
    testcfg::WriteText(dir.File("Data.dat"), "{");
    testcfg::WriteText(dir.File("Data.dat.bak"), "}");
    auto m = LoadSave::Load(*data, dir.path());
    EXPECT_EQ(m->playerModel.Coins(), data->playerData.startCoins);
    EXPECT_EQ(FilesStartingWith(dir.path(), "Data.dat.damaged").size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir.path(), "Data.dat.bak.damaged").size(), 1u);
}

TEST_F(Saves, BackupStandsInForAMissingSave) {
    Save(*Played(300));
    Save(*Played(400));
    // A missing file is not a damaged one: the backup from the first Save is loaded, without the
    // 400 coins of the second.
    fs::remove(dir.File(LoadSave::FILE_NAME));
    EXPECT_EQ(LoadSave::Load(*data, dir.path())->playerModel.Coins(), 300);
}

TEST_F(Saves, FailedWriteIsReportedAndLeavesTheModel) {
    // A regular file stands where the directory should be, so nothing can be created inside it and
    // the write has to fail.
    const std::string notADir = dir.File("plain-file");
    testcfg::WriteText(notADir, "x");
    auto m = Played(9);
    LogCapture log;
    // `ok` starts as true and `called` as false, so a callback that never runs cannot pass for a
    // reported failure.
    bool called = false, ok = true;
    std::string message;
    // Called directly because the fixture's own Save requires success.
    LoadSave::Save(*m, notADir, [&](bool o, const std::string& msg) {
        called = true;
        ok = o;
        message = msg;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(message.empty());
    EXPECT_GE(log.errors, 1);
    EXPECT_FALSE(log.Has(">>> SAVED"));
    EXPECT_EQ(m->playerModel.Coins(), 9);
    LoadSave::Save(*m, notADir, nullptr);  // no listener: still no crash
}

}  // namespace

