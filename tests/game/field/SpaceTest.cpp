#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/controllers/SpaceController.h"
#include "game/events/NeedCoins.h"
#include "game/field/FieldFixture.h"
#include "game/models/PlanetModel.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/space/BuyPlanetWindow.h"
#include "game/ui/space/PlanetUi.h"
#include "game/ui/space/SpacePrefabs.h"
#include "game/ui/space/SpaceUi.h"
#include "game/ui/space/TitanUI.h"
#include "support/Wallet.h"

using fieldtest::FieldScene;

namespace {

// The map over the field fixture, as the scene builder wires it.
struct Map {
    explicit Map(FieldScene& f) : f(f) {
        engine::Node* canvas = f.scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        ui = canvas->Instantiate(game::SpacePrefabs::Map(FieldScene::Pictures()), "SpaceUi")->GetComponent<game::SpaceUi>();
        ui->buyPlanetWindow = canvas->Instantiate(game::SpacePrefabs::BuyPlanet(FieldScene::Pictures()), "BuyPlanetWindow")
                                  ->GetComponent<game::BuyPlanetWindow>();
        space = f.scene.root().AddChild("SpaceController")->AddComponent<game::SpaceController>(*f.manager);
        space->spaceUi = ui;
        level = canvas->AddChild("LevelLabel")->AddComponent<engine::Text>();
        level->text = "1";
        bar = canvas->AddChild("LevelBar");
        space->planetLevelLabel = level;
        space->levelSlider = bar;
        f.scene.events().Subscribe<game::NeedCoins>(this, [this](const game::NeedCoins&) { ++needCoins; });
    }
    ~Map() { f.scene.events().UnsubscribeAll(this); }
    void Start() {
        f.Build();
        space->gameController = f.field.gameController;
        f.Frame();
    }
    game::PlanetUi& View(int i) { return *ui->planetViews[static_cast<size_t>(i)]; }
    void Press(int planet) { View(planet).planetButton->button()->Press(); }
    void PressBuy() { ui->buyPlanetWindow->buyBtn->button()->Press(); }
    bool TitanShown(int i) { return View(i).titanUi->node()->activeSelf(); }

    FieldScene& f;
    game::SpaceUi* ui = nullptr;
    game::SpaceController* space = nullptr;
    engine::Text* level = nullptr;
    engine::Node* bar = nullptr;
    int needCoins = 0;
};

TEST(Map, ShowsOpenPlanetsByNameAndLevelAndLockedOnesByPrice) {
    FieldScene f;
    Map m(f);
    f.Planet().level = 3;
    m.Start();
    m.space->Show();
    EXPECT_TRUE(m.ui->IsShown());
    EXPECT_EQ(m.level->text, "?");
    EXPECT_FALSE(m.bar->activeSelf());

    EXPECT_NE(m.View(0).nameLabel->text.find("\n <size=30>3 lvl </size>"), std::string::npos) << m.View(0).nameLabel->text;
    EXPECT_FALSE(m.View(0).priceGo->activeSelf());
    EXPECT_TRUE(m.View(0).hereIndicator->activeSelf());
    EXPECT_EQ(m.View(1).nameLabel->text, "???");
    EXPECT_TRUE(m.View(1).priceGo->activeSelf());
    EXPECT_EQ(m.View(1).priceLabel->text, f.manager->GetPlanet(1)->planetData->GetPriceStringFormatted());
    EXPECT_FALSE(m.View(1).hereIndicator->activeSelf());

    m.Press(1);
    ASSERT_TRUE(m.ui->buyPlanetWindow->IsShown());
    EXPECT_EQ(m.ui->buyPlanetWindow->buyBtn->Text(), m.View(1).priceLabel->text);

    // Closed without a switch, the level label and bar are back.
    m.space->Hide();
    EXPECT_EQ(m.level->text, "1");
    EXPECT_TRUE(m.bar->activeSelf());
}

TEST(Map, BuyingWithoutTheCoinsAsksForCoinsAndChangesNothing) {
    FieldScene f;
    Map m(f);
    m.Start();
    testwallet::SetCoins(f.manager->gameModel().playerModel, 10);
    m.space->Show();
    m.Press(1);
    m.PressBuy();
    EXPECT_EQ(m.needCoins, 1);
    EXPECT_FALSE(f.manager->GetPlanet(1)->isOpen);
    EXPECT_DOUBLE_EQ(f.Coins(), 10);
    EXPECT_EQ(f.manager->PlanetIndex(), 0);
    EXPECT_TRUE(m.ui->IsShown());
}

TEST(Map, BuyingOpensThePlanetAndTakesThePlayerThereFromRoomZero) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    Map m(f);
    f.manager->GetPlanet(1)->roomModels[0].animalModels[0].count = 3;
    m.Start();
    ASSERT_EQ(f.automation->ShowRoom(3), "");
    const double price = f.manager->GetPlanet(1)->buyCurrencyObject.value;
    ASSERT_GT(price, 0);
    testwallet::SetCoins(f.manager->gameModel().playerModel, price + 7);
    m.space->Show();
    m.Press(1);
    m.PressBuy();
    EXPECT_EQ(m.needCoins, 0);
    EXPECT_TRUE(f.manager->GetPlanet(1)->isOpen);
    EXPECT_DOUBLE_EQ(f.Coins(), 7);
    EXPECT_EQ(f.manager->PlanetIndex(), 1);
    EXPECT_FALSE(m.ui->IsShown());
    EXPECT_FALSE(m.ui->buyPlanetWindow->IsShown());
    EXPECT_EQ(f.Achieved(game::AchieveType::BuyPlanet), 1);
    // The field is the new planet's, seen from its first room.
    EXPECT_EQ(f.Room(0).roomModel, &f.manager->GetPlanet(1)->roomModels[0]);
    EXPECT_EQ(f.Room(0).animalViews.size(), 3u);
    EXPECT_FLOAT_EQ(f.camera->node()->position().y, f.Room(0).node()->position().y);
    EXPECT_EQ(f.Achieved(game::AchieveType::SwitchRoom), 2);
}

TEST(Map, TouchingThePlanetShownRebuildsItsFieldAndCloses) {
    FieldScene f;
    Map m(f);
    f.Populate(0, 2);
    m.Start();
    // Written straight into the model, so the field still has two cat views. The third appears
    // only if the press on the current planet really rebuilds the field.
    f.Kind(0).count = 3;
    m.space->Show();
    m.Press(0);
    EXPECT_FALSE(m.ui->IsShown());
    EXPECT_EQ(f.Room(0).animalViews.size(), 3u);
}

TEST(Map, ATitanCirclesItsPlanetPassingBehindAndInFront) {
    FieldScene f;
    Map m(f);
    // One cat of kind 24 is enough to bring out the titan of planet 0; planet 1, left as it was,
    // shows none.
    f.Populate(24, 1);
    m.Start();
    m.space->Show();
    ASSERT_TRUE(m.TitanShown(0));
    EXPECT_FALSE(m.TitanShown(1));
    engine::Node* titan = m.View(0).titanUi->node();
    const float reach = game::PlanetUi::PLANET_SIZE / 2;
    EXPECT_FLOAT_EQ(titan->rect().anchoredPosition.x, -reach);
    // Siblings are drawn in order, so index 1 lies over index 0. Passing behind the planet is done
    // by changing this index, not by depth.
    EXPECT_EQ(titan->GetSiblingIndex(), 1) << "in front at first";
    // The vertical leg ends 0.6 s after a half orbit.
    f.Run(5.5f);
    EXPECT_EQ(titan->GetSiblingIndex(), 1);
    // This brings the time to 5.7 s. The order was unchanged at 5.5 s, so the swap falls between
    // the two, and the vertical movement has only just turned, which keeps y within one unit of
    // its top.
    f.Run(0.2f);
    EXPECT_EQ(titan->GetSiblingIndex(), 0) << "behind on the way back";
    EXPECT_NEAR(titan->rect().anchoredPosition.y, reach, 1);
    // At 10.7 s the next swap has happened as well and the titan is in front again.
    f.Run(5);
    EXPECT_EQ(titan->GetSiblingIndex(), 1);

    m.space->Hide();
    EXPECT_FALSE(m.TitanShown(0));
    // Hiding the node alone would leave its tweens running on a titan nobody sees, so closing the
    // map has to end them too.
    EXPECT_FALSE(engine::Tweens::IsTweening(titan));
}

// Painted on the main thread a slice a frame, or by the painting worker while frames go on.
class SlicedSwitch : public ::testing::TestWithParam<bool> {};

TEST_P(SlicedSwitch, WaitsForTheNextPlanetsPictures) {
    FieldScene f;
    Map m(f);
    game::ArtLibrary art;
    art.SetPaintAhead(GetParam());
    m.space->art = &art;
    // An open planet is switched to by the press itself; a locked one would bring up the buying
    // window.
    f.manager->GetPlanet(1)->isOpen = true;
    m.Start();
    f.Frame();
    EXPECT_TRUE(m.space->asleep()) << "nothing to paint while the map is closed";
    m.space->Show();
    m.Press(1);
    // The press only begins the switch. The planet index stays at 0 until the pictures are ready,
    // so the old field remains in use meanwhile.
    ASSERT_TRUE(m.space->Switching());
    EXPECT_EQ(f.manager->PlanetIndex(), 0);
    int frames = 0;
    // A limit in real time, since the worker does not follow the scene's clock. If painting never
    // finishes, the loop ends after 30 s and the checks below fail instead of the test hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (m.space->Switching() && std::chrono::steady_clock::now() < until) {
        f.Frame();
        ++frames;
        // Gives the painting worker time to run between frames, which would otherwise follow one
        // another without a pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(frames, 1) << "painted over several frames";
    EXPECT_EQ(f.manager->PlanetIndex(), 1);
    EXPECT_FALSE(m.ui->IsShown());
    // The switch must not finish early: each picture named for planet 1 has to be painted by now.
    for (const std::string& name : game::ArtLibrary::PlanetNames(1)) EXPECT_TRUE(art.Get(name)->painted()) << name;
    f.Frame();
    EXPECT_TRUE(m.space->asleep()) << "asleep again once the map closed";
}

// Runs the test once with painting ahead off and once with it on; both ways must end in the same
// state.
INSTANTIATE_TEST_SUITE_P(PaintAhead, SlicedSwitch, ::testing::Bool());

}  // namespace
