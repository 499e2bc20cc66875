#include "game/field/FieldBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameManager.h"
#include "game/events/GameEventRelay.h"
#include "game/field/AnimalMerger.h"
#include "game/field/AnimalMoving.h"
#include "game/field/AnimalSpawner.h"
#include "game/field/BoxView.h"
#include "game/field/CameraController.h"
#include "game/field/FieldPictures.h"
#include "game/field/GameController.h"
#include "game/field/GameView.h"
#include "game/field/GodMoving.h"
#include "game/field/GodView.h"
#include "game/field/MakeCoins.h"
#include "game/field/ObjectDragging.h"
#include "game/field/RoomView.h"
#include "game/field/SimpleAnimalView.h"
#include "game/field/WorldLabel.h"
#include "game/pool/Pool.h"

namespace game {
namespace {

// Settles the record for one kind: a record already in the pool wins, then the authored one from
// the game data, then the fallback count. With neither present, ANIMAL gets 16. If several
// authored records name the kind, the last one is used.
void EnsurePoolRecord(Pool& pool, const GameData* data, PoolObject kind, int fallbackCount) {
    for (const PoolData& record : pool.objectForPool)
        if (record.poolObject == kind) return;
    PoolData record;
    record.poolObject = kind;
    record.name = Pool::KindName(kind);
    record.count = fallbackCount;
    if (data)
        for (const PoolData& authored : data->poolDatas)
            if (authored.poolObject == kind) record = authored;
    pool.objectForPool.push_back(std::move(record));
}

}  // namespace

void FieldBuilder::BuildCat(engine::Node& node, const PictureLookup& pictures) {
    node.AddComponent<engine::SpriteRenderer>()->sortByFoot = true;
    node.AddComponent<engine::BoxCollider2D>();
    node.AddComponent<MakeCoins>();
    node.AddComponent<AnimalMoving>();
    node.AddComponent<ObjectDragging>();
    // Last: it looks up the parts above when it wakes.
    node.AddComponent<SimpleAnimalView>()->pictures = pictures;
}

void FieldBuilder::BuildTitan(engine::Node& node, const PictureLookup& pictures) {
    node.AddComponent<engine::SpriteRenderer>()->sortByFoot = true;
    node.AddComponent<engine::BoxCollider2D>();
    node.AddComponent<MakeCoins>();
    node.AddComponent<GodMoving>();
    auto* label = node.AddChild("Count")->AddComponent<WorldLabel>();
    label->sortingOrder = kLabelOrder;
    node.AddComponent<GodView>()->pictures = pictures;
}

void FieldBuilder::BuildBox(engine::Node& node, const PictureLookup& pictures) {
    auto* sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite->sortByFoot = true;
    node.AddComponent<engine::BoxCollider2D>();
    auto* view = node.AddComponent<BoxView>();
    view->boxSprite = {FieldPictures::Box(pictures, false), FieldPictures::Box(pictures, true)};
    sprite->sprite = view->boxSprite[0];
}

Field FieldBuilder::Build(engine::Scene& scene, GameManager& gameManager, FieldOptions options) {
    Field field;
    const PictureLookup pictures = field.pictures = options.pictures;
    const GameData* data = gameManager.IsReady() ? &gameManager.gameData() : nullptr;

    engine::Camera* camera = engine::Camera::main(scene);
    if (!camera) camera = scene.root().AddChild("MainCamera")->AddComponent<engine::Camera>();
    field.cameraController = camera->node()->AddComponent<CameraController>();
    field.cameraController->cam = camera;

    Pool* pool = &scene.Singleton<Pool>();
    EnsurePoolRecord(*pool, data, PoolObject::ANIMAL, 16);
    EnsurePoolRecord(*pool, data, PoolObject::BOX, 4);
    EnsurePoolRecord(*pool, data, PoolObject::GOD, 1);
    pool->RegisterPrefab(PoolObject::ANIMAL, [pictures](engine::Node& n) { BuildCat(n, pictures); });
    pool->RegisterPrefab(PoolObject::BOX, [pictures](engine::Node& n) { BuildBox(n, pictures); });
    pool->RegisterPrefab(PoolObject::GOD, [pictures](engine::Node& n) { BuildTitan(n, pictures); });

    engine::Node* parent = options.parent ? options.parent : &scene.root();
    field.root = parent->AddChild("Field");
    field.eventRelay = field.root->AddComponent<GameEventRelay>();
    field.eventRelay->Install(gameManager);
    field.gameView = field.root->AddComponent<GameView>();

    size_t roomCount = 0;
    if (data)
        for (const PlanetData& planet : data->planetDatas) roomCount = std::max(roomCount, planet.roomDatas.size());
    // One screen per room, going up.
    const float spacing = field.cameraController->RoomSpacing(camera->orthographicSize);
    for (size_t i = 0; i < roomCount; ++i) {
        engine::Node* roomNode = field.root->AddChild("Room" + std::to_string(i));
        roomNode->setLocalPosition({0, spacing * static_cast<float>(i), 0});
        engine::Node* back = roomNode->AddChild("Back");
        back->AddComponent<engine::SpriteRenderer>()->sortingOrder = kBackgroundOrder;
        for (const char* name : {RoomView::kLeftSide, RoomView::kRightSide}) {
            auto* side = back->AddChild(name)->AddComponent<engine::SpriteRenderer>();
            side->sortingOrder = kBackgroundOrder;
            side->flipX = true;
        }
        auto* room = roomNode->AddComponent<RoomView>();
        room->backTransform = back;
        room->spriteRenderer = back->GetComponent<engine::SpriteRenderer>();
        room->cameraController = field.cameraController;
        room->pictures = pictures;
        if (i < options.roomUi.size()) {
            room->roomIndicator = options.roomUi[i].indicator;
            room->boxCountGo = options.roomUi[i].boxCountGo;
            room->boxCountLabel = options.roomUi[i].boxCountLabel;
        }
        field.rooms.push_back(room);
    }
    field.gameView->roomViews = field.rooms;
    field.cameraController->room = field.rooms;

    field.animalSpawner = field.root->AddChild("AnimalSpawner")->AddComponent<AnimalSpawner>(gameManager);
    field.animalSpawner->gameView = field.gameView;
    field.animalSpawner->bubbleFillImage = options.bubbleFillImage;
    field.animalSpawner->_effectController = options.effectController;

    field.animalMerger =
        field.root->AddChild("AnimalMerger")->AddComponent<AnimalMerger>(*field.gameView, gameManager, *field.animalSpawner);
    field.animalMerger->effectController = options.effectController;

    field.gameController = field.root->AddChild("GameController")->AddComponent<GameController>(gameManager);
    field.gameController->animalSpawner = field.animalSpawner;
    field.gameController->gameView = field.gameView;
    field.gameController->cameraController = field.cameraController;
    field.gameController->coinLabel = options.coinLabel;
    field.gameController->coinPerSecUi = options.coinPerSecUi;
    field.gameController->gemsUi = options.gemsUi;
    field.gameController->mixingScaleController = options.mixingScaleController;
    field.gameController->gameUi = options.gameUi;
    return field;
}

}  // namespace game
