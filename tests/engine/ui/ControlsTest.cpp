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
    EXPECT_EQ(b->onClick.listenerCount(), 1);
    EXPECT_EQ(b->onClick.persistentListenerCount(), 1);
}

TEST_F(ControlsTest, ListenerMayRebindTheButtonWhileItRuns) {
    Button* b = MakeButton({0, 0, 100, 100});
    int first = 0, second = 0;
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
    input->Down(0, Screen(50, 50));
    EXPECT_EQ(image->stateTint, b->pressedColor);
    input->Up(0, Screen(50, 50));
    EXPECT_EQ(image->stateTint, b->normalColor);

    b->setInteractable(false);
    Tap(Screen(50, 50));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->stateTint, b->disabledColor);

    b->setInteractable(true);
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(Screen(50, 50));
    scene.Frame(0.016f);
    EXPECT_EQ(clicks, 1) << "a switched-off group turns its buttons off";
    EXPECT_EQ(image->stateTint, b->disabledColor);
}

// Controls remember the canvas groups above them until the tree changes: moving a control,
// or adding or removing a group, must be seen on the next frame.
TEST_F(ControlsTest, CanvasGroupsAreFoundAgainWhenTheTreeChanges) {
    Button* b = MakeButton({0, 0, 100, 100});
    Node* locked = Panel(canvas, "locked", {200, 0, 100, 100});
    locked->AddComponent<CanvasGroup>()->interactable = false;
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint, b->normalColor);
    b->node()->SetParent(locked);
    scene.Frame(0.016f);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(image->stateTint, b->disabledColor);
    locked->RemoveComponent(locked->GetComponent<CanvasGroup>());
    scene.Frame(0.016f);
    EXPECT_TRUE(b->IsInteractable());
    EXPECT_EQ(image->stateTint, b->normalColor);
    auto* group = b->node()->AddComponent<CanvasGroup>();
    scene.Frame(0.016f);
    EXPECT_TRUE(b->IsInteractable());
    group->interactable = false;
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint, b->disabledColor);
}

// The graphic a control tints is its node's own until set: one added, removed or replaced
// later takes the look on the next frame.
TEST_F(ControlsTest, LookFollowsTheGraphicAndTheFlagAfterChanges) {
    Node* n = Panel(canvas, "bare", {0, 0, 100, 100});
    auto* b = n->AddComponent<Button>();
    b->setInteractable(false);
    scene.Frame(0.016f);
    auto* first = n->AddComponent<Image>();
    scene.Frame(0.016f);
    EXPECT_EQ(first->stateTint, b->disabledColor);
    b->setInteractable(true);
    EXPECT_EQ(first->stateTint, b->normalColor);
    n->RemoveComponent(first);
    auto* second = n->AddComponent<Image>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    scene.Frame(0.016f);
    EXPECT_EQ(second->stateTint, b->disabledColor);
    group->interactable = true;
    scene.Frame(0.016f);
    EXPECT_EQ(second->stateTint, b->normalColor);
}

// The looks are plain fields: a colour or a transition changed between frames shows on the
// next frame though nothing else changed.
TEST_F(ControlsTest, ColoursChangedBetweenFramesShowOnTheNextFrame) {
    Button* b = MakeButton({0, 0, 100, 100});
    scene.Frame(0.016f);
    b->normalColor = Color{1, 0, 0, 1};
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint, b->normalColor);
    b->setInteractable(false);
    b->disabledColor = Color{0, 0, 1, 1};
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint, b->disabledColor);
    b->transition = Selectable::Transition::None;
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint, b->normalColor);
    image->stateTint = Color{0, 1, 0, 1};  // written over by someone else
    scene.Frame(0.016f);
    EXPECT_EQ(image->stateTint, b->normalColor);
}

TEST_F(ControlsTest, ScalePressFeedbackRestoresTheScale) {
    Button* b = MakeButton({0, 0, 100, 100});
    b->transition = Selectable::Transition::Scale;
    b->node()->setLocalScale(2);
    input->Down(0, Screen(50, 50));
    EXPECT_FLOAT_EQ(b->node()->localScale().x, 2 * b->pressedScale);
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
    t->SetIsOnWithoutNotify(true);
    t->setIsOn(true);  // no change, no call
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check->enabled());
}

}  // namespace
