#pragma once
#include "engine/core/Node.h"
#include "engine/render/Picture.h"
#include "game/ui/controls/KButton.h"

namespace engine {
class Image;
struct RectTransform;
}  // namespace engine

namespace game {

class AlarmUI;

// A room's button in the room column: its face tells whether it is the room shown, its badge
// pulses while the room is newly opened and not yet visited.
class SwitchRoomButton : public KButton {
public:
    engine::PicturePtr selectedSprite;
    engine::PicturePtr normalSprite;
    engine::Image* image = nullptr;
    AlarmUI* alarmUi = nullptr;

    void Awake() override;
    void Start() override;

    void SetSelected(bool val);
    engine::Node::RectEdit LayoutRect();

    std::string typeName() const override { return "SwitchRoomButton"; }
};

}  // namespace game
