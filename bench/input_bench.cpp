// Registering and unregistering field colliders, as a room rebuilt from its counts does, beside
// the same bookkeeping in a bare std::unordered_set and in the linear search it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"

namespace {

struct Colliders {
    engine::Scene scene;
    engine::PointerInput* input = nullptr;
    std::vector<engine::BoxCollider2D*> all;
    std::vector<size_t> removeOrder;
    explicit Colliders(size_t n) {
        engine::Log::SetEcho(false);
        input = &scene.Provide<engine::PointerInput>();
        for (size_t i = 0; i < n; ++i) all.push_back(scene.root().AddChild("c")->AddComponent<engine::BoxCollider2D>());
        for (auto* c : all) input->RemoveCollider(c);
        removeOrder.resize(n);
        for (size_t i = 0; i < n; ++i) removeOrder[i] = i;
        std::shuffle(removeOrder.begin(), removeOrder.end(), std::mt19937(7));
    }
};

void BM_PointerInputColliders(benchmark::State& state) {
    Colliders c(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto* col : c.all) c.input->AddCollider(col);
        for (size_t i : c.removeOrder) c.input->RemoveCollider(c.all[i]);
    }
    // One item is an add plus its remove: 10 passes over 1000 colliders count as 10,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointerInputColliders)->Arg(32)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BareUnorderedSet(benchmark::State& state) {
    Colliders c(static_cast<size_t>(state.range(0)));
    // Kept across passes, so buckets grown in the first one are reused.
    std::unordered_set<engine::BoxCollider2D*> set;
    for (auto _ : state) {
        for (auto* col : c.all) set.insert(col);
        for (size_t i : c.removeOrder) set.erase(c.all[i]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareUnorderedSet)->Arg(32)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What registration did before: a search on every add and an erase on every remove.
void BM_LinearVector(benchmark::State& state) {
    Colliders c(static_cast<size_t>(state.range(0)));
    std::vector<engine::BoxCollider2D*> list;
    for (auto _ : state) {
        for (auto* col : c.all)
            if (std::find(list.begin(), list.end(), col) == list.end()) list.push_back(col);
        // std::erase scans on after a match. For n = 1000 the adds compare 499,500 times and the
        // removes 500,500, n squared in total.
        for (size_t i : c.removeOrder) std::erase(list, c.all[i]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LinearVector)->Arg(32)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
