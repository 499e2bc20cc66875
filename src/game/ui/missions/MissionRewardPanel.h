#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class CurrencyObject;
class MissionReward;

// A row of reward slots; a list longer than the slots shows its first rewards only.
class MissionRewardPanel : public engine::Component {
public:
    std::vector<MissionReward*> rewards;

    void HideRewards();
    void FillRewards(const std::vector<CurrencyObject>& list);
    void SetRewards(const std::vector<CurrencyObject>& list);

    std::string typeName() const override { return "MissionRewardPanel"; }
};

}  // namespace game
