#pragma once
#include <string>

#include "game/data/AuthoredData.h"
#include "game/services/TranslateKey.h"

namespace game {

// A record with a name and a description the player reads. The lookups take the translation
// table (anything with Get(key) and Get(key, lang)) so that records stay plain data.
class DataObject : public AuthoredData {
public:
    TranslateKey nameKey = TranslateKey::EMPTY;
    TranslateKey descriptionKey = TranslateKey::EMPTY;

    template <class Table>
    std::string TranslateName(const Table& table) const {
        return table.Get(nameKey);
    }
    // Language-independent identifier for analytics.
    template <class Table>
    std::string EngName(const Table& table) const {
        return table.Get(nameKey, "en");
    }
    template <class Table>
    std::string TranslateDescription(const Table& table) const {
        return table.Get(descriptionKey);
    }
};

}  // namespace game
