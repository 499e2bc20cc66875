#include "game/field/MagnetController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/field/AnimalMerger.h"
#include "game/field/AnimalView.h"
#include "game/field/RoomView.h"
#include "game/models/UpgradeModel.h"
#include "game/ui/controls/KButton.h"
#include "game/utils/KUtils.h"
#include "game/utils/Timer.h"
#include "game/services/SwitchLanguage.h"
#include "game/services/Translation.h"

namespace game {

MagnetController::MagnetController(GameManager& gameManager) : gameManager_(gameManager) {}
MagnetController::~MagnetController() = default;

void MagnetController::Start() {
    if (magnet) magnet->SetActive(false);
    // The field build may already have bound it.
    if (!bound_) BindPlanet();
    ShowState();
}

void MagnetController::OnEnable() {
    scene()->events().Subscribe<SwitchLanguage>(this, [this](const SwitchLanguage&) { ShowState(); });
}

void MagnetController::OnDisable() { scene()->events().Unsubscribe<SwitchLanguage>(this); }

void MagnetController::OnDestroy() {
    // The handler captures this, so it must not outlive the controller. The upgrade model came
    // from the manager, so its pointer is used only while the manager's lifetime token holds.
    if (magnetUpgradeModel && !managerLife_.expired()) magnetUpgradeModel->onUpgrade.Clear();
}

void MagnetController::BindPlanet() {
    bound_ = true;
    managerLife_ = gameManager_.lifetime();
    // The field is rebuilt after this: a pair on its way is gone with it.
    EndPull();
    if (magnetUpgradeModel) magnetUpgradeModel->onUpgrade.Clear();
    magnetUpgradeModel = gameManager_.GetUpgradeModel(UpgradeType::MagnetTime);
    const bool owned = magnetUpgradeModel && magnetUpgradeModel->IsOpen();
    SetButtonShown(owned);
    const float recharge = magnetUpgradeModel ? magnetUpgradeModel->GetValue() : 0.f;
    switchedOn_ = owned;
    magnetTimer = std::make_unique<Timer>(*this, recharge, true, [this] { StartMagnet(); });
    RunTimerWhileOn();
    if (magnetUpgradeModel) magnetUpgradeModel->onUpgrade = [this] { OnUpgrade(); };
}

void MagnetController::OnUpgrade() {
    if (!magnetUpgradeModel || !magnetTimer) return;
    SetButtonShown(true);
    switchedOn_ = true;
    magnetTimer->SetMaxTimerValue(magnetUpgradeModel->GetValue());
    RunTimerWhileOn();
    magnetTimer->Reset();
}

void MagnetController::RunTimerWhileOn() {
    // A recharge of zero would fire every frame.
    magnetTimer->SetIsStop(!switchedOn_ || magnetTimer->MaxTimerValue() <= 0);
}

void MagnetController::SetButtonShown(bool shown) {
    if (magnetButton) magnetButton->node()->SetActive(shown);
}

void MagnetController::Update(float) {
    if (IsPulling() && !PairStillHeld()) EndPull();
    if (magnetTimer && !magnetTimer->IsStop() && magnetButtonFillImage)
        magnetButtonFillImage->fillAmount = magnetTimer->GetProgress();
}

void MagnetController::SwitchMagnetActive() {
    if (!magnetTimer) return;
    const bool wasStopped = !switchedOn_;
    switchedOn_ = !switchedOn_;
    RunTimerWhileOn();
    labelOn_ = wasStopped;
    ShowState();
}

void MagnetController::ShowState() {
    if (magnetButtonLabel)
        magnetButtonLabel->text = scene()->Singleton<Translation>().Get(labelOn_ ? TranslateKey::ON : TranslateKey::OFF);
}

// The break leaves only the inner loop, so later views overwrite earlier finds. For kinds 1, 2, 1,
// 2 the result is the fourth view with the second. Both are null when no two free views share a
// kind.
std::pair<AnimalView*, AnimalView*> MagnetController::FindPair(const std::vector<AnimalView*>& views) {
    std::pair<AnimalView*, AnimalView*> pair{nullptr, nullptr};
    for (AnimalView* a : views) {
        if (!a || a->IsDrag()) continue;
        for (AnimalView* b : views) {
            if (!b || b == a || b->IsDrag() || b->kindIndex() != a->kindIndex()) continue;
            pair = {a, b};
            break;
        }
    }
    return pair;
}

void MagnetController::StartMagnet() {
    // Two pulls at once would hand the same cat to two merges.
    if (IsPulling() || !room) return;
    auto [a, b] = FindPair(room->animalViews);
    if (!a || !b) return;
    // Tested before anything moves; the run is dropped and the next expiry tries again.
    if (a->kindIndex() == 5 && room2 && room2->IsFull()) return;
    const engine::Vec3 from = a->node()->position();
    const engine::Vec2 mid = KUtils::MiddlePoint(from, b->node()->position());
    engine::Vec3 target{mid.x, mid.y, from.z};
    if (magnet) {
        magnet->SetActive(true);
        target.z = magnet->position().z;
        magnet->setPosition(target);
    }
    first_ = a;
    second_ = b;
    a->SetIsMagnet(true);
    b->SetIsMagnet(true);
    // Both cats are equally far from the middle, so one duration serves both: 4 units apart, each
    // covers 2 units in 2 / 5 = 0.4 seconds. Each keeps its own z.
    const float duration = engine::Vec2::Distance(from.xy(), mid) / PULL_SPEED;
    engine::Tweens::Move(a->node(), {mid.x, mid.y, from.z}, duration);
    const float bz = b->node()->position().z;
    engine::Tweens::Move(b->node(), {mid.x, mid.y, bz}, duration).OnComplete([this] {
        AnimalView* x = first_;
        AnimalView* y = second_;
        // The pull may have been ended while the tween was still running.
        if (!x || !y || !PairStillHeld()) {
            EndPull();
            return;
        }
        // Forgotten before the merge, which may take the views away; from here on x and y are
        // looked up in the room's list before they are used.
        first_ = second_ = nullptr;
        if (animalMerger) animalMerger->MagnetMerge(*x, *y);
        if (magnet) magnet->SetActive(false);
        // Refused (the next room filled up during the pull): both are still here. Held, they
        // could be neither dragged nor merged by the player, so they are let go.
        auto stayed = [this](AnimalView* v) {
            return room && std::find(room->animalViews.begin(), room->animalViews.end(), v) != room->animalViews.end();
        };
        if (stayed(x)) x->SetIsMagnet(false);
        if (stayed(y)) y->SetIsMagnet(false);
    });
}

bool MagnetController::PairStillHeld() const {
    // A rebuild or a pool return clears the flag and takes the view out of the room.
    auto inRoom = [this](AnimalView* v) {
        return v && v->IsMagnet() && room && std::find(room->animalViews.begin(), room->animalViews.end(), v) != room->animalViews.end();
    };
    return inRoom(first_) && inRoom(second_);
}

void MagnetController::EndPull() {
    first_ = second_ = nullptr;
    if (magnet) magnet->SetActive(false);
}

}  // namespace game
