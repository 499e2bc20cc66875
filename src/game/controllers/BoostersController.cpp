#include "game/controllers/BoostersController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameManager.h"
#include "game/controllers/EffectController.h"
#include "game/events/NeedCoins.h"
#include "game/events/NeedGems.h"
#include "game/exchange/ExchangeOffers.h"
#include "game/models/BoosterModel.h"
#include "game/models/ExchangeModel.h"
#include "game/services/Analytics.h"
#include "game/services/InternetTimeManager.h"
#include "game/ui/boosters/BoosterCell.h"
#include "game/ui/boosters/BoostersWindow.h"
#include "game/ui/boosters/ExchangeCell.h"
#include "game/utils/Extension.h"
#include "game/utils/KUtils.h"

namespace game {

void BoostersController::Start() {
    if (!internetTimeManager) internetTimeManager = scene()->FindObjectOfType<InternetTimeManager>();
    FillShop();
}

void BoostersController::OnEnable() {
    // The title is read when the event arrives. If the window was never filled it is null, and the
    // window opens without snapping.
    scene()->events().Subscribe<NeedCoins>(this, [this](const NeedCoins&) { SnapAndShow(coinsTitle); });
    scene()->events().Subscribe<NeedGems>(this, [this](const NeedGems&) { OpenWindow(); });
}

void BoostersController::OnDisable() {
    scene()->events().Unsubscribe<NeedCoins>(this);
    scene()->events().Unsubscribe<NeedGems>(this);
}

void BoostersController::FillShop() {
    if (!gameManager.IsReady() || !boostersWindow || !boostersWindow->content) {
        engine::Log::Error("BoostersController: no game manager or window; the booster window stays empty");
        return;
    }
    engine::Node& content = *boostersWindow->content;
    upgradeTitle = AddGroupLabel(TranslateKey::BUYING_BOOSTERS, content);
    for (BoosterModel& booster : gameManager.gameModel().boosterModels) {
        if (!boosterCellTemplate) break;
        engine::Node* row = content.Instantiate(boosterCellTemplate, "BoosterCell_" + (booster.boosterData ? booster.boosterData->name : std::string()));
        auto* cell = row->GetComponent<BoosterCell>();
        if (!cell) continue;
        cell->SetModel(booster);
        if (cell->buyButton) {
            // Named after the booster, so a script can press each one.
            cell->buyButton->node()->setName("BuyButton_" + (booster.boosterData ? booster.boosterData->name : std::string()));
            Extension::UpdateListener(*cell->buyButton, [this, model = &booster] { BuyBooster(*model); });
        }
        _boostersCells.push_back(cell);
    }
    coinsTitle = AddGroupLabel(TranslateKey::BUYING_GOLD, content);
    for (ExchangeModel& offer : gameManager.gameModel().exchangeModels) {
        if (!exchangeCellTemplate) break;
        engine::Node* row = content.Instantiate(exchangeCellTemplate, "ExchangeCell_" + std::to_string(offer.exchangeData ? offer.exchangeData->id : 0));
        auto* cell = row->GetComponent<ExchangeCell>();
        if (!cell) continue;
        cell->SetModel(offer);
        if (cell->buyButton) {
            cell->buyButton->node()->setName("ExchangeBuy_" + std::to_string(offer.exchangeData ? offer.exchangeData->id : 0));
            Extension::UpdateListener(*cell->buyButton, [this, cell] { BuyExchange(*cell); });
        }
        _exchangeCells.push_back(cell);
    }
}

void BoostersController::OpenWindow() {
    if (!boostersWindow) return;
    if (boostersWindow->scrollList) boostersWindow->scrollList->setVerticalNormalizedPosition(1);
    UpdateWindow();
    boostersWindow->Show();
    Analytics::BoosterOpen();
}

void BoostersController::UpdateWindow() {
    if (gameManager.IsReady()) ExchangeOffers::UpdateValues(gameManager);
    for (ExchangeCell* cell : _exchangeCells) cell->UpdateView();
    for (BoosterCell* cell : _boostersCells) cell->UpdateView();
}

void BoostersController::SnapAndShow(engine::Node* target) {
    // Opening resets the scroll position, so snapping first would be undone.
    OpenWindow();
    if (target && boostersWindow && boostersWindow->scrollList) KUtils::SnapTo(*boostersWindow->scrollList, *target);
}

void BoostersController::BuyBooster(BoosterModel& booster) {
    if (booster.InWork()) return;
    if (!internetTimeManager) {
        engine::Log::Error("BoostersController: no trusted-time manager; boosters cannot be bought");
        return;
    }
    std::weak_ptr<int> alive = alive_;
    internetTimeManager->GetTimeFromInternet(GoogleTimeListener([this, alive, model = &booster](const std::string& time) {
        if (!alive.lock() || !gameManager.IsReady()) return;
        // A second tap may have bought it while this answer travelled.
        if (model->InWork()) return;
        if (!gameManager.CurrencyProcess(model->GetCurrency())) {
            OpenWindow();
            return;
        }
        StartBooster(*model, time);
        if (model->boosterData) Analytics::BoosterBuy(model->boosterData->id);
    }));
}

void BoostersController::StartBooster(BoosterModel& booster, const std::string& time) {
    booster.Update(time);
    if (BoosterCell* cell = CellOf(booster)) cell->UpdateView();
}

void BoostersController::BuyExchange(ExchangeCell& cell) {
    if (!cell.exchangeModel || !gameManager.IsReady()) return;
    if (!ExchangeOffers::Buy(gameManager, *cell.exchangeModel)) {
        OpenWindow();
        return;
    }
    cell.UpdateView();
    if (_effectController) _effectController->ExecuteRewardEffect(0, cell.exchangeModel->SellValue(), *cell.node());
}

// Null when the booster's row was not built, which is why StartBooster tests the result.
BoosterCell* BoostersController::CellOf(const BoosterModel& booster) const {
    for (BoosterCell* cell : _boostersCells)
        if (cell->boosterModel == &booster) return cell;
    return nullptr;
}

}  // namespace game
