#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "game/data/AchieveType.h"

namespace game {

class AnimalData;
class RoomData;

// What the field asks of the rest of the game: pictures, effects, sounds, the mixing scale,
// achievements and progress, the other controllers bound at each field build, and the
// new-cat window. Every member may be left empty: the field then goes without it (pictures
// fall back to plain placeholders of the usual sizes).
struct FieldHooks {
    // --- pictures
    std::function<engine::PicturePtr(const AnimalData& kind)> catPicture;  // titans included
    std::function<engine::PicturePtr(bool mission)> boxPicture;
    std::function<engine::PicturePtr(const RoomData& room)> roomBackground;

    // --- effects and sound
    std::function<void(engine::Vec2 at)> puff;
    std::function<void(engine::Vec2 at)> boxPuff;
    std::function<void(engine::Vec3 at)> missionBoxPuff;
    std::function<void(engine::Vec2 from, const AnimalData& kind)> flyCat;
    // A rising income text on the field (a pooled pop-up).
    std::function<void(engine::Vec3 at, const std::string& text)> popup;
    std::function<void()> mergeSound;
    std::function<void()> openBoxSound;

    // --- progression
    std::function<void()> mixing;
    std::function<void(AchieveType type, int amount)> achievement;
    // After every merge: rooms to open, analytics properties, the rating prompt.
    std::function<void()> progressProcess;

    // --- the field build, in this order after the spawner binds
    std::function<void()> bindMixingScale;
    std::function<void()> bindProgress;
    std::function<void()> bindMagnet;
    // Empty: the camera is sent to room 0 directly.
    std::function<void()> switchToFirstRoom;

    // --- windows
    std::function<void(const AnimalData& kind)> showNewAnimalWindow;

    template <class Fn, class... Args>
    static void Call(const Fn& fn, Args&&... args) {
        if (fn) fn(std::forward<Args>(args)...);
    }

    engine::PicturePtr CatPicture(const AnimalData& kind) const;
    engine::PicturePtr BoxPicture(bool mission) const;
    engine::PicturePtr RoomBackground(const RoomData& room) const;
};

}  // namespace game
