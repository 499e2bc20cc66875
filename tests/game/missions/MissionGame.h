#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "game/GameManager.h"
#include "game/ads/Dispatcher.h"
#include "game/events/GameEventRelay.h"
#include "game/controllers/MissionController.h"
#include "game/controllers/MissionTimerController.h"
#include "game/manager/GameFixture.h"
#include "game/services/GoogleTimeListener.h"
#include "game/services/InternetTimeManager.h"
#include "game/ui/controls/AlarmUI.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/missions/CurrentMissionWindow.h"
#include "game/ui/missions/MissionHolder.h"
#include "game/ui/missions/MissionPrefabs.h"
#include "game/ui/missions/MissionUI.h"

namespace fixture {

// The shipped three missions' shape on the small game: a 2-hour mission paying coins, gems
// and a cat box, and a 3-hour one. The missions screen, its controller and countdown and the
// trusted-time manager on `url` in one headless scene; nothing runs until the first Frame.
struct MissionGame {
    // Static because it runs in the initialiser of `game`, before the fixture itself is built. The
    // missions that come with SmallGame are cleared first, so indexes 0 and 1 are the only ones
    // left.
    static std::unique_ptr<game::GameData> Config() {
        using namespace game;
        auto data = SmallGame();
        data->missionDatas.clear();
        for (int i = 0; i < 2; ++i) {
            MissionData& m = data->missionDatas.emplace_back();
            m.index = i;
            m.name = "Mission_" + std::to_string(i + 1);
            m.nameKey = i == 0 ? TranslateKey::Mission_1 : TranslateKey::Mission_2;
            m.uiSprite = "mission_" + std::to_string(i + 1);
            // Hours, not seconds: the tests expect 2 to pay 7200 seconds of income and 3 to pay
            // 10800.
            m.duration = i == 0 ? 2.f : 3.f;
            // This order decides the reward slots the tests read: 0 is coins, 1 is gems, 2 is the
            // cat box.
            for (auto type : {CurrencyValueType::Coins, CurrencyValueType::Gems, CurrencyValueType::Animal}) {
                CurrencyObjectData& r = m.rewardCurrencyObjectDatas.emplace_back();
                r.currencyValueType = type;
                r.currencyActionType = CurrencyActionType::Sell;
                r.currencySprite = type == CurrencyValueType::Coins ? "icon_coins" : "icon_gems";
            }
        }
        return data;
    }

    MissionGame(std::string url, std::string caBundle) : game(Config()) {
        engine::Log::SetEcho(false);
        game.services.http = &client;
        client.AttachTo(game.scene);
        game.model().playerModel.SetTutorialComplete(true);
        // Kinds 0..2 open with a cat each: some income to pay the coin reward from.
        game.Populate(0, 0, 2, 1);

        engine::Node& root = game.scene.root();
        root.AddChild("GameEventRelay")->AddComponent<game::GameEventRelay>();
        root.AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
        engine::Node* windowNode = root.Instantiate(game::MissionPrefabs::MissionWindow({}), "MissionUI");
        ui = windowNode->GetComponent<game::MissionUI>();
        for (const char* name : {"MissionsAlarm", "MapAlarm"}) {
            engine::Node* n = root.AddChild(name);
            alarms.push_back(n->AddComponent<game::AlarmUI>());
            n->SetActive(false);
        }
        buttonText = root.AddChild("MissionTimeLabel")->AddComponent<engine::Text>();

        game::InternetTimeManager::Options options;
        options.url = std::move(url);
        options.caBundle = std::move(caBundle);
        options.timeoutSeconds = options.connectTimeoutSeconds = 5;
        options.fromSettings = false;
        time = root.AddChild("InternetTimeManager")->AddComponent<game::InternetTimeManager>(*game.manager, std::move(options));

        controller = root.AddChild("MissionController")->AddComponent<game::MissionController>();
        controller->gameManager = game.manager;
        controller->missionUI = ui;
        controller->missionCellTemplate = game::MissionPrefabs::MissionCellTemplate({});
        controller->missionAlarm = alarms[0];
        controller->missionInSpaceAlarm = alarms[1];
        controller->requestTime = [this](std::function<void(bool, const std::string&)> done) {
            time->GetTimeFromInternet(
                game::GoogleTimeListener([done](const std::string& d) { done(true, d); }, [done] { done(false, {}); }));
        };
        controller->countCompleteMission = [this] { ++completed; };

        timer = root.AddChild("MissionTimerController")->AddComponent<game::MissionTimerController>(*game.manager);
        timer->buttonText = buttonText;
        timer->missionUi = ui;
        timer->currentMissionWindow = ui->currentMissionWindow;
        timer->missionAlarm = alarms[0];
        timer->missionInSpaceAlarm = alarms[1];
        timer->missionController = controller;
        controller->missionTimerController = timer;
        time->missionTimerController = timer;
    }
    ~MissionGame() { client.Detach(); }

    // Returns false if requests are still in flight when the real-time limit is reached. The loop
    // runs its body before the check because a request may not start until the first frame;
    // checked up front, the count could be 0 and nothing would be waited for.
    bool Settle(double limitSeconds = 15) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(limitSeconds * 1000));
        do {
            // Each turn moves the game by 1/60 s but sleeps only 1 ms, so game time does not
            // follow the wall clock here.
            game.scene.Frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (time->requestsInFlight() > 0 && std::chrono::steady_clock::now() < deadline);
        // A few more frames let the effects of the last answer reach the models and labels.
        for (int i = 0; i < 3; ++i) game.scene.Frame(1.f / 60);
        return time->requestsInFlight() == 0;
    }
    // The frame count is cut to a whole number: 30 gives 1800 frames, 1.05f gives 62, which is
    // still just over one second. It never sleeps, so use Settle to wait for the network.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game.scene.Frame(1.f / 60);
    }
    // The index is not checked; Config makes missions 0 and 1.
    game::MissionModel& mission(int i) { return game.model().missionModels[static_cast<size_t>(i)]; }
    engine::Node* Row(int i) { return ui->missionHolder->content->Find("MissionCell" + std::to_string(i)); }
    // Finds the row and its button by name, so the list has to be open first through
    // controller->Open().
    void PressStart(int i) { Row(i)->Find("MissionStart" + std::to_string(i))->GetComponent<engine::Button>()->Press(); }
    void PressGet() { ui->currentMissionWindow->getButton->Press(); }
    std::string WindowTime() { return ui->currentMissionWindow->timeLabel->text; }

    // Before the game: the scene's time manager cancels its requests on it as the scene goes.
    engine::HttpClient client;
    Game game;
    game::MissionUI* ui = nullptr;
    std::vector<game::AlarmUI*> alarms;
    engine::Text* buttonText = nullptr;
    game::InternetTimeManager* time = nullptr;
    game::MissionController* controller = nullptr;
    game::MissionTimerController* timer = nullptr;
    int completed = 0;
};

}  // namespace fixture
