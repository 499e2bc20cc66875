#include "game/services/FBConfig.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Services.h"
#include "game/services/InternetTimeManager.h"
#include "game/services/Settings.h"

namespace game {

namespace {

using nlohmann::json;

enum class Kind { Double, Long };

struct KeyInfo {
    const char* key;
    int32_t defaultValue;
    Kind kind;
    // What a sane release would send; past it a value is a mistake or an attack (a video
    // once paid 9e18 gems).
    double min;
    double max;
};

// In registration order.
constexpr KeyInfo kKeys[] = {
    {FBConfig::Keys::achievement_reward, 5, Kind::Double, 0, 1000},
    {FBConfig::Keys::interstitial_ad_delay, 2, Kind::Double, 0.25, 1440},
    {FBConfig::Keys::open_cat_reward, 5, Kind::Long, 0, 1000},
    {FBConfig::Keys::gems_video_reward, 3, Kind::Long, 0, 1000},
    {FBConfig::Keys::video_ad_delay, 10, Kind::Long, 0, 86400},
    {FBConfig::Keys::video_per_day_count, 60, Kind::Long, 0, 10000},
};

// The result points into the constant table, so it stays valid; null means the game does not know
// the key.
const KeyInfo* Find(const std::string& key) {
    for (const auto& info : kKeys)
        if (key == info.key) return &info;
    return nullptr;
}

// active holds only known keys with values that passed Normalize. A key absent from it falls
// through to defaults.
struct Store {
    std::map<std::string, json> defaults;
    std::map<std::string, json> active;
};

Store& S() {
    static Store store;
    return store;
}

void Info(const std::string& message) { engine::Log::Info("Remote configuration: " + message); }

// The value as its key's type within its range, or false when it is not one.
bool Normalize(const KeyInfo& info, const json& value, json& out) {
    if (info.kind == Kind::Double) {
        double d;
        if (!FBConfigValue::ToDouble(value, d) || !(d >= info.min && d <= info.max)) return false;
        out = d;
    } else {
        int64_t n;
        if (!FBConfigValue::ToLong(value, n) || static_cast<double>(n) < info.min || static_cast<double>(n) > info.max)
            return false;
        out = n;
    }
    return true;
}

std::string Number(double v) {
    std::string text = json(v).dump();
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
    return text;
}

// The values in force after activating `body`: each known key it holds with a good value
// replaces the previous one; a bad value keeps the previous one; a key it lacks goes back to
// its default.
std::map<std::string, json> Activate(const json& body, const std::map<std::string, json>& previous,
                                     const std::string& source) {
    std::map<std::string, json> next;
    for (const auto& [key, value] : body.items()) {
        const KeyInfo* info = Find(key);
        if (!info) continue;  // keys of other versions of the game
        json normalized;
        if (Normalize(*info, value, normalized)) {
            next[key] = std::move(normalized);
            continue;
        }
        std::string shown = value.dump();
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        Info(source + ": \"" + key + "\" = " + shown + " is not a " +
             (info->kind == Kind::Double ? "number" : "whole number") + " from " + Number(info->min) + " to " +
             Number(info->max) + "; kept as it was");
        if (auto it = previous.find(key); it != previous.end()) next[key] = it->second;
    }
    return next;
}

}  // namespace

FBConfig::FBConfig(std::string url, bool urlFromSettings) : url_(std::move(url)), urlFromSettings_(urlFromSettings) {
    // Features read their values in their own Awake and Start.
    setExecutionOrder(-800);
}

// Cached values also report Source::Remote, since LoadCache fills the same map as a fetch. An
// unknown key gives a default-constructed FBConfigValue.
FBConfigValue FBConfig::GetValue(const std::string& key) {
    const Store& s = S();
    if (auto it = s.active.find(key); it != s.active.end()) return {it->second, FBConfigValue::Source::Remote};
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return {it->second, FBConfigValue::Source::Default};
    // Before any registration the built-in defaults still hold.
    if (const KeyInfo* info = Find(key)) return {json(info->defaultValue), FBConfigValue::Source::Default};
    return {};
}

void FBConfig::Awake() {
    RegisterDefaults();
    LoadCache();
    Fetch();
}

void FBConfig::OnDestroy() {
    // A requestId_ of 0 means no request is outstanding; the callback resets it too, so a finished
    // request is not cancelled.
    if (http_ && requestId_) http_->Cancel(requestId_);
    requestId_ = 0;
}

void FBConfig::RegisterDefaults() {
    Store& s = S();
    s.defaults.clear();
    s.active.clear();
    for (const auto& info : kKeys) s.defaults[info.key] = info.defaultValue;
    state_ = State::Defaults;
}

std::string FBConfig::CachePath() const {
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    if (!services || services->dataDir.empty()) return {};
    return services->dataDir + "/" + std::string(kCacheFileName);
}

void FBConfig::LoadCache() {
    std::string path = CachePath();
    // No cache is normal on a first run, so it passes without a message.
    if (path.empty() || !engine::FileSystem::Exists(path)) return;
    std::string error;
    auto bytes = engine::FileSystem::ReadFile(path, &error);
    // With exceptions turned off, bad text parses to a discarded value and an unread file gives
    // null; the one is_object test below catches both.
    json cached = bytes ? json::parse(*bytes, nullptr, false) : json();
    if (!cached.is_object()) {
        Info("the cache " + path + " is unreadable (" + (bytes ? "not a JSON object" : error) + "); defaults used");
        return;
    }
    // There is no previous set here, so a bad cached value falls back to its default.
    S().active = Activate(cached, {}, path);
}

void FBConfig::Fetch() {
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    http_ = services ? services->http : nullptr;
    if (!http_) {
        Info("no HTTP client; cached or default values used");
        return;
    }
    if (url_.empty() && urlFromSettings_ && services && !services->assetsDir.empty()) {
        std::string error;
        if (auto settings = Settings::Load(Settings::PathIn(services->assetsDir), &error)) url_ = settings->remoteConfigUrl;
        else Info(error);
    }
    if (url_.empty()) {
        Info("no address; cached or default values used");
        return;
    }
    if (!InternetTimeManager::IsAllowedTimeUrl(url_)) {
        // Values that set rewards and ad delays must not come from whoever is on the way.
        Info("address " + url_ + " refused (https only, plain http only on a loopback address); cached or default values used");
        return;
    }
    state_ = State::Fetching;
    engine::HttpRequestOptions options;
    options.timeoutSeconds = kFetchTimeoutSeconds;
    options.headers.emplace_back("Accept", "application/json");
    auto alive = lifetime();
    requestId_ = http_->Get(url_, options, [this, alive](const engine::HttpResponse& response) {
        if (alive.expired()) return;
        requestId_ = 0;
        OnFetched(response.status, response.ok, response.error, response.body);
    });
}

void FBConfig::OnFetched(int status, bool transportOk, const std::string& error, const std::string& body) {
    // Failure is assumed first, so each early return leaves the right state; only a completed
    // activation replaces it.
    state_ = State::FetchFailed;
    if (!transportOk) return Info("fetch from " + url_ + " failed: " + error + "; values kept");
    if (status < 200 || status >= 300)
        return Info("fetch from " + url_ + " answered " + std::to_string(status) + "; values kept");
    json fetched = json::parse(body, nullptr, false);
    if (!fetched.is_object()) return Info("the answer of " + url_ + " is not a JSON object; values kept");

    Store& s = S();
    s.active = Activate(fetched, s.active, url_);
    state_ = State::Activated;

    std::string path = CachePath();
    if (path.empty()) return;
    // The values in force are saved, not the raw body, so rejected and unknown entries never reach
    // the cache. Keys at their default are left out too, so a changed default takes effect.
    // Starting from an object makes an empty set save as {}, which LoadCache accepts, rather than
    // null.
    json cache = json::object();
    for (const auto& [key, value] : s.active) cache[key] = value;
    std::string writeError;
    if (!engine::FileSystem::WriteFileAtomic(path, cache.dump(2) + "\n", &writeError))
        Info("the cache could not be written: " + writeError);
}

}  // namespace game
