#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/GameManager.h"
#include "game/data/GameData.h"
#include "game/services/Translation.h"

namespace fixture {

// Keeps every short message instead of showing it.
class FakeToaster : public engine::Toaster {
public:
    void Show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// A new empty directory under the system's temporary directory; empty text when none can be made.
inline std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "catorium-game-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Four planets of five rooms (kinds 0..23 six to a room, the titan alone in room 4), a
// BoxTime and a PiggyBankTime upgrade on each, the three boosters, three exchange offers and
// a mission. Only planet 0, its room 0 and its kind 0 are open; the wallet starts at 100
// coins and 50 gems.
inline std::unique_ptr<game::GameData> SmallGame() {
    using namespace game;
    auto data = std::make_unique<GameData>();
    data->playerData.startCoins = 100;
    data->playerData.startGems = 50;
    data->playerData.lang = "en";
    for (int p = 0; p < 4; ++p) {
        PlanetData& planet = data->planetDatas.emplace_back();
        planet.name = "Planet" + std::to_string(p);
        planet.index = p;
        planet.isOpen = p == 0;
        planet.expForNextLevel = 10;
        for (int r = 0; r < 5; ++r) {
            RoomData& room = planet.roomDatas.emplace_back();
            room.index = r;
            room.isOpen = r == 0;
            const int first = r * 6, last = r == 4 ? 24 : first + 5;
            for (int k = first; k <= last; ++k) {
                AnimalData& kind = room.animalDatas.emplace_back();
                kind.name = "P" + std::to_string(p) + "_K" + std::to_string(k);
                kind.planetIndex = p;
                kind.index = k;
                kind.roomIndex = r;
                kind.isGod = k == 24;
                kind.isOpen = p == 0 && k == 0;
            }
        }
        for (UpgradeType type : {UpgradeType::BoxTime, UpgradeType::PiggyBankTime}) {
            UpgradeData& upgrade = planet.upgradeDatas.emplace_back();
            upgrade.type = type;
            upgrade.startValue = 10;
            upgrade.stepValue = 1;
            upgrade.available = true;
            upgrade.arrPriceCoins = {100, 200};
            upgrade.arrPriceGems = {5};
        }
    }
    for (BoosterID id : {BoosterID::DoubleCoin, BoosterID::DiscountShop, BoosterID::BoxTime}) {
        BoosterData& booster = data->boosterDatas.emplace_back();
        booster.id = id;
        booster.price = 20;
    }
    for (int i = 0; i < 3; ++i) {
        ExchangeData& offer = data->exchangeDatas.emplace_back();
        offer.name = "Exchange" + std::to_string(i);
        offer.id = i;
        offer.nameKey = static_cast<TranslateKey>(static_cast<int>(TranslateKey::Handful_of_gold) + i);
    }
    MissionData& mission = data->missionDatas.emplace_back();
    CurrencyObjectData& reward = mission.rewardCurrencyObjectDatas.emplace_back();
    reward.currencyValueType = CurrencyValueType::Animal;
    reward.currencyActionType = CurrencyActionType::Sell;
    return data;
}

// A headless scene with the game manager set up over SmallGame() (or a given configuration)
// and a fresh data directory.
class Game {
public:
    explicit Game(std::unique_ptr<game::GameData> data = SmallGame(), std::string dataDir = {}) {
        tempDir = MakeTempDir();
        services.dataDir = dataDir.empty() ? tempDir : dataDir;
        services.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        services.systemLanguage = "en";
        services.headless = true;
        services.toaster = &toaster;
        scene.setServices(&services);
        game::GameManager::Options options;
        options.gameData = std::move(data);
        manager = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>(std::move(options));
        // Names of kinds and offers in analytics and rows come from it.
        translation = scene.root().AddChild("Translation")->AddComponent<game::Translation>();
    }
    ~Game() {
        std::error_code ec;
        if (!tempDir.empty()) std::filesystem::remove_all(tempDir, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    game::GameModel& model() { return manager->gameModel(); }
    game::PlanetModel& planet(int p) { return model().planetModels[static_cast<size_t>(p)]; }
    game::AnimalModel& kind(int p, int k) {
        return planet(p).roomModels[static_cast<size_t>(k / 6)].animalModels[static_cast<size_t>(k % 6)];
    }
    game::BoxModel& box(int p, int k) {
        return planet(p).roomModels[static_cast<size_t>(k / 6)].boxModels[static_cast<size_t>(k % 6)];
    }
    // Opens kinds first..last of planet p and puts `count` cats of each on the field.
    void Populate(int p, int first, int last, int count = 0) {
        for (int k = first; k <= last; ++k) {
            kind(p, k).isOpen = true;
            kind(p, k).count = count;
        }
    }
    std::string savePath() const { return services.dataDir + "/Data.dat"; }

    std::string tempDir;
    FakeToaster toaster;
    engine::Services services;
    engine::Scene scene;
    game::GameManager* manager = nullptr;
    game::Translation* translation = nullptr;
};

}  // namespace fixture
