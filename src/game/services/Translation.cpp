/*
 * Loads a table of texts from JSON and answers lookups in the current language. EnsureReady picks
 * the language and then builds the table, once; Start and the lookups both go through it, so
 * whichever comes first does the work. A lookup tries the asked language, then English, then the
 * key's label. Changing the language leaves the table alone, since an entry holds its texts for
 * all languages: the new code is stored, handed to the bound setter and announced with
 * SwitchLanguage.
 */
#include "game/services/Translation.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/services/SwitchLanguage.h"

namespace game {

namespace {

// std::tolower is undefined for negative values, so bytes are taken as unsigned char.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A code without a name gives its number, so the label is not blank.
std::string KeyLabel(TranslateKey key) {
    if (const char* name = TranslateKeyName(key)) return name;
    return std::to_string(static_cast<std::int32_t>(key));
}

}  // namespace

Translation::Translation() { setExecutionOrder(EXECUTION_ORDER); }

void Translation::BindPlayerLanguage(LangGetter get, LangSetter set) {
    getLang_ = std::move(get);
    setLang_ = std::move(set);
}

void Translation::Start() { EnsureReady(); }

void Translation::EnsureReady() {
    if (ready_) return;
    // Set before the work, so a language getter that itself looks up a text cannot re-enter
    // without end. It also means a failed table load is not tried again by later lookups.
    ready_ = true;
    SetLang();
    BuildTable();
}

std::string Translation::LanguageForSystem(std::string_view systemLanguage) {
    // Devices report "uk", "uk_UA", "uk-UA.UTF-8" or a language name alike.
    std::string code = Lower(systemLanguage);
    // Keeps only the part before the first separator: "uk-UA.UTF-8" becomes "uk", which maps to
    // "ru".
    if (auto cut = code.find_first_of("_-.@"); cut != std::string::npos) code.resize(cut);
    static const std::unordered_map<std::string, std::string_view> languages = {
        {"ru", RU}, {"be", RU}, {"uk", RU}, {"en", EN},
        {"russian", RU}, {"belarusian", RU}, {"ukrainian", RU}, {"english", EN},
    };
    // Anything unlisted is English: "de_DE" is cut to "de" and gives "en", and so does the empty
    // text returned when there is no scene or services.
    auto it = languages.find(code);
    return std::string(it == languages.end() ? EN : it->second);
}

std::string Translation::systemLanguage() const {
    const engine::Scene* s = scene();
    return s && s->services() ? s->services()->systemLanguage : std::string();
}

void Translation::SetLang() {
    std::string lang = LanguageForSystem(systemLanguage());
    if (getLang_) {
        std::string stored = getLang_();
        // Only an exact "ru" or "en" overrides the device; an empty or unknown stored value is
        // ignored.
        if (isValidLang(stored)) lang = std::move(stored);
    }
    lang_ = std::move(lang);
}

std::string Translation::tablePathOrDefault() const {
    if (!tablePath_.empty()) return tablePath_;
    const engine::Scene* s = scene();
    std::string assets = s && s->services() && !s->services()->assetsDir.empty() ? s->services()->assetsDir : "assets";
    return assets + "/translations/texts.json";
}

// Starts from nothing, so entries put in before this first build are dropped. EMPTY goes in ahead
// of the file, which makes a file entry for that key a duplicate and keeps its text blank.
void Translation::BuildTable() {
    data_.clear();
    reportedMissing_.clear();
    add(TranslateKey::EMPTY, {std::string(RU), "", std::string(EN), ""});
    LoadTable(tablePathOrDefault());
}

// Replaces the key's whole entry rather than merging into it. {"ru", "A", "en", "B"} gives two
// texts; a language repeated in the list keeps its last text, and a rejected list leaves the old
// entry as it was.
void Translation::add(TranslateKey key, const std::vector<std::string>& objects) {
    if (objects.size() % 2 != 0) {
        engine::Log::Error("[ERROR] TranslationDatabase.add -> object invalid!");
        return;
    }
    Entry entry;
    for (size_t i = 0; i + 1 < objects.size(); i += 2) entry.insert_or_assign(objects[i], objects[i + 1]);
    data_.insert_or_assign(static_cast<std::int32_t>(key), std::move(entry));
}

bool Translation::LoadTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Translation: cannot read " + path + "; texts show their key names");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return LoadTableText(buffer.str(), path);
}

// Parsing without exceptions yields a discarded value on bad JSON, so failure is a false return
// with the table untouched. True means the list was usable, even if every entry in it was skipped.
bool Translation::LoadTableText(const std::string& text, const std::string& path) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        engine::Log::Error("Translation: " + path + " is not valid JSON; texts show their key names");
        return false;
    }
    auto list = root.is_object() ? root.find("entries") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        engine::Log::Error("Translation: " + path + " must be an object with an \"entries\" array");
        return false;
    }

    auto reject = [&](size_t index, const std::string& what) {
        engine::Log::Error("Translation: " + path + " entry " + std::to_string(index) + ": " + what + "; skipped");
    };
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        if (!item.is_object()) {
            reject(i, "not an object");
            continue;
        }
        auto keyIt = item.find("key");
        if (keyIt == item.end() || !keyIt->is_string()) {
            reject(i, "\"key\" must be a key name");
            continue;
        }
        const std::string& name = keyIt->get_ref<const std::string&>();
        std::optional<TranslateKey> key = TranslateKeyFromName(name);
        if (!key) {
            reject(i, "unknown key \"" + name + "\"");
            continue;
        }
        // The first entry wins. The check covers the whole table, so loading a second file adds
        // new keys but cannot replace texts already there.
        if (data_.count(static_cast<std::int32_t>(*key))) {
            reject(i, "key \"" + name + "\" appears twice");
            continue;
        }
        auto textsIt = item.find("texts");
        if (textsIt == item.end() || !textsIt->is_array() ||
            !std::all_of(textsIt->begin(), textsIt->end(), [](const nlohmann::json& v) { return v.is_string(); })) {
            reject(i, "\"texts\" of \"" + name + "\" must be an array of strings");
            continue;
        }
        // An odd number of texts is logged by add and stores nothing, so a later entry with the
        // same key can still be accepted.
        add(*key, textsIt->get<std::vector<std::string>>());
    }
    return true;
}

std::string Translation::Get(TranslateKey key) const {
    Ready();
    return Get(key, lang_);
}

// A key with only {"en": "Play"} asked for in "ru" gives "Play" without a warning. An empty text
// that is present is returned as it is. Warnings are remembered by key alone, so a key reported
// for one language is not reported again for the other.
std::string Translation::Get(TranslateKey key, std::string_view lang) const {
    Ready();
    const auto code = static_cast<std::int32_t>(key);
    if (auto entry = data_.find(code); entry != data_.end()) {
        if (auto text = entry->second.find(lang); text != entry->second.end()) return text->second;
        if (auto text = entry->second.find(EN); text != entry->second.end()) return text->second;
    }
    // Seen on screen rather than a blank; logged once so a per-frame label cannot flood the log.
    if (reportedMissing_.insert(code).second)
        engine::Log::Warning("Translation: no text for " + KeyLabel(key) + " in " + std::string(lang));
    return KeyLabel(key);
}

void Translation::SetRu() { ChangeLanguage(RU); }

void Translation::SetEng() { ChangeLanguage(EN); }

void Translation::ChangeLanguage(std::string_view lang) {
    // Must come first: otherwise the first later lookup would run SetLang and could overwrite the
    // language chosen here.
    EnsureReady();
    lang_ = std::string(lang);
    if (setLang_) setLang_(lang_);
    // Raised last, because subscribers look their texts up inside the handler and need the new
    // lang_.
    if (engine::Scene* s = scene()) s->events().Raise(SwitchLanguage{});
}

// Works in one pass and never rescans arg, so a "{0}" inside arg stays as text. "{{{0}}}" with "5"
// gives "{5}": the first pair becomes "{", the middle becomes "5", the last pair becomes "}".
std::string Translation::Format(std::string_view pattern, std::string_view arg) {
    std::string out;
    out.reserve(pattern.size() + arg.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before the placeholder, so "{{0}}" comes out as a literal
        // "{0}". A lone brace is copied unchanged.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
        } else if (pattern.compare(i, 3, "{0}") == 0) {
            out += arg;
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace game
