#pragma once
#include <string>

#include "engine/events/Signal.h"
#include "engine/routine/WakeList.h"
#include "game/currency/CurrencyValueType.h"
#include "game/data/PlayerData.h"

namespace game {

// Wallet, settings and flags of the player. The balances are private and change only through
// AddCoins, SubCoins, AddGems and SubGems, which check every amount, so no caller (the game
// manager, the currency steps, the merger's tap coins, the idle income) can save a balance
// that is not a number; the saved fields are read and written through SaveFields.
class PlayerModel {
public:
    PlayerModel() = default;
    explicit PlayerModel(const PlayerData& data);

    // Links a read model to its configuration; the saved values stay.
    void Init(const PlayerData& data);

    double Coins() const { return _coins; }
    double Gems() const { return _gems; }

    // The wallet's only door: every change of a balance comes through these four, which refuse
    // an amount that is not a finite number from 0 up (it would be saved and stay for good),
    // log the refusal and return false. Sub* also refuse what the balance does not cover, and
    // tell nobody then.
    bool AddCoins(double val);
    bool AddGems(double val);
    bool SubCoins(double val);
    bool SubGems(double val);
    bool HasCoins(double val) const { return val <= _coins; }
    bool HasGems(double val) const { return val <= _gems; }
    void CallCoinsChanged();
    void CallGemsChanged();
    // Wakes c at the next change of the gem balance through AddGems or SubGems, once.
    void WakeOnGemsChange(engine::Component* c) { gemsWatchers_.Add(c); }

    bool Notification() const { return _notification; }
    void SetNotification(bool v) { _notification = v; }
    bool Music() const { return _music; }
    void SetMusic(bool v) { _music = v; }
    bool Audio() const { return _audio; }
    void SetAudio(bool v) { _audio = v; }
    bool NoAds() const { return _noAds; }
    void SetNoAds(bool v) { _noAds = v; }
    int PlanetIndex() const { return _planetIndex; }
    void SetPlanetIndex(int v) { _planetIndex = v; }
    const std::string& Lang() const { return _lang; }
    void SetLang(std::string v) { _lang = std::move(v); }
    bool TutorialComplete() const { return _tutorialComplete; }
    void SetTutorialComplete(bool v) { _tutorialComplete = v; }
    bool RateUs() const { return _rateUs; }
    void SetRateUs(bool v) { _rateUs = v; }

    const PlayerData* playerData = nullptr;
    // One slot each: whoever listens assigns, the last assignment wins.
    engine::Callback<CurrencyValueType, double> coinsChanged;
    engine::Callback<CurrencyValueType, double> gemsChanged;

private:
    friend struct SaveFields;

    // Saved fields.
    double _coins = 0;
    double _gems = 0;
    bool _notification = true;
    bool _music = true;
    bool _audio = true;
    bool _noAds = false;
    int _planetIndex = 0;
    std::string _lang;
    bool _tutorialComplete = false;
    bool _rateUs = false;

    engine::WakeList gemsWatchers_;
};

}  // namespace game
