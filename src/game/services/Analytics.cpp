#include "game/services/Analytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Services.h"
#include "game/services/AnalyticsFileSink.h"
#include "game/utils/GameUtils.h"

namespace game {

namespace {

// One state for the process, shared by the Analytics instances and the helpers below. The
// preference pointer and deferSave have no lock, so the counters belong on one thread.
struct State {
    std::mutex sinkMutex;
    std::shared_ptr<AnalyticsSink> sink;
    // The shared bundle is refilled under this lock, so an ad event from another thread never
    // mixes its parameters with a main-thread event's.
    std::mutex bundleMutex;
    Analytics::Bundle bundleInstance;
    engine::PreferenceStore* preferences = nullptr;
    bool deferSave = false;
};

State& S() {
    static State state;
    return state;
}

// The bundle lock is held until the sink has returned. It is not recursive, so neither `fill` nor
// a sink's LogEvent may send an event through SendWith in turn: that would wait for itself.
template <class Fill>
void SendWith(const char* name, Fill fill) {
    State& s = S();
    std::lock_guard lock(s.bundleMutex);
    s.bundleInstance.Clear();
    fill(s.bundleInstance);
    Analytics::SendEvent(name, s.bundleInstance);
}

void SendId(const char* name, const std::string& id) {
    SendWith(name, [&](Analytics::Bundle& b) { b.Add(Analytics::Property::id, id); });
}

// Without a store a counter reads 0, so each start then looks like the first and gets session id
// 1.
int64_t ReadCounter(const char* key) {
    auto* prefs = S().preferences;
    return prefs ? prefs->GetInt(key, 0) : 0;
}

void SaveCounters() {
    auto* prefs = S().preferences;
    std::string error;
    if (prefs && !prefs->Save(&error)) engine::Log::Info("Analytics: counters not saved: " + error);
}

// Saved at once: a counter lost to a crash would repeat "first_launch" or a session id.
void StoreCounter(const char* key, int64_t value) {
    auto* prefs = S().preferences;
    if (!prefs) return;
    prefs->SetInt(key, value);
    if (!S().deferSave) SaveCounters();
}

}  // namespace

// --- Bundle

Analytics::Bundle& Analytics::Bundle::Clear() {
    tmp.clear();
    return *this;
}

// Names stay unique: a repeated name takes the new value but keeps its first place. Adding id=a,
// planet=b, id=c gives id=c, planet=b.
Analytics::Bundle& Analytics::Bundle::Put(const std::string& name, Value value) {
    for (auto& entry : tmp) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return *this;
        }
    }
    tmp.emplace_back(name, std::move(value));
    return *this;
}

Analytics::Bundle& Analytics::Bundle::Add(const std::string& name, std::string text) { return Put(name, std::move(text)); }
Analytics::Bundle& Analytics::Bundle::Add(const std::string& name, int64_t integer) { return Put(name, integer); }
Analytics::Bundle& Analytics::Bundle::Add(const std::string& name, double value) { return Put(name, value); }

// Copies the names and values, so the bundle can be refilled without touching a list already
// handed out. std::visit puts whichever type is held into the parameter.
std::vector<AnalyticsSink::Parameter> Analytics::Bundle::BuildParamsArray() const {
    std::vector<AnalyticsSink::Parameter> out;
    out.reserve(tmp.size());
    for (const auto& [name, value] : tmp) {
        AnalyticsSink::Parameter p{name, {}};
        std::visit([&](const auto& v) { p.value = v; }, value);
        out.push_back(std::move(p));
    }
    return out;
}

// --- sink and lifecycle

void Analytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    std::lock_guard lock(S().sinkMutex);
    S().sink = std::move(sink);
}

// Hands out a reference of its own, so the sink outlives the call it is used for even if another
// thread replaces it meanwhile, and it logs without the sink lock held.
std::shared_ptr<AnalyticsSink> Analytics::GetSink() {
    std::lock_guard lock(S().sinkMutex);
    return S().sink;
}

void Analytics::Awake() {
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    S().preferences = services ? services->preferences : nullptr;
    // A sink set beforehand is kept and not owned, so OnDestroy leaves it in place. With neither a
    // sink nor a data directory, events go nowhere.
    if (!GetSink() && services && !services->dataDir.empty()) {
        SetSink(std::make_shared<AnalyticsFileSink>(services->dataDir + "/" + std::string(AnalyticsFileSink::kFileName)));
        ownsSink_ = true;
    }
    // One write of the store for both start-up counters.
    S().deferSave = true;
    FirstOpen();
    SessionStart();
    S().deferSave = false;
    SaveCounters();
}

void Analytics::OnDestroy() {
    if (ownsSink_) SetSink(nullptr);
    ownsSink_ = false;
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    // Lets go of the store only if it is still this scene's: another Analytics may have put in its
    // own since.
    if (services && S().preferences == services->preferences) S().preferences = nullptr;
}

// --- sending

void Analytics::SendEvent(const std::string& name) {
    if (auto sink = GetSink()) sink->LogEvent(name, {});
}

void Analytics::SendEvent(const std::string& name, const Bundle& bundle) {
    if (auto sink = GetSink()) sink->LogEvent(name, bundle.BuildParamsArray());
}

std::string Analytics::NumberText(double value) { return GameUtils::ShortNumber(value, 2); }

void Analytics::UpdateUserNumberAttribute(const std::string& name, double value) {
    if (auto sink = GetSink()) sink->SetUserProperty(name, NumberText(value));
}

// --- the vocabulary

void Analytics::FirstOpen() {
    // Any nonzero value counts as done, and the mark is set before sending, so one store yields
    // the event once.
    if (ReadCounter(kFirstLaunchKey) != 0) return;
    StoreCounter(kFirstLaunchKey, 1);
    SendEvent(Events::first_open);
}

void Analytics::SessionStart() {
    // A hand-edited store may hold anything; the counter never wraps past its top.
    const int64_t last = std::max<int64_t>(ReadCounter(kSessionKey), 0);
    const int64_t session = last == std::numeric_limits<int64_t>::max() ? last : last + 1;
    StoreCounter(kSessionKey, session);
    SendWith(Events::session_start, [&](Bundle& b) { b.Add(Property::id, session); });
}

void Analytics::OpenCat(const std::string& id, int planetIndex) {
    // The index counts from 0 and the name from 1: index 0 is sent as Planet1.
    SendWith(Events::open_cat, [&](Bundle& b) {
        b.Add(Property::id, id).Add(Property::planetId, "Planet" + std::to_string(planetIndex + 1));
    });
}

void Analytics::AdRewardStart(const std::string& id) { SendId(Events::ad_reward_start, id); }
void Analytics::AdRewardEnd(const std::string& id) { SendId(Events::ad_reward_end, id); }
void Analytics::AdInterstitialShow() { SendEvent(Events::ad_interstitial_show); }
void Analytics::ShopOpen() { SendEvent(Events::shop_open); }

void Analytics::ShopBuy(const std::string& id, const std::string& currency, const std::string& planetId) {
    SendWith(Events::shop_buy, [&](Bundle& b) {
        b.Add(Property::id, id).Add(Property::currency, currency).Add(Property::planetId, planetId);
    });
}

void Analytics::UpgradeOpen() { SendEvent(Events::upgrade_open); }

void Analytics::UpgradeBuy(const std::string& id, const std::string& currency, const std::string& planetId) {
    SendWith(Events::upgrade_buy, [&](Bundle& b) {
        b.Add(Property::id, id).Add(Property::currency, currency).Add(Property::planetId, planetId);
    });
}

void Analytics::AchievementOpen() { SendEvent(Events::achievement_open); }
void Analytics::AchievementUnlock(const std::string& id) { SendId(Events::achievement_unlock, id); }
void Analytics::AchievementGet(const std::string& id) { SendId(Events::achievement_get, id); }
void Analytics::BoosterOpen() { SendEvent(Events::booster_open); }
// Sends a name rather than the enum's number, so reordering BoosterID leaves the reported ids
// alone.
void Analytics::BoosterBuy(BoosterID id) { SendId(Events::booster_buy, BoosterName(id)); }
void Analytics::ExchangerBuy(const std::string& id) { SendId(Events::exchanger_buy, id); }
void Analytics::MenuPedia() { SendEvent(Events::menu_pedia); }
void Analytics::MenuStatus() { SendEvent(Events::menu_status); }
void Analytics::MenuLike() { SendEvent(Events::menu_like); }
void Analytics::OpenLikeUrl() { SendEvent(Events::open_like_url); }
void Analytics::MenuMoreGames() { SendEvent(Events::menu_more_games); }
void Analytics::OpenMoreGamesUrl() { SendEvent(Events::open_more_games_url); }
void Analytics::MenuOptions() { SendEvent(Events::menu_options); }
void Analytics::MapOpen() { SendEvent(Events::map_open); }
void Analytics::PlanetBuy(const std::string& id) { SendId(Events::planet_buy, id); }
void Analytics::PlanetSelect(const std::string& id) { SendId(Events::planet_select, id); }
void Analytics::MissionOpen() { SendEvent(Events::mission_open); }
void Analytics::MissionStart(const std::string& id) { SendId(Events::mission_start, id); }
void Analytics::MissionReward(const std::string& id) { SendId(Events::mission_reward, id); }
void Analytics::VideoX2Open() { SendEvent(Events::video_x2_open); }
void Analytics::VideoGemOpen() { SendEvent(Events::video_gem_open); }

void Analytics::ZoneChange(int id, const std::string& planetId) {
    SendWith(Events::zone_change, [&](Bundle& b) { b.Add(Property::id, id).Add(Property::planetId, planetId); });
}

void Analytics::RatingYes() { SendEvent(Events::rating_yes); }
void Analytics::RatingNo() { SendEvent(Events::rating_no); }
void Analytics::PlanetLevelUp(const std::string& id) { SendId(Events::planet_level_up, id); }

void Analytics::GetTimeFromInternet(const std::string& date) {
    int64_t sent = ReadCounter(kDateEventsKey);
    // The count lives in the store, so the limit holds across launches. With `sent` at
    // kMaxDateEvents - 1 the last event goes out and the counter reaches the limit.
    if (sent >= kMaxDateEvents) return;
    SendWith(Events::get_date_from_internet, [&](Bundle& b) { b.Add(Property::date, date); });
    StoreCounter(kDateEventsKey, sent + 1);
}

// These three are user properties, not events: they go out as text through NumberText and bypass
// the bundle.
void Analytics::MoneyAmount(double count) { UpdateUserNumberAttribute(UserProperty::money, count); }
void Analytics::GemsAmount(double count) { UpdateUserNumberAttribute(UserProperty::gems, count); }
void Analytics::Income(double count) { UpdateUserNumberAttribute(UserProperty::income, count); }

const char* Analytics::BoosterName(BoosterID id) {
    switch (id) {
        case BoosterID::DoubleCoin: return "DoubleCoin";
        case BoosterID::DiscountShop: return "DiscountShop";
        case BoosterID::BoxTime: return "BoxTime";
    }
    // Reached by a value without a case above; a new booster needs its own case, or it is reported
    // as Unknown.
    return "Unknown";
}

}  // namespace game
