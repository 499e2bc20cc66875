#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/platform/notify/RecordingNotificationService.h"
#include "game/controllers/AchievementController.h"
#include "game/GameManager.h"
#include "game/ads/Dispatcher.h"
#include "game/services/NotificationsController.h"
#include "game/controllers/BoosterTimeController.h"
#include "game/controllers/BoostersController.h"
#include "game/ui/boosters/BoostersUI.h"
#include "game/ui/boosters/BoostersWindow.h"
#include "game/controllers/PiggyBankController.h"
#include "game/models/BoosterModel.h"
#include "game/services/Analytics.h"
#include "game/services/InternetTimeManager.h"
#include "game/ui/boosters/BoosterLabel.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/piggybank/PiggyBankWindow.h"
#include "game/manager/GameFixture.h"

namespace fixture {

// Counts how often it is shown.
class CountingWindow : public game::UIObject {
public:
    // Counts openings, not calls: a second Show while the window is open adds nothing, but one
    // after a Hide does.
    void Show() override {
        if (!IsShown()) ++shows;
        UIObject::Show();
    }
    int shows = 0;
};

// Two-hour boosters with the shipped factors and a piggy bank of `capacityHours` (open at level 1), with the manager,
// the countdown, the bank and a counting no-internet window in one headless scene. Nothing
// runs until the first Frame, so a test can set the model up first.
struct TimedGame {
    // Must run before the game is built, since the models are made from this data.
    static std::unique_ptr<game::GameData> Config(float capacityHours, int maxLevel) {
        auto data = SmallGame();
        for (auto& b : data->boosterDatas) {
            b.name = game::Analytics::BoosterName(b.id);
            b.duration = 2;
            // The discount multiplies prices by 0.75 and the box booster halves the spawn time;
            // the remaining boosters double.
            b.value = b.id == game::BoosterID::DiscountShop ? 0.75 : b.id == game::BoosterID::BoxTime ? 0.5 : 2;
        }
        for (auto& planet : data->planetDatas)
            for (auto& u : planet.upgradeDatas)
                if (u.type == game::UpgradeType::PiggyBankTime) {
                    // One step on top of the start gives the wanted capacity at level 1: for 2 h,
                    // 1 + 1 * 1 = 2.
                    u.startValue = capacityHours - 1;
                    u.stepValue = 1;
                    // There is one price per upgrade, so the length of this list is the highest
                    // level, and zero leaves nothing to buy.
                    u.arrPriceCoins.assign(static_cast<size_t>(maxLevel), 10.0);
                    u.arrPriceGems.clear();
                }
        // The target of 100 lies far above what a test counts, so the values can be read before an
        // achievement is complete.
        for (game::AchieveType type : {game::AchieveType::GetPiggyBank, game::AchieveType::FullPiggyBank}) {
            auto& a = data->achiveDatas.emplace_back();
            a.achieveType = type;
            a.id = type == game::AchieveType::GetPiggyBank ? "get" : "full";
            a.needValue = 100;
        }
        return data;
    }

    // With `settingsDir`, the time source and its trust come from that directory's settings file.
    explicit TimedGame(std::string url, std::string caBundle, float capacityHours = 2, int piggyLevel = 1,
                       int maxLevel = 3, double timeoutSeconds = 5, std::string settingsDir = {})
        : game(Config(capacityHours, maxLevel)) {
        engine::Log::SetEcho(false);
        if (!settingsDir.empty()) game.services.assetsDir = settingsDir;
        game.services.http = &client;
        client.AttachTo(game.scene);
        if (auto* piggy = game.manager->GetPiggyBank()) piggy->level = piggyLevel;
        game.model().playerModel.SetTutorialComplete(true);

        engine::Node& root = game.scene.root();
        root.AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
        root.AddChild("AchievementController")->AddComponent<game::AchievementController>(*game.manager);
        notifications.emplace();
        game::NotificationsController::Bind(&*notifications, "");
        for (const char* name : {"Coins", "Shop", "Bubble"}) {
            engine::Node* n = root.AddChild(std::string(name) + "Label");
            auto* label = n->AddComponent<game::BoosterLabel>();
            label->timeLabel = n->AddComponent<engine::Text>();
            labels.push_back(label);
        }
        boosters = root.AddChild("BoosterTimeController")->AddComponent<game::BoosterTimeController>(*game.manager);
        boosters->coinsBoosterLabel = labels[0];
        boosters->shopBoosterLabel = labels[1];
        boosters->bubbleBoosterLabel = labels[2];

        engine::Node* windowNode = root.AddChild("PiggyBankWindow");
        window = windowNode->AddComponent<game::PiggyBankWindow>();
        window->coinLabel = windowNode->AddChild("Coins")->AddComponent<engine::Text>();
        window->aboutLabel = windowNode->AddChild("About")->AddComponent<engine::Text>();
        engine::Node* doubleNode = windowNode->AddChild("Double");
        window->doubleBtn = doubleNode->AddComponent<engine::Button>();
        window->doubleBtnLabel = doubleNode->AddChild("Label")->AddComponent<engine::Text>();
        windowNode->SetActive(false);
        piggy = root.AddChild("PiggyBankController")->AddComponent<game::PiggyBankController>(*game.manager);
        piggy->piggyBankWindow = window;

        engine::Node* noInternetNode = root.AddChild("NoInternetWindow");
        noInternet = noInternetNode->AddComponent<CountingWindow>();
        noInternetNode->SetActive(false);

        game::InternetTimeManager::Options options;
        options.url = std::move(url);
        options.caBundle = std::move(caBundle);
        options.timeoutSeconds = timeoutSeconds;
        options.connectTimeoutSeconds = timeoutSeconds;
        options.fromSettings = !settingsDir.empty();
        time = root.AddChild("InternetTimeManager")->AddComponent<game::InternetTimeManager>(*game.manager, std::move(options));
        time->pigyBankController = piggy;
        time->boosterTimeController = boosters;
        time->NoInternetObject = noInternet;

        engine::Node* boostersNode = root.Instantiate(game::BoostersUI::Window({}), "BoostersWindow");
        boostersWindow = boostersNode->GetComponent<game::BoostersWindow>();
        shop = root.AddChild("BoostersController")->AddComponent<game::BoostersController>(*game.manager);
        shop->boostersWindow = boostersWindow;
        shop->boosterCellTemplate = game::BoostersUI::BoosterCellTemplate({});
        shop->exchangeCellTemplate = game::BoostersUI::ExchangeCellTemplate({});
        shop->internetTimeManager = time;
    }
    ~TimedGame() {
        client.Detach();
        game::NotificationsController::Bind(nullptr, "");
    }

    // Runs frames until every time request is answered and its effects have run.
    bool Settle(double limitSeconds = 15) {
        // The limit is real time, not game time. The loop runs a frame before it looks at the
        // count, because the launch check starts in a frame and until then nothing is in flight.
        // The short sleep leaves the network time to work.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(limitSeconds * 1000));
        do {
            game.scene.Frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (time->requestsInFlight() > 0 && std::chrono::steady_clock::now() < deadline);
        // An answer can set off work in later frames, so a few more run before the test looks at
        // the results.
        for (int i = 0; i < 3; ++i) game.scene.Frame(1.f / 60);
        // False means the limit ran out with a request still open.
        return time->requestsInFlight() == 0;
    }
    // Runs whole game seconds at 60 frames each, without the network.
    void RunSeconds(float seconds) {
        // The product is cut to whole frames: 0.2 s gives 12, and less than a sixtieth of a second
        // gives none.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game.scene.Frame(1.f / 60);
    }

    game::BoosterModel& booster(game::BoosterID id) { return *game.manager->GetBooster(id); }
    game::BoosterLabel& label(game::BoosterID id) { return *labels[static_cast<size_t>(id)]; }
    // Returns -1 when no such achievement exists, which a test can tell from one that has not been
    // counted yet.
    int achievement(game::AchieveType type) {
        for (auto& a : game.model().achiveModels)
            if (a.achieveData && a.achieveData->achieveType == type) return a.value;
        return -1;
    }

    // Declared first so that it outlives the client and the notification service, and so that the
    // pointers below stay valid until those are gone.
    Game game;
    engine::HttpClient client;
    std::vector<game::BoosterLabel*> labels;
    game::BoosterTimeController* boosters = nullptr;
    game::PiggyBankWindow* window = nullptr;
    game::PiggyBankController* piggy = nullptr;
    CountingWindow* noInternet = nullptr;
    game::InternetTimeManager* time = nullptr;
    game::BoostersWindow* boostersWindow = nullptr;
    game::BoostersController* shop = nullptr;
    // Optional so that the constructor decides when it is created, just before binding it.
    std::optional<engine::RecordingNotificationService> notifications;
};

}  // namespace fixture
