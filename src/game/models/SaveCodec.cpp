/*
 * Turns the game model into JSON and back. Writing has two routes with the same content: ToJson
 * builds a document tree, Encode appends text directly through Writer. Reading has one: Decode
 * lets the JSON parser send its events to SaveReader, which keeps a stack of open objects and
 * lists and stores each value in the model on top; FromJson dumps its tree and takes the same
 * route. The key names are repeated in ToJson's helpers, in Encode and in SaveReader, so a new
 * field has to be added in all three.
 */
#include "game/models/SaveCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace game {

using nlohmann::json;

namespace {

// The enums go out as plain numbers, so a value without a named enumerator also survives a save
// and a load.
json Currency(const CurrencyObject& c) {
    return json{{"value", c.value},
                {"valueType", static_cast<std::int32_t>(c.valueType)},
                {"actionType", static_cast<std::int32_t>(c.actionType)}};
}

// The library sorts object keys, so text dumped from this tree has another key order than
// Encode's. The reader goes by key and accepts both.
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

// Entries carry no name or id. Their position alone ties them to the configuration, so the order
// of both lists has to be kept.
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

// Writes the same document as ToJson without building it first: saves happen on every
// focus loss and must stay cheap.
class Writer {
public:
    // The text so far. Encode moves it out at the end, after which the writer is spent.
    std::string out;

    // Writes the comma due before this member, then sets first_ so that the value after the colon
    // gets none. Begin('{'), Key a, Int 1, Key b, Int 2 gives {"a":1,"b":2 and End adds the brace.
    // The key is copied without escaping, so it must not contain quotes, backslashes or control
    // characters.
    void Key(std::string_view k) {
        Sep();
        out += '"';
        out += k;
        out += "\":";
        first_ = true;
    }
    void Begin(char c) {
        Sep();
        out += c;
        first_ = true;
    }
    // Clearing first_ gives the next sibling its comma even when the container was empty, as in
    // [],"isOpen".
    void End(char c) {
        out += c;
        first_ = false;
    }
    void Number(double v) {
        Sep();
        // Like the JSON library: what is not a number is written as null.
        if (!std::isfinite(v)) {
            // On reading, Amount ignores null, so such a field falls back to its default.
            out += "null";
            return;
        }
        // "-0" would read back as the integer 0 and the next save would differ.
        if (v == 0) v = 0;
        // to_chars gives the shortest text that reads back as the same double, at most 24
        // characters. It adds no terminator, hence the append up to the returned pointer. A whole
        // amount such as 5.0 becomes 5 and comes back as an integer event, which is why the
        // reader's number fields accept both forms.
        char buf[32];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    void Int(long long v) {
        Sep();
        // The longest value, the smallest long long, takes 20 characters.
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    void Bool(bool v) {
        Sep();
        out += v ? "true" : "false";
    }
    void Text(const std::string& v) {
        Sep();
        // The library does the quoting and escaping. With the replace handler, invalid UTF-8
        // becomes the replacement character; the default handler would throw and the save would be
        // lost.
        out += json(v).dump(-1, ' ', false, json::error_handler_t::replace);
    }

    // Picks the writer by the exact type of v, without conversions: an enum has to be cast to int
    // first, and a type not listed here falls through to Currency.
    template <class T>
    void Field(std::string_view k, const T& v) {
        Key(k);
        if constexpr (std::is_same_v<T, bool>)
            Bool(v);
        else if constexpr (std::is_same_v<T, int>)
            Int(v);
        else if constexpr (std::is_same_v<T, double>)
            Number(v);
        else if constexpr (std::is_same_v<T, std::string>)
            Text(v);
        else
            Currency(v);
    }

    void Currency(const CurrencyObject& c) {
        Begin('{');
        Field("value", c.value);
        Field("valueType", static_cast<int>(c.valueType));
        Field("actionType", static_cast<int>(c.actionType));
        End('}');
    }

private:
    // Runs before each key, value and opening bracket, and assumes that another item follows
    // unless first_ is set again.
    void Sep() {
        if (!first_) out += ',';
        first_ = false;
    }
    // True when the next item needs no comma: at the start, after an opening bracket and after a
    // key.
    bool first_ = true;
};

// The SAX events of the save, applied straight to the models. Reading is lenient field by
// field: a missing or mistyped value keeps its default, so one damaged field never costs the
// player the rest of the game. Only a document that is not a save at all is refused.
class SaveReader {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // Keeps a reference, so the model must outlive the reader. After a failed parse it is left
    // partly filled.
    explicit SaveReader(GameModel& model) : model_(model) {}

    bool null() { return Scalar(Value{Value::Null}); }
    bool boolean(bool b) {
        Value v{Value::Bool};
        v.b = b;
        return Scalar(v);
    }
    // The parser reports negative integers here and the others through number_unsigned. Both are
    // carried as double, which is exact up to 2^53; 9007199254740993 would become
    // 9007199254740992.
    bool number_integer(number_integer_t n) {
        Value v{Value::Integer};
        v.d = static_cast<double>(n);
        return Scalar(v);
    }
    bool number_unsigned(number_unsigned_t n) {
        Value v{Value::Integer};
        v.d = static_cast<double>(n);
        return Scalar(v);
    }
    bool number_float(number_float_t d, const string_t&) {
        Value v{Value::Float};
        v.d = d;
        return Scalar(v);
    }
    bool string(string_t& s) {
        Value v{Value::String};
        // Points at the parser's own string, which is good only during this call. Text copies it
        // in time.
        v.s = &s;
        return Scalar(v);
    }
    // JSON text has no binary values, but the parser's interface demands the handler.
    bool binary(binary_t&) { return Scalar(Value{Value::Null}); }

    bool key(string_t& k) {
        // Remembered in the open object's frame until the value's event arrives and looks it up. A
        // nested object has its own frame, so it doesn't disturb this key.
        stack_.back().key = k;
        return true;
    }

    bool start_object(std::size_t) {
        if (stack_.empty()) {
            // The outermost object is the save itself.
            stack_.push_back({Kind::Root, &model_, {}});
            return true;
        }
        Frame& top = stack_.back();
        if (IsList(top.kind)) {
            // The new frame is complete before push_back can move the stack, so reading top here
            // is fine. After the push, top may dangle and must not be used.
            stack_.push_back({ElementKind(top.kind), NewElement(top), {}});
            return true;
        }
        // An object where a top-level list belongs ends the parse, while the same mistake deeper
        // down is only counted below.
        if (top.kind == Kind::Root && IsRootList(top.key)) return WrongShape(top.key, "a list");
        // ObjectField gives a Skip frame for this key, so the list stays empty and linking by Init
        // fills it with fresh entries.
        if (IsNestedList(top.kind, top.key)) ++repairs;
        stack_.push_back(ObjectField(top));
        return true;
    }
    bool end_object() {
        // Each start handler that returns true has pushed exactly one frame, Skip frames included,
        // so one pop restores the parent.
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (stack_.empty()) return Refuse("a save is a JSON object, not a list");
        // From here on a list is either an entry of another list, which no list of the save
        // expects, or the value of the key last seen.
        Frame& top = stack_.back();
        if (IsList(top.kind)) {
            NewElement(top);  // keeps the positions of the entries after it
            ++repairs;
            // Swallows the inner list's contents while keeping pushes and pops in balance.
            stack_.push_back({Kind::Skip, nullptr, {}});
        } else {
            // Only playerModel, formatVersion and lastLoginTime can get this far: keys known at
            // the top level that are not lists. An unknown key passes and is skipped by ListField.
            if (top.kind == Kind::Root && !IsRootList(top.key) && IsRootField(top.key))
                return WrongShape(top.key, top.key == "playerModel" ? "an object" : "a number or a text");
            // Set by the opening bracket, so an empty list of planets counts as present.
            if (top.kind == Kind::Root && top.key == "planetModels") sawPlanets = true;
            stack_.push_back(ListField(top));
        }
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The parser doesn't call this after a handler has returned false, so a reason stored by
        // Refuse is not overwritten.
        error_ = std::string("save is not valid JSON: ") + e.what();
        return false;
    }

    const std::string& error() const { return error_; }
    // Decode checks these three after the parse, since the keys may come in any order.
    bool sawVersion = false;
    bool sawPlayer = false;
    bool sawPlanets = false;
    // Parts of the game that had to be made fresh: list entries that were not records, lists
    // inside records that were not lists.
    int repairs = 0;

private:
    // The order matters: IsList treats Planets and everything after it as a list, so record kinds
    // belong before it and list kinds after it. A new list kind also needs a case in ElementKind,
    // NewElement and ListField.
    enum class Kind {
        Root, Player, Planet, Room, Animal, Box, Upgrade, Currency, Achieve, Booster, Exchange, Mission, Skip,
        Planets, Rooms, Animals, Boxes, Upgrades, Achieves, Boosters, Exchanges, Missions, Rewards,
    };
    // One open object or list. The kind decides what target really points to: a model for a
    // record, a vector for a list, null for Skip.
    struct Frame {
        Kind kind;
        // May point into a vector, which would dangle if that vector grew. It can't while this
        // frame is open: planetModels, for example, gets its next entry only after the current
        // planet's frame has been popped.
        void* target;
        // The key last seen in this object; stays empty in a list.
        std::string key;
    };
    // A scalar of any type in one shape. Only the member that fits type is set, and d serves
    // integers and floats alike.
    struct Value {
        enum Type { Null, Bool, Integer, Float, String } type;
        bool b = false;
        double d = 0;
        const std::string* s = nullptr;
        bool IsNumber() const { return type == Integer || type == Float; }
    };

    static bool IsList(Kind k) { return k >= Kind::Planets; }
    static Kind ElementKind(Kind list) {
        switch (list) {
            case Kind::Planets: return Kind::Planet;
            case Kind::Rooms: return Kind::Room;
            case Kind::Animals: return Kind::Animal;
            case Kind::Boxes: return Kind::Box;
            case Kind::Upgrades: return Kind::Upgrade;
            case Kind::Achieves: return Kind::Achieve;
            case Kind::Boosters: return Kind::Booster;
            case Kind::Exchanges: return Kind::Exchange;
            case Kind::Missions: return Kind::Mission;
            case Kind::Rewards: return Kind::Currency;
            // Not reached for a list kind, since each has its case above.
            default: return Kind::Skip;
        }
    }

    template <class T>
    static T& As(void* p) {
        // Nothing checks the cast. It is right only while each Frame is made with the kind that
        // matches its target.
        return *static_cast<T*>(p);
    }

    // A new entry at the end of the list; its defaults are those of a read model.
    static void* NewElement(Frame& list) {
        switch (list.kind) {
            case Kind::Planets: return &As<std::vector<PlanetModel>>(list.target).emplace_back();
            case Kind::Rooms: return &As<std::vector<RoomModel>>(list.target).emplace_back();
            case Kind::Animals: return &As<std::vector<AnimalModel>>(list.target).emplace_back();
            case Kind::Boxes: return &As<std::vector<BoxModel>>(list.target).emplace_back();
            case Kind::Upgrades: {
                UpgradeModel& u = As<std::vector<UpgradeModel>>(list.target).emplace_back();
                // Amount refuses negative numbers, so after reading, -1 can only mean that the
                // save held no usable price.
                u.currencyObject.value = -1;  // a missing price is recomputed on linking
                return &u;
            }
            case Kind::Achieves: return &As<std::vector<AchieveModel>>(list.target).emplace_back();
            case Kind::Boosters: return &As<std::vector<BoosterModel>>(list.target).emplace_back();
            case Kind::Exchanges: return &As<std::vector<ExchangeModel>>(list.target).emplace_back();
            case Kind::Missions: return &As<std::vector<MissionModel>>(list.target).emplace_back();
            case Kind::Rewards:
                return &As<std::vector<CurrencyObject>>(list.target)
                            .emplace_back(CurrencyValueType::Coins, CurrencyActionType::Sell, 0);
            default: return nullptr;
        }
    }

    // Finds where an object under the current key is to be read into. The match is exact and
    // case-sensitive, with the spellings that Encode writes, so renaming a key here would drop
    // that part of existing saves.
    Frame ObjectField(const Frame& top) {
        const std::string& k = top.key;
        void* t = top.target;
        switch (top.kind) {
            case Kind::Root:
                if (k == "playerModel") {
                    // Set as soon as the object opens; an empty playerModel passes and keeps the
                    // default values.
                    sawPlayer = true;
                    return {Kind::Player, &model_.playerModel, {}};
                }
                break;
            case Kind::Planet:
                if (k == "buyCurrencyObject") return {Kind::Currency, &As<PlanetModel>(t).buyCurrencyObject, {}};
                break;
            case Kind::Animal:
                if (k == "coinsCurrencyObject") return {Kind::Currency, &As<AnimalModel>(t).coinsCurrencyObject, {}};
                if (k == "gemsCurrencyObject") return {Kind::Currency, &As<AnimalModel>(t).gemsCurrencyObject, {}};
                break;
            case Kind::Upgrade:
                if (k == "currencyObject") return {Kind::Currency, &As<UpgradeModel>(t).currencyObject, {}};
                break;
            case Kind::Achieve:
                if (k == "curencyObject") return {Kind::Currency, &As<AchieveModel>(t).curencyObject, {}};
                break;
            case Kind::Booster:
                if (k == "currencyObject") return {Kind::Currency, &As<BoosterModel>(t).currencyObject, {}};
                break;
            case Kind::Exchange:
                if (k == "CurrencyBuy") return {Kind::Currency, &As<ExchangeModel>(t).CurrencyBuy, {}};
                if (k == "CurrencySell") return {Kind::Currency, &As<ExchangeModel>(t).CurrencySell, {}};
                break;
            default: break;
        }
        // Unknown keys end here, and so do objects in the place of a simple value: "level": {} is
        // read past and level keeps its default.
        return {Kind::Skip, nullptr, {}};
    }

    // The counterpart of ObjectField for lists: the target is the vector itself, and NewElement
    // appends to it. Nothing is cleared first, so a key that occurs twice adds to the same vector.
    Frame ListField(const Frame& top) {
        const std::string& k = top.key;
        void* t = top.target;
        switch (top.kind) {
            case Kind::Root:
                if (k == "planetModels") return {Kind::Planets, &model_.planetModels, {}};
                if (k == "achiveModels") return {Kind::Achieves, &model_.achiveModels, {}};
                if (k == "boosterModels") return {Kind::Boosters, &model_.boosterModels, {}};
                if (k == "exchangeModels") return {Kind::Exchanges, &model_.exchangeModels, {}};
                if (k == "missionModels") return {Kind::Missions, &model_.missionModels, {}};
                break;
            case Kind::Planet:
                if (k == "roomModels") return {Kind::Rooms, &As<PlanetModel>(t).roomModels, {}};
                if (k == "upgradeModels") return {Kind::Upgrades, &As<PlanetModel>(t).upgradeModels, {}};
                break;
            case Kind::Room:
                if (k == "animalModels") return {Kind::Animals, &As<RoomModel>(t).animalModels, {}};
                if (k == "boxModels") return {Kind::Boxes, &As<RoomModel>(t).boxModels, {}};
                break;
            case Kind::Mission:
                if (k == "currencyObjects") return {Kind::Rewards, &As<MissionModel>(t).currencyObjects, {}};
                break;
            default: break;
        }
        // Inside a Skip frame this is the answer for every key, so everything nested in an unknown
        // part is skipped too.
        return {Kind::Skip, nullptr, {}};
    }

    // Returns false so that a handler can return the result directly, which stops the parser at
    // once.
    bool Refuse(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // Fields of the model itself: one of the wrong type means this is not a save we wrote,
    // and reading on would quietly replace the player's game with fresh parts.
    static bool IsRootList(const std::string& k) {
        return k == "planetModels" || k == "achiveModels" || k == "boosterModels" || k == "exchangeModels" ||
               k == "missionModels";
    }
    static bool IsRootField(const std::string& k) {
        return IsRootList(k) || k == "playerModel" || k == "formatVersion" || k == "lastLoginTime";
    }
    // Losing one of these lists costs whole records, so a wrong type here counts as a repair. A
    // mistyped simple field is not counted.
    static bool IsNestedList(Kind kind, const std::string& k) {
        switch (kind) {
            case Kind::Planet: return k == "roomModels" || k == "upgradeModels";
            case Kind::Room: return k == "animalModels" || k == "boxModels";
            case Kind::Mission: return k == "currencyObjects";
            default: return false;
        }
    }
    bool WrongShape(const std::string& k, const char* want) {
        return Refuse("save field '" + k + "' must be " + want);
    }

    // For money, experience and income. Null, text and negative numbers leave out untouched: with
    // a default of 0, a saved -5 reads as 0 and a saved 7 as 7.
    static void Amount(const Value& v, double& out) {
        if (v.IsNumber() && std::isfinite(v.d) && v.d >= 0) out = v.d;
    }
    static void Int(const Value& v, int& out, double lo, double hi) {
        // NaN has to go first because clamp would let it through, and converting it to int is
        // undefined.
        if (!v.IsNumber() || std::isnan(v.d)) return;
        // Clamped before the cast, since a double outside the range of int can't be converted
        // safely. Through Count, 3000000000 becomes 2147483647, -4 becomes 0 and 2.9 is cut to 2.
        out = static_cast<int>(std::clamp(v.d, lo, hi));
    }
    static void Count(const Value& v, int& out) { Int(v, out, 0, std::numeric_limits<int>::max()); }
    // Takes the whole 32-bit range, negative numbers included, because an unknown enum number is
    // to be kept and not bent to a known one.
    static void Enum32(const Value& v, int& out) {
        Int(v, out, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    }
    static void Bool(const Value& v, bool& out) {
        // Strict on purpose of type: the numbers 0 and 1 are not taken as booleans.
        if (v.type == Value::Bool) out = v.b;
    }
    static void Text(const Value& v, std::string& out) {
        // Null clears the text, while a number or boolean leaves it as it was.
        if (v.type == Value::String) out = *v.s;
        if (v.type == Value::Null) out.clear();
    }

    bool Scalar(const Value& v) {
        // Reached when the whole document is a single value such as 5 or null.
        if (stack_.empty()) return Refuse("a save is a JSON object");
        Frame& top = stack_.back();
        if (IsList(top.kind)) {
            // A stray value in a list still takes up its place. In [{...}, null, {...}] the third
            // entry stays at index 2 and is linked to the third configuration record, not the
            // second.
            NewElement(top);
            ++repairs;
            return true;
        }
        // Counts a number, text or null standing where a nested list belongs. No case below
        // handles these keys, so the list stays empty.
        if (IsNestedList(top.kind, top.key)) ++repairs;
        const std::string& k = top.key;
        void* t = top.target;
        switch (top.kind) {
            case Kind::Root:
                if (k == "formatVersion") {
                    // Tests the type as written: 1 is accepted, while 1.0 arrives as a float and
                    // is refused.
                    if (v.type != Value::Integer) return Refuse("save has no formatVersion");
                    if (v.d < 1 || v.d > SaveCodec::FORMAT_VERSION) {
                        char shown[64];
                        // Printed without fraction or exponent. A 64-bit integer has at most 20
                        // characters, so the buffer is ample.
                        std::snprintf(shown, sizeof shown, "%.0f", v.d);
                        return Refuse(std::string("save format version ") + shown +
                                      " is not supported (this build reads up to " +
                                      std::to_string(SaveCodec::FORMAT_VERSION) + ")");
                    }
                    sawVersion = true;
                } else if (k == "lastLoginTime") {
                    if (v.type != Value::String && v.type != Value::Null) return WrongShape(k, "a text");
                    Text(v, model_.lastLoginTime);
                } else if (k == "playerModel") {
                    // Null counts as a wrong shape too, for this object and for the lists below.
                    return WrongShape(k, "an object");
                } else if (IsRootList(k)) {
                    return WrongShape(k, "a list");
                }
                break;
            case Kind::Player: {
                // Written to the fields directly, so the coin and gem callbacks stay silent during
                // loading.
                PlayerModel& p = As<PlayerModel>(t);
                if (k == "_coins") Amount(v, p._coins);
                else if (k == "_gems") Amount(v, p._gems);
                else if (k == "_notification") Bool(v, p._notification);
                else if (k == "_music") Bool(v, p._music);
                else if (k == "_audio") Bool(v, p._audio);
                else if (k == "_noAds") Bool(v, p._noAds);
                else if (k == "_planetIndex") Count(v, p._planetIndex);
                else if (k == "_lang") Text(v, p._lang);
                else if (k == "_tutorialComplete") Bool(v, p._tutorialComplete);
                else if (k == "_rateUs") Bool(v, p._rateUs);
                break;
            }
            case Kind::Planet: {
                PlanetModel& p = As<PlanetModel>(t);
                // mergeCount is held to 0 through MAX_MERGE_COUNT, the same cap IncrementMerge
                // keeps: a saved 60 becomes 51.
                if (k == "isOpen") Bool(v, p.isOpen);
                else if (k == "level") Count(v, p.level);
                else if (k == "currentExp") Amount(v, p.currentExp);
                else if (k == "maxExp") Amount(v, p.maxExp);
                else if (k == "mergeCount") Int(v, p.mergeCount, 0, PlanetModel::MAX_MERGE_COUNT);
                break;
            }
            case Kind::Room:
                if (k == "isOpen") Bool(v, As<RoomModel>(t).isOpen);
                break;
            case Kind::Animal: {
                AnimalModel& a = As<AnimalModel>(t);
                if (k == "purchaseCountCoins") Count(v, a.purchaseCountCoins);
                else if (k == "purchaseCountGems") Count(v, a.purchaseCountGems);
                else if (k == "count") Count(v, a.count);
                else if (k == "isOpen") Bool(v, a.isOpen);
                else if (k == "startIncome") Amount(v, a.startIncome);
                break;
            }
            case Kind::Box: {
                BoxModel& b = As<BoxModel>(t);
                if (k == "count") Count(v, b.count);
                else if (k == "missionCount") Count(v, b.missionCount);
                break;
            }
            case Kind::Upgrade: {
                UpgradeModel& u = As<UpgradeModel>(t);
                if (k == "level") Count(v, u.level);
                else if (k == "isAvailable") Bool(v, u.isAvailable);
                break;
            }
            case Kind::Currency: {
                CurrencyObject& c = As<CurrencyObject>(t);
                // Unknown type numbers are kept here and repaired against the configuration on linking.
                if (k == "value") {
                    Amount(v, c.value);
                } else if (k == "valueType") {
                    // Starts from the present value, so a mistyped entry writes the same type
                    // back.
                    int n = static_cast<int>(c.valueType);
                    Enum32(v, n);
                    c.valueType = static_cast<CurrencyValueType>(n);
                } else if (k == "actionType") {
                    int n = static_cast<int>(c.actionType);
                    Enum32(v, n);
                    c.actionType = static_cast<CurrencyActionType>(n);
                }
                break;
            }
            case Kind::Achieve: {
                AchieveModel& a = As<AchieveModel>(t);
                if (k == "value") Count(v, a.value);
                else if (k == "IsOpen") Bool(v, a.IsOpen);
                else if (k == "IsComplete") Bool(v, a.IsComplete);
                else if (k == "IsReceived") Bool(v, a.IsReceived);
                break;
            }
            case Kind::Booster: {
                BoosterModel& b = As<BoosterModel>(t);
                if (k == "beginTime") Text(v, b.beginTime);
                else if (k == "inWork") Bool(v, b.inWork);
                break;
            }
            case Kind::Mission: {
                MissionModel& m = As<MissionModel>(t);
                // Assigned directly, since SetInWork(true) would log and announce a mission start
                // that is only being restored.
                if (k == "beginTime") Text(v, m.beginTime);
                else if (k == "inWork") Bool(v, m.inWork);
                else if (k == "isReady") Bool(v, m.isReady);
                break;
            }
            // Values inside skipped parts are dropped here.
            default: break;
        }
        return true;
    }

    GameModel& model_;
    // The open containers from the outside in: the save at the bottom, the innermost one at the
    // back. Empty before the first event and after the closing brace.
    std::vector<Frame> stack_;
    std::string error_;
};

}  // namespace

// Rewards, achievements, boosters and the other lists are written in model order, because Init
// relinks them by position.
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
    // The finished lists are moved in, which spares a deep copy of each tree.
    return json{{"formatVersion", FORMAT_VERSION},
                {"playerModel", Player(model.playerModel)},
                {"planetModels", std::move(planets)},
                {"achiveModels", std::move(achieves)},
                {"boosterModels", std::move(boosters)},
                {"exchangeModels", std::move(exchanges)},
                {"missionModels", std::move(missions)},
                {"lastLoginTime", model.lastLoginTime}};
}

// Follows ToJson field by field, in a fixed order of its own. Every Begin needs its End with the
// matching bracket, as Writer doesn't check the nesting.
std::string SaveCodec::Encode(const GameModel& model) {
    Writer w;
    // Room for 65536 bytes up front, so the text is not copied again and again as it grows.
    w.out.reserve(64 * 1024);
    w.Begin('{');
    w.Field("formatVersion", FORMAT_VERSION);
    const PlayerModel& p = model.playerModel;
    w.Key("playerModel");
    w.Begin('{');
    w.Field("_coins", p._coins);
    w.Field("_gems", p._gems);
    w.Field("_notification", p._notification);
    w.Field("_music", p._music);
    w.Field("_audio", p._audio);
    w.Field("_noAds", p._noAds);
    w.Field("_planetIndex", p._planetIndex);
    w.Field("_lang", p._lang);
    w.Field("_tutorialComplete", p._tutorialComplete);
    w.Field("_rateUs", p._rateUs);
    w.End('}');
    w.Key("planetModels");
    w.Begin('[');
    for (const PlanetModel& planet : model.planetModels) {
        w.Begin('{');
        // The key only announces the list; the Begin after it opens the value without a comma.
        w.Key("roomModels");
        w.Begin('[');
        for (const RoomModel& room : planet.roomModels) {
            w.Begin('{');
            w.Field("isOpen", room.isOpen);
            w.Key("animalModels");
            w.Begin('[');
            for (const AnimalModel& a : room.animalModels) {
                w.Begin('{');
                w.Field("purchaseCountCoins", a.purchaseCountCoins);
                w.Field("purchaseCountGems", a.purchaseCountGems);
                w.Field("count", a.count);
                w.Field("isOpen", a.isOpen);
                w.Field("coinsCurrencyObject", a.coinsCurrencyObject);
                w.Field("gemsCurrencyObject", a.gemsCurrencyObject);
                w.Field("startIncome", a.startIncome);
                w.End('}');
            }
            w.End(']');
            w.Key("boxModels");
            w.Begin('[');
            for (const BoxModel& b : room.boxModels) {
                w.Begin('{');
                w.Field("count", b.count);
                w.Field("missionCount", b.missionCount);
                w.End('}');
            }
            w.End(']');
            w.End('}');
        }
        w.End(']');
        w.Key("upgradeModels");
        w.Begin('[');
        for (const UpgradeModel& u : planet.upgradeModels) {
            w.Begin('{');
            w.Field("level", u.level);
            w.Field("isAvailable", u.isAvailable);
            w.Field("currencyObject", u.currencyObject);
            w.End('}');
        }
        w.End(']');
        w.Field("isOpen", planet.isOpen);
        w.Field("level", planet.level);
        w.Field("currentExp", planet.currentExp);
        w.Field("maxExp", planet.maxExp);
        w.Field("buyCurrencyObject", planet.buyCurrencyObject);
        w.Field("mergeCount", planet.mergeCount);
        w.End('}');
    }
    w.End(']');
    w.Key("achiveModels");
    w.Begin('[');
    for (const AchieveModel& a : model.achiveModels) {
        w.Begin('{');
        w.Field("value", a.value);
        w.Field("curencyObject", a.curencyObject);
        w.Field("IsOpen", a.IsOpen);
        w.Field("IsComplete", a.IsComplete);
        w.Field("IsReceived", a.IsReceived);
        w.End('}');
    }
    w.End(']');
    w.Key("boosterModels");
    w.Begin('[');
    for (const BoosterModel& b : model.boosterModels) {
        w.Begin('{');
        w.Field("beginTime", b.beginTime);
        w.Field("inWork", b.inWork);
        w.Field("currencyObject", b.currencyObject);
        w.End('}');
    }
    w.End(']');
    w.Key("exchangeModels");
    w.Begin('[');
    for (const ExchangeModel& e : model.exchangeModels) {
        w.Begin('{');
        w.Field("CurrencyBuy", e.CurrencyBuy);
        w.Field("CurrencySell", e.CurrencySell);
        w.End('}');
    }
    w.End(']');
    w.Key("missionModels");
    w.Begin('[');
    for (const MissionModel& m : model.missionModels) {
        w.Begin('{');
        w.Key("currencyObjects");
        w.Begin('[');
        for (const CurrencyObject& c : m.currencyObjects) {
            // A list entry has no key, so Currency is called directly and its Begin sets the comma
            // between rewards.
            w.Currency(c);
        }
        w.End(']');
        w.Field("beginTime", m.beginTime);
        w.Field("inWork", m.inWork);
        w.Field("isReady", m.isReady);
        w.End('}');
    }
    w.End(']');
    w.Field("lastLoginTime", model.lastLoginTime);
    w.End('}');
    // out is a member and not a local variable, so without the move the whole text would be
    // copied.
    return std::move(w.out);
}

// Goes through text so that a tree meets the same checks and repairs as a stored save. The number
// of repairs is not reported on this route.
std::unique_ptr<GameModel> SaveCodec::FromJson(const json& doc) {
    return Decode(doc.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Throws runtime_error if the save is refused, and writes to repairs, which may be null, only on
// success. The models come back unlinked: Init still has to tie them to the configuration,
// restoring missing entries and prices.
std::unique_ptr<GameModel> SaveCodec::Decode(const std::string& bytes, int* repairs) {
    auto model = std::make_unique<GameModel>();
    SaveReader reader(*model);
    // The parser is strict about the end, so text after the closing brace also fails.
    const bool ok = json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &reader);
    if (!ok) throw std::runtime_error(reader.error().empty() ? "save could not be read" : reader.error());
    // A wrong version has already stopped the parse; this catches a save in which the key never
    // appears.
    if (!reader.sawVersion) throw std::runtime_error("save has no formatVersion");
    if (!reader.sawPlayer) throw std::runtime_error("save has no playerModel");
    if (!reader.sawPlanets) throw std::runtime_error("save has no planetModels");
    if (repairs) *repairs = reader.repairs;
    return model;
}

}  // namespace game
