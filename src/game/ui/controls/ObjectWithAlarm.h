#pragma once
#include "engine/core/Component.h"

namespace game {

class AlarmUI;

// A main-screen button that carries an attention badge.
class ObjectWithAlarm : public engine::Component {
public:
    AlarmUI* alarmUi = nullptr;

    bool ActiveSelf() const;
    void SetActive(bool active);
    // Ignored while no badge is wired.
    void SetActiveAlarm(bool active);

    std::string typeName() const override { return "ObjectWithAlarm"; }
};

}  // namespace game
