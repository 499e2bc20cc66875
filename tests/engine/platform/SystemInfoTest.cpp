#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <map>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

using engine::DataDirectory;
using engine::EnvLookup;
using engine::SystemInfo;

namespace {

// The returned function owns its map and may outlive the argument. An absent name gives nullopt,
// while a name set to "" gives an empty string, so a table can tell unset from empty.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace

TEST(SystemInfoTest, LanguageFromLocale) {
    // The code ends at the first "_", "-", "." or "@" and is put in lower case. Three letters pass
    // ("fil"); digits, the long word "english" and the C and POSIX locales give "en".
    const std::pair<const char*, const char*> rows[] = {
        {"ru_RU.UTF-8", "ru"}, {"en_US.UTF-8", "en"}, {"de_DE@euro", "de"}, {"RU", "ru"},
        {"pt-BR", "pt"},       {"fil_PH", "fil"},     {"ru", "ru"},         {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},       {"", "en"},           {"12_34", "en"},
        {"english", "en"},
    };
    for (const auto& [locale, code] : rows) EXPECT_EQ(SystemInfo::LanguageFromLocale(locale), code) << locale;
}

TEST(SystemInfoTest, LanguageVariablesArePickedInOrderAndOverrideWins) {
    struct Row {
        std::map<std::string, std::string> env;
        const char* overrideCode;
        const char* expected;
    };
    // An empty LC_ALL is passed over in favour of LC_MESSAGES, but "C" counts as set and ends the
    // search with "en", whatever LANG says.
    const Row rows[] = {
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "", "ru"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "", "de"},
        {{{"LANG", "ru_RU.UTF-8"}}, "", "ru"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "", "en"},  // the first set one decides
        {{}, "", "en"},
        {{{"LANG", "ru_RU.UTF-8"}}, "en", "en"},
        {{{"LANG", "en_US"}}, "RU", "ru"},
        {{{"LANG", "en_US"}}, "ru_RU.UTF-8", "ru"},  // the override takes the locale forms too
        {{{"LANG", "en_US"}}, "uk-UA", "uk"},
        {{{"LANG", "en_US"}}, "be_BY@latin", "be"},
        {{{"LANG", "de_DE"}}, "../x", "de"},  // a bad override is ignored
    };
    // EXPECT_EQ does not leave the function, so the echo is turned on again below even when a row
    // fails.
    engine::Log::SetEcho(false);
    for (const auto& row : rows)
        EXPECT_EQ(SystemInfo::ResolveLanguage(row.overrideCode, FakeEnv(row.env)), row.expected)
            << "override '" << row.overrideCode << "'";
    engine::Log::SetEcho(true);
}

TEST(SystemInfoTest, VersionAndSafeArea) {
    EXPECT_FALSE(SystemInfo::VersionText().empty());
    EXPECT_EQ(SystemInfo::SafeArea(540, 960), engine::Rect(0, 0, 540, 960));
}

TEST(DataDirectoryTest, OverrideThenXdgThenHome) {
    struct Row {
        const char* overrideDir;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // The override is used as it is, without the "catorium" part that is added under the other two
    // roots, and a trailing slash is dropped. A relative or empty XDG_DATA_HOME is passed over for
    // HOME.
    const Row rows[] = {
        {"/srv/save/", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/srv/save"},
        {"", {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/u"}}, "/xdg/catorium"},
        {"", {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/u"}}, "/home/u/.local/share/catorium"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/catorium"},
    };
    for (const auto& row : rows) EXPECT_EQ(DataDirectory::Locate(row.overrideDir, FakeEnv(row.env)), row.expected);

    // A relative override becomes absolute, so a later change of directory cannot move it.
    EXPECT_EQ(DataDirectory::Locate("rel", FakeEnv({})), std::filesystem::current_path().string() + "/rel");
}

TEST(DataDirectoryTest, PrepareCreatesTheDirectoryOrSaysWhyNot) {
    TempDir dir;
    std::string error;
    auto made = DataDirectory::Prepare("", &error, FakeEnv({{"XDG_DATA_HOME", dir / "xdg"}}));
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(*made, dir / "xdg/catorium");
    EXPECT_TRUE(std::filesystem::is_directory(*made));

    TempDir::Write(dir / "file", "x");
    EXPECT_FALSE(DataDirectory::Prepare(dir / "file/sub", &error, FakeEnv({})));
    // The path quoted by its start, as every refusal quotes, then the reason.
    EXPECT_EQ(error.rfind("data directory '" + (dir / "file/sub").substr(0, 24) + "...' is unusable: ", 0), 0u) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}
