#pragma once
// Puts a balance into a wallet through its own door, for tests that start from a given one.
#include "game/models/PlayerModel.h"

namespace testwallet {

inline void SetCoins(game::PlayerModel& p, double coins) {
    p.SubCoins(p.Coins());
    p.AddCoins(coins);
}

inline void SetGems(game::PlayerModel& p, double gems) {
    p.SubGems(p.Gems());
    p.AddGems(gems);
}

}  // namespace testwallet
