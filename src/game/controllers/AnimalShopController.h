#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/IVideoLoader.h"
#include "game/ads/VideoRequest.h"
#include "game/currency/CurrencyValueType.h"

namespace game {

class AnimalData;
class AnimalModel;
class AnimalSpawner;
class BoosterModel;
class EffectController;
class GameManager;
class ShopCellView;
class ShopWindow;

// The cat shop: boxes of the kinds already passed on this planet, for coins (discounted while
// the shop discount runs) or gems, and one row that may give its box for a rewarded video.
class AnimalShopController : public engine::Component, public IVideoLoader {
public:
    explicit AnimalShopController(GameManager& gameManager) : gameManager(gameManager) {}
    // Kinds held back from the shop: the three highest the player has reached.
    static constexpr int SHOP_DELTA = 3;

    // The row waiting for a video: a load answer switches it to or from free mode once.
    struct ShopVideoCell {
        bool Active = false;
        ShopCellView* ShopCell = nullptr;

        void Reset(bool value) {
            ShopCell = nullptr;
            Active = value;
        }
        // `live` tells whether the held row is still one of the shop's rows.
        void SetFreeMode(bool status, bool live);
    };

    // The video of the video row: its reward is the row's box.
    class ShopRewardVideoRequest : public VideoRequest {
    public:
        ShopRewardVideoRequest(AnimalShopController& controller, AnimalModel& animalModel);
        std::string GetId() const override { return "shop_animal"; }
        void OnReward() override;
        void OnVideoClose() override;

    private:
        AnimalShopController* _animalShopController;
        // The reward may come after the shop is gone (the scene ended while a video played).
        std::weak_ptr<const void> controllerLife_;
        AnimalModel* _animalModel;
    };

    GameManager& gameManager;
    ShopWindow* shopWindow = nullptr;
    AnimalSpawner* animalSpawner = nullptr;
    BoosterModel* shopBooster = nullptr;
    EffectController* _effectController = nullptr;
    std::vector<ShopCellView*> cells;

    ~AnimalShopController() override;

    void Start() override;
    void OnDestroy() override;

    void OpenShop();
    void CloseShop();
    void UpdateShop();
    void ClearShop();
    void FillShop();
    bool CanSpawn(const AnimalData& animalData);
    void updateButtonsCallback(CurrencyValueType valType, double value);
    void updateButtons();

    // The presses of a row's buttons.
    void BuyWithCoins(ShopCellView& cell);
    void BuyWithGems(ShopCellView& cell);
    void OfferVideo(ShopCellView& cell);
    // What a watched video pays: the box of the kind, even into a full room.
    void GiveVideoReward(const AnimalData& animalData);

    // Video loader.
    void OnVideoLoadStart() override;
    void OnVideoLoadEnd(bool status) override;
    std::string GetId() const override { return "AnimalShop"; }

    // How many kinds the shop offers when `open` kinds of the planet are open.
    static int OfferedCount(int open);
    double DiscountFactor() const;
    const ShopVideoCell& shopVideoCell() const { return _shopVideoCell; }

    std::string typeName() const override { return "AnimalShopController"; }

private:
    bool IsLiveRow(const ShopCellView* cell) const;
    void BindBooster();
    void UnbindBooster();
    void AfterPurchase(ShopCellView& cell, const AnimalData& data, bool coins);
    void RequestVideo();
    void FollowVideo(bool status);

    ShopVideoCell _shopVideoCell;
    // The video row of the current fill, which keeps following the video once
    // `_shopVideoCell` has let it go.
    ShopCellView* videoRow_ = nullptr;
    BoosterModel* boundBooster_ = nullptr;
    std::weak_ptr<const void> managerLife_;
};

}  // namespace game
