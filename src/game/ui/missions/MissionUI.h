#pragma once
#include "game/ui/controls/UIObjectWithFullAd.h"

namespace game {

class CurrentMissionWindow;
class MissionHolder;

// The missions screen: the list, or the running mission.
class MissionUI : public UIObjectWithFullAd {
public:
    MissionHolder* missionHolder = nullptr;
    CurrentMissionWindow* currentMissionWindow = nullptr;

    std::string typeName() const override { return "MissionUI"; }
};

}  // namespace game
