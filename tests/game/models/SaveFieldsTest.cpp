#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/TestConfig.h"
#include "game/models/SaveCodec.h"
#include "game/models/SaveFields.h"

using nlohmann::json;
using namespace game;

namespace {

// Gives every saved field of a model, nested records and list entries included, a value that
// is not its fresh one and that the reader must keep as it is.
struct Scramble {
    int serial = 0;

    template <class F>
    void Value(std::string_view, F& f, SaveRule) {
        ++serial;
        if constexpr (std::is_same_v<F, bool>) f = !f;
        else if constexpr (std::is_same_v<F, std::string>) f += "t" + std::to_string(serial);
        else if constexpr (std::is_enum_v<F>) f = static_cast<F>(static_cast<int>(f) + 1);
        else if constexpr (std::is_same_v<F, double>) f = f * 1.5 + 0.25 + serial;
        else f += 1 + serial % 7;  // counts, below the cap of the discovered kinds
    }
    template <class R>
    void Record(std::string_view, R& r) {
        SaveFields::Of(r, *this);
    }
    template <class R>
    void List(std::string_view, std::vector<R>& list) {
        for (R& r : list) SaveFields::Of(r, *this);
    }
};

// Collects every saved field as "path=value", so two models compare field by field and a
// difference names the field.
struct Flatten {
    std::vector<std::string> out;
    std::string path;

    template <class F>
    void Value(std::string_view name, const F& f, SaveRule) {
        std::string v;
        if constexpr (std::is_same_v<F, std::string>) v = f;
        else if constexpr (std::is_enum_v<F>) v = std::to_string(static_cast<int>(f));
        else v = json(f).dump();
        out.push_back(path + std::string(name) + "=" + v);
    }
    template <class R>
    void Record(std::string_view name, const R& r) {
        const std::string outer = path;
        path += std::string(name) + ".";
        SaveFields::Of(r, *this);
        path = outer;
    }
    template <class R>
    void List(std::string_view name, const std::vector<R>& list) {
        const std::string outer = path;
        for (size_t i = 0; i < list.size(); ++i) {
            path = outer + std::string(name) + "[" + std::to_string(i) + "].";
            SaveFields::Of(list[i], *this);
        }
        path = outer;
    }
};

std::vector<std::string> Fields(const GameModel& m) {
    Flatten f;
    SaveFields::Of(m, f);
    return f.out;
}

}  // namespace

// Every saved field, set away from its fresh value, comes back from the file as it was, and
// the writer, the dump's document and the reader agree on all of them.
TEST(SaveFields, EveryFieldSetAwayFromItsFreshValueRoundTrips) {
    engine::Log::SetEcho(false);
    auto data = testcfg::LoadSmall();
    GameModel fresh(*data);
    GameModel played(*data);
    Scramble scramble;
    SaveFields::Of(played, scramble);

    const std::vector<std::string> before = Fields(fresh);
    const std::vector<std::string> after = Fields(played);
    ASSERT_EQ(before.size(), after.size());
    ASSERT_GT(after.size(), 100u) << "the fixture has planets, rooms, kinds and missions";
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(before[i], after[i]);

    const std::string saved = SaveCodec::Encode(played);
    EXPECT_EQ(json::parse(saved), SaveCodec::ToJson(played));
    auto back = SaveCodec::Decode(saved);
    EXPECT_EQ(Fields(*back), after);
    EXPECT_EQ(SaveCodec::Encode(*back), saved);
}

// The reader takes a key only where the table has it: the same name in another record, or a
// record's key given a value, leaves the model as it was.
TEST(SaveFields, KeysOutOfPlaceChangeNothing) {
    engine::Log::SetEcho(false);
    auto data = testcfg::LoadSmall();
    GameModel fresh(*data);
    fresh.planetModels[0].buyCurrencyObject.value = 0;  // what a read planet starts with
    json doc = SaveCodec::ToJson(fresh);
    doc["playerModel"]["mergeCount"] = 7;                            // a planet's field
    doc["planetModels"][0]["_coins"] = 1e9;                          // a player's field
    doc["planetModels"][0]["buyCurrencyObject"] = 5;                 // a record given a number
    doc["planetModels"][0]["roomModels"][0]["animalModels"][0]["value"] = 3;  // a currency's
    auto back = SaveCodec::FromJson(doc);
    EXPECT_EQ(Fields(*back), Fields(fresh));
}
