/*
 * Gives access to a countdown label's text and visibility.
 */
#include "game/ui/boosters/BoosterLabel.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace game {

void BoosterLabel::Text(const std::string& text) {
    if (timeLabel) timeLabel->text = text;
}

const std::string& BoosterLabel::Text() const {
    // The getter returns a reference, so the empty result needs a string that outlives the call.
    static const std::string kNone;
    return timeLabel ? timeLabel->text.str() : kNone;
}

void BoosterLabel::Active(bool active) { node()->SetActive(active); }

bool BoosterLabel::Active() const { return node()->activeSelf(); }

}  // namespace game
