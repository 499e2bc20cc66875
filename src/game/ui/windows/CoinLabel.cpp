/*
 * Writes a counter's text through the Text component on its own node. coinText finds that
 * component on first use and remembers it, so setting a text works before Awake as well; while
 * none is found, the text is dropped.
 */
#include "game/ui/windows/CoinLabel.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/utils/GameUtils.h"

namespace game {

void CoinLabel::Awake() { coinText(); }

engine::Text* CoinLabel::coinText() {
    if (!coinText_ && node()) coinText_ = node()->GetComponent<engine::Text>();
    return coinText_;
}

void CoinLabel::SetText(const std::string& text) {
    if (coinText()) coinText_->text = text;
}

void CoinLabel::SetCoinText(double value) { SetText(GameUtils::FormatPrice(value, true)); }

}  // namespace game
