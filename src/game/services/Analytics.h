#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/BoosterID.h"
#include "game/services/AnalyticsSink.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// The game's whole analytics vocabulary: one operation per event, so that no other code spells
// an event or parameter name. The component reports the launch and the session when it is
// created; everything else is static and may be called from anywhere (the ad events also from
// the ad networks' threads). With no sink installed events are dropped; without a preference
// store every run counts as the first.
class Analytics : public engine::Component {
public:
    struct Events {
        static constexpr const char* first_open = "first_launch";
        static constexpr const char* session_start = "session_begin";
        static constexpr const char* open_cat = "open_cat";
        static constexpr const char* ad_reward_start = "ad_reward_start";
        static constexpr const char* ad_reward_end = "ad_reward_end";
        static constexpr const char* ad_interstitial_show = "ad_interstitial_show";
        static constexpr const char* shop_open = "shop_open";
        static constexpr const char* shop_buy = "shop_buy";
        static constexpr const char* upgrade_open = "upgrade_open";
        static constexpr const char* upgrade_buy = "upgrade_buy";
        static constexpr const char* achievement_open = "achievement_open";
        static constexpr const char* achievement_unlock = "achievement_unlock";
        static constexpr const char* achievement_get = "achievement_get";
        static constexpr const char* booster_open = "booster_open";
        static constexpr const char* booster_buy = "booster_buy";
        static constexpr const char* exchanger_buy = "exchanger_buy";
        static constexpr const char* menu_pedia = "menu_pedia";
        static constexpr const char* menu_status = "menu_status";
        static constexpr const char* menu_like = "menu_like";
        static constexpr const char* open_like_url = "open_like_url";
        static constexpr const char* menu_more_games = "menu_more_games";
        static constexpr const char* open_more_games_url = "open_more_games_url";
        static constexpr const char* menu_options = "menu_options";
        static constexpr const char* map_open = "map_open";
        static constexpr const char* planet_buy = "planet_buy";
        static constexpr const char* planet_select = "planet_select";
        static constexpr const char* mission_open = "mission_open";
        static constexpr const char* mission_start = "mission_start";
        static constexpr const char* mission_reward = "mission_reward";
        static constexpr const char* video_x2_open = "video_x2_open";
        static constexpr const char* video_gem_open = "video_gem_open";
        static constexpr const char* zone_change = "zone_change";
        static constexpr const char* rating_yes = "rating_yes";
        static constexpr const char* rating_no = "rating_no";
        static constexpr const char* planet_level_up = "planet_level_up";
        static constexpr const char* get_date_from_internet = "get_date_from_internet";
    };
    struct Property {
        static constexpr const char* id = "id";
        static constexpr const char* planetId = "planetId";
        static constexpr const char* currency = "currency";
        static constexpr const char* date = "date";
    };
    struct UserProperty {
        static constexpr const char* money = "money";
        static constexpr const char* gems = "gems";
        static constexpr const char* income = "income";
    };
    // Preference-store counters.
    static constexpr const char* kFirstLaunchKey = "first_launch";
    static constexpr const char* kSessionKey = "session_begin";
    static constexpr const char* kDateEventsKey = "get_date_from_internet";
    static constexpr int64_t kMaxDateEvents = 10;

    // Named parameters in the order added; adding a name again replaces its value in place.
    class Bundle {
    public:
        using Value = std::variant<std::monostate, std::string, int64_t, double>;

        Bundle& Clear();
        Bundle& Add(const std::string& name, std::string text);
        Bundle& Add(const std::string& name, const char* text) { return Add(name, std::string(text ? text : "")); }
        Bundle& Add(const std::string& name, int64_t integer);
        Bundle& Add(const std::string& name, int integer) { return Add(name, static_cast<int64_t>(integer)); }
        Bundle& Add(const std::string& name, double value);
        const std::vector<std::pair<std::string, Value>>& BuildMap() const { return tmp; }
        std::vector<AnalyticsSink::Parameter> BuildParamsArray() const;

    private:
        Bundle& Put(const std::string& name, Value value);
        std::vector<std::pair<std::string, Value>> tmp;
    };

    // Where events go. When none is installed the component, on waking, installs a file sink
    // in the data directory (and removes it again when destroyed).
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);
    static std::shared_ptr<AnalyticsSink> GetSink();

    void Awake() override;
    void OnDestroy() override;

    static void SendEvent(const std::string& name);
    static void SendEvent(const std::string& name, const Bundle& bundle);
    static void UpdateUserNumberAttribute(const std::string& name, double value);
    // The number to the hundredth, in its shortest text ("1500", "0.1", "1211116.48", "1e+20").
    static std::string NumberText(double value);

    static void FirstOpen();
    static void SessionStart();
    static void OpenCat(const std::string& id, int planetIndex);
    static void AdRewardStart(const std::string& id);
    static void AdRewardEnd(const std::string& id);
    static void AdInterstitialShow();
    static void ShopOpen();
    static void ShopBuy(const std::string& id, const std::string& currency, const std::string& planetId);
    static void UpgradeOpen();
    static void UpgradeBuy(const std::string& id, const std::string& currency, const std::string& planetId);
    static void AchievementOpen();
    static void AchievementUnlock(const std::string& id);
    static void AchievementGet(const std::string& id);
    static void BoosterOpen();
    static void BoosterBuy(BoosterID id);
    static void ExchangerBuy(const std::string& id);
    static void MenuPedia();
    static void MenuStatus();
    static void MenuLike();
    static void OpenLikeUrl();
    static void MenuMoreGames();
    static void OpenMoreGamesUrl();
    static void MenuOptions();
    static void MapOpen();
    static void PlanetBuy(const std::string& id);
    static void PlanetSelect(const std::string& id);
    static void MissionOpen();
    static void MissionStart(const std::string& id);
    static void MissionReward(const std::string& id);
    static void VideoX2Open();
    static void VideoGemOpen();
    static void ZoneChange(int id, const std::string& planetId);
    static void RatingYes();
    static void RatingNo();
    static void PlanetLevelUp(const std::string& id);
    // Sent for the first kMaxDateEvents successful time requests of an installation only.
    static void GetTimeFromInternet(const std::string& date);

    static void MoneyAmount(double count);
    static void GemsAmount(double count);
    static void Income(double count);

    static const char* BoosterName(BoosterID id);

private:
    bool ownsSink_ = false;
};

}  // namespace game
