/*
 * Sets a planet's picture and price before the base Show, so the window opens already filled; a
 * missing control, lookup or planet data skips its part.
 */
#include "game/ui/space/BuyPlanetWindow.h"

#include "engine/ui/Image.h"
#include "game/models/PlanetModel.h"
#include "game/ui/controls/KButton.h"
#include "game/utils/KUtils.h"

namespace game {

void BuyPlanetWindow::Show(PlanetModel& planet) {
    if (planetImage && pictures) KUtils::SetSpriteIn(*planetImage, pictures(planet.GetActualSprite()));
    if (buyBtn && planet.planetData) buyBtn->SetText(planet.planetData->GetPriceStringFormatted());
    UIObject::Show();
}

}  // namespace game
