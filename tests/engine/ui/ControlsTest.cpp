/*
 * Drives buttons and a toggle with simulated touches and whole frames, then checks which listeners
 * ran and what tint, scale or visibility resulted. Controls are placed on the fixture's canvas
 * with Panel, touched at points converted by Screen, and given a scene.Frame where a change is
 * only due to show on the next frame. MakeButton leaves its graphic in a shared member, so checks
 * on `image` concern the last button made. The sleeping tests first let their buttons settle, then
 * compare what is shown with Polled, which works the look out afresh.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class ControlsTest : public UiFixture {
protected:
    // Overwrites `image`, so a test with several buttons must make the one whose look it checks
    // last. The Image goes on before the Button, so a graphic is there from the start.
    Button* MakeButton(Rect r) {
        Node* n = Panel(canvas, "button", r);
        image = n->AddComponent<Image>();
        return n->AddComponent<Button>();
    }
    Image* image = nullptr;
};

TEST_F(ControlsTest, RemoveAllListenersKeepsTheSceneWiring) {
    Button* b = MakeButton({0, 0, 100, 100});
    std::vector<std::string> calls;
    // The three are added as code1, scene, code2 but must run as scene, code1, code2: persistent
    // listeners go first, the rest follow in the order they were added.
    b->onClick.AddListener([&] { calls.push_back("code1"); });
    b->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    b->onClick.AddListener([&] { calls.push_back("code2"); });
    Tap(Screen(50, 50));
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code1", "code2"}));

    calls.clear();
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { calls.push_back("single"); });
    Tap(Screen(50, 50));
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "single"}));
    // The two counts are separate: "single" is the only listener from code, and the persistent one
    // is not included in that 1.
    EXPECT_EQ(b->onClick.listenerCount(), 1);
    EXPECT_EQ(b->onClick.persistentListenerCount(), 1);
}

TEST_F(ControlsTest, ListenerMayRebindTheButtonWhileItRuns) {
    Button* b = MakeButton({0, 0, 100, 100});
    int first = 0, second = 0;
    // The listener changes the list it is being called from. If the replacement already ran in the
    // same tap, `second` would end at 2; if the old one survived, `first` would.
    b->onClick.AddListener([&] {
        ++first;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([&] { ++second; });
    });
    Tap(Screen(50, 50));
    Tap(Screen(50, 50));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ControlsTest, PressTintAndDisabledLook) {
    Button* b = MakeButton({0, 0, 100, 100});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // No frame runs between touch and check, so the tint has to change at once. This press and
    // release is also the one click counted below; the later taps must add none.
    input->Down(0, Screen(50, 50));
    EXPECT_EQ(image->stateTint(), b->pressedColor());
    input->Up(0, Screen(50, 50));
    EXPECT_EQ(image->stateTint(), b->normalColor());

    b->setInteractable(false);
    Tap(Screen(50, 50));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->stateTint(), b->disabledColor());

    // The button's own flag is switched back on first, so only the group can be what refuses the
    // next tap.
    b->setInteractable(true);
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    Tap(Screen(50, 50));
    scene.Frame(0.016f);
    EXPECT_EQ(clicks, 1) << "a switched-off group turns its buttons off";
    EXPECT_EQ(image->stateTint(), b->disabledColor());
}

// Controls remember the canvas groups above them until the tree changes: moving a control,
// or adding or removing a group, must be seen on the next frame.
TEST_F(ControlsTest, CanvasGroupsAreFoundAgainWhenTheTreeChanges) {
    Button* b = MakeButton({0, 0, 100, 100});
    Node* locked = Panel(canvas, "locked", {200, 0, 100, 100});
    locked->AddComponent<CanvasGroup>()->setInteractable(false);
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint(), b->normalColor());
    // The button was last drawn with no group above it, so a remembered answer would keep it
    // interactable here.
    b->node()->SetParent(locked);
    scene.Frame(0.016f);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(image->stateTint(), b->disabledColor());
    locked->RemoveComponent(locked->GetComponent<CanvasGroup>());
    scene.Frame(0.016f);
    EXPECT_TRUE(b->IsInteractable());
    EXPECT_EQ(image->stateTint(), b->normalColor());
    // A new group starts out interactable, so adding it must not change the look; switching it off
    // must.
    auto* group = b->node()->AddComponent<CanvasGroup>();
    scene.Frame(0.016f);
    EXPECT_TRUE(b->IsInteractable());
    group->setInteractable(false);
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint(), b->disabledColor());
}

// The graphic a control tints is its node's own until set: one added, removed or replaced
// later takes the look on the next frame.
TEST_F(ControlsTest, LookFollowsTheGraphicAndTheFlagAfterChanges) {
    Node* n = Panel(canvas, "bare", {0, 0, 100, 100});
    auto* b = n->AddComponent<Button>();
    // Disabled while it has no graphic at all, so the image added later has to pick up a state
    // that was set before it existed.
    b->setInteractable(false);
    scene.Frame(0.016f);
    auto* first = n->AddComponent<Image>();
    scene.Frame(0.016f);
    EXPECT_EQ(first->stateTint(), b->disabledColor());
    b->setInteractable(true);
    EXPECT_EQ(first->stateTint(), b->normalColor());
    // Removal and replacement fall between the same two frames, with the group switched off as
    // well. The new image must get the disabled tint, not the normal one last given to `first`,
    // which may not be used from here on.
    n->RemoveComponent(first);
    auto* second = n->AddComponent<Image>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    scene.Frame(0.016f);
    EXPECT_EQ(second->stateTint(), b->disabledColor());
    group->setInteractable(true);
    scene.Frame(0.016f);
    EXPECT_EQ(second->stateTint(), b->normalColor());
}

// A colour or a transition changed between frames shows though nothing else changed.
TEST_F(ControlsTest, ColoursChangedBetweenFramesShowOnTheNextFrame) {
    Button* b = MakeButton({0, 0, 100, 100});
    scene.Frame(0.016f);
    b->setNormalColor(Color{1, 0, 0, 1});
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint(), b->normalColor());
    b->setInteractable(false);
    b->setDisabledColor(Color{0, 0, 1, 1});
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint(), b->disabledColor());
    // The button is still not interactable, yet without a transition it must go back to its normal
    // colour.
    b->setTransition(Selectable::Transition::None);
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint(), b->normalColor());
}

// Controls whose look stands still sleep; one stays awake to watch the tree and the canvas
// groups for them all. Each change a look depends on must reach a sleeping control by the next
// frame and give what working the look out afresh gives.
class SleepingControlsTest : public ControlsTest {
protected:
    // What a control that works its look out every frame shows.
    static Color Polled(const Selectable& s) {
        // The order of the tests is the rule: no transition beats everything, and disabled beats
        // pressed. A button held down under a switched-off group therefore gives the disabled
        // colour, and one pressed with the Scale transition keeps the normal colour.
        if (s.transition() == Selectable::Transition::None) return s.normalColor();
        if (!s.IsInteractable()) return s.disabledColor();
        if (s.isPressed() && s.transition() == Selectable::Transition::ColorTint) return s.pressedColor();
        return s.normalColor();
    }
    void SetUp() override {
        ControlsTest::SetUp();
        // Made first, as this is the button the tests expect to stay awake. `b` is made last so
        // that `image` is its graphic.
        watcher = MakeButton({400, 400, 100, 100});
        other = MakeButton({400, 200, 100, 100});
        b = MakeButton({0, 0, 100, 100});
        locked = Panel(canvas, "locked", {200, 0, 100, 100});
        lock = locked->AddComponent<CanvasGroup>();
        lock->setInteractable(false);
        // Two frames let the buttons settle; the tests count on `other` and `b` being asleep from
        // here.
        scene.Frame(0.016f);
        scene.Frame(0.016f);
    }
    Button* watcher = nullptr;
    Button* other = nullptr;
    Button* b = nullptr;
    Node* locked = nullptr;
    // The group the cases act on at the moment. Once a case removes it, it must be set again
    // before further use.
    CanvasGroup* lock = nullptr;
};

TEST_F(SleepingControlsTest, EveryInputOfTheLookWakesItOrReachesIt) {
    EXPECT_FALSE(watcher->asleep());
    EXPECT_TRUE(other->asleep());
    EXPECT_TRUE(b->asleep());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases share one scene and run in order, each starting from what the one before left.
    // Switching "that group" off, for instance, needs the group added just before it, so a case
    // can't be moved or dropped alone.
    const std::vector<Case> cases = {
        {"moved under a switched-off group", [this] { b->node()->SetParent(locked); }},
        {"the group switched on", [this] { lock->setInteractable(true); }},
        {"the group switched off again", [this] { lock->setInteractable(false); }},
        {"the group disabled", [this] { lock->setEnabled(false); }},
        {"the group enabled", [this] { lock->setEnabled(true); }},
        {"the group removed", [this] { locked->RemoveComponent(lock); }},
        {"a group added on the control", [this] { lock = b->node()->AddComponent<CanvasGroup>(); }},
        {"that group switched off", [this] { lock->setInteractable(false); }},
        {"the group on the control removed", [this] { b->node()->RemoveComponent(lock); }},
        {"the graphic replaced", [this] {
             // `image` has to follow the replacement, because the checks after each case read the
             // tint through it.
             b->node()->RemoveComponent(image);
             image = b->node()->AddComponent<Image>();
         }},
        {"not interactable", [this] { b->setInteractable(false); }},
        {"disabled colour", [this] { b->setDisabledColor(Color{0, 0, 1, 1}); }},
        {"interactable", [this] { b->setInteractable(true); }},
        {"normal colour", [this] { b->setNormalColor(Color{1, 0, 0, 1}); }},
        {"pressed", [this] { input->Down(0, Screen(50, 50)); }},
        {"pressed colour", [this] { b->setPressedColor(Color{0, 1, 0, 1}); }},
        {"released", [this] { input->Up(0, Screen(50, 50)); }},
        {"no transition", [this] { b->setTransition(Selectable::Transition::None); }},
        {"tint again", [this] { b->setTransition(Selectable::Transition::ColorTint); }},
        {"the watcher disabled", [this] { watcher->setEnabled(false); }},
        {"moved again after the watcher left", [this] {
             // The first watcher is disabled by now and `b` is still expected to sleep, so `other`
             // has to be the one that notices this.
             locked->AddComponent<CanvasGroup>()->setInteractable(false);
             b->node()->SetParent(locked);
         }},
    };
    for (const Case& c : cases) {
        c.change();
        scene.Frame(0.016f);
        // The first frame shows that the change arrives in time, the second that it isn't undone
        // once things settle.
        EXPECT_EQ(image->stateTint(), Polled(*b)) << c.what;
        scene.Frame(0.016f);
        EXPECT_EQ(image->stateTint(), Polled(*b)) << c.what << ", a frame later";
        EXPECT_TRUE(b->asleep()) << c.what << ": the watcher looked for it";
    }
    // Polled asks the button itself whether it is interactable, so a wrong answer there could
    // agree with a wrong tint. These last checks hold both to a known result.
    EXPECT_FALSE(b->IsInteractable()) << "the last case ends under a switched-off group";
    EXPECT_EQ(image->stateTint(), b->disabledColor());
}

TEST_F(SleepingControlsTest, AWindowsControlsLeavingPassTheWatchOn) {
    Node* window = Panel(canvas, "window", {0, 500, 200, 200});
    Node* inside = Panel(window, "button", {0, 0, 100, 100});
    Image* insideImage = inside->AddComponent<Image>();
    auto* insideButton = inside->AddComponent<Button>();
    scene.Frame(0.016f);
    scene.Frame(0.016f);
    EXPECT_TRUE(insideButton->asleep());
    // Controls leave one after another until only `b` is active. It must be awake straight away,
    // with no frame in between.
    window->SetActive(false);
    watcher->node()->SetActive(false);
    other->node()->SetActive(false);
    EXPECT_FALSE(b->asleep()) << "the last control left watches";
    window->SetActive(true);
    scene.Frame(0.016f);
    scene.Frame(0.016f);
    EXPECT_TRUE(insideButton->asleep());
    // Now `b` is the watcher, and it must notice a change above a different control than itself.
    inside->SetParent(locked);
    scene.Frame(0.016f);
    EXPECT_EQ(insideImage->stateTint(), insideButton->disabledColor());
}

TEST_F(ControlsTest, ScalePressFeedbackRestoresTheScale) {
    Button* b = MakeButton({0, 0, 100, 100});
    b->setTransition(Selectable::Transition::Scale);
    // Starting from 2 tells restoring the scale apart from resetting it to 1.
    b->node()->setLocalScale(2);
    input->Down(0, Screen(50, 50));
    EXPECT_FLOAT_EQ(b->node()->localScale().x, 2 * b->pressedScale);
    // The finger is lifted well outside the button, so the scale must come back even when the
    // press ends elsewhere.
    input->Move(0, Screen(400, 400));
    input->Up(0, Screen(400, 400));
    EXPECT_FLOAT_EQ(b->node()->localScale().x, 2);
}

TEST_F(ControlsTest, ToggleFlipsAndShowsItsCheck) {
    Node* n = Panel(canvas, "toggle", {0, 0, 100, 100});
    n->AddComponent<Image>();
    auto* t = n->AddComponent<Toggle>();
    auto* check = Panel(n, "check", {0, 0, 50, 50})->AddComponent<Image>();
    t->setGraphic(check);
    std::vector<bool> values;
    t->onValueChanged.AddPersistentListener([&](bool v) { values.push_back(v); });
    EXPECT_FALSE(check->enabled());
    Tap(Screen(10, 10));
    Tap(Screen(10, 10));
    // The toggle is off after two taps. This turns it on silently, so `values` keeps two entries,
    // but the check must still appear.
    t->SetIsOnWithoutNotify(true);
    t->setIsOn(true);  // no change, no call
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check->enabled());
}

}  // namespace
