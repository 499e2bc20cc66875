#include "game/field/MergeListeners.h"

#include "game/controllers/AchievementController.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/EffectController.h"
#include "game/controllers/MixingScaleController.h"
#include "game/controllers/ProgressManager.h"
#include "game/events/AnimalsMerged.h"
#include "game/field/AnimalMerger.h"

namespace game {

void MergeListeners::Connect(AnimalMerger& merger) const {
    merger.merged.Connect(
        [&a = achievements](const AnimalsMerged& e) {
            if (e.made) a.SetValue(AchieveType::MergeAnimal, 1);
        },
        &achievements);
    merger.merged.Connect(
        [&p = progress](const AnimalsMerged& e) {
            if (e.made) p.Process();
        },
        &progress);
    merger.merged.Connect([&a = audio](const AnimalsMerged&) { a.PlaySound(Sounds::CatVorbel); }, &audio);
    merger.merged.Connect([&fx = effects](const AnimalsMerged& e) { fx.ExecutePuff(e.at); }, &effects);
    merger.merged.Connect(
        [&m = mixing](const AnimalsMerged& e) {
            if (!e.byMagnet) m.Mixing();
        },
        &mixing);
}

}  // namespace game
