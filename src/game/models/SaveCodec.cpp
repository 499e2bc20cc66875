#include "game/models/SaveCodec.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace game {

using nlohmann::json;

namespace {

json Currency(const CurrencyObject& c) {
    return json{{"value", c.value},
                {"valueType", static_cast<std::int32_t>(c.valueType)},
                {"actionType", static_cast<std::int32_t>(c.actionType)}};
}

json Player(const PlayerModel& p) {
    return json{{"_coins", p._coins},
                {"_gems", p._gems},
                {"_notification", p._notification},
                {"_music", p._music},
                {"_audio", p._audio},
                {"_noAds", p._noAds},
                {"_planetIndex", p._planetIndex},
                {"_lang", p._lang},
                {"_tutorialComplete", p._tutorialComplete},
                {"_rateUs", p._rateUs}};
}

json Animal(const AnimalModel& a) {
    return json{{"purchaseCountCoins", a.purchaseCountCoins},
                {"purchaseCountGems", a.purchaseCountGems},
                {"count", a.count},
                {"isOpen", a.isOpen},
                {"coinsCurrencyObject", Currency(a.coinsCurrencyObject)},
                {"gemsCurrencyObject", Currency(a.gemsCurrencyObject)},
                {"startIncome", a.startIncome}};
}

json Room(const RoomModel& r) {
    json animals = json::array();
    for (const AnimalModel& a : r.animalModels) animals.push_back(Animal(a));
    json boxes = json::array();
    for (const BoxModel& b : r.boxModels) boxes.push_back(json{{"count", b.count}, {"missionCount", b.missionCount}});
    return json{{"isOpen", r.isOpen}, {"animalModels", std::move(animals)}, {"boxModels", std::move(boxes)}};
}

json Planet(const PlanetModel& p) {
    json rooms = json::array();
    for (const RoomModel& r : p.roomModels) rooms.push_back(Room(r));
    json upgrades = json::array();
    for (const UpgradeModel& u : p.upgradeModels)
        upgrades.push_back(json{{"level", u.level}, {"isAvailable", u.isAvailable}, {"currencyObject", Currency(u.currencyObject)}});
    return json{{"roomModels", std::move(rooms)},
                {"upgradeModels", std::move(upgrades)},
                {"isOpen", p.isOpen},
                {"level", p.level},
                {"currentExp", p.currentExp},
                {"maxExp", p.maxExp},
                {"buyCurrencyObject", Currency(p.buyCurrencyObject)},
                {"mergeCount", p.mergeCount}};
}

// Reading is lenient field by field: a missing or mistyped value takes its fallback, so one
// damaged field never costs the player the rest of the game.
class Reader {
public:
    explicit Reader(const json& obj) : obj_(obj.is_object() ? &obj : nullptr) {}

    const json* Find(const char* key) const {
        if (!obj_) return nullptr;
        auto it = obj_->find(key);
        return it == obj_->end() ? nullptr : &*it;
    }

    double Amount(const char* key, double fallback) const {
        const json* v = Find(key);
        if (!v || !v->is_number()) return fallback;
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < 0) return fallback;
        return d;
    }

    int Int(const char* key, int fallback, int lo, int hi) const {
        const json* v = Find(key);
        if (!v || !v->is_number()) return fallback;
        const double d = v->get<double>();
        if (std::isnan(d)) return fallback;
        if (d < lo) return lo;
        if (d > hi) return hi;
        return static_cast<int>(d);
    }

    int Count(const char* key) const { return Int(key, 0, 0, std::numeric_limits<int>::max()); }

    bool Bool(const char* key, bool fallback) const {
        const json* v = Find(key);
        return v && v->is_boolean() ? v->get<bool>() : fallback;
    }

    // Absent texts are written as null and read back as empty.
    std::string Text(const char* key, const std::string& fallback) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (v->is_string()) return v->get<std::string>();
        if (v->is_null()) return std::string();
        return fallback;
    }

    const json& Array(const char* key) const {
        static const json empty = json::array();
        const json* v = Find(key);
        return v && v->is_array() ? *v : empty;
    }

    void Currency(const char* key, CurrencyObject& out) const {
        if (const json* v = Find(key)) ReadCurrency(*v, out);
    }

    static void ReadCurrency(const json& j, CurrencyObject& out) {
        if (!j.is_object()) return;
        Reader r(j);
        constexpr int lo = std::numeric_limits<std::int32_t>::min();
        constexpr int hi = std::numeric_limits<std::int32_t>::max();
        out.value = r.Amount("value", out.value);
        // Unknown numbers are kept here and repaired against the configuration on linking.
        out.valueType = static_cast<CurrencyValueType>(r.Int("valueType", static_cast<int>(out.valueType), lo, hi));
        out.actionType = static_cast<CurrencyActionType>(r.Int("actionType", static_cast<int>(out.actionType), lo, hi));
    }

private:
    const json* obj_;
};

void ReadPlayer(const json& j, PlayerModel& p) {
    Reader r(j);
    p._coins = r.Amount("_coins", 0);
    p._gems = r.Amount("_gems", 0);
    p._notification = r.Bool("_notification", true);
    p._music = r.Bool("_music", true);
    p._audio = r.Bool("_audio", true);
    p._noAds = r.Bool("_noAds", false);
    p._planetIndex = r.Int("_planetIndex", 0, 0, std::numeric_limits<int>::max());
    p._lang = r.Text("_lang", "");
    p._tutorialComplete = r.Bool("_tutorialComplete", false);
    p._rateUs = r.Bool("_rateUs", false);
}

void ReadRoom(const json& j, RoomModel& room) {
    Reader r(j);
    room.isOpen = r.Bool("isOpen", false);
    for (const json& a : r.Array("animalModels")) {
        Reader ar(a);
        AnimalModel& m = room.animalModels.emplace_back();
        m.purchaseCountCoins = ar.Count("purchaseCountCoins");
        m.purchaseCountGems = ar.Count("purchaseCountGems");
        m.count = ar.Count("count");
        m.isOpen = ar.Bool("isOpen", false);
        ar.Currency("coinsCurrencyObject", m.coinsCurrencyObject);
        ar.Currency("gemsCurrencyObject", m.gemsCurrencyObject);
        m.startIncome = ar.Amount("startIncome", 0);
    }
    for (const json& b : r.Array("boxModels")) {
        Reader br(b);
        BoxModel& m = room.boxModels.emplace_back();
        m.count = br.Count("count");
        m.missionCount = br.Count("missionCount");
    }
}

void ReadPlanet(const json& j, PlanetModel& planet) {
    Reader r(j);
    for (const json& room : r.Array("roomModels")) ReadRoom(room, planet.roomModels.emplace_back());
    for (const json& u : r.Array("upgradeModels")) {
        Reader ur(u);
        UpgradeModel& m = planet.upgradeModels.emplace_back();
        m.level = ur.Count("level");
        m.isAvailable = ur.Bool("isAvailable", false);
        // A missing price is marked bad so that linking recomputes it.
        m.currencyObject.value = -1;
        ur.Currency("currencyObject", m.currencyObject);
    }
    planet.isOpen = r.Bool("isOpen", false);
    planet.level = r.Int("level", 1, 0, std::numeric_limits<int>::max());
    planet.currentExp = r.Amount("currentExp", 0);
    planet.maxExp = r.Amount("maxExp", 0);
    r.Currency("buyCurrencyObject", planet.buyCurrencyObject);
    planet.mergeCount = r.Int("mergeCount", 0, 0, PlanetModel::MAX_MERGE_COUNT);
}

}  // namespace

json SaveCodec::ToJson(const GameModel& model) {
    json planets = json::array();
    for (const PlanetModel& p : model.planetModels) planets.push_back(Planet(p));
    json achieves = json::array();
    for (const AchieveModel& a : model.achiveModels)
        achieves.push_back(json{{"value", a.value},
                                {"curencyObject", Currency(a.curencyObject)},
                                {"IsOpen", a.IsOpen},
                                {"IsComplete", a.IsComplete},
                                {"IsReceived", a.IsReceived}});
    json boosters = json::array();
    for (const BoosterModel& b : model.boosterModels)
        boosters.push_back(
            json{{"beginTime", b.beginTime}, {"inWork", b.inWork}, {"currencyObject", Currency(b.currencyObject)}});
    json exchanges = json::array();
    for (const ExchangeModel& e : model.exchangeModels)
        exchanges.push_back(json{{"CurrencyBuy", Currency(e.CurrencyBuy)}, {"CurrencySell", Currency(e.CurrencySell)}});
    json missions = json::array();
    for (const MissionModel& m : model.missionModels) {
        json rewards = json::array();
        for (const CurrencyObject& c : m.currencyObjects) rewards.push_back(Currency(c));
        missions.push_back(json{{"currencyObjects", std::move(rewards)},
                                {"beginTime", m.beginTime},
                                {"inWork", m.inWork},
                                {"isReady", m.isReady}});
    }
    return json{{"formatVersion", FORMAT_VERSION},
                {"playerModel", Player(model.playerModel)},
                {"planetModels", std::move(planets)},
                {"achiveModels", std::move(achieves)},
                {"boosterModels", std::move(boosters)},
                {"exchangeModels", std::move(exchanges)},
                {"missionModels", std::move(missions)},
                {"lastLoginTime", model.lastLoginTime}};
}

std::string SaveCodec::Encode(const GameModel& model) { return ToJson(model).dump(); }

std::unique_ptr<GameModel> SaveCodec::FromJson(const json& doc) {
    if (!doc.is_object()) throw std::runtime_error("save is not a JSON object");
    auto version = doc.find("formatVersion");
    if (version == doc.end() || !version->is_number_integer())
        throw std::runtime_error("save has no formatVersion");
    if (version->get<long long>() > FORMAT_VERSION || version->get<long long>() < 1)
        throw std::runtime_error("save format version " + version->dump() + " is not supported (this build reads up to " +
                                 std::to_string(FORMAT_VERSION) + ")");
    auto player = doc.find("playerModel");
    if (player == doc.end() || !player->is_object()) throw std::runtime_error("save has no playerModel");

    auto model = std::make_unique<GameModel>();
    ReadPlayer(*player, model->playerModel);
    Reader r(doc);
    for (const json& p : r.Array("planetModels")) ReadPlanet(p, model->planetModels.emplace_back());
    for (const json& a : r.Array("achiveModels")) {
        Reader ar(a);
        AchieveModel& m = model->achiveModels.emplace_back();
        m.value = ar.Count("value");
        ar.Currency("curencyObject", m.curencyObject);
        m.IsOpen = ar.Bool("IsOpen", false);
        m.IsComplete = ar.Bool("IsComplete", false);
        m.IsReceived = ar.Bool("IsReceived", false);
    }
    for (const json& b : r.Array("boosterModels")) {
        Reader br(b);
        BoosterModel& m = model->boosterModels.emplace_back();
        m.beginTime = br.Text("beginTime", "");
        m.inWork = br.Bool("inWork", false);
        br.Currency("currencyObject", m.currencyObject);
    }
    for (const json& e : r.Array("exchangeModels")) {
        Reader er(e);
        ExchangeModel& m = model->exchangeModels.emplace_back();
        er.Currency("CurrencyBuy", m.CurrencyBuy);
        er.Currency("CurrencySell", m.CurrencySell);
    }
    for (const json& mj : r.Array("missionModels")) {
        Reader mr(mj);
        MissionModel& m = model->missionModels.emplace_back();
        for (const json& c : mr.Array("currencyObjects")) {
            CurrencyObject& reward = m.currencyObjects.emplace_back(CurrencyValueType::Coins, CurrencyActionType::Sell, 0);
            Reader::ReadCurrency(c, reward);
        }
        m.beginTime = mr.Text("beginTime", "");
        m.inWork = mr.Bool("inWork", false);
        m.isReady = mr.Bool("isReady", false);
    }
    model->lastLoginTime = r.Text("lastLoginTime", "null");
    return model;
}

std::unique_ptr<GameModel> SaveCodec::Decode(const std::string& bytes) {
    json doc = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) throw std::runtime_error("save is not valid JSON (" + std::to_string(bytes.size()) + " bytes)");
    return FromJson(doc);
}

}  // namespace game
