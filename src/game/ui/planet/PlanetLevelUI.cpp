#include "game/ui/planet/PlanetLevelUI.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Painter.h"
#include "game/controllers/MixingScaleController.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KSlider.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::Vec2;

const Color kInk = Color::Rgb(0x3a2a5c);
const Color kGold = Color::Rgb(0xffd45a);

// One border width serves all four sides, so the corners keep their shape while the middle
// stretches. The image is returned so that callers can change it further.
engine::Image* AddSliced(Node& n, const engine::PicturePtr& picture, float border) {
    auto* img = n.AddComponent<engine::Image>();
    img->sprite = picture;
    img->type = engine::Image::Type::Sliced;
    img->border = {border, border, border, border};
    return img;
}

// One of the shared frame's pictures, sliced as the art gives it; a flat colour without art.
engine::Image* Framed(Node& n, const PlanetLevelUpWindow::SpriteLookup& sprites, const std::string& name, Color flat) {
    auto* img = n.AddComponent<engine::Image>();
    img->sprite = sprites ? sprites(name) : nullptr;
    engine::Image::Border border = ArtLibrary::SliceBorder(name);
    if (border.left + border.right + border.top + border.bottom > 0) {
        img->type = engine::Image::Type::Sliced;
        img->border = border;
    }
    if (!img->sprite) img->color = flat;
    return img;
}

engine::Text* AddLabel(Node& parent, const char* name, RectTransform rect, float size, Color color, bool bold = true) {
    Node* n = parent.AddChild(name);
    n->editRect() = rect;
    auto* t = n->AddComponent<engine::Text>();
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->outlineColor = kInk;
    t->outlineWidth = bold ? 2.5f : 0;
    return t;
}

engine::PicturePtr Badge(int size) {
    // The size is captured by value, so the drawing does not depend on this call's locals whenever
    // it runs.
    return Painter::Later(size, size, "ui_level_badge", [size](Painter& p) {
        const double c = size / 2.0;
        // The tips end 2 units short of the picture's edge to leave room for the outline: 36 out
        // of 38 for a badge of 76.
        p.Star(c, c, c - 2, c * 0.72, 10, -3.14159265 / 2);
        p.FillRadial(c * 0.8, c * 0.7, c, Color::Rgb(0xfff0a0), Color::Rgb(0xf0a020));
        p.Star(c, c, c - 2, c * 0.72, 10, -3.14159265 / 2);
        p.Stroke(Color::Rgb(0xa8620c), 3);
    });
}

}  // namespace

engine::PicturePtr PlanetLevelUI::RoundedFrame(int w, int h, int radius, Color top, Color bottom, Color line,
                                               float lineWidth) {
    return Painter::Later(w, h, "ui_frame", [=](Painter& p) {
        // A stroke lies half outside its path, so the path is moved in by half the line. A 64-wide
        // picture with a 3-wide line gets a path from 1.5 to 62.5, and the stroke ends right at
        // the edge. With no line the inset is 0 and the shape fills the whole picture.
        const double inset = lineWidth / 2.0;
        p.RoundedRect(inset, inset, w - 2 * inset, h - 2 * inset, radius);
        p.FillVertical(0, h, top, bottom);
        if (lineWidth > 0) {
            p.RoundedRect(inset, inset, w - 2 * inset, h - 2 * inset, radius);
            p.Stroke(line, lineWidth);
        }
    });
}

engine::Prefab PlanetLevelUI::MixingScalePanel() {
    return [](Node& panel) {
        // Left of centre: the room buttons' column reaches up to the counters on the right.
        panel.editRect() = RectTransform::At({0.5f, 1}, {410, 76}, {-51, -150});

        Node* bar = panel.AddChild(BAR);
        bar->editRect() = RectTransform::At({0, 0.5f}, {280, 38}, {52, 0}, {0, 0.5f});
        AddSliced(*bar, RoundedFrame(64, 38, 18, Color::Rgb(0x2c2048), Color::Rgb(0x4a3a70), Color::Rgb(0x1b1230), 3), 18);
        Node* fill = bar->AddChild("Fill");
        fill->editRect() = RectTransform::Stretch(4, 4, 4, 4);
        auto* fillImage = fill->AddComponent<engine::Image>();
        fillImage->sprite = RoundedFrame(272, 30, 14, Color::Rgb(0x9ef06a), Color::Rgb(0x3fb83a), Color::Clear(), 0);
        fillImage->type = engine::Image::Type::Filled;
        fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
        fillImage->fillOrigin = engine::Image::Left;
        fillImage->fillAmount = 0;
        fillImage->raycastTarget = false;
        auto* barComponent = bar->AddComponent<KSlider>();
        barComponent->fillImage = fillImage;
        barComponent->sliderText =
            AddLabel(*bar, "MixingScaleText", RectTransform::Stretch(8, 0, 8, 0), 22, Color::White());
        barComponent->SetValue(0);

        // Drawn after the bar so it overlaps the bar's rounded end.
        Node* badge = panel.AddChild("LevelBadge");
        badge->editRect() = RectTransform::At({0, 0.5f}, {76, 76}, {38, 0});
        auto* badgeImage = badge->AddComponent<engine::Image>();
        badgeImage->sprite = Badge(76);
        badgeImage->raycastTarget = false;
        AddLabel(*badge, LEVEL_LABEL, RectTransform::Stretch(), 30, Color::White());

        Node* button = panel.AddChild(LEVEL_UP_BUTTON);
        button->editRect() = RectTransform::At({1, 0.5f}, {68, 68}, {-36, 0});
        AddSliced(*button, RoundedFrame(68, 68, 22, Color::Rgb(0xffb347), Color::Rgb(0xf06a1c), Color::Rgb(0x9c3a08), 3), 22);
        button->AddComponent<engine::Button>();
        button->AddComponent<AlarmUI>();
        AddLabel(*button, "LevelUpButtonText", RectTransform::Stretch(0, 4, 0, 0), 34, Color::White());
        button->GetComponentInChildren<engine::Text>(true)->text = "\xE2\x96\xB2";  // up-pointing triangle
        button->SetActive(false);
    };
}

engine::Prefab PlanetLevelUI::LevelUpWindow(PlanetLevelUpWindow::SpriteLookup sprites) {
    return [sprites = std::move(sprites)](Node& root) {
        root.editRect() = RectTransform::Stretch();
        auto* window = root.AddComponent<PlanetLevelUpWindow>();
        window->sprites = sprites;

        // The frame every window has: the same shade, panel, title ribbon and close button.
        Node* shade = root.AddChild("Shade");
        shade->editRect() = RectTransform::Stretch();
        shade->AddComponent<engine::Image>()->color = Color(0.05f, 0.03f, 0.1f, 0.62f);

        Node* panel = root.AddChild("Panel");
        panel->editRect() = RectTransform::At({0.5f, 0.5f}, {460, 580}, {0, -10});
        Framed(*panel, sprites, "panel", Color::Rgb(0xfff3dc));

        Node* ribbon = panel->AddChild("Ribbon");
        // Narrow enough to leave the close button its corner.
        ribbon->editRect() = RectTransform::At({0.5f, 1}, {360, 92}, {-14, 6}, {0.5f, 1});
        Framed(*ribbon, sprites, "panel_title", Color::Rgb(0xe8604c))->raycastTarget = false;
        // A long title takes two lines rather than the ribbon's whole width.
        window->titleLabel = AddLabel(*ribbon, "TitleLabel", RectTransform::Stretch(56, 14, 56, 8), 26, Color::White());
        window->titleLabel->wrap = true;

        Node* glow = panel->AddChild("Glow");
        glow->editRect() = RectTransform::At({0.5f, 0.5f}, {250, 250}, {0, 120});
        {
            auto* img = glow->AddComponent<engine::Image>();
            img->sprite = Painter::Later(250, 250, "ui_glow", [](Painter& p) { p.Glow(125, 125, 125, kGold.WithAlpha(0.8f)); });
            img->raycastTarget = false;
        }
        Node* sprite = panel->AddChild("PlanetSprite");
        sprite->editRect() = RectTransform::At({0.5f, 0.5f}, {190, 190}, {0, 120});
        window->planetSprite = sprite->AddComponent<engine::Image>();
        window->planetSprite->preserveAspect = true;
        window->planetSprite->raycastTarget = false;
        window->planetSprite->color = Color::Clear();  // until a picture is set

        window->nameLabel = AddLabel(*panel, "NameLabel", RectTransform::At({0.5f, 0.5f}, {420, 46}, {0, -2}), 36, kGold);
        window->levelLabel =
            AddLabel(*panel, "NewLevelLabel", RectTransform::At({0.5f, 0.5f}, {420, 36}, {0, -46}), 28, kInk, false);
        window->descLabel =
            AddLabel(*panel, "DescLabel", RectTransform::At({0.5f, 0.5f}, {400, 80}, {0, -108}), 24, kInk, false);
        window->lastPercent = AddLabel(*panel, "LastPercent", RectTransform::At({0.5f, 0.5f}, {170, 60}, {-125, -200}), 40,
                                       Color::Rgb(0xb8b0c8));
        AddLabel(*panel, "Arrow", RectTransform::At({0.5f, 0.5f}, {80, 60}, {0, -200}), 40, kGold)->text =
            "\xE2\x9E\x9C";  // heavy round-tipped arrow
        window->newPercent = AddLabel(*panel, "NewPercent", RectTransform::At({0.5f, 0.5f}, {170, 60}, {125, -200}), 44,
                                      Color::Rgb(0x7be05a));
        window->lastPercent->wrap = false;
        window->newPercent->wrap = false;

        Node* close = panel->AddChild(CLOSE_BUTTON);
        close->editRect() = RectTransform::At({1, 1}, {72, 72}, {-18, -18});
        Framed(*close, sprites, "button_close", Color::Rgb(0xf2545b));
        std::weak_ptr<const void> alive = window->lifetime();
        close->AddComponent<engine::Button>()->onClick.AddPersistentListener([window, alive] {
            if (!alive.expired()) window->Hide();
        });

        root.SetActive(false);
    };
}

// Parts that are not found are skipped and the controller's fields for them keep their values.
// Call it once per panel, since each call adds another click listener to the button and each
// listener raises the level.
void PlanetLevelUI::Wire(MixingScaleController& controller, Node* panel, Node* window) {
    if (panel) {
        if (Node* bar = panel->Find(BAR)) controller.mixingScale = bar->GetComponent<KSlider>();
        if (Node* label = panel->Find(LEVEL_LABEL)) controller.levelLabel = label->GetComponent<engine::Text>();
        if (Node* button = panel->Find(LEVEL_UP_BUTTON)) {
            controller.levelUpButton = button->GetComponent<AlarmUI>();
            if (auto* b = button->GetComponent<engine::Button>()) {
                std::weak_ptr<const void> alive = controller.lifetime();
                MixingScaleController* target = &controller;
                b->onClick.AddPersistentListener([target, alive] {
                    if (!alive.expired()) target->UpPlanetLevel();
                });
            }
        }
    }
    // Handled apart from the panel, so either one can be wired without the other.
    if (window) controller.planetLevelUpWindow = window->GetComponent<PlanetLevelUpWindow>();
}

}  // namespace game
