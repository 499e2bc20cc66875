/*
 * Forwards visibility to its own node and the badge state to a separately wired AlarmUI; setting
 * one leaves the other's flag alone.
 */
#include "game/ui/controls/ObjectWithAlarm.h"

#include "engine/core/Node.h"
#include "game/ui/controls/AlarmUI.h"

namespace game {

bool ObjectWithAlarm::ActiveSelf() const { return node()->activeSelf(); }

void ObjectWithAlarm::SetActive(bool active) { node()->SetActive(active); }

void ObjectWithAlarm::SetActiveAlarm(bool active) {
    if (alarmUi) alarmUi->SetIsActive(active);
}

}  // namespace game
