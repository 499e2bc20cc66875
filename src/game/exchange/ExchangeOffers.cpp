#include "game/exchange/ExchangeOffers.h"

#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/models/ExchangeModel.h"
#include "game/services/Analytics.h"
#include "game/services/Translation.h"

namespace game {

double ExchangeOffers::BuyValue(int id) { return 60.0 * id + 59; }

double ExchangeOffers::SellValue(int id, double coinsPerSec) {
    // The span factor is single precision, as the offers were tuned with it.
    const float hours = 1.5f * static_cast<float>(id) + 1.0f;
    // 1800 seconds is half an hour. Offer 2 has a factor of 4, so 10 coins per second yields
    // 72,000 coins.
    return coinsPerSec * 1800 * hours;
}

void ExchangeOffers::UpdateValues(GameManager& gameManager) {
    const double coinsPerSec = gameManager.GetCoinsPerSec();
    for (ExchangeModel& offer : gameManager.gameModel().exchangeModels) {
        // An offer without data is priced as offer 0.
        const int id = offer.exchangeData ? offer.exchangeData->id : 0;
        offer.SetBuyValue(BuyValue(id));
        offer.SetSellValue(SellValue(id, coinsPerSec));
    }
}

bool ExchangeOffers::Buy(GameManager& gameManager, ExchangeModel& offer) {
    if (!gameManager.CurrencyProcess(offer.CurrencyBuy)) return false;
    gameManager.CurrencyProcess(offer.CurrencySell);
    std::string id;
    if (offer.exchangeData) {
        engine::Scene* scene = gameManager.scene();
        id = scene ? offer.exchangeData->EngName(scene->Singleton<Translation>()) : offer.exchangeData->name;
    }
    Analytics::ExchangerBuy(id);
    return true;
}

}  // namespace game
