/*
 * Tests the training screen by sending menu events to it and reading the shared state from
 * Training_GetState. The screen has two stages: on the day row the events choose a day of the
 * coming week, and confirming a day without a game opens the practice rows, where left and right
 * change values. Confirming there stores the practice in the calendar, while backing out drops the
 * edit. The fixture sets a small schedule and the current date before it pushes the menu, since
 * both decide which days can be trained on.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "hpl/code/gamemodes/training.h"
#include "hpl/code/menus/trainingscreen.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class TrainingScreenTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        GameMode_SetPhase(12);
        // Team 0 plays on the 5th and the 20th, the all-star teams on the 4th; today is the 1st.
        const PACKED_DATE today = Date_Make(2009, 10, 1, 12, 0);
        // Game 0 is played by teams 30 and 31 on the 4th. Games 1 and 2 have team 0 at home to
        // team 1 on the 5th and the 20th, and the 20th lies outside the week on show.
        for (int32_t i = 0; i < 3; ++i) {
            games_[i] = SCHEDULE_GAME{};
            games_[i].date = Date_Make(2009, 10, i == 0 ? 4 : i == 1 ? 5 : 20, 19, 0);
            games_[i].home = i == 0 ? 30 : 0;
            games_[i].away = i == 0 ? 31 : 1;
        }
        Schedule_SetTemplate(0, games_, 3);
        Schedule_LoadTemplate(0, 3);
        GameMode_SetCurrentDate(today);
        // Finds the game of the 5th, as team 0 does not play in the earlier one on the 4th. The
        // tests assert that it is not null before they rely on it.
        first_ = Schedule_FindNextGameOfTeam(today, Team(0));
        Menu_Push(Controller(), &FranchiseMenu_Training);
    }
    void TearDown() override
    {
        // The schedule works in its template's storage, which is this fixture's.
        Schedule_ResetModule();
        Calendar_Clear();
        TradeMenuTest::TearDown();
    }
    // The week's day of the date (tomorrow is day 0).
    int32_t DayOf(PACKED_DATE date) const
    {
        // Both dates lose their time of day, so a game at 19:00 counts by whole days. With today
        // the 1st, tomorrow is the 2nd and the 5th comes out as day 3.
        return Date_DaysBetween(Date_StripTime(Date_NextDay(GameMode_GetCurrentDate())), Date_StripTime(date));
    }
    void GoToDay(int32_t day)
    {
        // Left and right change the day only on the day row. Left stops at day 0 and does not
        // wrap, so seven presses reach it from anywhere in the week, and the rights then count up
        // from there.
        Training_SetRow(TRAINING_ROW_DAY);
        for (int32_t i = 0; i < 7; ++i) Menu_SendEvent(Controller(), 0, MENU_EVENT_LEFT);
        for (int32_t i = 0; i < day; ++i) Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    }
    SCHEDULE_GAME games_[3] = {};
    const SCHEDULE_GAME* first_ = nullptr;
};

TEST_F(TrainingScreenTest, ThePlanValueReadsBackAsItWasWritten)
{
    TRAINING_PLAN plan{};
    // The three numbers differ, so a mix-up of two fields while packing or unpacking would show.
    Training_Decode(&plan, Training_Make(3, 2, 1, TRAINING_NO_PLAYER));
    EXPECT_EQ(plan.focus, 3);
    EXPECT_EQ(plan.intensity, 2);
    EXPECT_EQ(plan.slot, 1);
    EXPECT_EQ(plan.player, nullptr) << "the whole team";
}

TEST_F(TrainingScreenTest, TheWeekStartsTomorrowAndAGameDayTakesNoPractice)
{
    ASSERT_NE(first_, nullptr);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_LEFT);
    EXPECT_EQ(Training_GetState()->day, 0) << "today cannot be chosen";
    const struct {
        PACKED_DATE date;
        const char* why;
    } kDays[] = {{first_->date, "the team's game day"}, {games_[0].date, "the all-star day"}};
    // The game days are day 3 and day 2 of the week. The range checks make sure that GoToDay can
    // reach them, so a refused confirm is really about the game.
    for (const auto& d : kDays) {
        const int32_t day = DayOf(d.date);
        ASSERT_GE(day, 0) << d.why;
        ASSERT_LT(day, TRAINING_DAYS) << d.why;
        GoToDay(day);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
        EXPECT_EQ(Training_GetState()->row, TRAINING_ROW_DAY) << d.why << " cannot get a practice";
    }
    GoToDay(DayOf(Date_Make(2009, 10, 3, 12, 0)));
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Training_GetState()->row, TRAINING_ROW_TYPE) << "a day without a game can";
}

TEST_F(TrainingScreenTest, APlannedPracticeIsKeptAndBackingOutOfAnEditRestoresIt)
{
    ASSERT_NE(first_, nullptr);
    GoToDay(0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    ASSERT_EQ(Training_GetState()->row, TRAINING_ROW_TYPE);
    // A new practice starts at type 1, so two steps lead to type 3.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);  // type 3
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Training_GetState()->row, TRAINING_ROW_DAY);
    const int32_t slot = Franchise_GetUserSlotOfTeam(Team(0));
    const PACKED_DATE tomorrow = Date_StripTime(Date_NextDay(GameMode_GetCurrentDate()));
    ASSERT_TRUE(Calendar_HasEventTypeOnDay(tomorrow, CALENDAR_EVENT_TRAINING_START + slot));
    // An edit that is backed out of leaves the stored practice.
    Training_SetRow(TRAINING_ROW_TYPE);
    // The edit moves the type from 3 to 4 in the state only; backing out has to read 3 again from
    // the stored practice.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    EXPECT_EQ(Training_GetState()->type, 4);
    Training_OnBack(Controller());
    EXPECT_EQ(Training_GetState()->row, TRAINING_ROW_DAY);
    EXPECT_EQ(Training_GetState()->type, 3);
}

TEST_F(TrainingScreenTest, TheFocusRunsOverTheAvailablePlayersAndTheWholeTeam)
{
    ASSERT_NE(first_, nullptr);
    // The last player on the roster is the injured one, so a list that ignored injuries would show
    // up at the first step left.
    Player(0, PLAYERS - 1)->injuryDays = 5;
    GoToDay(0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    Training_SetRow(TRAINING_ROW_FOCUS);
    EXPECT_EQ(Training_GetState()->focus, TRAINING_WHOLE_TEAM);
    // The focus runs in a ring with the whole team between the last and the first player: left
    // from it gives the last available player, and two steps right pass through it to player 0.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_LEFT);
    EXPECT_EQ(Training_GetState()->player, Player(0, PLAYERS - 2)) << "the last available player; the injured is never offered";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    EXPECT_EQ(Training_GetState()->focus, TRAINING_WHOLE_TEAM);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_RIGHT);
    EXPECT_EQ(Training_GetState()->player, Player(0, 0));
}

TEST_F(TrainingScreenTest, ThePointerChoosesTheDayAndThenTheRowAndAClickActsByWhereItLands)
{
    ASSERT_NE(first_, nullptr);
    const int32_t gameDay = DayOf(first_->date);
    // The game is on day 3, so this picks day 1, the 3rd, which has no game of any kind.
    const int32_t freeDay = gameDay == 1 ? 2 : 1;
    LAYOUT_ELEMENT zone{};
    // The controller points at this local element for the whole test, so the pointer is cleared
    // again at the end.
    Controller()->hovered.element = &zone;
    auto over = [&](const char* name) {
        zone.name = Hash_Narrow(name);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_OVER);
    };
    // `across` is where in the zone the click lands, from left to right. It is set before the
    // event because the screen reads it while handling the click.
    auto click = [&](const char* name, float across) {
        zone.name = Hash_Narrow(name);
        Controller()->hoverFraction = across;
        Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    };
    const char* days[] = {"training_day0", "training_day1", "training_day2"};
    over(days[freeDay]);
    EXPECT_EQ(Training_GetState()->day, freeDay);
    over("training_row2");
    EXPECT_EQ(Training_GetState()->row, TRAINING_ROW_DAY) << "no row is chosen while choosing a day";
    click(days[freeDay], 0.5f);
    ASSERT_EQ(Training_GetState()->row, TRAINING_ROW_TYPE) << "a click on a day edits it";
    over(days[0]);
    EXPECT_EQ(Training_GetState()->day, freeDay) << "while editing the days stay";
    const struct {
        const char* zone;
        float across;
        int32_t row, type, intensity;
    } cases[] = {
        {"training_row1", 0.85f, TRAINING_ROW_TYPE, 2, 1},       // right arrow
        {"training_row1", 0.85f, TRAINING_ROW_TYPE, 3, 1},
        {"training_row1", 0.15f, TRAINING_ROW_TYPE, 2, 1},       // left arrow
        {"training_row2", 0.85f, TRAINING_ROW_INTENSITY, 2, 2},  // the row follows the pointer
        {"training_row2", 0.7f, TRAINING_ROW_INTENSITY, 2, 2},   // between the arrows and the value: nothing
    };
    // The cases build on each other: the type goes from 1 to 2, 3 and back to 2, and the intensity
    // from 1 to 2. The last case must leave everything as it was.
    for (const auto& c : cases) {
        click(c.zone, c.across);
        EXPECT_EQ(Training_GetState()->row, c.row) << c.zone << " at " << c.across;
        EXPECT_EQ(Training_GetState()->type, c.type) << c.zone << " at " << c.across;
        EXPECT_EQ(Training_GetState()->intensity, c.intensity) << c.zone << " at " << c.across;
    }
    click("training_row3", 0.45f);
    EXPECT_EQ(Training_GetState()->row, TRAINING_ROW_DAY) << "a click on the value saves the practice";
    // Day 0 is tomorrow, the 2nd, so day 1 is looked up on the 3rd.
    const PACKED_DATE date = Date_AddDays(Date_StripTime(Date_NextDay(GameMode_GetCurrentDate())), freeDay);
    const int32_t slot = Franchise_GetUserSlotOfTeam(Team(0));
    EXPECT_TRUE(Calendar_HasEventTypeOnDay(date, CALENDAR_EVENT_TRAINING_START + slot));
    Controller()->hovered.element = nullptr;
}

}  // namespace
