#include "game/controllers/AnimalShopController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameManager.h"
#include "game/ads/MediationAds.h"
#include "game/ads/VideoManager.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/EffectController.h"
#include "game/data/AnimalData.h"
#include "game/events/RoomIsFull.h"
#include "game/field/AnimalSpawner.h"
#include "game/models/AnimalModel.h"
#include "game/models/BoosterModel.h"
#include "game/pool/Pool.h"
#include "game/services/Analytics.h"
#include "game/services/Translation.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/shop/ShopCellView.h"
#include "game/ui/shop/ShopWindow.h"

namespace game {

// The first call that gets through uses the slot up, so later ones do nothing until FillShop arms
// it again. A call with a row that is no longer live leaves the slot as it was.
void AnimalShopController::ShopVideoCell::SetFreeMode(bool status, bool live) {
    if (!Active || !ShopCell || !live) return;
    ShopCell->SetFreeMode(status);
    Active = false;
    ShopCell = nullptr;
}

AnimalShopController::ShopRewardVideoRequest::ShopRewardVideoRequest(AnimalShopController& controller,
                                                                     AnimalModel& animalModel)
    : _animalShopController(&controller), controllerLife_(controller.lifetime()), _animalModel(&animalModel) {}

void AnimalShopController::ShopRewardVideoRequest::OnReward() {
    // The lifetime is tested first: once the controller is gone, neither pointer below may be
    // followed.
    if (controllerLife_.expired() || !_animalModel->animalData) return;
    _animalShopController->GiveVideoReward(*_animalModel->animalData);
}

// Asks for the next video. It touches no member, so it needs no lifetime check.
void AnimalShopController::ShopRewardVideoRequest::OnVideoClose() { VideoManager::LoadVideo(); }

// Repeats the unbinding of OnDestroy for a controller destroyed without it. A second call does
// nothing, because the first one clears boundBooster_.
AnimalShopController::~AnimalShopController() { UnbindBooster(); }

// Never below one: 8 open kinds offer 5, 4 offer 1, and 3 or fewer still offer 1.
int AnimalShopController::OfferedCount(int open) { return open > SHOP_DELTA ? open - SHOP_DELTA : 1; }

void AnimalShopController::Start() {
    if (!gameManager.IsReady()) return;
    managerLife_ = gameManager.lifetime();
    shopBooster = gameManager.GetBooster(BoosterID::DiscountShop);
    BindBooster();
    VideoManager::Add(this, false);
}

void AnimalShopController::OnDestroy() {
    UnbindBooster();
    VideoManager::Remove(this);
}

void AnimalShopController::BindBooster() {
    // Dropping the earlier connection first keeps a repeated bind from refilling the shop twice
    // for one event.
    UnbindBooster();
    if (!shopBooster) return;
    // Remembered apart from shopBooster, which is public and may be reassigned: the handlers have
    // to be removed from the booster they were added to.
    boundBooster_ = shopBooster;
    // The coin prices shown follow the discount as it starts and ends.
    shopBooster->onStart.Connect([this] { UpdateShop(); }, this);
    shopBooster->onEnd.Connect([this] { UpdateShop(); }, this);
}

void AnimalShopController::UnbindBooster() {
    // The booster lives in the game manager's model, which may already be gone.
    if (boundBooster_ && !managerLife_.expired()) {
        boundBooster_->onStart.DisconnectOwner(this);
        boundBooster_->onEnd.DisconnectOwner(this);
    }
    boundBooster_ = nullptr;
}

// Used for both the button state and the price charged, so the two agree on the discount.
double AnimalShopController::DiscountFactor() const { return ShopCellView::DiscountFactor(shopBooster); }

void AnimalShopController::OpenShop() {
    FillShop();
    if (shopWindow) {
        if (shopWindow->scrollList) shopWindow->scrollList->setVerticalNormalizedPosition(1);
        shopWindow->Show();
    }
    Analytics::ShopOpen();
}

void AnimalShopController::CloseShop() {
    ClearShop();
    if (shopWindow) shopWindow->Hide();
}

void AnimalShopController::UpdateShop() { FillShop(); }

void AnimalShopController::ClearShop() {
    if (!shopWindow || !shopWindow->content || !scene()) return;
    Pool* pool = &scene()->Singleton<Pool>();
    const int n = shopWindow->content->childCount();
    for (int i = 0; i < n; ++i) pool->Free(PoolObject::SHOP_CELL, shopWindow->content->child(0));
}

void AnimalShopController::FillShop() {
    ClearShop();
    cells.clear();
    if (!gameManager.IsReady() || !shopWindow || !shopWindow->content) return;
    PlayerModel& player = gameManager.gameModel().playerModel;
    player.coinsChanged = [this](CurrencyValueType t, double v) { updateButtonsCallback(t, v); };
    player.gemsChanged = [this](CurrencyValueType t, double v) { updateButtonsCallback(t, v); };

    std::vector<AnimalModel*> all = gameManager.GetCurrentPlanet().GetAnimalModels();
    const int open = static_cast<int>(std::count_if(all.begin(), all.end(), [](const AnimalModel* m) { return m->isOpen; }));
    const int count = std::min(OfferedCount(open), static_cast<int>(all.size()));
    Pool* pool = &scene()->Singleton<Pool>();
    _shopVideoCell.Reset(false);
    videoRow_ = nullptr;
    for (int index = count - 1; index >= 0; --index) {
        AnimalModel& model = *all[static_cast<size_t>(index)];
        if (!model.animalData) continue;
        ShopCellView* cell = nullptr;
        try {
            cell = pool->Alloc<ShopCellView>(PoolObject::SHOP_CELL);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AnimalShopController: no shop row: ") + e.what());
            break;
        }
        cell->Reset();
        cell->SetItem(model, shopBooster);
        engine::Node* row = cell->node();
        row->SetParent(shopWindow->content, false);
        row->setLocalScale(1);
        const std::string k = std::to_string(model.animalData->index);
        row->setName("ShopCell" + k);
        if (cell->coinButton) {
            cell->coinButton->node()->setName("ShopCoin" + k);
            cell->coinButton->AddListener([this, cell] { BuyWithCoins(*cell); });
        }
        if (cell->gemButton) {
            cell->gemButton->node()->setName("ShopGem" + k);
            cell->gemButton->AddListener([this, cell] { BuyWithGems(*cell); });
        }
        if (cell->freeBtn) cell->freeBtn->node()->setName("ShopFree" + k);
        cells.push_back(cell);
        // The second row from the top waits for a video. It stays the video row while the rows
        // below it are built, so an answer that arrives after the fill still reaches it.
        if (index == count - 2) {
            _shopVideoCell.Reset(true);
            _shopVideoCell.ShopCell = cell;
            videoRow_ = cell;
            if (cell->freeBtn) cell->freeBtn->AddListener([this, cell] { OfferVideo(*cell); });
            RequestVideo();
        }
    }
    updateButtons();
}

// Asked before any currency is taken, so a refusal costs the player nothing.
bool AnimalShopController::CanSpawn(const AnimalData& animalData) {
    if (!animalSpawner) {
        // Nowhere to put the box: refused, but the room is not full, so no full-room window.
        engine::Log::Warning("AnimalShopController: no box spawner; the purchase is refused");
        return false;
    }
    if (animalSpawner->CanSpawnAnimal(animalData)) return true;
    if (scene()) scene()->events().Raise(RoomIsFull{});
    return false;
}

// The arguments are ignored because updateButtons reads the balances afresh through canProcess.
void AnimalShopController::updateButtonsCallback(CurrencyValueType, double) { updateButtons(); }

void AnimalShopController::updateButtons() {
    if (!gameManager.IsReady()) return;
    const double factor = DiscountFactor();
    for (ShopCellView* cell : cells) {
        if (!cell->animalModel) continue;
        CurrencyObject coins = cell->animalModel->GetCoinsCurrency();
        coins.value *= factor;
        if (cell->coinButton) cell->coinButton->SetEnable(gameManager.canProcess(coins));
        if (cell->gemButton) cell->gemButton->SetEnable(gameManager.canProcess(cell->animalModel->GetGemCurrency()));
    }
}

void AnimalShopController::BuyWithCoins(ShopCellView& cell) {
    if (!cell.animalModel || !cell.animalModel->animalData) return;
    AnimalModel& model = *cell.animalModel;
    const AnimalData& data = *model.animalData;
    if (!CanSpawn(data)) return;
    // A copy: scaling the stored price would change it for good.
    CurrencyObject price = model.GetCoinsCurrency();
    price.value *= DiscountFactor();
    if (gameManager.CurrencyProcess(price)) {
        model.IncrPurchaseCountCoins();
        cell.UpdateAfterBuy();
        if (animalSpawner) animalSpawner->SpawnBox(data, false);
        scene()->Singleton<AchievementController>().SetValue(AchieveType::BuyCat, 1);
        AfterPurchase(cell, data, true);
    }
    updateButtons();
}

void AnimalShopController::BuyWithGems(ShopCellView& cell) {
    if (!cell.animalModel || !cell.animalModel->animalData) return;
    AnimalModel& model = *cell.animalModel;
    const AnimalData& data = *model.animalData;
    if (!CanSpawn(data)) return;
    if (gameManager.CurrencyProcess(model.GetGemCurrency())) {
        model.IncrPurchaseCountGems();
        cell.UpdateAfterBuy();
        scene()->Singleton<AchievementController>().SetValue(AchieveType::BuyCat, 1);
        if (animalSpawner) animalSpawner->SpawnBox(data, false);
        AfterPurchase(cell, data, false);
    }
    updateButtons();
}

void AnimalShopController::AfterPurchase(ShopCellView& cell, const AnimalData& data, bool coins) {
    if (_effectController) _effectController->ExecuteBoughtBox(data, cell.node());
    Translation* translation = &scene()->Singleton<Translation>();
    const PlanetModel& planet = gameManager.GetCurrentPlanet();
    Analytics::ShopBuy(data.EngName(*translation), coins ? "Coins" : "Gems",
                       planet.planetData ? planet.planetData->name : std::string());
}

void AnimalShopController::OfferVideo(ShopCellView& cell) {
    if (!cell.animalModel || !cell.animalModel->animalData || !scene()) return;
    scene()->Singleton<MediationAds>().ShowRewardedAd(std::make_shared<ShopRewardVideoRequest>(*this, *cell.animalModel));
    cell.SetFreeMode(false);
    updateButtons();
}

void AnimalShopController::GiveVideoReward(const AnimalData& animalData) {
    if (_effectController) _effectController->ExecuteBoughtBox(animalData, nullptr);
    if (animalSpawner) animalSpawner->SpawnBox(animalData, true);
}

void AnimalShopController::RequestVideo() { VideoManager::LoadVideo(); }

// The search compares addresses only, so a stale pointer is rejected before anything is read
// through it.
bool AnimalShopController::IsLiveRow(const ShopCellView* cell) const {
    return cell && std::find(cells.begin(), cells.end(), cell) != cells.end() && cell->node() &&
           !cell->node()->isDestroyed();
}

void AnimalShopController::OnVideoLoadStart() { FollowVideo(false); }

void AnimalShopController::OnVideoLoadEnd(bool status) { FollowVideo(status); }

void AnimalShopController::FollowVideo(bool status) {
    const bool waiting = _shopVideoCell.Active && IsLiveRow(_shopVideoCell.ShopCell);
    _shopVideoCell.SetFreeMode(status, IsLiveRow(_shopVideoCell.ShopCell));
    // After its first answer the video row follows every later one while the rows live, so
    // the free box returns as soon as the next video is ready, without reopening the shop.
    if (!waiting && IsLiveRow(videoRow_)) videoRow_->SetFreeMode(status);
}

}  // namespace game
