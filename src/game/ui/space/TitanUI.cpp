#include "game/ui/space/TitanUI.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/data/AnimalData.h"
#include "game/models/AnimalModel.h"
#include "game/models/PlanetModel.h"

namespace game {

void TitanUI::Start() {
    // Shown by Init only; a map opened before any titan exists shows none.
    if (!engine::Tweens::IsTweening(node())) OnHide();
}

void TitanUI::Init(float startX, PlanetModel& planet) {
    engine::Tweens::KillAll(node());
    node()->SetActive(true);
    AnimalModel* titan = planet.GetTitan();
    if (titanImage && titan && titan->animalData && pictures) titanImage->sprite = pictures(titan->animalData->gameSprite);
    node()->editRect().anchoredPosition = {-startX * direction, -startX};
    engine::Tweens::AnchorPosX(node(), startX * direction, speed).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::AnchorPosY(node(), startX, speed)
        .SetDelay(0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnStepComplete([this] {
            orbitOver = !orbitOver;
            // Its sibling is the planet's picture: after it is in front, before it behind.
            node()->SetSiblingIndex(orbitOver ? 1 : 0);
        });
}

void TitanUI::OnHide() {
    engine::Tweens::KillAll(node());
    node()->SetActive(false);
}

}  // namespace game
