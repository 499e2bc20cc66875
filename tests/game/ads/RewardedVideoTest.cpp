/*
 * Checks the path of a rewarded video from network load to the feature's request, along with the
 * queue that carries the networks' answers to the main thread. Loaders and requests write into one
 * string log, so the tests compare whole sequences of calls and not single flags. VideoManager
 * starts loads and tells its registered loaders how they went, the mediation shows the ready
 * video, and Dispatcher runs queued actions during a scene frame. A test therefore plays events on
 * a fake, runs frames, and only then reads the log. The last tests use Dispatcher alone, without
 * any video.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdsFixture.h"
#include "game/ads/MediationRewardedAd.h"
#include "game/controllers/VideoReward.h"

using adsfix::AdsScene;
using adsfix::Loader;
using Strings = std::vector<std::string>;

namespace {

// A feature's request: writes its calls and the thread they came on.
class Request : public game::VideoRequest {
public:
    // The log is held by reference and has to outlive the request, which the mediation shares.
    // Build the request on the main thread, because that thread's id is what later calls are
    // compared with.
    explicit Request(Strings& log) : log_(log) {}
    std::string GetId() const override { return "free_gems"; }
    void OnReward() override { Note("reward"); }
    void OnVideoClose() override { Note("close"); }

private:
    // A call from another thread is logged as, for example, "reward@other", so the ordinary
    // comparison of the log also checks the thread.
    void Note(const std::string& what) { log_.push_back(what + (std::this_thread::get_id() == main_ ? "" : "@other")); }
    Strings& log_;
    std::thread::id main_ = std::this_thread::get_id();
};

}  // namespace

TEST(VideoManager, WithNoNetworkEveryLoaderHearsTheLoadStartThenItsFailure) {
    Strings log;
    AdsScene s(false);
    Loader a(log, "A"), b(log, "B");
    game::VideoManager::Add(&a, false);
    game::VideoManager::Add(&b, true);
    s.Frames(4);
    // Both loaders hear each step before the next one begins. One start is followed by two failure
    // reports, so a loader has to cope with hearing a failure twice.
    EXPECT_EQ(log, (Strings{"A:start", "B:start", "A:end(false)", "B:end(false)", "A:end(false)", "B:end(false)"}));
    EXPECT_FALSE(game::VideoManager::LoadInProgress());
    EXPECT_FALSE(game::VideoManager::HasVideo());
}

TEST(VideoManager, AdMobFailingThenYandexFillingIsStartFailureSuccessAndThenYandexOnly) {
    Strings log;
    AdsScene s;
    s.admob->rewarded.fill = false;
    Loader a(log);
    game::VideoManager::Add(&a, false);
    s.Frames(6);
    // The fallback to Yandex belongs to the same load: AdMob's failure is reported, but no second
    // start comes before the success.
    EXPECT_EQ(log, (Strings{"L:start", "L:end(false)", "L:end(true)"}));
    EXPECT_TRUE(game::VideoManager::HasVideo());
    // The failed load has marked AdMob as unavailable, and this is what sends the next preload
    // straight to Yandex.
    EXPECT_FALSE(s.mediation->rewarded()->AdMobAvailable());

    // The video is used up: the next preload goes to Yandex alone.
    s.mediation->ShowRewardedAd(std::make_shared<Request>(log));
    auto* shown = s.yandex->shown.load();
    ASSERT_NE(shown, nullptr);
    shown->Play({"open", "close"});
    s.Frames(2);
    // The request and the loader share this log, so the lines from the showing are dropped before
    // the next load is compared.
    log.clear();
    size_t admobLoads = s.admob->Loads().size();
    game::VideoManager::LoadVideo();
    s.Frames(4);
    EXPECT_EQ(s.admob->Loads().size(), admobLoads);
    EXPECT_EQ(s.yandex->Loads().back(), "rewarded:yandex-rewarded");
    EXPECT_EQ(log, (Strings{"L:start", "L:end(true)"}));
}

TEST(VideoManager, LoadVideoIsIgnoredWhileLoadingAndAnsweredAtOnceWhenAVideoIsReady) {
    Strings log;
    AdsScene s;
    Loader a(log);
    game::VideoManager::Add(&a, false);
    s.scene->Frame(1.f / 60);  // starts: one load asked
    ASSERT_TRUE(game::VideoManager::LoadInProgress());
    // The first load is still running, so neither call may add another one. The list below holds a
    // single rewarded load.
    game::VideoManager::LoadVideo();
    game::VideoManager::LoadVideo();
    s.Frames(4);
    EXPECT_EQ(s.admob->Loads(), (Strings{"interstitial:admob-interstitial", "rewarded:admob-rewarded"}));
    log.clear();

    game::VideoManager::LoadVideo();
    EXPECT_EQ(log, Strings{"L:end(true)"}) << "answered inside the call, without a frame";
    // Still the interstitial and the rewarded load from before: a ready video is reported without
    // asking a network again.
    EXPECT_EQ(s.admob->Loads().size(), 2u);
}

TEST(VideoManager, RegistrationsAreKeptOnceAndRemoveTakesTheOrdinaryOneFirst) {
    Strings log;
    AdsScene s(false);
    Loader a(log, "A");
    game::VideoManager::Add(&a, false);
    game::VideoManager::Add(&a, false);
    game::VideoManager::Add(&a, true);
    // Two ordinary registrations of the same loader leave one entry. The constant registration is
    // kept in its own list and does not count here.
    EXPECT_EQ(game::VideoManager::videoLoaderArray().size(), 1u);
    game::VideoManager::Remove(&a);
    EXPECT_TRUE(game::VideoManager::videoLoaderArray().empty());
    EXPECT_EQ(game::VideoManager::videoConstLoaderArray().size(), 1u);
    {
        // The loader goes out of scope before any frame runs. If its registration stayed behind,
        // the load reports below would go through a dangling pointer.
        Loader gone(log, "G");
        game::VideoManager::Add(&gone, false);
    }
    // A destroyed loader is never called.
    s.Frames(3);
    for (auto& line : log) EXPECT_EQ(line.rfind("A:", 0), 0u) << line;
}

TEST(RewardedVideo, RewardThenCloseReachTheRequestInOrderOnTheMainThreadAndTheAnalytics) {
    Strings log;
    AdsScene s;
    Strings states;
    s.scene->events().Subscribe<game::VideoReward::Event>(&states, [&](const game::VideoReward::Event& e) {
        // The type is stored as its enum number. The expected 0, 2, 1 is the order in which the
        // events came, since the value for closing is lower than the one for the reward.
        states.push_back(std::to_string(static_cast<int>(e.type)));
    });
    s.Frames(4);
    ASSERT_TRUE(game::VideoManager::HasVideo());
    s.mediation->ShowRewardedAd(std::make_shared<Request>(log));
    auto* shown = s.admob->shown.load();
    ASSERT_NE(shown, nullptr);
    shown->Play({"open", "reward", "close"});
    // After this the fake has handed over its events, so an empty log means they are waiting for a
    // frame and not that they are still on their way.
    s.admob->Sync();
    EXPECT_TRUE(log.empty()) << "nothing reaches the game before the next frame";
    s.Frame();
    EXPECT_EQ(log, (Strings{"reward", "close"}));
    EXPECT_EQ(states, (Strings{"0", "2", "1"}));  // show, rewarded, close
    Strings ads;
    // Keeps only names that begin with "ad_", so session and other events in the sink do not
    // disturb the comparison.
    for (auto& e : s.sink->Events())
        if (e.rfind("ad_", 0) == 0) ads.push_back(e);
    EXPECT_EQ(ads, (Strings{"ad_reward_start:free_gems", "ad_reward_end:free_gems"}));
}

TEST(RewardedVideo, ShowingWithNothingReadyDoesNothing) {
    Strings log;
    AdsScene s;
    s.admob->rewarded.fill = false;
    s.yandex->rewarded.fill = false;
    s.Frames(4);
    // With no video ready the request is dropped: it gets neither a reward nor a close, even after
    // further frames.
    s.mediation->ShowRewardedAd(std::make_shared<Request>(log));
    EXPECT_EQ(s.admob->shown.load(), nullptr);
    EXPECT_EQ(s.yandex->shown.load(), nullptr);
    s.Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST(RewardedVideo, ClosingEarlyPaysNothing) {
    Strings log;
    AdsScene t;
    t.Frames(4);
    t.mediation->ShowRewardedAd(std::make_shared<Request>(log));
    // Without a "reward" event the request hears only the close, so a feature must not pay when
    // the video closes.
    t.admob->shown.load()->Play({"open", "close"});
    t.Frames(1);
    EXPECT_EQ(log, Strings{"close"});
}

TEST(Dispatcher, AnActionQueuedByARunningActionWaitsForTheNextFrame) {
    AdsScene s(false, false);
    Strings log;
    game::Dispatcher::RunOnMainThread([&] {
        log.push_back("first");
        // Queued while the first action is running, so it belongs to the next frame. If it ran in
        // the same one, an action that queues itself again could keep a frame from ending.
        game::Dispatcher::RunOnMainThread([&] { log.push_back("second"); });
    });
    s.scene->Frame(1.f / 60);
    EXPECT_EQ(log, Strings{"first"});
    s.scene->Frame(1.f / 60);
    EXPECT_EQ(log, (Strings{"first", "second"}));
}

TEST(Dispatcher, ActionsFromManyThreadsAllRunOnTheMainThreadInTheirOwnOrder) {
    AdsScene s(false, false);
    constexpr int kThreads = 4, kEach = 200;
    // Written without a lock, which is sound only if the actions all run on one thread. The atomic
    // counter beside it checks exactly that.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    const auto mainId = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                game::Dispatcher::RunOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[static_cast<size_t>(t)].push_back(i);
                });
        });
    // Frames run while the threads are still queueing.
    for (int f = 0; f < 50; ++f) s.scene->Frame(1.f / 60);
    for (auto& th : threads) th.join();
    // After the join nothing more can be queued, so one frame has to empty whatever the fifty
    // earlier frames left behind.
    s.scene->Frame(1.f / 60);
    EXPECT_EQ(offMain.load(), 0);
    for (auto& v : seen) {
        // Each thread's 200 numbers must arrive complete and ascending. How the four threads mix
        // with each other is left open.
        ASSERT_EQ(v.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(v[static_cast<size_t>(i)], i);
    }
}

TEST(Dispatcher, AThrowingActionDoesNotTakeTheRestOfItsBatch) {
    AdsScene s(false, false);
    bool ran = false;
    // The exception must stay inside the dispatcher: it may neither leave the frame nor stop the
    // action queued behind it.
    game::Dispatcher::RunOnMainThread([] { throw std::runtime_error("boom"); });
    game::Dispatcher::RunOnMainThread([&] { ran = true; });
    s.scene->Frame(1.f / 60);
    EXPECT_TRUE(ran);
}
