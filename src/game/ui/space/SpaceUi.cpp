/*
 * Reports the map opening to analytics, then shows the window.
 */
#include "game/ui/space/SpaceUi.h"

#include "game/services/Analytics.h"

namespace game {

void SpaceUi::Show() {
    Analytics::MapOpen();
    UIObjectWithFullAd::Show();
}

}  // namespace game
