#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// The backgrounds of the game's own promotions (the house ads): the pictures of cats and
// planets are put on top of them by the ad's view.
class AdArt {
public:
    // 540 x 960: deep space with stars, a nebula glow and a sunburst behind the middle.
    static engine::PicturePtr Backdrop(std::string name);
    // 540 x 100, drawn stretched: the banner strip, a night sky with a golden rim on top.
    static engine::PicturePtr BannerStrip(std::string name);
};

}  // namespace game
