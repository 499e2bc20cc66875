#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/utils/Timer.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"
#include "engine/tween/Sequence.h"

namespace game {

class AnimalModel;
class RoomView;

// Shows a cat's income above it every few seconds and on a tap. It only shows the figure:
// the coins are paid by the world-coins routine and by the drop handling.
class MakeCoins : public engine::Component, public engine::IPointerHandler {
public:
    static constexpr float kPopupInterval = 7;

    MakeCoins();
    ~MakeCoins() override;

    std::unique_ptr<Timer> makeCoinTimer;
    engine::Vec3 normalScale{1, 1, 1};
    engine::Vec3 coinActionScale{1.2f, 0.8f, 1};
    float coinActionTime = 0.15f;
    engine::Sequence scaleSequence;
    AnimalModel* animalModel = nullptr;
    // The room the cat stands in, set with the cat's parent; a cat no camera sees neither
    // pulses nor shows its pop-up (its income does not depend on either).
    RoomView* roomView = nullptr;

    void OnEnable() override;

    void CreatePopup();
    void CreatePopupAction();
    void Stop();
    void Resume();

    // A press and release without a drag.
    void OnPointerClick(engine::PointerEventData& data) override;

    std::string typeName() const override { return "MakeCoins"; }

private:
    bool Seen();
    // The pop-up text of the last income shown: incomes change far less often than pop-ups.
    std::string popupText_;
    double popupIncome_ = 0;
    bool popupTextKept_ = false;
};

}  // namespace game
