#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/TranslateKey.h"

namespace game {

// Every text of the game in Russian and English, looked up by key.
// The language is chosen at scene start from the player's stored choice, else the device.
class Translation : public engine::Component {
public:
    static constexpr std::string_view RU = "ru";
    static constexpr std::string_view EN = "en";
    // Runs before every component that asks for a text in its own Start.
    static constexpr int EXECUTION_ORDER = -10000;

    using LangGetter = std::function<std::string()>;
    using LangSetter = std::function<void(const std::string&)>;
    // One language's text per code, e.g. {"ru": "...", "en": "..."}.
    using Entry = std::map<std::string, std::string, std::less<>>;

    Translation();

    // The player's stored language (the game manager's Lang). Unbound, the device decides and
    // a choice made with SetRu/SetEng lasts only for this run. Bind before the first lookup.
    void BindPlayerLanguage(LangGetter get, LangSetter set);
    // Default: <assetsDir>/translations/texts.json.
    void setTablePath(std::string path) { tablePath_ = std::move(path); }

    void Start() override;

    // Chooses the language and builds the table unless already done; called by Start and by
    // the first lookup, whichever comes first.
    void EnsureReady();

    const std::string& LANG() const {
        Ready();
        return lang_;
    }

    // Const so that plain records can look their names up (DataObject takes any const table).
    std::string Get(TranslateKey key) const;
    // Falls back to English, then to the key's name (missing entry or unreadable table).
    std::string Get(TranslateKey key, std::string_view lang) const;

    void SetRu();
    void SetEng();

    // Entry from alternating language and text values; an odd count is rejected.
    void add(TranslateKey key, const std::vector<std::string>& objects);

    // Reads the authored list; every problem is logged and the rest of the list still loads.
    // Returns false when the file itself cannot be used.
    bool LoadTable(const std::string& path);
    // The same from the table's text; `path` only names it in messages.
    bool LoadTableText(const std::string& text, const std::string& path);

    const std::unordered_map<std::int32_t, Entry>& data() const { return data_; }

    // Whether every word of `text` (markup aside) comes from the current language's texts, or
    // is a number with its amount unit: a text built in code from the table's pieces. Names
    // of outside services ("AdMob") pass too.
    bool Explains(std::string_view text) const;

    // Device language (code such as "uk" or "ru_RU", or a name such as "Ukrainian") -> "ru"/"en".
    static std::string LanguageForSystem(std::string_view systemLanguage);
    static bool isValidLang(std::string_view lang) { return lang == RU || lang == EN; }
    // Replaces every "{0}" with arg and every "{0:one|other}" (English) or
    // "{0:one|few|many}" (Russian) with the form the count arg takes; "{{" and "}}" stand for
    // literal braces.
    static std::string Format(std::string_view pattern, std::string_view arg);

private:
    // The table is built on first use even when a lookup comes before Start.
    void Ready() const {
        if (!ready_) const_cast<Translation*>(this)->EnsureReady();
    }
    void SetLang();
    void BuildTable();
    void ChangeLanguage(std::string_view lang);
    std::string systemLanguage() const;
    std::string tablePathOrDefault() const;

    std::string lang_{EN};
    std::unordered_map<std::int32_t, Entry> data_;
    mutable std::unordered_set<std::int32_t> reportedMissing_;  // each missing text is logged once
    LangGetter getLang_;
    LangSetter setLang_;
    std::string tablePath_;
    bool ready_ = false;
    // The fixed pieces of the current language's texts, longest first (for Explains).
    mutable std::vector<std::string> pieces_;
    mutable std::string piecesLang_;
};

}  // namespace game
