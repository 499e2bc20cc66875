/*
 * Checks how settings JSON turns into a Settings value. The shipped file goes through Load from
 * disk, while small inline texts go through Parse, whose second argument is the name that error
 * messages carry. A refusal shows as a result that tests false plus a filled error string, so the
 * failing cases look at both.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/services/Settings.h"

using game::Settings;

TEST(SettingsTest, ShippedFileLoadsWithItsAddresses) {
    std::string error;
    auto settings = Settings::Load(Settings::PathIn(std::string(CATORIUM_SOURCE_DIR) + "/assets"), &error);
    ASSERT_TRUE(settings) << error;
    for (const std::string* url : {&settings->timeUrl, &settings->siteUrl, &settings->appUrl, &settings->policyUrl}) {
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    }
    // No remote configuration service yet: the game runs on its defaults (and --remote-config).
    EXPECT_EQ(settings->remoteConfigUrl, "");
}

TEST(SettingsTest, ReadsNestedAdIdsAndLeavesAbsentKeysEmpty) {
    auto settings = Settings::Parse(R"({"timeUrl": "https://example.org/", "ads": {"yandex": {"banner": "R-M-1-2"}}})", "t");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->timeUrl, "https://example.org/");
    EXPECT_EQ(settings->yandexBannerId, "R-M-1-2");
    EXPECT_EQ(settings->adMobRewardedId, "");
    EXPECT_EQ(settings->siteUrl, "");
    // A time request never waits forever, even when the file leaves the limits out.
    EXPECT_GT(settings->timeConnectTimeoutSeconds, 0);
    EXPECT_GT(settings->timeTimeoutSeconds, 0);
}

TEST(SettingsTest, BadFilesAreRefusedWithAMessageNamingTheKey) {
    struct Case { const char* text; const char* mention; };
    const Case cases[] = {
        {"{ nope", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"timeUrl": 5})", "timeUrl"},
        {R"({"siteUrl": "file:///etc/passwd"})", "siteUrl"},
        {R"({"ads": []})", "ads"},
        {R"({"ads": {"admob": {"rewarded": 1}}})", "ads.admob.rewarded"},
        {R"({"timeRequest": {"timeoutSeconds": 0}})", "timeRequest.timeoutSeconds"},
        {R"({"timeRequest": {"connectTimeoutSeconds": "5"}})", "timeRequest.connectTimeoutSeconds"},
        {R"({"timeRequest": {"caBundle": false}})", "timeRequest.caBundle"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps the message of an earlier refusal from satisfying the
        // checks of a later one.
        std::string error;
        EXPECT_FALSE(Settings::Parse(c.text, "settings.json", &error)) << c.text;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
    }
    // A path that can't be opened must end in the same kind of refusal; only the presence of a
    // message is checked, not its wording.
    std::string error;
    EXPECT_FALSE(Settings::Load("/nonexistent/settings.json", &error));
    EXPECT_FALSE(error.empty());
}
