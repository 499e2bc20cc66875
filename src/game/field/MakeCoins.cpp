#include "game/field/MakeCoins.h"

#include <bit>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Log.h"
#include "game/field/RoomView.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/PopUpActor.h"
#include "game/models/AnimalModel.h"
#include "game/utils/GameUtils.h"

namespace game {

MakeCoins::MakeCoins() = default;
MakeCoins::~MakeCoins() = default;

void MakeCoins::OnEnable() {
    // Made once, so a view coming back from the pool keeps its rhythm.
    if (!makeCoinTimer)
        makeCoinTimer = std::make_unique<Timer>(*this, kPopupInterval, false, [this] {
            CreatePopupAction();
            CreatePopup();
        });
}

bool MakeCoins::Seen() { return !roomView || roomView->IsSeen(); }

void MakeCoins::CreatePopup() {
    if (!animalModel) return;
    try {
        if (!Seen()) {
            // Nobody would see it; the pool still lends a copy for as long as the pop-up lives.
            scene()->Singleton<Pool>().Hold<PopUpActor>(PoolObject::POPUP,
                                                         {PopUpActor::FADE_DELAY, PopUpActor::FADE_TIME});
            return;
        }
        auto* popup = scene()->Singleton<Pool>().Alloc<PopUpActor>(PoolObject::POPUP);
        popup->node()->setPosition(node()->position());
        const double income = animalModel->Income();
        // Compared bit for bit: a zero of either sign has its own text.
        if (!popupTextKept_ || std::bit_cast<unsigned long long>(income) != std::bit_cast<unsigned long long>(popupIncome_)) {
            popupText_ = "+ " + GameUtils::FormatPrice(income, true);
            popupIncome_ = income;
            popupTextKept_ = true;
        }
        popup->Init(popupText_);
    } catch (const std::exception& e) {
        // No pop-up template: the figure is only decoration.
        engine::Log::Warning(std::string("income pop-up: ") + e.what());
    }
}

void MakeCoins::CreatePopupAction() {
    // A pulse under way finishes on its own; the cat ends at rest either way.
    if (!Seen()) return;
    scaleSequence.Kill();
    scaleSequence = engine::Tweens::MakeSequence(*scene());
    scaleSequence.Append(engine::Tweens::Scale(node(), coinActionScale, coinActionTime))
        .Append(engine::Tweens::Scale(node(), normalScale, coinActionTime));
}

void MakeCoins::Stop() {
    setEnabled(false);
    scaleSequence.Kill();
}

void MakeCoins::Resume() { setEnabled(true); }

void MakeCoins::OnPointerClick(engine::PointerEventData&) {
    CreatePopup();
    CreatePopupAction();
}

}  // namespace game
