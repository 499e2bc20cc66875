#include "game/models/PlayerModel.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace game {

PlayerModel::PlayerModel(const PlayerData& data)
    : playerData(&data), _coins(data.startCoins), _gems(data.startGems), _lang(data.lang) {}

void PlayerModel::Init(const PlayerData& data) { playerData = &data; }

namespace {

bool Usable(double val, const char* what) {
    if (std::isfinite(val) && val >= 0) return true;
    engine::Log::Warning(std::string("Refused a ") + what + " amount of " + std::to_string(val));
    return false;
}

}  // namespace

bool PlayerModel::AddCoins(double val) {
    if (!Usable(val, "coin")) return false;
    _coins += val;
    CallCoinsChanged();
    return true;
}

bool PlayerModel::AddGems(double val) {
    if (!Usable(val, "gem")) return false;
    _gems += val;
    gemsWatchers_.WakeAll();
    CallGemsChanged();
    return true;
}

bool PlayerModel::SubCoins(double val) {
    if (!Usable(val, "coin") || !HasCoins(val)) return false;
    _coins -= val;
    CallCoinsChanged();
    return true;
}

bool PlayerModel::SubGems(double val) {
    if (!Usable(val, "gem") || !HasGems(val)) return false;
    _gems -= val;
    gemsWatchers_.WakeAll();
    CallGemsChanged();
    return true;
}

void PlayerModel::CallCoinsChanged() { coinsChanged(CurrencyValueType::Coins, _coins); }

void PlayerModel::CallGemsChanged() { gemsChanged(CurrencyValueType::Gems, _gems); }

}  // namespace game
