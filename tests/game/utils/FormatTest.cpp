#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "game/utils/Extension.h"
#include "game/utils/GameUtils.h"

using game::Extension;
using game::GameUtils;

TEST(FormatPriceTest, ShortFormTable) {
    // showDouble allows up to two decimals once a unit applies. Without it the scaled value is
    // rounded to a whole number, so 1500 becomes 2K instead of 1.5K.
    struct Case { double value; bool showDouble; const char* text; };
    const Case cases[] = {
        {0, true, "0"},
        {999, true, "999"},
        {999.4, true, "999"},
        {999.5, true, "1000"},
        {999.5, false, "1000"},
        {12.5, true, "13"},  // halves away from zero below 1000 too
        {1000, true, "1K"},
        {1500, true, "1.5K"},
        {1500, false, "2K"},
        {1125, true, "1.13K"},  // an exact half rounds up, not to even
        {1234567, true, "1.23M"},
        {2000000, true, "2M"},
        {1050000, true, "1.05M"},
        {10000000, true, "10M"},  // trailing zeros go, the integer's zero stays
        {999999, true, "1000K"},  // the unit does not carry over
        {3.25e9, true, "3.25B"},
        {7e12, true, "7T"},
        {1e15, true, "1aa"},
        {1e15, false, "1aa"},
        {2.5e18, true, "2.5ab"},
        {1e90, true, "1az"},
        {1e93, true, "1ba"},
        {-5000, true, "-5000"},
    };
    // Letter pairs count up in steps of 1000 from aa at 1e15. 1e90 is 25 steps further, giving az,
    // and 1e93 is the 26th, which moves the first letter on to ba. Negative amounts get no unit.
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtils::FormatPrice(c.value, c.showDouble), c.text) << c.value << " " << c.showDouble;
    }
}

TEST(FormatPriceTest, ExtremeValuesGiveTextNotHang) {
    EXPECT_EQ(GameUtils::FormatPrice(std::numeric_limits<double>::quiet_NaN(), true), "0");
    // Infinity divided by 1000 is still infinity, so scaling down until the value is small would
    // never end. Only some text is required here, not a particular one.
    EXPECT_FALSE(GameUtils::FormatPrice(std::numeric_limits<double>::infinity(), true).empty());
    std::string top = GameUtils::FormatPrice(std::numeric_limits<double>::max(), true);
    // The largest double is about 1.7977e308, or 179.77 times 1e306. That is 97 steps after aa: 3
    // * 26 + 19, hence d and t.
    EXPECT_EQ(top, "179.77dt");
}

TEST(FormatNumberToDigitsTest, Table) {
    struct Case { double number; bool format; const char* unit; const char* text; };
    const Case cases[] = {
        {1.5, true, "K", "1.5K"},
        {2.0, true, "", "2"},
        {0.125, true, "", "0.13"},
        {1.004, true, "", "1"},
        {12.30, true, " s", "12.3 s"},
        {2.5, false, "M", "3M"},
        {-2.5, false, "", "-3"},
        {-0.001, true, "", "0"},
        {0.4, false, "", "0"},
    };
    // The unit is appended as given, including its leading space. -0.001 rounds to zero and must
    // lose its minus sign as well.
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtils::FormatNumberToDigits(c.number, c.format, c.unit), c.text) << c.number;
    }
}

TEST(ShortNumberTest, NoiseOfFloatsAndSumsGoes) {
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {static_cast<double>(2.7999997f), 3, "2.8"},
        {static_cast<double>(0.1f), 3, "0.1"},
        {1211116.4800000002, 2, "1211116.48"},
        {2, 3, "2"},
        {0.0004, 3, "0"},
        {-0.0004, 3, "0"},
        {-1.25, 2, "-1.25"},
        {1e300, 2, "1e+300"},
        {std::numeric_limits<double>::infinity(), 2, "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameUtils::ShortNumber(c.value, c.decimals), c.text) << c.value;
}

TEST(ParseDateTest, WebDatesAreReadAsUniversalTime) {
    using namespace std::chrono;
    struct Case { const char* text; sys_seconds instant; };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", sys_days{1994y / November / 6} + 8h + 49min + 37s},
        {"Thu, 29 Feb 2024 23:59:59 GMT", sys_days{2024y / February / 29} + 23h + 59min + 59s},
        {"Thu, 01 Jan 1970 00:00:00 GMT", sys_seconds{}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto parsed = Extension::ParseDate(c.text, &error);
        // Has to be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(parsed) << c.text << ": " << error;
        EXPECT_EQ(*parsed, c.instant) << c.text;
        // Formatting must give back the very same text, so the two functions are tested as exact
        // inverses on these dates.
        EXPECT_EQ(Extension::FormatDate(*parsed), c.text);
    }
}

TEST(ParseDateTest, AnyOtherFormFailsWithAReason) {
    const char* bad[] = {
        "",
        "Sun, 06 Nov 1994 08:49:37 UTC",
        "Sun, 6 Nov 1994 08:49:37 GMT",
        "Sunday, 06-Nov-94 08:49:37 GMT",
        "Sun Nov  6 08:49:37 1994",
        "1994-11-06T08:49:37Z",
        "Mon, 06 Nov 1994 08:49:37 GMT",  // wrong day name for the date
        "sun, 06 nov 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 1994 08:60:37 GMT",
        "Fri, 29 Feb 2023 10:00:00 GMT",
        "Sun, 06 Foo 1994 08:49:37 GMT",
        "Sun, 0x Nov 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 08:49:37 GMT ",
        "Sun, 06 Nov 1994 08:49:-7 GMT",
        // Real days the clock cannot hold.
        "Fri, 31 Dec 9999 23:59:59 GMT",
        "Sat, 12 Apr 2262 00:00:00 GMT",
        "Sat, 01 Jan 1600 00:00:00 GMT",
        "Tue, 21 Sep 1677 00:00:00 GMT",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Extension::ParseDate(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The explicit length of 29 carries the zero byte into the view; without it the text would end
    // at the G. The length equals that of a valid date, so a length check alone cannot reject it.
    // No error pointer is passed, as it is optional.
    EXPECT_FALSE(Extension::ParseDate(std::string_view("Sun, 06 Nov 1994 08:49:37 G\0T", 29)));
    // Dates near both limits still parse. The limits fit a signed 64-bit count of nanoseconds from
    // 1970, which runs from 21 Sep 1677, 00:12:43, to 11 Apr 2262, 23:47:16.
    EXPECT_TRUE(Extension::ParseDate("Wed, 01 Jan 2262 00:00:00 GMT"));
    EXPECT_TRUE(Extension::ParseDate("Sat, 01 Jan 1678 00:00:00 GMT"));
}
