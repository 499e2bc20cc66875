#include "game/ui/lists/RowLayout.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/lists/TextFitter.h"

namespace game {

engine::RectTransform RowLayout::Span(float left, float right, float top, float height) {
    engine::RectTransform r;
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0, 1};
    // The anchors span the parent's width, so sizeDelta.x is what to take off it: left 10 and
    // right 20 give -30, which is 270 wide in a 300 parent.
    r.sizeDelta = {-(left + right), height};
    r.anchoredPosition = {left, -top};
    return r;
}

engine::RectTransform RowLayout::Left(float left, float centreFromTop, engine::Vec2 size) {
    // The x offset is to the centre: left 10 with width 40 gives 30.
    return engine::RectTransform::At({0, 1}, size, {left + size.x / 2, -centreFromTop});
}

engine::RectTransform RowLayout::Right(float right, float centreFromTop, engine::Vec2 size) {
    // Mirrors Left, so right 10 with width 40 gives -30 from the right edge.
    return engine::RectTransform::At({1, 1}, size, {-(right + size.x / 2), -centreFromTop});
}

engine::Image* RowLayout::Background(engine::Node& row, const PictureLookup& pictures) {
    engine::Node* n = row.AddChild("Back");
    n->editRect() = engine::RectTransform::Stretch();
    auto* image = n->AddComponent<engine::Image>();
    image->sprite = ControlPrefabs::Get(pictures, "cell");
    image->type = engine::Image::Type::Sliced;
    image->border = ArtLibrary::SliceBorder("cell");
    if (!image->sprite) image->color = engine::Color::Rgb(0xfff8ec);
    image->raycastTarget = false;
    return image;
}

engine::Text* RowLayout::LeftLabel(engine::Node& parent, const std::string& name, const engine::RectTransform& rect,
                                   float fontSize, engine::Color color, bool bold) {
    engine::Node* n = parent.AddChild(name);
    n->editRect() = rect;
    auto* text = n->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->bold = bold;
    text->alignment = engine::TextAlign::Left;
    return text;
}

void RowLayout::Fit(engine::Text& label, float minSize) {
    auto* fitter = label.node()->AddComponent<TextFitter>();
    // The current font size becomes the upper limit, so it must be set before Fit is called.
    fitter->maxSize = label.fontSize;
    fitter->minSize = minSize;
}

KButton* RowLayout::PriceButton(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                const std::string& face, const std::string& icon, const engine::RectTransform& rect,
                                float fontSize) {
    KButton* button = ControlPrefabs::Button(parent, name, pictures, face, rect.sizeDelta, {});
    button->node()->editRect() = rect;
    const float h = rect.sizeDelta.y, w = rect.sizeDelta.x;
    const float iconSize = h * 0.56f;
    ControlPrefabs::Picture(*button->node(), name + "Icon", pictures, icon, {iconSize, iconSize},
                            {6 + iconSize / 2, 1}, {0, 0.5f});
    if (engine::Text* label = button->buttonText()) {
        const float left = 8 + iconSize;
        label->node()->editRect() = engine::RectTransform::At({0, 0.5f}, {w - left - 8, h - 6}, {left + (w - left - 8) / 2, 2});
        label->fontSize = fontSize;
        Fit(*label, fontSize * 0.55f);
    }
    return button;
}

}  // namespace game
