/*
 * Carries out changes to the player's coins, gems and reward boxes as a CurrencyObject describes
 * them. Process chooses first by action and then by value type, down to a handler that returns
 * whether the change was made. canProcess answers in advance whether a balance covers an amount
 * and changes nothing.
 */
#include "game/currency/CurrencyManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/GameManager.h"
#include "game/models/PlayerModel.h"

namespace game {

namespace {

bool UsableAmount(const CurrencyObject& obj) {
    // Refuses NaN, infinity and negative amounts, while 0 passes, so a free item can be bought.
    // Without the sign check, a price of -5 would turn a subtraction into a gain of 5.
    if (std::isfinite(obj.value) && obj.value >= 0) return true;
    engine::Log::Warning("Refused a currency amount of " + std::to_string(obj.value) + " (type " +
                         std::to_string(static_cast<int>(obj.valueType)) + ")");
    return false;
}

}  // namespace

// Only references are kept, so the game manager and its player model must outlive this object.
CurrencyManager::CurrencyManager(GameManager& gameManager)
    : _gameManager(gameManager), _playerModel(gameManager.gameModel().playerModel) {}

bool CurrencyManager::canProcess(const CurrencyObject& obj) const {
    // The same range as UsableAmount, but without the log warning.
    if (!std::isfinite(obj.value) || obj.value < 0) return false;
    switch (obj.valueType) {
        case CurrencyValueType::Coins: return _playerModel.HasCoins(obj.value);
        case CurrencyValueType::Gems: return _playerModel.HasGems(obj.value);
        case CurrencyValueType::Animal: return true;
    }
    return false;
}

bool CurrencyManager::Process(const CurrencyObject& obj) {
    switch (obj.actionType) {
        case CurrencyActionType::Buy: return OnBuy(obj);
        case CurrencyActionType::Sell: return OnSell(obj);
    }
    return false;
}

bool CurrencyManager::OnBuy(const CurrencyObject& obj) {
    switch (obj.valueType) {
        case CurrencyValueType::Coins: return OnBuyCoins(obj);
        case CurrencyValueType::Gems: return OnBuyGems(obj);
        case CurrencyValueType::Animal: return false;  // a cat is never a price
    }
    return false;
}

bool CurrencyManager::OnSell(const CurrencyObject& obj) {
    switch (obj.valueType) {
        case CurrencyValueType::Coins: return OnSellCoins(obj);
        case CurrencyValueType::Gems: return OnSellGems(obj);
        case CurrencyValueType::Animal: return OnSellEnemy(obj);
    }
    return false;
}

bool CurrencyManager::OnBuyCoins(const CurrencyObject& obj) {
    // A price that is unusable or not covered returns before the subtraction, so false means
    // nothing was charged.
    if (!UsableAmount(obj) || !_playerModel.HasCoins(obj.value)) return false;
    _playerModel.SubCoins(obj.value);
    return true;
}

bool CurrencyManager::OnBuyGems(const CurrencyObject& obj) {
    if (!UsableAmount(obj) || !_playerModel.HasGems(obj.value)) return false;
    _playerModel.SubGems(obj.value);
    return true;
}

bool CurrencyManager::OnSellCoins(const CurrencyObject& obj) {
    // Receiving needs no balance check, only a usable amount.
    if (!UsableAmount(obj)) return false;
    _playerModel.AddCoins(obj.value);
    return true;
}

bool CurrencyManager::OnSellGems(const CurrencyObject& obj) {
    if (!UsableAmount(obj)) return false;
    _playerModel.AddGems(obj.value);
    return true;
}

bool CurrencyManager::OnSellEnemy(const CurrencyObject& /*obj*/) {
    // One box per reward, whatever the amount says.
    const AnimalData* kind = _gameManager.GetRandomRewardAnimal();
    if (!kind) {
        engine::Log::Warning("No open kind for a reward box: the reward is not given");
        return false;
    }
    // A null box is passed on as false, so the caller learns that the reward was not given.
    return _gameManager.AddMissionBox(*kind) != nullptr;
}

}  // namespace game
