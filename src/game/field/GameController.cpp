#include "game/field/GameController.h"

#include <bit>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controllers/MixingScaleController.h"
#include "game/controllers/ProgressManager.h"
#include "game/controllers/SwitchRoomController.h"
#include "game/events/OpenNewAnimal.h"
#include "game/field/AnimalSpawner.h"
#include "game/field/CameraController.h"
#include "game/field/MagnetController.h"
#include "game/field/GameView.h"
#include "game/models/BoosterModel.h"
#include "game/services/FBConfig.h"
#include "game/ui/windows/GameUI.h"
#include "game/utils/GameUtils.h"
#include "game/services/SwitchLanguage.h"
#include "game/services/Translation.h"

namespace game {

GameController::GameController(GameManager& gameManager) : gameManager(gameManager) {
    // After the spawner's own start-up binding, so the field build binds last.
    setExecutionOrder(100);
}

void GameController::Start() {
    if (!gameManager.IsReady()) {
        engine::Log::Error("GameController: the game manager is not set up; no field is built");
        return;
    }
    if (coinLabel) coinLabel->text = GameUtils::FormatPrice(gameManager.Coins(), true);
    boosterModel = gameManager.GetBooster(BoosterID::DoubleCoin);
    CreateView();
    StartRoutine(AddWorldCoins());
}

void GameController::Update(float) {
    if (!gemsUi || !gameManager.IsReady()) return;
    const double gems = gameManager.Gems();
    const auto bits = std::bit_cast<std::uint64_t>(gems);
    // Formatted again only when the balance moved or someone else wrote the label.
    if (!gemsWritten_ || bits != gemsBits_ || gemsUi->text != gemsText_) {
        gemsText_ = GameUtils::FormatNumberToDigits(gems, false);
        gemsBits_ = bits;
        gemsWritten_ = true;
        gemsUi->text = gemsText_;
    }
    // The label is all this step keeps: asleep until the balance or the label changes.
    gameManager.gameModel().playerModel.WakeOnGemsChange(this);
    gemsUi->text.WakeOnChange(this);
    Sleep();
}

void GameController::OnEnable() {
    scene()->events().Subscribe<OpenNewAnimal>(this, [this](const OpenNewAnimal& e) { OnOpenNewAnimal(e); });
    // The unit follows the language at once, not at the next payment.
    scene()->events().Subscribe<SwitchLanguage>(this, [this](const SwitchLanguage&) {
        if (!perSecondWritten_) return;
        perSecondWritten_ = false;
        SetCoinsPerSecond(perSecondAmount_);
    });
}

void GameController::OnDisable() {
    scene()->events().Unsubscribe<OpenNewAnimal>(this);
    scene()->events().Unsubscribe<SwitchLanguage>(this);
}

void GameController::OnOpenNewAnimal(const OpenNewAnimal& e) {
    if (e.animalData && gameUi) gameUi->ShowNewAnimalWindow(*e.animalData);
}

void GameController::CreateView() {
    if (!gameManager.IsReady()) return;
    if (animalSpawner) animalSpawner->Init();
    if (mixingScaleController) mixingScaleController->BindPlanet();
    scene()->Singleton<ProgressManager>().StartUp();
    if (magnetController) magnetController->BindPlanet();
    if (switchRoomController) switchRoomController->SwitchToFirstRoom();
    else if (cameraController) cameraController->ShowRoom(0);
    if (gameView) gameView->CreateView(gameManager.GetCurrentPlanet());
}

void GameController::AddCoins(double val) {
    gameManager.gameModel().playerModel.AddCoins(val);
    if (coinLabel) coinLabel->text = GameUtils::FormatPrice(gameManager.Coins(), true);
}

void GameController::SetCoinsPerSecond(double coins) {
    if (!coinPerSecUi) return;
    const auto bits = std::bit_cast<std::uint64_t>(coins);
    if (perSecondWritten_ && bits == perSecondBits_ && coinPerSecUi->text == perSecondText_) return;
    perSecondText_ = GameUtils::FormatPrice(coins, true) + "<size=20> " +
                     scene()->Singleton<Translation>().Get(TranslateKey::Coins_per_second) + "</size>";
    perSecondAmount_ = coins;
    perSecondBits_ = bits;
    perSecondWritten_ = true;
    coinPerSecUi->text = perSecondText_;
}

void GameController::AddOpenCatReward() {
    gameManager.AddGems(static_cast<double>(FBConfig::GetLong(FBConfig::Keys::open_cat_reward)));
}

void GameController::PayWorldCoins() {
    double amount = gameManager.GetCoinsPerSec();
    if (boosterModel && boosterModel->isActive) amount *= 2;
    AddCoins(amount);
    SetCoinsPerSecond(amount);
}

engine::Routine GameController::AddWorldCoins() {
    for (;;) {
        // Pays before the first wait, so income does not begin with an empty second.
        PayWorldCoins();
        co_await engine::WaitForSeconds{1};
    }
}

}  // namespace game
