#include "game/ui/planet/PlanetLevelUpWindow.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/models/PlanetModel.h"
#include "game/services/Translation.h"

namespace game {

void PlanetLevelUpWindow::Show(const PlanetModel& planet) {
    const int level = planet.level;
    Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    auto text = [translation](TranslateKey key) { return translation ? translation->Get(key) : std::string(); };

    if (titleLabel) titleLabel->text = text(TranslateKey::New_planet_level);
    if (nameLabel && planet.planetData && translation) nameLabel->text = planet.planetData->TranslateName(*translation);
    if (levelLabel) levelLabel->text = Translation::Format(text(TranslateKey::Level_number), std::to_string(level));
    if (planetSprite && planet.planetData && sprites) {
        if (engine::PicturePtr picture = sprites(planet.planetData->uiSprite)) {
            planetSprite->sprite = std::move(picture);
            planetSprite->color = engine::Color::White();
        }
    }
    if (descLabel) descLabel->text = Translation::Format(text(TranslateKey::Planet_level_desc), std::to_string(level));
    if (lastPercent) lastPercent->text = "+" + std::to_string(level - 1) + "%";
    if (newPercent) newPercent->text = "+" + std::to_string(level) + "%";
    Show();
}

}  // namespace game
