#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace game {

// Lays pictures out on a grid and writes them as one PNG, for looking at the art by eye.
class ArtContactSheet {
public:
    // cell: the square each picture is fitted into (pictures are never enlarged).
    static bool Save(const std::string& path, const std::vector<engine::PicturePtr>& pictures, int columns, int cell,
                     engine::Color background = {0.93f, 0.91f, 0.96f, 1});
};

}  // namespace game
