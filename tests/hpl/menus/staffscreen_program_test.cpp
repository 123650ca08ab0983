// The general manager's staff screen through the program booted on the sample folder: a franchise
// of the sample league, the screen pushed over the title with its game layout; the rows name each
// post's holder, the selection plays its clips as the pad moves, and a scout post's action opens
// the scouts' signing list, from which back returns.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rostertext.h"
#include "core/hash.h"
#include "hpl/code/menus/staffscreen.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

class StaffScreenProgramTest : public FranchiseProgramTest {};

TEST_F(StaffScreenProgramTest, ThePostsNameTheirHoldersTheSelectionPlaysItsClipsAndAScoutPostOpensTheScoutsList)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);

    Menu_Push(menu, &FranchiseMenu_Coaching_Personnel);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Coaching_Personnel);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"general_manager_staff\" layout";
    for (int32_t row = 0; row < STAFF_POSTS; ++row) {
        const std::string element = "staff_post" + std::to_string(row);
        const STAFF_RECORD* holder = StaffScreen_PostOptions(row) == STAFF_POST_EMPTY ? nullptr : StaffScreen_GetHolder(row);
        EXPECT_EQ(LayoutText_Field(menu, layout, element.c_str(), "NAME"),
                  holder != nullptr ? LayoutText_Take(Staff_GetFullNameText(holder)) : std::u16string(u"Vacant"))
            << "post " << row;
        EXPECT_NE(LayoutText_Field(menu, layout, element.c_str(), "TITLE"), u"") << "post " << row;
    }
    const STAFF_SCREEN_STATE* st = StaffScreen_GetState();
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection0")) << "the set-up shows the first row";
    EXPECT_NE(Layout_FindClip(layout, st->animation), nullptr);

    Press(menu, MENU_BUTTON_DOWN);
    EXPECT_EQ(st->row, 1);
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection0to1"));
    EXPECT_NE(Layout_FindClip(layout, st->animation), nullptr);
    Press(menu, MENU_BUTTON_UP);
    Press(menu, MENU_BUTTON_UP);
    EXPECT_EQ(st->row, 0) << "the first row is the top";
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection1to0")) << "no clip for a move that stays";
    // The pointer over a post selects it, coming from its neighbour on the side it came from.
    const auto point = [&](NAME_HASH element) {
        menu->hovered = MENU_HOVER{layout, Layout_FindElement(layout, element), nullptr};
        ASSERT_NE(menu->hovered.element, nullptr);
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_OVER);
        menu->hovered = MENU_HOVER{};
    };
    point(STAFF_POST_ELEMENTS[2]);
    EXPECT_EQ(st->row, 2);
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection1to2"));
    point(STAFF_POST_ELEMENTS[0]);
    EXPECT_EQ(st->row, 0);
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection1to0"));

    for (int32_t k = 0; k < 3; ++k) Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(st->row, 3);
    ASSERT_EQ(StaffScreen_PostKind(3), 2) << "the first scout";
    const int32_t answer = StaffScreen_PostOptions(3) == STAFF_POST_EMPTY ? STAFF_ANSWER_HIRE : STAFF_ANSWER_REPLACE;
    PopupScript_Start({answer});
    Press(menu, MENU_BUTTON_PRIMARY);
    PopupScript_Stop();
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Coaching_SignScout);
    EXPECT_EQ(st->context.role, 2);
    EXPECT_EQ(st->context.team, user);
    for (int32_t row = 0; row < StaffHire_CountRows(); ++row) {
        const STAFF_RECORD* m = StaffHire_GetRow(row);
        EXPECT_EQ(m->role, 2) << "row " << row << " is a scout";
        EXPECT_NE(m->teamId, user->teamId) << "row " << row << " is not the team's own";
    }
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Coaching_Personnel) << "back returns to the staff";
}

}  // namespace
