#include "game/screen/MainScreenBuilder.h"

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/art/RoomArt.h"
#include "game/screen/DeliveryBubble.h"
#include "game/screen/MainScreenArt.h"
#include "game/screen/SafeAreaFitter.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/ObjectWithAlarm.h"

namespace game {
namespace {

using engine::Color;
using engine::Image;
using engine::Node;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;
using Feature = MainScreen::Feature;

const Color kInk = Color::Rgb(0x24163f);
const Color kIncome = Color::Rgb(0xffe58a);

// Layout, in canvas units of the 540 x 960 portrait canvas.
constexpr float kEdge = 10;
constexpr float kTopBarHeight = 96;
constexpr float kGap = 6;
// The floor is the cats' walking area, across the whole width: the side controls hang on the
// wall above it. The rooms' backgrounds fill the screen's height, so the floor's edge is at
// the same fraction of it on every shape.
constexpr float kFloorLine = 1.f - static_cast<float>(RoomArt::FLOOR_Y) / static_cast<float>(RoomArt::HEIGHT);
// Room buttons stand in a column on the right wall, up to the counters.
constexpr float kRoomButton = 60;
constexpr float kRoomPitch = 70;
constexpr float kRoomMarker = 30;
// The left wall has two columns of four; the pitch is a button and the gap its neighbour
// above keeps (the free booster offer stands so over the free gems).
constexpr float kSideButton = 58;
constexpr float kSidePitch = kSideButton + 10;
constexpr float kRowButton = 84;
constexpr float kShopButton = 104;
constexpr float kRowCentre = 60;
constexpr Vec2 kBubble{66, 58};

// A left-wall slot: its column (0 at the edge) and row (0 just above the floor).
RectTransform WallSlot(int column, int row, Vec2 size) {
    const float x = kEdge + kSideButton / 2 + kSidePitch * static_cast<float>(column);
    const float y = kGap + kSideButton / 2 + kSidePitch * static_cast<float>(row);
    return RectTransform::At({0, kFloorLine}, size, {x, y});
}

Node* UiNode(Node& parent, const std::string& name, const RectTransform& rect) {
    Node* n = parent.AddChild(name);
    n->editRect() = rect;
    return n;
}

// Pictures ignore touches unless told otherwise, so an icon or badge lying over a button does not
// take the press meant for it. MakeButton turns raycasts back on for the button's face.
Image* AddImage(Node& node, engine::PicturePtr picture) {
    auto* image = node.AddComponent<Image>();
    image->sprite = std::move(picture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Image* Picture(Node& parent, const std::string& name, const RectTransform& rect, engine::PicturePtr picture) {
    return AddImage(*UiNode(parent, name, rect), std::move(picture));
}

// The outline grows with the font, 3.42 units at size 38. A caller that wants another width sets
// it afterwards, as the box badge does.
Text* Number(Node& parent, const std::string& name, const RectTransform& rect, float size, engine::TextAlign align,
             Color color) {
    auto* text = UiNode(parent, name, rect)->AddComponent<Text>();
    text->text = "0";
    text->fontSize = size;
    text->bold = true;
    text->color = color;
    text->outlineColor = kInk;
    text->outlineWidth = size * 0.09f;
    text->alignment = align;
    text->wrap = false;
    return text;
}

// A pressable picture: the control looks shrink it while pressed.
KButton* MakeButton(Node& node, Image* face) {
    face->raycastTarget = true;
    auto* button = node.AddComponent<engine::Button>();
    button->setTransition(engine::Selectable::Transition::Scale);
    return node.AddComponent<KButton>();
}

// The lookup keeps a reference to the library, so it must not be called after the library is gone.
PictureLookup Lookup(ArtLibrary& art) {
    return [&art](const std::string& name) { return art.Get(name); };
}

void BuildTopBar(MainScreen& s, Node& parent, ArtLibrary& art) {
    RectTransform bar;
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {-2 * kEdge, kTopBarHeight};
    bar.anchoredPosition = {0, -8};
    s.topBar = UiNode(parent, "TopBar", bar);
    Image* back = AddImage(*s.topBar, MainScreenArt::TopBar());
    back->preserveAspect = false;
    back->type = Image::Type::Sliced;
    back->border = MainScreenArt::TopBarBorder();

    // Coins on the left, the income under them; gems on the right.
    s.coinIcon = Picture(*s.topBar, "CoinIcon", RectTransform::At({0, 0.5f}, {66, 66}, {46, 0}), art.Get("icon_coins"))
                     ->node();
    // Up to the gem icon's edge on the narrowest canvas.
    s.coinLabel = Number(*s.topBar, "CoinLabel", RectTransform::At({0, 0.5f}, {216, 48}, {84, 14}, {0, 0.5f}), 38,
                         engine::TextAlign::Left, Color::White());
    s.incomeLabel = Number(*s.topBar, "IncomeLabel", RectTransform::At({0, 0.5f}, {210, 30}, {86, -25}, {0, 0.5f}),
                           24, engine::TextAlign::Left, kIncome);
    s.incomeLabel->text = "0";
    // Gems are shown in full, so their label gets the room of six digits.
    s.gemIcon =
        Picture(*s.topBar, "GemIcon", RectTransform::At({1, 0.5f}, {52, 52}, {-186, 0}), art.Get("icon_gems"))->node();
    s.gemsLabel = Number(*s.topBar, "GemsLabel", RectTransform::At({1, 0.5f}, {150, 48}, {-158, 0}, {0, 0.5f}), 32,
                         engine::TextAlign::Left, Color::White());
}

void BuildBubble(MainScreen& s, Node& parent, ArtLibrary& art) {
    // The bubble's tail points down at the floor the boxes come to.
    const Vec2 size = kBubble;
    Image* bubble = Picture(parent, "DeliveryBubble", WallSlot(1, 0, size), art.Get("bubble"));
    s.deliveryBubble = bubble->node();
    // Centre of the bubble's round body, above the tail.
    const Vec2 body{0, size.y * 11.f / 104.f};
    const float ring = 36;
    Picture(*s.deliveryBubble, "BubbleTrack", RectTransform::At({0.5f, 0.5f}, {ring, ring}, body),
            MainScreenArt::BubbleTrack(static_cast<int>(ring)));
    s.bubbleFill = Picture(*s.deliveryBubble, "BubbleFill", RectTransform::At({0.5f, 0.5f}, {ring, ring}, body),
                           MainScreenArt::BubbleFill(static_cast<int>(ring)));
    s.bubbleFill->type = Image::Type::Filled;
    s.bubbleFill->fillMethod = Image::FillMethod::Radial360;
    s.bubbleFill->fillOrigin = Image::Origin360Top;
    s.bubbleFill->fillClockwise = true;
    s.bubbleFill->fillAmount = 0;
    Node* icon = Picture(*s.deliveryBubble, "BubbleIcon", RectTransform::At({0.5f, 0.5f}, {24, 24}, body),
                         art.Get("icon_cat_box"))
                     ->node();
    s.bubbleMotion = s.deliveryBubble->AddComponent<DeliveryBubble>();
    s.bubbleMotion->fill = s.bubbleFill;
    s.bubbleMotion->icon = icon;
    s.bubbleMotion->baseY = s.deliveryBubble->rect().anchoredPosition.y;
}

void BuildRooms(MainScreen& s, Node& parent, ArtLibrary& art) {
    const PictureLookup pictures = Lookup(art);
    const float width = kRoomButton + kRoomMarker + kGap;  // the marker stands left of the buttons
    const float height = kRoomPitch * MainScreen::ROOM_COUNT;
    s.switchRoomPanel = UiNode(parent, "SwitchRoomPanel",
                               RectTransform::At({1, kFloorLine}, {width, height}, {-kEdge + 2, kGap}, {1, 0}));
    const float buttonX = width / 2 - kRoomButton / 2 - 2;
    auto slot = [](int room) { return kRoomPitch * (static_cast<float>(room) + 0.5f); };

    s.switchRoomIndicator = Picture(*s.switchRoomPanel, "SwitchRoomIndicator",
                                    RectTransform::At({0.5f, 0}, {kRoomMarker, kRoomMarker},
                                                      {buttonX - kRoomButton / 2 - kRoomMarker / 2 - 2, slot(0)}),
                                    art.Get("room_marker"))
                                ->node();

    s.roomButtonNormal = art.Get("room_button");
    s.roomButtonSelected = art.Get("room_button_selected");
    const engine::PicturePtr frame = MainScreenArt::RoomFrame(static_cast<int>(kRoomButton) + 8);
    const engine::PicturePtr badge = art.Get("badge");
    for (int i = 0; i < MainScreen::ROOM_COUNT; ++i) {
        const std::string index = std::to_string(i);
        MainScreen::Room room;
        room.image = Picture(*s.switchRoomPanel, "RoomButton" + index,
                             RectTransform::At({0.5f, 0}, {kRoomButton, kRoomButton}, {buttonX, slot(i)}),
                             i == 0 ? s.roomButtonSelected : s.roomButtonNormal);
        room.button = room.image->node();
        room.kButton = MakeButton(*room.button, room.image);

        room.indicator = Picture(*room.button, "RoomIndicator" + index, RectTransform::Stretch(-4, -4, -4, -4), frame);
        Picture(*room.button, "RoomIcon" + index, RectTransform::Stretch(10, 10, 10, 10), art.Get("room_icon_" + index));

        // Boxes waiting in the room: a red dot on the button's upper left.
        Image* dot = Picture(*room.button, "BoxBadge" + index, RectTransform::At({0, 1}, {34, 34}, {6, -6}), badge);
        room.boxBadge = dot->node();
        room.boxBadgeLabel = Number(*room.boxBadge, "BoxBadgeLabel" + index, RectTransform::Stretch(0, 2, 0, 0), 15,
                                    engine::TextAlign::Center, Color::White());
        room.boxBadgeLabel->outlineWidth = 1.5f;
        room.boxBadge->SetActive(false);

        room.alarm = ControlPrefabs::Badge(*room.button, pictures, 30);
        s.rooms.push_back(room);
        s.roomButtons.push_back(room.button);
    }
}

// One line of the button table: which feature, its icon and background, and where it stands. The
// anchor and size also decide whether the button joins the left column or the bottom row.
struct Slot {
    Feature feature;
    const char* glyph;
    const char* tone;
    Vec2 anchor;
    Vec2 position;
    float size;
};

void BuildFeatures(MainScreen& s, Node& parent, ArtLibrary& art) {
    // Stretched over the safe area. A banner lifts the bottom row alone: the wall's columns
    // stay above the floor.
    s.buttonsPanel = UiNode(parent, "ButtonsPanel", RectTransform::Stretch());
    const PictureLookup pictures = Lookup(art);
    const Vec2 row{0.5f, 0};
    const Vec2 wall{0, kFloorLine};
    auto slot = [](int column, int n) { return WallSlot(column, n, {kSideButton, kSideButton}).anchoredPosition; };
    // The bottom row holds what the player opens most; the left wall the rest, the
    // achievements lowest because the tutorial shows them first. The bubble, the magnet and
    // the free offers share the inner column.
    const Slot slots[] = {
        {Feature::Upgrades, "feature_upgrades", "orange", row, {-200, kRowCentre}, kRowButton},
        {Feature::Boosters, "feature_boosters", "purple", row, {-102, kRowCentre}, kRowButton},
        {Feature::Shop, "feature_shop", "green", row, {0, kRowCentre + 4}, kShopButton},
        {Feature::Map, "feature_map", "blue", row, {102, kRowCentre}, kRowButton},
        {Feature::Settings, "feature_settings", "blue", row, {200, kRowCentre}, kRowButton},
        {Feature::Achievements, "feature_achievements", "blue", wall, slot(0, 0), kSideButton},
        {Feature::Missions, "feature_missions", "orange", wall, slot(0, 1), kSideButton},
        {Feature::PiggyBank, "feature_piggybank", "purple", wall, slot(0, 2), kSideButton},
        {Feature::Pedia, "feature_pedia", "yellow", wall, slot(0, 3), kSideButton},
        {Feature::FreeMoney, "feature_freemoney", "red", wall, slot(1, 2), kSideButton},
    };
    for (const Slot& slot : slots) {
        const std::string name = MainScreen::FeatureButtonName(slot.feature);
        Image* face = Picture(*s.buttonsPanel, name, RectTransform::At(slot.anchor, {slot.size, slot.size}, slot.position),
                              art.Get(std::string("button_round_") + slot.tone));
        Node* node = face->node();
        MainScreen::FeatureButton& fb = s.features[static_cast<size_t>(slot.feature)];
        fb.node = node;
        (slot.anchor.y == wall.y ? s.leftColumn : s.bottomRow).push_back(node);
        fb.button = MakeButton(*node, face);
        const float inset = slot.size * 0.14f;
        Picture(*node, name + "Icon", RectTransform::Stretch(inset, inset, inset, inset), art.Get(slot.glyph));
        fb.alarm = ControlPrefabs::Badge(*node, pictures, slot.size == kSideButton ? 30 : 36);
        fb.withAlarm = node->AddComponent<ObjectWithAlarm>();
        fb.withAlarm->alarmUi = fb.alarm;
        node->SetActive(false);
    }
    auto at = [&s](Feature f) { return s.features[static_cast<size_t>(f)].node; };
    s.shopButton = at(Feature::Shop);
    s.upgradesButton = at(Feature::Upgrades);
    s.boostersButton = at(Feature::Boosters);
    s.missionsButton = at(Feature::Missions);
    s.achievementsButton = at(Feature::Achievements);
    s.piggyBankButton = at(Feature::PiggyBank);
    s.mapButton = at(Feature::Map);
    s.pediaButton = at(Feature::Pedia);
    s.settingsButton = at(Feature::Settings);
    s.freeMoneyButton = at(Feature::FreeMoney);
}

}  // namespace

MainScreen MainScreenBuilder::Build(engine::Scene&, engine::Node& canvas, ArtLibrary& art, Translation*) {
    MainScreen s;
    s.root = UiNode(canvas, "MainScreen", RectTransform::Stretch());
    s.safeArea = UiNode(*s.root, "SafeArea", RectTransform::Stretch());
    s.safeAreaFitter = s.safeArea->AddComponent<SafeAreaFitter>();

    // Drawn in this order: the feature buttons go over the bubble's corner, nothing covers the
    // counters.
    BuildBubble(s, *s.safeArea, art);
    BuildRooms(s, *s.safeArea, art);
    BuildFeatures(s, *s.safeArea, art);
    s.magnetSlot = WallSlot(1, 1, {kSideButton, kSideButton});
    s.mixingBarSlot = UiNode(*s.safeArea, "MixingBarSlot", RectTransform::Stretch());
    BuildTopBar(s, *s.safeArea, art);
    return s;
}

}  // namespace game
