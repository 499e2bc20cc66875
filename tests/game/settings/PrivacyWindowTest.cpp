#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/settings/PrivacyWindow.h"
#include "game/ui/settings/SettingsPrefabs.h"
#include "game/settings/SettingsFixture.h"

namespace {

struct Privacy : fixture::SettingsGame {
    using SettingsGame::SettingsGame;
    game::PrivacyWindow* window = nullptr;
    void Build() {
        engine::Node* n = scene.root().Instantiate(game::SettingsPrefabs::PrivacyWindow({}, *manager), "PrivacyWindow");
        window = n->GetComponent<game::PrivacyWindow>();
        window->PolicyUrl = "https://catorium.app/privacy-policy.txt";
        Frames(1);
    }
    void Click(const char* name) { window->node()->Find(name)->GetComponent<engine::Button>()->onClick.Invoke(); }
};

}  // namespace

TEST(PrivacyWindowTest, ShownToANewPlayerUntilAcceptedAndNeverAgainAfter) {
    std::string dir;
    {
        Privacy g;
        g.Build();
        ASSERT_TRUE(g.window->IsShown());
        g.Click("PolicyButton");
        EXPECT_EQ(g.browser.opened(), std::vector<std::string>{"https://catorium.app/privacy-policy.txt"});
        // Reading the policy is not accepting it.
        EXPECT_TRUE(g.window->IsShown());
        g.Click("AcceptButton");
        EXPECT_FALSE(g.window->IsShown());
        // Stored at once, not at the end of the run.
        EXPECT_FALSE(g.preferences->dirty());
        EXPECT_EQ(g.preferences->GetInt(game::PrivacyWindow::ACCEPTED_KEY), 1);
        dir = g.tempDir;
        g.tempDir.clear();  // kept for the next start
    }
    Privacy next(dir);
    // Gives the fixture the directory again, undoing the clear() above.
    next.tempDir = dir;
    next.Build();
    EXPECT_FALSE(next.window->IsShown());
}

TEST(PrivacyWindowTest, APlayerWhoCompletedTheTutorialNeverSeesIt) {
    Privacy g;
    g.manager->SetTutorialComplete(true);
    g.Build();
    EXPECT_FALSE(g.window->IsShown());
    // The tutorial alone keeps the window away; no acceptance is recorded on the player's behalf.
    EXPECT_FALSE(g.preferences->HasKey(game::PrivacyWindow::ACCEPTED_KEY));
}

TEST(PrivacyWindowTest, AStoredValueOtherThanOneIsNotAnAcceptance) {
    Privacy g;
    // The text "1", not the integer 1 that accepting stores.
    g.preferences->SetString(game::PrivacyWindow::ACCEPTED_KEY, "1");
    g.Build();
    EXPECT_TRUE(g.window->IsShown());
}
