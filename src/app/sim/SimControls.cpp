/*
 * Loads the names of controls, labels and windows from the "controls" object of a JSON file. The
 * keys inside it are optional: a missing one leaves its field as SimControls starts it, while a
 * present one must have the right shape. The first mistake ends the load with nullopt and an error
 * that names the file and the key. Only shapes are checked, not whether a control of that name
 * exists.
 */
#include "app/sim/SimControls.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using json = nlohmann::json;

// Appends to out and may leave it part filled when it returns false, so a caller must then drop
// it, as Load does by failing. An empty list passes; an empty name does not.
bool Names(const json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return false;
    for (const auto& n : v) {
        if (!n.is_string() || n.get<std::string>().empty()) return false;
        out.push_back(n.get<std::string>());
    }
    return true;
}

}  // namespace

std::optional<SimControls> SimControls::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    auto c = doc.is_object() ? doc.find("controls") : doc.end();
    // A file that did not open, bad JSON and a missing object share this message. When doc is not
    // an object, c is already doc.end().
    if (!in || c == doc.end() || !c->is_object()) {
        *error = path + ": needs a \"controls\" object";
        return std::nullopt;
    }
    SimControls out;
    auto fail = [&](const std::string& what) {
        *error = path + ": controls." + what;
        return std::nullopt;
    };
    if (auto w = c->find("windows"); w != c->end()) {
        if (!w->is_object()) return fail("windows must map window names to control names");
        for (const auto& [name, control] : w->items()) {
            if (!control.is_string()) return fail("windows." + name + " must be a control name");
            out.windows[name] = control.get<std::string>();
        }
    }
    if (auto t = c->find("tutorialTarget"); t != c->end()) {
        if (!t->is_string()) return fail("tutorialTarget must be a control name");
        out.tutorialTarget = t->get<std::string>();
    }
    // The pointers lead into out, so one loop can check and fill these fields. Unlike
    // tutorialTarget, an empty string is an error here.
    for (auto [key, field] : {std::pair{"coinLabel", &out.coinLabel}, std::pair{"incomeLabel", &out.incomeLabel},
                              std::pair{"mapWindow", &out.mapWindow},
                              std::pair{"planetPriceLabel", &out.planetPriceLabel}}) {
        auto v = c->find(key);
        if (v == c->end()) continue;
        if (!v->is_string() || v->get<std::string>().empty()) return fail(std::string(key) + " must be a node name");
        *field = v->get<std::string>();
    }
    if (auto a = c->find("alwaysPress"); a != c->end() && !Names(*a, out.alwaysPress))
        return fail("alwaysPress must be a list of control names");
    if (auto w = c->find("popups"); w != c->end() && !Names(*w, out.popups))
        return fail("popups must be a list of window names");
    if (auto w = c->find("waitWhile"); w != c->end() && !Names(*w, out.waitWhile))
        return fail("waitWhile must be a list of node names");
    if (auto r = c->find("roomButtons"); r != c->end() && !Names(*r, out.roomButtons))
        return fail("roomButtons must be a list of control names");
    if (auto p = c->find("purchases"); p != c->end()) {
        if (!p->is_object()) return fail("purchases must map purchase kinds to lists of clicks");
        for (const auto& [kind, clicks] : p->items()) {
            std::vector<std::string> names;
            if (!Names(clicks, names)) return fail("purchases." + kind + " must be a list of control names");
            out.purchases[kind] = std::move(names);
        }
    }
    // One level deeper than a purchases entry: [["A", "B"], ["C"]] gives two click lists, while a
    // flat ["A", "B"] fails because Names is handed a string.
    for (auto [key, list] : {std::pair{"videos", &out.videos}, std::pair{"collect", &out.collect}}) {
        auto v = c->find(key);
        if (v == c->end()) continue;
        if (!v->is_array()) return fail(std::string(key) + " must be a list of click lists");
        for (const auto& clicks : *v) {
            std::vector<std::string> names;
            if (!Names(clicks, names)) return fail(std::string(key) + " entries must be lists of control names");
            list->push_back(std::move(names));
        }
    }
    return out;
}

}  // namespace app
