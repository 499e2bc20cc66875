#include "app/wiring/TutorialWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/art/HandArt.h"
#include "game/field/AnimalSpawner.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialFirstStep.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialSecondStep.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/shop/ShopWindow.h"

namespace app {
namespace {

engine::Prefab HandTemplate(game::PictureLookup pictures) {
    return [pictures](engine::Node& hand) {
        using game::HandArt;
        // The pivot is the fingertip, so the hand's point is where it points.
        const engine::Vec2 size{110, 110.f * HandArt::HEIGHT / HandArt::WIDTH};
        const engine::Vec2 tip{HandArt::TIP_X / HandArt::WIDTH, 1 - HandArt::TIP_Y / HandArt::HEIGHT};
        hand.editRect() = engine::RectTransform::At({0, 0}, size, {0, 0}, tip);
        auto* component = hand.AddComponent<game::TutorialHand>();
        engine::Node* picture = hand.AddChild("TutorialHandPicture");
        picture->editRect() = engine::RectTransform::Stretch();
        auto* image = component->image = picture->AddComponent<engine::Image>();
        component->pointingUp = pictures ? pictures("tutorial_hand") : nullptr;
        component->pointingDown = pictures ? pictures("tutorial_hand_down") : nullptr;
        component->tipUp = tip;
        image->sprite = component->pointingUp;
        image->raycastTarget = false;
    };
}

// The second step is asked first: once it waits, the answer is "shop" whatever phase the first is
// in. A first step that is Done leaves the switch and gives "shop" as well, which covers the
// moment between the two steps.
const char* PhaseName(const game::TutorialFirstStep& first, const game::TutorialSecondStep& second) {
    if (second.Waiting()) return "shop";
    switch (first.phase()) {
        case game::TutorialFirstStep::Phase::FirstBox: return "first box";
        case game::TutorialFirstStep::Phase::SecondBox: return "second box";
        case game::TutorialFirstStep::Phase::Merge: return "merge";
        case game::TutorialFirstStep::Phase::Done: break;
    }
    return "shop";
}

}  // namespace

void TutorialWiring::Wire(SceneContext& ctx) {
    const game::MainScreen& screen = ctx.screen;

    // The hand's layer lies over the main screen and under the windows.
    engine::Node* layer = ctx.canvas->AddChild("TutorialLayer");
    layer->editRect() = engine::RectTransform::Stretch();
    if (ctx.windows) layer->SetSiblingIndex(ctx.windows->GetSiblingIndex());

    auto* controller = ctx.scene.root().AddChild("TutorialController")->AddComponent<game::TutorialController>(*ctx.gm);
    engine::Node* tutorial = controller->tutorial = ctx.scene.root().AddChild("Tutorial");

    auto* second = tutorial->AddComponent<game::TutorialSecondStep>(*ctx.gm);
    second->_buttonsPanel = screen.buttonsPanel;
    second->_switchRoomPanel = screen.switchRoomPanel;
    second->_achiveBtn = screen.achievementsButton;
    second->_shopBtn = screen.feature(game::MainScreen::Feature::Shop).withAlarm;
    second->_shopWindow = ctx.shopWindow ? ctx.shopWindow->node() : nullptr;
    if (!second->_shopWindow)
        if (game::KButton* shop = screen.feature(game::MainScreen::Feature::Shop).button)
            shop->button()->onClick.AddPersistentListener([second] { second->ShopOpened(); });

    auto* first = tutorial->AddComponent<game::TutorialFirstStep>(*ctx.gm);
    first->_buttonsPanel = screen.buttonsPanel;
    first->_switchRoomPanel = screen.switchRoomPanel;
    first->_animalSpawner = ctx.field.animalSpawner;
    first->_tutorialHandTemplate = HandTemplate(ctx.pictures);
    first->_handParent = layer;
    first->secondStep = second;

    auto* gm = ctx.gm;
    ctx.hooks.AddDump("tutorial", [gm, first, second]() -> nlohmann::json {
        if (gm->TutorialComplete()) return "done";
        return PhaseName(*first, *second);
    });
}

}  // namespace app
