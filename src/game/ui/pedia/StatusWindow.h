#pragma once
#include <string>

#include "engine/core/Node.h"
#include "game/services/TranslateKey.h"
#include "game/ui/PictureLookup.h"
#include "game/ui/controls/UIObject.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace game {

// The statistics: every open planet with the kinds the player owns and how many, a row per
// kind (picture, name, count) under the planet's title, as the other list windows are.
class StatusWindow : public UIObject {
public:
    static constexpr const char* TITLE_ROW = "StatusPlanet";
    static constexpr const char* KIND_ROW = "StatusKind";
    static constexpr engine::Vec2 ROW_SIZE{420, 76};
    static constexpr float ICON_BOX = 60;

    engine::ScrollRect* scrollList = nullptr;
    // Where the rows stack.
    engine::Node* rows = nullptr;
    engine::Prefab titleTemplate;
    PictureLookup pictures;

    void Show() override;
    // Rows are made again at each showing: the collection changes between two looks.
    void ClearRows();
    void AddTitle(TranslateKey planetName);
    // The name follows the language; the count is written by the caller.
    void AddKind(const std::string& picture, TranslateKey name, const std::string& count);

    std::string typeName() const override { return "StatusWindow"; }
};

}  // namespace game
