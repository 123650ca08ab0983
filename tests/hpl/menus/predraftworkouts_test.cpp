/*
 * Drives the pre-draft workout week and its player selection screen with menu events, and checks
 * the week state, the stored plan, the calendar and the prospect entries. The fixture turns the
 * players of team 3 into the draft class and sets today two days into the week; its helpers then
 * step from day to type to selection. The screens write one shared state that the tests read
 * through W(), so a row must be copied before the event that refills the rows. Other tests run the
 * workout game directly, in one pass that sets it up and another that settles it. Popup answers
 * are scripted before the event that raises the question.
 */
#include <gtest/gtest.h>

#include "basketball/code/lineup.h"

#include "common/code/gamemodes/calendar.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/predraftworkouts.h"
#include "hpl/code/menus/workoutscreens.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/layout_text.h"
#include "common/code/roster/rostertext.h"

namespace {

// Builds on the trade menu fixture, whose teams and controller it uses; it adds a draft class, a
// workout week and a current date.
class PredraftWorkoutsTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        ProspectList_Reset();
        // The second group draws its players from the active team, so tests expect rows from
        // Team(0).
        Franchise_SetActiveTeam(Team(0));
        GameMode_SetPhase(5);
        // The workout week begins on Sunday the 14th; today is Tuesday the 16th.
        Calendar_AddEvent(CALENDAR_EVENT_WORKOUT_WEEK, 0, Date_Make(2009, 5, 14, 0, 0), 0);
        // Noon, while the week event and the workout marks are at midnight; the day has to match
        // whatever the hour.
        GameMode_SetCurrentDate(Date_Make(2009, 5, 16, 12, 0));
        // The players of team 3 are the draft class.
        TEAM_RECORD* from = Team(3);
        // Each round removes the first player and asks for the first again, so nothing walks a
        // list that is changing. The loop ends when the team is empty and the call gives null.
        for (int32_t k = 0; PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(from); ++k) {
            RosterTeam_RemovePlayer(from, p);
            PlayerRec_SetTeam(p, nullptr);
            ProspectList_Register(p, k);
            // Ends as the size of the class, which the selection screen must show as its row
            // count.
            prospects_ = k + 1;
        }
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        // List and calendar are shared by the tests of the program, so both are emptied before the
        // base fixture goes.
        ProspectList_Reset();
        Calendar_Clear();
        TradeMenuTest::TearDown();
    }
    void OpenWeek()
    {
        // The ready event follows the push, so the tests begin with the first day already worked
        // out from the current date.
        Menu_Push(Controller(), &FranchiseMenu_PredraftWorkouts);
        Menu_SendEvent(Controller(), 0, MENU_EVENT_READY);
    }
    static const WORKOUT_WEEK_STATE* W() { return Workouts_GetState(); }
    void Send(int32_t event) { Menu_SendEvent(Controller(), 0, event); }
    // From the week: a day chosen, then a type, then the selection screen.
    void OpenSelection(int32_t type)
    {
        OpenWeek();
        Send(MENU_EVENT_CONFIRM);
        ASSERT_EQ(W()->mode, WORKOUT_MODE_TYPE);
        // The type starts at 0, none, on a day without a plan, and each event moves it on by one:
        // type 3 takes three. A day already planned would not enter the type choice, which the
        // assertion above guards.
        for (int32_t i = 0; i < type; ++i) Send(MENU_EVENT_RIGHT);
        Send(MENU_EVENT_CONFIRM);
        ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_PredraftWorkoutPlayerSelect);
    }
    int32_t prospects_ = 0;
};

TEST_F(PredraftWorkoutsTest, DaysBeforeTodayCannotBeChosenByKeysOrPointer)
{
    OpenWeek();
    EXPECT_EQ(W()->firstDay, 2) << "Tuesday, two days into the week";
    EXPECT_EQ(W()->day, 2);
    Send(MENU_EVENT_LEFT);
    EXPECT_EQ(W()->day, 2);
    // A made-up element stands in for the layout's zone; only its name hash is set for each case.
    // It lives on this stack frame, so the hover pointer is cleared at the end of the test.
    LAYOUT_ELEMENT zone{};
    Controller()->hovered.element = &zone;
    // The order matters, as each case starts from the day the last one left: day 1 leaves 2 in
    // place at first, and later leaves 5 in place once day 5 was chosen.
    const struct {
        const char* zone;
        int32_t day;
    } cases[] = {{"workout_day0", 2}, {"workout_day1", 2}, {"workout_day5", 5}, {"workout_day1", 5}, {"workout_day6", 6}};
    for (const auto& c : cases) {
        zone.name = Hash_Narrow(c.zone);
        Send(MENU_EVENT_POINTER_OVER);
        EXPECT_EQ(W()->day, c.day) << c.zone;
    }
    zone.name = Hash_Narrow("workout_day0");
    Send(MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(W()->mode, WORKOUT_MODE_DAY) << "a click on a day gone by chooses nothing";
    // The day is already 6, the last of the week, so three more steps must leave it there.
    for (int32_t i = 0; i < 3; ++i) Send(MENU_EVENT_RIGHT);
    EXPECT_EQ(W()->day, 6) << "never past the week";
    Controller()->hovered.element = nullptr;
}

TEST_F(PredraftWorkoutsTest, ATypeWithNoUsesLeftIsRefusedAndTypeNoneAsksForOne)
{
    // The column planned is how many workouts of that type are already used. Type 2 allows two:
    // with one used it opens, with two used it is refused.
    const struct {
        int32_t type, planned;
        uint32_t message;
        bool opens;
    } cases[] = {
        {0, 0, WORKOUT_TEXT_CHOOSE_TYPE, false},
        {2, 2, WORKOUT_TEXT_NO_MORE_OF_TYPE, false},  // the third of a type of two uses
        {2, 1, 0, true},
        {1, 7, WORKOUT_TEXT_NO_MORE_OF_TYPE, false},
        {4, 0, 0, true},
    };
    for (const auto& c : cases) {
        WORKOUT_PLAN* plan = Workout_GetPlan(0);
        // The plan outlives a round of the loop, so the counts are zeroed before the case sets its
        // own.
        for (int32_t& n : plan->planned) n = 0;
        // Counts are stored from type 1 at index 0; type 0 means none and has no count.
        if (c.type > 0) plan->planned[c.type - 1] = c.planned;
        OpenWeek();
        Send(MENU_EVENT_CONFIRM);
        for (int32_t i = 0; i < c.type; ++i) Send(MENU_EVENT_RIGHT);
        // The answer serves the cases that raise a message; those that open the selection leave it
        // unused.
        PopupScript_Start({0});
        Send(MENU_EVENT_CONFIRM);
        if (c.message != 0) {
            EXPECT_TRUE(Saw(c.message)) << "type " << c.type;
        }
        // Compares two truths, so one line checks both that allowed types open the screen and that
        // refused ones do not.
        EXPECT_EQ(Menu_GetTop(Controller()) == &FranchiseMenu_PredraftWorkoutPlayerSelect, c.opens) << "type " << c.type;
        PopupScript_Stop();
        // Clears the stack so that the next round's push starts from the same base.
        Menu_PopToBase(Controller());
    }
}

TEST_F(PredraftWorkoutsTest, TheGroupsFillWithProspectsThenTheTeamsPlayersAndTheWorkoutIsPlanned)
{
    // Type 3 is two against two: two prospects fill the first group, then two team players the
    // second, four picks in all.
    OpenSelection(3);
    EXPECT_EQ(W()->required, 4);
    EXPECT_EQ(W()->source, WORKOUT_SOURCE_PROSPECTS);
    EXPECT_EQ(W()->rowCount, prospects_);
    // Remembered now because the pick takes this player out of the rows.
    PLAYER_RECORD* first = W()->rows[0];
    Send(MENU_EVENT_CONFIRM);
    EXPECT_EQ(W()->rowCount, prospects_ - 1) << "a picked prospect leaves the list";
    // With one of four picked, the select event must not plan anything.
    Send(MENU_EVENT_SELECT);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_PredraftWorkoutPlayerSelect) << "confirm waits for every player";
    Send(MENU_EVENT_CONFIRM);
    EXPECT_EQ(W()->group, 1);
    EXPECT_EQ(W()->source, WORKOUT_SOURCE_TEAM) << "the second group is the team's";
    // In the second group the source steps between the team and the free agents, and a second step
    // comes back round to the team.
    Send(MENU_EVENT_INCREASE);
    EXPECT_EQ(W()->source, WORKOUT_SOURCE_FREE_AGENTS);
    Send(MENU_EVENT_INCREASE);
    EXPECT_EQ(W()->source, WORKOUT_SOURCE_TEAM);
    PLAYER_RECORD* own = W()->rows[0];
    EXPECT_EQ(own->team, Team(0));
    Send(MENU_EVENT_CONFIRM);
    Send(MENU_EVENT_CONFIRM);
    ASSERT_EQ(W()->picked, 4);
    Send(MENU_EVENT_SELECT);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_PredraftWorkouts);
    const WORKOUT_PLAN* plan = Workout_GetPlan(0);
    const int32_t weekday = Date_GetWeekday(Date_Make(2009, 5, 16, 0, 0));
    EXPECT_EQ(plan->kind[weekday], 3);
    EXPECT_EQ(plan->invited[weekday][0], first);
    // The second group begins at place 5 whatever the size of the first, so the first team player
    // is there even though only places 0 and 1 were filled before it.
    EXPECT_EQ(plan->invited[weekday][5], own);
    EXPECT_TRUE(Calendar_HasEventTypeOnDay(Date_Make(2009, 5, 16, 0, 0), CALENDAR_EVENT_WORKOUT));
    // Planning already counts as one workout for the prospect, before the game is played.
    EXPECT_EQ(ProspectList_GetEntry(ProspectList_FindIndex(first))->workouts[0], 1);
    // The planned day offers to cancel, and cancelling gives the use back.
    PopupScript_Start({2});
    Send(MENU_EVENT_CONFIRM);
    // The same plan pointer is read again: cancelling clears the day in place, and the use of type
    // 3, kept at index 2, returns to 0.
    EXPECT_EQ(plan->kind[weekday], 0);
    EXPECT_EQ(plan->planned[2], 0);
    EXPECT_EQ(W()->mode, WORKOUT_MODE_DAY);
}

TEST_F(PredraftWorkoutsTest, AProspectWithTwoWorkoutsCannotBePickedAndUndoWithNothingLeavesTheScreen)
{
    // Two workouts is the limit, so this prospect must be refused when picked.
    ProspectList_GetEntry(0)->workouts[0] = 2;
    ProspectList_GetEntry(0)->points[0] = 500;  // best known: the first row
    OpenSelection(1);
    // Guards the premise: if the points did not sort him first, the pick below would test another
    // player.
    ASSERT_EQ(W()->rows[0], ProspectList_GetPlayer(0));
    PopupScript_Start({0});
    Send(MENU_EVENT_CONFIRM);
    EXPECT_TRUE(Saw(WORKOUT_TEXT_TWO_WORKOUTS));
    // A refusal leaves the pick count alone, so the next row can still be chosen for the same
    // place.
    EXPECT_EQ(W()->picked, 0);
    Send(MENU_EVENT_DOWN);
    Send(MENU_EVENT_CONFIRM);
    EXPECT_EQ(W()->picked, 1);
    // Back has two meanings here: it removes the last pick while there is one, and leaves the
    // screen when there is none.
    Send(MENU_EVENT_BACK);
    EXPECT_EQ(W()->picked, 0) << "undo takes the last pick back";
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_PredraftWorkoutPlayerSelect);
    Send(MENU_EVENT_BACK);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_PredraftWorkouts) << "undo with nothing picked leaves";
}

TEST_F(PredraftWorkoutsTest, AWorkoutGameGivesKnowledgeOnlyWhenPlayedToItsEnd)
{
    const PACKED_DATE today = Date_Make(2009, 5, 16, 0, 0);
    // The remaining places are null. Both players sit in places 0 and 1, within the first group,
    // so the second side of the game stays empty.
    PLAYER_RECORD* invited[WORKOUT_INVITES] = {ProspectList_GetPlayer(0), Player(0, 0)};
    Workout_Schedule(today, invited, 2);
    // End requests 0 and 1 stand for games that give nothing; 2 and 3 give the scouting gain.
    const struct {
        int32_t end;
        int32_t gain;
    } cases[] = {{0, 0}, {1, 0}, {2, WORKOUT_SCOUTING_GAIN}, {3, WORKOUT_SCOUTING_GAIN}};
    for (const auto& c : cases) {
        PROSPECT_ENTRY* e = ProspectList_GetEntry(0);
        // Reset in each round, since gains add up: a finished game must show 10 plus the gain, not
        // the sum of earlier rounds.
        e->points[0] = 10;
        // A type other than the scrimmage's 7, so that its return after the game can be seen.
        GameSettings_GetRecord()->gameType = 6;
        StandIn_ClearLog();
        // First pass: it sets up the game and marks it as running. The second call below finds
        // that mark and settles the result instead of starting another game.
        Workouts_RunGame(nullptr);
        ASSERT_TRUE(W()->inGame);
        EXPECT_EQ(GameSettings_GetRecord()->gameType, 7) << "a scrimmage";
        const LINEUP_OVERRIDE* override = Lineup_GetOverride();
        EXPECT_EQ(override->on, 1) << "the two groups as the sides";
        EXPECT_EQ(override->mode, 2) << "with the day's workout type";
        EXPECT_EQ(override->players[0][0], invited[0]);
        EXPECT_EQ(override->players[0][1], invited[1]);
        for (int32_t k = 2; k < LINEUP_GROUP_SIZE; ++k) EXPECT_EQ(override->players[0][k], nullptr);
        for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) EXPECT_EQ(override->players[1][k], nullptr) << "nobody invited to group 2";
        EXPECT_EQ(Game_GetReturnMenu(), &FranchiseMenu_DoPredraftWorkout);
        // Set between the passes, where a real game would end, because the second pass reads it to
        // decide on the gain.
        Game_SetEndRequest(c.end);
        PopupScript_Start({0});
        Workouts_RunGame(Controller());
        EXPECT_FALSE(W()->inGame);
        EXPECT_EQ(GameSettings_GetRecord()->gameType, 6) << "the game type back";
        EXPECT_EQ(Lineup_GetOverride()->on, 0) << "the override off";
        // The players are cleared along with the switch, so no later game finds this workout's
        // line-up.
        EXPECT_EQ(Lineup_GetOverride()->players[0][0], nullptr);
        EXPECT_EQ(e->points[0], 10 + c.gain) << "end request " << c.end;
        EXPECT_EQ(Saw(WORKOUT_TEXT_DONE), c.gain > 0) << "end request " << c.end;
        EXPECT_EQ(Menu_GetTop(Controller()), FranchiseHub_ForPhase(GameMode_GetPhase()));
        PopupScript_Stop();
        Menu_PopToBase(Controller());
    }
}

TEST_F(PredraftWorkoutsTest, ATypeFromSaveDataOutsideTheTableReadsAsNone)
{
    // Written straight into the plan before the week opens, as loaded data would be. The value 9
    // is past the known types and must not be used as an index.
    Workout_GetPlan(0)->kind[Date_GetWeekday(Date_Make(2009, 5, 16, 0, 0))] = 9;
    OpenWeek();
    EXPECT_EQ(W()->type, 0);
    TEXT_HANDLE line = Workouts_DayText(W()->day);
    // A text handle holds its id with the lowest bit set, so the expected id is joined with 1.
    EXPECT_EQ(line.word, WORKOUT_TEXT_TYPE_FIRST | 1u) << "the no-workout line";
}

std::u16string Field(const LAYOUT_CALLBACK_TABLE& table, const char* field) { return LayoutText_TableField(table, 0, field); }

std::u16string NameOf(const PLAYER_RECORD* p) { return RosterPlayer_GetDisplayNameString(p); }

// Type 2 is one against one: the prospect fills slot 0 and the team player slot 5, while slots 1
// and 6 stay blank.
TEST_F(PredraftWorkoutsTest, TheSlotsShowThePlayersPickedAndTheRowUnderTheCursorAndTheDayNamesThem)
{
    OpenSelection(2);
    PLAYER_RECORD* prospect = W()->rows[0];
    EXPECT_EQ(Field(WorkoutSelect_LayoutCallbacks, "WORKOUT_SLOT0"), NameOf(prospect)) << "the slot being filled shows the cursor's row";
    EXPECT_EQ(Field(WorkoutSelect_LayoutCallbacks, "WORKOUT_SLOT1"), u"") << "past the first group's size";
    Send(MENU_EVENT_CONFIRM);
    PLAYER_RECORD* own = W()->rows[0];
    EXPECT_EQ(Field(WorkoutSelect_LayoutCallbacks, "WORKOUT_SLOT0"), NameOf(prospect));
    // The cursor has moved on to the second group, so its row appears in that group's first slot
    // before it is picked.
    EXPECT_EQ(Field(WorkoutSelect_LayoutCallbacks, "WORKOUT_SLOT5"), NameOf(own));
    EXPECT_EQ(Field(WorkoutSelect_LayoutCallbacks, "WORKOUT_SLOT6"), u"");
    Send(MENU_EVENT_CONFIRM);
    Send(MENU_EVENT_SELECT);
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_PredraftWorkouts);
    // Lines are numbered by day of the week, and today is day 2. The names are joined with a comma
    // in group order.
    EXPECT_EQ(Field(Workouts_LayoutCallbacks, "WORKOUT_LINE2"), NameOf(prospect) + u", " + NameOf(own)) << "today's workout names its players";
    // There is no tenth day, so the table has no such field and the reader returns its marker.
    EXPECT_EQ(Field(Workouts_LayoutCallbacks, "WORKOUT_LINE9"), u"<unbound>");
}

// Starts with another team active, so the test can tell that the event switches to the team of the
// attending slot.
TEST_F(PredraftWorkoutsTest, AttendingTheDaysWorkoutRunsItForTheSlotsTeamAndComesBackToTheHub)
{
    // Nothing is planned for today: the workout screen goes straight to its second pass.
    Franchise_SetActiveTeam(Team(1));
    const PACKED_DATE today = Date_Make(2009, 5, 16, 0, 0);
    Menu_Push(Controller(), &FranchiseMenu_Calendar_DefaultMenu);
    Game_SetEndRequest(0);
    PopupScript_Start({WORKOUT_ANSWER_ATTEND});
    // Zero tells the day loop to stop; the stop request checked at the end goes with it.
    EXPECT_EQ(Workout_Event(today, 1, Controller()), 0) << "the day loop stops for the user";
    PopupScript_Stop();
    EXPECT_EQ(Franchise_GetActiveTeam(), Team(0)) << "the attending slot's team";
    EXPECT_FALSE(W()->inGame) << "both passes ran";
    EXPECT_EQ(Menu_GetTop(Controller()), FranchiseHub_ForPhase(GameMode_GetPhase()));
    EXPECT_EQ(Franchise_GetSimStopRequest(), 1);
}

}  // namespace
