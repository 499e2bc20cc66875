/*
 * Picks font files by asking fontconfig for its best match and accepting it only if the face has
 * the required character and the file exists. The regular and bold lookups share one loaded
 * configuration, and when no regular face comes out of it a short list of fixed paths is tried.
 */
#include "engine/render/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <sys/stat.h>

namespace engine {
namespace {

bool IsFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a font passes while a directory does not.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string MatchIn(FcConfig* config, const std::string& pattern, unsigned requiredChar) {
    std::string result;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return result;
    // Both substitutions have to come before FcFontMatch, which expects a pattern already
    // completed by the configuration's rules and the defaults.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pat, &res)) {
        // fontconfig always answers with its best guess, which may lack the script we need.
        bool covers = true;
        FcCharSet* chars = nullptr;
        if (requiredChar != 0)
            covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars &&
                     FcCharSetHasChar(chars, requiredChar);
        FcChar8* file = nullptr;
        // The string and the character set belong to match, so the path is copied into result
        // before match is destroyed.
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return IsFile(result) ? result : std::string{};
}

// One letter stands in for the whole script: a face without it is taken as lacking Cyrillic.
constexpr unsigned kCyrillicZhe = 0x0416;

}  // namespace

std::string FontLocator::Match(const std::string& pattern, unsigned requiredChar) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string result = MatchIn(config, pattern, requiredChar);
    FcConfigDestroy(config);
    return result;
}

FontLocator::Fonts FontLocator::SansSerifWithCyrillic() {
    Fonts fonts;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        fonts.regular = MatchIn(config, "sans-serif:lang=ru", kCyrillicZhe);
        fonts.bold = MatchIn(config, "sans-serif:lang=ru:weight=bold", kCyrillicZhe);
        FcConfigDestroy(config);
    }
    // Systems without fontconfig data (phones) still tend to ship DejaVu or Roboto.
    if (fonts.regular.empty()) {
        const char* known[][2] = {
            {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
            {"/system/fonts/Roboto-Regular.ttf", "/system/fonts/Roboto-Bold.ttf"},
        };
        for (auto& pair : known)
            if (IsFile(pair[0])) {
                fonts.regular = pair[0];
                // The bold path is taken only from the same family as the regular one; if that
                // file is absent, bold stays empty.
                fonts.bold = IsFile(pair[1]) ? pair[1] : "";
                break;
            }
    }
    // Without a bold face fontconfig hands back the regular one; synthesised bold is better
    // than pretending.
    if (fonts.bold == fonts.regular) fonts.bold.clear();
    return fonts;
}

}  // namespace engine
