#include "game/ui/piggybank/PiggyBankWindow.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace game {

void PiggyBankWindow::ShowDoubleState(const std::string& text, bool ready) {
    if (doubleBtnIcon) doubleBtnIcon->SetActive(ready);
    if (!doubleBtnLabel) return;
    doubleBtnLabel->text = text;
    auto box = doubleBtnLabel->node()->editRect();
    box.sizeDelta = ready ? engine::Vec2{96, 76} : engine::Vec2{152, 76};
    box.anchoredPosition = ready ? engine::Vec2{22, 2} : engine::Vec2{0, 2};
    doubleBtnLabel->fontSize = ready ? 32 : 22;
}

}  // namespace game
