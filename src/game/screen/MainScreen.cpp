#include "game/screen/MainScreen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/ui/controls/AlarmUI.h"

namespace game {

std::string MainScreen::FeatureButtonName(Feature feature) {
    switch (feature) {
        case Feature::Shop: return "ShopButton";
        case Feature::Upgrades: return "UpgradesButton";
        case Feature::Boosters: return "BoostersButton";
        case Feature::Missions: return "MissionsButton";
        case Feature::Achievements: return "AchievementsButton";
        case Feature::PiggyBank: return "PiggyBankButton";
        case Feature::Map: return "MapButton";
        case Feature::Pedia: return "PediaButton";
        case Feature::Settings: return "SettingsButton";
        case Feature::FreeMoney: return "FreeMoneyButton";
    }
    return "FeatureButton";
}

void MainScreen::SetAchievementBadge(bool visible) const {
    if (AlarmUI* alarm = feature(Feature::Achievements).alarm) alarm->SetIsActive(visible);
}

engine::Rect MainScreen::FieldArea() const {
    constexpr float kGap = 6;
    engine::Vec2 canvas = root && root->scene() ? root->scene()->canvasSize() : engine::Vec2{540, 960};
    float bottom = 0, top = canvas.y;
    auto inRow = [this](const engine::Node* n) { return std::find(bottomRow.begin(), bottomRow.end(), n) != bottomRow.end(); };
    // Runs every frame: the panels' own rectangles are worked out once for all their children.
    const engine::Rect panel = buttonsPanel ? buttonsPanel->ChildrenCanvasRect() : engine::Rect{};
    const engine::Rect slot = mixingBarSlot ? mixingBarSlot->ChildrenCanvasRect() : engine::Rect{};
    auto eachOther = [&](const auto& visit) {
        if (buttonsPanel)
            for (const auto& child : buttonsPanel->children())
                if (!inRow(child.get())) visit(child->CanvasRectIn(panel));
        if (deliveryBubble) visit(deliveryBubble->CanvasRect());
        if (switchRoomPanel) visit(switchRoomPanel->CanvasRect());
        if (topBar) visit(topBar->CanvasRect());
        // The mixing bar is placed in its slot by its own feature.
        if (mixingBarSlot)
            for (const auto& child : mixingBarSlot->children()) visit(child->CanvasRectIn(slot));
    };
    for (const engine::Node* n : bottomRow)
        bottom = std::max(bottom, (buttonsPanel && n->parent() == buttonsPanel ? n->CanvasRectIn(panel) : n->CanvasRect()).yMax() + kGap);
    // What starts below the row's top stands beside the row and raises the floor's edge;
    // everything else stands above and lowers the ceiling.
    eachOther([&](const engine::Rect& r) {
        if (r.y < bottom) bottom = std::max(bottom, r.yMax() + kGap);
    });
    eachOther([&](const engine::Rect& r) {
        if (r.y >= bottom) top = std::min(top, r.y - kGap);
    });
    return {0, bottom, canvas.x, std::max(0.f, top - bottom)};
}

engine::Rect MainScreen::FieldFraction() const {
    const engine::Vec2 canvas = root && root->scene() ? root->scene()->canvasSize() : engine::Vec2{540, 960};
    const engine::Rect a = FieldArea();
    return {a.x / canvas.x, a.y / canvas.y, a.w / canvas.x, a.h / canvas.y};
}

}  // namespace game
