/*
 * Looks up a planet's coin price by its index and formats it for display, with the debug override
 * reaching both.
 */
#include "game/data/PlanetData.h"

#include "game/GameManager.h"
#include "game/data/Balance.h"
#include "game/utils/GameUtils.h"

namespace game {

double PlanetData::GetPrice() const {
    if (GameManager::IsDebug) return 0;
    return Balance::GetPlanetPrice(index);
}

std::string PlanetData::GetPriceStringFormatted() const { return GameUtils::FormatPrice(GetPrice(), true); }

}  // namespace game
