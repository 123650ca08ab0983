/*
 * Drives scout trips and prospect workouts by date and checks what they leave in the prospect
 * entries. A trip is sent for the active team and pays out only when the return event runs on the
 * date the send call handed back. A workout is booked for a day and adds its points when that
 * day's event runs. Reports, points and bookings are kept per user slot, so some cases also check
 * that another slot or an uninvited prospect gains nothing.
 */
#include "hpl/code/gamemodes/scouting.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/calendar.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/staff.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class ScoutingTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0, 1});
        ProspectList_Reset();
        // The list index equals the player's index in team 3, so entry k in the cases below is
        // Player(3, k).
        for (int32_t i = 0; i < 4; ++i) ProspectList_Register(Player(3, i), i);
        GameMode_SetPhase(12);
        GameMode_SetCurrentDate(Date_Make(2009, 1, 5, 12, 0));
        // The team's second staff member becomes its scout.
        scout_ = Team(0)->staff[1];
        ASSERT_NE(scout_, nullptr);
        scout_->role = SCOUT_ROLE;
    }
    void TearDown() override
    {
        ProspectList_Reset();
        FranchiseTest::TearDown();
    }
    // Runs the scouts' return event on the day.
    static void ReturnOn(PACKED_DATE date)
    {
        // The current date moves along with the event, so the next trip starts from the day the
        // last one ended.
        GameMode_SetCurrentDate(date);
        ScoutTrip_ReturnEvent(date, 0, nullptr);
    }
    STAFF_RECORD* scout_ = nullptr;
};

TEST_F(ScoutingTest, AScoutBringsPointsBySkillAndAFifthTripIsRefused)
{
    // All three skills get the same value, so the expected scout skill is 4 without weighing one
    // against another.
    for (int32_t k = 0; k < 3; ++k) Staff_SetSkill(scout_, k, 4);
    ASSERT_EQ(ScoutTrip_GetScoutSkill(0, Team(0)), 4);
    EXPECT_EQ(ScoutTrip_GetScoutSkill(1, Team(0)), -1) << "no second scout";
    PROSPECT_ENTRY* e = ProspectList_GetEntry(0);
    const int32_t slot = Franchise_GetUserSlotOfTeam(Team(0));
    for (int32_t trip = 1; trip <= 4; ++trip) {
        ASSERT_EQ(ScoutTrip_CanSend(e, nullptr), 1) << "trip " << trip;
        ASSERT_EQ(ScoutTrip_IsScoutFree(0), 1);
        const PACKED_DATE back = ScoutTrip_SendForActiveTeam(e, 0);
        EXPECT_EQ(Date_DaysBetween(GameMode_GetCurrentDate(), back), SCOUT_TRIP_DAYS);
        EXPECT_EQ(ScoutTrip_IsScoutFree(0), 0);
        EXPECT_EQ(ScoutTrip_CanSend(e, nullptr), 0) << "the scout is on his way to him already";
        // Counted after the send, so the one extra mail can only come from the return.
        const int32_t mail = Inbox_GetCount(Team(0));
        ReturnOn(Date_AddDays(back, -1));
        EXPECT_EQ(e->reports[slot], trip - 1) << "not back yet";
        ReturnOn(back);
        EXPECT_EQ(e->reports[slot], trip);
        // A skill of 4 is worth 150 points a trip, so the third return leaves 450 and the fourth
        // 600.
        EXPECT_EQ(e->points[slot], 150 * trip);
        EXPECT_EQ(Inbox_GetCount(Team(0)), mail + 1) << "a report for trip " << trip;
    }
    EXPECT_EQ(ScoutTrip_CanSend(e, nullptr), 0) << "four reports are the last";
    EXPECT_EQ(e->points[Franchise_GetUserSlotOfTeam(Team(1))], 0) << "the other slot learnt nothing";
    struct Case {
        int32_t skill, points;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 110}, Case{2, 120}, Case{3, 130}, Case{4, 150}})
        EXPECT_EQ(ScoutTrip_PointsForSkill(c.skill), c.points);
}

TEST_F(ScoutingTest, TripsAreForTheSeasonAndAScoutWhoLeftBringsNothing)
{
    PROSPECT_ENTRY* e = ProspectList_GetEntry(1);
    GameMode_SetPhase(5);
    EXPECT_EQ(ScoutTrip_CanSend(e, nullptr), 0);
    GameMode_SetPhase(13);
    ASSERT_EQ(ScoutTrip_CanSend(e, nullptr), 1);
    const PACKED_DATE back = ScoutTrip_SendForActiveTeam(e, 0);
    // The role changes while the trip is under way, so the return has to look at the scout again
    // and not rely on the check made at the send.
    scout_->role = 4;  // he is no scout of the team any more
    ReturnOn(back);
    EXPECT_EQ(e->reports[0], 0);
    EXPECT_EQ(Franchise_GetState()->scoutTrips[0][0].prospect, -1) << "the trip is over all the same";
}

TEST_F(ScoutingTest, TwoWorkoutsAddTwoHundredPointsAndCancellingTakesOneBack)
{
    Franchise_SetSetting(FRANCHISE_SETTING_SCOUTING, 0, 1);  // the computer attends
    PLAYER_RECORD* invited[WORKOUT_INVITES] = {Player(3, 0), Player(3, 1)};
    const PACKED_DATE monday = Date_Make(2009, 5, 1, 12, 0);
    const PACKED_DATE tuesday = Date_AddDays(monday, 1);
    Workout_Schedule(monday, invited, 2);
    Workout_Schedule(tuesday, invited, 3);
    const PROSPECT_ENTRY* e = ProspectList_GetEntry(0);
    EXPECT_EQ(e->workouts[0], 2);
    EXPECT_EQ(Workout_GetPlan(0)->planned[1], 1);
    EXPECT_EQ(Workout_GetPlan(0)->planned[2], 1);
    ASSERT_NE(Calendar_FindEventDate(CALENDAR_EVENT_WORKOUT, 0), 0u);
    for (const PACKED_DATE d : {monday, tuesday}) EXPECT_EQ(Workout_Event(d, 1, nullptr), 1);
    EXPECT_EQ(e->points[0], 2 * WORKOUT_POINTS);
    EXPECT_EQ(ProspectList_GetEntry(2)->points[0], 0) << "not invited";

    // Both events have run by now. Cancelling lowers the booked count from 2 to 1 and clears that
    // workout's place in the plan.
    Workout_Cancel(tuesday);
    EXPECT_EQ(e->workouts[0], 1);
    EXPECT_EQ(Workout_GetPlan(0)->planned[2], 0);
    const int32_t limits[WORKOUT_KINDS] = {7, 7, 2, 2, 1};
    // Kinds count from 1 and the table from 0, hence k - 1; kind 0 is no workout and has a limit
    // of 0.
    for (int32_t k = 1; k <= WORKOUT_KINDS; ++k) EXPECT_EQ(Workout_GetLimit(k), limits[k - 1]);
    EXPECT_EQ(Workout_GetLimit(0), 0);
}

TEST_F(ScoutingTest, LettingTheComputerAttendEveryWorkoutHoldsForEverySlot)
{
    PLAYER_RECORD* invited[WORKOUT_INVITES] = {Player(3, 2)};
    const PACKED_DATE day = Date_Make(2009, 5, 3, 12, 0);
    Workout_Schedule(day, invited, 1);
    // Switched on after the booking, so the choice must be read when the event runs.
    Workout_SetAutoAll();
    EXPECT_EQ(Workout_Event(day, 1, nullptr), 1);
    EXPECT_EQ(ProspectList_GetEntry(2)->points[0], WORKOUT_POINTS);
    Workout_ClearAutoAll();
    EXPECT_EQ(Workout_IsAutoAll(), 0);
}

}  // namespace
