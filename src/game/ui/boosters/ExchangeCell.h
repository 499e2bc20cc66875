/*
 * Holds the widgets of one exchange row next to the model they show; UpdateView does nothing while
 * the model is null.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace game {

class ExchangeModel;

// One gem-to-coin offer of the booster window.
class ExchangeCell : public engine::Component {
public:
    engine::Image* uiSprite = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* coinsLabel = nullptr;
    engine::Text* priceLabel = nullptr;
    engine::Button* buyButton = nullptr;
    // Points at the caller's object, so the model must outlive any later UpdateView.
    ExchangeModel* exchangeModel = nullptr;
    PictureLookup pictures;

    void SetModel(ExchangeModel& model);
    void UpdateView();

    std::string typeName() const override { return "ExchangeCell"; }
};

}  // namespace game
