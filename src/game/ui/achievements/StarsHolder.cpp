/*
 * Shows and hides a row of stars by switching the node's children on and off, counting them afresh
 * on each use.
 */
#include "game/ui/achievements/StarsHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

int StarsHolder::StarCount() const { return node() ? node()->childCount() : 0; }

void StarsHolder::ShowStars(int count) {
    engine::Log::Info("ShowStars");
    for (int i = 0; i < StarCount(); ++i) node()->child(i)->SetActive(false);
    // A count above the number of children lights them all; zero or less leaves all hidden.
    for (int i = 0; i < count && i < StarCount(); ++i) node()->child(i)->SetActive(true);
}

void StarsHolder::HideAllStars() {
    engine::Log::Info("HideAllStars");
    for (int i = 0; i < StarCount(); ++i) node()->child(i)->SetActive(false);
}

void StarsHolder::SetActiveStars(int count, bool active) {
    // Unlike ShowStars, too large a count changes nothing here, and stars past the count keep
    // their state.
    if (count > StarCount()) return;
    for (int i = 0; i < count; ++i) node()->child(i)->SetActive(active);
}

}  // namespace game
