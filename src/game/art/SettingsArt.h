#pragma once
#include <string>
#include <vector>

#include "engine/render/Picture.h"

namespace game {

// The icons of the settings, the rating prompt and the privacy notice: a music note, a
// speaker, a bell, a globe, a thumb up, a game pad and a shield. 112 x 112, drawn in the
// 100-unit design square of the other icons.
class SettingsArt {
public:
    static constexpr int SIZE = 112;

    // Names this painter knows ("icon_music", ...).
    static const std::vector<std::string>& Names();
    // Null for a name it does not know.
    static engine::PicturePtr Paint(const std::string& name);
};

}  // namespace game
