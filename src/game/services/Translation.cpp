#include "game/services/Translation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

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

namespace {

// Which of a plural group's forms a count takes: two forms are English's (one, other), three
// Russian's (one, few, many; a fraction takes "few": 2.5 часа).
size_t PluralForm(std::string_view count, size_t forms) {
    if (forms < 2) return 0;
    double n = 0;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (ec != std::errc() || !std::isfinite(n)) return forms - 1;
    n = std::abs(n);
    const bool whole = n == std::floor(n) && end == count.data() + count.size();
    if (forms == 2) return whole && n == 1 ? 0 : 1;
    if (!whole) return 1;
    const double last = std::fmod(n, 10), lastTwo = std::fmod(n, 100);
    if (last == 1 && lastTwo != 11) return 0;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
    return 2;
}

}  // namespace

std::string Translation::Format(std::string_view pattern, std::string_view arg) {
    std::string out;
    out.reserve(pattern.size() + arg.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
        } else if (pattern.compare(i, 3, "{0}") == 0) {
            out += arg;
            i += 2;
        } else if (const size_t close = pattern.find('}', i);
                   pattern.compare(i, 3, "{0:") == 0 && close != std::string_view::npos) {
            // {0:form|form|form}: the word the count takes.
            std::vector<std::string_view> forms;
            std::string_view group = pattern.substr(i + 3, close - i - 3);
            for (size_t bar; (bar = group.find('|')) != std::string_view::npos; group.remove_prefix(bar + 1))
                forms.push_back(group.substr(0, bar));
            forms.push_back(group);
            out += forms[std::min(PluralForm(arg, forms.size()), forms.size() - 1)];
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// A text's pieces between its placeholders, and the forms of its plural groups.
void PiecesOf(std::string_view text, std::vector<std::string>& out) {
    size_t start = 0;
    for (size_t open; (open = text.find('{', start)) != std::string_view::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        out.emplace_back(text.substr(start, open - start));
        std::string_view inside = text.substr(open + 1, close - open - 1);
        if (const size_t colon = inside.find(':'); colon != std::string_view::npos) {
            inside.remove_prefix(colon + 1);
            for (size_t bar; (bar = inside.find('|')) != std::string_view::npos; inside.remove_prefix(bar + 1))
                out.emplace_back(inside.substr(0, bar));
            out.emplace_back(inside);
        }
        start = close + 1;
    }
    out.emplace_back(text.substr(start));
}

bool IsLetterStart(unsigned char c) { return std::isalpha(c) || (c >= 0xD0 && c <= 0xD3); }

// Takes away numbers with their amount unit (12, 1.5K, 3.25aa) and everything that is no letter.
std::string LettersLeft(const std::string& text) {
    std::string out;
    bool inLetter = false;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            inLetter = false;
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
            size_t unit = i;
            while (unit < text.size() && std::isalpha(static_cast<unsigned char>(text[unit]))) ++unit;
            const std::string_view u(text.data() + i, unit - i);
            if (u == "K" || u == "M" || u == "B" || u == "T" ||
                (u.size() == 2 && std::islower(static_cast<unsigned char>(u[0])) &&
                 std::islower(static_cast<unsigned char>(u[1]))))
                i = unit;
            continue;
        }
        if (IsLetterStart(c)) {
            out += text[i];
            inLetter = true;
        } else if (c >= 0x80 && c < 0xC0 && inLetter) {
            out += text[i];  // the rest of a letter
        } else {
            out += ' ';
            inLetter = false;
        }
        ++i;
    }
    return out;
}

}  // namespace

bool Translation::Explains(std::string_view text) const {
    Ready();
    if (piecesLang_ != lang_ || pieces_.empty()) {
        pieces_.clear();
        for (const auto& [key, entry] : data_) {
            auto it = entry.find(lang_);
            if (it == entry.end()) it = entry.find(EN);
            if (it != entry.end()) PiecesOf(it->second, pieces_);
        }
        // Names and marks that stay as they are: the ad networks, the game, the languages in
        // themselves, the version's mark, the doubling.
        for (const char* name : {"AdMob", "Yandex", "Catorium", "FPS", "English", "Русский", "v", "X2"})
            pieces_.emplace_back(name);
        std::erase_if(pieces_, [](const std::string& p) {
            return std::none_of(p.begin(), p.end(), [](char c) { return IsLetterStart(static_cast<unsigned char>(c)); });
        });
        std::sort(pieces_.begin(), pieces_.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        pieces_.erase(std::unique(pieces_.begin(), pieces_.end()), pieces_.end());
        piecesLang_ = lang_;
    }
    std::string rest;
    // Markup is not read.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                rest += ' ';
                i = close;
                continue;
            }
        }
        rest += text[i];
    }
    // Pieces count as whole words only: a one-letter unit must not explain a letter of a word.
    auto wordy = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; };
    for (const std::string& piece : pieces_) {
        const bool startsWord = wordy(piece.front()), endsWord = wordy(piece.back());
        for (size_t at = rest.find(piece); at != std::string::npos; at = rest.find(piece, at + 1)) {
            const bool before = at > 0 && startsWord && wordy(rest[at - 1]);
            const bool after = at + piece.size() < rest.size() && endsWord && wordy(rest[at + piece.size()]);
            if (before || after) continue;
            rest.replace(at, piece.size(), " ");
        }
    }
    const std::string letters = LettersLeft(rest);
    return std::all_of(letters.begin(), letters.end(), [](char c) { return c == ' '; });
}

}  // namespace game
