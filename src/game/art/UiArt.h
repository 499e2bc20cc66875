#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace game {

// Paints the pieces of the user interface. Pieces meant to stretch are drawn small with
// even borders for sliced drawing; SliceBorder() gives the border of each.
class UiArt {
public:
    enum class Tone { Green, Orange, Blue, Purple, Grey, Red, Yellow };

    static engine::PicturePtr Button(Tone tone, std::string name);       // 160x80, border 36
    static engine::PicturePtr RoundButton(Tone tone, std::string name);  // 112x112
    static engine::PicturePtr Panel(std::string name);                   // 192x192, border 64
    static engine::PicturePtr TitleRibbon(std::string name);             // 360x96, border 90/0
    static engine::PicturePtr Close(std::string name);                   // 80x80
    static engine::PicturePtr Badge(std::string name);                   // 48x48, border 22
    static engine::PicturePtr BarFrame(std::string name);                // 96x40, border 20 / 16
    static engine::PicturePtr BarFill(Tone tone, std::string name);      // 96x40, border 20 / 16
    static engine::PicturePtr Bubble(std::string name);                  // 128x104
    static engine::PicturePtr RoomButton(bool selected, std::string name);  // 104x104
    static engine::PicturePtr Cell(std::string name);                    // 160x120, border 40
    static engine::PicturePtr Pill(std::string name);                    // 120x56, border 28
    static engine::PicturePtr Marker(std::string name);                  // 56x56, room marker
    static engine::PicturePtr Toggle(bool on, std::string name);         // 120x64

    static engine::Color ToneColor(Tone tone);
};

}  // namespace game
