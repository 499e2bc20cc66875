#include "game/ui/pedia/StatusWindow.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/services/Analytics.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/lists/TextFitter.h"
#include "game/utils/KUtils.h"

namespace game {

void StatusWindow::Show() {
    if (rows) engine::LayoutGroup::ForceRebuild(*rows);
    if (scrollList) scrollList->setVerticalNormalizedPosition(1);
    UIObject::Show();
    Analytics::MenuStatus();
}

void StatusWindow::ClearRows() {
    if (!rows) return;
    std::vector<engine::Node*> old;
    for (auto& child : rows->children()) old.push_back(child.get());
    // Gone from the list at once, though destroyed only at the frame's end.
    for (engine::Node* n : old) {
        n->SetActive(false);
        n->Destroy();
    }
}

void StatusWindow::AddTitle(TranslateKey planetName) {
    if (!rows) return;
    engine::Node* row = titleTemplate ? rows->Instantiate(titleTemplate, TITLE_ROW) : rows->AddChild(TITLE_ROW);
    auto* translate = row->GetComponentInChildren<TranslateText>(true);
    if (!translate) {
        row->rect().sizeDelta = {ROW_SIZE.x, 56};
        row->AddComponent<engine::Text>()->fontSize = 28;
        translate = row->AddComponent<TranslateText>();
    }
    translate->setTranslateKey(planetName);
    translate->Translate();
}

void StatusWindow::AddKind(const std::string& picture, TranslateKey name, const std::string& count) {
    if (!rows) return;
    engine::Node* row = rows->AddChild(KIND_ROW);
    row->rect() = engine::RectTransform::At({0.5f, 1}, ROW_SIZE, {}, {0.5f, 1});
    auto* back = row->AddComponent<engine::Image>();
    back->sprite = ControlPrefabs::Get(pictures, "popup_back");
    back->type = engine::Image::Type::Sliced;
    back->border = ArtLibrary::SliceBorder("popup_back");
    if (!back->sprite) back->color = engine::Color::Rgb(0x2b2250);
    back->raycastTarget = false;

    engine::Image* icon = ControlPrefabs::Picture(*row, "Icon", {}, "", {ICON_BOX, ICON_BOX}, {14 + ICON_BOX / 2, 0},
                                                  {0, 0.5f});
    KUtils::SetSpriteIn(*icon, pictures ? pictures(picture) : nullptr, ICON_BOX);
    const float nameLeft = 14 + ICON_BOX + 12, countWidth = 130;
    const float nameWidth = ROW_SIZE.x - nameLeft - countWidth - 14;
    engine::Text* nameLabel = ControlPrefabs::OutlinedLabel(*row, "KindName", {nameWidth, 56},
                                                            {nameLeft + nameWidth / 2, 0}, 24, name, {0, 0.5f});
    nameLabel->alignment = engine::TextAlign::Left;
    if (auto* translate = nameLabel->node()->GetComponent<TranslateText>()) translate->Translate();
    nameLabel->wrap = false;
    nameLabel->node()->AddComponent<TextFitter>();
    engine::Text* countLabel = ControlPrefabs::OutlinedLabel(*row, "KindCount", {countWidth, 56},
                                                             {-14 - countWidth / 2, 0}, 24, TranslateKey::EMPTY, {1, 0.5f});
    countLabel->alignment = engine::TextAlign::Right;
    countLabel->wrap = false;
    countLabel->text = count;
    countLabel->node()->AddComponent<TextFitter>();
}

}  // namespace game
