#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/services/FBConfigValue.h"

namespace engine {
class HttpClient;
}

namespace game {

// Tunable numbers of the economy and the ads, changeable without a release. On creation the
// built-in defaults are registered and the values activated on an earlier run are taken from
// the cache in the data directory; then the remote values are fetched once and activated.
// The answer must be a JSON object of key to value. An unreachable server, an error status, a
// body that is not an object, or a value of the wrong type for its key leaves the values in
// force (the cached or the default ones) and is logged at info level, and so does a value
// outside its key's range. Features read a value
// each time they need it, so an activated value takes effect at its next use.
class FBConfig : public engine::Component {
public:
    struct Keys {
        static constexpr const char* achievement_reward = "achievement_reward";
        static constexpr const char* interstitial_ad_delay = "interstitial_delay";
        static constexpr const char* open_cat_reward = "open_cat_reward";
        static constexpr const char* gems_video_reward = "gems_video_reward";
        static constexpr const char* video_ad_delay = "video_ad_delay";
        static constexpr const char* video_per_day_count = "video_per_day_count";
    };
    static constexpr std::string_view kCacheFileName = "RemoteConfig.json";
    static constexpr double kFetchTimeoutSeconds = 10;

    enum class State { Defaults, Fetching, Activated, FetchFailed };

    // An empty address takes remoteConfigUrl from the assets' settings file, unless
    // urlFromSettings is false. Only https is fetched, plain http only on a loopback address.
    explicit FBConfig(std::string url = {}, bool urlFromSettings = true);

    void Awake() override;
    void OnDestroy() override;

    // The activated value of the key, else its registered default, else a static 0.
    static FBConfigValue GetValue(const std::string& key);
    static double GetDouble(const std::string& key) { return GetValue(key).DoubleValue(); }
    static int64_t GetLong(const std::string& key) { return GetValue(key).LongValue(); }

    State state() const { return state_; }

    // Where a fetch ends: the answer's status and body are activated, or refused with the
    // values in force kept. Public so tests and the fuzzer can hand it answers.
    void OnFetched(int status, bool transportOk, const std::string& error, const std::string& body);
    const std::string& url() const { return url_; }

private:
    void RegisterDefaults();
    void LoadCache();
    void Fetch();
    std::string CachePath() const;

    std::string url_;
    bool urlFromSettings_ = true;
    State state_ = State::Defaults;
    engine::HttpClient* http_ = nullptr;
    uint64_t requestId_ = 0;
};

}  // namespace game
