#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace game {

class MediationAds;

// Lifts the main screen's bottom panel above a loaded banner.
class BottomPanelController : public engine::Component {
public:
    engine::Node* bottomPanel = nullptr;
    MediationAds* mediationAds = nullptr;
    // Nodes outside the bottom panel that sit just above it and rise by as much.
    std::vector<engine::Node*> alsoLifted;
    // Told after each lift (the field's clear area follows the panel).
    std::function<void()> onLifted;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    std::string typeName() const override { return "BottomPanelController"; }

    // A banner of that size (canvas units) stands at the bottom of the screen.
    void OnBanner(float width, float height);
    // How far the last banner lifted the panel (0 before any).
    float lift() const { return lift_; }

private:
    void Connect();
    void Subscribe();

    int bannerHandler_ = 0;
    std::vector<engine::Vec2> liftedBase_;
    bool connected_ = false;
    float lift_ = 0;
};

}  // namespace game
