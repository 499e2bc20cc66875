#pragma once
#include "engine/core/Component.h"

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

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    std::string typeName() const override { return "BottomPanelController"; }

private:
    void Connect();
    void Subscribe();
    void OnBanner(float width, float height);

    int bannerHandler_ = 0;
    bool connected_ = false;
};

}  // namespace game
