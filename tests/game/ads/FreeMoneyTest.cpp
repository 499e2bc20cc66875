#include <gtest/gtest.h>

#include <fstream>

#include "AdsFixture.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/controllers/FreeMoneyController.h"
#include "game/models/BoosterModel.h"
#include "game/services/FBConfig.h"
#include "game/services/Translation.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/manager/GameFixture.h"

using Strings = std::vector<std::string>;

namespace {

constexpr const char* kFetched = "Sun, 06 Nov 2022 08:49:37 GMT";

game::KButton* Offer(engine::Node& parent, const std::string& name) {
    engine::Node* n = parent.AddChild(name);
    n->editRect();
    n->AddComponent<engine::Button>();
    auto* b = n->AddComponent<game::KButton>();
    n->SetActive(false);
    return b;
}

// The game manager's scene with the ads over fake networks and the free-money offers wired as
// the game wires them. `remoteGems` > 0 stands for an activated remote "gems_video_reward".
struct FreeMoneyScene {
    // The mediation component gets raw pointers to both fakes. They are declared before the game
    // so that they are also destroyed after it.
    std::unique_ptr<FakeAdNetwork> admob = std::make_unique<FakeAdNetwork>("AdMob");
    std::unique_ptr<FakeAdNetwork> yandex = std::make_unique<FakeAdNetwork>("Yandex");
    std::unique_ptr<fixture::Game> game;
    game::MediationAds* mediation = nullptr;
    game::FreeMoneyController* fm = nullptr;
    game::DialogWindow* dialog = nullptr;
    int timeRequests = 0;
    // When false, the time request is counted but its callback is not called, which is how a fetch
    // without an answer looks to the controller.
    bool timeAnswers = true;

    explicit FreeMoneyScene(bool tutorialDone = true, int remoteGems = 0) {
        engine::Log::SetEcho(false);
        game = std::make_unique<fixture::Game>();
        if (remoteGems > 0) {
            std::ofstream(game->services.dataDir + "/RemoteConfig.json") << "{\"gems_video_reward\": " << remoteGems << "}";
        }
        game->scene.root().AddChild("FBConfig")->AddComponent<game::FBConfig>();
        game->model().playerModel.SetTutorialComplete(tutorialDone);
        auto& root = game->scene.root();
        root.AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
        mediation = root.AddChild("MediationAds")->AddComponent<game::MediationAds>(adsfix::Networks(admob.get(), yandex.get()));
        mediation->setExecutionOrder(-50);
        root.AddChild("VideoManager")->AddComponent<game::VideoManager>();
        engine::Node* canvas = root.AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        dialog = canvas->Instantiate(game::WindowPrefabs::DialogWindow(nullptr), "FreeMoneyDialog")
                     ->GetComponent<game::DialogWindow>();
        fm = root.AddChild("FreeMoneyController")->AddComponent<game::FreeMoneyController>(*game->manager);
        fm->_freeBoosterBtn = Offer(*canvas, "FreeBoosterButton");
        fm->_freeGemsBtn = Offer(*canvas, "FreeMoneyButton");
        fm->_dialogWindow = dialog;
        fm->translation = root.AddChild("Translation")->AddComponent<game::Translation>();
        fm->getTime = [this](std::function<void(const std::string&)> onSuccess) {
            ++timeRequests;
            if (timeAnswers) onSuccess(kFetched);
        };
    }
    ~FreeMoneyScene() { game.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            admob->Sync();
            yandex->Sync();
            game->scene.Frame(1.f / 60);
        }
    }
    bool BoosterShown() const { return fm->_freeBoosterBtn->node()->activeSelf(); }
    bool GemsShown() const { return fm->_freeGemsBtn->node()->activeSelf(); }
    // Presses the dialog's get button, plays the shown video and lets its answers arrive.
    void Watch(std::vector<std::string> events) {
        dialog->getButton->Press();
        auto* shown = admob->shown.load();
        ASSERT_NE(shown, nullptr) << "a video was shown";
        shown->Play(std::move(events));
        Frames(3);
    }
};

}  // namespace

TEST(FreeMoney, OffersFollowTheVideoOnlyAfterTheTutorialAndTheBoosterOneOnlyWhileItIsIdle) {
    {
        FreeMoneyScene s(false);
        s.Frames(4);
        ASSERT_TRUE(game::VideoManager::HasVideo());
        EXPECT_FALSE(s.GemsShown());
        EXPECT_FALSE(s.BoosterShown());
        // The video was ready all along: the tutorial's end shows the offers.
        s.game->manager->SetTutorialComplete(true);
        // No frame runs between the tutorial's end and these checks, so the offers must appear
        // within the call.
        EXPECT_TRUE(s.GemsShown());
        EXPECT_TRUE(s.BoosterShown());
    }
    {
        FreeMoneyScene s;
        // Both networks have to refuse, since Yandex is tried when AdMob has no fill.
        s.admob->rewarded.fill = false;
        s.yandex->rewarded.fill = false;
        s.Frames(4);
        EXPECT_FALSE(s.GemsShown()) << "no video, no offer";
    }
    FreeMoneyScene s;
    s.Frames(4);
    EXPECT_TRUE(s.GemsShown());
    EXPECT_TRUE(s.BoosterShown());
    s.fm->coinsBooster()->inWork = true;
    // Asks for the booster offer explicitly. The running booster must win over the request, while
    // the gems offer is left alone.
    s.fm->ShowBooster(true);
    EXPECT_TRUE(s.GemsShown());
    EXPECT_FALSE(s.BoosterShown());
}

TEST(FreeMoney, TheGemVideoPaysTheRemoteAmountShownInItsDialog) {
    for (int remote : {0, 7}) {
        FreeMoneyScene s(true, remote);
        // Without a remote value the reward is 3 gems. With 7 in the remote file, both the dialog
        // text and the payment must say 7.
        const int expected = remote ? remote : 3;
        s.Frames(4);
        const double before = s.game->manager->Gems();
        s.fm->_freeGemsBtn->button()->Press();
        ASSERT_TRUE(s.dialog->IsShown());
        EXPECT_NE(s.dialog->aboutLabel->text.find(std::to_string(expected) + " "), std::string::npos) << s.dialog->aboutLabel->text;
        s.Watch({"open", "reward", "close"});
        EXPECT_FALSE(s.dialog->IsShown());
        EXPECT_EQ(s.game->manager->Gems(), before + expected);
    }
}

TEST(FreeMoney, AGemVideoClosedEarlyPaysNothingAndTheNextVideoIsAskedFor) {
    FreeMoneyScene s;
    s.Frames(4);
    const double before = s.game->manager->Gems();
    // Counted before the press, so the video that is already loaded is not mistaken for the new
    // one.
    size_t loads = s.admob->Loads().size();
    s.fm->_freeGemsBtn->button()->Press();
    s.Watch({"open", "close"});
    EXPECT_EQ(s.game->manager->Gems(), before);
    EXPECT_GT(s.admob->Loads().size(), loads) << "a new video is loaded after the close";
    s.Frames(3);
    EXPECT_TRUE(s.GemsShown()) << "and the offer comes back with it";
}

TEST(FreeMoney, AVideoThatFailsToOpenEndsAsACloseWithoutReward) {
    // The next video loads: the offer comes back with it and works.
    {
        FreeMoneyScene s;
        s.Frames(4);
        const double before = s.game->manager->Gems();
        const size_t loads = s.admob->Loads().size();
        s.fm->_freeGemsBtn->button()->Press();
        s.Watch({"failshow"});
        EXPECT_EQ(s.game->manager->Gems(), before);
        EXPECT_GT(s.admob->Loads().size(), loads) << "a new video is asked for";
        s.Frames(3);
        ASSERT_TRUE(s.GemsShown());
        s.fm->_freeGemsBtn->button()->Press();
        s.Watch({"open", "reward", "close"});
        EXPECT_GT(s.game->manager->Gems(), before);
    }
    // No other video: no offer is left that could do nothing.
    FreeMoneyScene s;
    s.Frames(4);
    s.admob->rewarded.fill = false;
    s.yandex->rewarded.fill = false;
    s.fm->_freeGemsBtn->button()->Press();
    s.Watch({"failshow"});
    s.Frames(3);
    EXPECT_FALSE(s.GemsShown());
    EXPECT_FALSE(s.BoosterShown());
}

TEST(FreeMoney, TheFreeBoosterCountsFromTheTimeFetchedBeforeTheVideo) {
    FreeMoneyScene s;
    s.Frames(4);
    s.fm->_freeBoosterBtn->button()->Press();
    ASSERT_TRUE(s.dialog->IsShown());
    // A minute of video: the booster's start stays where the time was fetched.
    s.timeAnswers = true;
    s.dialog->getButton->Press();
    // The time is asked for once, on the press of the get button and before any video event has
    // played.
    EXPECT_EQ(s.timeRequests, 1);
    auto* shown = s.admob->shown.load();
    ASSERT_NE(shown, nullptr);
    // 3600 frames of 1/60 s are sixty seconds of scene time between the fetch and the reward.
    s.Frames(60 * 60);
    shown->Play({"open", "reward", "close"});
    s.Frames(2);
    game::BoosterModel* booster = s.fm->coinsBooster();
    EXPECT_TRUE(booster->inWork);
    EXPECT_TRUE(booster->isActive);
    EXPECT_EQ(booster->beginTime, kFetched);
    EXPECT_FALSE(s.BoosterShown());
    EXPECT_FALSE(s.GemsShown());
}

TEST(FreeMoney, WithoutTrustedTimeTheBoosterVideoIsNotShown) {
    FreeMoneyScene s;
    // The press must then close the dialog, show no video and leave the booster idle, because
    // there would be no start time to count from.
    s.timeAnswers = false;
    s.Frames(4);
    s.fm->_freeBoosterBtn->button()->Press();
    s.dialog->getButton->Press();
    EXPECT_FALSE(s.dialog->IsShown());
    EXPECT_EQ(s.admob->shown.load(), nullptr);
    EXPECT_FALSE(s.fm->coinsBooster()->inWork);
}
