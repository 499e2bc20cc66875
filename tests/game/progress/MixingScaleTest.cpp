#include <gtest/gtest.h>

#include "game/ui/controls/UIObject.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controllers/MixingScaleController.h"
#include "game/progress/ProgressFixture.h"
#include "game/ui/planet/PlanetLevelUI.h"

using game::MixingScaleController;
using game::PlanetLevelUI;

namespace {

// The game with the main screen's planet-level panel and window built and wired, the sound
// counted, and the bar bound to planet 0.
class MixingScale : public ::testing::Test {
protected:
    MixingScale() {
        engine::Node* canvas = game.scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        panel = canvas->Instantiate(PlanetLevelUI::MixingScalePanel(), PlanetLevelUI::PANEL);
        window = canvas->Instantiate(PlanetLevelUI::LevelUpWindow([this](const std::string& name) {
            requestedSprite = name;
            return engine::Picture::Solid(4, 4, 0xff3366ff, name);
        }), PlanetLevelUI::WINDOW);
        controller = game.scene.root().AddChild("MixingScaleController")->AddComponent<MixingScaleController>(*game.manager);
        PlanetLevelUI::Wire(*controller, panel, window);
        controller->hooks.playLevelUpSound = [this] { ++sounds; };
        controller->BindPlanet();
    }

    // Looks up the current index on each call, so after SetPlanetIndex it returns the new planet.
    game::PlanetModel& planet() { return game.planet(game.manager->PlanetIndex()); }
    std::string BarText() { return panel->Find("MixingScaleText")->GetComponent<engine::Text>()->text; }
    std::string WindowText(const char* name) { return window->Find(name)->GetComponent<engine::Text>()->text; }
    engine::Node* Button() { return panel->Find(PlanetLevelUI::LEVEL_UP_BUTTON); }
    void Merges(int n) {
        for (int i = 0; i < n; ++i) controller->Mixing();
    }
    void Press() { Button()->GetComponent<engine::Button>()->Press(); }

    fixture::AnalyticsRecorder analytics;
    fixture::Game game{fixture::ProgressGame()};
    engine::Node* panel = nullptr;
    engine::Node* window = nullptr;
    MixingScaleController* controller = nullptr;
    std::string requestedSprite;
    int sounds = 0;
};

}  // namespace

TEST(MixingScaleGain, OneMergeIsWorthOneUnlessTheUpgradeIsOwned) {
    game::UpgradeData data;
    data.type = game::UpgradeType::MixingScale;
    data.startValue = 10;
    data.stepValue = 10;
    game::PlanetData planet;
    game::UpgradeModel upgrade(data, planet);
    struct Case {
        int level;
        double gain;
    };
    // Level 1 gives 10 + 10 = 20%, so 1.2; level 4 gives 10 + 4 x 10 = 50%, so 1.5. Level 0 gives
    // exactly 1, not the 1.1 that the start value alone would suggest. The expected values are
    // floats widened to double because the comparison is exact and 1.2f differs from 1.2.
    for (Case c : {Case{0, 1.0}, Case{1, static_cast<double>(1.2f)}, Case{4, static_cast<double>(1.5f)}}) {
        upgrade.level = c.level;
        EXPECT_EQ(MixingScaleController::MergeGain(&upgrade), c.gain) << "level " << c.level;
    }
    EXPECT_EQ(MixingScaleController::MergeGain(nullptr), 1.0);
}

TEST_F(MixingScale, BindingShowsThePlanetsBarAndLevel) {
    // Experience and level are written directly, so the threshold stays at 10 although level 3
    // reached by play would have 50. Binding shows the stored threshold and does not derive it
    // from the level.
    planet().currentExp = 4;
    planet().level = 3;
    panel->Find(PlanetLevelUI::BAR)->SetActive(false);  // the map hides it
    controller->BindPlanet();
    EXPECT_TRUE(panel->Find(PlanetLevelUI::BAR)->activeSelf());
    EXPECT_EQ(BarText(), "4 / 10");
    EXPECT_FLOAT_EQ(panel->Find("Fill")->GetComponent<engine::Image>()->fillAmount, 0.4f);
    EXPECT_EQ(panel->Find(PlanetLevelUI::LEVEL_LABEL)->GetComponent<engine::Text>()->text, "3");
    EXPECT_FALSE(Button()->activeSelf());
    EXPECT_EQ(controller->mixingScaleUpgradeModel->upgradeData->type, game::UpgradeType::MixingScale);
}

TEST_F(MixingScale, TenMergesFillTheBarAndFurtherMergesWaitForThePress) {
    Merges(9);
    EXPECT_EQ(BarText(), "9 / 10");
    EXPECT_FALSE(Button()->activeSelf());
    EXPECT_EQ(sounds, 0);

    Merges(1);
    EXPECT_TRUE(controller->isLevelUp);
    EXPECT_TRUE(Button()->activeSelf());
    EXPECT_EQ(sounds, 1);

    // While a level-up is pending, merges add nothing: the experience stays at 10, the sound is
    // not repeated and the level waits for the press.
    Merges(3);
    EXPECT_EQ(planet().currentExp, 10);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(planet().level, 1);
}

TEST_F(MixingScale, PressingLevelsUpAndOpensTheWindow) {
    Merges(10);
    Press();

    EXPECT_EQ(planet().level, 2);
    EXPECT_EQ(planet().currentExp, 0);
    EXPECT_EQ(planet().maxExp, 20);  // 10 x 1^2 + 10
    EXPECT_FALSE(controller->isLevelUp);
    EXPECT_FALSE(Button()->activeSelf());
    EXPECT_EQ(BarText(), "0 / 20");
    EXPECT_EQ(panel->Find(PlanetLevelUI::LEVEL_LABEL)->GetComponent<engine::Text>()->text, "2");
    EXPECT_EQ(analytics.Ids("planet_level_up"), std::vector<std::string>{"Planet0"});

    ASSERT_TRUE(window->activeSelf());
    EXPECT_EQ(WindowText("NewLevelLabel"), "Level 2");
    EXPECT_EQ(WindowText("DescLabel"), "Cats on this planet earn 2% more!");
    EXPECT_EQ(WindowText("LastPercent"), "+1%");
    EXPECT_EQ(WindowText("NewPercent"), "+2%");
    EXPECT_EQ(WindowText("TitleLabel"), "New planet level!");
    EXPECT_EQ(requestedSprite, planet().planetData->uiSprite);

    window->Find(PlanetLevelUI::CLOSE_BUTTON)->GetComponent<engine::Button>()->Press();
    // Hidden from the first frame of its closing motion, gone once the motion ends.
    EXPECT_FALSE(window->GetComponent<game::UIObject>()->IsShown());
    for (int i = 0; i < 10; ++i) game.scene.Frame(1.f / 60);
    EXPECT_FALSE(window->activeSelf());

    // A press with nothing pending (a stale tap, a script) changes nothing.
    controller->UpPlanetLevel();
    EXPECT_EQ(planet().level, 2);
}

TEST_F(MixingScale, ThresholdsGrowWithTheLevelAndTheSurplusIsDropped) {
    // The threshold at level n is 10 x (n - 1)^2 + 10, which gives 10, 20, 50 and 100 for levels 1
    // to 4.
    for (double target : {10.0, 20.0, 50.0, 100.0}) {
        EXPECT_EQ(planet().maxExp, target);
        while (!controller->isLevelUp) controller->Mixing();
        controller->UpPlanetLevel();
    }
    EXPECT_EQ(planet().level, 5);
    EXPECT_EQ(planet().maxExp, 170);  // 10 x 4^2 + 10
}

TEST_F(MixingScale, TheUpgradeMakesEachMergeCountMore) {
    controller->mixingScaleUpgradeModel->level = 1;  // 20%
    // 9.6 + 1.2 = 10.8 passes the threshold of 10, and the bar text shows the excess uncut. The
    // tolerance allows for 1.2 being a float.
    planet().currentExp = 9.6;
    controller->BindPlanet();
    controller->Mixing();
    EXPECT_NEAR(planet().currentExp, 10.8, 1e-6);
    EXPECT_EQ(BarText(), "10.8 / 10");
    EXPECT_TRUE(controller->isLevelUp);

    controller->UpPlanetLevel();
    // The 0.8 above the threshold is not carried into the next level.
    EXPECT_EQ(planet().currentExp, 0);
}

TEST_F(MixingScale, AFullBarAtStartUpShowsTheButtonAgain) {
    planet().currentExp = 12;
    controller->BindPlanet();
    EXPECT_TRUE(Button()->activeSelf());
    EXPECT_TRUE(controller->isLevelUp);
    EXPECT_EQ(sounds, 1);
}

TEST_F(MixingScale, APendingLevelUpStaysWithThePlanetWhoseBarFilled) {
    // Planet 0 is left with 10 of 10. Binding planet 1 hides the button, and binding planet 0
    // again brings it back from that stored experience, so the press raises planet 0 and not
    // planet 1.
    Merges(10);
    game.planet(1).isOpen = true;
    game.manager->SetPlanetIndex(1);
    controller->BindPlanet();
    EXPECT_FALSE(Button()->activeSelf());
    EXPECT_FALSE(controller->isLevelUp);
    controller->Mixing();
    EXPECT_EQ(game.planet(1).currentExp, 1);
    EXPECT_EQ(game.planet(1).level, 1);

    game.manager->SetPlanetIndex(0);
    controller->BindPlanet();
    EXPECT_TRUE(Button()->activeSelf());
    Press();
    EXPECT_EQ(game.planet(0).level, 2);
    EXPECT_EQ(game.planet(1).level, 1);
}

TEST_F(MixingScale, EachLevelAddsAPercentToThePlanetsIncome) {
    game.Populate(0, 0, 0, 4);
    const double base = game.manager->GetCoinsPerSec();
    // With no income the final comparison would be 0 against 0 and prove nothing.
    ASSERT_GT(base, 0);
    Merges(10);
    Press();
    EXPECT_DOUBLE_EQ(game.manager->GetCoinsPerSec(), base * 1.01);
}
