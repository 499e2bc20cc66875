#pragma once
#include "game/ui/controls/UIObjectWithFullAd.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

// The achievements list; its rows go under `content`.
class AchievementWindow : public UIObjectWithFullAd {
public:
    engine::Node* content = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    std::string typeName() const override { return "AchievementWindow"; }
};

}  // namespace game
