/*
 * Turns text and JSON into house-ad settings. The JSON reader and the --ads list both end in
 * HouseAdSettings::Set, which parses one value, checks its range and writes it to one format or to
 * all three, so both routes share the same spellings and limits. Errors travel back as strings,
 * empty meaning success, and each caller puts its own location in front. Read writes straight into
 * the object, while ApplyAdsOverrides works on a copy and hands it over at the end.
 */
#include "engine/ads/HouseAdSettings.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace engine::ads {
namespace {

// Upper limit of ParseSeconds; the error texts in Set spell it out as 600, so change them
// together.
constexpr double kMaxSeconds = 600;

// Matches exactly, case included. On failure `out` stays untouched, as in the two parsers below,
// so callers must test the result before reading it.
bool ParseOutcome(const std::string& text, ShowOutcome& out) {
    static const std::map<std::string, ShowOutcome> names = {
        {"player", ShowOutcome::Player}, {"reward", ShowOutcome::Reward}, {"close", ShowOutcome::Close}, {"fail", ShowOutcome::Fail}};
    auto it = names.find(text);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

bool ParseBool(const std::string& text, bool& out) {
    // The comma expression stores the value and then yields true for "parsed", which is why the
    // "no" line also ends in true.
    if (text == "yes" || text == "true" || text == "1") return out = true, true;
    if (text == "no" || text == "false" || text == "0") return out = false, true;
    return false;
}

bool ParseSeconds(const std::string& text, double& out) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The pointer check rejects trailing text: for "5s" from_chars reads the 5 and stops at the s.
    // The finite check is needed for "nan", which would slip through both range comparisons.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = v;
    return true;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline gives no empty last part after a closing separator, so it is added here.
    // "a.fill=no," then yields a second, empty item, which is reported as an error instead of
    // being ignored.
    if (!text.empty() && text.back() == sep) parts.emplace_back();
    return parts;
}

}  // namespace

const char* ShowOutcomeName(ShowOutcome outcome) {
    switch (outcome) {
        case ShowOutcome::Player: return "player";
        case ShowOutcome::Reward: return "reward";
        case ShowOutcome::Close: return "close";
        case ShowOutcome::Fail: return "fail";
    }
    return "player";
}

std::string HouseAdSettings::Set(HouseAdFormat* format, const std::string& key, const std::string& value) {
    // A null format means all three. A given pointer has to be a member of this same object,
    // because "seconds" below compares addresses to choose the field.
    std::vector<HouseAdFormat*> formats = format ? std::vector<HouseAdFormat*>{format}
                                                 : std::vector<HouseAdFormat*>{&rewarded, &interstitial, &banner};
    if (key == "fill") {
        bool v;
        if (!ParseBool(value, v)) return "fill wants yes or no, got '" + value + "'";
        for (auto* f : formats) f->fill = v;
    } else if (key == "latency") {
        double v;
        if (!ParseSeconds(value, v)) return "latency wants seconds from 0 to 600, got '" + value + "'";
        for (auto* f : formats) f->latency = v;
    } else if (key == "show") {
        ShowOutcome v;
        if (!ParseOutcome(value, v)) return "show wants player, reward, close or fail, got '" + value + "'";
        for (auto* f : formats) f->show = v;
    } else if (key == "seconds") {
        double v;
        if (!ParseSeconds(value, v)) return "seconds wants seconds from 0 to 600, got '" + value + "'";
        if (!format || format == &rewarded) rewardedSeconds = static_cast<float>(v);
        if (!format || format == &interstitial) interstitialSeconds = static_cast<float>(v);
    } else if (key == "height") {
        double v;
        // Borrows the seconds parser for its number checks, then narrows the limit from 600 to
        // 400.
        if (!ParseSeconds(value, v) || v > 400) return "height wants canvas units from 0 to 400, got '" + value + "'";
        bannerHeight = static_cast<float>(v);
    } else {
        return "unknown key '" + key + "' (fill, latency, show, seconds, height)";
    }
    return {};
}

// Stops at the first error; values set before it stay changed. Only the known keys are looked up,
// so others pass without an error.
std::string HouseAdSettings::Read(const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) return where + ": must be an object";
    // Turns a JSON value back into text so that Set does all the checking: true becomes "yes", and
    // the number 1 becomes "1", which also counts as yes for fill. Null, arrays and objects become
    // a text that the parsers refuse.
    auto text = [](const nlohmann::json& v) {
        if (v.is_string()) return v.get<std::string>();
        if (v.is_boolean()) return std::string(v.get<bool>() ? "yes" : "no");
        if (v.is_number()) return v.dump();
        return std::string("\x01");  // matches nothing
    };
    // Shared values go first so that the per-format objects at the end can override them:
    // "latency": 2 with "banner": {"latency": 0} leaves the banner at 0 and the other two at 2.
    for (const char* key : {"fill", "latency", "show"}) {
        if (auto it = object.find(key); it != object.end())
            if (auto e = Set(nullptr, key, text(*it)); !e.empty()) return where + "." + key + ": " + e;
    }
    for (auto [key, name] : {std::pair{"rewardedSeconds", &rewarded}, std::pair{"interstitialSeconds", &interstitial}}) {
        if (auto it = object.find(key); it != object.end())
            if (auto e = Set(name, "seconds", text(*it)); !e.empty()) return where + "." + key + ": " + e;
    }
    if (auto it = object.find("bannerHeight"); it != object.end())
        if (auto e = Set(&banner, "height", text(*it)); !e.empty()) return where + ".bannerHeight: " + e;
    for (auto [key, format] : {std::pair{"rewarded", &rewarded}, std::pair{"interstitial", &interstitial}, std::pair{"banner", &banner}}) {
        auto it = object.find(key);
        if (it == object.end()) continue;
        if (!it->is_object()) return where + "." + key + ": must be an object";
        for (const char* k : {"fill", "latency", "show"}) {
            if (auto jt = it->find(k); jt != it->end())
                if (auto e = Set(format, k, text(*jt)); !e.empty()) return where + "." + key + "." + k + ": " + e;
        }
    }
    return {};
}

std::string ApplyAdsOverrides(const std::string& list, std::map<std::string, HouseAdSettings>& networks) {
    auto work = networks;
    if (list.empty()) return "--ads wants TARGET.KEY=VALUE items, got nothing";
    // Items apply from left to right and the later one wins: for a network x,
    // "all.fill=no,x.fill=yes" ends with x filling.
    for (const std::string& item : Split(list, ',')) {
        const std::string where = "--ads item '" + item + "': ";
        size_t eq = item.find('=');
        if (eq == std::string::npos) return where + "wants TARGET.KEY=VALUE";
        std::vector<std::string> path = Split(item.substr(0, eq), '.');
        std::string value = item.substr(eq + 1);
        if (path.size() < 2 || path.size() > 3) return where + "wants NETWORK[.FORMAT].KEY";
        std::vector<HouseAdSettings*> targets;
        if (path[0] == "all") {
            for (auto& [name, s] : work) targets.push_back(&s);
        } else if (auto it = work.find(path[0]); it != work.end()) {
            targets.push_back(&it->second);
        } else {
            std::string known;
            for (auto& [name, s] : work) known += name + ", ";
            return where + "unknown network '" + path[0] + "' (" + known + "all)";
        }
        for (HouseAdSettings* s : targets) {
            // Found anew for each target, since the pointer must lead into that network's own
            // settings. With two path parts, as in "all.fill", it stays null and Set writes all
            // formats.
            HouseAdFormat* format = nullptr;
            if (path.size() == 3) {
                if (path[1] == "rewarded") format = &s->rewarded;
                else if (path[1] == "interstitial") format = &s->interstitial;
                else if (path[1] == "banner") format = &s->banner;
                else return where + "unknown format '" + path[1] + "' (rewarded, interstitial, banner)";
            }
            if (auto e = s->Set(format, path.back(), value); !e.empty()) return where + e;
        }
    }
    networks = std::move(work);
    return {};
}

}  // namespace engine::ads
