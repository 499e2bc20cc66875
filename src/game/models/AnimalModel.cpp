/*
 * Keeps one cat kind's prices, income and count in step with its data record. Each purchase
 * counter feeds its own price through Balance, so the counter goes up first and the price is
 * recomputed after it.
 */
#include "game/models/AnimalModel.h"

#include "game/data/Balance.h"
#include "game/models/ModelEvents.h"

namespace game {

AnimalModel::AnimalModel(const AnimalData& data) {
    Init(data);
    // Only a fresh model takes isOpen from the record; Init leaves it alone, so linking a saved
    // kind keeps what the player opened.
    isOpen = data.isOpen;
}

void AnimalModel::Init(const AnimalData& data) {
    animalData = &data;
    startIncome = Balance::GetCreatureIncome(data.planetIndex, data.index);
    coinsCurrencyObject = CurrencyObject(CurrencyValueType::Coins, CurrencyActionType::Buy, 0);
    gemsCurrencyObject = CurrencyObject(CurrencyValueType::Gems, CurrencyActionType::Buy, 0);
    UpdateCoinsCurrencyObject();
    UpdateGemsCurrencyObject();
}

// Overwrites the stored value, which drops any scaling a caller applied through GetCoinsCurrency.
void AnimalModel::UpdateCoinsCurrencyObject() {
    if (!animalData) return;
    coinsCurrencyObject.value =
        Balance::GetCreaturePrice(animalData->planetIndex, animalData->index, purchaseCountCoins);
}

void AnimalModel::UpdateGemsCurrencyObject() {
    if (!animalData) return;
    gemsCurrencyObject.value =
        Balance::GetCreatureCrystalPrice(animalData->planetIndex, animalData->index, purchaseCountGems);
}

void AnimalModel::IncrPurchaseCountCoins() {
    ++purchaseCountCoins;
    UpdateCoinsCurrencyObject();
}

void AnimalModel::IncrPurchaseCountGems() {
    ++purchaseCountGems;
    UpdateGemsCurrencyObject();
}

double AnimalModel::Income() const {
    if (animalData && animalData->isGod) return startIncome * count;
    return startIncome;
}

void AnimalModel::IncrCount() {
    ++count;
    // DecrCount leaves isOpen set, so a kind that falls to 0 and is counted again raises no second
    // event.
    if (isOpen) return;
    isOpen = true;
    if (events) events->OnNewAnimalOpened(*this);
}

void AnimalModel::DecrCount() {
    if (count > 0) --count;
}

}  // namespace game
