// The dispatcher's hop to the main thread beside the same work with a bare mutex and vector,
// and a rewarded video's round trip through the mediation and a house-ad client.
#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <vector>

#include "engine/ads/HouseAdClient.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/Dispatcher.h"
#include "game/ads/MediationAds.h"
#include "game/ads/MediationRewardedAd.h"
#include "game/ads/VideoRequest.h"

namespace {

// N actions queued, then one frame's drain.
void BM_DispatcherFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Scene scene;
    scene.root().AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) game::Dispatcher::RunOnMainThread([&sum] { ++sum; });
        scene.Frame(1.f / 60);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatcherFrame)->Arg(1)->Arg(64);

// The same with nothing but a lock, two vectors and a swap.
void BM_BareQueue(benchmark::State& state) {
    std::mutex m;
    std::vector<std::function<void()>> backlog, batch;
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            std::lock_guard lock(m);
            backlog.push_back([&sum] { ++sum; });
        }
        {
            std::lock_guard lock(m);
            batch.swap(backlog);
        }
        for (auto& a : batch) a();
        batch.clear();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareQueue)->Arg(1)->Arg(64);

// An empty frame of a scene that holds the dispatcher: what the ads cost a frame with nothing queued.
void BM_IdleFrameWithDispatcher(benchmark::State& state) {
    engine::Scene scene;
    if (state.range(0)) scene.root().AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
    for (auto _ : state) scene.Frame(1.f / 60);
}
BENCHMARK(BM_IdleFrameWithDispatcher)->Arg(0)->Arg(1);

class Request : public game::VideoRequest {
public:
    std::string GetId() const override { return "bench"; }
    void OnVideoLoaded(bool) override { ++answers; }
    int answers = 0;
};

// One preload answered by the house-ad client: request, the client's thread, two hops back.
void BM_RewardedLoadRoundTrip(benchmark::State& state) {
    engine::ads::HouseAdSettings settings;
    engine::ads::HouseAdClient admob("AdMob", settings), yandex("Yandex", settings);
    engine::Scene scene;
    scene.root().AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
    game::AdNetworks networks;
    networks.admob = &admob;
    networks.yandex = &yandex;
    networks.admobIds = {"r", "i", "b"};
    networks.yandexIds = {"r", "i", "b"};
    auto* ads = scene.root().AddChild("MediationAds")->AddComponent<game::MediationAds>(networks);
    scene.Frame(1.f / 60);
    auto request = std::make_shared<Request>();
    for (auto _ : state) {
        const int before = request->answers;
        ads->LoadRewardedAd(request);
        while (request->answers == before) {
            admob.Sync();
            scene.Frame(1.f / 60);
        }
    }
}
BENCHMARK(BM_RewardedLoadRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
