#pragma once
#include "game/ui/controls/UIObject.h"

namespace game {

// A window whose showing first asks the ad controller for an interstitial.
class UIObjectWithFullAd : public UIObject {
public:
    void Show() override;

    std::string typeName() const override { return "UIObjectWithFullAd"; }
};

}  // namespace game
