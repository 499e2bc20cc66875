/*
 * Runs the base Show first, then announces the shop if there is a scene.
 */
#include "game/ui/shop/ShopWindow.h"

#include "engine/core/Scene.h"
#include "game/events/ShopWindowShown.h"

namespace game {

void ShopWindow::Show() {
    UIObjectWithFullAd::Show();
    if (scene()) scene()->events().Raise(ShopWindowShown{});
}

}  // namespace game
