/*
 * Writes preferences through one PreferenceStore and reads them back through another on the same
 * path, so that a check after reopening sees what reached the disk and not what was still in
 * memory. The fixture gives each test a temporary directory of its own, and PathIn turns that into
 * the path of the store. The cases go from typed round trips and defaults to input the store must
 * survive: damaged files, entries of types it does not hold, and a save that cannot succeed.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "TempDir.h"
#include "engine/core/Log.h"

using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The echo switch is static and outlasts the test, so TearDown turns it on again for whatever
    // runs next in the process.
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
    std::string Path() const { return PreferenceStore::PathIn(dir.path()); }
    TempDir dir;
};

}  // namespace

TEST_F(PreferenceStoreTest, ValuesAndTheirTypesSurviveARestart) {
    // 2^60 + 1 needs 61 significant bits and a double has 53, so integers passed through a double
    // would come back as 2^60.
    const int64_t big = (int64_t{1} << 60) + 1;  // not representable as a double
    {
        PreferenceStore prefs(Path());
        prefs.SetInt("launches", big);
        prefs.SetInt("negative", -7);
        prefs.SetDouble("volume", 3.0);
        prefs.SetDouble("ratio", 0.1);
        prefs.SetString("name", "Мурзик \"the\" cat");
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
        // No Save(): the destructor writes what is unsaved.
    }
    PreferenceStore prefs(Path());
    EXPECT_EQ(prefs.GetInt("launches"), big);
    EXPECT_EQ(prefs.GetInt("negative"), -7);
    EXPECT_EQ(prefs.GetDouble("volume", -1), 3.0);
    EXPECT_EQ(prefs.GetInt("volume", -1), -1) << "an integral double must stay a double";
    EXPECT_EQ(prefs.GetDouble("ratio"), 0.1);
    EXPECT_EQ(prefs.GetString("name"), "Мурзик \"the\" cat");
    EXPECT_FALSE(prefs.HasKey("gone"));
    // Loading is not a change: a store that has just been opened has nothing to write.
    EXPECT_FALSE(prefs.dirty());

    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    // The temporary store reads the file again, so the missing key proves that Save() wrote the
    // empty state.
    EXPECT_FALSE(PreferenceStore(Path()).HasKey("launches"));
}

TEST_F(PreferenceStoreTest, WrongTypeOrMissingKeyGivesTheDefault) {
    PreferenceStore prefs(Path());
    prefs.SetInt("i", 5);
    prefs.SetDouble("d", 2.5);
    prefs.SetString("s", "12");
    // Nothing is converted between types: 5 is not read as 5.0, 2.5 is not cut to 2, and the text
    // "12" is not parsed. The defaults differ from the stored values, so a conversion would show.
    EXPECT_EQ(prefs.GetDouble("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i", "def"), "def");
    EXPECT_EQ(prefs.GetInt("d", -1), -1);
    EXPECT_EQ(prefs.GetString("d", "def"), "def");
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetDouble("s", -1), -1);
    EXPECT_EQ(prefs.GetInt("absent", 42), 42);

    prefs.SetString("i", "now text");  // a Set replaces the type too
    EXPECT_EQ(prefs.GetString("i"), "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);

    // NaN and infinity are refused, and the earlier 2.5 stays.
    prefs.SetDouble("d", std::numeric_limits<double>::quiet_NaN());
    prefs.SetDouble("d", INFINITY);
    EXPECT_EQ(prefs.GetDouble("d"), 2.5);
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The binary row gives its length, 4, because the literal begins with a zero byte, where a
    // string built from the bare pointer would end. A file of zero bytes counts as damaged, not as
    // a new store.
    const std::pair<const char*, std::string> files[] = {
        {"truncated", "{\"launches\": 3, \"na"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (const auto& [label, bytes] : files) {
        SCOPED_TRACE(label);
        TempDir fresh;
        const std::string path = PreferenceStore::PathIn(fresh.path());
        TempDir::Write(path, bytes);
        {
            PreferenceStore prefs(path);
            EXPECT_FALSE(prefs.HasKey("launches"));
            ASSERT_FALSE(prefs.movedAsidePath().empty());
            EXPECT_EQ(TempDir::Read(prefs.movedAsidePath()), bytes);
            prefs.SetInt("launches", 1);
            ASSERT_TRUE(prefs.Save());
            EXPECT_EQ(TempDir::Read(prefs.movedAsidePath()), bytes) << "the damaged copy must be kept";
        }
        EXPECT_EQ(PreferenceStore(path).GetInt("launches"), 1);
    }
}

TEST_F(PreferenceStoreTest, UnsupportedEntriesAreSkippedNotFatal) {
    // The value of "f" is 2^64 - 1, above the int64_t limit of 2^63 - 1; it is dropped, neither
    // wrapped nor turned into a double.
    TempDir::Write(Path(), R"({"a": 1, "b": [1], "c": {"x": 1}, "d": true, "e": null, "f": 18446744073709551615})");
    PreferenceStore prefs(Path());
    EXPECT_EQ(prefs.GetInt("a"), 1);
    for (const char* key : {"b", "c", "d", "e", "f"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_TRUE(prefs.movedAsidePath().empty());
}

TEST_F(PreferenceStoreTest, FailedSaveReportsAndKeepsTheChanges) {
    // A regular file stands where a directory is needed, so the save fails whatever rights the
    // test runs with.
    TempDir::Write(dir / "blocker", "x");
    PreferenceStore prefs(PreferenceStore::PathIn(dir / "blocker"));
    prefs.SetInt("launches", 2);
    std::string error;
    EXPECT_FALSE(prefs.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.GetInt("launches"), 2);
}
