#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

// The encyclopedia's and the statistics' windows and the encyclopedia's cell template.
// Node names (automation clicks them):
//   PediaWindow: the common frame; Panel/Content/PlanetHolder with PediaPlanet0..2,
//     PediaPrevious, PediaNext and PediaPlanetName; Panel/Content/List/Rows with CatContent
//     and TitanContent holding PediaCell0..PediaCell24 (Back, Icon, PediaName); StatsButton
//   StatusWindow: the common frame; Panel/Content/List/Rows with a StatusPlanet title per open
//     planet (Label) and a StatusKind row per owned kind (Icon, KindName, KindCount)
class PediaPrefabs {
public:
    static engine::Prefab Window(PictureLookup pictures);
    static engine::Prefab Cell(PictureLookup pictures);
    static engine::Prefab StatusWindow(PictureLookup pictures);
};

}  // namespace game
