/*
 * Gives the main screen's button names, switches its achievement badge and measures the space left
 * for the field. FieldArea starts from the whole canvas and lets each control push one edge
 * inwards, so the order of the checks doesn't change the result. FieldFraction scales that
 * rectangle by the same canvas size, which falls back to 540 by 960 without a root or scene.
 */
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
    float left = 0, right = canvas.x, bottom = 0, top = canvas.y;
    auto rectOf = [](const engine::Node* n) { return n->CanvasRect(); };
    // Whatever stands in the buttons panel beside the bottom row (features may add buttons
    // there) closes in the field from its side.
    // Runs every frame: the panel's own rectangle is worked out once for all its children.
    if (buttonsPanel) {
        const engine::Rect panel = buttonsPanel->ChildrenCanvasRect();
        for (const auto& child : buttonsPanel->children()) {
            const engine::Node* n = child.get();
            // Bottom row buttons can be children of this panel too; they raise the bottom edge
            // below instead of narrowing the sides.
            if (std::find(bottomRow.begin(), bottomRow.end(), n) != bottomRow.end()) continue;
            const engine::Rect r = n->CanvasRectIn(panel);
            // The child's centre picks the side. On a canvas 540 wide, a button at x 10 with width
            // 80 has its centre at 50 and moves the left edge to 96; one at x 450 has its centre
            // at 490 and moves the right edge to 444.
            if (r.x + r.w / 2 < canvas.x / 2) left = std::max(left, r.xMax() + kGap);
            else right = std::min(right, r.x - kGap);
        }
    }
    if (deliveryBubble) left = std::max(left, rectOf(deliveryBubble).xMax() + kGap);
    if (switchRoomPanel) right = std::min(right, rectOf(switchRoomPanel).x - kGap);
    for (const engine::Node* n : bottomRow) bottom = std::max(bottom, rectOf(n).yMax() + kGap);
    if (topBar) top = std::min(top, rectOf(topBar).y - kGap);
    // The mixing bar is placed in its slot by its own feature.
    if (mixingBarSlot) {
        const engine::Rect slot = mixingBarSlot->ChildrenCanvasRect();
        for (const auto& child : mixingBarSlot->children()) top = std::min(top, child->CanvasRectIn(slot).y - kGap);
    }
    // Edges that cross give a size of 0 rather than a negative one: left 300 and right 280 yield
    // width 0 at x 300.
    return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

engine::Rect MainScreen::FieldFraction() const {
    const engine::Vec2 canvas = root && root->scene() ? root->scene()->canvasSize() : engine::Vec2{540, 960};
    const engine::Rect a = FieldArea();
    return {a.x / canvas.x, a.y / canvas.y, a.w / canvas.x, a.h / canvas.y};
}

}  // namespace game
