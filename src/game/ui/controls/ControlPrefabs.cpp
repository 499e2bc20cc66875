#include "game/ui/controls/ControlPrefabs.h"

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/KSlider.h"

namespace game {

// Gives null for an unset lookup or an empty name instead of calling the lookup, so callers need
// no check of their own.
engine::PicturePtr ControlPrefabs::Get(const PictureLookup& pictures, const std::string& name) {
    return pictures && !name.empty() ? pictures(name) : nullptr;
}

engine::Image* ControlPrefabs::Picture(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                       const std::string& pictureName, engine::Vec2 size, engine::Vec2 position,
                                       engine::Vec2 anchor) {
    engine::Node* n = parent.AddChild(name);
    n->editRect() = engine::RectTransform::At(anchor, size, position);
    auto* image = n->AddComponent<engine::Image>();
    image->sprite = Get(pictures, pictureName);
    engine::Image::Border border = ArtLibrary::SliceBorder(pictureName);
    if (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0) {
        image->type = engine::Image::Type::Sliced;
        image->border = border;
    } else {
        image->preserveAspect = true;
    }
    image->raycastTarget = false;
    return image;
}

engine::Text* ControlPrefabs::Label(engine::Node& parent, const std::string& name, engine::Vec2 size,
                                    engine::Vec2 position, float fontSize, engine::Color color, TranslateKey key,
                                    engine::Vec2 anchor) {
    engine::Node* n = parent.AddChild(name);
    n->editRect() = engine::RectTransform::At(anchor, size, position);
    auto* text = n->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    if (key != TranslateKey::EMPTY) n->AddComponent<TranslateText>(key);
    return text;
}

engine::Text* ControlPrefabs::OutlinedLabel(engine::Node& parent, const std::string& name, engine::Vec2 size,
                                            engine::Vec2 position, float fontSize, TranslateKey key,
                                            engine::Vec2 anchor) {
    engine::Text* text = Label(parent, name, size, position, fontSize, engine::Color::White(), key, anchor);
    text->bold = true;
    text->outlineColor = engine::Color::Rgb(TEXT_OUTLINE);
    // The outline grows with the letters: a font size of 30 gets a width of 2.4.
    text->outlineWidth = fontSize * 0.08f;
    return text;
}

KButton* ControlPrefabs::Button(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                const std::string& pictureName, engine::Vec2 size, engine::Vec2 position,
                                const std::string& text, engine::Vec2 anchor) {
    engine::Image* image = Picture(parent, name, pictures, pictureName, size, position, anchor);
    // Picture switched this off, and the button needs its picture to receive the pointer.
    image->raycastTarget = true;
    engine::Node* n = image->node();
    auto* button = n->AddComponent<engine::Button>();
    button->setTransition(engine::Selectable::Transition::Scale);
    // The text is sized from the button's height: a 200 x 50 button gets a 184 x 42 label with
    // font size 21.
    engine::Text* label = OutlinedLabel(*n, name + "Label", {size.x - 16, size.y - 8}, {0, 2}, size.y * 0.42f);
    label->text = text;
    label->wrap = false;
    // Added last, because KButton searches only once for its button and label, and both must be
    // there by then.
    return n->AddComponent<KButton>();
}

AlarmUI* ControlPrefabs::Badge(engine::Node& parent, const PictureLookup& pictures, float size) {
    // The centre sits a fifth of the size inside the corner: at size 40 that is 8 units in from
    // both edges, so the badge sticks out 12 units beyond them.
    engine::Image* image = Picture(parent, "Alarm", pictures, "badge", {size, size}, {-size * 0.2f, -size * 0.2f}, {1, 1});
    // Undoes the slicing Picture may have chosen.
    image->type = engine::Image::Type::Simple;
    image->preserveAspect = true;
    engine::Text* mark = OutlinedLabel(*image->node(), "AlarmMark", {size, size}, {0, 1}, size * 0.62f);
    mark->text = "!";
    // Hidden before AlarmUI goes on, so a first SetIsActive finds an inactive node and sets the
    // pulse up paused until Show plays it.
    image->node()->SetActive(false);
    return image->node()->AddComponent<AlarmUI>();
}

KSlider* ControlPrefabs::Slider(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                engine::Vec2 size, engine::Vec2 position, bool withText,
                                const std::string& fillPicture) {
    engine::Image* frame = Picture(parent, name, pictures, "bar_frame", size, position);
    engine::Node* n = frame->node();
    engine::Node* fillNode = n->AddChild("Fill");
    fillNode->editRect() = engine::RectTransform::Stretch(6, 6, 6, 6);
    auto* fill = fillNode->AddComponent<engine::Image>();
    fill->sprite = Get(pictures, fillPicture);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::Left;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    if (!fill->sprite) fill->color = engine::Color::Rgb(0x6ccf3e);
    auto* slider = n->AddComponent<KSlider>();
    slider->fillImage = fill;
    if (withText) slider->sliderText = OutlinedLabel(*n, "Value", size, {0, 1}, size.y * 0.6f);
    return slider;
}

}  // namespace game
