#include "game/field/AnimalSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/EffectController.h"
#include "game/events/FirstRoomIsFull.h"
#include "game/events/OpenBox.h"
#include "game/field/BoxView.h"
#include "game/field/GameView.h"
#include "game/field/GodView.h"
#include "game/field/RoomView.h"
#include "game/field/SimpleAnimalView.h"
#include "game/models/BoosterModel.h"
#include "game/models/BoxModel.h"
#include "game/models/UpgradeModel.h"
#include "game/pool/Pool.h"
#include "game/utils/Timer.h"

namespace game {

AnimalSpawner::AnimalSpawner(GameManager& gameManager) : gameManager(gameManager) {}
AnimalSpawner::~AnimalSpawner() = default;

void AnimalSpawner::Start() {
    Init();
    InitBooster();
}

void AnimalSpawner::OnEnable() {
    auto& bus = scene()->events();
    bus.Subscribe<FirstRoomIsFull>(this, [this](const FirstRoomIsFull& e) { OnFirstRoomIsFull(e); });
    bus.Subscribe<OpenBox>(this, [this](const OpenBox& e) { OnOpenBox(e); });
}

void AnimalSpawner::OnDisable() {
    scene()->events().Unsubscribe<FirstRoomIsFull>(this);
    scene()->events().Unsubscribe<OpenBox>(this);
}

void AnimalSpawner::OnDestroy() { UnbindBooster(); }

void AnimalSpawner::UnbindBooster() {
    // The models outlive this component; leave no handler pointing at it.
    if (bubbleBoosterModel && !managerLife_.expired()) {
        bubbleBoosterModel->onStart.DisconnectOwner(this);
        bubbleBoosterModel->onEnd.DisconnectOwner(this);
    }
    if (boxUpgradeModel && !managerLife_.expired()) boxUpgradeModel->onUpgrade.Clear();
    if (tutorialBound_ && !managerLife_.expired()) gameManager.onTutorialEnd.DisconnectOwner(this);
}

void AnimalSpawner::Init() {
    if (!gameManager.IsReady()) {
        engine::Log::Error("AnimalSpawner: no game manager to bind to");
        return;
    }
    managerLife_ = gameManager.lifetime();
    if (gameView) rooms = gameView->roomViews;
    boxUpgradeModel = gameManager.GetUpgradeModel(UpgradeType::BoxTime);
    if (boxUpgradeModel) boxUpgradeModel->onUpgrade = [this] { OnBoxTimeUpgrade(); };
    boxAnimalLevelModel = gameManager.GetUpgradeModel(UpgradeType::CatInBox);
    const float interval = boxUpgradeModel ? boxUpgradeModel->GetValue() : 10.f;
    spawnTimer = std::make_unique<Timer>(*this, interval, false, [this] { SpawnMainBox(); });
    if (!tutorialBound_) {
        gameManager.onTutorialEnd.Connect([this] { RunTimerWhileAllowed(); }, this);
        tutorialBound_ = true;
    }
    RunTimerWhileAllowed();
}

void AnimalSpawner::RunTimerWhileAllowed() {
    // No box on the timer before the tutorial is complete, nor while the first room is full.
    if (spawnTimer) spawnTimer->SetIsStop(firstRoomFull_ || !gameManager.TutorialComplete());
}

void AnimalSpawner::InitBooster() {
    if (!gameManager.IsReady()) return;
    if (bubbleBoosterModel) {
        bubbleBoosterModel->onStart.DisconnectOwner(this);
        bubbleBoosterModel->onEnd.DisconnectOwner(this);
    }
    bubbleBoosterModel = gameManager.GetBooster(BoosterID::BoxTime);
    if (!bubbleBoosterModel) return;
    bubbleBoosterModel->onStart.Connect([this] { SetSpawnTime(); }, this);
    bubbleBoosterModel->onEnd.Connect([this] { SetSpawnTime(); }, this);
}

void AnimalSpawner::Update(float) {
    if (spawnTimer && !spawnTimer->IsStop()) SetFill(spawnTimer->GetProgress());
}

void AnimalSpawner::SetFill(float amount) {
    if (bubbleFillImage) bubbleFillImage->fillAmount = amount;
}

void AnimalSpawner::SetSpawnTime() {
    if (!boxUpgradeModel || !spawnTimer) return;
    // The interval is worked out afresh from the upgrade's value each time, so repeated booster
    // starts and ends never compound. With an upgrade value of 10 and an active booster value of
    // 0.5 it is 5, and it returns to 10 when the booster ends.
    double interval = boxUpgradeModel->GetValue();
    if (bubbleBoosterModel && bubbleBoosterModel->isActive && bubbleBoosterModel->boosterData)
        interval = bubbleBoosterModel->boosterData->value * interval;
    spawnTimer->SetMaxTimerValue(static_cast<float>(interval));
}

void AnimalSpawner::OnBoxTimeUpgrade() {
    SetSpawnTime();
    // An upgrade also resets the timer, while a booster change only sets a new maximum.
    if (spawnTimer) spawnTimer->Reset();
}

void AnimalSpawner::SpawnMainBox() {
    int kind = 0;
    if (boxAnimalLevelModel && boxAnimalLevelModel->IsOpen()) kind = static_cast<int>(boxAnimalLevelModel->GetValue());
    const AnimalData* data = gameManager.GetAnimalData(kind);
    if (!data) {
        engine::Log::Error("AnimalSpawner: the CatInBox upgrade names kind " + std::to_string(kind) +
                           ", which the planet does not have");
        return;
    }
    SpawnBox(*data, false);
}

// Null covers both an index outside the list and an empty slot in it. The error is logged here, so
// callers just give up without a message of their own.
RoomView* AnimalSpawner::RoomFor(const AnimalData& animalData) const {
    if (animalData.roomIndex >= 0 && animalData.roomIndex < static_cast<int>(rooms.size()))
        if (RoomView* room = rooms[static_cast<size_t>(animalData.roomIndex)]) return room;
    engine::Log::Error("AnimalSpawner: no room view " + std::to_string(animalData.roomIndex) + " for kind " +
                       std::to_string(animalData.index));
    return nullptr;
}

BoxView* AnimalSpawner::PlaceBox(RoomView& room, const AnimalData& animalData) {
    BoxModel* model = gameManager.AddBox(animalData);
    if (!model) {
        engine::Log::Error("AnimalSpawner: kind " + std::to_string(animalData.index) + " has no box count");
        return nullptr;
    }
    auto* view = scene()->Singleton<Pool>().Alloc<BoxView>(PoolObject::BOX);
    const engine::Vec2 point = room.GetOpenPoint();
    view->SetModel(*model);
    room.AddBox(*view, point);
    return view;
}

void AnimalSpawner::SpawnBox(const AnimalData& animalData, bool forced) {
    RoomView* room = RoomFor(animalData);
    if (!room) return;
    // A full room takes no timed box; forced skips only this test, and the kind still needs a room
    // and a model.
    if (!forced && room->IsFull()) return;
    PlaceBox(*room, animalData);
}

void AnimalSpawner::OnFirstRoomIsFull(const FirstRoomIsFull& e) {
    firstRoomFull_ = e.isFull;
    if (!spawnTimer) return;
    RunTimerWhileAllowed();
    if (e.isFull) {
        spawnTimer->Reset();
        SetFill(spawnTimer->GetProgress());
    }
}

void AnimalSpawner::OnOpenBox(const OpenBox& e) {
    BoxView* box = e.boxView;
    if (!box || !box->boxModel || !box->boxModel->animalData) return;
    BoxModel& model = *box->boxModel;
    const engine::Vec3 at = box->node()->position();
    // Without a cat to show for it the box stays counted and comes back at the next rebuild.
    if (!SpawnAnimal(*model.animalData, at.xy())) return;
    if (box->IsMission()) {
        gameManager.RemoveMissionBox(model);
        if (_effectController) _effectController->ExecuteMissionBoxPuff(at);
    } else {
        gameManager.RemoveBox(model);
        if (_effectController) _effectController->ExecuteBoxPuff(at.xy());
    }
}

AnimalView* AnimalSpawner::SpawnAnimal(const AnimalData& animalData, engine::Vec2 position) {
    RoomView* room = RoomFor(animalData);
    if (!room) return nullptr;
    AnimalModel* model = gameManager.AddAnimal(animalData);
    if (!model) {
        engine::Log::Error("AnimalSpawner: kind " + std::to_string(animalData.index) + " is not on the current planet");
        return nullptr;
    }
    auto* view = scene()->Singleton<Pool>().Alloc<SimpleAnimalView>(PoolObject::ANIMAL);
    view->SetModel(*model);
    room->AddAnimal(*view, position, true);
    return view;
}

void AnimalSpawner::SpawnGod(const AnimalData& animalData) {
    RoomView* room = RoomFor(animalData);
    if (!room) return;
    AnimalModel* model = gameManager.AddAnimal(animalData);
    if (!model) {
        engine::Log::Error("AnimalSpawner: the titan is not on the current planet");
        return;
    }
    GodView* view = nullptr;
    for (AnimalView* existing : room->animalViews)
        if ((view = dynamic_cast<GodView*>(existing))) break;
    if (!view) {
        view = scene()->Singleton<Pool>().Alloc<GodView>(PoolObject::GOD);
        room->AddAnimal(*view, room->bounds.Center(), true);
        view->SetModel(*model);
        scene()->Singleton<AchievementController>().SetValue(AchieveType::OpenGodAnimal, 1);
    }
    view->UpdateCount();
}

bool AnimalSpawner::CanSpawnAnimal(const AnimalData& animalData) {
    RoomView* room = RoomFor(animalData);
    return room && !room->IsFull();
}

BoxView* AnimalSpawner::SpawnTutorialBox() {
    const AnimalData* kind = gameManager.GetAnimalData(0);
    if (!kind) return nullptr;
    RoomView* room = RoomFor(*kind);
    return room ? PlaceBox(*room, *kind) : nullptr;
}

}  // namespace game
