#include "game/field/RoomView.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RoomData.h"
#include "game/events/FirstRoomIsFull.h"
#include "game/field/BoxView.h"
#include "game/field/CameraController.h"
#include "game/field/FieldPictures.h"
#include "game/field/GodView.h"
#include "game/field/SimpleAnimalView.h"
#include "game/models/RoomModel.h"
#include "game/pool/Pool.h"

namespace game {

void RoomView::Awake() {
    if (backTransform && !spriteRenderer) spriteRenderer = backTransform->GetComponent<engine::SpriteRenderer>();
    if (!cameraController) cameraController = scene()->FindObjectOfType<CameraController>();
}

void RoomView::Start() { EnsureBounds(); }

void RoomView::EnsureBounds() {
    if (boundsReady_) return;
    if (!cameraController) cameraController = scene()->FindObjectOfType<CameraController>();
    if (!cameraController) return;
    cameraController->Measure();
    const engine::Vec2 size = cameraController->cameraSize;
    // On a screen wider than the room's picture the cats keep to the room's own floor.
    moveArea = {0.7f * std::min(size.x, cameraController->BackgroundHalfWidth()), 0.5f * size.y};
    const float y = node()->position().y;
    // The usual area, cut to the part of the screen the interface leaves free.
    const engine::Rect clear = cameraController->ClearArea();
    const float x0 = std::max(-moveArea.x, clear.x), x1 = std::min(moveArea.x, clear.xMax());
    // Down to whatever stands at the bottom of the screen: the front of the floor (the rug)
    // is below the middle half.
    const float y0 = clear.y, y1 = std::min(moveArea.y, clear.yMax());
    if (x1 > x0 && y1 > y0) {
        bounds = Rectangle(x0, y + y0, x1 - x0, y1 - y0);
    } else {
        engine::Log::Warning("RoomView: the interface leaves no room to walk in; using the whole area");
        bounds = Rectangle(-moveArea.x, y - moveArea.y, 2 * moveArea.x, 2 * moveArea.y);
    }
    boundsReady_ = true;
    seenKept_ = false;
}

void RoomView::RefreshBounds() {
    boundsReady_ = false;
    EnsureBounds();
}

// With a half size of 0.5 the walking area grows by 0.6 on each side. The background can only
// widen the result, never shrink it.
engine::Rect RoomView::DrawnArea() const {
    // A squash widens a cat by a fifth.
    const engine::Vec2 grow = cameraController ? cameraController->itemHalfSize * 1.2f : engine::Vec2{0, 0};
    float x0 = bounds.X() - grow.x, y0 = bounds.MinY() - grow.y;
    float x1 = bounds.X() + bounds.Width() + grow.x, y1 = bounds.MaxY() + grow.y;
    engine::Rect back;
    if (spriteRenderer && spriteRenderer->sprite && spriteRenderer->WorldBounds(back)) {
        x0 = std::min(x0, back.x);
        y0 = std::min(y0, back.y);
        x1 = std::max(x1, back.xMax());
        y1 = std::max(y1, back.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RoomView::IsSeen() {
    engine::Camera* cam = cameraController ? cameraController->cam : nullptr;
    if (!cam) cam = engine::Camera::main(*scene());
    if (!cam || !cam->node() || cam->node()->isDestroyed()) return true;
    // Must come before the kept answer is tried, since a fresh measurement makes that answer
    // stale.
    EnsureBounds();
    SeenKey key;
    key.view = cam->WorldView();
    key.roomStamp = node()->worldStamp();
    if (backTransform) key.backStamp = backTransform->worldStamp();
    if (spriteRenderer) {
        key.picture = spriteRenderer->sprite.get();
        key.backSize = spriteRenderer->size;
    }
    if (seenKept_ && key == seenKey_) return seen_;
    // The renderer's cull test: neighbouring rooms' backgrounds meet at the view's edges.
    seen_ = DrawnArea().Overlaps(key.view);
    seenKey_ = key;
    seenKept_ = true;
    return seen_;
}

int RoomView::Capacity() const { return roomModel && roomModel->roomData ? roomModel->roomData->maxAnimalsOnScreen : 0; }

void RoomView::SetModel(RoomModel& model) {
    EnsureBounds();
    roomModel = &model;
    if (backTransform && !spriteRenderer) spriteRenderer = backTransform->GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer && model.roomData) spriteRenderer->sprite = FieldPictures::Room(pictures, *model.roomData);
    ShowSides();
    seenKept_ = false;
    ScaleBack();
    ClearRoom();
    FillRoom();
}

void RoomView::ShowSides() {
    if (!backTransform || !spriteRenderer) return;
    // Mirrored, each side's edge meets the picture's own edge.
    const float width = spriteRenderer->localSize().x;
    for (const auto& child : backTransform->children()) {
        auto* side = child->GetComponent<engine::SpriteRenderer>();
        if (!side) continue;
        side->sprite = spriteRenderer->sprite;
        // Dimmed, so the room itself stands out.
        side->color = engine::Color{0.78f, 0.78f, 0.82f, 1};
        const float x = child->name() == kLeftSide ? -width : width;
        if (!(child->localPosition() == engine::Vec3{x, 0, 0})) child->setLocalPosition({x, 0, 0});
    }
}

void RoomView::ScaleBack() {
    if (cameraController && backTransform) cameraController->ScaleBack(*backTransform);
}

// Does not refuse an item when the room is full; callers test that first. IsFull runs after the
// push so that it counts the newcomer.
void RoomView::AddAnimal(AnimalView& animalView, engine::Vec2 position, bool needScale) {
    animalView.SetParent(*this);
    animalView.SetPosition(position);
    if (needScale) animalView.ScaleIn();
    animalViews.push_back(&animalView);
    IsFull();
}

void RoomView::AddBox(BoxView& boxView, engine::Vec2 position) {
    boxView.SetParent(*this);
    boxView.SetPosition(position);
    boxViews.push_back(&boxView);
    IsFull();
}

// Only takes the view off the list; returning it to the pool is left to the caller. A view that is
// not listed changes nothing.
void RoomView::RemoveAnimal(AnimalView& animalView) {
    std::erase(animalViews, &animalView);
    IsFull();
}

void RoomView::RemoveBox(BoxView& boxView) {
    std::erase(boxViews, &boxView);
    IsFull();
}

engine::Vec2 RoomView::GetRandomPoint() {
    EnsureBounds();
    engine::Random& random = scene()->random();
    const float x = bounds.RandomX(random);
    const float y = bounds.RandomY(random);
    return {x, y};
}

engine::Vec2 RoomView::GetOpenPoint() {
    constexpr int kCandidates = 8;
    auto gap = [this](engine::Vec2 p) {
        float nearest = std::numeric_limits<float>::infinity();
        auto near = [&](engine::Vec2 q) {
            const engine::Vec2 d = p - q;
            nearest = std::min(nearest, d.x * d.x + d.y * d.y);
        };
        for (const AnimalView* a : animalViews) near(a->node()->position().xy());
        for (const BoxView* b : boxViews) near(b->tmp.xy());
        return nearest;
    };
    engine::Vec2 best = GetRandomPoint();
    if (animalViews.empty() && boxViews.empty()) return best;
    float bestGap = gap(best);
    for (int i = 1; i < kCandidates; ++i) {
        const engine::Vec2 p = GetRandomPoint();
        if (const float g = gap(p); g > bestGap) {
            best = p;
            bestGap = g;
        }
    }
    return best;
}

// With capacity 5, three cats and two boxes are full. Without a model the capacity is 0, so even
// an empty room counts as full.
bool RoomView::CountsAsFull() const {
    const int capacity = Capacity();
    const int items = static_cast<int>(animalViews.size() + boxViews.size());
    return items >= capacity && capacity != 1;
}

// More than a query: every call repaints the indicator, red when full and white otherwise, and for
// room index 0 raises the event even if nothing changed. Use CountsAsFull to ask without these
// effects.
bool RoomView::IsFull() {
    const int capacity = Capacity();
    const int boxes = static_cast<int>(boxViews.size());
    const bool full = CountsAsFull();
    if (roomIndicator) {
        const float g = full ? 0.f : 1.f;
        roomIndicator->color = {1, g, g, 1};
    }
    if (boxCountGo) boxCountGo->SetActive(boxes > 0 && capacity != 1);
    if (boxCountLabel) boxCountLabel->text = std::to_string(boxes);
    if (roomModel && roomModel->roomData && roomModel->roomData->index == 0)
        scene()->events().Raise(FirstRoomIsFull{full});
    return full;
}

void RoomView::ClearRoom() {
    Pool* pool = &scene()->Singleton<Pool>();
    // Straight back to the pool: no fullness test while the room empties.
    for (AnimalView* view : animalViews) pool->Free(view->poolKind(), view->node());
    for (BoxView* view : boxViews) pool->Free(PoolObject::BOX, view->node());
    animalViews.clear();
    boxViews.clear();
}

void RoomView::FillRoom() {
    if (!roomModel) return;
    Pool* pool = &scene()->Singleton<Pool>();
    for (AnimalModel& model : roomModel->animalModels) {
        if (!model.animalData) continue;
        if (model.animalData->isGod) {
            if (model.count <= 0) continue;
            auto* view = pool->Alloc<GodView>(PoolObject::GOD);
            view->SetModel(model);
            view->UpdateCount();
            AddAnimal(*view, bounds.Center(), false);
            continue;
        }
        for (int i = 0; i < model.count; ++i) {
            auto* view = pool->Alloc<SimpleAnimalView>(PoolObject::ANIMAL);
            view->SetModel(model);
            AddAnimal(*view, GetOpenPoint(), false);
        }
    }
    for (BoxModel& model : roomModel->boxModels) {
        for (int i = 0; i < model.count; ++i) {
            auto* view = pool->Alloc<BoxView>(PoolObject::BOX);
            view->SetModel(model);
            AddBox(*view, GetOpenPoint());
        }
        for (int i = 0; i < model.missionCount; ++i) {
            auto* view = pool->Alloc<BoxView>(PoolObject::BOX);
            view->SetMission(true);
            view->SetModel(model);
            AddBox(*view, GetOpenPoint());
        }
    }
    IsFull();
}

}  // namespace game
