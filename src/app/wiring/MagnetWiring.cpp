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
    // Bottom right, between the button row and the room column.
    engine::Node* parent = ctx.screen.safeArea ? ctx.screen.safeArea : ctx.canvas;
    engine::Node* buttonNode = parent->AddChild("MagnetButton");
    buttonNode->editRect() = engine::RectTransform::At({1, 0}, {80, 80}, {-54, 168});
    auto* face = buttonNode->AddComponent<engine::Image>();
    face->sprite = pictures("button_round_blue");
    face->preserveAspect = true;
    face->raycastTarget = true;
    auto* button = buttonNode->AddComponent<engine::Button>();
    button->setTransition(engine::Selectable::Transition::Scale);
    // The recharge runs round a ring, as the delivery bubble's does.
    game::ControlPrefabs::Picture(*buttonNode, "MagnetTrack", {}, "", {84, 84}, {0, 2})->sprite =
        game::MainScreenArt::BubbleTrack(84);
    engine::Image* fill = game::ControlPrefabs::Picture(*buttonNode, "MagnetFill", {}, "", {84, 84}, {0, 2});
    fill->sprite = game::MainScreenArt::BubbleFill(84);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = engine::Image::Origin360Top;
    fill->fillAmount = 0;
    game::ControlPrefabs::Picture(*buttonNode, "MagnetIcon", pictures, "icon_magnet", {52, 52}, {0, 4});
    engine::Text* label = game::ControlPrefabs::OutlinedLabel(*buttonNode, "MagnetLabel", {80, 28}, {0, -34}, 22);
    label->text = "ON";
    label->alignment = engine::TextAlign::Center;

    // On the field, over the cats it pulls.
    engine::Node* picture = ctx.field.root->AddChild("Magnet");
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = pictures("icon_magnet");
    sprite->sortingOrder = game::FieldBuilder::kLabelOrder - 1;
    picture->SetActive(false);

    auto* magnet = ctx.magnet = ctx.scene.root().AddChild("MagnetController")->AddComponent<game::MagnetController>();
    magnet->gameManager = ctx.gm;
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
