#include "game/ui/pedia/PediaPrefabs.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/art/ArtLibrary.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/lists/GridLayout.h"
#include "game/ui/lists/ListWindowBuilder.h"
#include "game/ui/lists/RowLayout.h"
#include "game/ui/pedia/PediaCell.h"
#include "game/ui/pedia/PediaWindow.h"
#include "game/ui/pedia/PlanetHolder.h"
#include "game/ui/pedia/StatusWindow.h"

namespace game {
namespace {

// Used both for the strip's own height and for the room the list leaves for it (162 + 36 = 198),
// so a change here moves the two together.
constexpr float kStrip = 162;
constexpr float kStatsButtonH = 64;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

engine::Node* Grid(engine::Node& parent, const std::string& name, engine::Vec2 cell) {
    engine::Node* n = parent.AddChild(name);
    n->editRect() = engine::RectTransform::At({0.5f, 1}, {400, cell.y}, {}, {0.5f, 1});
    auto* grid = n->AddComponent<GridLayout>();
    grid->cellSize = cell;
    grid->cellSpacing = {6, 10};
    grid->padding.top = 6;
    grid->padding.bottom = 6;
    grid->parentInset = 16;  // the rows' own side padding
    return n;
}

}  // namespace

engine::Prefab PediaPrefabs::Window(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<PediaWindow>();
        ListWindowBuilder::Parts parts = ListWindowBuilder::Build(window, pictures, TranslateKey::Pedia, {500, 790}, 8,
                                                                  {kStatsButtonH + 14, kStrip + 36});
        ui->scrollList = parts.scrollList;
        engine::Node& content = *parts.frame.content;

        engine::Node* strip = content.AddChild("PlanetHolder");
        strip->editRect() = RowLayout::Span(0, 0, 0, kStrip);
        auto* holder = ui->planetHolder = strip->AddComponent<PlanetHolder>();
        const float side = 64, shown = 118;
        const engine::Vec2 slots[3] = {{-96, -62}, {0, -66}, {96, -62}};
        for (int i = 0; i < 3; ++i) {
            const float size = i == 1 ? shown : side;
            engine::Image* planet = ControlPrefabs::Picture(*strip, "PediaPlanet" + std::to_string(i), pictures, "",
                                                            {size, size}, slots[i], {0.5f, 1});
            holder->buttons[static_cast<size_t>(i)] = planet;
        }
        holder->planetName = ControlPrefabs::Label(*strip, "PediaPlanetName", {300, 34}, {0, -kStrip + 18}, 26, Dark(),
                                                   TranslateKey::EMPTY, {0.5f, 1});
        holder->planetName->bold = true;
        holder->planetName->wrap = false;
        KButton* previous = ControlPrefabs::Button(*strip, "PediaPrevious", pictures, "button_round_blue", {52, 52},
                                                   {30, -62}, "\u25C0", {0, 1});
        KButton* next = ControlPrefabs::Button(*strip, "PediaNext", pictures, "button_round_blue", {52, 52},
                                               {-30, -62}, "\u25B6", {1, 1});
        previous->buttonText()->fontSize = next->buttonText()->fontSize = 26;

        engine::Node* cats = Grid(*parts.rows, "CatContent", PediaCell::normalSize);
        engine::Node* titans = Grid(*parts.rows, "TitanContent", PediaCell::titanSize);
        ui->catContent = cats;
        ui->titanContent = titans;

        KButton* stats = ControlPrefabs::Button(content, "StatsButton", pictures, "button_orange", {240, kStatsButtonH},
                                                {0, kStatsButtonH / 2}, {}, {0.5f, 0});
        stats->buttonText()->node()->AddComponent<TranslateText>(TranslateKey::Stats);
        RowLayout::Fit(*stats->buttonText(), 16);
        window.SetActive(false);
    };
}

engine::Prefab PediaPrefabs::Cell(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& cell) {
        cell.editRect() = engine::RectTransform::At({0, 1}, PediaCell::normalSize, {}, {0.5f, 0.5f});
        RowLayout::Background(cell, pictures);
        auto* ui = cell.AddComponent<PediaCell>();
        ui->pictures = pictures;
        // The pictures hang from the cell's top (placed by the cell for its size), the name
        // keeps its bottom.
        engine::Node* back = cell.AddChild("Back");
        back->editRect() = engine::RectTransform::At({0.5f, 1}, PediaCell::normalBackSize, {0, -PediaCell::PICTURE_TOP});
        ui->backImage = back->AddComponent<engine::Image>();
        ui->backImage->preserveAspect = true;
        ui->backImage->raycastTarget = false;
        engine::Node* icon = cell.AddChild("Icon");
        icon->editRect() = engine::RectTransform::At({0.5f, 1}, PediaCell::normalBackSize, {0, -PediaCell::PICTURE_TOP});
        ui->icon = icon->AddComponent<engine::Image>();
        ui->icon->preserveAspect = true;
        ui->icon->raycastTarget = false;
        engine::Node* name = cell.AddChild("PediaName");
        engine::RectTransform r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 0};
        r.pivot = {0.5f, 0};
        r.sizeDelta = {-8, 40};
        r.anchoredPosition = {0, 2};
        name->editRect() = r;
        ui->nameLabel = name->AddComponent<engine::Text>();
        ui->nameLabel->fontSize = 15;
        ui->nameLabel->bold = true;
        ui->nameLabel->color = Dark();
        RowLayout::Fit(*ui->nameLabel, 10);
    };
}

engine::Prefab PediaPrefabs::StatusWindow(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<game::StatusWindow>();
        ListWindowBuilder::Parts parts = ListWindowBuilder::Build(window, pictures, TranslateKey::Stats, {500, 790});
        ui->scrollList = parts.scrollList;
        ui->rows = parts.rows;
        ui->titleTemplate = WindowPrefabs::GroupLabel(pictures);
        ui->pictures = pictures;
        window.SetActive(false);
    };
}

}  // namespace game
