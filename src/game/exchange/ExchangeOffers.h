#pragma once

namespace game {

class ExchangeModel;
class GameManager;

// The gem-to-coin offers: what each asks and gives, and buying one. An offer pays a span of
// the whole game's current income, longer for the bigger offers; its values are set each
// time the booster window opens and kept until the next opening.
class ExchangeOffers {
public:
    ExchangeOffers() = delete;

    // Gems asked by offer `id`: 59, 119, 179, ...
    static double BuyValue(int id);
    // Coins given by offer `id`: half an hour of income for offer 0, then 45 minutes more
    // per offer.
    static double SellValue(int id, double coinsPerSec);

    // Sets every offer's values from the current income.
    static void UpdateValues(GameManager& gameManager);

    // Takes the gems, then adds the coins and reports the purchase. False, with nothing
    // changed, when the gems do not suffice; refreshing the row, the reward effect and
    // showing the booster window again are the window's part.
    static bool Buy(GameManager& gameManager, ExchangeModel& offer);
};

}  // namespace game
