#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>

#include "game/translation/TranslationScene.h"

using game::TranslateKey;

namespace {

// The shipped texts, loaded as the game loads them.
class ShippedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is loaded by the first frame, so the log is copied right after it and lines
        // from later lookups do not count as load errors.
        scene.Frame();
        errors = log.lines;
    }
    std::string Ru(TranslateKey k) { return scene.translation->Get(k, "ru"); }
    std::string En(TranslateKey k) { return scene.translation->Get(k, "en"); }
    static bool Has(TranslateKey k, const char* name) { return game::TranslateKeyName(k) == std::string_view(name); }

    // Declared before the scene, so that it already listens while the scene is built and stops
    // only after the scene is gone.
    LogCapture log;
    TranslationScene scene{"en"};
    std::vector<std::string> errors;
};

// The streamed part is evaluated only when the expectation fails, so front() is not called on an
// empty vector.
TEST_F(ShippedTexts, LoadWithoutComplaint) { EXPECT_TRUE(errors.empty()) << errors.front(); }

TEST_F(ShippedTexts, EveryKeyHasBothLanguages) {
    // These keys must be absent from the table: giving one of them an entry fails the test until
    // it is taken out of this set.
    const std::set<TranslateKey> withoutEntry = {TranslateKey::COLLECTION, TranslateKey::Buy_planet_4};
    for (const auto& [key, name] : game::kTranslateKeys) {
        const auto entry = scene.translation->data().find(static_cast<int>(key));
        if (withoutEntry.count(key)) {
            EXPECT_EQ(entry, scene.translation->data().end()) << name;
            continue;
        }
        ASSERT_NE(entry, scene.translation->data().end()) << name;
        const auto& texts = entry->second;
        // Exactly two, so an extra language fails as well as a missing one.
        ASSERT_EQ(texts.size(), 2u) << name;
        ASSERT_TRUE(texts.count("ru") && texts.count("en")) << name;
        // EMPTY needs an entry with both languages, but its texts may be empty.
        if (key == TranslateKey::EMPTY) continue;
        EXPECT_FALSE(texts.at("ru").empty()) << name;
        EXPECT_FALSE(texts.at("en").empty()) << name;
    }
}

TEST_F(ShippedTexts, PlaceholdersWhereCallersFillThem) {
    for (const auto& [key, name] : game::kTranslateKeys) {
        const std::string_view n = name;
        const bool filled = n.ends_with("_n_times") || n == "Nothing_to_do_n_sec" || n == "Free_gems" ||
                            n == "Planet_level_desc" || n == "HouseAd_Reward_in" || n == "HouseAd_Close_in" ||
                            n == "Hours_count" || n == "Level_number" || n == "Level_short" || n == "Cats_count";
        for (const std::string& text : {Ru(key), En(key)}) {
            EXPECT_EQ(text.find("{0}") != std::string::npos, filled) << name << ": " << text;
            EXPECT_EQ(text.find("{1}"), std::string::npos) << name;
        }
    }
}

TEST_F(ShippedTexts, FixedTextsStayAsWritten) {
    struct Row {
        TranslateKey key;
        const char* ru;
        const char* en;
    };
    const Row rows[] = {
        {TranslateKey::not_save, "Ошибка сохранения:", "Save error:"},
        {TranslateKey::Not_enough_space, "16/16 \n Не хватает места!", "16/16 \n Not enough space!"},
        {TranslateKey::Free_gems, "Посмотрите видео и заберите {0} {0:кристалл|кристалла|кристаллов}!",
         "Watch the video and collect {0} {0:gem|gems}!"},
        {TranslateKey::Planet_level_desc, "Котики на планете приносят на {0}% больше дохода!",
         "Cats on this planet earn {0}% more!"},
        {TranslateKey::Merge_cats_n_times, "Соединить котиков {0} {0:раз|раза|раз}", "Merge cats {0} {0:time|times}"},
        {TranslateKey::Mission_notification, "Миссия выполнена!", "Mission complete!"},
        {TranslateKey::Coins_are_doubled, "Монеты удвоены!", "Coins are doubled!"},
        {TranslateKey::Loading, "Загрузка…", "Loading…"},
        {TranslateKey::VisitStore, "Поставить лайк?", "Leave us a like?"},
        {TranslateKey::P1_R1_I0, "Котик", "Cat"},
        {TranslateKey::Titan1, "Мяурлин", "Meowrlin"},
        {TranslateKey::Planet1, "Кэтвор", "Catwor"},
        {TranslateKey::Hours, "Час", "Hour"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Ru(r.key), r.ru) << game::TranslateKeyName(r.key);
        EXPECT_EQ(En(r.key), r.en) << game::TranslateKeyName(r.key);
    }
    const std::string privacy = En(TranslateKey::Privacy_text);
    const auto gap = privacy.find("\n\n\n");
    ASSERT_NE(gap, std::string::npos);
    EXPECT_GT(gap, 0u);
    EXPECT_LT(gap + 3, privacy.size());
    EXPECT_NE(Ru(TranslateKey::Privacy_text).find("\n\n\n"), std::string::npos);
}

TEST_F(ShippedTexts, CatNamesAreDistinctWithinALanguage) {
    // The English name identifies a kind in analytics, so two kinds must never share one.
    std::set<std::string> ru, en;
    int cats = 0;
    for (const auto& [key, name] : game::kTranslateKeys) {
        const std::string_view n = name;
        // Keeps names such as P1_R1_I0 and Titan1. Planet1 also starts with P but has no _R, so it
        // is passed over.
        if (!(n.starts_with("P") && n.find("_R") != std::string_view::npos) && !n.starts_with("Titan")) continue;
        ++cats;
        EXPECT_TRUE(ru.insert(Ru(key)).second) << name << " " << Ru(key);
        EXPECT_TRUE(en.insert(En(key)).second) << name << " " << En(key);
    }
    // Guards the filter above: if renamed keys stopped matching it, the uniqueness checks would
    // quietly cover fewer than 100 names.
    EXPECT_EQ(cats, 4 * 25);
}

// Any letter of the Cyrillic block (UTF-8 lead bytes 0xD0 to 0xD3).
bool HasCyrillic(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0xD0 && c <= 0xD3) return true;
    return false;
}

TEST_F(ShippedTexts, EnglishHasNoCyrillicAndRussianNoLatinWords) {
    // Amount units (K, M, B, T, then two lower-case letters) are the same in both languages.
    const std::regex unit("^([KMBT]|[a-z]{2})$");
    const std::regex latinWord("[A-Za-z]+");
    for (const auto& [key, name] : game::kTranslateKeys) {
        if (key == TranslateKey::COLLECTION || key == TranslateKey::Buy_planet_4) continue;  // no entry: the key's name
        EXPECT_FALSE(HasCyrillic(En(key))) << name << ": " << En(key);
        // Markup is not read.
        const std::string shown = std::regex_replace(Ru(key), std::regex("<[^>]*>"), "");
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), latinWord); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(std::regex_match(it->str(), unit)) << name << ": '" << it->str() << "' in " << Ru(key);
    }
}

TEST_F(ShippedTexts, RussianAddressesThePlayerFormally) {
    // The informal "ты" and its imperatives ("Купи", "Объединяй") slipped in beside "вы".
    const std::set<std::string> informal = {"ты", "тебя", "тебе", "твой", "твои", "твоих", "Купи", "Объединяй", "заселяй"};
    for (const auto& [key, name] : game::kTranslateKeys) {
        const std::string text = Ru(key);
        std::string word;
        // Words are runs of letters: Cyrillic ones are all bytes above ASCII.
        for (size_t i = 0; i <= text.size(); ++i) {
            const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
            if (c >= 0x80 || std::isalpha(c)) {
                word += static_cast<char>(c);
                continue;
            }
            EXPECT_FALSE(informal.count(word)) << name << ": '" << word << "' in " << text;
            word.clear();
        }
    }
}

TEST(TableExplains, TellsTextsBuiltFromTheTableFromHardCodedOnes) {
    struct Case { const char* lang; const char* text; bool explained; };
    const Case cases[] = {
        {"ru", "Вкл", true},
        {"ru", "209<size=20> мон/с</size>", true},
        {"ru", "2.8 с => 2 с", true},
        {"ru", "Посмотрите видео и заберите 5 кристаллов!", true},
        {"ru", "Кэтвор\n<size=30>3 ур.</size>", true},
        {"ru", "1.5K", true},
        {"ru", "Реклама\nAdMob", true},
        {"ru", "ON", false},
        {"ru", "209<size=20> c/sec</size>", false},
        {"ru", "4 Level", false},
        {"ru", "Кэтвор\n 3 lvl", false},
        {"ru", "Вклад", false},  // a table word inside a longer word explains nothing
        {"ru", "\xE2\x96\xB6", true},  // a mark, no letter
        {"ru", "English", true},
        {"en", "Off", true},
        {"en", "2 hours", true},
        {"en", "Выкл", false},
    };
    for (const auto& c : cases) {
        TranslationScene s("en", c.lang);
        s.Frame();
        EXPECT_EQ(s.translation->Explains(c.text), c.explained) << c.lang << " '" << c.text << "'";
    }
}

}  // namespace
