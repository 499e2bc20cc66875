/*
 * Tells the camera which part of the screen is free and how large the things on the field can be,
 * and adds a keeper that holds the screen and the camera. The size is the largest half extent
 * found among the box pictures and the non-god cats, so the game manager must be ready with its
 * models first.
 */
#include "app/wiring/WalkingAreaWiring.h"

#include <algorithm>

#include "app/SceneContext.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/field/CameraController.h"
#include "game/field/FieldPictures.h"
#include "game/models/AnimalModel.h"
#include "game/screen/WalkingAreaKeeper.h"

namespace app {

void WalkingAreaWiring::Wire(SceneContext& ctx) {
    game::CameraController* camera = ctx.field.cameraController;
    if (!camera || !ctx.gm || !ctx.gm->IsReady()) return;
    camera->clearScreen = ctx.screen.FieldFraction();
    auto* keeper = ctx.scene.root().AddChild("WalkingAreaKeeper")->AddComponent<game::WalkingAreaKeeper>();
    keeper->setScreen(ctx.screen);
    keeper->camera = camera;
    // The biggest box or ordinary cat of the planet decides how far from the edge a centre may go.
    engine::Vec2 half{0, 0};
    auto grow = [&half](const engine::PicturePtr& picture) {
        // Skips missing pictures and guards the division below.
        if (!picture || picture->pixelsPerUnit() <= 0) return;
        // Half the size in world units: 200 pixels at 100 per unit give 1. Width and height are
        // maximised separately, so the result may combine two different pictures.
        half.x = std::max(half.x, 0.5f * static_cast<float>(picture->width()) / picture->pixelsPerUnit());
        half.y = std::max(half.y, 0.5f * static_cast<float>(picture->height()) / picture->pixelsPerUnit());
    };
    const game::PictureLookup& pictures = ctx.field.pictures;
    grow(game::FieldPictures::Box(pictures, false));
    grow(game::FieldPictures::Box(pictures, true));
    for (const game::AnimalModel* kind : ctx.gm->GetAllAnimalModels())
        if (kind->animalData && !kind->animalData->isGod) grow(game::FieldPictures::Cat(pictures, *kind->animalData));
    camera->itemHalfSize = half;
}

}  // namespace app
