/*
 * Answers the field's picture requests by asking the matching hook first and falling back to a
 * solid colour picture when the hook is unset or returns null.
 */
#include "game/field/FieldHooks.h"

#include "game/data/AnimalData.h"
#include "game/data/RoomData.h"

namespace game {
namespace {

// Shared by every view that has no real picture, so a field without art costs no memory.
engine::PicturePtr Placeholder(int w, int h, uint32_t argb, const char* name) {
    return engine::Picture::Solid(w, h, argb, name);
}

}  // namespace

engine::PicturePtr FieldHooks::CatPicture(const AnimalData& kind) const {
    if (catPicture)
        if (auto picture = catPicture(kind)) return picture;
    // Both pictures are made on the first call that gets this far and then kept for the life of
    // the program, so later calls only hand out another reference.
    static const engine::PicturePtr cat = Placeholder(110, 110, 0xFFF0A050, "cat_placeholder");
    static const engine::PicturePtr titan = Placeholder(220, 220, 0xFFE0C040, "titan_placeholder");
    return kind.isGod ? titan : cat;
}

engine::PicturePtr FieldHooks::BoxPicture(bool mission) const {
    if (boxPicture)
        if (auto picture = boxPicture(mission)) return picture;
    static const engine::PicturePtr box = Placeholder(90, 90, 0xFFB07840, "box_placeholder");
    static const engine::PicturePtr missionBox = Placeholder(90, 90, 0xFF7050C0, "mission_box_placeholder");
    return mission ? missionBox : box;
}

// The room is passed to the hook only; the fallback is the same picture for all rooms.
engine::PicturePtr FieldHooks::RoomBackground(const RoomData& room) const {
    if (roomBackground)
        if (auto picture = roomBackground(room)) return picture;
    static const engine::PicturePtr back = Placeholder(540, 960, 0xFF403060, "room_placeholder");
    return back;
}

}  // namespace game
