// The general manager's staff screen through the program booted on the sample folder: a franchise
// of the sample league, the screen pushed over the title with its game layout; the rows name each
// post's holder, the selection plays its clips as the pad moves, and a scout post's action opens
// the scouts' signing list, from which back returns.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rostertext.h"
#include "core/hash.h"
#include "gfx/material.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/staffscreen.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"

namespace {

class StaffScreenProgramTest : public FranchiseProgramTest {
protected:
    // Widens the decimal digits one by one, so 75 becomes u"75". This is enough because
    // std::to_string gives only ASCII for an integer.
    static std::u16string Digits(int32_t v)
    {
        const std::string s = std::to_string(v);
        return std::u16string(s.begin(), s.end());
    }
};

TEST_F(StaffScreenProgramTest, ThePostsNameTheirHoldersTheSelectionPlaysItsClipsAndAScoutPostOpensTheScoutsList)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // Tested before the null check, so a machine without the sample folder reports a skip and not
    // a failure.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);

    Menu_Push(menu, &FranchiseMenu_Coaching_Personnel);
    // A frame is run after the push and before the top page and its layout are read.
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Coaching_Personnel);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"general_manager_staff\" layout";
    for (int32_t row = 0; row < STAFF_POSTS; ++row) {
        const std::string element = "staff_post" + std::to_string(row);
        // The options decide whether the post is held. An empty one counts as having no holder,
        // whatever StaffScreen_GetHolder would give, and its row must then read "Vacant".
        const STAFF_RECORD* holder = StaffScreen_PostOptions(row) == STAFF_POST_EMPTY ? nullptr : StaffScreen_GetHolder(row);
        EXPECT_EQ(LayoutText_Field(menu, layout, element.c_str(), "NAME"),
                  holder != nullptr ? LayoutText_Take(Staff_GetFullNameText(holder)) : std::u16string(u"Vacant"))
            << "post " << row;
        EXPECT_NE(LayoutText_Field(menu, layout, element.c_str(), "TITLE"), u"") << "post " << row;
    }
    // Fetched once and read again after each press, so the checks below see the screen's live
    // state and not a copy.
    const STAFF_SCREEN_STATE* st = StaffScreen_GetState();
    // The state keeps the clip as a hash of its name. Each check of the hash is paired with a
    // search of the layout where a clip of that name must exist, or the selection would move with
    // nothing to play.
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection0")) << "the set-up shows the first row";
    EXPECT_NE(Layout_FindClip(layout, st->animation), nullptr);

    Press(menu, MENU_BUTTON_DOWN);
    EXPECT_EQ(st->row, 1);
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection0to1"));
    EXPECT_NE(Layout_FindClip(layout, st->animation), nullptr);
    Press(menu, MENU_BUTTON_UP);
    // The first press goes from row 1 to 0 and starts the clip. The second has nowhere to go, so
    // both the row and the last clip stay as they were.
    Press(menu, MENU_BUTTON_UP);
    EXPECT_EQ(st->row, 0) << "the first row is the top";
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection1to0")) << "no clip for a move that stays";
    // The pointer over a post selects it, coming from its neighbour on the side it came from.
    const auto point = [&](NAME_HASH element) {
        // The hover is filled in by hand in place of a real pointer, and cleared after the event
        // so the later button presses do not find a pointer still over a post. A failed ASSERT in
        // here leaves only the lambda, not the test.
        menu->hovered = MENU_HOVER{layout, Layout_FindElement(layout, element), nullptr};
        ASSERT_NE(menu->hovered.element, nullptr);
        Menu_SendEvent(menu, 0, MENU_EVENT_POINTER_OVER);
        menu->hovered = MENU_HOVER{};
    };
    // The selection jumps from row 0 to 2, yet the clip is the one from 1 to 2. The way back from
    // 2 to 0 likewise ends with 1 to 0, so a jump plays only the last step between neighbours.
    point(STAFF_POST_ELEMENTS[2]);
    EXPECT_EQ(st->row, 2);
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection1to2"));
    point(STAFF_POST_ELEMENTS[0]);
    EXPECT_EQ(st->row, 0);
    EXPECT_EQ(st->animation, Hash_WideNoCase(u"selection1to0"));

    for (int32_t k = 0; k < 3; ++k) Press(menu, MENU_BUTTON_DOWN);
    ASSERT_EQ(st->row, 3);
    ASSERT_EQ(StaffScreen_PostKind(3), 2) << "the first scout";
    // The popup offers different answers for an empty and a held post. Choosing by the post's
    // state keeps the test independent of who holds it in the sample league.
    const int32_t answer = StaffScreen_PostOptions(3) == STAFF_POST_EMPTY ? STAFF_ANSWER_HIRE : STAFF_ANSWER_REPLACE;
    // The script must be running before the press, as the popup it answers comes up while the
    // press is handled.
    PopupScript_Start({answer});
    Press(menu, MENU_BUTTON_PRIMARY);
    PopupScript_Stop();
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Coaching_SignScout);
    EXPECT_EQ(st->context.role, 2);
    EXPECT_EQ(st->context.team, user);
    // An empty list passes here without a check; the test of the signing list below is the one
    // that asks for at least one row.
    for (int32_t row = 0; row < StaffHire_CountRows(); ++row) {
        const STAFF_RECORD* m = StaffHire_GetRow(row);
        EXPECT_EQ(m->role, 2) << "row " << row << " is a scout";
        EXPECT_NE(m->teamId, user->teamId) << "row " << row << " is not the team's own";
    }
    Press(menu, MENU_BUTTON_SECONDARY);
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Coaching_Personnel) << "back returns to the staff";
}

// The signing list of a post through the program: the table's headers name the kind's attribute
// columns, each shown row its candidate's name, attributes, asking salary and role, the cursor's
// row in its colour and portrait; the cursor moves down the rows; the panel names the person
// being replaced with his post's attributes, or says the post is empty.
TEST_F(StaffScreenProgramTest, ASigningListShowsItsCandidatesColumnsAndThePersonReplaced)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    Menu_Push(menu, &FranchiseMenu_Coaching_Personnel);
    ASSERT_TRUE(GameFrame(menu));
    const STAFF_SCREEN_STATE* st = StaffScreen_GetState();
    // The head coach's post: replace him when he holds it, else hire.
    ASSERT_EQ(st->row, 0);
    const bool held = StaffScreen_PostOptions(0) != STAFF_POST_EMPTY;
    // The holder is noted before the list opens, so the panel at the end can be compared with the
    // person who held the post at the start.
    const STAFF_RECORD* coach = held ? StaffScreen_GetHolder(0) : nullptr;
    PopupScript_Start({held ? STAFF_ANSWER_REPLACE : STAFF_ANSWER_HIRE});
    Press(menu, MENU_BUTTON_PRIMARY);
    PopupScript_Stop();
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Coaching_SignCoach);
    ASSERT_TRUE(GameFrame(menu));
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's \"coach_hire\" layout";
    // The colour is optional: most calls want only the text, while the cursor checks pass a place
    // to receive it.
    const auto field = [&](const char* element, const std::string& name, uint32_t* colour = nullptr) {
        return LayoutText_Field(menu, layout, element, name.c_str(), colour);
    };
    EXPECT_EQ(field("hire_rows", "HIRE_HEADER_NAME"), u"Name");
    EXPECT_EQ(field("hire_rows", "HIRE_HEADER_SALARY"), u"Asking");
    // The headers are compared with the same lookup for every column. The fixed words for columns
    // 0 and 4 after the loop then pin both ends, in case the lookup itself gave the wrong
    // attribute.
    for (int32_t k = 0; k < STAFF_HIRE_ATTRIBUTES; ++k)
        EXPECT_EQ(field("hire_rows", "HIRE_HEADER_ATTR" + std::to_string(k)), LayoutText_Take(Staff_AttributeHeader(StaffHire_ListAttribute(0, k))))
            << "column " << k;
    EXPECT_EQ(field("hire_rows", "HIRE_HEADER_ATTR0"), u"Grade");
    EXPECT_EQ(field("hire_rows", "HIRE_HEADER_ATTR4"), u"Seasons") << "every kind shows the seasons last";

    const int32_t rows = StaffHire_CountRows();
    ASSERT_GE(rows, 1) << "the list readies a candidate when the pool has none";
    // Bounded by the candidates and by the rows the table can show at once, since a longer list
    // has no field for the rest.
    for (int32_t r = 0; r < rows && r < STAFF_HIRE_SHOWN_ROWS; ++r) {
        const STAFF_RECORD* m = StaffHire_GetRow(r);
        const std::string row = "HIRE" + std::to_string(r);
        uint32_t colour = 0;
        EXPECT_EQ(field("hire_rows", row + "_NAME", &colour), LayoutText_Take(Staff_GetFullNameText(m))) << row;
        EXPECT_EQ(colour, r == 0 ? STAFF_HIRE_CURSOR_COLOUR : STAFF_HIRE_ROW_COLOUR) << row << ": the cursor's row stands out";
        EXPECT_EQ(field("hire_rows", row + "_ATTR0"), LayoutText_Take(Staff_GetLevelText(static_cast<uint32_t>(Staff_GetSkill(m, 0))))) << row;
        EXPECT_EQ(field("hire_rows", row + "_ATTR1"), LayoutText_Take(Staff_GetLevelText(static_cast<uint32_t>(Staff_GetSkill(m, 1))))) << row;
        // Attribute 20 is the one behind column 4, whose header was checked above as "Seasons".
        EXPECT_EQ(field("hire_rows", row + "_ATTR4"), LayoutText_Take(Staff_AttributeText(m, 20))) << row;
        TEXT_HANDLE money{};
        // The asking salary depends on the active team, which is why the user's team was made
        // active before the screen was pushed.
        Money_FormatText(Staff_AskingSalaryForActiveTeam(m, 0), &money);
        EXPECT_EQ(field("hire_rows", row + "_SALARY"), LayoutText_Take(money)) << row;
        EXPECT_EQ(field("hire_rows", row + "_ROLE"), LayoutText_Take(Staff_GetRoleText(0))) << row;
    }
    // The first row after the last candidate must be blank. When the candidates fill the table
    // there is no such row to look at.
    if (rows < STAFF_HIRE_SHOWN_ROWS) {
        EXPECT_EQ(field("hire_rows", "HIRE" + std::to_string(rows) + "_NAME"), u"") << "past the candidates";
    }
    // The cursor's candidate is the panel's portrait.
    EXPECT_EQ(PortraitPerson_Get(0), StaffHire_GetRow(0));
    // Moving down needs a second candidate. With only one in the pool this part is left out and
    // the test can still pass.
    if (rows >= 2) {
        Press(menu, MENU_BUTTON_DOWN);
        EXPECT_EQ(st->listCursor, 1);
        uint32_t colour = 0;
        // Called for the colour alone; the text of this row was compared in the loop above.
        field("hire_rows", "HIRE1_NAME", &colour);
        EXPECT_EQ(colour, STAFF_HIRE_CURSOR_COLOUR) << "the cursor moved down";
        EXPECT_EQ(PortraitPerson_Get(0), StaffHire_GetRow(1));
    }

    // The replaced head coach's panel: his name and his post's attributes.
    if (coach != nullptr) {
        EXPECT_EQ(field("hire_panel", "REPLACED_NAME"), LayoutText_Take(Staff_GetFullNameText(coach)));
        EXPECT_EQ(field("hire_panel", "REPLACED_LABEL0"), u"Grade");
        EXPECT_EQ(field("hire_panel", "REPLACED_VALUE0"), LayoutText_Take(Staff_GetLevelText(static_cast<uint32_t>(Staff_GetSkill(coach, 0)))));
        EXPECT_EQ(field("hire_panel", "REPLACED_LABEL3"), u"Security") << "the head coach's panel shows his job security";
        EXPECT_EQ(field("hire_panel", "REPLACED_VALUE3"), Digits(Staff_GetJobSecurity(coach)));
    } else {
        EXPECT_EQ(field("hire_panel", "REPLACED_NAME"), u"Vacant");
        EXPECT_EQ(field("hire_panel", "REPLACED_VALUE0"), u"");
    }
}

}  // namespace
