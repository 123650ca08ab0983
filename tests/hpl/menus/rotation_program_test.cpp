// The rotation screen through the program booted on the sample folder: a franchise of the sample
// league with a complete rotation, the franchise's rotation screen pushed with its game layout;
// the list shows the roster with its minutes, the pad takes a minute off, and back with 239
// minutes asks and holds the press until the rotation is filled by computation.
#include <gtest/gtest.h>

#include <string>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/rotationmenu.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

class RotationProgramTest : public FranchiseProgramTest {};

// Answers to the question about an incomplete rotation: 0 has it computed, 1 returns to the screen
// unchanged.
enum : int32_t { FILL = 0, GO_BACK = 1 };

TEST_F(RotationProgramTest, TheListShowsTheMinutesThePadTakesOneOffAndBackAsksUntilTheRotationIsFull)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // Looked at before the menu pointer, so a machine without the samples skips the test instead
    // of failing on a null menu.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    // The check below reads players[ROTATION_ACTIVE_PLACES], the first player past the active
    // places, so the roster has to reach that far.
    ASSERT_GT(user->playerCount, ROTATION_ACTIVE_PLACES) << "a team with a player past the active places";
    // Starting from a full 240 makes the single minute taken off later the whole shortage.
    Rotation_AutoFill(user);
    ASSERT_EQ(Rotation_IsComplete(user, 0), 1) << "the computed rotation is complete";
    EXPECT_EQ(Rotation_GetMinutes(user->players[ROTATION_ACTIVE_PLACES], 0), 0) << "and gives no minutes past the active places";

    Menu_Push(menu, &TeamRotationMenu_Franchise);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &TeamRotationMenu_Franchise);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"player_rotation\" layout";
    // Reads the layout afresh on every call, so the same field can be compared before and after a
    // press.
    const auto field = [&](const std::string& name) { return LayoutText_Field(menu, layout, "lineup_list", name.c_str()); };
    PLAYER_RECORD* first = user->players[0];
    ASSERT_NE(first, nullptr);
    const int32_t minutes = Rotation_GetMinutes(first, 0);
    // A starter's last minute cannot be taken off the main rotation, so he needs at least 2 for
    // the press below to have an effect.
    ASSERT_GT(minutes, 1);
    const std::string digits = std::to_string(minutes);
    EXPECT_EQ(field("ROW0_MINUTES"), std::u16string(digits.begin(), digits.end()));
    EXPECT_EQ(field("ROW0_LABEL"), u"PG");
    // The two fields are the minutes given out and the minutes left, and they add up to 240: 240
    // and 0 here, 239 and 1 after the press.
    EXPECT_EQ(field("MINUTES1"), u"240");
    EXPECT_EQ(field("MINUTES2"), u"0");
    EXPECT_EQ(field("TITLE"), u"Rotation");

    Press(menu, MENU_BUTTON_PAIR1_DECREASE);
    EXPECT_EQ(Rotation_GetMinutes(first, 0), minutes - 1) << "a minute off the player at the cursor";
    EXPECT_EQ(field("MINUTES1"), u"239");
    EXPECT_EQ(field("MINUTES2"), u"1");
    // The times are written as frames over 60: 146 / 60 is about 2.43 and 76 / 60 about 1.27. The
    // tolerance of 1 / 30 is two such frames.
    EXPECT_NEAR(Layout_GetElementTime(layout, ROTATION_METER_ELEMENTS[0]), (76.0f + 70.0f) / 60.0f, 1.0f / 30.0f) << "the total's meter";
    EXPECT_NEAR(Layout_GetElementTime(layout, ROTATION_METER_ELEMENTS[1]), 76.0f / 60.0f, 1.0f / 30.0f) << "the meter of what is left";

    PopupScript_Start({GO_BACK});
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_EQ(Menu_GetTop(menu), &TeamRotationMenu_Franchise) << "239 minutes: the screen stays";
    EXPECT_FALSE(QuickNav_IsOpen(menu)) << "the back press is swallowed";
    EXPECT_EQ(Rotation_IsComplete(user, 0), 0);
    ASSERT_FALSE(PopupScript().messages.empty());
    EXPECT_EQ(PopupScript().messages.back(), ROTATION_TEXT_ASK_INCOMPLETE | 1u);

    PopupScript_Start({FILL});
    Press(menu, MENU_BUTTON_SECONDARY);
    // Starting a script clears the recorded messages, so a size of 1 means this press asked
    // exactly once.
    EXPECT_EQ(PopupScript().messages.size(), 1u) << "asked again";
    EXPECT_EQ(Rotation_IsComplete(user, 0), 1) << "the computed rotation gives out the 240 minutes";
    EXPECT_TRUE(QuickNav_IsOpen(menu)) << "and the back press goes on to the screen's navigation";
    // The bar is closed again so that the checks below start from a shut one.
    QuickNav_Close(menu);
    ASSERT_TRUE(GameFrame(menu));

    // The navigation button opens the league bar only once the rotation passes the check.
    Press(menu, MENU_BUTTON_PAIR1_DECREASE);
    // The fill had completed the rotation, so taking one more minute off makes it short again.
    ASSERT_EQ(Rotation_IsComplete(user, 0), 0);
    // The navigate event meets the same check as the back press: going back leaves the bar shut,
    // and filling completes the rotation and lets it open.
    PopupScript_Start({GO_BACK});
    Menu_SendEvent(menu, 0, MENU_EVENT_NAVIGATE);
    ASSERT_FALSE(PopupScript().messages.empty());
    EXPECT_EQ(PopupScript().messages.back(), ROTATION_TEXT_ASK_INCOMPLETE | 1u);
    EXPECT_FALSE(QuickNav_IsOpen(menu)) << "the bar stays shut while the rotation is short";
    PopupScript_Start({FILL});
    Menu_SendEvent(menu, 0, MENU_EVENT_NAVIGATE);
    EXPECT_EQ(Rotation_IsComplete(user, 0), 1);
    EXPECT_TRUE(QuickNav_IsOpen(menu)) << "a complete rotation lets the bar open";
    QuickNav_Close(menu);
    ASSERT_TRUE(GameFrame(menu));

    // The franchise's exchange of the two rotations: the main order becomes the alternate one.
    PLAYER_RECORD* mainOrder[ROTATION_ACTIVE_PLACES];
    // Copied first, because the exchange replaces the order held in players; the copy is then
    // compared with players2.
    for (int32_t i = 0; i < ROTATION_ACTIVE_PLACES; ++i) mainOrder[i] = user->players[i];
    // The first answer meets the message about the exchange. The second stands ready for the
    // incomplete question, should the order that becomes the main one be short of minutes.
    PopupScript_Start({FILL, FILL});
    Press(menu, MENU_BUTTON_ALTERNATE);
    ASSERT_FALSE(PopupScript().messages.empty());
    EXPECT_EQ(PopupScript().messages.front(), 0xAD933E49u | 1u) << "the exchange is told";
    for (int32_t i = 0; i < ROTATION_ACTIVE_PLACES; ++i) EXPECT_EQ(user->players2[i], mainOrder[i]) << "place " << i;
    EXPECT_EQ(Rotation_IsComplete(user, 0), 1) << "the check after it leaves a complete main rotation";
}

}  // namespace
