#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/data/DataObject.h"
#include "game/services/SwitchLanguage.h"
#include "game/translation/TranslationScene.h"

using game::TranslateKey;
using game::Translation;

namespace {

// An empty stored value stands for a player who has not chosen a language yet.
struct LangCase {
    const char* system;
    const char* stored;
    const char* expected;
};

// GoogleTest finds this function by its signature and uses it to describe the parameter of a
// failing row.
void PrintTo(const LangCase& c, std::ostream* os) {
    *os << "system '" << c.system << "', stored '" << c.stored << "'";
}

class LanguageChoice : public ::testing::TestWithParam<LangCase> {};

TEST_P(LanguageChoice, FollowsStoredLanguageElseDevice) {
    const LangCase& c = GetParam();
    TranslationScene s(c.system, c.stored);
    s.Frame();
    EXPECT_EQ(s.translation->LANG(), c.expected);
    EXPECT_EQ(s.storedLang, c.stored) << "choosing must not rewrite the stored language";
    // Get without a language uses the chosen one, so this ties the lookup to LANG().
    EXPECT_EQ(s.translation->Get(TranslateKey::Level), std::string(c.expected) == "ru" ? "Уровень" : "Level");
}

// A stored value counts only when it is exactly "ru" or "en": "RU", " ru" and "fr" are ignored and
// the device decides. The device value is matched more loosely, so "uk_UA" and "Ukrainian" give
// Russian, while "de" and an empty value give English.
INSTANTIATE_TEST_SUITE_P(Rows, LanguageChoice,
                         ::testing::Values(LangCase{"uk", "", "ru"}, LangCase{"be", "", "ru"},
                                           LangCase{"ru", "", "ru"}, LangCase{"de", "", "en"},
                                           LangCase{"", "", "en"}, LangCase{"en", "ru", "ru"},
                                           LangCase{"ru", "en", "en"}, LangCase{"en", "RU", "en"},
                                           LangCase{"uk", "RU", "ru"}, LangCase{"de", " ru", "en"},
                                           LangCase{"uk_UA", "fr", "ru"}, LangCase{"Ukrainian", "", "ru"}));

TEST(Translation, LookupFallsBackToEnglishThenToKeyName) {
    TranslationScene s("en");
    s.Frame();
    Translation& t = *s.translation;
    // An entry with an empty text is still an entry, so the lookup returns the empty text and not
    // the key's name.
    EXPECT_EQ(t.Get(TranslateKey::EMPTY, "ru"), "");
    EXPECT_EQ(t.Get(TranslateKey::EMPTY, "en"), "");

    // The table has no entry for this key, so it now has English alone, and both "ru" and the
    // unknown "de" fall back to it.
    t.add(TranslateKey::COLLECTION, {"en", "Collection"});
    EXPECT_EQ(t.Get(TranslateKey::COLLECTION, "ru"), "Collection");
    EXPECT_EQ(t.Get(TranslateKey::COLLECTION, "de"), "Collection");

    // Starts listening only now, so the count below covers just the two lookups of Buy_planet_4,
    // one by explicit language and one by the current language.
    LogCapture log;
    EXPECT_EQ(t.Get(TranslateKey::Buy_planet_4, "ru"), "Buy_planet_4");
    EXPECT_EQ(t.Get(TranslateKey::Buy_planet_4), "Buy_planet_4");
    EXPECT_EQ(log.lines.size(), 1u) << "a missing text is reported once, not on every lookup";
    // A value without a name comes back as its number. It is asked after the count check, so
    // anything it logs cannot disturb that check.
    EXPECT_EQ(t.Get(static_cast<TranslateKey>(9999)), "9999");
}

TEST(Translation, OddArrayIsRejectedWithItsLogLine) {
    TranslationScene s("en");
    s.Frame();
    LogCapture log;
    // Languages and texts alternate, and here "en" has no text. The whole array is refused, the
    // complete "ru" pair included, so no entry appears.
    s.translation->add(TranslateKey::COLLECTION, {"ru", "Коллекция", "en"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[ERROR] TranslationDatabase.add -> object invalid!");
    EXPECT_EQ(s.translation->data().count(static_cast<int>(TranslateKey::COLLECTION)), 0u);
}

TEST(Translation, SwitchingStoresLanguageAndRaisesEventEachTime) {
    TranslationScene s("ru");
    s.Frame();
    int raised = 0;
    std::string langSeenByListener;
    s.scene.events().Subscribe<game::SwitchLanguage>(&raised, [&](const game::SwitchLanguage&) {
        ++raised;
        // Read inside the handler, to prove that the language changes before the event is raised
        // and not after it.
        langSeenByListener = s.translation->LANG();
    });

    s.translation->SetEng();
    EXPECT_EQ(s.translation->LANG(), "en");
    EXPECT_EQ(s.storedLang, "en");
    EXPECT_EQ(langSeenByListener, "en") << "listeners must see the new language";
    EXPECT_EQ(s.translation->Get(TranslateKey::ON), "On");

    s.translation->SetRu();
    // Choosing the current language again is not skipped: it stores and raises once more, which
    // makes three of each with SetEng.
    s.translation->SetRu();
    EXPECT_EQ(s.translation->LANG(), "ru");
    EXPECT_EQ(s.storedLang, "ru");
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(s.storeCalls, 3);

    // The next launch on an English device keeps the player's choice.
    TranslationScene next("en", s.storedLang);
    next.Frame();
    EXPECT_EQ(next.translation->LANG(), "ru");
}

TEST(Translation, TextAskedBeforeSceneStartIsAlreadyTranslated) {
    TranslationScene s("ru");
    // No frame has run yet, so this lookup has to choose the language and load the table by
    // itself; the frame after it must not change the outcome.
    EXPECT_EQ(s.translation->Get(TranslateKey::OFF), "Выкл");
    s.Frame();
    EXPECT_EQ(s.translation->LANG(), "ru");
}

TEST(Translation, RecordsNameThemselvesInCurrentLanguageAndEnglish) {
    // A "be" device runs in Russian, so the name in the current language and the English one
    // differ.
    TranslationScene s("be");
    s.Frame();
    game::DataObject planet;
    planet.nameKey = TranslateKey::Planet1;
    planet.descriptionKey = TranslateKey::Buy_and_populate;
    const Translation& table = *s.translation;
    EXPECT_EQ(planet.TranslateName(table), "Кэтвор");
    EXPECT_EQ(planet.EngName(table), "Catwor");
    EXPECT_EQ(planet.TranslateDescription(table), table.Get(TranslateKey::Buy_and_populate, "ru"));
}

TEST(Translation, FormatTakesThePluralFormOfTheCount) {
    struct Case { const char* pattern; const char* count; const char* text; };
    const Case cases[] = {
        {"{0} {0:кристалл|кристалла|кристаллов}", "1", "1 кристалл"},
        {"{0} {0:кристалл|кристалла|кристаллов}", "3", "3 кристалла"},
        {"{0} {0:кристалл|кристалла|кристаллов}", "5", "5 кристаллов"},
        {"{0} {0:кристалл|кристалла|кристаллов}", "11", "11 кристаллов"},
        {"{0} {0:кристалл|кристалла|кристаллов}", "12", "12 кристаллов"},
        {"{0} {0:кристалл|кристалла|кристаллов}", "21", "21 кристалл"},
        {"{0} {0:кристалл|кристалла|кристаллов}", "104", "104 кристалла"},
        {"{0} {0:час|часа|часов}", "2.5", "2.5 часа"},
        {"{0} {0:hour|hours}", "1", "1 hour"},
        {"{0} {0:hour|hours}", "2", "2 hours"},
        {"{0} {0:hour|hours}", "0", "0 hours"},
        {"{0} {0:hour|hours}", "1.5", "1.5 hours"},
        {"{0} {0:hour|hours}", "many", "many hours"},  // not a number: the last form
        {"{0:one}", "7", "one"},
        {"{0:unclosed", "1", "{0:unclosed"},
    };
    for (const auto& c : cases) EXPECT_EQ(Translation::Format(c.pattern, c.count), c.text) << c.pattern << " " << c.count;
}

TEST(Translation, FormatFillsPlaceholder) {
    EXPECT_EQ(Translation::Format("Merge cats {0} times", "10"), "Merge cats 10 times");
    // Each {0} is filled, not just the first.
    EXPECT_EQ(Translation::Format("{0}% and {0}%", "5"), "5% and 5%");
    // Doubled braces are an escape: "{{0}}" becomes a literal "{0}" and is not filled. "{1}" stays
    // because there is only one value.
    EXPECT_EQ(Translation::Format("{{0}} {1}", "x"), "{0} {1}");
    EXPECT_EQ(Translation::Format("no placeholder", "x"), "no placeholder");
}

// --- a damaged table file

class BrokenTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the file name, so tests running in parallel processes do not
        // overwrite each other's table.
        path = std::filesystem::temp_directory_path() /
               ("catorium_texts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    }
    // Removing a file that does not exist is no error, which matters to the test that never writes
    // one.
    void TearDown() override { std::filesystem::remove(path); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // scene reads it. Binary mode keeps the bytes as given.
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::filesystem::path path;
};

TEST_F(BrokenTable, UnreadableFileShowsKeyNames) {
    // In turn: JSON cut short, a root of the wrong type, entries that are not a list, and an empty
    // file.
    for (const char* text : {"{\"entries\": [", "[]", "{\"entries\": 3}", ""}) {
        Write(text);
        TranslationScene s("ru");
        s.translation->setTablePath(path.string());
        // A fresh capture for each text, so a message about one damaged file cannot satisfy the
        // check for the next.
        LogCapture log;
        s.Frame();
        EXPECT_TRUE(log.Contains(path.string())) << text;
        EXPECT_EQ(s.translation->Get(TranslateKey::Level), "Level") << text;
        // EMPTY gives an empty text even without a table, where other keys give their names.
        EXPECT_EQ(s.translation->Get(TranslateKey::EMPTY), "") << text;
    }
}

TEST_F(BrokenTable, MissingFileIsReported) {
    TranslationScene s("en");
    s.translation->setTablePath(path.string() + ".absent");
    LogCapture log;
    s.Frame();
    EXPECT_TRUE(log.Contains(".absent"));
    EXPECT_EQ(s.translation->Get(TranslateKey::Yes), "Yes");
}

TEST_F(BrokenTable, BadEntriesAreSkippedAndTheRestLoads) {
    // Each damaged entry is broken in its own way, and they sit between two good ones: Music at
    // the end loads only if the loader carries on after every skip.
    Write(R"({"entries": [
        {"key": "Yes", "texts": ["ru", "Да", "en", "Yes!"]},
        {"key": "Nope", "texts": ["ru", "x", "en", "x"]},
        {"key": 280, "texts": ["ru", "x", "en", "x"]},
        {"key": "No", "texts": ["ru", 1, "en", "x"]},
        {"key": "Menu", "texts": "Menu"},
        {"key": "Yes", "texts": ["ru", "Дубль", "en", "Twice"]},
        {"key": "Options", "texts": ["ru", "Настройки", "en"]},
        "Accept",
        {"key": "Music", "texts": ["ru", "Музыка", "en", "Music"]}
    ]})");
    TranslationScene s("ru");
    s.translation->setTablePath(path.string());
    LogCapture log;
    s.Frame();
    EXPECT_EQ(s.translation->Get(TranslateKey::Yes), "Да") << "the first of a doubled key stays";
    EXPECT_EQ(s.translation->Get(TranslateKey::Music), "Музыка");
    // Options had a complete Russian pair, but its odd array drops the whole entry, so it shows
    // its key name like the others.
    for (TranslateKey k : {TranslateKey::No, TranslateKey::Menu, TranslateKey::Options})
        EXPECT_EQ(s.translation->Get(k), game::TranslateKeyName(k));
    EXPECT_TRUE(log.Contains("unknown key \"Nope\""));
    EXPECT_TRUE(log.Contains("[ERROR] TranslationDatabase.add -> object invalid!"));
    EXPECT_TRUE(log.Contains("entry 7"));
}

}  // namespace
