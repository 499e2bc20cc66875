#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdNetworkClient.h"

// An ad network whose answers the test decides, delivered on the network's own thread.
class FakeAdNetwork : public engine::ads::AdNetworkClient {
public:
    // Copied into an ad when it is created, so a later change affects only new ads. fill decides
    // between the loaded and failedToLoad callbacks.
    struct Format {
        bool fill = true;
        float bannerHeight = 50;
    };
    Format rewarded, interstitial, banner;
    std::vector<std::string> loads;  // "rewarded:<unit>" per load asked, in order

    explicit FakeAdNetwork(std::string name) : name_(std::move(name)), worker_([this] { Run(); }) {}
    ~FakeAdNetwork() override {
        {
            // The worker leaves only once the queue is empty, so tasks already posted still run
            // before join returns.
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        worker_.join();
    }

    std::string Name() const override { return name_; }

    // Runs fn on the network's thread.
    void Post(std::function<void()> fn) {
        {
            std::lock_guard lock(m_);
            tasks_.push_back(std::move(fn));
        }
        cv_.notify_all();
    }
    // Waits until every posted task has run.
    void Sync() {
        std::unique_lock lock(m_);
        // An empty queue is not enough, as the last task may still be running; busy_ covers that.
        // Calling this from the network's own thread would wait forever, because the calling task
        // keeps busy_ set.
        idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
    }
    std::vector<std::string> Loads() {
        std::lock_guard lock(m_);
        return loads;
    }

    class Ad : public engine::ads::RewardedAd {
    public:
        Ad(FakeAdNetwork& net, const Format& f) : net_(net), fill_(f.fill) {}
        void SetListener(Listener l) override { l_ = std::move(l); }
        void Load() override {
            net_.Post([this, alive = alive_] {
                std::lock_guard lock(*alive);
                if (!*alive->flag) return;
                if (fill_) {
                    loaded_ = true;
                    if (l_.loaded) l_.loaded("fake response");
                } else if (l_.failedToLoad) {
                    l_.failedToLoad("no fill");
                }
            });
        }
        bool CanShow() const override { return loaded_ && !shown_; }
        void Show() override {
            shown_ = true;
            net_.shown = this;
        }
        void Hide() override {}
        void Destroy() override {
            std::lock_guard lock(*alive_);
            *alive_->flag = false;
            if (net_.shown == this) net_.shown = nullptr;
        }
        // Plays events of the shown ad on the network's thread.
        void Play(std::vector<std::string> events) {
            net_.Post([this, alive = alive_, events] {
                std::lock_guard lock(*alive);
                if (!*alive->flag) return;
                for (auto& e : events) {
                    if (e == "open" && l_.opened) l_.opened();
                    if (e == "reward" && l_.rewarded) l_.rewarded();
                    if (e == "close" && l_.closed) l_.closed();
                    if (e == "failshow" && l_.failedToShow) l_.failedToShow("the ad could not open");
                }
            });
        }

    private:
        // Recursive, so that a listener called under the lock may call Destroy on the same thread
        // without blocking itself.
        struct Alive : std::recursive_mutex {
            std::shared_ptr<bool> flag = std::make_shared<bool>(true);
        };
        FakeAdNetwork& net_;
        bool fill_;
        std::atomic<bool> loaded_{false}, shown_{false};
        Listener l_;
        std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    };
    class Interstitial : public engine::ads::InterstitialAd {
    public:
        // Wraps an Ad, which derives from RewardedAd, to reuse its loading and event code. This
        // lets shown hold an Ad pointer for both kinds.
        explicit Interstitial(std::unique_ptr<Ad> ad) : ad_(std::move(ad)) {}
        void SetListener(Listener l) override { ad_->SetListener(std::move(l)); }
        void Load() override { ad_->Load(); }
        bool CanShow() const override { return ad_->CanShow(); }
        void Show() override { ad_->Show(); }
        void Hide() override {}
        void Destroy() override { ad_->Destroy(); }
        std::unique_ptr<Ad> ad_;
    };
    class Banner : public engine::ads::BannerAd {
    public:
        Banner(FakeAdNetwork& net, Format f, float width) : net_(net), f_(f), width_(width) {}
        void SetListener(Listener l) override { l_ = std::move(l); }
        void Load() override {
            net_.Post([this, alive = alive_] {
                if (!*alive) return;
                if (f_.fill) {
                    if (l_.loaded) l_.loaded();
                } else if (l_.failedToLoad) {
                    l_.failedToLoad("no fill");
                }
            });
        }
        void Show() override { visible = true; }
        void Hide() override { visible = false; }
        void Destroy() override {
            // Banner tasks take no lock, so Destroy first waits for the queue to run dry. It must
            // not be called from the network's thread, where Sync would wait for itself.
            net_.Sync();
            *alive_ = false;
        }
        // The width is the one asked for at creation; the height comes from the settings copied
        // then.
        Size GetSize() const override { return {width_, f_.bannerHeight}; }
        std::atomic<bool> visible{false};

    private:
        FakeAdNetwork& net_;
        Format f_;
        float width_;
        Listener l_;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    std::unique_ptr<engine::ads::RewardedAd> CreateRewarded(const std::string& unit) override {
        // Logged at creation and not in Load, so an ad is in the list before it is asked to load.
        Record("rewarded:" + unit);
        return std::make_unique<Ad>(*this, rewarded);
    }
    std::unique_ptr<engine::ads::InterstitialAd> CreateInterstitial(const std::string& unit) override {
        Record("interstitial:" + unit);
        return std::make_unique<Interstitial>(std::make_unique<Ad>(*this, interstitial));
    }
    std::unique_ptr<engine::ads::BannerAd> CreateBanner(const std::string& unit, float width) override {
        Record("banner:" + unit);
        auto b = std::make_unique<Banner>(*this, banner, width);
        // Kept for the tests without ownership: the pointer is good only as long as the caller
        // holds the banner.
        banners.push_back(b.get());
        return b;
    }

    std::atomic<Ad*> shown{nullptr};
    std::vector<Banner*> banners;

private:
    void Record(std::string s) {
        std::lock_guard lock(m_);
        loads.push_back(std::move(s));
    }
    void Run() {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
            if (tasks_.empty() && stop_) return;
            auto t = std::move(tasks_.front());
            tasks_.pop_front();
            busy_ = true;
            // The task runs unlocked, so it can call Post itself and other threads can add work
            // meanwhile.
            lock.unlock();
            t();
            lock.lock();
            busy_ = false;
            // Wakes Sync after each task; its condition decides whether the queue is really done.
            idle_.notify_all();
        }
    }

    std::string name_;
    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<std::function<void()>> tasks_;
    bool stop_ = false, busy_ = false;
    // Declared last, so the mutex, queue and flags exist before the thread starts using them.
    std::thread worker_;
};
