/*
 * Checks the house ad client and the worker thread that delivers its answers. A test fixes the
 * outcome in the settings, creates an ad, gives it a listener before Load, and compares the events
 * in the order they came. Answers arrive on another thread, so Sync stands between an action and
 * the look at its events, except where a delay is tested and the clock is watched. Journal records
 * what the listener hears, and Presenter records what would have been put on screen.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/ads/AdWorker.h"
#include "engine/ads/HouseAdClient.h"
#include "engine/ads/HouseAdPresenter.h"
#include "engine/core/Log.h"

using engine::ads::HouseAdClient;
using engine::ads::HouseAdSettings;
using engine::ads::ShowOutcome;
using Strings = std::vector<std::string>;

namespace {

// Keeps what the ad told, and whether it came on the test's own thread.
struct Journal {
    // Callbacks add events on the client's thread while the test reads them on its own.
    std::mutex m;
    Strings events;
    // Taken at construction, so a Journal must be made on the test's thread.
    std::thread::id main = std::this_thread::get_id();
    void Add(const std::string& e) {
        std::lock_guard lock(m);
        // The mark turns a callback on the wrong thread into a mismatch: "loaded@main" is not the
        // expected "loaded", so each comparison of events checks the thread too.
        events.push_back(e + (std::this_thread::get_id() == main ? "@main" : ""));
    }
    Strings Get() {
        std::lock_guard lock(m);
        return events;
    }
    // The callbacks keep a pointer to this Journal, so it must outlive whatever may still call
    // them.
    engine::ads::FullScreenAd::Listener Listener() {
        engine::ads::FullScreenAd::Listener l;
        l.loaded = [this](const std::string&) { Add("loaded"); };
        l.failedToLoad = [this](const std::string&) { Add("failedToLoad"); };
        l.opened = [this] { Add("opened"); };
        l.rewarded = [this] { Add("rewarded"); };
        l.closed = [this] { Add("closed"); };
        l.failedToShow = [this](const std::string&) { Add("failedToShow"); };
        return l;
    }
};

// Draws nothing and only keeps the calls, so a test can press the ad's buttons itself.
struct Presenter : engine::ads::HouseAdPresenter {
    std::vector<FullScreen> shown;
    Strings banners;
    int Present(FullScreen ad) override {
        shown.push_back(std::move(ad));
        // Tokens count from 1: the first ad gets 1, the second 2.
        return static_cast<int>(shown.size());
    }
    void Dismiss(int token) override { banners.push_back("dismiss:" + std::to_string(token)); }
    void ShowBanner(const std::string& network, float height) override {
        banners.push_back("show:" + network + ":" + std::to_string(static_cast<int>(height)));
    }
    void HideBanner(const std::string& network) override { banners.push_back("hide:" + network); }
};

HouseAdSettings With(bool fill, ShowOutcome show, double latency = 0) {
    HouseAdSettings s;
    // Goes through pointers so that the settings themselves change, not copies. Latency is in
    // seconds.
    for (auto* f : {&s.rewarded, &s.interstitial, &s.banner}) {
        f->fill = fill;
        f->show = show;
        f->latency = latency;
    }
    return s;
}

}  // namespace

TEST(HouseAdClient, LoadsAnswerOnTheClientsOwnThread) {
    engine::Log::SetEcho(false);
    for (bool fill : {true, false}) {
        HouseAdClient client("AdMob", With(fill, ShowOutcome::Reward));
        Journal j;
        auto ad = client.CreateRewarded("unit");
        ad->SetListener(j.Listener());
        ad->Load();
        client.Sync();
        EXPECT_EQ(j.Get(), Strings{fill ? "loaded" : "failedToLoad"});
        EXPECT_EQ(ad->CanShow(), fill);
    }
}

TEST(HouseAdClient, AShownAdPlaysOutAsConfigured) {
    struct Case {
        ShowOutcome show;
        bool rewarded;
        Strings events;
    };
    // A failed show must report neither opened nor closed, and closing early must skip the reward.
    const Case cases[] = {
        {ShowOutcome::Reward, true, {"loaded", "opened", "rewarded", "closed"}},
        {ShowOutcome::Close, true, {"loaded", "opened", "closed"}},
        {ShowOutcome::Fail, true, {"loaded", "failedToShow"}},
        {ShowOutcome::Reward, false, {"loaded", "opened", "closed"}},  // an interstitial rewards nothing
        {ShowOutcome::Player, true, {"loaded", "opened", "closed"}},   // no presenter: closed at once
    };
    for (const Case& c : cases) {
        HouseAdClient client("Yandex", With(true, c.show));
        Journal j;
        std::unique_ptr<engine::ads::FullScreenAd> ad;
        if (c.rewarded)
            ad = client.CreateRewarded("unit");
        else
            ad = client.CreateInterstitial("unit");
        ad->SetListener(j.Listener());
        ad->Load();
        client.Sync();
        ad->Show();
        // What follows Show is also told on the client's thread, so the journal is complete only
        // after this.
        client.Sync();
        EXPECT_EQ(j.Get(), c.events) << engine::ads::ShowOutcomeName(c.show) << (c.rewarded ? " rewarded" : " interstitial");
        EXPECT_FALSE(ad->CanShow()) << "an ad is shown once";
    }
}

TEST(HouseAdClient, ThePlayerWatchesOrClosesThroughThePresenter) {
    HouseAdClient client("AdMob", With(true, ShowOutcome::Player));
    Presenter presenter;
    // Stands for the presenter's life: the client may call the presenter only while this pointer
    // is held.
    auto alive = std::make_shared<int>(0);
    client.SetPresenter(&presenter, alive);
    Journal j;
    auto ad = client.CreateRewarded("unit");
    ad->SetListener(j.Listener());
    ad->Load();
    client.Sync();
    ad->Show();
    // There is no Sync before this, so Show itself must have called the presenter.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].rewarded);
    EXPECT_EQ(presenter.shown[0].network, "AdMob");
    EXPECT_EQ(presenter.shown[0].seconds, client.settings().rewardedSeconds);
    // Pressed here on the test's thread, yet the events must come without the "@main" mark, so the
    // client has to pass them on to its own thread.
    presenter.shown[0].onWatched();
    presenter.shown[0].onClosed();
    client.Sync();
    EXPECT_EQ(j.Get(), (Strings{"loaded", "opened", "rewarded", "closed"}));

    // Showing what is not loaded fails, and the presenter sees nothing.
    auto other = client.CreateInterstitial("unit");
    Journal k;
    other->SetListener(k.Listener());
    other->Show();
    client.Sync();
    EXPECT_EQ(k.Get(), Strings{"failedToShow"});
    EXPECT_EQ(presenter.shown.size(), 1u);
}

TEST(HouseAdClient, NothingIsToldAfterDestroy) {
    HouseAdClient client("AdMob", With(true, ShowOutcome::Reward, 0.05));
    Journal j;
    auto ad = client.CreateRewarded("unit");
    ad->SetListener(j.Listener());
    ad->Load();
    ad->Destroy();
    // The answer was due after 50 ms; waiting 80 gives a wrongly kept one time to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    client.Sync();
    EXPECT_TRUE(j.Get().empty());
}

TEST(HouseAdClient, AnAdMayOutliveItsClientAndDestroyItselfInItsOwnCallback) {
    Journal j;
    std::unique_ptr<engine::ads::RewardedAd> ad;
    std::atomic<bool> done{false};
    {
        // Nothing fills, so the ad answers with failedToLoad. The client is gone at the end of
        // this block, before the ad is even asked to load.
        HouseAdClient client("AdMob", With(false, ShowOutcome::Reward, 0.02));
        ad = client.CreateRewarded("unit");
    }
    auto* raw = ad.get();
    engine::ads::FullScreenAd::Listener l;
    // Destroy must not wait for the running callback, or it would wait for itself. The captures
    // are used once more after it, so the listener has to stay intact until it returns.
    l.failedToLoad = [&, raw](const std::string&) {
        raw->Destroy();
        done = true;
    };
    ad->SetListener(l);
    ad->Load();
    // No client is left to Sync with, so the test polls, for about a second at most (200 times 5
    // ms).
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(done.load());
    // Locals die in reverse order, so without this the flag would go before the ad whose callback
    // writes it.
    ad.reset();
}

TEST(HouseAdClient, LatencyDelaysTheAnswer) {
    HouseAdClient client("AdMob", With(true, ShowOutcome::Reward, 0.15));
    Journal j;
    auto ad = client.CreateRewarded("unit");
    ad->SetListener(j.Listener());
    auto start = std::chrono::steady_clock::now();
    ad->Load();
    // Sync does not wait for answers due later, so this returns well before the 150 ms are over.
    client.Sync();
    EXPECT_TRUE(j.Get().empty()) << "not due yet";
    while (j.Get().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Allows 10 ms of slack under the configured 150. The start was taken before Load, so the
    // whole delay is counted.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
    EXPECT_EQ(j.Get(), Strings{"loaded"});
}

TEST(HouseAdClient, ABannerShowsItsStripOnlyOnceLoaded) {
    HouseAdSettings s = With(true, ShowOutcome::Player);
    s.bannerHeight = 60;
    HouseAdClient client("Yandex", s);
    Presenter presenter;
    auto alive = std::make_shared<int>(0);
    client.SetPresenter(&presenter, alive);
    auto banner = client.CreateBanner("unit", 540);
    std::atomic<int> loaded{0};
    banner->SetListener({[&] { ++loaded; }, nullptr});
    // Nothing is loaded yet, so this must not reach the presenter.
    banner->Show();
    EXPECT_TRUE(presenter.banners.empty());
    banner->Load();
    client.Sync();
    EXPECT_EQ(loaded.load(), 1);
    banner->Show();
    banner->Hide();
    EXPECT_EQ(presenter.banners, (Strings{"show:Yandex:60", "hide:Yandex"}));
    // The height comes from the settings, the width from the call that created the banner.
    EXPECT_EQ(banner->GetSize().height, 60);
    EXPECT_EQ(banner->GetSize().width, 540);

    // A presenter that is gone is not called.
    alive.reset();
    banner->Show();
    // Still the two entries from before, so the client kept no hold of its own on the life
    // pointer.
    EXPECT_EQ(presenter.banners.size(), 2u);
}

TEST(AdWorker, RunsTasksInDueOrderAndDropsTheRestWhenDestroyed) {
    Strings order;
    std::mutex m;
    {
        engine::ads::AdWorker worker;
        auto note = [&](std::string s) {
            // The text is copied because the task runs after note has returned; the list and its
            // mutex outlive the worker, so references will do.
            return [&, s] {
                std::lock_guard lock(m);
                order.push_back(s);
            };
        };
        // Posted first but due last, so posting order alone would fail the test. The two without a
        // delay keep the order they were posted in.
        worker.Post(note("late"), 0.05);
        worker.Post(note("first"));
        worker.Post(note("second"));
        // Due in 30 seconds: leaving the block must drop it and not wait for it.
        worker.Post(note("never"), 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        worker.Sync();
    }
    // Read without the lock, since the worker is gone by now.
    EXPECT_EQ(order, (Strings{"first", "second", "late"}));
}

// Sync returns only once the running task and what it posted for now have run, also when the
// queue looked empty while the first one ran; a task due later does not hold it.
TEST(AdWorker, SyncWaitsForTheRunningTaskAndWhatItPosts) {
    engine::ads::AdWorker worker;
    std::atomic<int> ran{0};
    for (int round = 0; round < 20; ++round) {
        ran = 0;
        worker.Post([&] {
            // Keeps the first task running while Sync begins to wait and the queue is still empty.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            worker.Post([&] {
                worker.Post([&] { ++ran; });
                ++ran;
            });
            ++ran;
        });
        // Half the rounds with a task due much later still queued.
        if (round == 10) worker.Post([&] { ran += 100; }, 30);
        // Three tasks, each posted by the one before, add one apiece. From round 10 on the
        // 30-second task is queued as well; had Sync run it, the count would be 103.
        worker.Sync();
        EXPECT_EQ(ran.load(), 3) << round;
    }
}
