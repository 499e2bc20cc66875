#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// Pictures of the trusted-time pieces: the lost-connection sign of the no-internet window.
class TimeArt {
public:
    static constexpr int ICON_SIZE = 256;
    static engine::PicturePtr NoConnection(std::string name);
};

}  // namespace game
