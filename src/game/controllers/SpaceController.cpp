#include "game/controllers/SpaceController.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/art/ArtLibrary.h"
#include "game/controllers/AchievementController.h"
#include "game/events/NeedCoins.h"
#include "game/field/GameController.h"
#include "game/models/PlanetModel.h"
#include "game/services/Analytics.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/space/BuyPlanetWindow.h"
#include "game/ui/space/PlanetUi.h"
#include "game/ui/space/SpaceUi.h"

namespace game {

namespace {

std::string PlanetName(const PlanetModel& planet) { return planet.planetData ? planet.planetData->name : std::string(); }

}  // namespace

void SpaceController::Show() {
    if (!gameManager.IsReady() || !spaceUi) return;
    if (!covering_) {
        covering_ = true;
        levelText_ = planetLevelLabel ? planetLevelLabel->text.str() : std::string();
        sliderShown_ = levelSlider && levelSlider->activeSelf();
    }
    if (planetLevelLabel) planetLevelLabel->text = "?";
    if (levelSlider) levelSlider->SetActive(false);
    UpdateViews();
    spaceUi->Show();
    Wake();
}

void SpaceController::UpdateViews() {
    if (!gameManager.IsReady() || !spaceUi) return;
    auto& planets = gameManager.gameModel().planetModels;
    for (size_t i = 0; i < planets.size() && i < spaceUi->planetViews.size(); ++i) {
        PlanetUi* view = spaceUi->planetViews[i];
        if (!view) continue;
        PlanetModel* planet = &planets[i];
        view->SetModel(*planet);
        view->CheckCurrentPlanet(gameManager.PlanetIndex());
        if (!view->planetButton) continue;
        view->planetButton->AddSingleListener([this, planet] {
            if (planet->isOpen) {
                GoToPlanet(*planet);
                return;
            }
            BuyPlanetWindow* window = spaceUi->buyPlanetWindow;
            if (!window) return;
            if (window->buyBtn) window->buyBtn->AddSingleListener([this, planet] { BuyPlanet(*planet); });
            window->Show(*planet);
        });
    }
}

void SpaceController::BuyPlanet(PlanetModel& planet) {
    if (!gameManager.IsReady() || planet.isOpen) return;
    if (!gameManager.currencyProcess().Process(planet.buyCurrencyObject)) {
        scene()->events().Raise(NeedCoins{});
        return;
    }
    scene()->Singleton<AchievementController>().SetValue(AchieveType::BuyPlanet, 1);
    planet.isOpen = true;
    Analytics::PlanetBuy(PlanetName(planet));
    if (spaceUi && spaceUi->buyPlanetWindow) spaceUi->buyPlanetWindow->Hide();
    GoToPlanet(planet);
}

void SpaceController::GoToPlanet(PlanetModel& planet) {
    // Set before the first slice of painting, so that Update can carry on if it does not finish.
    // Choosing another planet meanwhile replaces the target.
    pending_ = &planet;
    Wake();
    // Often ready already (painted while the map was open): no frame of waiting then.
    if (!planet.planetData || PaintAhead(planet.planetData->index)) SwitchTo(planet);
}

void SpaceController::SwitchTo(PlanetModel& planet) {
    pending_ = nullptr;
    Analytics::PlanetSelect(PlanetName(planet));
    if (planet.planetData) gameManager.SetPlanetIndex(planet.planetData->index);
    // The field build shows the level bar of the planet arrived at.
    covering_ = false;
    if (gameController) gameController->CreateView();
    Hide();
}

void SpaceController::Update(float) {
    if (pending_) {
        if (!pending_->planetData || PaintAhead(pending_->planetData->index)) SwitchTo(*pending_);
        return;
    }
    // Nothing to paint while the map is closed: asleep until it opens or a planet is chosen.
    if (!spaceUi || !spaceUi->IsShown()) {
        Sleep();
        return;
    }
    // While the map is open, the planets the player may go to next.
    if (!gameManager.IsReady()) return;
    for (const PlanetModel& planet : gameManager.gameModel().planetModels)
        if (planet.planetData && planet.planetData->index != gameManager.PlanetIndex())
            if (!PaintAhead(planet.planetData->index)) return;
}

bool SpaceController::PaintAhead(int planetIndex) {
    // Without a library or a valid index there is nothing to wait for, so the planet counts as
    // ready.
    if (!art || planetIndex < 0) return true;
    // Grown on demand: index 3 on an empty vector gives four entries, all starting at 0. The
    // reference below is taken afterwards because a resize may move the elements.
    if (painted_.size() <= static_cast<size_t>(planetIndex)) painted_.resize(static_cast<size_t>(planetIndex) + 1, 0);
    size_t& done = painted_[static_cast<size_t>(planetIndex)];
    const std::vector<std::string> names = ArtLibrary::PlanetNames(planetIndex);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (done < names.size()) {
        engine::PicturePtr picture = art->Get(names[done]);
        // A null picture is counted as done, so it cannot hold up the switch.
        if (picture && !picture->painted()) {
            // The painting worker has it: check again next frame rather than wait for it.
            if (art->paintAhead()) return false;
            picture->Paint();
        }
        ++done;
        // Time is read after each picture, so a call can overrun by the one in hand: pictures of 4
        // ms and 3 ms stop it at 7 ms, not 6. If the last picture uses up the budget, the planet
        // is still reported ready.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms >= PAINT_BUDGET_MS && done < names.size()) return false;
    }
    return true;
}

void SpaceController::Hide() {
    HideViews();
    if (spaceUi) spaceUi->Hide();
    // Closed without going anywhere: the level bar comes back as it was.
    if (covering_) {
        // Cleared so that a repeated Hide does not write the saved values over a newer label.
        covering_ = false;
        if (planetLevelLabel) planetLevelLabel->text = levelText_;
        if (levelSlider) levelSlider->SetActive(sliderShown_);
    }
}

void SpaceController::HideViews() {
    if (!spaceUi) return;
    for (PlanetUi* view : spaceUi->planetViews)
        if (view) view->OnHide();
}

}  // namespace game
