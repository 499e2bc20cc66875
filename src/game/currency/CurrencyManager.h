#pragma once
#include "game/currency/CurrencyObject.h"

namespace game {

class GameManager;
class PlayerModel;

// Applies prices and rewards to the wallet. A Buy takes the amount when the balance covers
// it, a Sell adds it, and an Animal Sell puts one mission reward box on the field whatever
// its amount. Nothing here reports to analytics or raises game events: callers decide what
// a refusal means.
//
// An amount that is negative or not a number is refused (false, logged) by the wallet's one
// door, PlayerModel's four balance operations, which these steps go through: applied, it would
// turn a price into a gift or make the wallet unreadable.
class CurrencyManager {
public:
    // Takes the player model the manager holds at this moment.
    explicit CurrencyManager(GameManager& gameManager);

    // Whether the object could be paid now; the action is not looked at.
    bool canProcess(const CurrencyObject& obj) const;
    // True when the object was applied.
    bool Process(const CurrencyObject& obj);

    bool OnBuy(const CurrencyObject& obj);
    bool OnSell(const CurrencyObject& obj);
    bool OnBuyCoins(const CurrencyObject& obj);
    bool OnBuyGems(const CurrencyObject& obj);
    bool OnSellCoins(const CurrencyObject& obj);
    bool OnSellGems(const CurrencyObject& obj);
    bool OnSellEnemy(const CurrencyObject& obj);

private:
    GameManager& _gameManager;
    PlayerModel& _playerModel;
};

}  // namespace game
