// The settings window in the game's own scene, on the demo save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controllers/ProgressManager.h"
#include "game/controllers/RateUsController.h"
#include "game/services/TranslateText.h"
#include "game/services/Translation.h"
#include "game/ui/settings/SettingsWindow.h"

namespace {

namespace fs = std::filesystem;

// SetUp only lays out the save, and each test calls Start() itself. That lets a test end the game
// and start it again on the same directory, to see what was kept.
class SettingsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("catorium-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    void Start() {
        app::Options o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        o.systemLang = "en";
        o.timeUrl = "https://127.0.0.1:9/";  // nothing listens: no network in tests
        // The new game is built before the assignment would destroy an old one, so a test that
        // restarts must reset game_ first. Otherwise two games would share the directory for a
        // moment.
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        for (int i = 0; i < 5; ++i) game_->Step();
    }
    engine::Scene& scene() { return game_->scene(); }
    // Invokes the button's click handler directly, without a pointer or a hit test, then runs one
    // frame so the effects show. A missing node fails the test but returns only from this helper.
    void Press(const char* name) {
        engine::Node* n = scene().Find(name);
        ASSERT_NE(n, nullptr) << name;
        n->GetComponent<engine::Button>()->onClick.Invoke();
        game_->Step();
    }

    fs::path dir_;
    std::unique_ptr<app::App> game_;
};

}  // namespace

TEST_F(SettingsSceneTest, TheLanguageSwitchChangesEveryVisibleTextAtOnceAndLastsToTheNextStart) {
    Start();
    auto* translation = scene().FindObjectOfType<game::Translation>();
    ASSERT_EQ(translation->LANG(), "en");
    scene().Find("SettingsWindow")->GetComponent<game::SettingsWindow>()->Show();
    game_->Step();

    // Every translated label on screen whose two languages differ.
    struct Shown {
        engine::Text* text;
        game::TranslateKey key;
    };
    // The list keeps plain pointers to labels in the running scene. They may be used only until
    // the game is reset further down.
    std::vector<Shown> shown;
    for (auto* t : scene().FindObjectsOfType<game::TranslateText>()) {
        auto* label = t->node()->GetComponent<engine::Text>();
        game::TranslateKey key = t->translateKey();
        if (!label || !t->node()->activeInHierarchy()) continue;
        // A label that reads the same in both languages could not show the switch. One whose text
        // is not the plain English translation is left out too, since the Russian text could not
        // be predicted from its key.
        if (translation->Get(key, "en") == translation->Get(key, "ru") || label->text != translation->Get(key, "en")) continue;
        shown.push_back({label, key});
    }
    // The minimum keeps the loop after the switch from passing on an empty or nearly empty list.
    ASSERT_GE(shown.size(), 8u);

    Press("RuButton");
    for (auto& s : shown) EXPECT_EQ(s.text->text, translation->Get(s.key, "ru")) << static_cast<int>(s.key);
    EXPECT_EQ(scene().Find("MusicToggle")->Find("State")->GetComponent<engine::Text>()->text, "Вкл");
    EXPECT_EQ(game_->Dump()["language"], "ru");

    scene().SendApplicationFocus(false);  // the save, as when the player leaves
    game_.reset();
    Start();
    // Start() gives English as the system language again, so Russian can only have come from the
    // save.
    EXPECT_EQ(scene().FindObjectOfType<game::Translation>()->LANG(), "ru");
}

TEST_F(SettingsSceneTest, TheSettingsButtonOpensTheWindowAndCountsForItsAchievementAndADemoPlayerSeesNoPrivacyNotice) {
    Start();
    auto windows = game_->Dump()["windows"];
    for (auto& w : windows) EXPECT_NE(w, "PrivacyWindow");
    auto* gm = scene().FindObjectOfType<game::GameManager>();
    // Reads the progress of the first open achievement for opening the settings, afresh on each
    // call. It gives -1 when there is none, which the ASSERT below tells apart from a progress of
    // zero.
    auto counted = [gm] {
        for (auto& a : gm->gameModel().achiveModels)
            if (a.achieveData && a.achieveData->achieveType == game::AchieveType::OpenSettingsWindow && a.IsOpen) return a.value;
        return -1;
    };
    const int before = counted();
    ASSERT_GE(before, 0) << "an open achievement for opening the settings";
    engine::Node* button = scene().Find("SettingsButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->onClick.Invoke();
    game_->Step();
    EXPECT_TRUE(scene().Find("SettingsWindow")->activeInHierarchy());
    EXPECT_EQ(counted(), before + 1);
}

TEST_F(SettingsSceneTest, ScriptLinesOpenAndCloseTheWindowAndARefusedCloseNamesOnlyWhatCloses) {
    Start();
    // Splits the text at its first space, so "open settings" becomes the command "open" with the
    // single argument "settings". The text must contain a space. It returns the command's error,
    // empty on success, after one more frame.
    auto run = [this](const std::string& text) {
        app::ScriptLine line;
        line.number = 1;
        line.command = text.substr(0, text.find(' '));
        line.args = {text.substr(text.find(' ') + 1)};
        EXPECT_FALSE(game_->commands().Parse(line).has_value()) << text;
        auto result = game_->commands().Run(line);
        game_->Step();
        return result.error;
    };
    EXPECT_EQ(run("open settings"), "");
    EXPECT_TRUE(scene().Find("SettingsWindow")->activeInHierarchy());
    EXPECT_EQ(run("close settings"), "");
    // The window is given sixty frames to finish closing before it is expected to be inactive.
    for (int i = 0; i < 60; ++i) game_->Step();
    EXPECT_FALSE(scene().Find("SettingsWindow")->activeInHierarchy());
    const std::string refused = run("close link");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with these words.
    EXPECT_EQ(refused.rfind("close takes one of: ", 0), 0u) << refused;
    EXPECT_NE(refused.find("settings"), std::string::npos);
    // The refused name must not appear at all, neither offered as a choice nor repeated back.
    EXPECT_EQ(refused.find("link"), std::string::npos) << refused;
}

TEST_F(SettingsSceneTest, TheProgressStepAfterEachMergeBringsTheRatingPromptAtTheThirtieth) {
    Start();
    auto* rate = scene().FindObjectOfType<game::RateUsController>();
    auto* progress = scene().FindObjectOfType<game::ProgressManager>();
    ASSERT_TRUE(rate && progress);
    rate->OnTimeReceived("Tue, 05 Mar 2024 14:07:09 GMT");  // as the time source would answer
    auto promptShown = [this] {
        // The dump is kept in a variable because the loop walks over a part of it. Looping over a
        // part of a temporary would leave the loop reading a destroyed object.
        nlohmann::json dump = game_->Dump();
        for (auto& w : dump["windows"])
            if (w == "RateUsWindow") return true;
        return false;
    };
    // The progress step is called directly in place of thirty real merges. Checking after 29 calls
    // and again after the next one pins the prompt to the thirtieth and not merely to some point
    // before it.
    for (int i = 0; i < 29; ++i) progress->Process();
    EXPECT_FALSE(promptShown());
    progress->Process();
    EXPECT_TRUE(promptShown());
    Press("RateNoButton");
    EXPECT_FALSE(promptShown());
}
