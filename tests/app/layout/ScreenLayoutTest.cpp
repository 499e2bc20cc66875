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
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameManager.h"
#include "game/art/RoomArt.h"
#include "game/ads/BottomPanelController.h"
#include "game/data/GameData.h"
#include "game/field/CameraController.h"
#include "game/field/AnimalView.h"
#include "game/field/RoomView.h"
#include "game/models/RoomModel.h"
#include "game/field/GameController.h"
#include "game/models/PlanetModel.h"
#include "game/services/Translation.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/planet/PlanetLevelUpWindow.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/AnimalShopController.h"
#include "game/controllers/BoostersController.h"
#include "game/controllers/MissionController.h"
#include "game/controllers/PediaController.h"
#include "game/controllers/PiggyBankController.h"
#include "game/ui/piggybank/PiggyBankWindow.h"
#include "engine/ui/Button.h"
#include "game/controllers/StatsController.h"
#include "game/controllers/UpgradeShopController.h"
#include "game/ui/windows/NewAnimalWindow.h"
#include "app/layout/LayoutChecker.h"

namespace {

namespace fs = std::filesystem;
using layout::LayoutChecker;

// One run of the suite. The size goes to the app's options as width and height; lang is written
// into the save, given as the system language, and ends both the data directory's name and the
// test's name.
struct Shape {
    int width, height;
    const char* lang;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Shape.
// Failures then show "540x960 ru" instead of the bytes of the struct.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height << " " << s.lang; }

// Depth first, the node itself before its children, so with duplicate names the first in tree
// order wins. Hidden nodes are found too, since nothing here looks at the active state. Returns
// nullptr when no node matches. Search from a window to tell apart names that several windows
// share.
engine::Node* FindNamed(engine::Node& n, const std::string& name) {
    if (n.name() == name) return &n;
    for (auto& child : n.children())
        if (engine::Node* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// A window to check: how to open it and which of its parts are controls that must stand apart
// (everything else under it is decoration and may overlap). Add a row for a new window.
struct WindowCase {
    // Looked up from the scene root; also labels the failures and names the picture.
    const char* window;
    // Searched below the window only. A name that isn't found there ends the test, so a renamed
    // node must be renamed here too.
    std::vector<const char*> controls;
    // Must leave the window active after one frame, which the test asserts before it measures
    // anything.
    std::function<void(engine::Node& window, game::GameManager& gm)> open;
};

// Goes through the window's UIObject when it has one, so that its own Show runs; a bare node is
// just switched on.
void ShowPlain(engine::Node& window, game::GameManager&) {
    if (auto* ui = window.GetComponent<game::UIObject>()) ui->Show();
    else window.SetActive(true);
}

const std::vector<WindowCase>& Windows() {
    static const std::vector<WindowCase> cases = {
        {"FullRoomWindow", {"TitleLabel", "CloseButton", "Icon", "Count", "Message", "Hint"}, ShowPlain},
        {"NewAnimalWindow",
         {"TitleLabel", "Name", "Icon", "RewardButton"},
         [](engine::Node& window, game::GameManager& gm) {
             window.GetComponent<game::NewAnimalWindow>()->Show(*gm.GetAnimalData(0));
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
        {"StatusWindow", {"TitleLabel", "CloseButton", "List"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::StatsController>()->Show();
         }},
        {"MissionUI", {"TitleLabel", "CloseButton"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::MissionController>()->Open();
         }},
        {"BoostersWindow", {"TitleLabel", "CloseButton"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::BoostersController>()->OpenWindow();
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
        // With nothing waiting it tells what the bank does; the texts of its offers are candidates.
        {"PiggyBankWindow", {"CloseButton", "About", "Coins", "PiggyDoubleButton", "PiggyGetButton"},
         [](engine::Node& window, game::GameManager&) {
             window.scene()->FindObjectOfType<game::PiggyBankController>()->OpenWindow();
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
        checker_->AddCandidates("IncomeLabel", {"888.88aa<size=20> c/sec</size>", "888.88aa<size=20> мон/с</size>"});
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
        checker_->AddCandidates("PediaName", kindNames);
        checker_->AddCandidates("NameLabel", planetNames);
        checker_->AddCandidates("LastPercent", {"+99%"});
        checker_->AddCandidates("State", {"On", "Off", "Вкл", "Выкл"});
        checker_->AddCandidates("MagnetLabel", {"On", "Off", "Вкл", "Выкл"});
        std::vector<std::string> linkTexts;
        for (game::TranslateKey key : {game::TranslateKey::VisitSite, game::TranslateKey::VisitStore})
            for (const char* lang : {"ru", "en"}) linkTexts.push_back(translation->Get(key, lang));
        checker_->AddCandidates("LinkText", linkTexts);
        checker_->AddCandidates("NewPercent", {"+99%"});
        std::vector<std::string> piggyTexts;
        for (game::TranslateKey key : {game::TranslateKey::PIGGY_BANK_UPGRADE_DESCRIPTION,
                                       game::TranslateKey::Piggy_bank_full_of_coins, game::TranslateKey::Coins_are_doubled})
            for (const char* lang : {"ru", "en"}) piggyTexts.push_back(translation->Get(key, lang));
        checker_->AddCandidates("About", piggyTexts);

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
        for (const char* name : {"FreeBoosterButton", "MagnetButton"})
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
    // The tallest banner the networks give, in canvas units.
    static constexpr float kBanner = 90;
    // Shows a banner of that height the way the ad networks do (0: none), so whatever the game
    // moves for it moves.
    void ShowBanner(float height) {
        auto* bottom = scene().FindObjectOfType<game::BottomPanelController>();
        ASSERT_TRUE(bottom);
        bottom->OnBanner(scene().canvasSize().x, height);
        bannerTop_ = height;
        // What follows the row does so by the next frame (a banner may also land meanwhile).
        game_->Step();
        game_->Step();
    }
    // Nothing pressable under the banner's strip.
    std::vector<std::string> UnderBanner(const std::vector<const engine::Node*>& controls) const {
        std::vector<std::string> found;
        for (const engine::Node* n : controls) {
            const engine::Rect r = LayoutChecker::RectOf(*n);
            if (r.y < bannerTop_ - 0.5f)
                found.push_back(n->name() + " " + LayoutChecker::Describe(r) + " reaches under the banner (top " +
                                std::to_string(static_cast<int>(bannerTop_)) + ")");
        }
        return found;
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
    float bannerTop_ = 0;
};

TEST_P(ScreenLayout, MainScreenControlsStandApartAndTheirTextsFit) {
    // Every feature button shown, as in a game far along.
    for (const char* name : {"ShopButton", "UpgradesButton", "BoostersButton", "MissionsButton", "AchievementsButton",
                             "PiggyBankButton", "MapButton", "PediaButton", "SettingsButton", "FreeMoneyButton"})
        Named(name).SetActive(true);
    const auto controls = MainScreenControls();
    const engine::Vec2 canvas = scene().canvasSize();
    // Without a banner, and with the tallest one.
    for (float banner : {0.f, kBanner}) {
        SCOPED_TRACE("banner " + std::to_string(static_cast<int>(banner)));
        ShowBanner(banner);
        Expect(checker_->Overlaps(controls));
        Expect(checker_->Outside(controls, {0, 0, canvas.x, canvas.y}));
        Expect(UnderBanner(controls));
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
        // Every room without a banner, then every room with one.
        const size_t i = pass % cameras->room.size();
        const float banner = pass < cameras->room.size() ? 0.f : kBanner;
        SCOPED_TRACE("room " + std::to_string(i) + ", banner " + std::to_string(static_cast<int>(banner)));
        if (i == 0) ShowBanner(banner);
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
        // The cats' centres range over most of the room's width (its picture's, on a screen
        // wider than it), and everything lands on the floor, below the wall.
        const float roomWidth = std::min(canvas.x, 2 * cameras->BackgroundHalfWidth() / (2 * cameras->cameraSize.x) * canvas.x);
        const engine::Vec2 left = input->ScreenToCanvas(camera->WorldToScreen({b.X(), b.Y(), 0}));
        const engine::Vec2 right = input->ScreenToCanvas(camera->WorldToScreen({b.X() + b.Width(), b.Y(), 0}));
        EXPECT_GE(right.x - left.x, 0.6f * roomWidth) << "centres over " << right.x - left.x << " of " << roomWidth;
        engine::Rect back;
        ASSERT_TRUE(cameras->room[i]->spriteRenderer->WorldBounds(back));
        const float floorLine = back.y + back.h * (1.f - static_cast<float>(game::RoomArt::FLOOR_Y) / game::RoomArt::HEIGHT);
        EXPECT_LE(b.Y() + b.Height(), floorLine) << "the area reaches up the wall";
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
    ShowBanner(kBanner);
    // Every window's title at the size of the first window's title.
    std::pair<std::string, float> firstTitle;
    for (const WindowCase& w : Windows()) {
        SCOPED_TRACE(w.window);
        engine::Node& window = Named(w.window);
        // One window at a time (the game may have opened one of its own, such as no connection).
        for (auto& other : Named("Windows").children()) other->SetActive(false);
        w.open(window, *gm_);
        // As a player sees it, once its lists are laid out and its panel fitted to them.
        for (int i = 0; i < 3; ++i) game_->Step();
        ASSERT_TRUE(window.activeInHierarchy());
        std::vector<const engine::Node*> controls;
        for (const char* name : w.controls) {
            engine::Node* n = FindNamed(window, name);
            ASSERT_TRUE(n) << name;
            controls.push_back(n);
        }
        Expect(checker_->Overlaps(controls));
        const engine::Vec2 canvas = scene().canvasSize();
        // The panel whole, above the banner's strip.
        Expect(checker_->Outside({FindNamed(window, "Panel")}, {0, bannerTop_, canvas.x, canvas.y - bannerTop_}));
        Expect(checker_->TextsThatDoNotFit(window));
        Expect(checker_->RolesOfMixedSizes(window));
        // The level-up window still has a frame of its own, whose ribbon takes its title on two lines.
        const bool ownFrame = w.window == std::string("PlanetLevelUpWindow");
        if (engine::Node* title = FindNamed(window, "TitleLabel"); title && title->activeInHierarchy() && !ownFrame) {
            const float size = title->GetComponent<engine::Text>()->fontSize;
            if (firstTitle.first.empty()) firstTitle = {w.window, size};
            EXPECT_EQ(size, firstTitle.second) << w.window << "'s title is drawn at another size than " << firstTitle.first << "'s";
        }
        Shoot(w.window);
        window.SetActive(false);
    }
    // The piggy bank's doubling button in each state of its video, with an offer waiting.
    auto* piggy = scene().FindObjectOfType<game::PiggyBankController>();
    engine::Node& bank = Named("PiggyBankWindow");
    piggy->piggyBankWindow->doubleBtn->node()->SetActive(true);
    bank.SetActive(true);
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE("video state " + std::to_string(state));
        if (state == 0) piggy->OnVideoLoadStart();
        else piggy->OnVideoLoadEnd(state == 2);
        game_->Step();
        Expect(checker_->Overlaps({FindNamed(bank, "PiggyDoubleButton"), FindNamed(bank, "PiggyGetButton")}));
        Expect(checker_->TextsThatDoNotFit(bank));
    }
    bank.SetActive(false);
}

TEST_P(ScreenLayout, EveryCatOfAFullRoomCanBePicked) {
    // A full first room: its capacity in cats of its six kinds.
    game::RoomModel& room = gm_->GetCurrentPlanet().roomModels[0];
    const int capacity = room.roomData->maxAnimalsOnScreen;
    for (size_t k = 0; k < room.animalModels.size(); ++k) {
        room.animalModels[k].isOpen = true;
        room.animalModels[k].count = capacity / 6 + (static_cast<int>(k) < capacity % 6 ? 1 : 0);
    }
    for (auto& box : room.boxModels) box.count = box.missionCount = 0;
    scene().FindObjectOfType<game::GameController>()->CreateView();
    scene().FindObjectOfType<game::CameraController>()->ShowRoom(0);
    game_->Step();
    // No window over the field (the game may open one of its own meanwhile).
    for (auto& other : Named("Windows").children()) other->SetActive(false);
    auto* camera = engine::Camera::main(scene());
    auto* input = scene().FindObjectOfType<engine::PointerInput>();
    const game::RoomView& view = *scene().FindObjectOfType<game::CameraController>()->room[0];
    ASSERT_EQ(static_cast<int>(view.animalViews.size()), capacity);
    std::vector<std::string> hidden;
    for (size_t i = 0; i < view.animalViews.size(); ++i) {
        const engine::Node& cat = *view.animalViews[i]->node();
        const engine::Rect b = cat.GetComponent<engine::BoxCollider2D>()->bounds();
        // A finger finds the cat where no control and no other cat is over it.
        bool reachable = false;
        for (int u = 1; u < 8 && !reachable; ++u)
            for (int v = 1; v < 8 && !reachable; ++v) {
                const engine::Vec2 at = camera->WorldToScreen({b.x + b.w * u / 8, b.y + b.h * v / 8, 0});
                reachable = !input->RaycastUI(at) && input->RaycastField(at) == &cat;
            }
        if (!reachable) hidden.push_back("cat " + std::to_string(i) + " at " + LayoutChecker::Describe(b));
    }
    Expect(hidden);
    Shoot("FullRoom");
}

// Five sizes in two languages, from tall phones (1080x2400 is 9:20) through 3:4 to the landscape
// 1280x800. Each shape runs every test above, with a new game each time.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout,
                         ::testing::Values(Shape{540, 960, "ru"}, Shape{540, 960, "en"}, Shape{540, 1170, "ru"},
                                           Shape{540, 1170, "en"}, Shape{720, 960, "ru"}, Shape{720, 960, "en"},
                                           Shape{1080, 2400, "ru"}, Shape{1080, 2400, "en"}, Shape{1280, 800, "ru"},
                                           Shape{1280, 800, "en"}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // hence "540x960_ru" without spaces or dashes.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                    info.param.lang;
                         });

}  // namespace
