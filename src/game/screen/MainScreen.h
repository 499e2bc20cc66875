#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Picture.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class AlarmUI;
class DeliveryBubble;
class KButton;
class ObjectWithAlarm;
class SafeAreaFitter;

// The main screen around the merge field, as MainScreenBuilder made it. Every pointer is set
// after a build. Node names are stable (automation clicks them):
//
//   MainScreen/SafeArea                    everything, kept inside the screen's safe area
//     TopBar: CoinIcon, CoinLabel, IncomeLabel, GemIcon, GemsLabel
//     MixingBarSlot                        spans the safe area; the mixing bar places itself in it
//     DeliveryBubble: BubbleTrack, BubbleFill, BubbleIcon
//     SwitchRoomPanel: SwitchRoomIndicator, RoomButton0..RoomButton4, each with
//                      RoomIndicator<i>, RoomIcon<i>, BoxBadge<i>/BoxBadgeLabel<i>, Alarm
//     ButtonsPanel: ShopButton, UpgradesButton, BoostersButton, MissionsButton,
//                   AchievementsButton, PiggyBankButton, MapButton, PediaButton,
//                   SettingsButton, FreeMoneyButton (all hidden), each with <Name>Icon, Alarm
struct MainScreen {
    static constexpr int ROOM_COUNT = 5;

    enum class Feature { Shop, Upgrades, Boosters, Missions, Achievements, PiggyBank, Map, Pedia, Settings, FreeMoney };
    static constexpr int FEATURE_COUNT = 10;
    // The node name of a feature's button, e.g. "ShopButton".
    static std::string FeatureButtonName(Feature feature);

    // One room's button in the room column, with the room's capacity frame and box badge.
    struct Room {
        engine::Node* button = nullptr;
        KButton* kButton = nullptr;
        engine::Image* image = nullptr;  // the button's face: room_button or room_button_selected
        AlarmUI* alarm = nullptr;        // hidden
        engine::Image* indicator = nullptr;
        engine::Node* boxBadge = nullptr;  // hidden
        engine::Text* boxBadgeLabel = nullptr;
    };

    struct FeatureButton {
        engine::Node* node = nullptr;
        KButton* button = nullptr;
        ObjectWithAlarm* withAlarm = nullptr;  // its alarmUi is `alarm`
        AlarmUI* alarm = nullptr;              // hidden
    };

    engine::Node* root = nullptr;
    engine::Node* safeArea = nullptr;
    SafeAreaFitter* safeAreaFitter = nullptr;

    engine::Node* topBar = nullptr;
    engine::Node* coinIcon = nullptr;
    engine::Text* coinLabel = nullptr;
    engine::Text* incomeLabel = nullptr;
    engine::Node* gemIcon = nullptr;
    engine::Text* gemsLabel = nullptr;

    engine::Node* deliveryBubble = nullptr;
    engine::Image* bubbleFill = nullptr;
    DeliveryBubble* bubbleMotion = nullptr;

    engine::Node* mixingBarSlot = nullptr;

    // Index = room index. The marker shares the buttons' anchors, so sliding its vertical
    // anchored position to a button's lines it up with that button.
    engine::Node* switchRoomPanel = nullptr;
    engine::Node* switchRoomIndicator = nullptr;
    std::vector<Room> rooms;
    std::vector<engine::Node*> roomButtons;
    engine::PicturePtr roomButtonNormal;
    engine::PicturePtr roomButtonSelected;

    // Every feature button is a direct child of this panel.
    engine::Node* buttonsPanel = nullptr;
    // Where the magnet's button stands (its feature adds it to the panel).
    engine::RectTransform magnetSlot;
    std::array<FeatureButton, FEATURE_COUNT> features{};
    engine::Node* shopButton = nullptr;
    engine::Node* upgradesButton = nullptr;
    engine::Node* boostersButton = nullptr;
    engine::Node* missionsButton = nullptr;
    engine::Node* achievementsButton = nullptr;
    engine::Node* piggyBankButton = nullptr;
    engine::Node* mapButton = nullptr;
    engine::Node* pediaButton = nullptr;
    engine::Node* settingsButton = nullptr;
    engine::Node* freeMoneyButton = nullptr;

    // The feature buttons by where they stand, shown or not.
    std::vector<engine::Node*> leftColumn;
    std::vector<engine::Node*> bottomRow;

    const FeatureButton& feature(Feature f) const { return features[static_cast<size_t>(f)]; }
    void SetAchievementBadge(bool visible) const;

    // The canvas rectangle no control of the screen covers or ever will (hidden buttons count):
    // above the bottom row and whatever stands beside it, below the lowest control above the
    // row (the wall's columns, the counters, the mixing bar), across the whole width. Kept a
    // small gap off each of them.
    engine::Rect FieldArea() const;
    // The same as fractions of the canvas (0 to 1, y up).
    engine::Rect FieldFraction() const;
};

}  // namespace game

// Most users want the builder too.
#include "game/screen/MainScreenBuilder.h"
