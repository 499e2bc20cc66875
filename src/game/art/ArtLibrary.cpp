#include "game/art/ArtLibrary.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "game/art/AdArt.h"
#include "game/art/CatArt.h"
#include "game/art/EffectArt.h"
#include "game/art/HandArt.h"
#include "game/art/ItemArt.h"
#include "game/art/ListArt.h"
#include "game/art/Painter.h"
#include "game/art/PlanetArt.h"
#include "game/art/PlanetTheme.h"
#include "game/art/RoomArt.h"
#include "game/art/SpaceArt.h"
#include "game/art/TimeArt.h"
#include "game/art/SettingsArt.h"
#include "game/art/UiArt.h"

namespace game {
namespace {

using G = ItemArt::Glyph;
using Tone = UiArt::Tone;
// A painter of a fixed piece; size is its square size when known without painting (0 when
// only painting tells).
struct Maker {
    std::function<engine::PicturePtr(const std::string&)> paint;
    int size = 0;
    Maker() = default;
    // Not explicit, so a plain function such as UiArt::Panel or a lambda can be assigned straight
    // into the table. Its size then stays 0, and the real one has to come from FixedSizes or from
    // painting.
    template <class F>
    Maker(F f, int knownSize = 0) : paint(std::move(f)), size(knownSize) {}
    engine::PicturePtr operator()(const std::string& name) const { return paint(name); }
};

constexpr int kPlanets = PlanetTheme::COUNT;
// Kinds run from 0 to 24 on each planet. The last one, kKinds - 1, is the titan, which has its own
// look and its own canvas size.
constexpr int kKinds = 25;
constexpr int kRooms = 5;
// Used both for painting in Fixed and for the size declared in FixedSizes, so the two stay equal.
constexpr int kPiggyLarge = 256;

// The lambda copies the glyph and the tint, because it runs only when the icon is painted, long
// after this call has returned.
Maker IconOf(G g, engine::Color tint = {1, 1, 1, 1}) {
    return {[g, tint](const std::string& n) { return ItemArt::Icon(g, n, tint); }, ItemArt::ICON_SIZE};
}
Maker ComboOf(G a, G b, engine::Color tint = {1, 1, 1, 1}) {
    return {[a, b, tint](const std::string& n) { return ItemArt::Combo(a, b, n, tint); }, ItemArt::ICON_SIZE};
}

// One row here yields three pieces, button_, button_round_ and bar_fill_, since both Fixed and
// FixedSizes loop over this table.
const std::map<std::string, Tone>& Tones() {
    static const std::map<std::string, Tone> tones = {{"green", Tone::Green}, {"orange", Tone::Orange}, {"blue", Tone::Blue},
                                                      {"purple", Tone::Purple}, {"grey", Tone::Grey}, {"red", Tone::Red},
                                                      {"yellow", Tone::Yellow}};
    return tones;
}

// Fixed names: pieces, icons and the glyphs of the configured records.
const std::map<std::string, Maker>& Fixed() {
    static const std::map<std::string, Maker> table = [] {
        std::map<std::string, Maker> t;
        for (const auto& [tone, value] : Tones()) {
            Tone v = value;
            t["button_" + tone] = [v](const std::string& n) { return UiArt::Button(v, n); };
            t["button_round_" + tone] = [v](const std::string& n) { return UiArt::RoundButton(v, n); };
            t["bar_fill_" + tone] = [v](const std::string& n) { return UiArt::BarFill(v, n); };
        }
        t["bar_fill"] = [](const std::string& n) { return UiArt::BarFill(Tone::Green, n); };
        t["panel"] = UiArt::Panel;
        t["panel_title"] = UiArt::TitleRibbon;
        t["button_close"] = UiArt::Close;
        t["badge"] = UiArt::Badge;
        t["bar_frame"] = UiArt::BarFrame;
        t["bubble"] = UiArt::Bubble;
        t["room_button"] = [](const std::string& n) { return UiArt::RoomButton(false, n); };
        t["room_button_selected"] = [](const std::string& n) { return UiArt::RoomButton(true, n); };
        t["room_marker"] = UiArt::Marker;
        t["cell"] = UiArt::Cell;
        t["achieve_back"] = ListArt::AchieveBack;
        t["achieve_shine"] = ListArt::AchieveShine;
        t["popup_back"] = UiArt::Pill;
        t["toggle_on"] = [](const std::string& n) { return UiArt::Toggle(true, n); };
        t["toggle_off"] = [](const std::string& n) { return UiArt::Toggle(false, n); };

        t["box"] = [](const std::string& n) { return ItemArt::Box(false, n); };
        t["box_mission"] = [](const std::string& n) { return ItemArt::Box(true, n); };
        t["icon_cat_box"] = IconOf(G::Box);
        t["icon_mission_box"] = IconOf(G::MissionBox);
        t["icon_coins"] = IconOf(G::Coin);
        t["icon_gems"] = IconOf(G::Gem);
        t["icon_star"] = IconOf(G::Star);
        t["icon_heart"] = IconOf(G::Heart);
        t["icon_lock"] = IconOf(G::Lock);
        t["icon_clock"] = IconOf(G::Clock);
        t["icon_video"] = IconOf(G::Play);
        t["icon_level_up"] = IconOf(G::ArrowUp);
        t["icon_no_connection"] = TimeArt::NoConnection;
        // The piggy-bank window shows its pig large; painted at that size, not scaled up.
        t["piggy_bank_large"] = [](const std::string& n) { return ItemArt::Icon(G::Pig, n, {1, 1, 1, 1}, kPiggyLarge); };
        t["icon_magnet"] = IconOf(G::Magnet);
        t["tutorial_hand"] = [](const std::string& n) { return HandArt::Paint(false, n); };
        t["tutorial_hand_down"] = [](const std::string& n) { return HandArt::Paint(true, n); };
        t["space_back"] = SpaceArt::Background;
        t["space_here"] = SpaceArt::HereRing;
        for (int r = 0; r < kRooms; ++r) {
            static const G roomGlyphs[kRooms] = {G::Paw, G::Heart, G::Star, G::Gem, G::Crown};
            t["room_icon_" + std::to_string(r)] = IconOf(roomGlyphs[r]);
        }

        t["feature_shop"] = IconOf(G::Bag);
        t["feature_upgrades"] = IconOf(G::ArrowUp);
        t["feature_boosters"] = IconOf(G::Rocket);
        t["feature_missions"] = IconOf(G::Scroll);
        t["feature_achievements"] = IconOf(G::Trophy);
        t["feature_piggybank"] = IconOf(G::Pig);
        t["feature_map"] = IconOf(G::Planet);
        t["feature_pedia"] = IconOf(G::Book);
        t["feature_settings"] = IconOf(G::Gear);
        t["feature_freemoney"] = ComboOf(G::Gem, G::Play);  // the free-gems offer
        t["feature_freebooster"] = ComboOf(G::Rocket, G::Play);
        t["ad_backdrop"] = AdArt::Backdrop;
        t["ad_banner"] = AdArt::BannerStrip;

        t["upgrade_BoxTime"] = ComboOf(G::Box, G::Clock);
        t["upgrade_CatInBox"] = ComboOf(G::Box, G::Paw);
        t["upgrade_MagnetTime"] = ComboOf(G::Magnet, G::Clock);
        t["upgrade_MixingScale"] = ComboOf(G::Flask, G::ArrowUp);
        t["upgrade_PiggyBankTime"] = ComboOf(G::Pig, G::Clock);

        t["booster_double_coin"] = ComboOf(G::Coin, G::ArrowUp);
        t["booster_discount"] = IconOf(G::Tag);
        t["booster_box_time"] = ComboOf(G::Hourglass, G::Box);

        t["exchange_0"] = ComboOf(G::Coin, G::Gem);
        t["exchange_1"] = ComboOf(G::CoinStack, G::Gem);
        t["exchange_2"] = ComboOf(G::Sack, G::Planet);  // the space bag of gold
        t["mission_1"] = ComboOf(G::MissionBox, G::Star);
        t["mission_2"] = ComboOf(G::Scroll, G::Star);
        t["mission_3"] = ComboOf(G::Crown, G::Star);

        t["achieve_AchievesProgress"] = ComboOf(G::Trophy, G::Star);
        t["achieve_BuyCat"] = ComboOf(G::Bag, G::Paw);
        t["achieve_BuyPlanet"] = ComboOf(G::Planet, G::Coin);
        t["achieve_BuyUpgrade"] = ComboOf(G::ArrowUp, G::Coin);
        t["achieve_CompleteMission"] = IconOf(G::Scroll);
        t["achieve_FinalRoom"] = ComboOf(G::Door, G::Crown);
        t["achieve_FullPiggyBank"] = ComboOf(G::Pig, G::CoinStack);
        t["achieve_GetPiggyBank"] = ComboOf(G::Pig, G::Coin);
        const char* planetsOrder[] = {"First", "Second", "Third", "Fourth"};
        for (int p = 0; p < kPlanets; ++p)
            t[std::string("achieve_MaxUpgrade") + planetsOrder[p] + "Planet"] =
                ComboOf(G::Planet, G::ArrowUp, PlanetTheme::For(p).globeBase);
        t["achieve_MergeAnimal"] = IconOf(G::Merge);
        t["achieve_NewKind"] = ComboOf(G::Paw, G::Star);
        t["achieve_NothingToDo10"] = IconOf(G::Zzz);
        t["achieve_NothingToDo25"] = ComboOf(G::Zzz, G::Clock);
        t["achieve_OpenAchievesWindow"] = IconOf(G::Trophy);
        t["achieve_OpenGame"] = IconOf(G::Heart);
        t["achieve_OpenGodAnimal"] = IconOf(G::Crown);
        t["achieve_OpenSettingsWindow"] = IconOf(G::Gear);
        t["achieve_SwitchRoom"] = IconOf(G::Swap);
        t["achieve_TapOnAnimal"] = ComboOf(G::Paw, G::Heart);
        for (const std::string& name : SettingsArt::Names()) t[name] = SettingsArt::Paint;
        return t;
    }();
    return table;
}

// Frames are numbered from 0 to frames - 1; paint takes such a number and the full picture name.
struct Clip {
    int frames;
    std::function<engine::PicturePtr(int, const std::string&)> paint;
};

// The keys are the middle part of a frame name: fx_poof_b1_3 is frame 3 of poof_b1. SizeOf chooses
// a frame's size by the same keys, so a new clip drawn at another size needs a branch there too.
const std::map<std::string, Clip>& Clips() {
    static const std::map<std::string, Clip> clips = {
        {"poof1", {EffectArt::PUFF_FRAMES, [](int f, const std::string& n) { return EffectArt::Puff(0, f, n); }}},
        {"poof2", {EffectArt::PUFF_FRAMES, [](int f, const std::string& n) { return EffectArt::Puff(1, f, n); }}},
        {"poof_b1", {EffectArt::BOX_PUFF_FRAMES, [](int f, const std::string& n) { return EffectArt::BoxPuff(false, f, n); }}},
        {"poof", {EffectArt::BOX_PUFF_FRAMES, [](int f, const std::string& n) { return EffectArt::BoxPuff(true, f, n); }}},
        {"spin", {EffectArt::SPIN_FRAMES, [](int f, const std::string& n) { return EffectArt::Spin(f, n); }}},
    };
    return clips;
}

// Reads a whole decimal number from text[pos..end); false on anything else.
bool ReadInt(std::string_view text, int& out) {
    // Four characters at most keep the value well inside int. from_chars takes a leading minus,
    // which is why the callers also check for values under 0. Leading zeros pass, so 07 reads as
    // 7.
    if (text.empty() || text.size() > 4) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: 12x gives no error, but the parsing stops before the end of the text.
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The meaning of the fields depends on kind. Cat has the planet in a, the kind in b and the blink
// in flag; Room has the planet in a and the room in b; Planet has its number in a and the lock in
// flag; Frame has the clip's name and the frame number in b.
struct Parsed {
    enum Kind { None, Cat, Room, Planet, Frame } kind = None;
    int a = 0, b = 0;
    bool flag = false;
    std::string clip;
};

// Splits a numbered name by its prefix. The result is filled only after every check has passed, so
// a malformed or out-of-range name leaves kind at None. For example, cat_p0_k7_blink gives Cat
// with a = 0, b = 7 and flag set, while cat_p0_k25 gives None, because kinds end at 24.
Parsed Parse(std::string_view n) {
    Parsed r;
    auto starts = [&](std::string_view pre) { return n.substr(0, pre.size()) == pre; };
    if (starts("cat_p")) {
        std::string_view rest = n.substr(5);
        bool blink = false;
        // The suffix has to go first, or ReadInt would refuse the kind number. Testing the length
        // before the substr keeps rest.size() - 6 from wrapping around on short names.
        if (rest.size() > 6 && rest.substr(rest.size() - 6) == "_blink") blink = true, rest.remove_suffix(6);
        size_t k = rest.find("_k");
        if (k == std::string_view::npos) return r;
        int p = 0, kind = 0;
        if (!ReadInt(rest.substr(0, k), p) || !ReadInt(rest.substr(k + 2), kind)) return r;
        if (p < 0 || p >= kPlanets || kind < 0 || kind >= kKinds) return r;
        r.kind = Parsed::Cat, r.a = p, r.b = kind, r.flag = blink;
    } else if (starts("room_p")) {
        std::string_view rest = n.substr(6);
        size_t k = rest.find("_r");
        if (k == std::string_view::npos) return r;
        int p = 0, room = 0;
        if (!ReadInt(rest.substr(0, k), p) || !ReadInt(rest.substr(k + 2), room)) return r;
        if (p < 0 || p >= kPlanets || room < 0 || room >= kRooms) return r;
        r.kind = Parsed::Room, r.a = p, r.b = room;
    } else if (starts("planet_")) {
        std::string_view rest = n.substr(7);
        bool locked = false;
        if (rest.size() > 7 && rest.substr(rest.size() - 7) == "_locked") locked = true, rest.remove_suffix(7);
        int p = 0;
        if (!ReadInt(rest, p) || p < 0 || p >= kPlanets) return r;
        r.kind = Parsed::Planet, r.a = p, r.flag = locked;
    } else if (starts("fx_")) {
        std::string_view rest = n.substr(3);
        // Searched from the end, because a clip name may hold an underscore itself: poof_b1_3
        // splits into poof_b1 and 3.
        size_t us = rest.rfind('_');
        if (us == std::string_view::npos) return r;
        int f = 0;
        std::string clip(rest.substr(0, us));
        auto it = Clips().find(clip);
        // The clip is looked up before the frame is checked, since its frame count is the upper
        // limit.
        if (it == Clips().end() || !ReadInt(rest.substr(us + 1), f) || f < 0 || f >= it->second.frames) return r;
        r.kind = Parsed::Frame, r.clip = clip, r.b = f;
    }
    return r;
}

engine::PicturePtr StandIn(const std::string& name) {
    // Loud enough to be noticed in a screenshot, friendly enough not to scare a player.
    Painter p(96, 96);
    p.RoundedRect(4, 4, 88, 88, 20);
    p.FillStroke(Painter::Hex(0xFF6FB5), Painter::Hex(0x8E1A5A), 4);
    p.Star(48, 48, 30, 13, 5);
    p.Fill(Painter::Hex(0xFFFFFF));
    return p.ToPicture(name);
}

// Sizes of the fixed pieces (docs/art.md); a piece missing here is painted when asked for.
const std::map<std::string, std::pair<int, int>>& FixedSizes() {
    static const std::map<std::string, std::pair<int, int>> sizes = [] {
        std::map<std::string, std::pair<int, int>> t;
        for (const auto& [tone, value] : Tones()) {
            t["button_" + tone] = {160, 80};
            t["button_round_" + tone] = {112, 112};
            t["bar_fill_" + tone] = {96, 40};
        }
        // Painted large: the no-internet window shows it big.
        t["icon_no_connection"] = {TimeArt::ICON_SIZE, TimeArt::ICON_SIZE};
        t["bar_fill"] = {96, 40};
        t["ad_backdrop"] = {540, 960};
        t["ad_banner"] = {540, 100};
        t["panel"] = {192, 192};
        t["panel_title"] = {360, 96};
        t["button_close"] = {80, 80};
        t["badge"] = {48, 48};
        t["bar_frame"] = {96, 40};
        t["bubble"] = {128, 104};
        t["room_button"] = t["room_button_selected"] = {104, 104};
        t["room_marker"] = {56, 56};
        t["cell"] = {160, 120};
        t["popup_back"] = {120, 56};
        t["toggle_on"] = t["toggle_off"] = {120, 64};
        t["box"] = t["box_mission"] = {ItemArt::BOX_SIZE, ItemArt::BOX_SIZE};
        t["tutorial_hand"] = t["tutorial_hand_down"] = {HandArt::WIDTH, HandArt::HEIGHT};
        t["space_back"] = {SpaceArt::BACK_SIZE, SpaceArt::BACK_SIZE};
        t["space_here"] = {SpaceArt::RING_SIZE, SpaceArt::RING_SIZE};
        t["achieve_back"] = t["achieve_shine"] = {112, 112};
        t["piggy_bank_large"] = {kPiggyLarge, kPiggyLarge};
        for (const std::string& name : SettingsArt::Names()) t[name] = {SettingsArt::SIZE, SettingsArt::SIZE};
        return t;
    }();
    return sizes;
}

}  // namespace

// Tells a size without painting. The tables are asked in this order because icon_no_connection,
// for one, has size 0 in Fixed and its real size in FixedSizes. The result {0, 0} stands for an
// unknown name as well as for a fixed piece with no declared size; Get then finds out which by
// calling Paint.
std::pair<int, int> ArtLibrary::SizeOf(const std::string& name) {
    if (auto it = FixedSizes().find(name); it != FixedSizes().end()) return it->second;
    if (auto it = Fixed().find(name); it != Fixed().end()) return {it->second.size, it->second.size};
    Parsed p = Parse(name);
    switch (p.kind) {
        case Parsed::Cat: {
            int size = p.b == kKinds - 1 ? CatArt::TITAN_SIZE : CatArt::CAT_SIZE;
            return {size, size};
        }
        case Parsed::Room: return {RoomArt::WIDTH, RoomArt::HEIGHT};
        case Parsed::Planet: return {PlanetArt::SIZE, PlanetArt::SIZE};
        case Parsed::Frame: {
            // The clips poof_b1 and poof are box puffs, while poof1 and poof2 are plain ones. The
            // test therefore wants the underscore or the exact name; the bare prefix poof would
            // match all four.
            int size = p.clip == "spin" ? EffectArt::SPIN_SIZE : p.clip.rfind("poof_", 0) == 0 || p.clip == "poof"
                                                                       ? EffectArt::BOX_PUFF_SIZE
                                                                       : EffectArt::PUFF_SIZE;
            return {size, size};
        }
        case Parsed::None: break;
    }
    return {0, 0};
}

// Paints at once, neither reading nor filling the cache, and returns null for a name that nobody
// knows. It uses no library object, so the deferred lambda in Get can call it with just the name.
engine::PicturePtr ArtLibrary::Paint(const std::string& name) {
    if (auto it = Fixed().find(name); it != Fixed().end()) return it->second(name);
    Parsed p = Parse(name);
    switch (p.kind) {
        case Parsed::Cat:
            return CatArt::Paint(p.b == kKinds - 1 ? CatLook::Titan(p.a) : CatLook::For(p.a, p.b), p.flag, name);
        case Parsed::Room: return RoomArt::Paint(p.a, p.b, name);
        case Parsed::Planet: return PlanetArt::Paint(p.a, p.flag, name);
        // The lookup with at does not throw here, as Parse accepts a frame only after finding its
        // clip in the same table.
        case Parsed::Frame: return Clips().at(p.clip).paint(p.b, name);
        case Parsed::None: break;
    }
    return nullptr;
}

bool ArtLibrary::Knows(const std::string& name) const {
    return Fixed().count(name) > 0 || Parse(name).kind != Parsed::None;
}

ArtLibrary::~ArtLibrary() = default;

engine::PicturePtr ArtLibrary::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    engine::PicturePtr pic;
    // A known size is enough to create the picture now and leave the expensive painting for later.
    if (auto [w, h] = SizeOf(name); w > 0 && h > 0) {
        pic = std::make_shared<engine::Picture>(
            engine::Picture::Deferred, w, h,
            [name]() -> std::vector<uint32_t> {
                // Paints a complete picture and hands its pixels to the deferred one. The lambda
                // holds its own copy of the name, as the caller's string may be gone by then.
                engine::PicturePtr made = Paint(name);
                return made ? made->pixels() : std::vector<uint32_t>{};
            },
            name);
        // Without a worker nothing is painted at this point; Warm can do it later by calling Paint
        // on the picture.
        if (worker_) worker_->Add(pic);
    } else {
        pic = Paint(name);
    }
    if (!pic) {
        // insert tells whether the name is new to the set, so the warning for it is logged once.
        if (warned_.insert(name).second) engine::Log::Warning("art: no picture named '" + name + "', showing a stand-in");
        pic = StandIn(name);
    }
    cache_.emplace(name, pic);
    return pic;
}

void ArtLibrary::SetPaintAhead(bool on) {
    // Asking for the state already in force changes nothing, so a running worker is not replaced
    // by a new one.
    if (on == (worker_ != nullptr)) return;
    if (!on) {
        worker_.reset();
        return;
    }
    worker_ = std::make_unique<engine::PaintWorker>();
    // Get queues only the pictures it creates while a worker exists, so those cached earlier are
    // handed over here.
    for (auto& [name, pic] : cache_) worker_->Add(pic);
}

void ArtLibrary::DrainPainting() {
    // Does nothing while painting ahead is off.
    if (worker_) worker_->Drain();
}

size_t ArtLibrary::PaintedCount() const {
    size_t n = 0;
    // painted() adds 1 or 0, so the sum counts pictures whose pixels are ready, not the size of
    // the cache.
    for (auto& [name, pic] : cache_) n += pic->painted();
    return n;
}

void ArtLibrary::Warm(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        engine::PicturePtr pic = Get(n);
        if (pic->painted()) continue;
        if (worker_)
            worker_->Add(pic);
        else
            pic->Paint();
    }
}

// An unknown clip has 0 frames, so a loop over them simply does not run.
int ArtLibrary::FrameCount(const std::string& clip) {
    auto it = Clips().find(clip);
    return it == Clips().end() ? 0 : it->second.frames;
}

// The counterpart of the fx_ branch in Parse: clip spin and frame 3 give fx_spin_3. Neither part
// is checked here; a wrong one is refused when the name is parsed.
std::string ArtLibrary::FrameName(const std::string& clip, int frame) { return "fx_" + clip + "_" + std::to_string(frame); }

// Gives the borders for pieces that are drawn stretched. They must leave a middle to stretch: a
// button 80 high keeps 80 - 2 * 36 = 8 pixels, and a badge of 48 keeps 48 - 2 * 22 = 4. A change
// of a piece's size has to be checked against its border here. Names without a rule get an empty
// border.
engine::Image::Border ArtLibrary::SliceBorder(const std::string& name) {
    auto even = [](float b) { return engine::Image::Border{b, b, b, b}; };
    // Has to come before the next test, whose prefix button_ matches the round buttons too.
    // button_close is left out there by name for the same reason.
    if (name.rfind("button_round_", 0) == 0) return {};
    if (name.rfind("button_", 0) == 0 && name != "button_close") return even(36);
    if (name == "panel") return even(64);
    if (name == "panel_title") return {90, 0, 90, 0};
    if (name == "badge") return even(22);
    // The prefix covers bar_fill and its toned variants. Frame and fills are both 96 x 40 and
    // share one border, so they stretch alike.
    if (name == "bar_frame" || name.rfind("bar_fill", 0) == 0) return {20, 16, 20, 16};
    if (name == "cell") return even(40);
    if (name == "popup_back") return even(27);
    return {};
}

std::vector<std::string> ArtLibrary::PlanetNames(int planet) {
    std::vector<std::string> names;
    std::string p = std::to_string(planet);
    for (int k = 0; k < kKinds; ++k) {
        names.push_back("cat_p" + p + "_k" + std::to_string(k));
        names.push_back("cat_p" + p + "_k" + std::to_string(k) + "_blink");
    }
    for (int r = 0; r < kRooms; ++r) names.push_back("room_p" + p + "_r" + std::to_string(r));
    names.push_back("planet_" + p);
    names.push_back("planet_" + p + "_locked");
    return names;
}

// Read from the tables themselves, so a piece or a clip added there is warmed with no change here.
std::vector<std::string> ArtLibrary::UiNames() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : Fixed()) names.push_back(name);
    for (const auto& [clip, info] : Clips())
        for (int f = 0; f < info.frames; ++f) names.push_back(FrameName(clip, f));
    return names;
}

void ArtLibrary::WarmPlanet(int planet) { Warm(PlanetNames(planet)); }

void ArtLibrary::WarmUi() { Warm(UiNames()); }

}  // namespace game
