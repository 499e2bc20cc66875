#include "game/ui/space/SpacePrefabs.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/space/BuyPlanetWindow.h"
#include "game/ui/space/PlanetUi.h"
#include "game/ui/space/SpaceUi.h"
#include "game/ui/space/TitanUI.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace game {
namespace {

using engine::Vec2;

// Two columns, zig-zagging down from below the title to above the banner's place.
constexpr Vec2 kSlots[SpacePrefabs::PLANETS] = {{0.27f, 0.766f}, {0.73f, 0.601f}, {0.27f, 0.436f}, {0.73f, 0.272f}};
// How far the titans' orbit centre stands from the planet's: inwards and up.
constexpr Vec2 kTitanShift = {40, 38};

void BuildPlanet(engine::Node& window, SpaceUi& map, int i, const PictureLookup& pictures) {
    const std::string n = std::to_string(i);
    const float size = PlanetUi::PLANET_SIZE;
    engine::Node* holder = window.AddChild("PlanetHolder" + n);
    holder->editRect() = engine::RectTransform::At(kSlots[i], {size, size});
    auto* ui = holder->AddComponent<PlanetUi>();
    ui->pictures = pictures;

    ui->hereIndicator = ControlPrefabs::Picture(*holder, "PlanetHere" + n, pictures, "space_here", {size * 1.34f, size * 1.34f})
                            ->node();
    // Only the picture and the titan in here: the titan's place among the two decides
    // whether it passes in front.
    engine::Node* orbit = holder->AddChild("PlanetOrbit" + n);
    orbit->editRect() = engine::RectTransform::Stretch();
    engine::Image* picture = ControlPrefabs::Picture(*orbit, "Planet" + n, pictures, "planet_" + n, {size, size});
    picture->raycastTarget = true;
    auto* button = picture->node()->AddComponent<engine::Button>();
    button->setTransition(engine::Selectable::Transition::Scale);
    ui->planetButton = picture->node()->AddComponent<KButton>();
    ui->image = picture;
    ui->planetRect = picture->node();

    // The orbit's centre sits above the planet's and towards the middle of the screen, so the
    // titan passes over the planet but never over its name or the names of its column.
    const float side = kSlots[i].x < 0.5f ? 1.f : -1.f;
    const Vec2 orbitCentre = {0.5f + side * kTitanShift.x / size, 0.5f + kTitanShift.y / size};
    engine::Image* titan = ControlPrefabs::Picture(*orbit, "Titan" + n, pictures, "", {60, 60}, {}, orbitCentre);
    auto* titanUi = titan->node()->AddComponent<TitanUI>();
    titanUi->direction = side;
    titanUi->titanImage = titan;
    titanUi->pictures = pictures;
    ui->titanUi = titanUi;
    titan->node()->SetActive(false);

    // Close under the planet: the titan of the planet below swings up to a little under it.
    ui->nameLabel = ControlPrefabs::OutlinedLabel(*holder, "PlanetName" + n, {230, 80}, {0, -size / 2 - 36}, 32);
    ui->nameLabel->wrap = false;
    engine::Image* price = ControlPrefabs::Picture(*holder, "PlanetPrice" + n, pictures, "popup_back", {160, 46},
                                                   {0, -size / 2 - 92});
    ui->priceGo = price->node();
    ControlPrefabs::Picture(*price->node(), "PlanetPriceCoin" + n, pictures, "icon_coins", {38, 38}, {24, 0}, {0, 0.5f});
    ui->priceLabel = ControlPrefabs::OutlinedLabel(*price->node(), "PlanetPriceLabel" + n, {110, 40}, {18, 0}, 26);
    ui->priceLabel->wrap = false;
    map.planetViews.push_back(ui);
}

}  // namespace

engine::Prefab SpacePrefabs::Map(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        window.editRect() = engine::RectTransform::Stretch();
        auto* map = window.AddComponent<SpaceUi>();
        // Square and larger than any screen, so it covers wide and tall ones alike.
        engine::Image* back = ControlPrefabs::Picture(window, "SpaceBack", pictures, "space_back", {1800, 1800});
        back->raycastTarget = true;
        if (!back->sprite) back->color = engine::Color::Rgb(0x1b1440);

        engine::Image* ribbon =
            ControlPrefabs::Picture(window, "SpaceTitle", pictures, "panel_title", {330, 90}, {0, -66}, {0.5f, 1});
        engine::Text* title =
            ControlPrefabs::OutlinedLabel(*ribbon->node(), "SpaceTitleLabel", {260, 70}, {0, 6}, 38, TranslateKey::MAP);
        title->wrap = false;
        KButton* close = ControlPrefabs::Button(window, "SpaceClose", pictures, "button_close", {76, 76}, {-52, -66}, {},
                                                {1, 1});

        for (int i = 0; i < PLANETS; ++i) BuildPlanet(window, *map, i, pictures);
        // The top planet's titan swings up behind the title, not over it.
        ribbon->node()->SetAsLastSibling();
        close->node()->SetAsLastSibling();
        window.SetActive(false);
    };
}

engine::Prefab SpacePrefabs::BuyPlanet(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<BuyPlanetWindow>();
        ui->pictures = pictures;
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::New_planet, {470, 620});
        engine::Image* planet =
            ControlPrefabs::Picture(*frame.content, "PlanetImage", pictures, "planet_0_locked", {250, 250}, {0, -150}, {0.5f, 1});
        ui->planetImage = planet;
        engine::Text* text = ControlPrefabs::Label(*frame.content, "BuyPlanetText", {390, 80}, {0, 160}, 28,
                                                   engine::Color::Rgb(ControlPrefabs::TEXT_DARK),
                                                   TranslateKey::Buy_and_populate, {0.5f, 0});
        text->bold = true;
        ui->buyBtn = ControlPrefabs::Button(*frame.content, "BuyPlanetButton", pictures, "button_green", {280, 92},
                                            {0, 60}, {}, {0.5f, 0});
        // The coin before the price.
        ControlPrefabs::Picture(*ui->buyBtn->node(), "BuyPlanetCoin", pictures, "icon_coins", {52, 52}, {40, 4}, {0, 0.5f});
        if (engine::Text* label = ui->buyBtn->buttonText()) label->node()->editRect().anchoredPosition = {22, 2};
        window.SetActive(false);
    };
}

}  // namespace game
