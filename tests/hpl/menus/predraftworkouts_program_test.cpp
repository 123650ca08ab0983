// The pre-draft workouts in the program booted on the sample folder: the off-season hub's workout
// task, kept by the user, opens the workout week; the pad chooses today, the one-on-one type, a
// prospect and one of the team's players, and the workout is on the calendar for the day.
#include <gtest/gtest.h>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/menus/offseasontasks.h"
#include "hpl/code/menus/predraftworkouts.h"
#include "tests/support/franchise_program.h"
#include "tests/support/popup_script.h"

namespace {

// Scripted reply to the question raised on opening the workout task. With it the workouts screen
// opens, so the task stays with the user.
constexpr int32_t kNo = 3;

class PredraftWorkoutsProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        // The list refers to players of the program's roster pool, so it is emptied before the
        // base fixture tears down.
        ProspectList_Reset();
        FranchiseProgramTest::TearDown();
    }
};

TEST_F(PredraftWorkoutsProgramTest, TheWorkoutTaskOpensTheWeekAndThePadPlansAOneOnOneForToday)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    // Checked before the pointer, so that a machine without the sample folder skips the test
    // instead of failing it.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_RECORD* user = StartFranchise(0);
    ASSERT_NE(user, nullptr);
    Franchise_SetActiveTeam(user);
    GameMode_SetPhase(5);
    // Starting from an empty calendar means the workout mark checked at the end can only come from
    // the plan made here.
    Calendar_Clear();
    // Months count from 0, so 5 is June: 16 June 2009, a Tuesday.
    const PACKED_DATE today = Date_Make(2009, 5, 16, 12, 0);
    GameMode_SetCurrentDate(today);
    Calendar_AddEvent(CALENDAR_EVENT_WORKOUT_WEEK, 0, Date_StripTime(today), 0);
    // The draft class: free agents of the sample league stand in for the prospects.
    ProspectList_Reset();
    // Registers at most four players, and fewer when the pool is smaller; the assertion below
    // needs at least one of them to be available.
    for (int32_t i = 0; i < 4 && i < Roster_GetPoolCount(); ++i) ProspectList_Register(Roster_GetPoolPlayer(i), i);
    ASSERT_GE(ProspectList_CountAvailable(5), 1) << "a prospect to work out";

    Menu_Push(menu, &FranchiseMenu_OffseasonTasks);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(OffseasonTasks_GetSelected(), 4) << "the workouts are the task of the phase";
    PopupScript_Start({kNo});
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_PredraftWorkouts) << "the user keeps the workouts";
    // One state object is read through this pointer for the rest of the test, so later checks see
    // what the presses changed.
    const WORKOUT_WEEK_STATE* w = Workouts_GetState();
    EXPECT_EQ(w->day, w->firstDay) << "the week opens on today";
    Press(menu, MENU_BUTTON_LEFT);
    EXPECT_EQ(w->day, w->firstDay) << "a day gone by is never chosen";

    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(w->mode, WORKOUT_MODE_TYPE);
    Press(menu, MENU_BUTTON_RIGHT);
    Press(menu, MENU_BUTTON_RIGHT);
    ASSERT_EQ(w->type, 2);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_PredraftWorkoutPlayerSelect);
    // Taken before the press, because picking fills the first group and the rows are then refilled
    // from the team.
    PLAYER_RECORD* prospect = w->rows[0];
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(w->source, WORKOUT_SOURCE_TEAM) << "the second group is the team's";
    PLAYER_RECORD* own = w->rows[0];
    ASSERT_NE(own, nullptr);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(w->picked, 2);
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_PredraftWorkouts);

    // The plan is indexed by weekday, not by date, and belongs to the user slot that controls the
    // team.
    const int32_t weekday = Date_GetWeekday(today);
    const WORKOUT_PLAN* plan = Workout_GetPlan(Franchise_GetUserSlotOfTeam(user));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->kind[weekday], 2);
    EXPECT_EQ(plan->invited[weekday][0], prospect);
    // Places 0 to 4 hold the first group and places from 5 on the second, so the team's own player
    // lands at 5.
    EXPECT_EQ(plan->invited[weekday][5], own);
    EXPECT_TRUE(Calendar_HasEventTypeOnDay(Date_StripTime(today), CALENDAR_EVENT_WORKOUT)) << "the day's mark for the event";
    PopupScript_Stop();
}

}  // namespace
