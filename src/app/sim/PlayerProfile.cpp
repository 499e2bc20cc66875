/*
 * Loads player profiles from a JSON file and checks the values on the way. LoadAll parses the
 * text, walks the "profiles" list and lets a Reader copy the known keys into a profile that starts
 * with the defaults of the struct. The first problem writes one message to the caller's error and
 * ends the load with nullopt, so there is no partial result. The error pointer is written without
 * a test and must not be null.
 */
#include "app/sim/PlayerProfile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using json = nlohmann::json;

// Reads the keys of one entry. A missing key counts as success and leaves the default alone; a
// wrong value writes the error and returns false. It refers to the JSON object without copying it,
// so the document must outlive it.
struct Reader {
    const json& obj;
    std::string where;
    std::string* error;

    bool Number(const char* key, double& out, double lo, double hi) const {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // Both ends of the range are allowed. The type test comes first because get throws when a
        // string or a list is read as a double.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
            *error = where + ": \"" + key + "\" must be a number from " + Num(lo) + " to " + Num(hi);
            return false;
        }
        out = it->get<double>();
        return true;
    }
    bool Int(const char* key, int& out, int lo, int hi) const {
        // Starts from the default, so a missing key passes the whole-number test below. 4.0 is
        // accepted, 4.5 is not.
        double v = out;
        if (!Number(key, v, lo, hi)) return false;
        if (v != std::floor(v)) {
            *error = where + ": \"" + key + "\" must be a whole number";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    bool Bool(const char* key, bool& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) {
            *error = where + ": \"" + key + "\" must be true or false";
            return false;
        }
        out = it->get<bool>();
        return true;
    }
    bool Text(const char* key, std::string& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) {
            *error = where + ": \"" + key + "\" must be a text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
    // A stream prints 720 and 0.5 where std::to_string would give 720.000000 and 0.500000.
    static std::string Num(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

}  // namespace

std::optional<std::vector<PlayerProfile>> PlayerProfile::LoadAll(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // the same error as a wrong shape.
    json doc = json::parse(text.str(), nullptr, false);
    auto list = doc.is_object() ? doc.find("profiles") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array() || list->empty()) {
        *error = path + ": must be an object with a non-empty \"profiles\" list";
        return std::nullopt;
    }
    std::vector<PlayerProfile> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        std::string where = path + " profiles[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            *error = where + ": must be an object";
            return std::nullopt;
        }
        PlayerProfile p;
        Reader r{item, where, error};
        // The chain stops at the first failure, so the message names that field and no later one
        // overwrites it.
        if (!r.Text("name", p.name) || !r.Text("description", p.description) ||
            !r.Int("sessionsPerDay", p.sessionsPerDay, 1, 48) ||
            !r.Number("firstSessionMinutes", p.firstSessionMinutes, 1, 600) ||
            !r.Number("sessionMinutes", p.sessionMinutes, 0.5, 600) || !r.Number("dayStartHour", p.dayStartHour, 0, 24) ||
            !r.Number("dayEndHour", p.dayEndHour, 0, 24) || !r.Number("jitterMinutes", p.jitterMinutes, 0, 120) ||
            !r.Number("actionsPerMinute", p.actionsPerMinute, 1, 600) ||
            !r.Number("mergeEagerness", p.mergeEagerness, 0, 1) || !r.Number("catTapShare", p.catTapShare, 0, 1) ||
            !r.Number("shopEveryMinutes", p.shopEveryMinutes, 0.1, 1440) ||
            !r.Number("planetSavingHours", p.planetSavingHours, 0, 24 * 30) || !r.Bool("watchVideos", p.watchVideos) ||
            !r.Bool("collectOnly", p.collectOnly))
            return std::nullopt;
        if (p.name.empty()) {
            *error = where + ": needs a \"name\"";
            return std::nullopt;
        }
        // Tested once both are read, as either may be a default: an entry that only sets
        // dayStartHour to 23 fails against the default end of 23.
        if (p.dayEndHour <= p.dayStartHour) {
            *error = where + ": \"dayEndHour\" must come after \"dayStartHour\"";
            return std::nullopt;
        }
        if (auto it = item.find("prefers"); it != item.end()) {
            if (!it->is_array()) {
                *error = where + ": \"prefers\" must be a list";
                return std::nullopt;
            }
            for (const auto& kind : *it) {
                static const char* known[] = {"cats", "upgrades", "boosters", "planets"};
                // Only a string may reach the get below, which throws on other types.
                bool ok = kind.is_string();
                if (ok) {
                    ok = false;
                    for (const char* k : known) ok = ok || kind.get<std::string>() == k;
                }
                if (!ok) {
                    *error = where + ": \"prefers\" holds " + kind.dump() + "; use cats, upgrades, boosters or planets";
                    return std::nullopt;
                }
                p.prefers.push_back(kind.get<std::string>());
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace app
