#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/TranslateKey.h"
#include "game/services/TranslateText.h"
#include "game/services/Translation.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/FPSDisplay.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/KSlider.h"
#include "game/ui/controls/RadialLayout.h"
#include "game/ui/controls/UIController.h"
#include "game/ui/controls/UIObject.h"

using engine::Node;

namespace {

struct UiScene {
    engine::Scene scene;
    engine::Services services;
    Node* canvas;
    UiScene() {
        engine::Log::SetEcho(false);
        services.assetsDir = CATORIUM_SOURCE_DIR "/assets";
        services.systemLanguage = "en";
        services.headless = true;
        scene.setServices(&services);
        scene.Provide<engine::TweenRunner>();
        scene.root().AddChild("Translation")->AddComponent<game::Translation>();
        canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
    }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
};

}  // namespace

TEST(Windows, ShowAndHideChangeTheOpenWindowList) {
    UiScene s;
    auto* shop = s.canvas->AddChild("ShopWindow")->AddComponent<game::UIObject>();
    auto* map = s.canvas->AddChild("SpaceUi")->AddComponent<game::UIObject>();
    // New windows count as open without a Show, so one is hidden first to leave a single name.
    map->Hide();
    EXPECT_EQ(game::UIController::OpenWindowNames(s.scene), std::vector<std::string>{"ShopWindow"});

    map->Show();
    shop->Hide();
    EXPECT_EQ(game::UIController::OpenWindowNames(s.scene), std::vector<std::string>{"SpaceUi"});
    // A window inside a hidden parent is not on screen, whatever its own flag says.
    s.canvas->SetActive(false);
    EXPECT_TRUE(game::UIController::OpenWindowNames(s.scene).empty());
}

TEST(Windows, GroupLabelIsACopyUnderTheContentShowingItsKey) {
    UiScene s;
    auto* controller = s.scene.root().AddChild("Boosters")->AddComponent<game::UIController>();
    controller->groupLabelTemplate = [](Node& row) {
        Node* label = row.AddChild("Label");
        label->editRect();
        label->AddComponent<engine::Text>();
        label->AddComponent<game::TranslateText>();
    };
    Node* content = s.canvas->AddChild("Content");
    content->setLocalPosition({40, 40, 0});
    Node* row = controller->AddGroupLabel(game::TranslateKey::Not_enough_space, *content);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), content);
    EXPECT_EQ(row->localPosition(), (engine::Vec3{0, 0, 0}));
    auto* text = row->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(text->text, s.scene.Singleton<game::Translation>().Get(game::TranslateKey::Not_enough_space));
    EXPECT_FALSE(text->text.empty());

    controller->groupLabelTemplate = nullptr;  // a missing template still gives a titled row
    Node* plain = controller->AddGroupLabel(game::TranslateKey::Not_enough_space, *content);
    EXPECT_EQ(plain->GetComponent<engine::Text>()->text, text->text);
}

TEST(AlarmBadge, PulsesWhileShownAndHoldsItsScaleWhenHidden) {
    UiScene s;
    game::AlarmUI* alarm = game::ControlPrefabs::Badge(*s.canvas, {});
    EXPECT_FALSE(alarm->node()->activeSelf());

    alarm->SetIsActive(true);
    alarm->SetIsActive(true);  // twice: still one pulse
    EXPECT_TRUE(alarm->IsActive());
    EXPECT_TRUE(alarm->node()->activeSelf());
    EXPECT_EQ(s.scene.Provide<engine::TweenRunner>().activeCount(), 1);
    s.Frames(9);  // 0.15 s into the first half of the pulse
    float mid = alarm->node()->localScale().x;
    EXPECT_GT(mid, 1.05f);
    EXPECT_LT(mid, 1.2f);

    alarm->SetIsActive(false);
    float held = alarm->node()->localScale().x;
    s.Frames(20);
    EXPECT_FALSE(alarm->node()->activeSelf());
    EXPECT_FLOAT_EQ(alarm->node()->localScale().x, held);

    alarm->SetIsActive(true);
    s.Frames(40);  // past the loop end: it repeats
    EXPECT_GE(alarm->scaleSequence().CompletedLoops(), 1);
    EXPECT_TRUE(alarm->scaleSequence().IsPlaying());
}

TEST(KButtonTest, SingleListenerReplacesCodeListenersAndKeepsSceneWiring) {
    UiScene s;
    game::KButton* button = game::ControlPrefabs::Button(*s.canvas, "Buy", {}, "", {200, 80}, {}, "Buy");
    std::vector<std::string> calls;
    // Persistent listeners stand for wiring made in the scene, which AddSingleListener must leave
    // alone while it drops the ones added from code.
    button->button()->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    button->AddListener([&] { calls.push_back("a"); });
    button->AddListener([&] { calls.push_back("b"); });
    button->AddSingleListener([&] { calls.push_back("c"); });
    button->button()->Press();
    // Both earlier code listeners are gone, and the scene's listener runs before the new one.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "c"}));

    EXPECT_EQ(button->Text(), "Buy");
    button->SetText("100");
    EXPECT_EQ(button->buttonText()->text, "100");
    button->SetEnable(false);
    EXPECT_FALSE(button->Enable());
    // Emptied so that the press on the disabled button is judged by itself.
    calls.clear();
    button->button()->Press();
    EXPECT_TRUE(calls.empty());
}

TEST(KSliderTest, FillAndTextFollowTheValue) {
    UiScene s;
    struct Case {
        float max, value, fill;
        const char* text;
    };
    // The fill is value over maximum, 2.5 / 10 = 0.25, and the text drops needless decimals. One
    // slider goes through the whole table, so a case also shows that nothing is left from the one
    // before.
    const Case cases[] = {
        {10, 2.5f, 0.25f, "2.5 / 10"},
        {3, 0, 0, "0 / 3"},
        {7, 7, 1, "7 / 7"},
        {10, 0.1f, 0.01f, "0.1 / 10"},
        {0, 5, 0, "5 / 0"},  // no maximum: an empty bar, not a NaN
    };
    game::KSlider* slider = game::ControlPrefabs::Slider(*s.canvas, "Bar", {}, {300, 40}, {}, true);
    for (const Case& c : cases) {
        // The maximum goes first because SetValue is what redraws the bar and the text.
        slider->SetMaxValue(c.max);
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(slider->fillImage->fillAmount, c.fill) << c.text;
        EXPECT_EQ(slider->sliderText->text, c.text);
    }
    slider->SetMaxValue(20);  // stored only
    // The last case left 5 of 0, and the text keeps that until the next SetValue although MaxValue
    // already returns 20.
    EXPECT_EQ(slider->sliderText->text, "5 / 0");
    EXPECT_FLOAT_EQ(slider->MaxValue(), 20);

    // This slider is built without a text, so SetValue has to manage with the bar alone.
    game::KSlider* bare = game::ControlPrefabs::Slider(*s.canvas, "Bare", {}, {300, 40}, {}, false);
    bare->SetMaxValue(4);
    bare->SetValue(1);
    EXPECT_FLOAT_EQ(bare->fillImage->fillAmount, 0.25f);
}

TEST(RadialLayoutTest, PlacesChildrenFromTheStartAngleBySpread) {
    UiScene s;
    auto place = [&](int n, float start, float min, float max) {
        Node* holder = s.canvas->AddChild("Radial");
        holder->editRect().sizeDelta = {300, 300};
        for (int i = 0; i < n; ++i) holder->AddChild("Child" + std::to_string(i))->editRect();
        auto* layout = holder->AddComponent<game::RadialLayout>();
        layout->fDistance = 100;
        layout->StartAngle = start;
        layout->MinAngle = min;
        layout->MaxAngle = max;
        layout->CalculateRadial();
        std::vector<engine::Vec2> at;
        for (Node* c : layout->drivenChildren()) at.push_back(c->rect().anchoredPosition);
        return at;
    };
    auto five = place(5, 90, 0, 180);
    ASSERT_EQ(five.size(), 5u);
    const float degrees[] = {90, 135, 180, 225, 270};
    for (int i = 0; i < 5; ++i) {
        float r = degrees[i] * 3.14159265f / 180;
        EXPECT_NEAR(five[static_cast<size_t>(i)].x, 100 * std::cos(r), 1e-3) << i;
        EXPECT_NEAR(five[static_cast<size_t>(i)].y, 100 * std::sin(r), 1e-3) << i;
    }
    auto one = place(1, 30, 0, 180);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, 100 * std::cos(30 * 3.14159265f / 180), 1e-3);
    EXPECT_NEAR(one[0].y, 50, 1e-3);
}

TEST(DialogWindowTest, ShowFillsAndGetReplacesTheAction) {
    UiScene s;
    Node* n = s.canvas->AddChild("Dialog");
    auto* dialog = n->AddComponent<game::DialogWindow>();
    dialog->icon = n->AddChild("Icon")->AddComponent<engine::Image>();
    dialog->aboutLabel = n->AddChild("About")->AddComponent<engine::Text>();
    dialog->getButton = n->AddChild("Get")->AddComponent<engine::Button>();
    // Hidden first, so that being shown below is the work of Show.
    dialog->Hide();

    // The picture is not square, so a swapped width and height would be noticed when the icon
    // takes its size.
    auto picture = engine::Picture::Solid(64, 32, 0xffffffff);
    dialog->Show(picture, "Watch a video?");
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->icon->sprite, picture);
    EXPECT_EQ(dialog->icon->node()->rect().sizeDelta, (engine::Vec2{64, 32}));
    EXPECT_EQ(dialog->aboutLabel->text, "Watch a video?");

    int first = 0, second = 0;
    // Setting the action again replaces it; if actions piled up, one press would run both and
    // could grant a reward twice.
    dialog->SetGet([&] { ++first; });
    dialog->SetGet([&] { ++second; });
    dialog->getButton->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(FPSDisplayTest, ShowsTheWholeRateOfTheUnscaledStep) {
    UiScene s;
    Node* n = s.canvas->AddChild("Fps");
    auto* fps = n->AddComponent<game::FPSDisplay>();
    fps->display_Text = n->AddComponent<engine::Text>();
    s.scene.time().setTimeScale(0);  // a paused game still shows its frame rate
    s.scene.Frame(1.f / 32);  // exact in binary, so the rate is exactly 32
    EXPECT_EQ(fps->avgFrameRate, 32);
    EXPECT_EQ(fps->display_Text->text, "32 FPS");
    // A step of zero has no rate, so the display shows 0 and does not divide by it.
    s.scene.Frame(0);
    EXPECT_EQ(fps->display_Text->text, "0 FPS");
}
