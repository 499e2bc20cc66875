/*
 * Presses room buttons over a field scene and compares what follows: camera height, highlighted
 * button, marker, sounds and achievement counts. Model state that the buttons must show is set
 * before StartWith, which builds the field and runs the first frame. From then on a button press,
 * a merge or a new field build moves things along.
 */
#include <gtest/gtest.h>

#include "game/field/FieldFixture.h"
#include "game/field/RoomColumn.h"
#include "game/ui/controls/KButton.h"

using fieldtest::FieldScene;
using fieldtest::RoomColumn;
using game::AchieveType;

namespace {

float CameraY(FieldScene& f) { return f.camera->node()->position().y; }
float RoomY(FieldScene& f, int i) { return f.Room(i).node()->position().y; }

TEST(RoomButtons, ALockedRoomOpensByAMergeAndPulsesUntilVisited) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    RoomColumn column(f);
    f.Populate(5, 2);
    column.StartWith(f);
    EXPECT_TRUE(column.Selected(0));
    EXPECT_FALSE(column.Button(1).Enable());

    // Locked: the press goes nowhere.
    column.Button(1).button()->Press();
    EXPECT_FLOAT_EQ(CameraY(f), RoomY(f, 0));
    EXPECT_EQ(f.Achieved(AchieveType::SwitchRoom), 0);

    // Two cats of kind 5 are set one unit apart so that the drag merges them into one of kind 6,
    // which opens room 1.
    f.Place(f.Cat(0, 0), 0, 0);
    f.Place(f.Cat(0, 1), 1, 0);
    ASSERT_EQ(f.automation->DragCat(0, 0, 1), "");
    ASSERT_EQ(f.Kind(6).count, 1);
    EXPECT_TRUE(f.Planet().roomModels[1].isOpen);
    EXPECT_TRUE(column.Button(1).Enable());
    EXPECT_TRUE(column.Pulsing(1));
    EXPECT_EQ(f.Achieved(AchieveType::FinalRoom), 1);
    f.Run(1);
    EXPECT_TRUE(column.Pulsing(1)) << "still waiting for a visit";

    const int sounds = f.Played(game::Sounds::Open);
    column.Button(1).button()->Press();
    EXPECT_EQ(f.Played(game::Sounds::Open), sounds + 1);
    EXPECT_FLOAT_EQ(CameraY(f), RoomY(f, 1));
    EXPECT_EQ(f.Achieved(AchieveType::SwitchRoom), 1);
    EXPECT_TRUE(column.Selected(1));
    EXPECT_FALSE(column.Selected(0));
    EXPECT_FALSE(column.Pulsing(1));
    // The marker slides over, taking the switcher's time.
    f.Run(0.1f);
    // Button 1 sits at y 150 and the marker starts from button 0 at 50. With indicatorSpeed at 0.2
    // s it is still short after 0.1 s and has arrived by 0.25 s.
    EXPECT_LT(column.MarkerY(), column.Button(1).node()->rect().anchoredPosition.y);
    f.Run(0.15f);
    EXPECT_FLOAT_EQ(column.MarkerY(), column.Button(1).node()->rect().anchoredPosition.y);
}

TEST(RoomButtons, PressingTheRoomShownMovesNothingAndCountsNothing) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    RoomColumn column(f);
    column.StartWith(f);
    column.Button(0).button()->Press();
    EXPECT_EQ(f.Played(game::Sounds::Open), 1);
    EXPECT_FLOAT_EQ(CameraY(f), RoomY(f, 0));
    EXPECT_EQ(f.Achieved(AchieveType::SwitchRoom), 0);
    EXPECT_TRUE(column.Selected(0));
}

TEST(RoomButtons, AFieldBuildGoesBackToTheFirstRoom) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    RoomColumn column(f);
    // Opened before StartWith, because the build reads these flags.
    for (auto& room : f.Planet().roomModels) room.isOpen = true;
    column.StartWith(f);
    column.Button(3).button()->Press();
    ASSERT_FLOAT_EQ(CameraY(f), RoomY(f, 3));

    f.field.gameController->CreateView();
    EXPECT_FLOAT_EQ(CameraY(f), RoomY(f, 0));
    EXPECT_TRUE(column.Selected(0));
    // One switch is the press to room 3, the other the return to room 0 during the build.
    EXPECT_EQ(f.Achieved(AchieveType::SwitchRoom), 2);
    // The open flags come from the model at every build.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(column.Button(i).Enable()) << i;
}

}  // namespace
