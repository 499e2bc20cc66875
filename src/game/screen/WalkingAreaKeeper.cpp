#include "game/screen/WalkingAreaKeeper.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/field/CameraController.h"

namespace game {

std::array<const engine::Node*, 6> WalkingAreaKeeper::FixedNodes() const {
    return {screen_.root, screen_.buttonsPanel, screen_.deliveryBubble, screen_.switchRoomPanel, screen_.topBar,
            screen_.mixingBarSlot};
}

void WalkingAreaKeeper::NodesOf(std::vector<const engine::Node*>& out) const {
    const auto fixed = FixedNodes();
    out.assign(fixed.begin(), fixed.end());
    out.insert(out.end(), screen_.bottomRow.begin(), screen_.bottomRow.end());
}

void WalkingAreaKeeper::setScreen(const MainScreen& screen) {
    screen_ = screen;
    kept_ = false;
}

unsigned long long WalkingAreaKeeper::RectStamp() const {
    // Each node's stamp covers its rectangle, its UI ancestors' and its children joining or
    // leaving: all FieldArea reads.
    unsigned long long stamp = 0;
    for (const engine::Node* n : nodes_)
        if (n) stamp = std::max(stamp, n->canvasRectStamp());
    return stamp;
}

bool WalkingAreaKeeper::Unchanged() {
    if (!kept_ || appliedTo_ != camera) return false;
    const engine::Scene* s = scene();
    if (!s || !(s->canvasSize() == canvas_)) return false;
    if (camera && !(camera->clearScreen == applied_)) return false;
    if (engine::Node::rectClock() == rectClock_) return true;
    // Something moved somewhere (a pop-up, a tween): most often not on this screen.
    if (RectStamp() != rectStamp_) return false;
    rectClock_ = engine::Node::rectClock();
    return true;
}

void WalkingAreaKeeper::Apply() {
    if (Unchanged()) return;
    // Read before the work: what the camera moves in turn is looked at again next frame.
    const unsigned long long clock = engine::Node::rectClock();
    NodesOf(nodes_);
    const unsigned long long stamp = RectStamp();
    if (camera) camera->SetClearScreen(screen_.FieldFraction());
    const engine::Scene* s = scene();
    kept_ = s != nullptr;
    if (!s) return;
    rectClock_ = clock;
    rectStamp_ = stamp;
    canvas_ = s->canvasSize();
    appliedTo_ = camera;
    if (camera) applied_ = camera->clearScreen;
}

}  // namespace game
