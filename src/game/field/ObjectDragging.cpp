/*
 * Follows a drag by turning the pointer's screen position into a world point, clamping it to the
 * room's bounds and moving the node there. The drag flag is raised on the view at the start and
 * dropped at the end; while it is up, MagnetController::FindPair passes the cat over.
 */
#include "game/field/ObjectDragging.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/field/RoomView.h"
#include "game/field/SimpleAnimalView.h"

namespace game {

void ObjectDragging::Start() { view = node()->GetComponent<SimpleAnimalView>(); }

engine::Vec3 ObjectDragging::ToWorld(engine::Vec2 screen) const {
    engine::Camera* cam = engine::Camera::main(*scene());
    // Without a camera the cat's own position is the answer, so a drag leaves it where it is.
    if (!cam) return node()->position();
    engine::Vec3 world = cam->ScreenToWorld(screen);
    return {world.x, world.y, 0};
}

void ObjectDragging::OnBeginDrag(engine::PointerEventData& data) {
    // A drag may begin in the very frame the cat appeared, before Start.
    if (!view) view = node()->GetComponent<SimpleAnimalView>();
    if (view) view->SetIsDrag(true);
    curScreenPoint = data.position;
    curPosition = ToWorld(curScreenPoint);
}

void ObjectDragging::OnDrag(engine::PointerEventData& data) {
    curScreenPoint = data.position;
    curPosition = ToWorld(curScreenPoint);
    if (view && view->roomView) {
        const Rectangle& bounds = view->roomView->bounds;
        curPosition.x = bounds.ClampInRectX(curPosition.x);
        curPosition.y = bounds.ClampInRectY(curPosition.y);
    }
    const engine::Vec3 at = node()->position();
    // ToWorld returns z as 0, so the node's own depth is put back.
    node()->setPosition({curPosition.x, curPosition.y, at.z});
}

void ObjectDragging::OnEndDrag(engine::PointerEventData&) {
    if (view) view->SetIsDrag(false);
}

}  // namespace game
