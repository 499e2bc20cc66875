#include "game/ui/boosters/BoostersUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/boosters/BoosterLabel.h"
#include "game/ui/controls/ControlPrefabs.h"

namespace game {

BoosterLabel* BoostersUI::AddLabel(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                   const std::string& icon, const engine::RectTransform& rect) {
    engine::Node* node = parent.AddChild(name);
    node->rect() = rect;
    auto* back = node->AddComponent<engine::Image>();
    back->sprite = ControlPrefabs::Get(pictures, "popup_back");
    if (back->sprite) {
        back->type = engine::Image::Type::Sliced;
        back->border = {27, 27, 27, 27};
    } else {
        back->color = {0.1f, 0.06f, 0.2f, 0.7f};
    }
    back->raycastTarget = false;
    const float h = rect.sizeDelta.y;
    engine::Image* iconImage =
        ControlPrefabs::Picture(*node, name + "Icon", pictures, icon, {h + 4, h + 4}, {h * 0.5f, 0}, {0, 0.5f});
    iconImage->raycastTarget = false;
    iconImage->preserveAspect = true;
    auto* label = node->AddComponent<BoosterLabel>();
    label->timeLabel = ControlPrefabs::OutlinedLabel(*node, name + "Text", {rect.sizeDelta.x - h - 8, h}, {h * 0.5f + 2, 0},
                                                     h * 0.56f);
    label->timeLabel->wrap = false;
    label->timeLabel->text = "00:00:00";
    node->SetActive(false);
    return label;
}

}  // namespace game
