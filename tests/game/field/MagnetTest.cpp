#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/field/FieldFixture.h"
#include "game/field/MagnetController.h"
#include "game/models/UpgradeModel.h"
#include "game/ui/controls/KButton.h"
#include "game/utils/Timer.h"
#include "game/services/Translation.h"

using fieldtest::FieldScene;

namespace {

// The magnet over the first two rooms, with its button, fill, label and picture.
struct Magnet {
    explicit Magnet(FieldScene& f) : f(f) {
        engine::Node* buttonNode = f.scene.root().AddChild("MagnetButton");
        buttonNode->editRect() = engine::RectTransform::At({0, 1}, {60, 60}, {40, -200});
        buttonNode->AddComponent<engine::Button>();
        magnet = f.scene.root().AddChild("MagnetController")->AddComponent<game::MagnetController>(*f.manager);
        magnet->magnetButton = buttonNode->AddComponent<game::KButton>();
        magnet->magnetButtonFillImage = buttonNode->AddChild("Fill")->AddComponent<engine::Image>();
        magnet->magnetButtonLabel = buttonNode->AddChild("Label")->AddComponent<engine::Text>();
        magnet->magnetButtonLabel->text = "ON";
        magnet->magnet = f.scene.root().AddChild("Magnet");
    }
    // Call in place of f.Start().
    void Start() {
        f.Build();
        magnet->room = &f.Room(0);
        magnet->room2 = &f.Room(1);
        magnet->animalMerger = f.field.animalMerger;
        f.field.gameController->magnetController = magnet;
        f.Frame();
    }
    game::UpgradeModel& Upgrade() { return *f.manager->GetUpgradeModel(game::UpgradeType::MagnetTime); }
    bool ButtonShown() { return magnet->magnetButton->node()->activeSelf(); }
    bool MagnetShown() { return magnet->magnet->activeSelf(); }

    FieldScene& f;
    game::MagnetController* magnet = nullptr;
};

TEST(Magnet, NotOwnedMeansNoButtonAndNoRun) {
    FieldScene f;
    Magnet m(f);
    f.Populate(0, 2);
    m.Start();
    EXPECT_FALSE(m.ButtonShown());
    f.Run(120, 0.5f);
    EXPECT_EQ(f.Kind(0).count, 2);
}

TEST(Magnet, TheFirstLevelShowsTheButtonAndStartsAFullRecharge) {
    FieldScene f;
    Magnet m(f);
    f.Populate(0, 2);
    m.Start();
    for (int i = 0; i < 2; ++i) f.Place(f.Cat(0, i), -1.f + 2.f * static_cast<float>(i), 0);
    m.Upgrade().Upgrade();
    EXPECT_TRUE(m.ButtonShown());
    const float recharge = m.Upgrade().GetValue();
    EXPECT_FLOAT_EQ(m.magnet->magnetTimer->MaxTimerValue(), recharge);
    EXPECT_FALSE(m.magnet->magnetTimer->IsStop());
    // Freeze the walk, so the pull is exactly 2 units long.
    for (int i = 0; i < 2; ++i) f.Cat(0, i).Stop();
    f.Run(recharge - 0.5f, 0.25f);
    EXPECT_EQ(f.Kind(1).count, 0);
    EXPECT_NEAR(m.magnet->magnetButtonFillImage->fillAmount, (recharge - 0.5f) / recharge, 0.02f);
    // Crosses the end of the recharge by half a second, enough for the 0.2 s pull to finish and
    // leave one cat of kind 1.
    f.Run(1, 0.25f);
    EXPECT_EQ(f.Kind(1).count, 1);
}

TEST(Magnet, TwoCatsTwoUnitsApartMeetAfterAFifthOfASecond) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    Magnet m(f);
    f.Populate(2, 2);
    m.Start();
    f.Place(f.Cat(0, 0), -1, 0);
    f.Place(f.Cat(0, 1), 1, 0);
    const double coins = f.Coins();
    m.magnet->StartMagnet();
    EXPECT_TRUE(m.MagnetShown());
    EXPECT_NEAR(m.magnet->magnet->position().x, 0, 1e-5f);
    EXPECT_TRUE(f.Cat(0, 0).IsMagnet());
    // A finger let go on a held cat does nothing.
    ASSERT_EQ(f.automation->TapCat(0, 0), "");
    EXPECT_EQ(f.Kind(2).count, 2);

    // The merge is expected at 0.2 s: 0.15 s is still short of it, and the further 0.1 s brings
    // the total to 0.25 s.
    f.Run(0.15f);
    EXPECT_EQ(f.Kind(2).count, 2) << "still on the way";
    f.Run(0.1f);
    EXPECT_EQ(f.Kind(2).count, 0);
    EXPECT_EQ(f.Kind(3).count, 1);
    EXPECT_FALSE(m.MagnetShown());
    EXPECT_EQ(f.Played(game::Sounds::CatVorbel), 1);
    // Neither the mixing scale nor the tap's coins.
    EXPECT_DOUBLE_EQ(f.Planet().currentExp, 0);
    // The bound allows for one per-second payment, yet leaves no room for a tap's pay, which would
    // be a full Income() of kind 2.
    EXPECT_LT(f.Coins() - coins, f.Kind(2).Income() * 0.5 + f.manager->GetCoinsPerSec() + 1e-9);
    EXPECT_EQ(f.Achieved(game::AchieveType::MergeAnimal), 1);
}

TEST(Magnet, PullsTheLastCatInListOrderThatHasAPartner) {
    FieldScene f;
    Magnet m(f);
    f.Populate(0, 2);
    f.Populate(1, 2);
    m.Start();
    // Cats 1 and 2 of kind 0, cats 3 and 4 of kind 1, listed 1, 3, 2, 4.
    auto& views = f.Room(0).animalViews;
    ASSERT_EQ(views.size(), 4u);
    game::AnimalView* cat1 = views[0];
    game::AnimalView* cat2 = views[1];
    game::AnimalView* cat3 = views[2];
    game::AnimalView* cat4 = views[3];
    // Interleaving the kinds puts a cat of another kind next to cat 4, so its partner has to be
    // searched for by kind: cat 3 at index 1.
    views = {cat1, cat3, cat2, cat4};
    m.magnet->StartMagnet();
    EXPECT_EQ(m.magnet->first(), cat4);
    EXPECT_EQ(m.magnet->second(), cat3);

    // A second run while the pair is on its way leaves it alone.
    m.magnet->StartMagnet();
    EXPECT_EQ(m.magnet->first(), cat4);
    EXPECT_FALSE(cat1->IsMagnet());
}

TEST(Magnet, ADraggedCatIsNeverPicked) {
    FieldScene f;
    Magnet m(f);
    f.Populate(0, 2);
    f.Populate(1, 2);
    m.Start();
    // Dragging one of kind 1 leaves the other without a partner, so the search from the back has
    // to go on to the two cats of kind 0.
    f.Room(0).animalViews[3]->SetIsDrag(true);
    auto [a, b] = game::MagnetController::FindPair(f.Room(0).animalViews);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kindIndex(), 0);
    EXPECT_EQ(b->kindIndex(), 0);
}

TEST(Magnet, KindFiveWaitsForSpaceInTheSecondRoom) {
    FieldScene f;
    Magnet m(f);
    f.Populate(5, 2);
    f.Populate(6, 8);
    m.Start();
    // Two of kind 5 would make a kind 6 for the second room, where eight already stand. The check
    // comes before the cats are held, so they stay free.
    m.magnet->StartMagnet();
    EXPECT_FALSE(m.magnet->IsPulling());
    EXPECT_FALSE(f.Cat(0, 0).IsMagnet());
    EXPECT_EQ(f.Kind(5).count, 2);
}

TEST(Magnet, APairRefusedOnArrivalIsLetGo) {
    FieldScene f;
    Magnet m(f);
    f.Populate(5, 2);
    // Seven leave exactly one place, so the pull may begin; the spawn below takes that place, and
    // a second check on arrival refuses the merge.
    f.Populate(6, 7);
    m.Start();
    f.Place(f.Cat(0, 0), -1, 0);
    f.Place(f.Cat(0, 1), 1, 0);
    m.magnet->StartMagnet();
    ASSERT_TRUE(m.magnet->IsPulling());
    // The second room fills up while the pair is on its way.
    f.field.animalSpawner->SpawnAnimal(*f.manager->GetAnimalData(6), {0, f.Room(1).bounds.Center().y});
    f.Run(0.3f);
    EXPECT_EQ(f.Kind(5).count, 2);
    EXPECT_FALSE(m.MagnetShown());
    EXPECT_FALSE(f.Cat(0, 0).IsMagnet());
    EXPECT_FALSE(f.Cat(0, 1).IsMagnet());
    // Refused for lack of room, as a dropped pair would be.
    EXPECT_EQ(f.rec.roomIsFull, 1);
}

TEST(Magnet, TheToggleStopsAndResumesTheRechargeAndALevelSwitchesItBackOn) {
    FieldScene f;
    Magnet m(f);
    m.Start();
    m.Upgrade().Upgrade();
    f.Run(2, 0.25f);
    const float fill = m.magnet->magnetButtonFillImage->fillAmount;
    m.magnet->SwitchMagnetActive();
    EXPECT_EQ(m.magnet->magnetButtonLabel->text, "Off");
    f.Run(5, 0.25f);
    EXPECT_FLOAT_EQ(m.magnet->magnetButtonFillImage->fillAmount, fill);
    m.magnet->SwitchMagnetActive();
    EXPECT_EQ(m.magnet->magnetButtonLabel->text, "On");
    f.Frame(0.25f);
    EXPECT_GT(m.magnet->magnetButtonFillImage->fillAmount, fill);

    m.magnet->SwitchMagnetActive();
    m.Upgrade().Upgrade();
    EXPECT_FALSE(m.magnet->magnetTimer->IsStop());
    EXPECT_FLOAT_EQ(m.magnet->magnetTimer->MaxTimerValue(), m.Upgrade().GetValue());
    EXPECT_EQ(m.magnet->magnetButtonLabel->text, "Off") << "the label waits for the next toggle";
    // It follows a language switch at once.
    f.scene.Singleton<game::Translation>().SetRu();
    EXPECT_EQ(m.magnet->magnetButtonLabel->text, "Выкл");
}

TEST(Magnet, AFieldBuildEndsAPullAndRebindsToThePlanet) {
    FieldScene f;
    Magnet m(f);
    f.Populate(0, 2);
    // Sets the level directly, so the field is built with the magnet already owned instead of
    // hearing of an upgrade.
    m.Upgrade().level = 1;
    m.Start();
    EXPECT_TRUE(m.ButtonShown());
    m.magnet->SwitchMagnetActive();
    m.magnet->StartMagnet();
    ASSERT_TRUE(m.magnet->IsPulling());
    f.field.gameController->CreateView();
    EXPECT_FALSE(m.magnet->IsPulling());
    EXPECT_FALSE(m.MagnetShown());
    // Owned on this planet: on again, whatever the toggle said.
    EXPECT_FALSE(m.magnet->magnetTimer->IsStop());
    // A pull surviving the rebuild would get its second here to merge the pair; the count of 2
    // shows that none did.
    f.Run(1);
    EXPECT_EQ(f.Kind(0).count, 2);
    EXPECT_EQ(f.Room(0).animalViews.size(), 2u);
}

}  // namespace
