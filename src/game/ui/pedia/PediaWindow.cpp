/*
 * Rewinds the list to its top, shows the encyclopedia and reports the opening to analytics.
 */
#include "game/ui/pedia/PediaWindow.h"

#include "engine/ui/ScrollRect.h"
#include "game/services/Analytics.h"

namespace game {

void PediaWindow::Show() {
    if (scrollList) scrollList->setVerticalNormalizedPosition(1);
    UIObjectWithFullAd::Show();
    Analytics::MenuPedia();
}

}  // namespace game
