/*
 * Derives a language code from locale strings and environment variables, and supplies the version
 * text and window area. Override and environment values go through the same parser, which gives an
 * empty string for anything unusable, and the callers choose the fallback.
 */
#include "engine/platform/SystemInfo.h"

#include <cctype>

#include "engine/core/Log.h"

#ifndef CATORIUM_VERSION
// Used only when the build defines no version.
#define CATORIUM_VERSION "0.1.0"
#endif

namespace engine {
namespace {

// Two or three letters, the ISO 639 forms; lower-cased.
std::string LanguageCode(std::string_view text) {
    // This length check turns away "C" and "POSIX".
    if (text.size() < 2 || text.size() > 3) return {};
    std::string code;
    for (char c : text) {
        // The cast is needed because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

// language[_territory][.codeset][@modifier]; some systems write "en-US".
std::string LocaleLanguage(std::string_view locale) { return LanguageCode(locale.substr(0, locale.find_first_of("_.@-"))); }

}  // namespace

std::string SystemInfo::LanguageFromLocale(std::string_view locale) {
    std::string code = LocaleLanguage(locale);
    return code.empty() ? "en" : code;
}

std::string SystemInfo::DetectLanguage(const EnvLookup& env) {
    // The first non-empty variable decides, even if it names no language: LC_ALL=C with
    // LANG=ru_RU.UTF-8 gives "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = env(name); value && !value->empty()) return LanguageFromLocale(*value);
    return "en";
}

std::string SystemInfo::ResolveLanguage(std::string_view overrideCode, const EnvLookup& env) {
    if (!overrideCode.empty()) {
        // Parsed as a locale, so "ru-RU" is accepted and becomes "ru".
        std::string code = LocaleLanguage(overrideCode);
        if (!code.empty()) return code;
        Log::Warning("ignoring system language '" + std::string(overrideCode) + "': not a language code");
    }
    return DetectLanguage(env);
}

std::string SystemInfo::VersionText() { return CATORIUM_VERSION; }

Rect SystemInfo::SafeArea(int windowWidth, int windowHeight) {
    // Negative sizes count as 0.
    return Rect(0, 0, static_cast<float>(windowWidth > 0 ? windowWidth : 0),
                static_cast<float>(windowHeight > 0 ? windowHeight : 0));
}

}  // namespace engine
