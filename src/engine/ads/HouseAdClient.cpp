/*
 * Simulates an ad network: settings decide whether a load fills, how long it takes and how a show
 * ends. Calls change an ad's phase at once, and the listener hears of it from a task on the shared
 * worker thread. Ads hold the Core by shared pointer and so keep the worker alive after the client
 * is gone, while tasks hold the ad's state weakly and do nothing once it has gone. A presenter,
 * when set and alive, puts the ad on screen and reports back through callbacks.
 */
#include "engine/ads/HouseAdClient.h"

#include "engine/ads/AdWorker.h"
#include "engine/ads/HouseAdPresenter.h"
#include "engine/core/Log.h"

namespace engine::ads {

// What the client and all its ads share. The settings are filled in before an ad can be created
// and are read by the callers, not by worker tasks, which get copies of the values they need.
struct HouseAdClient::Core {
    std::string name;
    HouseAdSettings settings;
    // Set and read on the main thread only.
    HouseAdPresenter* presenter = nullptr;
    // Expires with the presenter's owner, after which Presenter() gives null and the raw pointer
    // is not followed.
    std::weak_ptr<const void> presenterAlive;
    AdWorker worker;

    HouseAdPresenter* Presenter() const { return presenterAlive.expired() ? nullptr : presenter; }
};

namespace {

using Core = HouseAdClient::Core;

// One full-screen ad's state, shared with the tasks on the client's thread.
struct FullState {
    // A load goes Empty, Loading, then Loaded, or back to Empty without a fill. A show goes from
    // Loaded to Shown and then Used, or straight to Used when it fails. Used can be left only by
    // another Load.
    enum class Phase { Empty, Loading, Loaded, Shown, Used };
    // Recursive because a listener may call back into its own ad, even destroy it, on the thread
    // that already holds the lock. Where both locks are needed, this one is taken before `mutex`.
    std::recursive_mutex callback;  // held while a listener runs, and by Destroy
    bool destroyed = false;         // guarded by `callback`
    FullScreenAd::Listener listener;
    std::mutex mutex;
    Phase phase = Phase::Empty;
    // The presenter's handle for the ad on screen; 0 means there is nothing to dismiss.
    int token = 0;
};

// Serves both formats: the base class fixes the type the caller sees, and `rewarded` picks the
// settings and whether a reward is reported.
template <class Base>
class HouseFullScreenAd : public Base {
public:
    HouseFullScreenAd(std::shared_ptr<Core> core, bool rewarded, std::string unitId)
        : core_(std::move(core)), rewarded_(rewarded), unitId_(std::move(unitId)) {}
    ~HouseFullScreenAd() override { Destroy(); }

    void SetListener(FullScreenAd::Listener listener) override {
        std::lock_guard lock(s_->callback);
        s_->listener = std::move(listener);
    }

    void Load() override {
        {
            std::lock_guard lock(s_->mutex);
            // An ad on screen must keep its phase until it closes, so this Load is dropped without
            // a listener call.
            if (s_->phase == FullState::Phase::Shown) return;
            // Loading again over a Loaded ad makes CanShow false until the new answer comes.
            s_->phase = FullState::Phase::Loading;
        }
        const HouseAdFormat& f = format();
        const bool fill = f.fill;
        // A strong reference would keep the state alive for the whole latency after the ad itself
        // was deleted.
        std::weak_ptr<FullState> weak = s_;
        const std::string info = core_->name + " house ad " + unitId_;
        core_->worker.Post(
            [weak, fill, info] {
                auto s = weak.lock();
                if (!s) return;
                {
                    std::lock_guard lock(s->mutex);
                    // Two Loads in a row post two tasks; the first one settles the phase and the
                    // second stops here, so the listener gets one answer.
                    if (s->phase != FullState::Phase::Loading) return;
                    s->phase = fill ? FullState::Phase::Loaded : FullState::Phase::Empty;
                }
                // The phase is set and its lock released before the listener runs, so a `loaded`
                // handler can call Show right away.
                Call(s, [&](FullScreenAd::Listener& l) {
                    if (fill && l.loaded) l.loaded(info);
                    if (!fill && l.failedToLoad) l.failedToLoad("no fill");
                });
            },
            f.latency);
    }

    bool CanShow() const override {
        std::lock_guard lock(s_->mutex);
        return s_->phase == FullState::Phase::Loaded;
    }

    // Every path reports through the worker, never from inside Show. The tasks are posted without
    // delay and run in posting order, so `opened` comes before `rewarded`, and `rewarded` before
    // `closed`.
    void Show() override {
        const ShowOutcome outcome = format().show;
        {
            std::lock_guard lock(s_->mutex);
            if (s_->phase != FullState::Phase::Loaded) {
                Post([](FullScreenAd::Listener& l) {
                    if (l.failedToShow) l.failedToShow("no ad is loaded");
                });
                return;
            }
            // The phase leaves Loaded under the same lock that checked it, so one load can be
            // shown only once.
            s_->phase = outcome == ShowOutcome::Fail ? FullState::Phase::Used : FullState::Phase::Shown;
        }
        if (outcome == ShowOutcome::Fail) {
            Post([](FullScreenAd::Listener& l) {
                if (l.failedToShow) l.failedToShow("the ad could not open");
            });
            return;
        }
        Post([](FullScreenAd::Listener& l) {
            if (l.opened) l.opened();
        });
        // With no living presenter the Player outcome falls through to the end of the method,
        // where it counts as closed early: `opened`, then `closed`, and no reward.
        HouseAdPresenter* presenter = core_->Presenter();
        if (outcome == ShowOutcome::Player && presenter) {
            std::weak_ptr<FullState> weak = s_;
            std::shared_ptr<Core> core = core_;
            HouseAdPresenter::FullScreen ad;
            ad.network = core_->name;
            ad.rewarded = rewarded_;
            ad.seconds = rewarded_ ? core_->settings.rewardedSeconds : core_->settings.interstitialSeconds;
            const bool rewarded = rewarded_;
            // The callbacks may outlive the ad object, so they carry the core and a weak state
            // instead of `this`.
            ad.onWatched = [weak, core, rewarded] {
                if (!rewarded) return;
                Post(core, weak, [](FullScreenAd::Listener& l) {
                    if (l.rewarded) l.rewarded();
                });
            };
            // The state is marked Used before `closed` is posted, so a handler that loads the next
            // ad finds it no longer Shown.
            ad.onClosed = [weak, core] {
                if (auto s = weak.lock()) {
                    std::lock_guard lock(s->mutex);
                    s->phase = FullState::Phase::Used;
                    s->token = 0;
                }
                Post(core, weak, [](FullScreenAd::Listener& l) {
                    if (l.closed) l.closed();
                });
            };
            int token = presenter->Present(std::move(ad));
            std::lock_guard lock(s_->mutex);
            // If the ad was closed before Present returned, the phase is already Used and the
            // token is stale, so it is not kept.
            if (s_->phase == FullState::Phase::Shown) s_->token = token;
            return;
        }
        // Played out by itself: watched to the end, or closed early.
        {
            std::lock_guard lock(s_->mutex);
            s_->phase = FullState::Phase::Used;
        }
        // A reward needs both the Reward outcome and the rewarded format; an interstitial with
        // that outcome just closes.
        const bool reward = outcome == ShowOutcome::Reward && rewarded_;
        Post([reward](FullScreenAd::Listener& l) {
            if (reward && l.rewarded) l.rewarded();
            if (l.closed) l.closed();
        });
    }

    void Hide() override {
        int token = 0;
        {
            // The token is copied and the lock released before Dismiss, because the close callback
            // takes the same lock.
            std::lock_guard lock(s_->mutex);
            token = s_->token;
        }
        if (token)
            if (HouseAdPresenter* p = core_->Presenter()) p->Dismiss(token);
    }

    // Taking `callback` waits for a listener running on another thread to finish; once the flag is
    // set, Call lets no later one start. Repeated calls return early, so the destructor can follow
    // an explicit Destroy.
    void Destroy() override {
        int token = 0;
        {
            std::lock_guard lock(s_->callback);
            if (s_->destroyed) return;
            s_->destroyed = true;
            std::lock_guard inner(s_->mutex);
            token = s_->token;
            s_->token = 0;
        }
        // Dismiss may be called from any thread; its close is not reported any more.
        if (token && core_->presenter && !core_->presenterAlive.expired()) core_->presenter->Dismiss(token);
    }

private:
    const HouseAdFormat& format() const { return rewarded_ ? core_->settings.rewarded : core_->settings.interstitial; }

    // The single gate for this ad's listener calls: the flag is checked and the listener run under
    // one lock, so Destroy cannot slip in between.
    template <class F>
    static void Call(const std::shared_ptr<FullState>& s, F&& f) {
        std::lock_guard lock(s->callback);
        if (s->destroyed) return;
        f(s->listener);
    }
    // Static so that presenter callbacks can use it without the ad; if the state is gone by the
    // time the task runs, nothing is called.
    template <class F>
    static void Post(const std::shared_ptr<Core>& core, std::weak_ptr<FullState> weak, F f) {
        core->worker.Post([weak, f] {
            if (auto s = weak.lock()) Call(s, f);
        });
    }
    template <class F>
    void Post(F f) {
        Post(core_, s_, std::move(f));
    }

    std::shared_ptr<Core> core_;
    bool rewarded_;
    std::string unitId_;
    std::shared_ptr<FullState> s_ = std::make_shared<FullState>();
};

struct BannerState {
    std::recursive_mutex callback;
    bool destroyed = false;
    BannerAd::Listener listener;
    // Written on the worker thread and read by Show on the main thread without the callback lock,
    // hence atomic.
    std::atomic<bool> loaded{false};
    bool shown = false;  // main thread
};

// A banner has no phases, just a loaded flag set by the worker and a shown flag kept by the main
// thread. Its size is known before any load, from the given width and the height in the settings.
class HouseBannerAd : public BannerAd {
public:
    HouseBannerAd(std::shared_ptr<Core> core, float width) : core_(std::move(core)), width_(width) {}
    ~HouseBannerAd() override { Destroy(); }

    void SetListener(Listener listener) override {
        std::lock_guard lock(s_->callback);
        s_->listener = std::move(listener);
    }
    void Load() override {
        const HouseAdFormat& f = core_->settings.banner;
        const bool fill = f.fill;
        std::weak_ptr<BannerState> weak = s_;
        core_->worker.Post(
            [weak, fill] {
                auto s = weak.lock();
                if (!s) return;
                // Held from the check through the listener call, so Destroy on another thread
                // waits for that call to end.
                std::lock_guard lock(s->callback);
                if (s->destroyed) return;
                s->loaded = fill;
                if (fill && s->listener.loaded) s->listener.loaded();
                if (!fill && s->listener.failedToLoad) s->listener.failedToLoad("no fill");
            },
            f.latency);
    }
    void Show() override {
        // A Show before the load has filled is not remembered; it has to be called again after
        // `loaded`.
        if (!s_->loaded) return;
        s_->shown = true;
        if (HouseAdPresenter* p = core_->Presenter()) p->ShowBanner(core_->name, core_->settings.bannerHeight);
    }
    void Hide() override {
        // Keeps a banner that was never shown from hiding a strip under the same network name,
        // which is all the presenter is given.
        if (!s_->shown) return;
        s_->shown = false;
        if (HouseAdPresenter* p = core_->Presenter()) p->HideBanner(core_->name);
    }
    void Destroy() override {
        {
            std::lock_guard lock(s_->callback);
            if (s_->destroyed) return;
            s_->destroyed = true;
        }
        // Runs after the lock is released, so the presenter is not called while listener calls are
        // blocked.
        Hide();
    }
    Size GetSize() const override { return {width_, core_->settings.bannerHeight}; }

private:
    std::shared_ptr<Core> core_;
    float width_;
    std::shared_ptr<BannerState> s_ = std::make_shared<BannerState>();
};

}  // namespace

HouseAdClient::HouseAdClient(std::string name, HouseAdSettings settings) : core_(std::make_shared<Core>()) {
    core_->name = std::move(name);
    core_->settings = settings;
}

HouseAdClient::~HouseAdClient() = default;

std::string HouseAdClient::Name() const { return core_->name; }

std::unique_ptr<RewardedAd> HouseAdClient::CreateRewarded(const std::string& unitId) {
    return std::make_unique<HouseFullScreenAd<RewardedAd>>(core_, true, unitId);
}

std::unique_ptr<InterstitialAd> HouseAdClient::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<HouseFullScreenAd<InterstitialAd>>(core_, false, unitId);
}

std::unique_ptr<BannerAd> HouseAdClient::CreateBanner(const std::string&, float width) {
    return std::make_unique<HouseBannerAd>(core_, width);
}

// Ads look the presenter up through the core at each use, so a change also reaches those created
// earlier.
void HouseAdClient::SetPresenter(HouseAdPresenter* presenter, std::weak_ptr<const void> alive) {
    core_->presenter = presenter;
    core_->presenterAlive = std::move(alive);
}

// Returns once tasks due by now have run; a load whose latency has not passed is still pending
// afterwards.
void HouseAdClient::Sync() { core_->worker.Sync(); }

const HouseAdSettings& HouseAdClient::settings() const { return core_->settings; }

}  // namespace engine::ads
