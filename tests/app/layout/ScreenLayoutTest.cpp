// The main screen and the windows at the screen shapes players have, in both languages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/GameManager.h"
#include "game/data/GameData.h"
#include "game/field/CameraController.h"
#include "game/field/RoomView.h"
#include "game/models/PlanetModel.h"
#include "game/services/Translation.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/planet/PlanetLevelUpWindow.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/AnimalShopController.h"
#include "game/controllers/PediaController.h"
#include "game/controllers/StatsController.h"
#include "game/controllers/UpgradeShopController.h"
#include "game/ui/windows/NewAnimalWIndow.h"
#include "app/layout/LayoutChecker.h"

namespace {

namespace fs = std::filesystem;
using layout::LayoutChecker;

struct Shape {
    int width, height;
    const char* lang;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height << " " << s.lang; }

engine::Node* FindNamed(engine::Node& n, const std::string& name) {
    if (n.name() == name) return &n;
    for (auto& child : n.children())
        if (engine::Node* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// A window to check: how to open it and which of its parts are controls that must stand apart
// (everything else under it is decoration and may overlap). Add a row for a new window.
struct WindowCase {
    const char* window;
    std::vector<const char*> controls;
    std::function<void(engine::Node& window, game::GameManager& gm)> open;
};

void ShowPlain(engine::Node& window, game::GameManager&) {
    if (auto* ui = window.GetComponent<game::UIObject>()) ui->Show();
    else window.SetActive(true);
}

const std::vector<WindowCase>& Windows() {
    static const std::vector<WindowCase> cases = {
        {"FullRoomWindow", {"TitleLabel", "CloseButton", "Icon", "Message", "Hint"}, ShowPlain},
        {"NewAnimalWindow",
         {"TitleLabel", "Name", "Icon", "RewardButton"},
         [](engine::Node& window, game::GameManager& gm) {
             window.GetComponent<game::NewAnimalWIndow>()->Show(*gm.GetAnimalData(0));
         }},
        {"PlanetLevelUpWindow",
         {"TitleLabel", "PlanetLevelUpClose", "PlanetSprite", "NameLabel", "NewLevelLabel", "DescLabel", "LastPercent",
          "Arrow", "NewPercent"},
         [](engine::Node& window, game::GameManager& gm) {
             window.GetComponent<game::PlanetLevelUpWindow>()->Show(gm.GetCurrentPlanet());
         }},
        // The list windows over the demo save: the shop offers kinds 3 down to 0.
        {"ShopWindow",
         {"TitleLabel", "CloseButton", "Icon", "KindName", "Income", "Purchased", "ShopCoin3", "ShopGem3", "ShopCell2"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::AnimalShopController>()->OpenShop();
         }},
        {"UpgradeWindow",
         {"TitleLabel", "CloseButton", "Icon", "UpgradeName", "Value", "Description", "UpgradeBuyBoxTime"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::UpgradeShopController>()->OpenShop();
         }},
        {"AchievementWindow",
         {"TitleLabel", "CloseButton", "IconBack", "AchievementName", "Description", "Progress"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::AchievementController>()->Open();
         }},
        {"PediaWindow",
         {"TitleLabel", "CloseButton", "PediaPrevious", "PediaNext", "PediaPlanet0", "PediaPlanet1", "PediaPlanet2",
          "PediaPlanetName", "List", "StatsButton"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::PediaController>()->Open();
         }},
        {"StatusWindow", {"TitleLabel", "CloseButton", "StatusText"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::StatsController>()->Show();
         }},
        {"SettingsWindow",
         {"TitleLabel", "CloseButton", "MusicLabel", "MusicToggle", "AudioLabel", "AudioToggle", "NotificationLabel",
          "NotificationToggle", "LanguageLabel", "RuButton", "EnButton", "LikeButton", "MoreButton", "VersionLabel"},
         ShowPlain},
        {"LinkDialog", {"CloseButton", "LinkIcon", "LinkText", "LinkYesButton"},
         [](engine::Node& window, game::GameManager&) {
             auto* translation = window.scene()->FindObjectOfType<game::Translation>();
             window.GetComponent<game::DialogWindow>()->Show(nullptr, translation->Get(game::TranslateKey::VisitSite));
         }},
        {"RateUsWindow", {"TitleLabel", "RateCat", "RateText", "RateYesButton", "RateNoButton"}, ShowPlain},
        {"PrivacyWindow", {"PrivacyIcon", "PrivacyText", "PolicyButton", "AcceptButton"}, ShowPlain},
    };
    return cases;
}

class ScreenLayout : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        const Shape& s = GetParam();
        dir_ = fs::temp_directory_path() /
               ("catorium-layout-" + std::to_string(::getpid()) + "-" + std::to_string(s.width) + "x" +
                std::to_string(s.height) + s.lang);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The demo save with the language of the run: a stored language wins over the system's.
        {
            std::ifstream in(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat");
            nlohmann::json save = nlohmann::json::parse(in);
            save["playerModel"]["_lang"] = s.lang;
            std::ofstream(dir_ / "Data.dat") << save.dump();
        }
        app::Options o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        o.width = s.width;
        o.height = s.height;
        o.systemLang = s.lang;
        o.seedGiven = true;
        o.seed = 5;
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        for (int i = 0; i < 5; ++i) game_->Step();
        gm_ = scene().FindObjectOfType<game::GameManager>();
        ASSERT_TRUE(gm_);
        const float scale = static_cast<float>(s.height) / scene().canvasSize().y;
        checker_ = std::make_unique<LayoutChecker>(scene(), scale);
        // The widest figures the counters reach in play.
        checker_->AddCandidates("CoinLabel", {"888.88M", "888.88aa"});
        checker_->AddCandidates("IncomeLabel", {"888.88aa<size=20> c/sec</size>"});
        checker_->AddCandidates("GemsLabel", {"999999"});
        checker_->AddCandidates("LevelLabel", {"99"});
        checker_->AddCandidates("MixingScaleText", {"8888 / 8888"});
        for (int i = 0; i < 5; ++i) checker_->AddCandidates("BoxBadgeLabel" + std::to_string(i), {"32"});
        auto* translation = scene().FindObjectOfType<game::Translation>();
        std::vector<std::string> kindNames, planetNames;
        for (const game::PlanetData& planet : gm_->gameData().planetDatas) {
            for (const char* lang : {"ru", "en"}) planetNames.push_back(translation->Get(planet.nameKey, lang));
            for (const game::RoomData& room : planet.roomDatas)
                for (const game::AnimalData& kind : room.animalDatas)
                    for (const char* lang : {"ru", "en"}) kindNames.push_back(translation->Get(kind.nameKey, lang));
        }
        checker_->AddCandidates("Name", kindNames);
        checker_->AddCandidates("NameLabel", planetNames);
        checker_->AddCandidates("LastPercent", {"+99%"});
        checker_->AddCandidates("State", {"On", "Off", "Вкл", "Выкл"});
        std::vector<std::string> linkTexts;
        for (game::TranslateKey key : {game::TranslateKey::VisitSite, game::TranslateKey::VisitStore})
            for (const char* lang : {"ru", "en"}) linkTexts.push_back(translation->Get(key, lang));
        checker_->AddCandidates("LinkText", linkTexts);
        checker_->AddCandidates("NewPercent", {"+99%"});
    }
    void TearDown() override {
        checker_.reset();
        game_.reset();
        fs::remove_all(dir_);
    }
    engine::Scene& scene() { return game_->scene(); }
    engine::Node& Named(const std::string& name) {
        engine::Node* n = FindNamed(scene().root(), name);
        EXPECT_TRUE(n) << name;
        return n ? *n : scene().root();
    }
    std::vector<const engine::Node*> MainScreenControls() {
        std::vector<const engine::Node*> controls;
        for (const char* name : {"CoinIcon", "CoinLabel", "IncomeLabel", "GemIcon", "GemsLabel", "MixingScalePanel",
                                 "DeliveryBubble", "SwitchRoomIndicator"})
            controls.push_back(&Named(name));
        for (int i = 0; i < 5; ++i) controls.push_back(&Named("RoomButton" + std::to_string(i)));
        // Shown while a booster runs; they let taps through to the field, but not over a control.
        for (const char* name : {"CoinsBoosterLabel", "ShopBoosterLabel", "BubbleBoosterLabel"})
            if (engine::Node* label = FindNamed(scene().root(), name)) {
                label->SetActive(true);
                boosterLabels_.push_back(label);
            }
        controls.insert(controls.end(), boosterLabels_.begin(), boosterLabels_.end());
        for (const char* name : {"ShopButton", "UpgradesButton", "BoostersButton", "MissionsButton", "AchievementsButton",
                                 "PiggyBankButton", "MapButton", "PediaButton", "SettingsButton", "FreeMoneyButton"})
            controls.push_back(&Named(name));
        // Buttons other features add to the screen, shown.
        for (const char* name : {"FreeBoosterButton"})
            if (engine::Node* extra = FindNamed(scene().root(), name)) {
                extra->SetActive(true);
                controls.push_back(extra);
            }
        return controls;
    }
    // With CATORIUM_LAYOUT_SHOTS=DIR, a picture of what was checked, to look at.
    void Shoot(const std::string& what) {
        const char* dir = std::getenv("CATORIUM_LAYOUT_SHOTS");
        if (!dir || !game_->RenderOffscreen()) return;
        const Shape& s = GetParam();
        game_->offscreenRenderer()->SavePng(std::string(dir) + "/" + what + "-" + std::to_string(s.width) + "x" +
                                            std::to_string(s.height) + "-" + s.lang + ".png");
    }
    // A banner lifts the feature buttons by its height and a margin; 90 is the tallest banner.
    static constexpr float kBannerLift = 100;
    void LiftBottomRow(float lift) {
        Named("ButtonsPanel").editRect().anchoredPosition = {0, lift};
        // What follows the row does so by the next frame (a banner may also land meanwhile).
        game_->Step();
        game_->Step();
    }
    static void Expect(const std::vector<std::string>& findings) { EXPECT_TRUE(findings.empty()) << Join(findings); }
    static std::string Join(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += "\n  " + l;
        return out;
    }

    fs::path dir_;
    std::unique_ptr<app::App> game_;
    game::GameManager* gm_ = nullptr;
    std::unique_ptr<LayoutChecker> checker_;
    std::vector<const engine::Node*> boosterLabels_;
};

TEST_P(ScreenLayout, MainScreenControlsStandApartAndTheirTextsFit) {
    // Every feature button shown, as in a game far along.
    for (const char* name : {"ShopButton", "UpgradesButton", "BoostersButton", "MissionsButton", "AchievementsButton",
                             "PiggyBankButton", "MapButton", "PediaButton", "SettingsButton", "FreeMoneyButton"})
        Named(name).SetActive(true);
    const auto controls = MainScreenControls();
    const engine::Vec2 canvas = scene().canvasSize();
    // Without a banner, and with the bottom row lifted above the tallest one.
    for (float lift : {0.f, kBannerLift}) {
        SCOPED_TRACE("lifted " + std::to_string(static_cast<int>(lift)));
        LiftBottomRow(lift);
        Expect(checker_->Overlaps(controls));
        Expect(checker_->Outside(controls, {0, 0, canvas.x, canvas.y}));
    }
    Expect(checker_->TextsThatDoNotFit(Named("MainScreen")));
    Shoot("MainScreen");
}

TEST_P(ScreenLayout, EveryRoomsWalkingAreaIsClearOfTheInterface) {
    auto* cameras = scene().FindObjectOfType<game::CameraController>();
    ASSERT_TRUE(cameras);
    auto* camera = engine::Camera::main(scene());
    auto* input = scene().FindObjectOfType<engine::PointerInput>();
    const auto controls = MainScreenControls();
    const engine::Vec2 canvas = scene().canvasSize();
    const engine::Vec2 half = cameras->itemHalfSize;
    EXPECT_GT(half.x, 0.2f);
    for (size_t pass = 0; pass < 2 * cameras->room.size(); ++pass) {
        // Every room without a banner, then every room with the bottom row lifted.
        const size_t i = pass % cameras->room.size();
        const float lift = pass < cameras->room.size() ? 0.f : kBannerLift;
        SCOPED_TRACE("room " + std::to_string(i) + ", lifted " + std::to_string(static_cast<int>(lift)));
        if (i == 0) LiftBottomRow(lift);
        cameras->ShowRoom(static_cast<int>(i));
        const game::Rectangle& b = cameras->room[i]->bounds;
        ASSERT_GT(b.Width(), 0);
        ASSERT_GT(b.Height(), 0);
        // Whatever stands anywhere in the area, and all of its picture.
        const engine::Vec2 low =
            input->ScreenToCanvas(camera->WorldToScreen({b.X() - half.x, b.Y() - half.y, 0}));
        const engine::Vec2 high =
            input->ScreenToCanvas(camera->WorldToScreen({b.X() + b.Width() + half.x, b.Y() + b.Height() + half.y, 0}));
        const engine::Rect reach{low.x, low.y, high.x - low.x, high.y - low.y};
        EXPECT_GE(reach.x, 0) << LayoutChecker::Describe(reach);
        EXPECT_GE(reach.y, 0) << LayoutChecker::Describe(reach);
        EXPECT_LE(reach.xMax(), canvas.x + 0.5f) << LayoutChecker::Describe(reach);
        EXPECT_LE(reach.yMax(), canvas.y + 0.5f) << LayoutChecker::Describe(reach);
        for (const engine::Node* control : controls) {
            if (std::find(boosterLabels_.begin(), boosterLabels_.end(), control) != boosterLabels_.end()) continue;
            EXPECT_FALSE(LayoutChecker::Overlap(reach, LayoutChecker::RectOf(*control), 0.5f))
                << control->name() << " " << LayoutChecker::Describe(LayoutChecker::RectOf(*control)) << " covers "
                << LayoutChecker::Describe(reach);
        }
    }
}

TEST_P(ScreenLayout, WindowsKeepTheirPartsApartAndTheirTextsFit) {
    // The demo save keeps English whatever the system says: the shape's language is chosen here.
    auto* translation = scene().FindObjectOfType<game::Translation>();
    GetParam().lang == std::string("ru") ? translation->SetRu() : translation->SetEng();
    for (const WindowCase& w : Windows()) {
        SCOPED_TRACE(w.window);
        engine::Node& window = Named(w.window);
        // One window at a time (the game may have opened one of its own, such as no connection).
        for (auto& other : Named("Windows").children()) other->SetActive(false);
        w.open(window, *gm_);
        game_->Step();
        ASSERT_TRUE(window.activeInHierarchy());
        std::vector<const engine::Node*> controls;
        for (const char* name : w.controls) {
            engine::Node* n = FindNamed(window, name);
            ASSERT_TRUE(n) << name;
            controls.push_back(n);
        }
        Expect(checker_->Overlaps(controls));
        const engine::Vec2 canvas = scene().canvasSize();
        Expect(checker_->Outside({FindNamed(window, "Panel")}, {0, 0, canvas.x, canvas.y}));
        Expect(checker_->TextsThatDoNotFit(window));
        Shoot(w.window);
        window.SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout,
                         ::testing::Values(Shape{540, 960, "ru"}, Shape{540, 960, "en"}, Shape{540, 1170, "ru"},
                                           Shape{540, 1170, "en"}, Shape{720, 960, "ru"}, Shape{720, 960, "en"},
                                           Shape{1080, 2400, "ru"}, Shape{1080, 2400, "en"}, Shape{1280, 800, "ru"},
                                           Shape{1280, 800, "en"}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                    info.param.lang;
                         });

}  // namespace
