#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/Node.h"
#include "game/ads/AdController.h"
#include "game/ads/BottomPanelController.h"
#include "game/ads/MediationBannerAd.h"
#include "game/ads/MediationInterstitialAd.h"
#include "game/ui/controls/UIObjectWithFullAd.h"
#include "game/manager/GameFixture.h"

using Strings = std::vector<std::string>;

namespace {

// The game manager's scene with the mediation over two fake networks and the ad controller.
struct PacedAds {
    // The networks are declared before game and so destroyed after it; the mediation is given
    // plain pointers to them.
    std::unique_ptr<FakeAdNetwork> admob = std::make_unique<FakeAdNetwork>("AdMob");
    std::unique_ptr<FakeAdNetwork> yandex = std::make_unique<FakeAdNetwork>("Yandex");
    std::unique_ptr<fixture::Game> game;
    game::MediationAds* mediation = nullptr;
    game::AdController* ads = nullptr;
    game::UIObjectWithFullAd* window = nullptr;

    explicit PacedAds(bool tutorialDone = true, bool noAds = false, float bannerHeight = 50) {
        engine::Log::SetEcho(false);
        admob->banner.bannerHeight = bannerHeight;
        game = std::make_unique<fixture::Game>();
        game->model().playerModel.SetTutorialComplete(tutorialDone);
        game->model().playerModel.SetNoAds(noAds);
        auto& root = game->scene.root();
        root.AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
        mediation = root.AddChild("MediationAds")->AddComponent<game::MediationAds>(adsfix::Networks(admob.get(), yandex.get()));
        mediation->setExecutionOrder(-50);
        ads = root.AddChild("AdController")->AddComponent<game::AdController>(*game->manager);
        window = root.AddChild("ShopWindow")->AddComponent<game::UIObjectWithFullAd>();
        window->Hide();
    }
    ~PacedAds() { game.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            admob->Sync();
            yandex->Sync();
            game->scene.Frame(1.f / 60);
        }
    }
    // Opens the window and tells whether an interstitial came up; closes both again.
    bool OpenWindow() {
        window->Show();
        auto* shown = admob->shown.load();
        window->Hide();
        if (!shown) return false;
        shown->Play({"open", "close"});
        Frames(3);
        return true;
    }
};

}  // namespace

TEST(Interstitials, NoneInTheFirstDelayThenOnePerDelay) {
    PacedAds s;
    // 119 s is short of the 120 s delay; two more seconds pass it.
    s.Frames(60 * 119);
    EXPECT_FALSE(s.OpenWindow()) << "within the first two minutes";
    s.Frames(60 * 2);
    EXPECT_TRUE(s.OpenWindow());
    EXPECT_FALSE(s.OpenWindow()) << "right after the last one";
    // A new one was loaded after the close and is ready for the next period.
    EXPECT_TRUE(s.mediation->interstitial()->IsLoaded());
    s.Frames(60 * 121);
    EXPECT_TRUE(s.OpenWindow());
}

TEST(Interstitials, AdMobFailingMovesEveryLaterLoadToYandex) {
    PacedAds s;
    s.admob->interstitial.fill = false;
    s.Frames(60 * 121);
    EXPECT_FALSE(s.mediation->interstitial()->AdMobAvailable());
    s.window->Show();
    // OpenWindow looks only at AdMob's fake, so the Yandex ad is taken and played by hand.
    auto* shown = s.yandex->shown.load();
    ASSERT_NE(shown, nullptr);
    shown->Play({"open", "close"});
    s.Frames(3);
    EXPECT_EQ(s.yandex->Loads(), (Strings{"banner:yandex-banner", "interstitial:yandex-interstitial",
                                          "interstitial:yandex-interstitial"}))
        << "loaded again from Yandex after the close";
    int admobInterstitials = 0;
    // rfind with position 0 matches only a prefix; each match adds 1.
    for (auto& l : s.admob->Loads()) admobInterstitials += l.rfind("interstitial", 0) == 0;
    EXPECT_EQ(admobInterstitials, 1) << "AdMob is never asked again";
}

TEST(Interstitials, NoAdsStopsInterstitialAndBannerAndLeavesTheDelayAlone) {
    PacedAds s(true, true);
    s.Frames(60 * 121);
    // The delay has run out, so the refusal that follows comes from NoAds alone.
    ASSERT_TRUE(s.ads->CanShow());
    EXPECT_FALSE(s.OpenWindow());
    EXPECT_TRUE(s.ads->CanShow()) << "the delay is not restarted";
    for (auto& l : s.admob->Loads()) EXPECT_NE(l.rfind("banner", 0), 0u) << l;
    // Even a direct request must not bring a banner up.
    s.ads->ShowBanner();
    s.Frames(3);
    for (auto* b : s.admob->banners) EXPECT_FALSE(b->visible.load());
}

TEST(Banner, ShownOnlyOnceTheTutorialIsDoneAndLiftsTheBottomPanel) {
    PacedAds s(false, false, 150);
    engine::Node* panel = s.game->scene.root().AddChild("BottomPanel");
    panel->editRect();
    auto* lift = s.game->scene.root().AddChild("BottomPanelController")->AddComponent<game::BottomPanelController>();
    lift->bottomPanel = panel;
    lift->mediationAds = s.mediation;
    s.Frames(3);
    for (auto* b : s.admob->banners) EXPECT_FALSE(b->visible.load()) << "no banner during the tutorial";
    EXPECT_EQ(panel->rect().anchoredPosition.y, 0.f);

    s.game->manager->SetTutorialComplete(true);
    s.Frames(3);
    ASSERT_EQ(s.admob->banners.size(), 1u);
    EXPECT_TRUE(s.admob->banners[0]->visible.load());
    EXPECT_EQ(panel->rect().anchoredPosition.x, 0.f);
    EXPECT_EQ(panel->rect().anchoredPosition.y, 160.f);

    s.ads->HideBanner();
    EXPECT_FALSE(s.admob->banners[0]->visible.load());
}

TEST(Banner, AYandexBannerAfterAnAdMobFailureLiftsThePanelByItsOwnHeight) {
    PacedAds s(true, false);
    s.admob->banner.fill = false;
    s.yandex->banner.bannerHeight = 60;
    // Built before the scene starts, so the first banner request sees the failing AdMob.
    engine::Node* panel = s.game->scene.root().AddChild("BottomPanel");
    panel->editRect();
    auto* lift = s.game->scene.root().AddChild("BottomPanelController")->AddComponent<game::BottomPanelController>();
    lift->bottomPanel = panel;
    lift->mediationAds = s.mediation;
    s.Frames(4);
    EXPECT_FALSE(s.mediation->banner()->AdMobAvailable());
    ASSERT_FALSE(s.yandex->banners.empty());
    EXPECT_TRUE(s.yandex->banners[0]->visible.load());
    EXPECT_EQ(panel->rect().anchoredPosition.y, 70.f);
}
