#include "game/tutorial/TutorialSecondStep.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/events/ShopWindowShown.h"
#include "game/tutorial/TutorialHand.h"
#include "game/ui/controls/ObjectWithAlarm.h"
#include "game/ui/effects/EffectSpace.h"

namespace game {

namespace {

// Switches the children and leaves the parent's own state alone, so single buttons can be shown
// again afterwards.
void ShowChildren(engine::Node* parent, bool shown) {
    if (!parent) return;
    for (const auto& child : parent->children()) child->SetActive(shown);
}

}  // namespace

// Waits, doing nothing, until the first step hands over.
void TutorialSecondStep::Awake() { setEnabled(false); }

void TutorialSecondStep::Execute(TutorialHand* tutorialHand) {
    // Everything is hidden before the chosen buttons are shown; the other way round, a button
    // under this panel would vanish again.
    ShowChildren(_buttonsPanel, false);
    if (_shopBtn) {
        _shopBtn->SetActive(true);
        _shopBtn->SetActiveAlarm(true);
    }
    ShowChildren(_switchRoomPanel, false);
    if (_achiveBtn) _achiveBtn->SetActive(true);
    _tutorialHand = tutorialHand;
    if (_buttonsPanel) _buttonsPanel->SetActive(true);
    if (_switchRoomPanel) _switchRoomPanel->SetActive(true);
    if (_tutorialHand && _shopBtn) {
        // The shop button sits at the bottom: the hand comes from above.
        _tutorialHand->SetPointingDown(true);
        // The fingertip on the button's upper part, leaving its face in sight.
        engine::Vec2 canvas = EffectSpace::CanvasPoint(*_shopBtn->node());
        // Shifts the point by 0.3 of the height: 30 for a button 100 high.
        canvas.y += _shopBtn->node()->rect().sizeDelta.y * 0.3f;
        _tutorialHand->SetWorldPosition(EffectSpace::CanvasToWorld(*scene(), canvas));
    }
    waiting_ = true;
    // Forgets openings from before the hand-over; a window still active counts at once.
    shopOpened_ = false;
    setEnabled(true);
    if (_tutorialHand) _lastRoutine = StartRoutine(_tutorialHand->ShowAction());
}

void TutorialSecondStep::OnEnable() {
    scene()->events().Subscribe<ShopWindowShown>(this, [this](const ShopWindowShown&) { ShopOpened(); });
}

void TutorialSecondStep::OnDisable() { scene()->events().Unsubscribe<ShopWindowShown>(this); }

bool TutorialSecondStep::ShopShown() const { return shopOpened_ || (_shopWindow && _shopWindow->activeInHierarchy()); }

void TutorialSecondStep::Update(float) {
    if (!waiting_ || !ShopShown()) return;
    waiting_ = false;
    _gameManager.SetTutorialComplete(true);
    ShowChildren(_switchRoomPanel, true);
    StopRoutine(_lastRoutine);
    if (_tutorialHand) _tutorialHand->node()->Destroy();
    _tutorialHand = nullptr;
    setEnabled(false);
}

}  // namespace game
