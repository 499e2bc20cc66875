#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/Environment.h"

namespace engine {

// What the game asks of the device: its language, the application's version, the safe area.
class SystemInfo {
public:
    // "ru_RU.UTF-8" -> "ru"; "C", "POSIX", empty or anything that is not a language code -> "en".
    static std::string LanguageFromLocale(std::string_view locale);
    // The language of the first set, non-empty of LC_ALL, LC_MESSAGES, LANG.
    static std::string DetectLanguage(const EnvLookup& env = Environment::System());
    // The --system-lang override when it is a language code, else the detected language.
    static std::string ResolveLanguage(std::string_view overrideCode, const EnvLookup& env = Environment::System());

    static std::string VersionText();

    // Window pixels free of notches and bars; a desktop window is free everywhere.
    static Rect SafeArea(int windowWidth, int windowHeight);
};

}  // namespace engine
