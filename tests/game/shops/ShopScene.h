#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/controllers/AnimalShopController.h"
#include "game/controllers/UpgradeShopController.h"
#include "game/data/AchieveData.h"
#include "game/field/FieldFixture.h"
#include "game/models/AchieveModel.h"
#include "game/pool/Pool.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/shop/ShopCellView.h"
#include "game/ui/shop/ShopPrefabs.h"
#include "game/ui/shop/ShopWindow.h"
#include "game/ui/upgrades/UpgradeCellView.h"
#include "game/ui/upgrades/UpgradePrefabs.h"
#include "game/ui/upgrades/UpgradeWindow.h"

namespace shoptest {

// The field fixture (rooms of 8) with both shops wired as the game wires them, over a canvas.
// The tutorial is complete so that purchases count for achievements.
class ShopScene : public fieldtest::FieldScene {
public:
    ShopScene() {
        scene.Provide<engine::TweenRunner>();
        engine::Node* canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        shopWindow = canvas->Instantiate(game::ShopPrefabs::Window(nullptr), "ShopWindow")->GetComponent<game::ShopWindow>();
        upgradeWindow =
            canvas->Instantiate(game::UpgradePrefabs::Window(nullptr), "UpgradeWindow")->GetComponent<game::UpgradeWindow>();
        manager->SetTutorialComplete(true);
    }

    // Builds the field, then the controllers, and runs the first frame.
    void StartShops() {
        Build();
        RegisterRows();
        shop = scene.root().AddChild("AnimalShopController")->AddComponent<game::AnimalShopController>(*manager);
        shop->shopWindow = shopWindow;
        shop->animalSpawner = field.animalSpawner;
        upgrades = scene.root().AddChild("UpgradeShopController")->AddComponent<game::UpgradeShopController>(*manager);
        upgrades->upgradeWindow = upgradeWindow;
        Frame();
    }

    // The rows' templates, after the field's build has set the pool's records.
    void RegisterRows() {
        auto* pool = &scene.Singleton<game::Pool>();
        for (auto [kind, prefab] : {std::pair{game::PoolObject::SHOP_CELL, game::ShopPrefabs::Cell(nullptr)},
                                    std::pair{game::PoolObject::UPGRADE_CELL, game::UpgradePrefabs::Cell(nullptr)}}) {
            // The field's pool may already hold the configured records.
            bool known = false;
            for (game::PoolData& record : pool->objectForPool)
                if (record.poolObject == kind) known = true;
            if (known) {
                pool->RegisterPrefab(kind, prefab);
                continue;
            }
            game::PoolData record;
            record.poolObject = kind;
            record.objectTemplate = prefab;
            record.count = 2;
            pool->objectForPool.push_back(std::move(record));
        }
    }

    // Adds an achievement of that kind, owned by the fixture; Counted(i) reads its value.
    size_t Count(game::AchieveType type, int need = 1000) {
        auto& data = extraAchievements.emplace_back(std::make_unique<game::AchieveData>());
        data->id = data->name = "count";
        data->achieveType = type;
        data->needValue = need;
        auto& models = manager->gameModel().achiveModels;
        models.emplace_back(*data);
        return models.size() - 1;
    }
    int Counted(size_t i) { return manager->gameModel().achiveModels[i].value; }

    // Kind indices of the shop's rows, top to bottom.
    std::vector<int> RowKinds() {
        std::vector<int> kinds;
        for (game::ShopCellView* cell : shop->cells) kinds.push_back(cell->animalModel->animalData->index);
        return kinds;
    }
    game::ShopCellView& Row(int kind) {
        for (game::ShopCellView* cell : shop->cells)
            if (cell->animalModel->animalData->index == kind) return *cell;
        throw std::out_of_range("no shop row for kind " + std::to_string(kind));
    }
    static void Press(game::KButton* button) { button->button()->Press(); }

    game::ShopWindow* shopWindow = nullptr;
    game::UpgradeWindow* upgradeWindow = nullptr;
    game::AnimalShopController* shop = nullptr;
    game::UpgradeShopController* upgrades = nullptr;
    std::vector<std::unique_ptr<game::AchieveData>> extraAchievements;
};

}  // namespace shoptest
