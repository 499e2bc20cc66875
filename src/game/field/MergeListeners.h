#pragma once

namespace game {

class AchievementController;
class AnimalMerger;
class AudioController;
class EffectController;
class MixingScaleController;
class ProgressManager;

// Who hears a merge, in the order they hear it: the counts first (the achievement, then the
// progress step, which reports to analytics), then what the player hears and sees (the merge
// sound, the puff), and last one step of the planet's mixing scale. Merges made count; refused
// ones are still heard and seen.
struct MergeListeners {
    AchievementController& achievements;
    ProgressManager& progress;
    AudioController& audio;
    EffectController& effects;
    MixingScaleController& mixing;

    void Connect(AnimalMerger& merger) const;
};

}  // namespace game
