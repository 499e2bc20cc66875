#include "game/tutorial/TutorialFirstStep.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/events/OpenBox.h"
#include "game/field/AnimalSpawner.h"
#include "game/field/BoxView.h"
#include "game/field/SimpleAnimalView.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialSecondStep.h"

namespace game {

void TutorialFirstStep::OnEnable() {
    // The spawner subscribed when the field was built, so the box's cat stands on the field
    // by the time this handler runs.
    scene()->events().Subscribe<OpenBox>(this, [this](const OpenBox& e) { OnOpenBox(e); });
}

void TutorialFirstStep::OnDisable() { scene()->events().Unsubscribe<OpenBox>(this); }

void TutorialFirstStep::Start() { StartTutorial(); }

void TutorialFirstStep::StartTutorial() {
    if (_buttonsPanel) _buttonsPanel->SetActive(false);
    if (_switchRoomPanel) _switchRoomPanel->SetActive(false);
    BoxView* box = _animalSpawner ? _animalSpawner->SpawnTutorialBox() : nullptr;
    if (!box) {
        engine::Log::Error("TutorialFirstStep: no tutorial box could be placed");
        return;
    }
    _handTarget = box->node();
    engine::Node* parent = _handParent ? _handParent : node();
    if (!_tutorialHandTemplate) {
        engine::Log::Error("TutorialFirstStep: no hand template");
        return;
    }
    engine::Node* hand = parent->Instantiate(_tutorialHandTemplate, "TutorialHand");
    _tutorialHand = hand->GetComponent<TutorialHand>();
    // The template may come without the component; it is added so the hand can be moved and
    // blinked.
    if (!_tutorialHand) _tutorialHand = hand->AddComponent<TutorialHand>();
    // Placed before blinking starts, so the hand does not first appear at its default world point.
    Follow();
    _lastRoutine = StartRoutine(_tutorialHand->ShowAction());
}

void TutorialFirstStep::Follow() {
    if (_tutorialHand && _handTarget) _tutorialHand->SetWorldPosition(_handTarget->position());
}

void TutorialFirstStep::Update(float dt) {
    if (phase_ == Phase::Done) return;
    if (needFollow) {
        Follow();
        return;
    }
    if (_tutorialHand && _dragTarget) {
        const engine::Vec2 at = _tutorialHand->WorldPosition().xy();
        const engine::Vec2 to = _dragTarget->position().xy();
        const engine::Vec2 gap = to - at;
        const float left = gap.Length();
        const float stride = speed * dt;
        const engine::Vec2 step = left <= stride || left <= 0 ? to : at + gap * (stride / left);
        _tutorialHand->SetWorldPosition({step.x, step.y, 0});
        if (engine::Vec2::Distance(step, to) < 0.1f) Follow();
    }
    if (_gameManager.IsReady() && _gameManager.DiscoveredKinds() > 0) Finish();
}

void TutorialFirstStep::Finish() {
    phase_ = Phase::Done;
    // The second step starts its own blinking on the same hand; two routines would both toggle it.
    StopRoutine(_lastRoutine);
    if (secondStep) secondStep->Execute(_tutorialHand);
    // The hand now belongs to the second step.
    _tutorialHand = nullptr;
    setEnabled(false);
}

void TutorialFirstStep::OnOpenBox(const OpenBox&) {
    if (phase_ == Phase::Done) return;
    if (catsCount == 0) {
        BoxView* box = _animalSpawner ? _animalSpawner->SpawnTutorialBox() : nullptr;
        if (box) _handTarget = box->node();
        catsCount = 1;
        phase_ = Phase::SecondBox;
        return;
    }
    // Two of a kind, as the boxes gave them; any two if the field holds something else.
    std::vector<SimpleAnimalView*> cats;
    for (SimpleAnimalView* cat : scene()->FindObjectsOfType<SimpleAnimalView>())
        if (cat->node()->activeInHierarchy() && cat->animalModel) cats.push_back(cat);
    // Prefers two cats of kind 0: kinds 0, 1, 0 give the first and third. With kinds 0, 1 only one
    // matches, so the first two of all cats are taken.
    std::vector<SimpleAnimalView*> pair;
    for (SimpleAnimalView* cat : cats)
        if (cat->kindIndex() == 0 && pair.size() < 2) pair.push_back(cat);
    if (pair.size() < 2) pair = cats;
    // The phase is unchanged here, so the next OpenBox tries again.
    if (pair.size() < 2) return;
    StopRoutine(_lastRoutine);
    needFollow = false;
    _cats = {pair[0], pair[1]};
    _handTarget = pair[0]->node();
    _dragTarget = pair[1]->node();
    Follow();
    // Blinking may have been stopped while the hand was hidden.
    if (_tutorialHand) _tutorialHand->SetVisible(true);
    phase_ = Phase::Merge;
}

}  // namespace game
