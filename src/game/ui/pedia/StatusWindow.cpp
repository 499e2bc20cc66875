#include "game/ui/pedia/StatusWindow.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/services/Analytics.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/lists/RowLayout.h"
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
        row->editRect().sizeDelta = {ROW_SIZE.x, 56};
        row->AddComponent<engine::Text>()->fontSize = 28;
        translate = row->AddComponent<TranslateText>();
    }
    translate->setTranslateKey(planetName);
    translate->Translate();
}

void StatusWindow::AddKind(const std::string& picture, TranslateKey name, const std::string& count) {
    if (!rows) return;
    // The other list windows' row: a cell with the picture on the left, the texts beside it.
    engine::Node* row = rows->AddChild(KIND_ROW);
    row->editRect() = engine::RectTransform::At({0.5f, 1}, ROW_SIZE, {}, {0.5f, 1});
    RowLayout::Background(*row, pictures);
    const float middle = ROW_SIZE.y / 2;
    engine::Image* icon = ControlPrefabs::Picture(*row, "Icon", {}, "", {ICON_BOX, ICON_BOX});
    icon->node()->editRect() = RowLayout::Left(14, middle, {ICON_BOX, ICON_BOX});
    KUtils::SetSpriteIn(*icon, pictures ? pictures(picture) : nullptr, ICON_BOX);
    const engine::Color dark = engine::Color::Rgb(ControlPrefabs::TEXT_DARK);
    const float countWidth = 130, nameLeft = 14 + ICON_BOX + 12;
    engine::Text* nameLabel = RowLayout::LeftLabel(*row, "KindName",
                                                   RowLayout::Left(nameLeft, middle, {ROW_SIZE.x - nameLeft - countWidth - 28, 56}),
                                                   24, dark, true);
    nameLabel->wrap = false;
    nameLabel->node()->AddComponent<TranslateText>(name)->Translate();
    RowLayout::Fit(*nameLabel, 16);
    engine::Text* countLabel =
        RowLayout::LeftLabel(*row, "KindCount", RowLayout::Right(14, middle, {countWidth, 56}), 24, dark, true);
    countLabel->alignment = engine::TextAlign::Right;
    countLabel->wrap = false;
    countLabel->text = count;
    RowLayout::Fit(*countLabel, 16);
}

}  // namespace game
