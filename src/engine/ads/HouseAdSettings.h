#pragma once
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::ads {

// What a shown house ad does: wait for the player, or play out by itself (watched to the end,
// closed early, or failing to open) for tests and scripted runs.
enum class ShowOutcome { Player, Reward, Close, Fail };

const char* ShowOutcomeName(ShowOutcome outcome);

// How one format of a house-ad network answers.
struct HouseAdFormat {
    bool fill = true;      // a load brings an ad; false: every load fails
    double latency = 0;    // seconds from a load to its answer
    ShowOutcome show = ShowOutcome::Player;
};

struct HouseAdSettings {
    HouseAdFormat rewarded, interstitial, banner;
    float rewardedSeconds = 5;      // the video's length: the reward is earned when it has run
    float interstitialSeconds = 3;  // an interstitial can be closed after this long
    float bannerHeight = 50;        // canvas units

    // Reads {"fill", "latency", "show", "rewardedSeconds", "interstitialSeconds", "bannerHeight",
    // and per-format objects "rewarded", "interstitial", "banner" with the first three}; what is
    // absent keeps its value. Returns an error naming the key, or empty.
    std::string Read(const nlohmann::json& object, const std::string& where);
    // One LIST item's key and value for a format (null: all three); an error or empty.
    std::string Set(HouseAdFormat* format, const std::string& key, const std::string& value);
};

// Applies a --ads LIST to the named networks' settings: comma-separated TARGET.KEY=VALUE with
// TARGET a network name or "all", optionally followed by ".rewarded", ".interstitial" or
// ".banner"; KEY one of fill (yes|no), latency (seconds), show (player|reward|close|fail),
// seconds (the countdown), height (the banner's). Returns an error naming the item, or empty;
// on an error nothing is changed.
std::string ApplyAdsOverrides(const std::string& list, std::map<std::string, HouseAdSettings>& networks);

}  // namespace engine::ads
