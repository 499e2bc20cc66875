#pragma once
#include <type_traits>

#include "game/models/GameModel.h"

namespace game {

// How a read value is taken into its field; a value that breaks the rule keeps the default.
enum class SaveRule {
    Amount,  // a finite number, not negative
    Count,   // a whole number from 0 up, clamped
    KindCount,  // a count clamped to PlanetModel::MAX_DISCOVERED_KINDS
    Type,    // an enumeration's 32-bit number, repaired against the configuration on linking
    Flag,
    Text,    // null reads as empty
};

// The saved fields of the game, described once. The save writer, the JSON form the
// automation dump shows and the save reader all walk these lists, so a new saved field is one
// line here. Of(record, visitor) names the record's fields in file order:
//   v.Value(name, field, rule)   a number, flag or text
//   v.Record(name, record)       a nested record
//   v.List(name, list)           a list of records, entry i belonging to configuration record i
// The record may be const (writing) or not (reading). The file's leading "formatVersion" is
// the codec's own and not listed.
struct SaveFields {
    template <class M, class V>
    static void Of(M& m, V& v) {
        using T = std::remove_const_t<M>;
        if constexpr (std::is_same_v<T, GameModel>) {
            v.Record("playerModel", m.playerModel);
            v.List("planetModels", m.planetModels);
            v.List("achiveModels", m.achiveModels);
            v.List("boosterModels", m.boosterModels);
            v.List("exchangeModels", m.exchangeModels);
            v.List("missionModels", m.missionModels);
            v.Value("lastLoginTime", m.lastLoginTime, SaveRule::Text);
        } else if constexpr (std::is_same_v<T, PlayerModel>) {
            v.Value("_coins", m._coins, SaveRule::Amount);
            v.Value("_gems", m._gems, SaveRule::Amount);
            v.Value("_notification", m._notification, SaveRule::Flag);
            v.Value("_music", m._music, SaveRule::Flag);
            v.Value("_audio", m._audio, SaveRule::Flag);
            v.Value("_noAds", m._noAds, SaveRule::Flag);
            v.Value("_planetIndex", m._planetIndex, SaveRule::Count);
            v.Value("_lang", m._lang, SaveRule::Text);
            v.Value("_tutorialComplete", m._tutorialComplete, SaveRule::Flag);
            v.Value("_rateUs", m._rateUs, SaveRule::Flag);
        } else if constexpr (std::is_same_v<T, PlanetModel>) {
            v.List("roomModels", m.roomModels);
            v.List("upgradeModels", m.upgradeModels);
            v.Value("isOpen", m.isOpen, SaveRule::Flag);
            v.Value("level", m.level, SaveRule::Count);
            v.Value("currentExp", m.currentExp, SaveRule::Amount);
            v.Value("maxExp", m.maxExp, SaveRule::Amount);
            v.Record("buyCurrencyObject", m.buyCurrencyObject);
            v.Value("mergeCount", m.discoveredKinds, SaveRule::KindCount);
        } else if constexpr (std::is_same_v<T, RoomModel>) {
            v.Value("isOpen", m.isOpen, SaveRule::Flag);
            v.List("animalModels", m.animalModels);
            v.List("boxModels", m.boxModels);
        } else if constexpr (std::is_same_v<T, AnimalModel>) {
            v.Value("purchaseCountCoins", m.purchaseCountCoins, SaveRule::Count);
            v.Value("purchaseCountGems", m.purchaseCountGems, SaveRule::Count);
            v.Value("count", m.count, SaveRule::Count);
            v.Value("isOpen", m.isOpen, SaveRule::Flag);
            v.Record("coinsCurrencyObject", m.coinsCurrencyObject);
            v.Record("gemsCurrencyObject", m.gemsCurrencyObject);
            v.Value("startIncome", m.startIncome, SaveRule::Amount);
        } else if constexpr (std::is_same_v<T, BoxModel>) {
            v.Value("count", m.count, SaveRule::Count);
            v.Value("missionCount", m.missionCount, SaveRule::Count);
        } else if constexpr (std::is_same_v<T, UpgradeModel>) {
            v.Value("level", m.level, SaveRule::Count);
            v.Value("isAvailable", m.isAvailable, SaveRule::Flag);
            v.Record("currencyObject", m.currencyObject);
        } else if constexpr (std::is_same_v<T, CurrencyObject>) {
            v.Value("value", m.value, SaveRule::Amount);
            v.Value("valueType", m.valueType, SaveRule::Type);
            v.Value("actionType", m.actionType, SaveRule::Type);
        } else if constexpr (std::is_same_v<T, AchieveModel>) {
            v.Value("value", m.value, SaveRule::Count);
            v.Record("curencyObject", m.curencyObject);
            v.Value("IsOpen", m.IsOpen, SaveRule::Flag);
            v.Value("IsComplete", m.IsComplete, SaveRule::Flag);
            v.Value("IsReceived", m.IsReceived, SaveRule::Flag);
        } else if constexpr (std::is_same_v<T, BoosterModel>) {
            v.Value("beginTime", m.beginTime, SaveRule::Text);
            v.Value("inWork", m.inWork, SaveRule::Flag);
            v.Record("currencyObject", m.currencyObject);
        } else if constexpr (std::is_same_v<T, ExchangeModel>) {
            v.Record("CurrencyBuy", m.CurrencyBuy);
            v.Record("CurrencySell", m.CurrencySell);
        } else if constexpr (std::is_same_v<T, MissionModel>) {
            v.List("currencyObjects", m.currencyObjects);
            v.Value("beginTime", m.beginTime, SaveRule::Text);
            v.Value("inWork", m.inWork, SaveRule::Flag);
            v.Value("isReady", m.isReady, SaveRule::Flag);
        } else {
            static_assert(!sizeof(T), "not a saved record");
        }
    }
};

}  // namespace game
