#include "game/data/PlanetData.h"

#include "game/data/Balance.h"
#include "game/utils/GameUtils.h"

namespace game {

double PlanetData::GetPrice() const {
    return Balance::GetPlanetPrice(index);
}

std::string PlanetData::GetPriceStringFormatted() const { return GameUtils::FormatPrice(GetPrice(), true); }

}  // namespace game
