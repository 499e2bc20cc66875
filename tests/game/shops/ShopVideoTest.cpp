#include <gtest/gtest.h>

#include "game/ads/Dispatcher.h"
#include "game/ads/FakeAdNetwork.h"
#include "game/ads/MediationAds.h"
#include "game/ads/VideoManager.h"
#include "game/shops/ShopScene.h"

using game::ShopCellView;
using shoptest::ShopScene;

namespace {

// The network outlives the scene, as the app's client does: a base made before the scene's.
struct Network {
    std::unique_ptr<FakeAdNetwork> admob = std::make_unique<FakeAdNetwork>("AdMob");
};

// The shop over the rewarded-video path with a fake AdMob network that fills at once.
struct VideoShop : Network, ShopScene {
    explicit VideoShop(bool fill) {
        admob->rewarded.fill = fill;
        game::AdNetworks networks;
        networks.admob = admob.get();
        networks.admobIds = {"admob-rewarded", "admob-interstitial", "admob-banner"};
        scene.root().AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
        auto* mediation = scene.root().AddChild("MediationAds")->AddComponent<game::MediationAds>(networks);
        mediation->setExecutionOrder(-50);
        scene.root().AddChild("VideoManager")->AddComponent<game::VideoManager>();
    }
    ~VideoShop() { admob->Sync(); }
    // Lets the network answer, then runs the frames the main-thread hops need.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            admob->Sync();
            Frame();
        }
    }
};

}  // namespace

TEST(CatShopVideo, AReadyVideoTurnsTheVideoRowFreeAndItsRewardIsAForcedBox) {
    VideoShop s(true);
    s.Populate(0, 8);  // room 0 full
    for (int k = 1; k < 5; ++k) s.Kind(k).isOpen = true;
    s.StartShops();
    s.Settle();
    s.shop->OpenShop();
    s.Settle();
    ShopCellView& videoRow = s.Row(0);  // rows 1, 0: the second from the top
    ASSERT_TRUE(videoRow.freeBtn->node()->activeSelf());
    EXPECT_FALSE(videoRow.gemButton->node()->activeSelf());
    EXPECT_FALSE(s.Row(1).freeBtn->node()->activeSelf());

    const double coins = s.Coins(), gems = s.manager->Gems();
    const int boxes = s.Box(0).count;
    const size_t loads = s.admob->Loads().size();
    ShopScene::Press(videoRow.freeBtn);
    EXPECT_FALSE(videoRow.freeBtn->node()->activeSelf()) << "the row leaves free mode at once";
    EXPECT_TRUE(videoRow.gemButton->node()->activeSelf());
    auto* shown = s.admob->shown.load();
    ASSERT_NE(shown, nullptr);
    shown->Play({"open", "reward", "close"});
    s.Settle();
    EXPECT_EQ(s.Box(0).count, boxes + 1) << "into the full room";
    EXPECT_DOUBLE_EQ(s.Coins(), coins);
    EXPECT_DOUBLE_EQ(s.manager->Gems(), gems);
    EXPECT_EQ(s.Kind(0).purchaseCountCoins + s.Kind(0).purchaseCountGems, 0);
    EXPECT_GT(s.admob->Loads().size(), loads) << "closing the video asks for the next one";
    // That video is ready by now: the row offers it again while the shop stays open.
    EXPECT_TRUE(videoRow.freeBtn->node()->activeSelf());
    EXPECT_FALSE(videoRow.gemButton->node()->activeSelf());
    EXPECT_FALSE(s.Row(1).freeBtn->node()->activeSelf());
}

TEST(CatShopVideo, NoVideoKeepsTheGemButton) {
    VideoShop s(false);
    for (int k = 0; k < 6; ++k) s.Kind(k).isOpen = true;
    s.StartShops();
    s.shop->OpenShop();
    s.Settle();
    EXPECT_FALSE(s.Row(1).freeBtn->node()->activeSelf());
    EXPECT_TRUE(s.Row(1).gemButton->node()->activeSelf());
}

TEST(CatShopVideo, LoadAnswersAfterTheFillReachTheVideoRowOnly) {
    VideoShop s(true);
    for (int k = 0; k < 7; ++k) s.Kind(k).isOpen = true;
    s.StartShops();  // the scene's first preload is still on its way
    s.shop->OpenShop();
    ShopCellView& videoRow = s.Row(2);  // rows 3, 2, 1, 0: two rows were built after it
    EXPECT_FALSE(videoRow.freeBtn->node()->activeSelf());
    s.Settle();
    EXPECT_TRUE(videoRow.freeBtn->node()->activeSelf());
    EXPECT_TRUE(videoRow.freeBtn->Enable());
    EXPECT_FALSE(videoRow.gemButton->node()->activeSelf());
    for (int k : {3, 1, 0}) EXPECT_FALSE(s.Row(k).freeBtn->node()->activeSelf()) << "kind " << k;
    // Later answers reach it too, while its rows live.
    s.shop->OnVideoLoadStart();
    EXPECT_FALSE(videoRow.freeBtn->node()->activeSelf());
    EXPECT_TRUE(videoRow.gemButton->node()->activeSelf());
    s.shop->OnVideoLoadEnd(true);
    EXPECT_TRUE(videoRow.freeBtn->node()->activeSelf());
    for (int k : {3, 1, 0}) EXPECT_FALSE(s.Row(k).freeBtn->node()->activeSelf()) << "kind " << k;
    s.shop->CloseShop();
    s.shop->OnVideoLoadEnd(true);  // no rows: nothing to reach
}
