#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// Pieces of the list windows.
class ListArt {
public:
    // 112x112: a medallion with a scalloped rim, drawn in greys so that a tint gives it the
    // colour of an achievement's grade: the face takes the colour, the rim the colour
    // darkened as the buttons' lips are, the outline the colour darkened as their outlines.
    static engine::PicturePtr AchieveBack(std::string name);
    // 112x112: the untinted light laid over that medallion (a soft wash, a gloss, an inner
    // ring), so that pure grade colours come out as pastel as the rest of the interface.
    static engine::PicturePtr AchieveShine(std::string name);
};

}  // namespace game
