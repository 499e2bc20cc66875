#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace game {

// An attention badge that pulses while shown. The pulse is one endless sequence made once,
// paused while the badge is hidden, so showing it again never stacks a second pulse.
class AlarmUI : public engine::Component {
public:
    engine::Vec3 normalScale{1, 1, 1};
    engine::Vec3 coinActionScale{1.2f, 1.2f, 1};
    float coinActionTime = 0.25f;

    void Awake() override;
    void OnDestroy() override;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);

    virtual void Show();
    virtual void Hide();

    const engine::Sequence& scaleSequence() const { return _scaleSequence; }

    std::string typeName() const override { return "AlarmUI"; }

private:
    void EnsureCreated();

    engine::Sequence _scaleSequence;
    bool isActive = false;
    bool created_ = false;
};

}  // namespace game
