#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/art/ArtContactSheet.h"
#include "game/art/ArtLibrary.h"
#include "game/art/CatArt.h"
#include "game/art/Painter.h"

namespace {

using game::ArtLibrary;

// Pixels hold alpha in the top byte, followed by red, green and blue.
uint8_t Alpha(uint32_t px) { return static_cast<uint8_t>(px >> 24); }

// Share of pixels where any channel (alpha included) differs by more than 40.
double DifferentShare(const engine::Picture& a, const engine::Picture& b) {
    size_t differ = 0;
    // Walks the pixels of the first picture and reads the second at the same index, so both must
    // have the same size and must not be empty. The break makes a pixel count once, however many
    // channels differ.
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        uint32_t x = a.pixels()[i], y = b.pixels()[i];
        for (int s = 0; s < 32; s += 8)
            if (std::abs(static_cast<int>((x >> s) & 0xFF) - static_cast<int>((y >> s) & 0xFF)) > 40) {
                ++differ;
                break;
            }
    }
    return static_cast<double>(differ) / static_cast<double>(a.pixels().size());
}

double OpaqueShare(const engine::Picture& p) {
    size_t n = 0;
    // The comparison adds 1 or 0 per pixel. The limit of 200 leaves out soft edges and translucent
    // parts.
    for (uint32_t px : p.pixels()) n += Alpha(px) > 200;
    return static_cast<double>(n) / static_cast<double>(p.pixels().size());
}

TEST(Painter, PremultipliedPixelsBecomeStraight) {
    struct Case {
        uint32_t premultiplied, straight;
    } cases[] = {
        {0x00000000u, 0x00000000u},  // transparent stays zero
        {0x00102030u, 0x00000000u},  // junk colour under zero alpha is dropped
        {0xFF336699u, 0xFF336699u},  // opaque is unchanged
        {0x80402010u, 0x80804020u},  // half transparent: colour divided by alpha
        {0x40404040u, 0x40FFFFFFu},  // full-intensity white at quarter alpha
    };
    // For 0x80402010, alpha is 128 and red is 64: 64 * 255 / 128 = 127.5, which rounds to 128 or
    // 0x80. Green 32 gives 63.75, so 0x40, and blue 16 gives 31.9, so 0x20.
    for (const Case& c : cases) EXPECT_EQ(game::Painter::ToStraight(c.premultiplied), c.straight) << std::hex << c.premultiplied;
}

TEST(Painter, PictureHoldsStraightAlphaOfWhatWasPainted) {
    game::Painter p(4, 4);
    // Cairo keeps premultiplied colour, so this is stored as about alpha 128, red 128, green 64,
    // blue 0. Turned back to straight colour, red is 255 and green about 128. The division doubles
    // green's rounding error, hence the wider tolerance below.
    cairo_set_source_rgba(p.cr(), 1, 0.5, 0, 0.5);
    cairo_paint(p.cr());
    engine::PicturePtr pic = p.ToPicture("half");
    uint32_t px = pic->At(2, 1);
    EXPECT_NEAR(static_cast<int>(px >> 24), 128, 1);
    EXPECT_EQ((px >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>((px >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(px & 0xFF, 0u);
    EXPECT_EQ(pic->name(), "half");
    EXPECT_FLOAT_EQ(pic->pixelsPerUnit(), 50.f);
}

TEST(CatArt, EveryKindOfAPlanetLooksDifferent) {
    ArtLibrary art;
    for (int planet = 0; planet < 4; ++planet) {
        std::vector<engine::PicturePtr> cats;
        // Kind 24 is left out: those cats are larger, as the size table further down shows for
        // planet 2, and DifferentShare needs equal sizes.
        for (int k = 0; k < 24; ++k) cats.push_back(art.Get("cat_p" + std::to_string(planet) + "_k" + std::to_string(k)));
        for (size_t i = 0; i < cats.size(); ++i)
            for (size_t j = i + 1; j < cats.size(); ++j)
                EXPECT_GT(DifferentShare(*cats[i], *cats[j]), 0.04) << "planet " << planet << " kinds " << i << " and " << j;
    }
}

// Share of pixels inside one outline and outside the other: a recolour shares its outline.
double ShapeDifference(const engine::Picture& a, const engine::Picture& b) {
    size_t differ = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) differ += (Alpha(a.pixels()[i]) > 128) != (Alpha(b.pixels()[i]) > 128);
    return static_cast<double>(differ) / static_cast<double>(a.pixels().size());
}

TEST(CatArt, NoKindOfAPlanetIsARecolourOfTheSameKindElsewhere) {
    ArtLibrary art;
    for (int k = 0; k < 25; ++k)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                auto x = art.Get("cat_p" + std::to_string(a) + "_k" + std::to_string(k));
                auto y = art.Get("cat_p" + std::to_string(b) + "_k" + std::to_string(k));
                EXPECT_GT(DifferentShare(*x, *y), 0.04) << "kind " << k << " planets " << a << " and " << b;
                EXPECT_GT(ShapeDifference(*x, *y), 0.02) << "kind " << k << " planets " << a << " and " << b;
            }
}

// Mean colour of the pictures' opaque pixels.
engine::Color MeanColour(const std::vector<engine::PicturePtr>& pictures) {
    double r = 0, g = 0, b = 0, n = 0;
    for (const auto& pic : pictures)
        for (uint32_t px : pic->pixels())
            if (Alpha(px) > 200) r += (px >> 16) & 0xFF, g += (px >> 8) & 0xFF, b += px & 0xFF, ++n;
    return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255), 1};
}

double Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The dusty red world's globe is drawn in its cats' colours, and so is the icy one's.
TEST(PlanetArt, TheDustAndTheIcePlanetsLookLikeTheirCats) {
    ArtLibrary art;
    auto cats = [&](int p) {
        std::vector<engine::PicturePtr> out;
        for (int k = 0; k < 24; ++k) out.push_back(art.Get("cat_p" + std::to_string(p) + "_k" + std::to_string(k)));
        return MeanColour(out);
    };
    const engine::Color dust = cats(1), ice = cats(2);
    const engine::Color dustGlobe = MeanColour({art.Get("planet_1")}), iceGlobe = MeanColour({art.Get("planet_2")});
    EXPECT_LT(Distance(dustGlobe, dust), Distance(dustGlobe, ice));
    EXPECT_LT(Distance(iceGlobe, ice), Distance(iceGlobe, dust));
}

TEST(CatArt, BlinkShutsOnlyTheEyes) {
    ArtLibrary art;
    auto open = art.Get("cat_p1_k7"), shut = art.Get("cat_p1_k7_blink");
    double share = DifferentShare(*open, *shut);
    // The lower limit, about 42 of 20736 pixels, shows that the eyes did change. The upper one,
    // about 1037, would be passed if the blink picture were drawn with other fur or in another
    // pose.
    EXPECT_GT(share, 0.002);
    EXPECT_LT(share, 0.05);
}

TEST(ArtLibrary, SizesAndCornersFitTheirUse) {
    ArtLibrary art;
    struct Case {
        const char* name;
        int w, h;
        bool opaque;  // backgrounds fill the screen; sprites have clear corners
    } cases[] = {
        {"cat_p0_k0", 144, 144, false},    {"cat_p2_k24", 300, 300, false}, {"room_p0_r0", 540, 960, true},
        {"room_p3_r4", 540, 960, true},    {"planet_1", 400, 400, false},   {"planet_1_locked", 400, 400, false},
        {"box", 128, 128, false},          {"box_mission", 128, 128, false}, {"icon_coins", 112, 112, false},
        {"button_green", 160, 80, false},  {"panel", 192, 192, false},     {"fx_spin_0", 400, 400, false},
    };
    for (const Case& c : cases) {
        auto pic = art.Get(c.name);
        ASSERT_TRUE(pic) << c.name;
        EXPECT_EQ(pic->width(), c.w) << c.name;
        EXPECT_EQ(pic->height(), c.h) << c.name;
        // The four corner pixels. The last column and row are at width - 1 and height - 1. Alpha
        // must be exactly 255 or 0, so a sprite whose soft edge touches a corner fails.
        for (auto [x, y] : {std::pair{0, 0}, {c.w - 1, 0}, {0, c.h - 1}, {c.w - 1, c.h - 1}})
            EXPECT_EQ(Alpha(pic->At(x, y)), c.opaque ? 255 : 0) << c.name << " at " << x << "," << y;
    }
}

TEST(ArtLibrary, EveryNamedPictureHasContent) {
    ArtLibrary art;
    std::vector<std::string> names = ArtLibrary::UiNames();
    for (const std::string& n : ArtLibrary::PlanetNames(3)) names.push_back(n);
    for (const std::string& n : names) {
        ASSERT_TRUE(art.Knows(n)) << n;
        auto pic = art.Get(n);
        ASSERT_TRUE(pic) << n;
        EXPECT_EQ(pic->name(), n);
        // The last frames of a burst are nearly faded and the medal's light is see-through by
        // design, so only ask them for some ink.
        double need = n.rfind("fx_", 0) == 0 || n == "achieve_shine" ? 0.0 : 0.08;
        size_t inked = 0;
        for (uint32_t px : pic->pixels()) inked += Alpha(px) > 20;
        EXPECT_GT(static_cast<double>(inked) / static_cast<double>(pic->pixels().size()), std::max(need, 0.005)) << n;
        if (need > 0) {
            EXPECT_GT(OpaqueShare(*pic), 0.04) << n;
        }
    }
}

TEST(ArtLibrary, PaintsOnceAndOnlyWhatIsNeeded) {
    ArtLibrary art;
    EXPECT_EQ(art.PaintedCount(), 0u);
    auto a = art.Get("cat_p0_k3");
    EXPECT_EQ(art.Get("cat_p0_k3"), a);
    // Handed out with its size, painted when its pixels are first read.
    EXPECT_EQ(a->width(), 144);
    // Asking for the name and the width must not paint. Reading the pixels on the next line does,
    // and raises the count to one.
    EXPECT_EQ(art.PaintedCount(), 0u);
    EXPECT_FALSE(a->pixels().empty());
    EXPECT_EQ(art.PaintedCount(), 1u);
    art.WarmPlanet(0);
    // The cat painted above belongs to planet 0, so warming the planet must count it once and not
    // paint it again.
    EXPECT_EQ(art.PaintedCount(), ArtLibrary::PlanetNames(0).size());
}

TEST(ArtLibrary, KnownSizesMatchThePaintedPictures) {
    std::vector<std::string> names = ArtLibrary::UiNames();
    for (int p = 0; p < 4; ++p)
        for (const std::string& n : ArtLibrary::PlanetNames(p)) names.push_back(n);
    size_t deferred = 0;
    ArtLibrary art;
    for (const std::string& n : names) {
        // A width of 0 means that the size is not known in advance. Such a picture cannot be
        // handed out unpainted and is left out of this check.
        auto [w, h] = ArtLibrary::SizeOf(n);
        if (w == 0) continue;  // painted when asked for
        ++deferred;
        auto pic = art.Get(n);
        ASSERT_EQ(pic->width(), w) << n;
        // A painter of another size would leave the picture blank (and log it).
        size_t inked = 0;
        for (uint32_t px : pic->pixels()) inked += (px >> 24) != 0;
        EXPECT_GT(inked, 0u) << n;
    }
    // Guards the loop above: if SizeOf lost track of most names, they would be skipped and the
    // test would pass without checking much.
    EXPECT_GT(deferred, names.size() * 9 / 10);
}

TEST(ArtLibrary, WorkerPaintsAheadWhatWasHandedOut) {
    ArtLibrary art;
    // Handed out before the worker is switched on. It must still be painted ahead, just like the
    // cat requested afterwards and the warmed planet.
    auto early = art.Get("room_p1_r2");
    art.SetPaintAhead(true);
    auto later = art.Get("cat_p1_k7");
    art.WarmPlanet(2);
    // Waits for the queued painting to finish. Without it the painted() checks below would race
    // with the worker.
    art.DrainPainting();
    EXPECT_TRUE(early->painted());
    EXPECT_TRUE(later->painted());
    EXPECT_TRUE(art.Get("room_p2_r4")->painted());
    // The worker's pixels are the ones the main thread would paint.
    ArtLibrary plain;
    // This library has no worker, so reading its pixels paints them on the calling thread.
    EXPECT_EQ(plain.Get("cat_p1_k7")->pixels(), later->pixels());
    art.SetPaintAhead(false);
    EXPECT_FALSE(art.paintAhead());
}

TEST(ArtLibrary, MalformedNamesGetAStandInNotACrash) {
    ArtLibrary art;
    // Each name breaks the pattern in one way: an index just past the end (planet 4, kind 25, room
    // 5, spin frame 8), a missing or negative number, letters in place of digits, text after a
    // valid name, or an overlong row of zeros. Knows must refuse them all, while Get still returns
    // a usable picture.
    for (const char* bad : {"", "cat_p", "cat_p9_k0", "cat_p0_k25", "cat_p0_kx", "cat_p-1_k0", "cat_p0_k3_blinky", "room_p0_r5",
                            "room_p0", "planet_-1", "planet_4", "planet_0_lockedx", "fx_spin_8", "fx_spin_", "fx_nope_0",
                            "cat_p00000000001_k1", "button_pink"}) {
        EXPECT_FALSE(art.Knows(bad)) << bad;
        auto pic = art.Get(bad);
        ASSERT_TRUE(pic) << bad;
        EXPECT_GT(pic->width(), 0);
    }
    // The same stand-in is reused rather than painted again.
    EXPECT_EQ(art.Get("planet_4"), art.Get("planet_4"));
}

TEST(ArtLibrary, KnowsEveryPictureTheConfigurationNames) {
    ArtLibrary art;
    std::set<std::string> missing;
    size_t seen = 0;
    // A std::function is needed because the lambda calls itself by name. Array elements inherit
    // the key of their array, so every string in a list under a key containing "Sprite" is checked
    // too.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j, const std::string& key) {
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), it.key());
        else if (j.is_array())
            for (const auto& v : j) walk(v, key);
        else if (j.is_string() && (key == "gameSprite" || key == "background" || key.find("Sprite") != std::string::npos)) {
            ++seen;
            // An empty string counts as seen but not as missing, so an entry may go without a
            // picture.
            if (!j.get<std::string>().empty() && !art.Knows(j.get<std::string>())) missing.insert(j.get<std::string>());
        }
    };
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CATORIUM_SOURCE_DIR) + "/assets/config")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that does not parse gives a discarded value, which is
        // neither object, array nor string, so walk passes over it.
        walk(nlohmann::json::parse(in, nullptr, false), "");
    }
    // Keeps the test from passing when the folder holds no usable files or the key names no longer
    // match.
    EXPECT_GT(seen, 100u);
    EXPECT_TRUE(missing.empty()) << "first unknown: " << (missing.empty() ? "" : *missing.begin());
}

TEST(ArtLibrary, ClipsAndSliceBorders) {
    EXPECT_EQ(ArtLibrary::FrameCount("poof1"), 6);
    EXPECT_EQ(ArtLibrary::FrameCount("spin"), 8);
    // An unknown clip has no frames and does not raise an error.
    EXPECT_EQ(ArtLibrary::FrameCount("dance"), 0);
    EXPECT_EQ(ArtLibrary::FrameName("poof_b1", 2), "fx_poof_b1_2");
    ArtLibrary art;
    // A sliced piece must be wider than its two borders.
    for (const std::string& n : ArtLibrary::UiNames()) {
        auto b = ArtLibrary::SliceBorder(n);
        // All borders zero means that the picture is not sliced. For the others, the two opposite
        // borders must leave at least some middle to stretch.
        if (b.left + b.right + b.top + b.bottom == 0) continue;
        auto pic = art.Get(n);
        EXPECT_LT(b.left + b.right, pic->width()) << n;
        EXPECT_LT(b.top + b.bottom, pic->height()) << n;
    }
    EXPECT_EQ(ArtLibrary::SliceBorder("cat_p0_k0").left, 0.f);
}

// Writes the contact sheets used to look at the art: CATORIUM_ART_SHEETS=/tmp/art.
TEST(ArtContactSheet, WritesSheetsWhenAsked) {
    const char* dir = std::getenv("CATORIUM_ART_SHEETS");
    if (!dir) GTEST_SKIP() << "set CATORIUM_ART_SHEETS to a folder to write contact sheets";
    std::filesystem::create_directories(dir);
    ArtLibrary art;
    // Collects the named pictures from the shared library and saves them as one image. The numbers
    // passed are the columns and the cell size.
    auto sheet = [&](const std::string& file, const std::vector<std::string>& names, int columns, int cell, engine::Color bg) {
        std::vector<engine::PicturePtr> pics;
        for (const auto& n : names) pics.push_back(art.Get(n));
        EXPECT_TRUE(game::ArtContactSheet::Save(std::string(dir) + "/" + file, pics, columns, cell, bg));
    };
    for (int p = 0; p < 4; ++p) {
        std::vector<std::string> cats, rooms;
        // All 25 kinds are shown here, including the large kind 24 that the comparison test leaves
        // out.
        for (int k = 0; k < 25; ++k) cats.push_back("cat_p" + std::to_string(p) + "_k" + std::to_string(k));
        for (int r = 0; r < 5; ++r) rooms.push_back("room_p" + std::to_string(p) + "_r" + std::to_string(r));
        sheet("cats_p" + std::to_string(p) + ".png", cats, 5, 160, {0.93f, 0.91f, 0.96f, 1});
        sheet("rooms_p" + std::to_string(p) + ".png", rooms, 5, 320, {0.2f, 0.2f, 0.25f, 1});
    }
    sheet("planets.png", {"planet_0", "planet_1", "planet_2", "planet_3", "planet_0_locked", "planet_1_locked", "planet_2_locked",
                          "planet_3_locked"},
          4, 220, {0.08f, 0.06f, 0.2f, 1});
    std::vector<std::string> ui, fx;
    // The conditional yields a reference to one of the two lists, so the name is added to the list
    // itself and not to a copy.
    for (const auto& n : ArtLibrary::UiNames()) (n.rfind("fx_", 0) == 0 ? fx : ui).push_back(n);
    sheet("ui.png", ui, 12, 120, {0.55f, 0.75f, 0.9f, 1});
    sheet("fx.png", fx, 8, 140, {0.35f, 0.3f, 0.5f, 1});
    // Saving must report failure through its return value when the folder does not exist.
    EXPECT_FALSE(game::ArtContactSheet::Save("/nonexistent-dir/x.png", {}, 1, 10));
}

}  // namespace
