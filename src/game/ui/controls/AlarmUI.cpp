/*
 * Sets up the badge's pulse in Awake or in the first SetIsActive, whichever comes first, then
 * plays or pauses it as the badge is switched.
 */
#include "game/ui/controls/AlarmUI.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace game {

void AlarmUI::Awake() { EnsureCreated(); }

// A badge that starts hidden is not awoken until shown, but its setter may be called first.
void AlarmUI::EnsureCreated() {
    if (created_ || !node() || !scene()) return;
    created_ = true;
    isActive = node()->activeSelf();
    _scaleSequence = engine::Tweens::MakeSequence(*scene());
    // With the default values one loop lasts 0.5 s: 0.25 s up to 1.2 and 0.25 s back to 1.
    _scaleSequence.Append(engine::Tweens::Scale(node(), coinActionScale, coinActionTime))
        .Append(engine::Tweens::Scale(node(), normalScale, coinActionTime))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(node());
    if (!isActive) _scaleSequence.Pause();
}

void AlarmUI::OnDestroy() { _scaleSequence.Kill(); }

void AlarmUI::SetIsActive(bool value) {
    EnsureCreated();
    if (value)
        Show();
    else
        Hide();
    node()->SetActive(value);
    // Updated last, because Show compares it with the old state to play only when the badge was
    // hidden.
    isActive = value;
}

void AlarmUI::Show() {
    if (!isActive) _scaleSequence.Play();
}

void AlarmUI::Hide() { _scaleSequence.Pause(); }

}  // namespace game
