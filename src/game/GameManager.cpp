#include "game/GameManager.h"

#include "game/controllers/AchievementController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/controllers/AchievementController.h"
#include "game/data/Balance.h"
#include "game/data/ConfigError.h"
#include "game/data/ConfigLoader.h"
#include "game/services/Analytics.h"
#include "game/services/INotificationChannel.h"
#include "game/services/Translation.h"
#include "game/utils/Extension.h"
#include "game/utils/KUtils.h"

namespace game {

using engine::Log;

GameManager::GameManager() : GameManager(Options{}) {}

GameManager::GameManager(Options options) : options_(std::move(options)) { setExecutionOrder(EXECUTION_ORDER); }

GameManager::~GameManager() = default;

void GameManager::Awake() {
    scene()->time().setTargetFrameRate(60);
    Balance::check();
    if (options_.notifications) options_.notifications->Init();
    if (!LoadConfiguration()) return;
    gameModel_ = LoadSave::Load(*gameData_, DataDir());
    gameModel_->SetEvents(this);
    trustedClock_.SetSource([this] { return scene()->time().time(); });
    // Until the first answer the clock runs on from the last visit, so time played offline
    // is not paid again as time away once an answer comes.
    auto last = Extension::ParseDate(gameModel_->LastLoginTime());
    if (last && TrustedClock::IsPlausible(*last)) trustedClock_.Anchor(*last, false);
    currencyProcess_ = std::make_unique<CurrencyManager>(*this);
    // Made once: every save reports through the same handler.
    onSaveComplete_ = [this](bool ok, const std::string& message) {
        // An autosave that fails again says nothing more: one message a minute would bury the game.
        const bool repeated = autosaving_ && !lastSaveError_.empty();
        lastSaveError_ = ok ? std::string() : message;
        if (!ok && !repeated) ShowSaveError(message);
    };
}

// Tries a ready-made configuration first, then configDir, then the default directory under the
// assets. On failure it returns false with startupError_ filled in; gameData_ is then still null,
// because the assignment follows a successful Load.
bool GameManager::LoadConfiguration() {
    if (options_.gameData) {
        // Ownership moves out of options_, so the ready-made configuration can be used only once.
        gameData_ = std::move(options_.gameData);
        return true;
    }
    std::string dir = options_.configDir;
    if (dir.empty()) {
        const engine::Services* services = scene()->services();
        dir = ConfigLoader::DefaultDirectory(services ? services->assetsDir : std::string("assets"));
    }
    try {
        gameData_ = ConfigLoader::Load(dir);
        return true;
    } catch (const ConfigError& e) {
        startupError_ = e.what();
    } catch (const std::exception& e) {
        // Exceptions of other kinds get the directory put in front of their text, while a
        // ConfigError is kept word for word.
        startupError_ = dir + ": " + e.what();
    }
    Log::Error("The game configuration cannot be used: " + startupError_);
    return false;
}

// Gives an empty string when there is no scene or the scene has no services.
std::string GameManager::DataDir() const {
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    return services ? services->dataDir : std::string();
}

void GameManager::Update(float dt) {
    sinceSave_ += dt;
    if (sinceSave_ < AUTOSAVE_SECONDS) return;
    sinceSave_ = 0;
    autosaving_ = true;
    Save();
    autosaving_ = false;
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameManager::StoreTrustedTime() {
    if (gameModel_ && trustedClock_.HasReading()) gameModel_->SetLastLoginTime(Extension::FormatDate(trustedClock_.Now()));
}

void GameManager::Save() {
    StoreTrustedTime();
    // Before the tutorial ends nothing is kept: a player who leaves early starts anew.
    if (!gameModel_ || !TutorialComplete()) return;
    sinceSave_ = 0;
    LoadSave::Save(*gameModel_, DataDir(), onSaveComplete_);
}

void GameManager::ShowSaveError(const std::string& message) {
    engine::Scene* s = scene();
    engine::Services* services = s ? s->services() : nullptr;
    if (!services || !services->toaster) return;
    const std::string title = s->Singleton<Translation>().Get(TranslateKey::not_save);
    services->toaster->Show(title + "\n" + message);
}

// This accessor and the three below throw instead of returning null, and they append startupError_
// so that the exception carries the cause. Called before Awake, that part of the message is empty.
const GameData& GameManager::gameData() const {
    if (!gameData_) throw std::logic_error("GameManager has no configuration: " + startupError_);
    return *gameData_;
}

GameModel& GameManager::gameModel() {
    if (!gameModel_) throw std::logic_error("GameManager has no game model: " + startupError_);
    return *gameModel_;
}

const GameModel& GameManager::gameModel() const {
    if (!gameModel_) throw std::logic_error("GameManager has no game model: " + startupError_);
    return *gameModel_;
}

CurrencyManager& GameManager::currencyProcess() {
    if (!currencyProcess_) throw std::logic_error("GameManager has no currency manager: " + startupError_);
    return *currencyProcess_;
}

// --- planets, rooms and kinds

int GameManager::PlanetIndex() const { return gameModel().playerModel.PlanetIndex(); }

void GameManager::SetPlanetIndex(int index) {
    // With three planets 0 to 2 are accepted; -1 and 3 are logged and the current planet stays as
    // it was.
    if (index < 0 || index >= static_cast<int>(gameModel().planetModels.size())) {
        Log::Warning("No planet " + std::to_string(index) + " to show");
        return;
    }
    gameModel().playerModel.SetPlanetIndex(index);
}

// Throws when the stored index has no planet, so callers get a usable reference or an exception.
// Use GetPlanet where a missing planet is an expected case.
PlanetModel& GameManager::GetCurrentPlanet() {
    PlanetModel* planet = GetPlanet(PlanetIndex());
    if (!planet) throw std::logic_error("The game model has no planet " + std::to_string(PlanetIndex()));
    return *planet;
}

// The pointer refers to an element of planetModels and is valid only as long as that vector does
// not reallocate.
PlanetModel* GameManager::GetPlanet(int index) {
    auto& planets = gameModel().planetModels;
    if (index < 0 || index >= static_cast<int>(planets.size())) return nullptr;
    return &planets[static_cast<size_t>(index)];
}

// The list is new, but its pointers lead to the model's own planets, so changes made through them
// are changes to the game.
std::vector<PlanetModel*> GameManager::GetOpenPlanets() {
    std::vector<PlanetModel*> open;
    for (PlanetModel& planet : gameModel().planetModels)
        if (planet.isOpen) open.push_back(&planet);
    return open;
}

std::vector<AnimalModel*> GameManager::GetAllAnimalModels() { return GetAllAnimalModels(PlanetIndex()); }

std::vector<AnimalModel*> GameManager::GetAllAnimalModels(int planetIndex) {
    PlanetModel* planet = GetPlanet(planetIndex);
    return planet ? planet->GetAnimalModels() : std::vector<AnimalModel*>{};
}

std::vector<AnimalModel*> GameManager::GetAllOpenAnimalModels() { return GetAllOpenAnimalModels(PlanetIndex()); }

std::vector<AnimalModel*> GameManager::GetAllOpenAnimalModels(int planetIndex) {
    std::vector<AnimalModel*> open = GetAllAnimalModels(planetIndex);
    std::erase_if(open, [](const AnimalModel* m) { return !m->isOpen; });
    return open;
}

int GameManager::GetAllOpenModelsCount() { return static_cast<int>(GetAllOpenAnimalModels().size()); }

// Only roomIndex is checked here. The record's planetIndex is not consulted: the room is taken
// from the current planet, unlike in AddBox.
AnimalModel* GameManager::GetAnimalModel(const AnimalData& animalData) {
    auto& rooms = GetCurrentPlanet().roomModels;
    if (animalData.roomIndex < 0 || animalData.roomIndex >= static_cast<int>(rooms.size())) return nullptr;
    return rooms[static_cast<size_t>(animalData.roomIndex)].GetAnimalModel(animalData);
}

const AnimalData* GameManager::GetAnimalData(int animalIndex) { return GetAnimalData(animalIndex, PlanetIndex()); }

const AnimalData* GameManager::GetAnimalData(int animalIndex, int planetIndex) {
    PlanetModel* planet = GetPlanet(planetIndex);
    // Negative indexes must be refused before the division: it rounds toward zero, so -1 would
    // land in room 0.
    if (!planet || animalIndex < 0) return nullptr;
    const auto& rooms = planet->planetData->roomDatas;
    // Integer division finds the room: the first ANIMALS_PER_ROOM indexes belong to room 0, the
    // next as many to room 1. Inside the room the kind is found by its index field, so its
    // position in the list does not matter.
    const size_t room = static_cast<size_t>(animalIndex / Balance::ANIMALS_PER_ROOM);
    if (room >= rooms.size()) return nullptr;
    for (const AnimalData& kind : rooms[room].animalDatas)
        if (kind.index == animalIndex) return &kind;
    return nullptr;
}

// Searches the current planet only and returns the first upgrade of the type, so the answer can
// change when the planet does.
UpgradeModel* GameManager::GetUpgradeModel(UpgradeType type) {
    for (UpgradeModel& upgrade : GetCurrentPlanet().upgradeModels)
        if (upgrade.upgradeData->type == type) return &upgrade;
    return nullptr;
}

UpgradeModel* GameManager::GetPiggyBank() {
    PlanetModel* first = GetPlanet(0);
    if (!first) return nullptr;
    for (UpgradeModel& upgrade : first->upgradeModels)
        if (upgrade.upgradeData->type == UpgradeType::PiggyBankTime) return &upgrade;
    return nullptr;
}

BoosterModel* GameManager::GetBooster(BoosterID boosterId) {
    for (BoosterModel& booster : gameModel().boosterModels)
        if (booster.boosterData->id == boosterId) return &booster;
    return nullptr;
}

bool GameManager::HasActiveMission() { return GetActiveMission() != nullptr; }

// Returns the first mission in list order that is in work; should several be marked, the later
// ones are not seen.
MissionModel* GameManager::GetActiveMission() {
    for (MissionModel& mission : gameModel().missionModels)
        if (mission.inWork) return &mission;
    return nullptr;
}

// Sums income times count over each planet, then applies that planet's bonus of one percent for
// each level above the first. Kinds earning 5 with 3 cats and 2 with 10 cats make 35; at level 11
// the factor is 1.10 and the planet adds 38.5. Closed planets are not skipped.
double GameManager::GetCoinsPerSec() const {
    double total = 0;
    for (const PlanetModel& planet : gameModel().planetModels) {
        double sum = 0;
        for (const RoomModel& room : planet.roomModels)
            for (const AnimalModel& kind : room.animalModels) sum += kind.Income() * kind.count;
        // Dividing by 100.0 keeps the fraction; whole-number division would turn 10 / 100 into 0
        // and lose the bonus.
        total += sum * (1 + (planet.level - 1) / 100.0);
    }
    return total;
}

const AnimalData* GameManager::GetRandomRewardAnimal() {
    // Only planets with something to give; the highest index of no kinds has no value.
    std::vector<PlanetModel*> candidates = GetOpenPlanets();
    // Passes the planet's data index to a method that takes a position in planetModels, so the two
    // must agree.
    std::erase_if(candidates, [this](PlanetModel* p) { return GetAllOpenAnimalModels(p->planetData->index).empty(); });
    if (candidates.empty()) return nullptr;
    PlanetModel* planet = KUtils::GetRandom(candidates);
    std::vector<AnimalModel*> open = GetAllOpenAnimalModels(planet->planetData->index);
    int highest = 0;
    for (const AnimalModel* m : open) highest = std::max(highest, m->animalData->index);
    // The highest open index is limited to this cap and then to the last position of the list.
    // With highest 7, a cap no lower than that and five open kinds, min(7, 4) picks position 4.
    // The list cannot be empty here, because such planets were removed above; otherwise size() - 1
    // would wrap to a huge number.
    const int cap = Balance::MAX_ANIMAL_INDEX - Balance::SHOP_DELTA;
    const size_t at = std::min(static_cast<size_t>(std::clamp(highest, 0, cap)), open.size() - 1);
    return open[at]->animalData;
}

// --- cats and boxes

AnimalModel* GameManager::AddAnimal(const AnimalData& animalData) {
    AnimalModel* model = GetAnimalModel(animalData);
    if (model) model->IncrCount();
    return model;
}

void GameManager::RemoveAnimal(AnimalModel& animalModel) { animalModel.DecrCount(); }

// The planet and room come from the record itself, and both are checked before indexing. A null
// result means that no box was counted.
BoxModel* GameManager::AddBox(const AnimalData& animalData) {
    PlanetModel* planet = GetPlanet(animalData.planetIndex);
    if (!planet || animalData.roomIndex < 0 || animalData.roomIndex >= static_cast<int>(planet->roomModels.size()))
        return nullptr;
    BoxModel* box = planet->roomModels[static_cast<size_t>(animalData.roomIndex)].GetBoxModel(animalData);
    if (box) box->Add();
    return box;
}

// Finds the box just as AddBox does, but counts it through AddMission; its counterpart is
// RemoveMissionBox.
BoxModel* GameManager::AddMissionBox(const AnimalData& animalData) {
    PlanetModel* planet = GetPlanet(animalData.planetIndex);
    if (!planet || animalData.roomIndex < 0 || animalData.roomIndex >= static_cast<int>(planet->roomModels.size()))
        return nullptr;
    BoxModel* box = planet->roomModels[static_cast<size_t>(animalData.roomIndex)].GetBoxModel(animalData);
    if (box) box->AddMission();
    return box;
}

void GameManager::RemoveBox(BoxModel& boxModel) { boxModel.Remove(); }

void GameManager::RemoveMissionBox(BoxModel& boxModel) { boxModel.RemoveMission(); }

// --- wallet

double GameManager::Coins() const { return gameModel().playerModel.Coins(); }

double GameManager::Gems() const { return gameModel().playerModel.Gems(); }

bool GameManager::CurrencyProcess(const CurrencyObject& obj) { return currencyProcess().Process(obj); }

// Answers false when there is no currency manager, whereas CurrencyProcess throws in that state.
// It can therefore be asked at any time.
bool GameManager::canProcess(const CurrencyObject& obj) const {
    if (!currencyProcess_) return false;
    return currencyProcess_->canProcess(obj);
}

void GameManager::AddCoins(double val) {
    gameModel().playerModel.AddCoins(val);
    CoinsAnalytics();
}

void GameManager::SubCoins(double val) {
    gameModel().playerModel.SubCoins(val);
    CoinsAnalytics();
}

void GameManager::AddGems(double val) {
    gameModel().playerModel.AddGems(val);
    GemsAnalytics();
}

void GameManager::SubGames(double val) {
    gameModel().playerModel.SubGems(val);
    GemsAnalytics();
}

void GameManager::CoinsAnalytics() const { Analytics::MoneyAmount(Coins()); }

void GameManager::GemsAnalytics() const { Analytics::GemsAmount(Gems()); }

// --- settings and flags

bool GameManager::Music() const { return gameModel().playerModel.Music(); }
void GameManager::SetMusic(bool v) { gameModel().playerModel.SetMusic(v); }
bool GameManager::Audio() const { return gameModel().playerModel.Audio(); }
void GameManager::SetAudio(bool v) { gameModel().playerModel.SetAudio(v); }
bool GameManager::Notification() const { return gameModel().playerModel.Notification(); }
void GameManager::SetNotification(bool v) { gameModel().playerModel.SetNotification(v); }
bool GameManager::NoAds() const { return gameModel().playerModel.NoAds(); }
const std::string& GameManager::Lang() const { return gameModel().playerModel.Lang(); }
void GameManager::SetLang(const std::string& v) { gameModel().playerModel.SetLang(v); }
bool GameManager::RateUS() const { return gameModel().playerModel.RateUs(); }
void GameManager::SetRateUS(bool v) { gameModel().playerModel.SetRateUs(v); }
bool GameManager::TutorialComplete() const { return gameModel().playerModel.TutorialComplete(); }

void GameManager::SetTutorialComplete(bool v) {
    // Stored before the signal goes out, so a handler that reads TutorialComplete() sees the new
    // value.
    gameModel().playerModel.SetTutorialComplete(v);
    onTutorialEnd.Emit();
}

// --- merge counters

void GameManager::CountDiscoveredKind() { GetCurrentPlanet().CountDiscoveredKind(); }

int GameManager::DiscoveredKinds() { return GetCurrentPlanet().discoveredKinds; }

int GameManager::FirstPlanetDiscoveredKinds() {
    PlanetModel* first = GetPlanet(0);
    return first ? first->discoveredKinds : 0;
}

// --- model notices

void GameManager::OnNewAnimalOpened(AnimalModel& model) {
    const AnimalData& kind = *model.animalData;
    if (scene()) Analytics::OpenCat(kind.EngName(scene()->Singleton<Translation>()), kind.planetIndex);
    if (relay_) relay_->OnNewAnimalOpened(model);
    if (scene()) scene()->Singleton<AchievementController>().SetValue(AchieveType::NewKind, 1);
}

void GameManager::OnMissionStart(MissionModel& model) {
    if (relay_) relay_->OnMissionStart(model);
}

void GameManager::OnMissionEnd(MissionModel& model) {
    if (relay_) relay_->OnMissionEnd(model);
}

}  // namespace game
