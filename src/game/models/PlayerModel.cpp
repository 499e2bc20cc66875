/*
 * Changes the two balances and announces each change. Coins go through the callback alone; a gem
 * change also wakes the waiting components, before the callback runs.
 */
#include "game/models/PlayerModel.h"

namespace game {

PlayerModel::PlayerModel(const PlayerData& data)
    : playerData(&data), _coins(data.startCoins), _gems(data.startGems), _lang(data.lang) {}

void PlayerModel::Init(const PlayerData& data) { playerData = &data; }

void PlayerModel::AddCoins(double val) {
    _coins += val;
    CallCoinsChanged();
}

void PlayerModel::AddGems(double val) {
    _gems += val;
    gemsWatchers_.WakeAll();
    CallGemsChanged();
}

void PlayerModel::SubCoins(double val) {
    // A NaN amount fails this comparison as well, so it leaves the balance as it was.
    if (!HasCoins(val)) return;
    _coins -= val;
    CallCoinsChanged();
}

void PlayerModel::SubGems(double val) {
    if (!HasGems(val)) return;
    _gems -= val;
    gemsWatchers_.WakeAll();
    CallGemsChanged();
}

void PlayerModel::CallCoinsChanged() { coinsChanged(CurrencyValueType::Coins, _coins); }

void PlayerModel::CallGemsChanged() { gemsChanged(CurrencyValueType::Gems, _gems); }

}  // namespace game
