#pragma once
#include "engine/core/Math.h"
#include "game/services/TranslateKey.h"
#include "game/ui/PictureLookup.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

// The frame of a window that shows a scrolling list of rows: the common window frame whose
// panel fits the canvas, and under Panel/Content a clipped "List" (the scroll view) holding
// "Rows", which stacks its children top to bottom at the list's width.
class ListWindowBuilder {
public:
    // The panel's top below the canvas's top (the top bar stays visible), and the least room
    // left under it.
    static constexpr float TOP_GAP = 130;
    static constexpr float BOTTOM_GAP = 40;

    struct Parts {
        WindowPrefabs::Frame frame;
        engine::ScrollRect* scrollList = nullptr;
        engine::Node* list = nullptr;
        engine::Node* rows = nullptr;
    };

    // `listInsets` leaves room inside Panel/Content above and below the list for other
    // controls (left, bottom, right, top).
    static Parts Build(engine::Node& window, const PictureLookup& pictures, TranslateKey title, engine::Vec2 maxPanelSize,
                       float rowSpacing = 12, engine::Vec2 listInsetsBottomTop = {0, 0});
    // The frame alone, with the panel fitting the canvas and the title ribbon following it.
    static WindowPrefabs::Frame FittedFrame(engine::Node& window, const PictureLookup& pictures, TranslateKey title,
                                            engine::Vec2 maxPanelSize, bool closable = true);
};

}  // namespace game
