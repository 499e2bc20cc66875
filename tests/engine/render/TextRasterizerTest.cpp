/*
 * Renders text requests into pictures and checks their size, where their ink lies and which
 * colours it has. The fonts are those found on the machine, so sizes are mostly compared as ratios
 * between pictures and not with exact pixel counts. One rasterizer serves the whole fixture, so
 * its cache and limits outlive each test: a test that changes the limits sets them back, and
 * render counts are compared with a value taken just before. Empty or unusable input shows up as a
 * null picture and a zero size.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/text/FontLocator.h"
#include "engine/render/text/TtfTextRasterizer.h"

using namespace engine;

namespace {

TextRun MakeRun(const std::string& text) {
    TextRun run;
    run.text = text;
    return run;
}

// One run at font size 24. A maxWidth of 0 sets no limit, so lines break just at newlines.
TextLayoutRequest Plain(const std::string& text, int maxWidth = 0) {
    TextLayoutRequest r;
    r.text.runs.push_back(MakeRun(text));
    r.fontSize = 24;
    r.maxWidth = maxWidth;
    return r;
}

// Columns [first, last] holding any pixel with alpha, or {-1, -1}.
std::pair<int, int> InkColumns(const Picture& p, int y0 = 0, int y1 = -1) {
    // A negative y1 stands for the bottom of the picture.
    if (y1 < 0) y1 = p.height();
    int first = -1, last = -1;
    // Columns are visited from left to right and one inked pixel settles a column. Alpha of 0x40
    // or less is passed over, so the faint rim of smoothed letters does not count as ink.
    for (int x = 0; x < p.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if ((p.At(x, y) >> 24) > 0x40) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Asks for the exact colour at alpha above 0xC0. Faint edge pixels are left out, so a match comes
// from the body of a letter or its outline.
bool HasInkOfColor(const Picture& p, uint32_t rgb) {
    for (uint32_t px : p.pixels())
        if ((px >> 24) > 0xC0 && (px & 0xFFFFFF) == rgb) return true;
    return false;
}

class TextRasterizerTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The static raw pointer takes over ownership, and
    // TearDownTestSuite deletes it; if creation fails, the check in SetUp fails each test before
    // it can use null.
    static void SetUpTestSuite() { text = TtfTextRasterizer::Create().release(); }
    static void TearDownTestSuite() {
        delete text;
        text = nullptr;
    }
    void SetUp() override { ASSERT_NE(text, nullptr) << "no font"; }
    static TtfTextRasterizer* text;
};
TtfTextRasterizer* TextRasterizerTest::text = nullptr;

TEST(FontLocatorTest, FindsSansSerifFacesWithCyrillic) {
    FontLocator::Fonts fonts = FontLocator::SansSerifWithCyrillic();
    EXPECT_FALSE(fonts.regular.empty());
    EXPECT_NE(fonts.regular, fonts.bold);
    // A private use code point near the top of Unicode. The answer must be an empty name and not a
    // face that merely comes closest.
    EXPECT_EQ(FontLocator::Match("sans-serif", 0x10FFFD), "") << "no face has this code point";
}

TEST_F(TextRasterizerTest, LatinAndCyrillicRenderVisibleInk) {
    for (const char* s : {"Coins 1.5K", "Монеты: Ёж щука"}) {
        SCOPED_TRACE(s);
        PicturePtr p = text->Render(Plain(s));
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->width(), 50);
        EXPECT_GE(p->height(), 24);
        auto [first, last] = InkColumns(*p);
        EXPECT_GE(first, 0);
        EXPECT_GT(last - first, p->width() / 2) << "ink across the label, not replacement boxes only";
        EXPECT_TRUE(HasInkOfColor(*p, 0xFFFFFF));
    }
}

TEST_F(TextRasterizerTest, SizeFollowsTextLinesAndWrapping) {
    PicturePtr shortText = text->Render(Plain("Play"));
    PicturePtr longText = text->Render(Plain("Play the game"));
    PicturePtr twoLines = text->Render(Plain("Play\nthe game"));
    PicturePtr wrapped = text->Render(Plain("Play the game with all the cats", 120));
    // A lambda called on the spot, since Plain has no parameter for the font size.
    PicturePtr bigger = [&] {
        auto r = Plain("Play");
        r.fontSize = 48;
        return text->Render(r);
    }();
    ASSERT_TRUE(shortText && longText && twoLines && wrapped && bigger);
    EXPECT_GT(longText->width(), shortText->width());
    EXPECT_GT(twoLines->height(), shortText->height() * 3 / 2);
    EXPECT_LT(twoLines->width(), longText->width());
    EXPECT_LE(wrapped->width(), 120);
    // With lines of equal height two lines stay near 2 times and fail the 2.5, while three reach
    // about 3 and pass.
    EXPECT_GT(wrapped->height(), shortText->height() * 5 / 2) << "at least three lines";
    EXPECT_GT(bigger->height(), shortText->height() * 3 / 2);

    // A word wider than the line is broken between letters instead of overflowing.
    PicturePtr word = text->Render(Plain("Суперкотоантигравитация", 100));
    ASSERT_TRUE(word);
    EXPECT_LE(word->width(), 100);
    EXPECT_GT(word->height(), shortText->height() * 3 / 2);
}

TEST_F(TextRasterizerTest, AlignmentPlacesShortLines) {
    struct Case {
        TextAlign align;
        bool leftInk, rightInk;  // where the short second line has ink
    };
    for (Case c : {Case{TextAlign::Left, true, false}, Case{TextAlign::Right, false, true},
                   Case{TextAlign::Center, false, false}}) {
        auto r = Plain("A long first line\nhi");
        r.text.hasAlign = true;  // the tag wins over the label's alignment
        r.text.align = c.align;
        // The label's own alignment is set to a different side from the tag's in each case, so a
        // rasterizer that followed the label would fail.
        r.align = TextAlign::Left == c.align ? TextAlign::Right : TextAlign::Left;
        PicturePtr p = text->Render(r);
        ASSERT_TRUE(p);
        // The bottom quarter of two lines lies within the second one, so the long first line does
        // not hide where "hi" was placed.
        auto [first, last] = InkColumns(*p, p->height() * 3 / 4, p->height());
        SCOPED_TRACE(std::to_string(first) + ".." + std::to_string(last) + " of " + std::to_string(p->width()));
        // Left means that ink starts in the first quarter, right that it ends in the last; centred
        // text does neither.
        EXPECT_EQ(first < p->width() / 4, c.leftInk);
        EXPECT_EQ(last > p->width() * 3 / 4, c.rightInk);
    }
}

TEST_F(TextRasterizerTest, RunsCarryTheirOwnColourSizeAndBold) {
    TextLayoutRequest r;
    r.fontSize = 20;
    r.color = Color::Rgb(0x00FF00);
    r.text.runs.push_back(MakeRun("Price "));
    TextRun red = MakeRun("999");
    red.color = Color::Rgb(0xFF0000);
    red.hasColor = true;
    red.bold = true;
    r.text.runs.push_back(red);
    PicturePtr p = text->Render(r);
    ASSERT_TRUE(p);
    EXPECT_TRUE(HasInkOfColor(*p, 0x00FF00));
    EXPECT_TRUE(HasInkOfColor(*p, 0xFF0000));

    // The label's font size stays 20 while the second run gets 20 * 2 = 40, so the extra height
    // comes from that run alone.
    TextLayoutRequest big = r;
    big.text.runs[1].size = 20;
    big.runSizeScale = 2;  // run sizes are 1x and scaled with the label
    PicturePtr pb = text->Render(big);
    ASSERT_TRUE(pb);
    EXPECT_GT(pb->height(), p->height() * 3 / 2);
}

TEST_F(TextRasterizerTest, OutlineSitsBehindTheFill) {
    auto r = Plain("Hi");
    r.fontSize = 40;
    r.color = Color::Rgb(0xFFFFFF);
    r.outline = Color::Rgb(0x000000);
    r.outlineWidth = 3;
    PicturePtr outlined = text->Render(r);
    PicturePtr plain = text->Render(Plain("Hi"));
    ASSERT_TRUE(outlined && plain);
    EXPECT_TRUE(HasInkOfColor(*outlined, 0x000000));
    EXPECT_TRUE(HasInkOfColor(*outlined, 0xFFFFFF)) << "the fill is not covered by the outline";
    // Measure has to count the outline too, or a layout based on it would be narrower than the
    // picture.
    EXPECT_EQ(text->Measure(r).x, static_cast<float>(outlined->width()));
}

TEST_F(TextRasterizerTest, UnchangedRequestsComeFromTheCache) {
    auto r = Plain("Cached label");
    PicturePtr first = text->Render(r);
    long long renders = text->renders();
    // Compares pointers: the cache returns the same picture object and not an equal one, and the
    // render count stays put.
    EXPECT_EQ(text->Render(r), first);
    EXPECT_EQ(text->renders(), renders);
    r.color = Color::Rgb(0xFF0000);
    EXPECT_NE(text->Render(r), first) << "any change of the request is a new picture";

    // Measured before the first render, so the size cannot come from a finished picture of the
    // same text.
    Vec2 m = text->Measure(Plain("Not yet drawn"));
    PicturePtr drawn = text->Render(Plain("Not yet drawn"));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(m, Vec2(static_cast<float>(drawn->width()), static_cast<float>(drawn->height())));

    // With room for two entries the third render has to push one out. The limits go back
    // afterwards because later tests share this rasterizer.
    text->SetCacheLimits(2, 1u << 30);
    text->Render(Plain("one"));
    text->Render(Plain("two"));
    text->Render(Plain("three"));
    EXPECT_EQ(text->cacheEntries(), 2u);
    text->SetCacheLimits(512, 48u << 20);
}

TEST_F(TextRasterizerTest, PicturesNobodyAsksForLeaveTheCache) {
    // Pictures not asked for within 300 ms may go; the 400 ms sleep takes both figures past that.
    text->SetCacheLimits(512, 48u << 20, std::chrono::milliseconds(300));
    PicturePtr shown = text->Render(Plain("12.5K"));
    text->Render(Plain("12.6K"));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Asking again renews the picture's time, so the next render clears out "12.6K" and leaves
    // this one and "12.7K".
    EXPECT_EQ(text->Render(Plain("12.5K")), shown) << "asked for again: still cached";
    text->Render(Plain("12.7K"));
    EXPECT_EQ(text->cacheEntries(), 2u) << "the figure nobody showed any more went, and what earlier tests left";
    long long renders = text->renders();
    // The count goes up by one, which proves that the picture really had been dropped.
    text->Render(Plain("12.6K"));
    EXPECT_EQ(text->renders(), renders + 1);
    text->SetCacheLimits(512, 48u << 20);

    // A fading label's old pictures go sooner than the opaque ones drawn beside it.
    auto fading = Plain("+ 54.3M");
    fading.color.a = 0.5f;
    text->Render(fading);
    std::this_thread::sleep_for(TtfTextRasterizer::kKeepFading + std::chrono::milliseconds(100));
    size_t before = text->cacheEntries();
    fading.color.a = 0.4f;
    text->Render(fading);
    // The new picture adds an entry, so an equal count means that exactly one went in exchange.
    EXPECT_EQ(text->cacheEntries(), before) << "the picture at half alpha went as the next one came";
}

TEST_F(TextRasterizerTest, OddInputNeverCrashes) {
    EXPECT_EQ(text->Render(Plain("")), nullptr);
    EXPECT_EQ(text->Render(TextLayoutRequest{}), nullptr);
    EXPECT_EQ(text->Measure(Plain("")), Vec2(0, 0));
    // Spaces and a line break leave no ink, and that gives null just as empty text does.
    EXPECT_EQ(text->Render(Plain("   \n  ")), nullptr);
    // The first stray byte announces a second one that does not follow, and the text ends in the
    // middle of a four-byte character. The readable letters must still be drawn.
    EXPECT_NE(text->Render(Plain("bad \xC3 utf8 \xF0\x9F")), nullptr);
    auto huge = Plain("x");
    huge.fontSize = 1e9f;
    huge.outlineWidth = -5;
    huge.outline = Color::Black();
    EXPECT_NE(text->Render(huge), nullptr);
    auto narrow = Plain("wrap me", 1);  // narrower than any letter: one letter per line
    PicturePtr p = text->Render(narrow);
    ASSERT_NE(p, nullptr);
    // Six letters, one to a line, make at least six lines, so the height must pass five times the
    // font size, 120 pixels.
    EXPECT_GT(p->height(), 24 * 5);
}

TEST(TtfTextRasterizerCreate, MissingFontFileIsAnErrorNotACrash) {
    Log::SetEcho(false);
    EXPECT_EQ(TtfTextRasterizer::Create("/nonexistent/font.ttf", ""), nullptr);
    // Create turns a missing font into null, while the constructor leaves an object with ok()
    // false. Calls on that object must still answer with no picture and a zero size.
    TtfTextRasterizer broken("/nonexistent/font.ttf", "");
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.Render(Plain("text")), nullptr);
    EXPECT_EQ(broken.Measure(Plain("text")), Vec2(0, 0));
    Log::SetEcho(true);
}

}  // namespace
