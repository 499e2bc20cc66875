#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Picture.h"
#include "game/pool/IPoolable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AlarmUI;
class KButton;
class UpgradeModel;

// One row of the upgrade shop: the upgrade's icon, name, value line and description, and the
// button that buys its next level, with a coin or a gem face by the price's currency.
class UpgradeCellView : public engine::Component, public IPoolable {
public:
    static constexpr const char* MAX_TEXT = "MAX";
    static constexpr float ICON_BOX = 84;

    engine::Image* uiSprite = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* valueText = nullptr;
    engine::Text* descriptionLabel = nullptr;
    engine::Text* priceLabel = nullptr;
    KButton* buyButton = nullptr;
    engine::PicturePtr coinBtnSprite;
    engine::PicturePtr gemBtnSprite;
    // The currency icon on the button, and its two pictures.
    engine::Image* priceIcon = nullptr;
    engine::PicturePtr coinIcon;
    engine::PicturePtr gemIcon;
    UpgradeModel* upgradeModel = nullptr;
    AlarmUI* alarmUi = nullptr;
    std::function<engine::PicturePtr(const std::string&)> pictures;

    void SetItem(UpgradeModel& model);
    void UpdateView();
    std::string SetValueText() const;
    void UpdateButton();
    void Reset() override;

    std::string typeName() const override { return "UpgradeCellView"; }

private:
    // The price sits beside the currency icon; "MAX" has the whole button.
    engine::RectTransform priceRect_;
    bool priceRectKnown_ = false;
};

}  // namespace game
