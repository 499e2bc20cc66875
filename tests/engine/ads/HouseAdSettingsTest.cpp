/*
 * Parses ad overrides from two sources, a comma-separated list and a JSON object, and checks the
 * per-format values that result. ApplyAdsOverrides edits a map of networks in place, while Read
 * fills a single HouseAdSettings. Both return an error text that is empty on success, so the tests
 * compare with "" before they look at values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ads/HouseAdSettings.h"

using engine::ads::ApplyAdsOverrides;
using engine::ads::HouseAdSettings;
using engine::ads::ShowOutcome;
using Networks = std::map<std::string, HouseAdSettings>;

TEST(AdsSpec, ItemsSetOneFormatOneNetworkOrAll) {
    Networks n{{"admob", {}}, {"yandex", {}}};
    // The two literals join into one list, so the comma ending the first is a separator, not a
    // trailing one.
    ASSERT_EQ(ApplyAdsOverrides("admob.rewarded.fill=no,all.latency=0.5,yandex.interstitial.show=close,yandex.seconds=2,"
                           "admob.banner.height=60",
                           n),
              "");
    EXPECT_FALSE(n["admob"].rewarded.fill);
    EXPECT_TRUE(n["admob"].interstitial.fill);
    EXPECT_TRUE(n["yandex"].rewarded.fill);
    for (auto* s : {&n["admob"], &n["yandex"]})
        for (auto* f : {&s->rewarded, &s->interstitial, &s->banner}) EXPECT_EQ(f->latency, 0.5);
    EXPECT_EQ(n["yandex"].interstitial.show, ShowOutcome::Close);
    EXPECT_EQ(n["yandex"].rewarded.show, ShowOutcome::Player);
    // With no format in the path, seconds=2 sets both durations.
    EXPECT_EQ(n["yandex"].rewardedSeconds, 2);
    EXPECT_EQ(n["yandex"].interstitialSeconds, 2);
    EXPECT_EQ(n["admob"].bannerHeight, 60);
}

TEST(AdsSpec, ABadItemIsNamedAndChangesNothing) {
    const char* bad[] = {"",
                         "admob.fill",
                         "facebook.fill=no",
                         "admob.video.fill=no",
                         "admob.fill=maybe",
                         "admob.latency=-1",
                         "admob.latency=nan",
                         "admob.latency=1e9",
                         "admob.show=skip",
                         "admob.colour=red",
                         "admob.rewarded.fill.x=no",
                         "admob.fill=no,,"};
    // A fresh map for each list keeps one case from hiding another. In the last one the first item
    // is valid, yet the empty items after it reject the list.
    for (const char* list : bad) {
        Networks n{{"admob", {}}, {"yandex", {}}};
        std::string error = ApplyAdsOverrides(list, n);
        EXPECT_FALSE(error.empty()) << list;
        EXPECT_TRUE(n["admob"].rewarded.fill) << list;
    }
    Networks n{{"admob", {}}};
    EXPECT_NE(ApplyAdsOverrides("admob.fill=no,admob.show=skip", n).find("'admob.show=skip'"), std::string::npos);
    EXPECT_TRUE(n["admob"].rewarded.fill) << "the good first item is not kept either";
}

TEST(HouseAdSettings, ReadsTheSettingsObjectWithFormatOverrides) {
    HouseAdSettings s;
    // Top-level values reach every format, then a nested object overrides its own: the banner gets
    // latency 0.25, while the interstitial replaces fill and show.
    auto json = nlohmann::json::parse(R"({"fill": true, "latency": 0.25, "show": "reward", "rewardedSeconds": 7,
                                          "bannerHeight": 64, "interstitial": {"fill": false, "show": "fail"}})");
    ASSERT_EQ(s.Read(json, "ads.admob.house"), "");
    EXPECT_TRUE(s.rewarded.fill);
    EXPECT_FALSE(s.interstitial.fill);
    EXPECT_EQ(s.interstitial.show, ShowOutcome::Fail);
    EXPECT_EQ(s.rewarded.show, ShowOutcome::Reward);
    EXPECT_EQ(s.banner.latency, 0.25);
    EXPECT_EQ(s.rewardedSeconds, 7);
    // The JSON names only the rewarded duration, so 7 must not spill over here.
    EXPECT_EQ(s.interstitialSeconds, 3);
    EXPECT_EQ(s.bannerHeight, 64);

    // Wrong value types, a format that is no object and a root that is an array must each report
    // the path passed in.
    for (const char* text : {R"({"fill": "perhaps"})", R"({"latency": "soon"})", R"({"rewarded": 3})", R"([1])"}) {
        HouseAdSettings t;
        std::string error = t.Read(nlohmann::json::parse(text), "ads.yandex.house");
        EXPECT_NE(error.find("ads.yandex.house"), std::string::npos) << text << ": " << error;
    }
}
