/*
 * Resolves cat, box and room pictures through a name lookup, with one solid colour picture per
 * sort of view as the fallback. Callers get a picture either way and need no fallback of their
 * own.
 */
#include "game/field/FieldPictures.h"

#include "game/data/AnimalData.h"
#include "game/data/RoomData.h"

namespace game {
namespace {

// An unset lookup must be caught here, since calling an empty std::function throws. It gives null,
// the same as an unknown name.
engine::PicturePtr Named(const PictureLookup& pictures, const std::string& name) {
    return pictures ? pictures(name) : nullptr;
}

}  // namespace

// Placeholders are shared, so a field without art costs no memory.
engine::PicturePtr FieldPictures::Cat(const PictureLookup& pictures, const AnimalData& kind) {
    if (auto picture = Named(pictures, kind.gameSprite)) return picture;
    static const engine::PicturePtr cat = engine::Picture::Solid(110, 110, 0xFFF0A050, "cat_placeholder");
    static const engine::PicturePtr titan = engine::Picture::Solid(220, 220, 0xFFE0C040, "titan_placeholder");
    return kind.isGod ? titan : cat;
}

engine::PicturePtr FieldPictures::Box(const PictureLookup& pictures, bool mission) {
    // Boxes have fixed names, while cats and rooms take theirs from their data.
    if (auto picture = Named(pictures, mission ? "box_mission" : "box")) return picture;
    static const engine::PicturePtr box = engine::Picture::Solid(90, 90, 0xFFB07840, "box_placeholder");
    static const engine::PicturePtr missionBox = engine::Picture::Solid(90, 90, 0xFF7050C0, "mission_box_placeholder");
    return mission ? missionBox : box;
}

engine::PicturePtr FieldPictures::Room(const PictureLookup& pictures, const RoomData& room) {
    if (auto picture = Named(pictures, room.background)) return picture;
    // Created on the first miss and reused afterwards, whichever room asked.
    static const engine::PicturePtr back = engine::Picture::Solid(540, 960, 0xFF403060, "room_placeholder");
    return back;
}

}  // namespace game
