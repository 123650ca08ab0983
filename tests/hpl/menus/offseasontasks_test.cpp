/*
 * Drives the off-season task page through menu events and checks its cursor, scroll, confirm and
 * pointer handling against the franchise phase. Tasks count from 0 and phases from 1, so in phases
 * 1 to 9 the current task is the phase less one and the tasks before it are done. Phase, calendar
 * and hovered item outlast a single step, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/calendar.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/menus/offseasontasks.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/named_node.h"

namespace {

class OffseasonTasksTest : public TradeMenuTest {
protected:
    void TearDown() override
    {
        // Events added by the day-count test must not reach a later test.
        Calendar_Clear();
        TradeMenuTest::TearDown();
    }
    void Open(int32_t phase)
    {
        // The phase comes before the push and the ready event because the starting cursor depends
        // on it.
        GameMode_SetPhase(phase);
        Menu_Push(Controller(), &FranchiseMenu_OffseasonTasks);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_READY);
    }
};

TEST_F(OffseasonTasksTest, TheCursorNeverRestsOnADoneTask)
{
    // The selected task is row plus scroll: in phase 7, task 6 sits on row 4 with the list
    // scrolled by 2. Phase 10 keeps the cursor on task 8, as phase 9 does.
    const struct {
        int32_t phase, selected, row, scroll;
    } cases[] = {{1, 0, 0, 0}, {3, 2, 2, 0}, {7, 6, 4, 2}, {9, 8, 4, 4}, {10, 8, 4, 4}};
    for (const auto& c : cases) {
        Open(c.phase);
        EXPECT_EQ(OffseasonTasks_GetSelected(), c.selected) << "phase " << c.phase;
        EXPECT_EQ(OffseasonTasks_GetRow(), c.row);
        EXPECT_EQ(OffseasonTasks_GetScroll(), c.scroll);
        const int32_t before = OffseasonTasks_GetSelected();
        Menu_SendEvent(Controller(), 0, MENU_EVENT_UP);
        if (c.phase > 1) {
            EXPECT_EQ(OffseasonTasks_GetSelected(), before) << "moving up onto a done task is undone";
        }
        Menu_Pop(Controller());
    }
}

TEST_F(OffseasonTasksTest, ALaterTaskRunsTheStepsBeforeItForTheComputerInOrder)
{
    Open(2);
    OffseasonTasks_Select(8);
    // The scripted answer 3 declines the question and 2 accepts it. The cursor stays on task 8
    // between the two confirms.
    PopupScript_Start({3});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(GameMode_GetPhase(), 2) << "no: nothing runs";
    PopupScript_Start({2});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(GameMode_GetPhase(), 9) << "the steps of phases 2 to 8, each moving the phase on";
    EXPECT_TRUE(OffseasonTasks_IsCurrent(8));
    OffseasonTasks_Select(3);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(GameMode_GetPhase(), 9) << "a done task does nothing";
}

TEST_F(OffseasonTasksTest, TheTitlesCountTheDaysLeftOfTheirPeriodsAndTheHintNeedsTwoUserTeams)
{
    const PACKED_DATE today = Date_Make(2009, 6, 1, 12, 0);
    GameMode_SetCurrentDate(today);
    Calendar_AddEvent(CALENDAR_EVENT_RESIGNING_END, 0, Date_AddDays(today, 8), 0);
    Calendar_AddEvent(CALENDAR_EVENT_FREE_AGENCY_END, 0, Date_AddDays(today, 23), 0);
    GameMode_SetPhase(3);
    EXPECT_EQ(OffseasonTasks_DaysLeft(), 8);
    GameMode_SetPhase(8);
    EXPECT_EQ(OffseasonTasks_DaysLeft(), 23);
    GameMode_SetCurrentDate(Date_AddDays(today, 20));
    EXPECT_EQ(OffseasonTasks_DaysLeft(), 3);
    // Phase 5 belongs to neither period, which the count reports as -1.
    GameMode_SetPhase(5);
    EXPECT_EQ(OffseasonTasks_DaysLeft(), -1);
    Open(5);
    const TEXT_HANDLE* hint = Menu_GetPageText(Controller(), OFFSEASON_PAGE_TEXT_TEAM_HINT);
    EXPECT_TRUE(hint == nullptr || hint->word == 0) << "one user team: no team-switch hint";
}

TEST_F(OffseasonTasksTest, ThePointerSelectsARowOfATaskNotDoneAndAClickOnTheListDoesNothing)
{
    Open(3);
    ASSERT_EQ(OffseasonTasks_GetSelected(), 2);
    LAYOUT_ELEMENT zone{};
    Controller()->hovered.element = &zone;
    // The cases build on each other: row 1 is refused, so row 4 from the case before stays. The
    // list is not scrolled in phase 3, so rows and tasks have the same numbers.
    const struct {
        const char* zone;
        int32_t row;
    } cases[] = {{"task_row4", 4}, {"task_row1", 4}, {"task_row2", 2}, {"task_row0", 2}, {"offseason_details", 2}};
    for (const auto& c : cases) {
        zone.name = Hash_Narrow(c.zone);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_OVER);
        EXPECT_EQ(OffseasonTasks_GetRow(), c.row) << c.zone << ": rows 0 and 1 hold done tasks";
    }
    // A click on the list's own zone runs nothing; on the page arrow it turns the team; elsewhere
    // it acts on the selected task (the question whether to run the tasks before it).
    zone.name = OFFSEASON_TASK_LIST_ZONE;
    OffseasonTasks_Select(8);
    PopupScript_Start({3});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_TRUE(PopupScript().messages.empty()) << "the list's zone asks nothing";
    zone.name = Hash_Narrow("offseason_details");
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(PopupScript().messages.size(), 1u) << "elsewhere the click acts";
    EXPECT_EQ(GameMode_GetPhase(), 3);
    // With the element cleared, only the arrow object is under the pointer. Both pointers refer to
    // locals, so they are null again before the test ends.
    Controller()->hovered.element = nullptr;
    NAMED_NODE arrow(kArrowPageForward);
    Controller()->hovered.object = &arrow.node;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(PopupScript().messages.size(), 1u) << "the page arrow turns the team and asks nothing";
    EXPECT_EQ(Franchise_GetActiveTeam(), Team(0)) << "the only user team stays";
    Controller()->hovered.object = nullptr;
}

}  // namespace
