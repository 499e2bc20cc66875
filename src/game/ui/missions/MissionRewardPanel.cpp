/*
 * Spreads a list of rewards over a fixed row of slots, logging an error when there are more
 * rewards than slots.
 */
#include "game/ui/missions/MissionRewardPanel.h"

#include "engine/core/Log.h"
#include "game/currency/CurrencyObject.h"
#include "engine/core/Node.h"
#include "game/ui/missions/MissionReward.h"

namespace game {

void MissionRewardPanel::HideRewards() {
    for (MissionReward* r : rewards)
        if (r) r->node()->SetActive(false);
}

void MissionRewardPanel::FillRewards(const std::vector<CurrencyObject>& list) {
    if (list.size() > rewards.size())
        engine::Log::Error("mission rewards: " + std::to_string(list.size()) + " rewards for " +
                           std::to_string(rewards.size()) + " slots, the rest are not shown");
    for (size_t i = 0; i < list.size() && i < rewards.size(); ++i)
        if (rewards[i]) rewards[i]->SetReward(list[i]);
}

void MissionRewardPanel::SetRewards(const std::vector<CurrencyObject>& list) {
    // Hiding comes first because filling only turns slots on: going from three rewards to one
    // would otherwise leave two old ones showing.
    HideRewards();
    FillRewards(list);
}

}  // namespace game
