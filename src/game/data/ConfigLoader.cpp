/*
 * Turns seven JSON files into one GameData and throws a ConfigError at the first broken rule. Each
 * file has a row in kParts holding its reader, its checker and a function that moves its records.
 * Load and Parse run every reader in table order and then every checker, so a malformed field in
 * the last file is reported before a broken rule between records of the first. ParseFile runs a
 * single row on a scratch GameData and moves the result over only when it has passed. Readers get
 * their bytes through Files, from disk or from a map, and their values through Fields.
 */
#include "game/data/ConfigLoader.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "game/data/ConfigError.h"

namespace game {

using nlohmann::json;

namespace {

// Four ordinary rooms of six kinds make 0..23, and the titan adds kind 24.
constexpr int kKindsPerPlanet = 25;
constexpr int kTitanIndex = 24;
constexpr int kTitanRoom = 4;
constexpr int kKindsPerRoom = 6;
constexpr int kMaxPlanets = 4;  // the economy's tables cover planets 0..3
// Half the diagonal of the largest room (10.8 x 19.2 world units) at 5 units per second.
constexpr double kLongestMagnetPull = 2.21;

// In this and the following name lists the position is the enumeration's number: Enum returns the
// index and the reader casts it. A name inserted in the middle would silently shift the meaning of
// the names after it.
const char* const kUpgradeTypeNames[] = {"BoxTime", "PiggyBankTime", "MagnetTime", "MixingScale", "CatInBox"};
const char* const kBoosterNames[] = {"DoubleCoin", "DiscountShop", "BoxTime"};
const char* const kAchieveTypeNames[] = {
    "TapOnAnimal",  "MergeAnimal",        "FinalRoom",         "NewKind",          "BuyUpgrade",
    "MaxUpgradeFirstPlanet", "MaxUpgradeSecondPlanet", "MaxUpgradeThirdPlanet", "MaxUpgradeFourthPlanet",
    "BuyCat",       "GetPiggyBank",       "FullPiggyBank",     "OpenSettingsWindow", "SwitchRoom",
    "NothingToDo10", "OpenGame",          "OpenAchievesWindow", "AchievesProgress", "CompleteMission",
    "OpenGodAnimal", "BuyPlanet",         "NothingToDo25"};
const char* const kGradeNames[] = {"Common", "Uncommon", "Rare", "Ancient", "Heroic", "Unique"};
const char* const kPoolNames[] = {"ANIMAL",       "BOX",          "POPUP",        "GOD",           "PEDIA_CELL",
                                  "FLY_CAT",      "SHOP_CELL",    "UPGRADE_CELL", "ACHIEVE_CELL",  "POOF_EFFECT",
                                  "BOX_EFFECT",   "ACHIEVE_EFFECT", "REWARD_EFFECT", "MISSION_BOX_EFFECT"};
const char* const kValueTypeNames[] = {"Coins", "Gems", "Animal"};
const char* const kActionTypeNames[] = {"Buy", "Sell"};

// Reads the fields of one record; every complaint names the file and the record.
class Fields {
public:
    // Keeps a reference to the JSON, not a copy, so the parsed document must outlive this reader.
    // The file and record texts are its own and only serve messages.
    Fields(const json& obj, std::string file, std::string record)
        : obj_(obj), file_(std::move(file)), record_(std::move(record)) {
        // Tested up front so that a number or a list standing where a record belongs is reported
        // as such, not as a missing first field.
        if (!obj_.is_object()) Fail("must be a JSON object");
    }

    // Being noreturn lets Get and Enum end in a call to it without a return value after it.
    [[noreturn]] void Fail(const std::string& rule) const { throw ConfigError(file_, record_, rule); }
    const std::string& file() const { return file_; }
    const std::string& record() const { return record_; }

    // A field written as null counts as present. An optional field must therefore be left out
    // altogether: null reaches the type test and is refused.
    bool Has(const char* key) const { return obj_.contains(key); }

    // Returns a reference into the document, which stays good after this Fields is gone. An absent
    // key becomes a ConfigError here, so the typed readers below only have to test the type.
    const json& Get(const char* key) const {
        auto it = obj_.find(key);
        if (it == obj_.end()) Fail(std::string("missing field '") + key + "'");
        return *it;
    }

    // Both bounds are inclusive, and hi must not be negative because it is compared as unsigned. A
    // value written with a fraction, such as 3.0, is a floating number to the JSON library and is
    // refused.
    long long Integer(const char* key, long long lo, long long hi) const {
        const json& v = Get(key);
        if (!v.is_number_integer()) Fail(std::string("field '") + key + "' must be an integer");
        // An unsigned value above the signed range would read back negative.
        const bool tooBig = v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi);
        // With 18446744073709551615 the plain conversion would give -1, which Int's default range
        // accepts. The flag keeps such a value out, and the message prints it as it was written.
        const long long n = tooBig ? hi : v.get<long long>();
        if (tooBig || n < lo || n > hi)
            Fail(std::string("field '") + key + "' is " + v.dump() + ", out of range " + std::to_string(lo) + ".." +
                 std::to_string(hi));
        return n;
    }
    // The defaults are the limits of int, so the narrowing cast cannot change the value even when
    // a caller gives no range.
    int Int(const char* key, int lo = std::numeric_limits<int>::min(), int hi = std::numeric_limits<int>::max()) const {
        return static_cast<int>(Integer(key, lo, hi));
    }

    // Whole numbers pass too, so 3 and 3.0 read the same here, unlike in Integer.
    double Number(const char* key) const {
        const json& v = Get(key);
        if (!v.is_number()) Fail(std::string("field '") + key + "' must be a number");
        const double d = v.get<double>();
        if (!std::isfinite(d)) Fail(std::string("field '") + key + "' must be finite");
        return d;
    }
    // Read into a float field: a double beyond the float range would turn infinite.
    float Float(const char* key) const {
        const double d = Number(key);
        if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(std::string("field '") + key + "' is beyond the float range");
        return static_cast<float>(d);
    }
    // Zero passes; callers that need a value above zero test for it themselves.
    double NonNegative(const char* key) const {
        const double d = Number(key);
        if (d < 0) Fail(std::string("field '") + key + "' must not be negative");
        return d;
    }

    // Only the JSON words true and false pass; 0 and 1 are refused.
    bool Bool(const char* key) const {
        const json& v = Get(key);
        if (!v.is_boolean()) Fail(std::string("field '") + key + "' must be true or false");
        return v.get<bool>();
    }

    // An empty text is accepted: only the type is tested.
    std::string Text(const char* key) const {
        const json& v = Get(key);
        if (!v.is_string()) Fail(std::string("field '") + key + "' must be a text");
        return v.get<std::string>();
    }
    // Pictures are painted by name; a record without one gets the painter's default.
    std::string OptionalText(const char* key) const { return Has(key) ? Text(key) : std::string(); }

    const json& List(const char* key) const {
        const json& v = Get(key);
        if (!v.is_array()) Fail(std::string("field '") + key + "' must be a list");
        return v;
    }

    // Keeps the order of the list. An empty list gives an empty vector without complaint;
    // CheckPlanets later refuses an upgrade that ends up with no price.
    std::vector<std::int64_t> Prices(const char* key) const {
        std::vector<std::int64_t> out;
        for (const json& v : List(key)) {
            // The type test has to come first: asking a text for a number would throw the JSON
            // library's own exception, without the file and record that a ConfigError names.
            if (!v.is_number_integer() || v.get<long long>() <= 0 ||
                (v.is_number_unsigned() && v.get<unsigned long long>() > std::numeric_limits<std::int64_t>::max()))
                Fail(std::string("field '") + key + "' must hold positive integers up to " +
                     std::to_string(std::numeric_limits<std::int64_t>::max()));
            out.push_back(v.get<std::int64_t>());
        }
        return out;
    }

    // An enumeration written as its name or its number.
    template <size_t N>
    int Enum(const char* key, const char* const (&names)[N]) const {
        // Gives the position within names, whichever way the value is written: for the value
        // types, both "Gems" and 1 give 1. Names must match exactly, including case.
        const json& v = Get(key);
        if (v.is_number_integer()) {
            const long long n = v.get<long long>();
            if (n >= 0 && n < static_cast<long long>(N)) return static_cast<int>(n);
        } else if (v.is_string()) {
            for (size_t i = 0; i < N; ++i)
                if (v.get<std::string>() == names[i]) return static_cast<int>(i);
        }
        // An unknown name, a number outside 0..N-1 and a value of another type all end here, and
        // the message lists the names that would have been accepted.
        std::string allowed;
        for (size_t i = 0; i < N; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
        Fail(std::string("field '") + key + "' is " + v.dump() + ", must be one of " + allowed);
    }

    // Accepts a key by name or by number. Only an absent field falls back to EMPTY, and only when
    // the caller marks it optional; a field that is present must resolve to a known key.
    TranslateKey Key(const char* key, bool optional = false) const {
        if (optional && !Has(key)) return TranslateKey::EMPTY;
        // The number is compared with the 32-bit range before the cast: 4294967297 would otherwise
        // wrap to 1 and could pass as a different key.
        const json& v = Get(key);
        std::optional<TranslateKey> found;
        if (v.is_string())
            found = TranslateKeyFromName(v.get<std::string>());
        else if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<std::int32_t>::min() &&
                 v.get<long long>() <= std::numeric_limits<std::int32_t>::max())
            found = TranslateKeyFromNumber(static_cast<std::int32_t>(v.get<long long>()));
        if (!found) Fail(std::string("field '") + key + "' is " + v.dump() + ", which is not a text key");
        return *found;
    }

private:
    const json& obj_;
    std::string file_;
    std::string record_;
};

// Names a list item for messages, for example boosterDatas[2] 'Fast', counting from 0. It runs
// before Fields has looked at the item, so it has to cope with any JSON value: without a readable
// name the position alone is used.
std::string Label(const std::string& list, size_t i, const json& item) {
    std::string label = list + "[" + std::to_string(i) + "]";
    if (item.is_object()) {
        auto it = item.find("name");
        if (it != item.end() && it->is_string()) label += " '" + it->get<std::string>() + "'";
    }
    return label;
}

// Supplies the parsed documents. With a map, the texts come from it and the directory only appears
// in messages; without one, the files are read from the directory. The map is borrowed and must
// outlive this object.
class Files {
public:
    explicit Files(std::string dir, const std::map<std::string, std::string>* texts = nullptr)
        : dir_(std::move(dir)), texts_(texts) {
        // Path adds its own slash, so "config/" is cut to "config" and gives "config/pool.json"
        // rather than "config//pool.json".
        if (!dir_.empty() && dir_.back() == '/') dir_.pop_back();
    }

    // The name is the bare file name, which is also the key in the map; errors carry the full
    // path. A missing file, broken JSON and a document that is not an object all leave as
    // ConfigError.
    json Read(const std::string& name) const {
        const std::string path = Path(name);
        std::string error;
        // Optional, so that a missing text differs from an empty one: an empty entry in the map
        // counts as found and then fails as invalid JSON.
        std::optional<std::string> bytes;
        if (texts_) {
            if (auto it = texts_->find(name); it != texts_->end()) bytes = it->second;
            else error = "no such file";
        } else {
            bytes = engine::FileSystem::ReadFile(path, &error);
        }
        if (!bytes) throw ConfigError(path, "(file)", "cannot be read: " + error);
        json doc;
        // The library's base exception is caught because parsing can fail in more than one way: a
        // syntax error raises parse_error, but a number too large for a double, such as 1e999,
        // raises out_of_range.
        try {
            doc = json::parse(*bytes);
        } catch (const json::exception& e) {
            throw ConfigError(path, "(file)", std::string("is not valid JSON: ") + e.what());
        }
        if (!doc.is_object()) throw ConfigError(path, "(file)", "must hold a JSON object");
        return doc;
    }
    std::string Path(const std::string& name) const { return dir_.empty() ? name : dir_ + "/" + name; }

private:
    std::string dir_;
    const std::map<std::string, std::string>* texts_;
};

// Fills the part shared by the records that have player-visible texts. The name and its text key
// are required; a missing description becomes the EMPTY key.
void ReadDataObject(const Fields& f, DataObject& d) {
    d.name = f.Text("name");
    d.nameKey = f.Key("nameKey");
    d.descriptionKey = f.Key("descriptionKey", true);
}

// Reads only the kind of a reward, its currency and direction; no amount is taken from the
// configuration. The name may be missing here, unlike in the other records.
CurrencyObjectData ReadCurrencyData(const Fields& f) {
    CurrencyObjectData c;
    c.name = f.Has("name") ? f.Text("name") : std::string();
    c.currencyValueType = static_cast<CurrencyValueType>(f.Enum("currencyValueType", kValueTypeNames));
    c.currencyActionType = static_cast<CurrencyActionType>(f.Enum("currencyActionType", kActionTypeNames));
    c.currencySprite = f.OptionalText("currencySprite");
    return c;
}

// The whole document is the one record here, so Fields is built on the root and there is no list
// to walk.
void ReadPlayer(const Files& files, GameData& data) {
    const std::string file = files.Path("player.json");
    // Held in a local because Fields and the lists taken from it refer into the document; it has
    // to live until the reader returns.
    const json doc = files.Read("player.json");
    Fields f(doc, file, "playerData");
    data.playerData.name = f.Text("name");
    data.playerData.startCoins = f.NonNegative("startCoins");
    data.playerData.startGems = f.NonNegative("startGems");
    data.playerData.lang = f.Text("lang");
}

// Walks planets, their rooms, the rooms' kinds and then the upgrades, extending the label at each
// level so that a message gives the full way to the record. Only the form of single fields is
// tested here; rules that compare records wait for CheckPlanets.
void ReadPlanets(const Files& files, GameData& data) {
    const std::string file = files.Path("planets.json");
    const json doc = files.Read("planets.json");
    Fields root(doc, file, "(file)");
    const json& planets = root.List("planetDatas");
    for (size_t pi = 0; pi < planets.size(); ++pi) {
        const std::string planetLabel = Label("planetDatas", pi, planets[pi]);
        Fields f(planets[pi], file, planetLabel);
        // The record is added first and filled in place. The reference is used only within this
        // pass, since adding the next planet may move the list's elements.
        PlanetData& planet = data.planetDatas.emplace_back();
        ReadDataObject(f, planet);
        planet.index = f.Int("index");
        planet.uiSprite = f.OptionalText("uiSprite");
        planet.uiLockedSprite = f.OptionalText("uiLockedSprite");
        planet.expForNextLevel = f.Number("expForNextLevel");
        // A planet's level starts at 1 or above, while an upgrade's starts at 0 or above.
        planet.startLevel = f.Int("startLevel", 1);
        planet.isOpen = f.Bool("isOpen");

        const json& rooms = f.List("roomDatas");
        for (size_t ri = 0; ri < rooms.size(); ++ri) {
            const std::string roomLabel = planetLabel + "." + Label("roomDatas", ri, rooms[ri]);
            Fields rf(rooms[ri], file, roomLabel);
            RoomData& room = planet.roomDatas.emplace_back();
            room.name = rf.Text("name");
            room.index = rf.Int("index");
            room.background = rf.OptionalText("background");
            room.maxAnimalsOnScreen = rf.Int("maxAnimalsOnScreen");
            room.isOpen = rf.Bool("isOpen");
            const json& kinds = rf.List("animalDatas");
            for (size_t ki = 0; ki < kinds.size(); ++ki) {
                // The label grows to something like planetDatas[0] 'A'.roomDatas[2]
                // 'B'.animalDatas[1] 'C', which finds one kind among the 25 of a planet.
                Fields kf(kinds[ki], file, roomLabel + "." + Label("animalDatas", ki, kinds[ki]));
                AnimalData& kind = room.animalDatas.emplace_back();
                ReadDataObject(kf, kind);
                kind.gameSprite = kf.OptionalText("gameSprite");
                kind.planetIndex = kf.Int("planetIndex");
                kind.index = kf.Int("index");
                kind.roomIndex = kf.Int("roomIndex");
                kind.isOpen = kf.Bool("isOpen");
                kind.isGod = kf.Bool("isGod");
            }
        }

        const json& upgrades = f.List("upgradeDatas");
        for (size_t ui = 0; ui < upgrades.size(); ++ui) {
            Fields uf(upgrades[ui], file, planetLabel + "." + Label("upgradeDatas", ui, upgrades[ui]));
            UpgradeData& u = planet.upgradeDatas.emplace_back();
            ReadDataObject(uf, u);
            u.type = static_cast<UpgradeType>(uf.Enum("type", kUpgradeTypeNames));
            u.uiSprite = uf.OptionalText("uiSprite");
            u.prefix = uf.Text("prefix");
            // Only the lower bound can be tested now: the upper one depends on the price lists,
            // which are read further down, and is left to CheckPlanets.
            u.startLevel = uf.Int("startLevel", 0);
            u.startValue = uf.Float("startValue");
            u.stepValue = uf.Float("stepValue");
            u.available = uf.Bool("available");
            u.arrPriceCoins = uf.Prices("arrPriceCoins");
            u.arrPriceGems = uf.Prices("arrPriceGems");
        }
    }
}

void ReadBoosters(const Files& files, GameData& data) {
    const std::string file = files.Path("boosters.json");
    const json doc = files.Read("boosters.json");
    // The temporary Fields is gone after this line, but the list it returned belongs to doc and
    // stays valid.
    const json& list = Fields(doc, file, "(file)").List("boosterDatas");
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], file, Label("boosterDatas", i, list[i]));
        BoosterData& b = data.boosterDatas.emplace_back();
        ReadDataObject(f, b);
        b.id = static_cast<BoosterID>(f.Enum("id", kBoosterNames));
        b.uiSprite = f.OptionalText("uiSprite");
        b.duration = f.Float("duration");
        // Tested after the narrowing to float on purpose: 1e-60 is above zero as a double but
        // becomes 0 as a float, and is refused here.
        if (!(b.duration > 0)) f.Fail("field 'duration' must be above 0 hours");
        b.price = f.NonNegative("price");
        b.value = f.Number("value");
        // Any positive factor passes, including one below 1.
        if (!(b.value > 0)) f.Fail("field 'value' must be above 0");
    }
}

// Takes any integer as id; CheckExchange then compares it with the record's position.
void ReadExchange(const Files& files, GameData& data) {
    const std::string file = files.Path("exchange.json");
    const json doc = files.Read("exchange.json");
    const json& list = Fields(doc, file, "(file)").List("exchangeDatas");
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], file, Label("exchangeDatas", i, list[i]));
        ExchangeData& e = data.exchangeDatas.emplace_back();
        ReadDataObject(f, e);
        e.id = f.Int("id");
        e.uiSprite = f.OptionalText("uiSprite");
    }
}

void ReadMissions(const Files& files, GameData& data) {
    const std::string file = files.Path("missions.json");
    const json doc = files.Read("missions.json");
    const json& list = Fields(doc, file, "(file)").List("missionDatas");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string label = Label("missionDatas", i, list[i]);
        Fields f(list[i], file, label);
        MissionData& m = data.missionDatas.emplace_back();
        ReadDataObject(f, m);
        m.index = f.Int("index");
        m.uiSprite = f.OptionalText("uiSprite");
        m.duration = f.Float("duration");
        if (!(m.duration > 0)) f.Fail("field 'duration' must be above 0 hours");
        // An empty list gets through the reader and is refused by CheckMissions.
        const json& rewards = f.List("rewardCurrencyObjectDatas");
        for (size_t j = 0; j < rewards.size(); ++j) {
            // Labelled by position alone, because a reward's name is optional. The mission's own
            // label stands in front, so the message still tells whose reward it is.
            Fields rf(rewards[j], file, label + ".rewardCurrencyObjectDatas[" + std::to_string(j) + "]");
            CurrencyObjectData reward = ReadCurrencyData(rf);
            // A Buy reward would charge the player for finishing a mission.
            if (reward.currencyActionType != CurrencyActionType::Sell) rf.Fail("a reward must be a Sell");
            m.rewardCurrencyObjectDatas.push_back(std::move(reward));
        }
    }
}

// Works in two passes: the first fills the records and notes each link as a name, the second turns
// the names into pointers. It expects to be given data without achievements, since position i in
// the JSON list must be position i in achiveDatas; ReadAll and ParseFile both start from a fresh
// GameData.
void ReadAchievements(const Files& files, GameData& data) {
    const std::string file = files.Path("achievements.json");
    const json doc = files.Read("achievements.json");
    const json& list = Fields(doc, file, "(file)").List("achiveDatas");
    // Link names by list position, kept outside the records because AchieveData only holds the
    // resolved pointer.
    std::vector<std::string> whatOpen(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], file, Label("achiveDatas", i, list[i]));
        AchieveData& a = data.achiveDatas.emplace_back();
        ReadDataObject(f, a);
        a.needShowCount = f.Bool("needShowCount");
        a.id = f.Text("id");
        a.uiSprite = f.OptionalText("uiSprite");
        a.needValue = f.Int("needValue", 1);
        a.achieveType = static_cast<AchieveType>(f.Enum("achieveType", kAchieveTypeNames));
        a.currencyType = f.Has("currencyType") ? static_cast<CurrencyValueType>(f.Enum("currencyType", kValueTypeNames))
                                               : CurrencyValueType::Gems;
        a.isOpen = f.Bool("isOpen");
        a.grade = static_cast<AchieveGrade>(f.Enum("grade", kGradeNames));
        // The field must be written even when nothing follows: null ends a chain, a missing field
        // is an error. An empty text is later treated like null.
        const json& next = f.Get("whatOpen");
        if (next.is_string())
            whatOpen[i] = next.get<std::string>();
        else if (!next.is_null())
            f.Fail("field 'whatOpen' must be the name of an achievement or null");
    }
    // Names resolve once the whole list is read: a chain may point forwards.
    std::map<std::string, const AchieveData*> byName;
    // Pointers are taken only now that the list has stopped growing; taken in the first loop, they
    // could be left dangling when a later record moved the elements. emplace does not replace an
    // existing entry, so its false result reveals a repeated name.
    for (size_t i = 0; i < data.achiveDatas.size(); ++i) {
        if (!byName.emplace(data.achiveDatas[i].name, &data.achiveDatas[i]).second)
            throw ConfigError(file, Label("achiveDatas", i, list[i]), "name is used by an earlier achievement");
    }
    for (size_t i = 0; i < whatOpen.size(); ++i) {
        if (whatOpen[i].empty()) continue;
        auto it = byName.find(whatOpen[i]);
        if (it == byName.end())
            throw ConfigError(file, Label("achiveDatas", i, list[i]),
                              "whatOpen names '" + whatOpen[i] + "', which is no achievement");
        // Names are unique by now, so comparing addresses is enough to tell that a record points
        // to itself.
        if (it->second == &data.achiveDatas[i])
            throw ConfigError(file, Label("achiveDatas", i, list[i]), "whatOpen names the achievement itself");
        data.achiveDatas[i].whatOpen = it->second;
    }
}

void ReadPool(const Files& files, GameData& data) {
    const std::string file = files.Path("pool.json");
    const json doc = files.Read("pool.json");
    const json& list = Fields(doc, file, "(file)").List("poolDatas");
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], file, Label("poolDatas", i, list[i]));
        PoolData& p = data.poolDatas.emplace_back();
        p.name = f.Text("name");
        p.poolObject = static_cast<PoolObject>(f.Enum("poolObject", kPoolNames));
        p.templateName = f.Text("objectTemplate");
        // Both ends are allowed: a pool may start with 0 objects and holds at most 1000 by
        // configuration.
        p.count = f.Int("count", 0, 1000);
    }
}

// Builds the same form as Label from a record already read, because the checkers no longer have
// the JSON. The name is always quoted, even when empty.
std::string Where(const char* list, size_t i, const std::string& name) {
    return std::string(list) + "[" + std::to_string(i) + "] '" + name + "'";
}

// Checks the rules that tie a planet's records together and stops at the first broken one. The
// order matters: the empty list is refused before planet 0 is looked at, and later tests rely on
// indexes that earlier ones have confirmed.
void CheckPlanets(const GameData& data, const std::string& file) {
    if (data.planetDatas.empty()) throw ConfigError(file, "planetDatas", "needs at least one planet");
    if (data.planetDatas.size() > static_cast<size_t>(kMaxPlanets))
        throw ConfigError(file, "planetDatas", "holds " + std::to_string(data.planetDatas.size()) +
                                                   " planets; the economy covers at most 4");
    if (!data.planetDatas[0].isOpen) throw ConfigError(file, Where("planetDatas", 0, data.planetDatas[0].name), "planet 0 must be open");

    for (size_t pi = 0; pi < data.planetDatas.size(); ++pi) {
        const PlanetData& planet = data.planetDatas[pi];
        const std::string where = Where("planetDatas", pi, planet.name);
        auto fail = [&](const std::string& record, const std::string& rule) {
            throw ConfigError(file, record, rule);
        };
        if (planet.index != static_cast<int>(pi))
            fail(where, "index is " + std::to_string(planet.index) + ", must equal its position " + std::to_string(pi));
        if (!(planet.expForNextLevel > 0)) fail(where, "expForNextLevel must be above 0");
        if (planet.roomDatas.size() != 5)
            fail(where, "has " + std::to_string(planet.roomDatas.size()) + " rooms, must have 5 (room 4 holds the titan)");

        // Collects the kind indexes over all rooms of this planet. The room sizes add up to 4 x 6
        // + 1 = 25, and the indexes must be unique and within 0..24, so a planet that passes has
        // every kind exactly once and no separate test for a missing kind is needed.
        std::set<int> kinds;
        for (size_t ri = 0; ri < planet.roomDatas.size(); ++ri) {
            const RoomData& room = planet.roomDatas[ri];
            const std::string rwhere = where + "." + Where("roomDatas", ri, room.name);
            if (room.index != static_cast<int>(ri))
                fail(rwhere, "index is " + std::to_string(room.index) + ", must equal its position " + std::to_string(ri));
            if (ri == 0 && !room.isOpen) fail(rwhere, "room 0 must be open");
            const bool titanRoom = static_cast<int>(ri) == kTitanRoom;
            if (titanRoom && room.maxAnimalsOnScreen != 1)
                fail(rwhere, "maxAnimalsOnScreen must be 1 in the titan's room");
            // Two cats are needed to merge; 1 would also mark the room as never full.
            if (!titanRoom && room.maxAnimalsOnScreen < 2) fail(rwhere, "maxAnimalsOnScreen must be at least 2");
            const size_t expected = titanRoom ? 1 : static_cast<size_t>(kKindsPerRoom);
            if (room.animalDatas.size() != expected)
                fail(rwhere, "holds " + std::to_string(room.animalDatas.size()) + " kinds, must hold " + std::to_string(expected));
            // One below the lowest index, so that kind 0 passes the ascending test as the first of
            // its room.
            int previous = -1;
            for (size_t ki = 0; ki < room.animalDatas.size(); ++ki) {
                const AnimalData& kind = room.animalDatas[ki];
                const std::string kwhere = rwhere + "." + Where("animalDatas", ki, kind.name);
                // Comes before the room is worked out: integer division rounds towards zero, so -1
                // / 6 would give 0 and put a negative kind in room 0.
                if (kind.index < 0 || kind.index >= kKindsPerPlanet) fail(kwhere, "index must be within 0..24");
                if (!kinds.insert(kind.index).second) fail(kwhere, "index " + std::to_string(kind.index) + " is used twice on the planet");
                if (kind.index <= previous) fail(kwhere, "kinds of a room must be listed in ascending index");
                previous = kind.index;
                // Six kinds in a row share a room: 12 to 17 give 2, and 18 gives 3. The titan's
                // room is named explicitly rather than left to the division.
                const int room_ = kind.index == kTitanIndex ? kTitanRoom : kind.index / kKindsPerRoom;
                if (room_ != static_cast<int>(ri))
                    fail(kwhere, "kind " + std::to_string(kind.index) + " must live in room " + std::to_string(room_));
                if (kind.roomIndex != static_cast<int>(ri))
                    fail(kwhere, "roomIndex is " + std::to_string(kind.roomIndex) + ", must be " + std::to_string(ri));
                if (kind.planetIndex != planet.index)
                    fail(kwhere, "planetIndex is " + std::to_string(kind.planetIndex) + ", must be " + std::to_string(planet.index));
                // Works both ways: the titan without the flag is refused, and so is an ordinary
                // kind that carries it.
                if (kind.isGod != (kind.index == kTitanIndex))
                    fail(kwhere, kind.index == kTitanIndex ? "kind 24 is the titan: isGod must be true"
                                                           : "only kind 24 may be the titan (isGod)");
                // Holds for each planet, including one that starts closed.
                if (kind.index == 0 && !kind.isOpen) fail(kwhere, "kind 0 must be open in a new game");
            }
        }

        // Started afresh for each planet, so the same upgrade type may appear on several planets
        // but not twice on one.
        std::set<int> types;
        for (size_t ui = 0; ui < planet.upgradeDatas.size(); ++ui) {
            const UpgradeData& u = planet.upgradeDatas[ui];
            const std::string uwhere = where + "." + Where("upgradeDatas", ui, u.name);
            if (!types.insert(static_cast<int>(u.type)).second) fail(uwhere, "a second upgrade of the same type");
            // Has to precede the startLevel test: with a maximum of -1, a startLevel of 0 would be
            // reported as lying beyond the last priced level, hiding the real cause.
            if (u.GetMaxLevel() < 0) fail(uwhere, "needs at least one price");
            if (u.startLevel > u.GetMaxLevel())
                fail(uwhere, "startLevel " + std::to_string(u.startLevel) + " is beyond the last priced level " +
                                 std::to_string(u.GetMaxLevel()));
            // One level past the last priced one is included: with a maximum of 9 the loop tests
            // levels 0 to 10.
            const int last = u.GetMaxLevel() + 1;
            for (int level = 0; level <= last; ++level) {
                // Values follow a straight line, so a negative step can leave the allowed range
                // late. A BoxTime starting at 10 with step -1 is still 1 at level 9 but reaches 0
                // at level 10, and is refused there.
                const float v = u.startValue + u.stepValue * static_cast<float>(level);
                auto at = [level] { return " at level " + std::to_string(level); };
                switch (u.type) {
                    // The upper bound excludes 24 instead of including 23, so 23.5 passes: cast to
                    // int it is still kind 23.
                    case UpgradeType::CatInBox:
                        // Compared as a float: a value past the int range must not reach the cast.
                        if (!(v >= 0 && v < 24)) fail(uwhere, "CatInBox value" + at() + " must stay among the ordinary kinds 0..23");
                        break;
                    // The room's diagonal is about 22.03 units, so half of it takes about 2.203
                    // seconds at 5 units per second; the constant rounds that up. A value equal to
                    // the limit is refused as well.
                    case UpgradeType::MagnetTime:
                        if (!(v > kLongestMagnetPull)) fail(uwhere, "MagnetTime value" + at() + " must stay above the longest pull (2.21 s)");
                        break;
                    case UpgradeType::BoxTime:
                    case UpgradeType::PiggyBankTime:
                        // Written as a negation so that a value that is not a number is refused
                        // too: it compares false with everything.
                        if (!(v > 0)) fail(uwhere, "value" + at() + " must stay above 0");
                        break;
                    // Zero is allowed here, unlike for the times above.
                    case UpgradeType::MixingScale:
                        if (!(v >= 0)) fail(uwhere, "value" + at() + " must not be negative");
                        break;
                }
            }
        }
        // Repeated types were refused in the loop, so the count alone proves that each type is
        // there. The message spells out the number and has to follow kUpgradeTypeCount.
        if (types.size() != static_cast<size_t>(kUpgradeTypeCount))
            fail(where, "needs one upgrade of each of the 5 types");
    }
}

// Refuses repeated ids first; after that, a set as large as the number of ids proves that none is
// missing. Their order in the list is free.
void CheckBoosters(const GameData& data, const std::string& file) {
    std::set<int> boosters;
    for (size_t i = 0; i < data.boosterDatas.size(); ++i) {
        const BoosterData& b = data.boosterDatas[i];
        if (!boosters.insert(static_cast<int>(b.id)).second)
            throw ConfigError(file, Where("boosterDatas", i, b.name), "a second booster with the same id");
    }
    if (boosters.size() != static_cast<size_t>(kBoosterIDCount))
        throw ConfigError(file, "boosterDatas", "needs one booster of each id (DoubleCoin, DiscountShop, BoxTime)");
}

// Ids have to run 0, 1, 2 and so on in list order, which also rules out gaps and repeats. An empty
// list passes.
void CheckExchange(const GameData& data, const std::string& file) {
    for (size_t i = 0; i < data.exchangeDatas.size(); ++i)
        if (data.exchangeDatas[i].id != static_cast<int>(i))
            throw ConfigError(file, Where("exchangeDatas", i, data.exchangeDatas[i].name),
                              "id is " + std::to_string(data.exchangeDatas[i].id) + ", must be " + std::to_string(i));
}

// Only asks for a reward to exist; that each one is a Sell was settled while reading.
void CheckMissions(const GameData& data, const std::string& file) {
    for (size_t i = 0; i < data.missionDatas.size(); ++i)
        if (data.missionDatas[i].rewardCurrencyObjectDatas.empty())
            throw ConfigError(file, Where("missionDatas", i, data.missionDatas[i].name), "needs at least one reward");
}

// Same reasoning as for the boosters: no repeats and the full count mean that every pool kind has
// its record.
void CheckPool(const GameData& data, const std::string& file) {
    std::set<int> pools;
    for (size_t i = 0; i < data.poolDatas.size(); ++i)
        if (!pools.insert(static_cast<int>(data.poolDatas[i].poolObject)).second)
            throw ConfigError(file, Where("poolDatas", i, data.poolDatas[i].name), "a second record for the same pool kind");
    if (pools.size() != static_cast<size_t>(kPoolObjectCount))
        throw ConfigError(file, "poolDatas", "needs one record for each of the 14 pool kinds");
}

// Fills the check column for the player and the achievements, whose rules are applied while
// reading, so the loops can call every row alike. Check therefore looks at neither of them when it
// is run on data already in memory.
void CheckNothing(const GameData&, const std::string&) {}

// Every rule concerns the records of one file, so a file can be read and checked alone.
struct FilePart {
    // The bare file name: Files looks the text up by it, and ParseFile compares against it.
    const char* name;
    // Adds to the lists it fills, so it must be given a GameData that holds no records of this
    // file yet.
    void (*read)(const Files&, GameData&);
    // The second argument is the path to show in messages; nothing is read from it.
    void (*check)(const GameData&, const std::string& file);
    // Replaces this file's records in the target and leaves its other records alone.
    void (*take)(GameData& from, GameData& to);
};

// The order decides which file is read first, which error is reported when several files are
// broken, and the order of FileNames. A new file needs only a row here to take part in loading,
// checking and single-file parsing.
const FilePart kParts[] = {
    {"player.json", ReadPlayer, CheckNothing,
     [](GameData& from, GameData& to) { to.playerData = std::move(from.playerData); }},
    {"planets.json", ReadPlanets, CheckPlanets,
     [](GameData& from, GameData& to) { to.planetDatas = std::move(from.planetDatas); }},
    {"boosters.json", ReadBoosters, CheckBoosters,
     [](GameData& from, GameData& to) { to.boosterDatas = std::move(from.boosterDatas); }},
    {"exchange.json", ReadExchange, CheckExchange,
     [](GameData& from, GameData& to) { to.exchangeDatas = std::move(from.exchangeDatas); }},
    {"missions.json", ReadMissions, CheckMissions,
     [](GameData& from, GameData& to) { to.missionDatas = std::move(from.missionDatas); }},
    // Moving the list keeps the records where they are, so whatOpen still points into it.
    {"achievements.json", ReadAchievements, CheckNothing,
     [](GameData& from, GameData& to) { to.achiveDatas = std::move(from.achiveDatas); }},
    {"pool.json", ReadPool, CheckPool, [](GameData& from, GameData& to) { to.poolDatas = std::move(from.poolDatas); }},
};

// Checks only after all files are read. An exception from either step releases the half-filled
// data with the unique_ptr, so a caller gets a complete configuration or none.
std::unique_ptr<GameData> ReadAll(const Files& files, const std::string& configDir) {
    auto data = std::make_unique<GameData>();
    data->name = "GameData";
    for (const FilePart& part : kParts) part.read(files, *data);
    ConfigLoader::Check(*data, configDir);
    return data;
}

}  // namespace

// Both "assets" and "assets/" give "assets/config"; an empty argument gives the relative "config".
std::string ConfigLoader::DefaultDirectory(const std::string& assetsDir) {
    if (assetsDir.empty()) return "config";
    return assetsDir.back() == '/' ? assetsDir + "config" : assetsDir + "/config";
}

std::unique_ptr<GameData> ConfigLoader::Load(const std::string& configDir) {
    return ReadAll(Files(configDir), configDir);
}

// Same path as Load, with the texts taken from memory under their bare file names. Every name from
// FileNames must be there, or reading fails with "no such file"; other entries are never looked
// at. The directory is used only in messages.
std::unique_ptr<GameData> ConfigLoader::Parse(const std::map<std::string, std::string>& texts,
                                              const std::string& configDir) {
    return ReadAll(Files(configDir, &texts), configDir);
}

// Opens no file: Files is built only to form the same paths in messages as loading does. It can
// thus be run on a GameData that was changed after it was read.
void ConfigLoader::Check(const GameData& data, const std::string& configDir) {
    const Files files(configDir);
    for (const FilePart& part : kParts) part.check(data, files.Path(part.name));
}

std::vector<std::string> ConfigLoader::FileNames() {
    std::vector<std::string> names;
    for (const FilePart& part : kParts) names.emplace_back(part.name);
    return names;
}

// Replaces the records of one file. If reading or checking throws, data is left as it was, because
// it is touched only by the final take.
void ConfigLoader::ParseFile(GameData& data, const std::string& fileName, const std::string& text,
                             const std::string& configDir) {
    for (const FilePart& part : kParts) {
        if (fileName != part.name) continue;
        // One entry is enough, since each reader asks only for its own file.
        const std::map<std::string, std::string> texts{{fileName, text}};
        const Files files(configDir, &texts);
        // A scratch object is needed for two reasons: the readers append, so running them on data
        // would double its records, and a failure halfway must not leave data partly changed.
        GameData read;
        part.read(files, read);
        part.check(read, files.Path(part.name));
        // Pointers that callers hold to the replaced records are no longer valid after this;
        // records of the other files stay in place.
        part.take(read, data);
        return;
    }
    // Reached only when no row matches. The name has to be the bare one: "config/pool.json" ends
    // here as well.
    throw ConfigError(fileName, "(file)", "is not one of the configuration's files");
}

}  // namespace game
