#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Signal.h"
#include "game/currency/CurrencyManager.h"
#include "game/currency/CurrencyObject.h"
#include "game/data/BoosterID.h"
#include "game/data/GameData.h"
#include "game/data/UpgradeType.h"
#include "game/models/GameModel.h"
#include "game/models/LoadSave.h"
#include "game/models/ModelEvents.h"
#include "game/services/TrustedClock.h"

namespace game {

class INotificationChannel;

// Owns the configuration and the game model for the whole run and is the one door through
// which other components read and change them. Sets the game up in Awake, before any other
// component's Start, and writes the save once the tutorial is complete: each time the
// application loses focus or is paused, and once a minute of game time while frames run.
// Every save first stores the trusted clock's reading as the last visit, so the time played
// is never paid again as time away. The decision that shapes it: it exists before anything
// else and for as long as the scene, so components that need it take it by reference when the
// wiring makes them and never test for it; they test IsReady() only where a failed start-up
// matters.
//
// Start-up needs a usable configuration. When it cannot be loaded the manager has no model:
// IsReady() is false, StartupError() names the file, record and rule, and the model
// accessors throw std::logic_error. The app checks IsReady() and stops start-up.
class GameManager : public engine::Component, public ModelEvents {
public:
    // Below every other component, so its Start, Update and focus handling come first.
    static constexpr int EXECUTION_ORDER = -20000;

    // Off in a release build and never changed while the game runs; tests may set it.
    static inline bool IsDebug = false;

    struct Options {
        // Overrides <assetsDir>/config (the app's --config DIR).
        std::string configDir;
        // A configuration already loaded; when set, configDir is not read.
        std::unique_ptr<GameData> gameData;
        // Null: no local notifications on this platform.
        INotificationChannel* notifications = nullptr;
    };

    GameManager();
    explicit GameManager(Options options);
    ~GameManager() override;

    // Game seconds between two saves while frames run.
    static constexpr double AUTOSAVE_SECONDS = 60;

    void Awake() override;
    void Update(float dt) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    // Stores the clock's reading as the last visit, then writes the save unless the tutorial
    // is still running; a failure shows a short message.
    void Save();
    // The trusted clock's reading into lastLoginTime, when it has one.
    void StoreTrustedTime();
    // The last trusted date plus the game time since (until the first answer, the last visit
    // read from the save plus the game time since).
    TrustedClock& trustedClock() { return trustedClock_; }
    const TrustedClock& trustedClock() const { return trustedClock_; }
    // Why the latest save failed; empty when it succeeded or none was written yet.
    const std::string& LastSaveError() const { return lastSaveError_; }

    bool IsReady() const { return gameModel_ != nullptr; }
    const std::string& StartupError() const { return startupError_; }

    const GameData& gameData() const;
    GameModel& gameModel();
    const GameModel& gameModel() const;
    CurrencyManager& currencyProcess();

    // Callbacks without arguments, told whenever TutorialComplete is written.
    engine::Signal<> onTutorialEnd;

    // Receives the model's notices (new kind opened, mission start and end) after this
    // manager has reported them to analytics; null for none.
    void SetModelEventsRelay(ModelEvents* relay) { relay_ = relay; }

    // --- planets, rooms and kinds; lists are new lists the caller owns
    int PlanetIndex() const;
    // Ignores an index that is not a planet of the model (logged).
    void SetPlanetIndex(int index);
    PlanetModel& GetCurrentPlanet();
    // Null outside the planet list.
    PlanetModel* GetPlanet(int index);
    std::vector<PlanetModel*> GetOpenPlanets();
    std::vector<AnimalModel*> GetAllAnimalModels();
    std::vector<AnimalModel*> GetAllAnimalModels(int planetIndex);
    std::vector<AnimalModel*> GetAllOpenAnimalModels();
    std::vector<AnimalModel*> GetAllOpenAnimalModels(int planetIndex);
    int GetAllOpenModelsCount();
    // On the current planet; null when its room does not hold that record.
    AnimalModel* GetAnimalModel(const AnimalData& animalData);
    const AnimalData* GetAnimalData(int animalIndex);
    const AnimalData* GetAnimalData(int animalIndex, int planetIndex);
    UpgradeModel* GetUpgradeModel(UpgradeType type);
    // Planet 0's piggy bank, whichever planet is on screen.
    UpgradeModel* GetPiggyBank();
    BoosterModel* GetBooster(BoosterID boosterId);
    bool HasActiveMission();
    MissionModel* GetActiveMission();
    // Income of the whole game: every planet, each raised by its own level bonus.
    double GetCoinsPerSec() const;
    // A high open kind of a clock-chosen open planet, for mission reward boxes; null when
    // no planet has an open kind.
    const AnimalData* GetRandomRewardAnimal();

    // --- cats and boxes
    // Counts a cat on the current planet (opening a new kind); null when the room lacks it.
    AnimalModel* AddAnimal(const AnimalData& animalData);
    void RemoveAnimal(AnimalModel& animalModel);
    // On the kind's own planet, not the one on screen.
    BoxModel* AddBox(const AnimalData& animalData);
    BoxModel* AddMissionBox(const AnimalData& animalData);
    void RemoveBox(BoxModel& boxModel);
    void RemoveMissionBox(BoxModel& boxModel);

    // --- wallet
    double Coins() const;
    double Gems() const;
    bool CurrencyProcess(const CurrencyObject& obj);
    bool canProcess(const CurrencyObject& obj) const;
    // These four report the new balance to analytics; CurrencyProcess does not.
    void AddCoins(double val);
    void SubCoins(double val);
    void AddGems(double val);
    void SubGames(double val);
    void CoinsAnalytics() const;
    void GemsAnalytics() const;

    // --- settings and flags
    bool Music() const;
    void SetMusic(bool v);
    bool Audio() const;
    void SetAudio(bool v);
    bool Notification() const;
    void SetNotification(bool v);
    bool NoAds() const;
    const std::string& Lang() const;
    void SetLang(const std::string& v);
    bool RateUS() const;
    void SetRateUS(bool v);
    bool TutorialComplete() const;
    // Stores the value, then tells onTutorialEnd whatever the value.
    void SetTutorialComplete(bool v);

    // --- kinds discovered (the unlocks' counter, stops at 51)
    void CountDiscoveredKind();
    int DiscoveredKinds();
    int FirstPlanetDiscoveredKinds();

    // ModelEvents
    void OnNewAnimalOpened(AnimalModel& model) override;
    void OnMissionStart(MissionModel& model) override;
    void OnMissionEnd(MissionModel& model) override;

    std::string typeName() const override { return "GameManager"; }

private:
    bool LoadConfiguration();
    std::string DataDir() const;
    void ShowSaveError(const std::string& message);

    Options options_;
    std::unique_ptr<GameData> gameData_;
    std::unique_ptr<GameModel> gameModel_;
    std::unique_ptr<CurrencyManager> currencyProcess_;
    LoadSave::OnComplete onSaveComplete_;
    std::string lastSaveError_;
    ModelEvents* relay_ = nullptr;
    std::string startupError_;
    TrustedClock trustedClock_;
    double sinceSave_ = 0;
    bool autosaving_ = false;
};

}  // namespace game
