#include "game/ui/space/PlanetUi.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/models/PlanetModel.h"
#include "game/services/Translation.h"
#include "game/ui/space/TitanUI.h"
#include "game/utils/KUtils.h"

namespace game {

void PlanetUi::SetModel(PlanetModel& planet) {
    planetModel = &planet;
    const PlanetData* data = planet.planetData;
    if (image && pictures) KUtils::SetSpriteIn(*image, pictures(planet.GetActualSprite()), PLANET_SIZE);
    if (priceGo) priceGo->SetActive(!planet.isOpen);
    if (priceLabel) {
        priceLabel->node()->SetActive(!planet.isOpen);
        priceLabel->text = data ? data->GetPriceStringFormatted() : std::string();
    }
    if (nameLabel) {
        if (planet.isOpen) {
            Translation* translation = &scene()->Singleton<Translation>();
            const std::string name = data && translation ? data->TranslateName(*translation) : std::string();
            const std::string level =
                translation ? Translation::Format(translation->Get(TranslateKey::Level_short), std::to_string(planet.level))
                            : std::to_string(planet.level);
            nameLabel->text = name + "\n <size=30>" + level + " </size>";
        } else {
            nameLabel->text = "???";
        }
    }
    CheckTitan();
}

void PlanetUi::CheckTitan() {
    if (!planetModel || !titanUi || !planetModel->HasTitan()) return;
    // The titan swings half the picture's width from the centre: 95 for a picture 190 wide.
    const float half = planetRect ? planetRect->rect().sizeDelta.x * 0.5f : PLANET_SIZE * 0.5f;
    titanUi->Init(half, *planetModel);
}

void PlanetUi::OnHide() {
    if (planetModel && titanUi && planetModel->HasTitan()) titanUi->OnHide();
}

void PlanetUi::CheckCurrentPlanet(int currentPlanetIndex) {
    const bool here = planetModel && planetModel->planetData && planetModel->planetData->index == currentPlanetIndex;
    if (hereIndicator) hereIndicator->SetActive(here);
}

}  // namespace game
