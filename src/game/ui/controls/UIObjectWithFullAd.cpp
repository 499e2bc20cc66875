/*
 * Requests the ad before activating the window; in a scene without an AdController the window
 * simply opens.
 */
#include "game/ui/controls/UIObjectWithFullAd.h"

#include "engine/core/Scene.h"
#include "game/ads/AdController.h"

namespace game {

void UIObjectWithFullAd::Show() {
    if (auto* ads = scene()->FindObjectOfType<AdController>()) ads->ShowFullAd();
    UIObject::Show();
}

}  // namespace game
