/*
 * Reads the settings file into a Settings value, or returns nothing with a reason. Load fetches
 * the bytes and Parse checks them, passing each field through a Reader that remembers whether
 * anything failed. Absent fields keep the defaults of Settings, while one field of the wrong kind
 * refuses the whole file.
 */
#include "game/services/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"

namespace game {

namespace {

using nlohmann::json;

// Holds references into the parsed document, so root must outlive the Reader and the pointers that
// Object returns.
struct Reader {
    const json& root;
    std::string_view source;
    std::string* error;
    bool ok = true;

    // Only the first failure is written to error; later ones just keep ok false, so reading can go
    // on to the end.
    void Fail(const std::string& path, const std::string& why) {
        if (ok && error) *error = std::string(source) + ": " + path + ": " + why;
        ok = false;
    }
    // Returns null both for an absent section and for a wrong one, but only the wrong one fails. A
    // JSON null counts as wrong here, whereas Text and Seconds treat it as absent. The parent must
    // be an object.
    const json* Object(const json& parent, const char* key, const std::string& path) {
        auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            Fail(path, "must be an object");
            return nullptr;
        }
        return &*it;
    }
    void Text(const json* parent, const char* key, const std::string& path, std::string& out) {
        // A null parent is an absent section, so callers can pass the result of Object on
        // unchecked.
        if (!parent) return;
        auto it = parent->find(key);
        if (it == parent->end() || it->is_null()) return;
        if (!it->is_string()) return Fail(path, "must be a text");
        out = it->get<std::string>();
    }
    void Seconds(const json* parent, const char* key, const std::string& path, double& out) {
        if (!parent) return;
        auto it = parent->find(key);
        if (it == parent->end() || it->is_null()) return;
        // 0 and negative numbers are refused, 3600 is still accepted, and a number written as text
        // is not.
        if (!it->is_number() || !(it->get<double>() > 0) || it->get<double>() > 3600)
            return Fail(path, "must be a number of seconds above 0 and at most 3600");
        out = it->get<double>();
    }
    void Address(const char* key, std::string& out) {
        Text(&root, key, key, out);
        // An empty address is allowed and means none was set; only the scheme is checked here.
        if (!out.empty() && out.rfind("https://", 0) != 0 && out.rfind("http://", 0) != 0)
            Fail(key, "must be an http or https address, not \"" + out + "\"");
    }
};

}  // namespace

std::string Settings::PathIn(const std::string& assetsDir) { return assetsDir + "/" + std::string(kFileName); }

std::optional<Settings> Settings::Load(const std::string& path, std::string* error) {
    std::string readError;
    auto bytes = engine::FileSystem::ReadFile(path, &readError);
    if (!bytes) {
        if (error) *error = "settings: " + readError;
        return std::nullopt;
    }
    // The path doubles as the source name that starts each parse error.
    return Parse(*bytes, path, error);
}

std::optional<Settings> Settings::Parse(std::string_view text, std::string_view source, std::string* error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // before any other use.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = std::string(source) + ": not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error) *error = std::string(source) + ": must be a JSON object";
        return std::nullopt;
    }
    Settings s;
    // The Reader looks keys up in root, which is why root was first proven to be an object.
    Reader r{root, source, error};
    r.Address("timeUrl", s.timeUrl);
    r.Address("siteUrl", s.siteUrl);
    r.Address("appUrl", s.appUrl);
    r.Address("policyUrl", s.policyUrl);
    r.Address("remoteConfigUrl", s.remoteConfigUrl);
    if (const json* time = r.Object(root, "timeRequest", "timeRequest")) {
        r.Seconds(time, "connectTimeoutSeconds", "timeRequest.connectTimeoutSeconds", s.timeConnectTimeoutSeconds);
        r.Seconds(time, "timeoutSeconds", "timeRequest.timeoutSeconds", s.timeTimeoutSeconds);
        r.Text(time, "caBundle", "timeRequest.caBundle", s.timeCaBundle);
    }
    if (const json* ads = r.Object(root, "ads", "ads")) {
        const json* admob = r.Object(*ads, "admob", "ads.admob");
        r.Text(admob, "rewarded", "ads.admob.rewarded", s.adMobRewardedId);
        r.Text(admob, "interstitial", "ads.admob.interstitial", s.adMobInterstitialId);
        r.Text(admob, "banner", "ads.admob.banner", s.adMobBannerId);
        const json* yandex = r.Object(*ads, "yandex", "ads.yandex");
        r.Text(yandex, "rewarded", "ads.yandex.rewarded", s.yandexRewardedId);
        r.Text(yandex, "interstitial", "ads.yandex.interstitial", s.yandexInterstitialId);
        r.Text(yandex, "banner", "ads.yandex.banner", s.yandexBannerId);
        // The house section is taken over whole, with no check of its contents beyond being an
        // object. It is copied because root ends with this function.
        if (admob)
            if (const json* house = r.Object(*admob, "house", "ads.admob.house")) s.adMobHouse = *house;
        if (yandex)
            if (const json* house = r.Object(*yandex, "house", "ads.yandex.house")) s.yandexHouse = *house;
    }
    // Decided only after all fields were read, so a partly filled Settings never reaches the
    // caller.
    if (!r.ok) return std::nullopt;
    return s;
}

}  // namespace game
