#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/art/CatLook.h"

namespace {

using game::CatLook;
using L = CatLook;

nlohmann::json Read(const std::string& file) {
    std::ifstream in(std::string(CATORIUM_SOURCE_DIR) + "/" + file);
    return nlohmann::json::parse(in);
}

// The English name of every kind of the shipped configuration, by planet and kind.
std::map<std::pair<int, int>, std::string> EnglishNames() {
    std::map<std::string, std::string> english;
    const nlohmann::json texts = Read("assets/translations/texts.json"), config = Read("assets/config/planets.json");
    for (const auto& e : texts["entries"]) {
        const auto& t = e["texts"];
        for (size_t i = 0; i + 1 < t.size(); i += 2)
            if (t[i] == "en") english[e["key"].get<std::string>()] = t[i + 1].get<std::string>();
    }
    std::map<std::pair<int, int>, std::string> names;
    for (const auto& planet : config["planetDatas"])
        for (const auto& room : planet["roomDatas"])
            for (const auto& kind : room["animalDatas"])
                names[{kind["planetIndex"].get<int>(), kind["index"].get<int>()}] = english[kind["nameKey"].get<std::string>()];
    return names;
}

// The name's promise, kept by the picture: a few kinds whose names say what they are.
TEST(CatLook, KindsLookLikeTheirNames) {
    const auto names = EnglishNames();
    struct Case {
        const char* name;
        std::function<bool(const CatLook&)> shows;
    } cases[] = {
        {"Sleepyhead", [](const L& l) { return l.eyes == L::Eyes::Sleepy && (l.fx & L::FxZzz); }},
        {"Maine Coon", [](const L& l) { return l.ears == L::Ears::Tufted; }},
        {"Sphynx", [](const L& l) { return l.skin == L::Skin::Sphynx; }},
        {"Puss in Boots", [](const L& l) { return l.feet == L::Feet::Boots; }},
        {"Knight cat", [](const L& l) { return l.head == L::Head::KnightHelm && l.prop == L::Prop::Sword; }},
        {"Wizard cat", [](const L& l) { return l.head == L::Head::WizardHat; }},
        {"King cat", [](const L& l) { return l.head == L::Head::Crown; }},
        {"Robo-cat", [](const L& l) { return l.skin == L::Skin::Robot; }},
        {"Rover cat", [](const L& l) { return l.feet == L::Feet::Wheels; }},
        {"Fire cat", [](const L& l) { return l.head == L::Head::Flames; }},
        {"Penguin cat", [](const L& l) { return l.skin == L::Skin::Penguin && l.face == L::Face::Beak; }},
        {"Snowman cat", [](const L& l) { return l.skin == L::Skin::Snowman && l.face == L::Face::Carrot; }},
        {"Diamond cat", [](const L& l) { return l.skin == L::Skin::Crystal; }},
        {"Ring cat", [](const L& l) { return l.back == L::Back::Ring; }},
        {"Stargazer cat", [](const L& l) { return l.prop == L::Prop::Telescope; }},
        {"Cloudy", [](const L& l) { return l.skin == L::Skin::Cloud; }},
        {"Tornado cat", [](const L& l) { return l.back == L::Back::Tornado; }},
        {"Dragon cat", [](const L& l) { return l.back == L::Back::BatWings && l.pattern == L::Pattern::Scales; }},
        {"Cyclops cat", [](const L& l) { return l.eyes == L::Eyes::Cyclops; }},
    };
    for (const Case& c : cases) {
        int found = 0;
        for (const auto& [at, name] : names)
            if (name == c.name) {
                ++found;
                EXPECT_TRUE(c.shows(CatLook::For(at.first, at.second))) << c.name << " (planet " << at.first << ", kind " << at.second << ")";
            }
        EXPECT_EQ(found, 1) << c.name;
    }
    EXPECT_EQ(names.at({0, 1}), "Ginger");
    EXPECT_GT(CatLook::For(0, 1).body.r, CatLook::For(0, 1).body.b + 0.3f) << "Ginger is ginger";
}

// What tells kinds apart beyond their colours: no two kinds of a planet wear the same.
TEST(CatLook, NoTwoKindsOfAPlanetShareTheirFeatures) {
    for (int planet = 0; planet < 4; ++planet) {
        std::set<std::tuple<int, int, int, int, int, int, int, int, int, int, uint32_t>> seen;
        for (int k = 0; k < 24; ++k) {
            const CatLook l = CatLook::For(planet, k);
            auto key = std::make_tuple(int(l.pattern), int(l.skin), int(l.ears), int(l.eyes), int(l.tail), int(l.head),
                                       int(l.neck), int(l.face), int(l.back), int(l.prop), l.fx);
            EXPECT_TRUE(seen.insert(key).second) << "planet " << planet << " kind " << k;
        }
    }
}

TEST(CatLook, KindsAndPlanetsOutsideTheTablesStillGetALook) {
    EXPECT_EQ(CatLook::For(0, 99).kind, 23);
    EXPECT_EQ(CatLook::For(0, -3).kind, 0);
    EXPECT_EQ(CatLook::For(5, 2).skin, CatLook::For(1, 2).skin);
    EXPECT_EQ(CatLook::For(-1, 7).skin, CatLook::For(3, 7).skin);
    EXPECT_TRUE(CatLook::Titan(-2).titan);
}

}  // namespace
