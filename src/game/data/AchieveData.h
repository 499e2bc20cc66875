/*
 * Describes one achievement: its type, target value, currency and grade, plus a link to the record
 * it reveals; the colour is derived from the grade.
 */
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/currency/CurrencyValueType.h"
#include "game/data/AchieveGrade.h"
#include "game/data/AchieveType.h"
#include "game/data/DataObject.h"

namespace game {

class AchieveData : public DataObject {
public:
    bool needShowCount = false;
    std::string id;  // analytics identifier
    std::string uiSprite;
    // The loader refuses anything below 1, so a loaded record never has a zero target.
    int needValue = 1;
    AchieveType achieveType = AchieveType::TapOnAnimal;
    CurrencyValueType currencyType = CurrencyValueType::Gems;
    bool isOpen = false;
    AchieveGrade grade = AchieveGrade::Common;
    // Revealed when this one completes; owned by the same configuration.
    const AchieveData* whatOpen = nullptr;

    engine::Color AchieveColor() const;
    static engine::Color GradeColor(AchieveGrade grade);
};

}  // namespace game
