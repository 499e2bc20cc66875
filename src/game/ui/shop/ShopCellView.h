#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Picture.h"
#include "game/pool/IPoolable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AlarmUI;
class AnimalModel;
class BoosterModel;
class KButton;

// One row of the cat shop: a kind's picture, room, name, income and purchase count, with its
// coin and gem prices; the free button stands in for the gem button while a video is ready.
class ShopCellView : public engine::Component, public IPoolable {
public:
    // Sizes of the fitted pictures, in canvas units.
    static constexpr float ICON_BOX = 104;
    static constexpr float ROOM_ICON_BOX = 40;
    static constexpr float JUMP_HEIGHT = 30;
    static constexpr float JUMP_TIME = 0.15f;

    AnimalModel* animalModel = nullptr;
    BoosterModel* shopBooster = nullptr;
    std::vector<engine::PicturePtr> roomIcons;
    engine::Image* roomIcon = nullptr;
    engine::Image* uiSprite = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* coinPerSecondText = nullptr;
    engine::Text* purchaseText = nullptr;
    KButton* coinButton = nullptr;
    engine::Text* coinButtonText = nullptr;
    KButton* gemButton = nullptr;
    engine::Text* gemButtonText = nullptr;
    KButton* freeBtn = nullptr;
    AlarmUI* alarmUi = nullptr;
    // The kinds' pictures by name.
    std::function<engine::PicturePtr(const std::string&)> pictures;

    void SetItem(AnimalModel& model, BoosterModel* booster);
    void UpdateView();
    void UpdateLabels();
    void JumpIcon();
    void UpdateAfterBuy();
    void SetFreeMode(bool val);
    void Reset() override;

    // The booster's factor while the discount runs, else 1.
    static double DiscountFactor(const BoosterModel* booster);
    // A gem price as the player reads it: the number without a unit or exponent.
    static std::string PlainNumber(double value);

    std::string typeName() const override { return "ShopCellView"; }

private:
    float iconRestY_ = 0;
    bool iconRestKnown_ = false;
};

}  // namespace game
