#include "app/wiring/MagnetWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/field/AnimalMerger.h"
#include "game/field/FieldBuilder.h"
#include "game/field/GameController.h"
#include "game/field/MagnetController.h"
#include "game/field/RoomView.h"
#include "game/screen/MainScreenArt.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"

namespace app {

void MagnetWiring::Wire(SceneContext& ctx) {
    const game::PictureLookup& pictures = ctx.pictures;
    // On the left wall beside the delivery bubble, among the feature buttons (the tutorial
    // shows and hides them together).
    engine::Node* parent = ctx.screen.buttonsPanel ? ctx.screen.buttonsPanel
                           : ctx.screen.safeArea   ? ctx.screen.safeArea
                                                   : ctx.canvas;
    engine::Node* buttonNode = parent->AddChild("MagnetButton");
    buttonNode->editRect() = ctx.screen.magnetSlot;
    const float size = buttonNode->rect().sizeDelta.x;
    auto* face = buttonNode->AddComponent<engine::Image>();
    face->sprite = pictures("button_round_blue");
    face->preserveAspect = true;
    face->raycastTarget = true;
    auto* button = buttonNode->AddComponent<engine::Button>();
    button->setTransition(engine::Selectable::Transition::Scale);
    // The recharge runs round a ring, as the delivery bubble's does.
    const float ring = size + 4;
    game::ControlPrefabs::Picture(*buttonNode, "MagnetTrack", {}, "", {ring, ring}, {0, 0})->sprite =
        game::MainScreenArt::BubbleTrack(static_cast<int>(ring));
    engine::Image* fill = game::ControlPrefabs::Picture(*buttonNode, "MagnetFill", {}, "", {ring, ring}, {0, 0});
    fill->sprite = game::MainScreenArt::BubbleFill(static_cast<int>(ring));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = engine::Image::Origin360Top;
    fill->fillAmount = 0;
    game::ControlPrefabs::Picture(*buttonNode, "MagnetIcon", pictures, "icon_magnet", {size * 0.6f, size * 0.6f},
                                  {0, size * 0.08f});
    engine::Text* label =
        game::ControlPrefabs::OutlinedLabel(*buttonNode, "MagnetLabel", {size, size * 0.34f}, {0, -size * 0.36f}, 15);
    label->alignment = engine::TextAlign::Center;

    // On the field, over the cats it pulls.
    engine::Node* picture = ctx.field.root->AddChild("Magnet");
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = pictures("icon_magnet");
    sprite->sortingOrder = game::FieldBuilder::kLabelOrder - 1;
    picture->SetActive(false);

    auto* magnet = ctx.magnet = ctx.scene.root().AddChild("MagnetController")->AddComponent<game::MagnetController>(*ctx.gm);
    magnet->magnetButton = buttonNode->AddComponent<game::KButton>();
    magnet->magnetButtonFillImage = fill;
    magnet->magnetButtonLabel = label;
    magnet->magnet = picture;
    magnet->animalMerger = ctx.field.animalMerger;
    if (ctx.field.rooms.size() > 1) {
        magnet->room = ctx.field.rooms[0];
        magnet->room2 = ctx.field.rooms[1];
    }
    button->onClick.AddPersistentListener([magnet] { magnet->SwitchMagnetActive(); });
    buttonNode->SetActive(false);
    ctx.field.gameController->magnetController = magnet;
}

}  // namespace app
