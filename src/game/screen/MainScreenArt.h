#pragma once
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace game {

// The few main-screen pieces that are drawn for this screen alone. Each call paints anew,
// so build them once per screen.
class MainScreenArt {
public:
    // Corner radius of the top bar; also its slice border.
    static constexpr float TOP_BAR_RADIUS = 30;

    // Translucent dark rounded panel with a soft light rim, for sliced drawing.
    static engine::PicturePtr TopBar();
    static engine::Image::Border TopBarBorder() { return {TOP_BAR_RADIUS, TOP_BAR_RADIUS, TOP_BAR_RADIUS, TOP_BAR_RADIUS}; }
    // Dark ring the delivery progress runs along.
    static engine::PicturePtr BubbleTrack(int size);
    // Bright gold ring that is revealed clockwise as the next box comes.
    static engine::PicturePtr BubbleFill(int size);
    // White rounded frame around a room button; the field tints it red when the room is full.
    static engine::PicturePtr RoomFrame(int size);
};

}  // namespace game
