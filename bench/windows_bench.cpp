// Filling the list windows from the pool: the cat shop with 21 rows (24 kinds open) and the
// upgrade shop with its 5 rows, against the bare engine work of putting the same texts and
// pictures on 21 ready rows, and against making 21 rows anew (what the pool spares).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/art/ArtLibrary.h"
#include "game/controllers/AnimalShopController.h"
#include "game/controllers/UpgradeShopController.h"
#include "game/pool/Pool.h"
#include "game/services/Translation.h"
#include "game/ui/lists/FontRoles.h"
#include "game/ui/shop/ShopCellView.h"
#include "game/ui/shop/ShopPrefabs.h"
#include "game/ui/shop/ShopWindow.h"
#include "game/ui/upgrades/UpgradePrefabs.h"
#include "game/ui/upgrades/UpgradeWindow.h"

namespace {

struct Shops {
    std::string dir;
    engine::Services services;
    engine::Scene scene;
    game::ArtLibrary art;
    game::PictureLookup pictures;
    game::GameManager* manager = nullptr;
    game::AnimalShopController* shop = nullptr;
    game::UpgradeShopController* upgrades = nullptr;
    engine::Node* canvas = nullptr;

    Shops() {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "catorium-windowsbench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        services.dataDir = dir;
        services.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        services.headless = true;
        scene.setServices(&services);
        manager = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>();
        scene.root().AddChild("Translation")->AddComponent<game::Translation>()->EnsureReady();
        pictures = [this](const std::string& name) { return art.Get(name); };

        game::PlanetModel& planet = manager->GetCurrentPlanet();
        for (game::AnimalModel* kind : planet.GetAnimalModels())
            if (kind->animalData->index < 24) kind->isOpen = true;
        for (game::UpgradeModel& upgrade : planet.upgradeModels) upgrade.isAvailable = true;

        auto* pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
        pool->objectForPool = manager->gameData().poolDatas;
        pool->RegisterPrefab(game::PoolObject::SHOP_CELL, game::ShopPrefabs::Cell(pictures));
        pool->RegisterPrefab(game::PoolObject::UPGRADE_CELL, game::UpgradePrefabs::Cell(pictures));
        canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        shop = scene.root().AddChild("Shop")->AddComponent<game::AnimalShopController>(*manager);
        shop->shopWindow = canvas->Instantiate(game::ShopPrefabs::Window(pictures), "ShopWindow")->GetComponent<game::ShopWindow>();
        upgrades = scene.root().AddChild("Upgrades")->AddComponent<game::UpgradeShopController>(*manager);
        upgrades->upgradeWindow =
            canvas->Instantiate(game::UpgradePrefabs::Window(pictures), "UpgradeWindow")->GetComponent<game::UpgradeWindow>();
        scene.Frame(1.f / 60);
        // Paints every picture the rows show once, as the first opening does.
        shop->FillShop();
        upgrades->FillShop();
    }
    ~Shops() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

void BM_CatShopFill(benchmark::State& state) {
    Shops s;
    // Fills again without clearing first, unlike the upgrade benchmark. The rows counter is read
    // after the last pass, so it would show rows piling up.
    for (auto _ : state) s.shop->FillShop();
    state.counters["rows"] = static_cast<double>(s.shop->cells.size());
}
BENCHMARK(BM_CatShopFill)->Unit(benchmark::kMicrosecond);

// The fill and the layout the next frame does for it.
void BM_CatShopFillAndLayOut(benchmark::State& state) {
    Shops s;
    for (auto _ : state) {
        s.shop->FillShop();
        // Lays the list out at once, so the layout is timed without the rest of a frame.
        engine::LayoutGroup::ForceRebuild(*s.shop->shopWindow->content);
    }
    state.counters["rows"] = static_cast<double>(s.shop->cells.size());
}
BENCHMARK(BM_CatShopFillAndLayOut)->Unit(benchmark::kMicrosecond);

void BM_UpgradeShopFill(benchmark::State& state) {
    Shops s;
    for (auto _ : state) {
        // Emptying the list is inside the timing, so the figure covers giving the rows back as
        // well as filling.
        s.upgrades->ClearShop();
        s.upgrades->FillShop();
    }
    state.counters["rows"] = static_cast<double>(s.upgrades->cells.size());
}
BENCHMARK(BM_UpgradeShopFill)->Unit(benchmark::kMicrosecond);

// The bare cost: 21 ready rows moved into the list and back, each given the same six texts and
// two pictures a shop row shows, without the shop's logic.
void BM_BareRowsSameTexts(benchmark::State& state) {
    Shops s;
    std::vector<game::ShopCellView*> rows;
    s.shop->FillShop();
    // The pointers are copied to a list of their own, so the timed loop never goes through the
    // shop. The shop must not be filled or cleared after this, or the list would no longer match
    // its rows.
    for (game::ShopCellView* cell : s.shop->cells) rows.push_back(cell);
    engine::Node* content = s.shop->shopWindow->content;
    engine::Node* parking = s.scene.root().AddChild("Parking");
    // Looked up once outside the loop, so only the assignment of the pictures is timed.
    auto cat = s.art.Get("cat_p0_k3"), room = s.art.Get("room_icon_0");
    char buf[64];
    for (auto _ : state) {
        // All rows leave before the first one returns, so with 21 rows a pass makes 42 moves and
        // the list regains its order.
        for (game::ShopCellView* row : rows) row->node()->SetParent(parking, false);
        int i = 0;
        for (game::ShopCellView* row : rows) {
            row->node()->SetParent(content, false);
            row->uiSprite->sprite = cat;
            row->roomIcon->sprite = room;
            row->nameText->text = "Tabby";
            // The texts differ from row to row but repeat on every pass. Row 3 gets "3 c/s",
            // "Purchased: 3", "4.50K" and "3".
            std::snprintf(buf, sizeof buf, "%d c/s", i);
            row->coinPerSecondText->text = buf;
            std::snprintf(buf, sizeof buf, "Purchased: %d", i);
            row->purchaseText->text = buf;
            std::snprintf(buf, sizeof buf, "%.2fK", 1.5 * i);
            row->coinButtonText->text = buf;
            std::snprintf(buf, sizeof buf, "%d", i);
            row->gemButtonText->text = buf;
            ++i;
        }
        benchmark::DoNotOptimize(content->childCount());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_BareRowsSameTexts)->Unit(benchmark::kMicrosecond);

// What the pool spares: 21 rows made from the template and destroyed.
void BM_RowsMadeAnew(benchmark::State& state) {
    Shops s;
    // Rows are made straight from this template, without the pool.
    engine::Prefab cell = game::ShopPrefabs::Cell(s.pictures);
    engine::Node* content = s.scene.root().AddChild("Fresh");
    for (auto _ : state) {
        for (int i = 0; i < 21; ++i) content->Instantiate(cell, "ShopCell");
        // Only the making is timed; taking the rows down and the frame after it run with the clock
        // stopped. The loop below destroys the first child until none is left, so it relies on
        // Destroy taking a node out of its parent's list at once. Each pass thus starts with an
        // empty list.
        state.PauseTiming();
        while (content->childCount() > 0) content->child(0)->Destroy();
        s.scene.Frame(1.f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RowsMadeAnew)->Unit(benchmark::kMicrosecond);

}  // namespace

// A frame's evening out of the shop's font sizes with nothing changed (21 rows), against the
// bare engine walk that finds the same labels.
void BM_CatShopFontRoles(benchmark::State& state) {
    Shops s;
    s.shop->FillShop();
    s.shop->shopWindow->node()->SetActive(true);
    auto* roles = s.shop->shopWindow->node()->GetComponent<game::FontRoles>();
    if (!roles) {
        state.SkipWithError("the shop window has no FontRoles");
        return;
    }
    roles->Apply();
    for (auto _ : state) roles->Apply();
}
BENCHMARK(BM_CatShopFontRoles)->Unit(benchmark::kMicrosecond);

void BM_BareWalkSameLabels(benchmark::State& state) {
    Shops s;
    s.shop->FillShop();
    s.shop->shopWindow->node()->SetActive(true);
    std::vector<engine::Text*> labels;
    for (auto _ : state) {
        labels.clear();
        s.shop->shopWindow->node()->GetComponentsInChildren(labels);
        benchmark::DoNotOptimize(labels.data());
    }
}
BENCHMARK(BM_BareWalkSameLabels)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
