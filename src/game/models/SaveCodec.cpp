#include "game/models/SaveCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "game/models/SaveFields.h"

namespace game {

using nlohmann::json;

namespace {

// The JSON value of a saved field, as the dump shows it.
template <class F>
json Plain(const F& f) {
    if constexpr (std::is_enum_v<F>) return static_cast<std::int32_t>(f);
    else return f;
}

// Builds the document of a record from its saved fields.
struct JsonBuilder {
    json out = json::object();

    template <class F>
    void Value(std::string_view name, const F& f, SaveRule) {
        out[std::string(name)] = Plain(f);
    }
    template <class R>
    void Record(std::string_view name, const R& r) {
        out[std::string(name)] = Build(r);
    }
    template <class R>
    void List(std::string_view name, const std::vector<R>& list) {
        json items = json::array();
        for (const R& r : list) items.push_back(Build(r));
        out[std::string(name)] = std::move(items);
    }
    template <class R>
    static json Build(const R& r) {
        JsonBuilder b;
        SaveFields::Of(r, b);
        return std::move(b.out);
    }
};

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

    template <class T>
    void Field(std::string_view k, const T& v) {
        Key(k);
        if constexpr (std::is_same_v<T, bool>)
            Bool(v);
        else if constexpr (std::is_enum_v<T>)
            Int(static_cast<std::int32_t>(v));
        else if constexpr (std::is_integral_v<T>)
            Int(v);
        else if constexpr (std::is_same_v<T, double>)
            Number(v);
        else
            Text(v);
    }

    // The visitor of SaveFields.
    template <class F>
    void Value(std::string_view name, const F& f, SaveRule) {
        Field(name, f);
    }
    template <class R>
    void Record(std::string_view name, const R& r) {
        Key(name);
        Write(r);
    }
    template <class R>
    void List(std::string_view name, const std::vector<R>& list) {
        Key(name);
        Begin('[');
        for (const R& r : list) Write(r);
        End(']');
    }
    template <class R>
    void Write(const R& r) {
        Begin('{');
        SaveFields::Of(r, *this);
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

    bool null() { return Scalar(Item{Item::Null}); }
    bool boolean(bool b) {
        Item v{Item::Bool};
        v.b = b;
        return Scalar(v);
    }
    bool number_integer(number_integer_t n) {
        Item v{Item::Integer};
        v.d = static_cast<double>(n);
        return Scalar(v);
    }
    bool number_unsigned(number_unsigned_t n) {
        Item v{Item::Integer};
        v.d = static_cast<double>(n);
        return Scalar(v);
    }
    bool number_float(number_float_t d, const string_t&) {
        Item v{Item::Float};
        v.d = d;
        return Scalar(v);
    }
    bool string(string_t& s) {
        Item v{Item::String};
        v.s = &s;
        return Scalar(v);
    }
    bool binary(binary_t&) { return Scalar(Item{Item::Null}); }

    bool key(string_t& k) {
        // Remembered in the open object's frame until the value's event arrives and looks it up. A
        // nested object has its own frame, so it doesn't disturb this key.
        stack_.back().key = k;
        return true;
    }

    bool start_object(std::size_t) {
        if (stack_.empty()) {
            stack_.push_back({Kind::Root, &model_, {}});
            return true;
        }
        Frame& top = stack_.back();
        if (IsList(top.kind)) {
            stack_.push_back({ElementKind(top.kind), NewElement(top), {}});
            return true;
        }
        const Lookup found = Find(top);
        if (found.what == Lookup::IsList) {
            if (top.kind == Kind::Root) return WrongShape(top.key, "a list");
            ++repairs;
        }
        if (found.what != Lookup::IsRecord) {
            stack_.push_back({Kind::Skip, nullptr, {}});
            return true;
        }
        if (found.frame.kind == Kind::Player) sawPlayer = true;
        stack_.push_back(found.frame);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (stack_.empty()) return Refuse("a save is a JSON object, not a list");
        Frame& top = stack_.back();
        if (IsList(top.kind)) {
            NewElement(top);  // keeps the positions of the entries after it
            ++repairs;
            stack_.push_back({Kind::Skip, nullptr, {}});
        } else {
            const Lookup found = Find(top);
            if (top.kind == Kind::Root) {
                if (found.what == Lookup::IsRecord) return WrongShape(top.key, "an object");
                if (found.what == Lookup::IsValue || top.key == "formatVersion")
                    return WrongShape(top.key, "a number or a text");
                if (found.frame.kind == Kind::Planets) sawPlanets = true;
            }
            stack_.push_back(found.what == Lookup::IsList ? found.frame : Frame{Kind::Skip, nullptr, {}});
        }
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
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
    enum class Kind {
        Root, Player, Planet, Room, Animal, Box, Upgrade, Currency, Achieve, Booster, Exchange, Mission, Skip,
        Planets, Rooms, Animals, Boxes, Upgrades, Achieves, Boosters, Exchanges, Missions, Rewards,
    };
    struct Frame {
        Kind kind;
        // May point into a vector, which would dangle if that vector grew. It can't while this
        // frame is open: planetModels, for example, gets its next entry only after the current
        // planet's frame has been popped.
        void* target;
        // The key last seen in this object; stays empty in a list.
        std::string key;
    };
    struct Item {
        enum Type { Null, Bool, Integer, Float, String } type;
        bool b = false;
        double d = 0;
        const std::string* s = nullptr;
        bool IsNumber() const { return type == Integer || type == Float; }
    };

    static bool IsList(Kind k) { return k >= Kind::Planets; }
    static constexpr Kind ElementKind(Kind list) {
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

    // Returns false so that a handler can return the result directly, which stops the parser at
    // once.
    bool Refuse(std::string why) {
        error_ = std::move(why);
        return false;
    }

    template <class T>
    static constexpr Kind RecordKind() {
        if constexpr (std::is_same_v<T, PlayerModel>) return Kind::Player;
        else if constexpr (std::is_same_v<T, PlanetModel>) return Kind::Planet;
        else if constexpr (std::is_same_v<T, RoomModel>) return Kind::Room;
        else if constexpr (std::is_same_v<T, AnimalModel>) return Kind::Animal;
        else if constexpr (std::is_same_v<T, BoxModel>) return Kind::Box;
        else if constexpr (std::is_same_v<T, UpgradeModel>) return Kind::Upgrade;
        else if constexpr (std::is_same_v<T, CurrencyObject>) return Kind::Currency;
        else if constexpr (std::is_same_v<T, AchieveModel>) return Kind::Achieve;
        else if constexpr (std::is_same_v<T, BoosterModel>) return Kind::Booster;
        else if constexpr (std::is_same_v<T, ExchangeModel>) return Kind::Exchange;
        else return Kind::Mission;
    }
    template <class T>
    static constexpr Kind ListKind() {
        constexpr Kind element = RecordKind<T>();
        for (Kind list : {Kind::Planets, Kind::Rooms, Kind::Animals, Kind::Boxes, Kind::Upgrades, Kind::Achieves,
                          Kind::Boosters, Kind::Exchanges, Kind::Missions, Kind::Rewards})
            if (ElementKind(list) == element) return list;
        return Kind::Skip;
    }

    // Calls f with the record a frame stands on; nothing for lists and skipped parts.
    template <class F>
    void WithRecord(const Frame& frame, F&& f) {
        void* t = frame.target;
        switch (frame.kind) {
            case Kind::Root: f(model_); break;
            case Kind::Player: f(As<PlayerModel>(t)); break;
            case Kind::Planet: f(As<PlanetModel>(t)); break;
            case Kind::Room: f(As<RoomModel>(t)); break;
            case Kind::Animal: f(As<AnimalModel>(t)); break;
            case Kind::Box: f(As<BoxModel>(t)); break;
            case Kind::Upgrade: f(As<UpgradeModel>(t)); break;
            case Kind::Currency: f(As<CurrencyObject>(t)); break;
            case Kind::Achieve: f(As<AchieveModel>(t)); break;
            case Kind::Booster: f(As<BoosterModel>(t)); break;
            case Kind::Exchange: f(As<ExchangeModel>(t)); break;
            case Kind::Mission: f(As<MissionModel>(t)); break;
            default: break;
        }
    }

    // What the frame's key names among the record's saved fields; with `item`, a value field
    // named so takes it by its rule.
    struct Lookup {
        std::string_view key;
        const Item* item = nullptr;
        enum What { None, IsValue, IsRecord, IsList } what = None;
        Frame frame{Kind::Skip, nullptr, {}};

        template <class F>
        void Value(std::string_view name, F& field, SaveRule rule) {
            if (what != None || name != key) return;
            what = IsValue;
            if (item) Take(*item, field, rule);
        }
        template <class R>
        void Record(std::string_view name, R& record) {
            if (what != None || name != key) return;
            what = IsRecord;
            frame = {RecordKind<R>(), &record, {}};
        }
        template <class R>
        void List(std::string_view name, std::vector<R>& list) {
            if (what != None || name != key) return;
            what = IsList;
            frame = {ListKind<R>(), &list, {}};
        }
    };
    Lookup Find(const Frame& top, const Item* item = nullptr) {
        Lookup found{top.key, item};
        WithRecord(top, [&](auto& record) { SaveFields::Of(record, found); });
        return found;
    }

    template <class F>
    static void Take(const Item& v, F& field, SaveRule rule) {
        if constexpr (std::is_same_v<F, bool>) {
            Bool(v, field);
        } else if constexpr (std::is_same_v<F, std::string>) {
            Text(v, field);
        } else if constexpr (std::is_same_v<F, double>) {
            Amount(v, field);
        } else if constexpr (std::is_enum_v<F>) {
            int n = static_cast<int>(field);
            Enum32(v, n);
            field = static_cast<F>(n);
        } else if (rule == SaveRule::KindCount) {
            Int(v, field, 0, PlanetModel::MAX_DISCOVERED_KINDS);
        } else {
            Count(v, field);
        }
    }

    bool WrongShape(const std::string& k, const char* want) {
        return Refuse("save field '" + k + "' must be " + want);
    }

    static void Amount(const Item& v, double& out) {
        if (v.IsNumber() && std::isfinite(v.d) && v.d >= 0) out = v.d;
    }
    static void Int(const Item& v, int& out, double lo, double hi) {
        if (!v.IsNumber() || std::isnan(v.d)) return;
        out = static_cast<int>(std::clamp(v.d, lo, hi));
    }
    static void Count(const Item& v, int& out) { Int(v, out, 0, std::numeric_limits<int>::max()); }
    static void Enum32(const Item& v, int& out) {
        Int(v, out, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    }
    static void Bool(const Item& v, bool& out) {
        if (v.type == Item::Bool) out = v.b;
    }
    static void Text(const Item& v, std::string& out) {
        if (v.type == Item::String) out = *v.s;
        if (v.type == Item::Null) out.clear();
    }

    bool Scalar(const Item& v) {
        if (stack_.empty()) return Refuse("a save is a JSON object");
        Frame& top = stack_.back();
        if (IsList(top.kind)) {
            NewElement(top);
            ++repairs;
            return true;
        }
        const std::string& k = top.key;
        if (top.kind != Kind::Root) {
            if (Find(top, &v).what == Lookup::IsList) ++repairs;
            return true;
        }
        if (k == "formatVersion") {
            if (v.type != Item::Integer) return Refuse("save has no formatVersion");
            if (v.d < 1 || v.d > SaveCodec::FORMAT_VERSION) {
                char shown[64];
                std::snprintf(shown, sizeof shown, "%.0f", v.d);
                return Refuse(std::string("save format version ") + shown + " is not supported (this build reads up to " +
                              std::to_string(SaveCodec::FORMAT_VERSION) + ")");
            }
            sawVersion = true;
            return true;
        }
        switch (Find(top).what) {
            case Lookup::IsRecord: return WrongShape(k, "an object");
            case Lookup::IsList: return WrongShape(k, "a list");
            case Lookup::IsValue:
                // The model's own values are texts.
                if (v.type != Item::String && v.type != Item::Null) return WrongShape(k, "a text");
                Find(top, &v);
                break;
            case Lookup::None: break;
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

json SaveCodec::ToJson(const GameModel& model) {
    JsonBuilder b;
    b.out["formatVersion"] = FORMAT_VERSION;
    SaveFields::Of(model, b);
    return std::move(b.out);
}

std::string SaveCodec::Encode(const GameModel& model) {
    Writer w;
    w.out.reserve(64 * 1024);
    w.Begin('{');
    w.Field("formatVersion", FORMAT_VERSION);
    SaveFields::Of(model, w);
    w.End('}');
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
