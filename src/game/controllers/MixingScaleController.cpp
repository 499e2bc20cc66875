#include "game/controllers/MixingScaleController.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/data/Balance.h"
#include "game/models/PlanetModel.h"
#include "game/models/UpgradeModel.h"
#include "game/services/Analytics.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KSlider.h"
#include "game/ui/planet/PlanetLevelUpWindow.h"

namespace game {

void MixingScaleController::BindPlanet() {
    if (!gameManager.IsReady()) return;
    mixingScaleUpgradeModel = gameManager.GetUpgradeModel(UpgradeType::MixingScale);
    currentPlanet = &gameManager.GetCurrentPlanet();

    if (mixingScale) {
        mixingScale->SetMaxValue(static_cast<float>(currentPlanet->maxExp));
        mixingScale->SetValue(static_cast<float>(currentPlanet->currentExp));
        if (mixingScale->node()) mixingScale->node()->SetActive(true);
    }
    ShowLevel();

    // A level-up belongs to the planet whose bar filled: switching to a planet whose bar is
    // not full withdraws the button, so the press cannot raise the wrong planet.
    if (isLevelUp && currentPlanet->currentExp < currentPlanet->maxExp) {
        isLevelUp = false;
        SetLevelUpButton(false);
    }
    CheckLevelUp();
}

double MixingScaleController::MergeGain(const UpgradeModel* upgrade) {
    if (!upgrade || !upgrade->IsOpen()) return 1;
    // The upgrade's value is a percentage, worked out in single precision.
    const float gain = upgrade->GetValue() / 100.0f + 1.0f;
    // A value of 25 gives 1.25. A value of 10 gives the float 1.1, which widens to about
    // 1.10000002, and currentExp accumulates that difference.
    return static_cast<double>(gain);
}

void MixingScaleController::Mixing() {
    if (isLevelUp) return;
    if (!currentPlanet) BindPlanet();
    if (!currentPlanet) return;
    currentPlanet->currentExp += MergeGain(mixingScaleUpgradeModel);
    if (mixingScale) mixingScale->SetValue(static_cast<float>(currentPlanet->currentExp));
    CheckLevelUp();
}

void MixingScaleController::CheckLevelUp() {
    if (!currentPlanet || currentPlanet->currentExp < currentPlanet->maxExp) return;
    SetLevelUpButton(true);
    isLevelUp = true;
    if (hooks.playLevelUpSound) hooks.playLevelUpSound();
}

void MixingScaleController::UpPlanetLevel() {
    if (!isLevelUp || !currentPlanet) return;
    PlanetModel& planet = *currentPlanet;
    const double startExp = planet.planetData ? planet.planetData->expForNextLevel : 0;
    // The old level goes into the formula: when rising from 3 to 4, the target is worked out from
    // 3. Raising the level first would shift the targets.
    planet.maxExp = Balance::GetPlanetNextMerges(startExp, planet.level);
    // Experience beyond the old target is dropped: 100.5 against 100 restarts at 0, not at 0.5.
    planet.currentExp = 0;
    planet.level += 1;

    SetLevelUpButton(false);
    if (mixingScale) {
        mixingScale->SetMaxValue(static_cast<float>(planet.maxExp));
        mixingScale->SetValue(0);
    }
    if (planetLevelUpWindow) planetLevelUpWindow->Show(planet);
    ShowLevel();
    isLevelUp = false;
    Analytics::PlanetLevelUp(planet.planetData ? planet.planetData->name : std::string());
}

void MixingScaleController::SetLevelUpButton(bool active) {
    if (levelUpButton) levelUpButton->SetIsActive(active);
}

void MixingScaleController::ShowLevel() {
    if (levelLabel && currentPlanet) levelLabel->text = std::to_string(currentPlanet->level);
}

}  // namespace game
