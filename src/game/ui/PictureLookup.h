#pragma once
#include <functional>
#include <string>

#include "engine/render/Picture.h"

namespace game {

// Pictures by their configured name (a kind's gameSprite, an achievement's uiSprite); null
// when the name is unknown.
using PictureLookup = std::function<engine::PicturePtr(const std::string& name)>;

}  // namespace game
