#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// Pieces of the list windows.
class ListArt {
public:
    // 112x112: a light medallion with a scalloped rim, drawn in greys so that a tint gives
    // it the colour of an achievement's grade.
    static engine::PicturePtr AchieveBack(std::string name);
};

}  // namespace game
