#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

// The window shown when the trusted time cannot be had. Node names (stable):
//   NoInternetWindow (hidden, a UIObject): the window frame's Shade, Panel/Title/TitleLabel,
//   Panel/CloseButton, Panel/Content/Icon, Panel/Content/Message, Panel/Content/OkButton
class TrustedTimeUI {
public:
    static constexpr const char* NO_INTERNET_WINDOW = "NoInternetWindow";

    static engine::Prefab NoInternetWindow(PictureLookup pictures);
};

}  // namespace game
