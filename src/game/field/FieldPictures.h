#pragma once
#include "engine/render/Picture.h"
#include "game/ui/PictureLookup.h"

namespace game {

class AnimalData;
class RoomData;

// The pictures of the field's views by their configured names. A name the lookup does not
// know (or no lookup at all, in tests) gives a plain placeholder of the usual size.
class FieldPictures {
public:
    static engine::PicturePtr Cat(const PictureLookup& pictures, const AnimalData& kind);  // titans too
    static engine::PicturePtr Box(const PictureLookup& pictures, bool mission);
    static engine::PicturePtr Room(const PictureLookup& pictures, const RoomData& room);
};

}  // namespace game
