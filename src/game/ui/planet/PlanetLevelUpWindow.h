#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/controls/UIObject.h"
#include "engine/render/Picture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PlanetModel;

// Tells the player a planet's new level and the income bonus it brings.
class PlanetLevelUpWindow : public UIObject {
public:
    using SpriteLookup = std::function<engine::PicturePtr(const std::string& name)>;

    engine::Text* titleLabel = nullptr;
    engine::Image* planetSprite = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Text* descLabel = nullptr;
    engine::Text* lastPercent = nullptr;
    engine::Text* newPercent = nullptr;
    // Pictures by configuration sprite name; without one the planet picture stays as it is.
    SpriteLookup sprites;

    // Fills the window for a planet whose level has just been raised, then shows it.
    void Show(const PlanetModel& planet);
    using UIObject::Show;

    std::string typeName() const override { return "PlanetLevelUpWindow"; }
};

}  // namespace game
