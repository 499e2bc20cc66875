#include "game/ui/pedia/PediaCell.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/AnimalData.h"
#include "game/models/AnimalModel.h"
#include "game/services/Translation.h"
#include "game/utils/KUtils.h"

namespace game {

void PediaCell::SetModel(AnimalModel& model) {
    animalModel = &model;
    // Must run before Init, which fits the pictures to the backSize chosen here.
    IsTitan();
    Init();
}

void PediaCell::IsTitan() {
    isTitan = animalModel && animalModel->animalData && animalModel->animalData->isGod;
    if (node() && node()->isUI()) node()->editRect().sizeDelta = isTitan ? titanSize : normalSize;
    backSize = isTitan ? titanBackSize : normalBackSize;
    for (engine::Image* image : {backImage, icon})
        if (image && image->node()->isUI()) image->node()->editRect().anchoredPosition.y = -(PICTURE_TOP + backSize.y / 2);
}

void PediaCell::Init() {
    if (!animalModel || !animalModel->animalData) return;
    const AnimalData& data = *animalModel->animalData;
    const bool open = animalModel->isOpen;
    if (nameLabel) {
        Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
        nameLabel->text = open ? (translation ? data.TranslateName(*translation) : data.name) : UNKNOWN_NAME;
    }
    engine::PicturePtr picture = pictures ? pictures(data.gameSprite) : nullptr;
    if (backImage) {
        KUtils::SetSpriteIn(*backImage, picture, backSize.x);
        backImage->color = SILHOUETTE;
    }
    if (icon) {
        icon->node()->SetActive(open);
        if (open) KUtils::SetSpriteIn(*icon, picture, backSize.x - 10);
    }
}

}  // namespace game
