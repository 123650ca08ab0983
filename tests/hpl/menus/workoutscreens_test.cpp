/*
 * Checks the automatic workout scheduling on the trade fixture's teams. Players are taken off
 * their teams and registered as prospects of one tier, then Workouts_ScheduleAuto fills a day of
 * plan 0, and the tests read that day's kind and invited players by weekday.
 */
#include <gtest/gtest.h>

#include "common/code/roster/rosterlist.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/menus/workoutscreens.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class WorkoutAutoTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // Starts the list empty, to match next_ starting at 0.
        ProspectList_Reset();
    }
    void TearDown() override
    {
        // The list goes first, while the teams its players came from are still set up.
        ProspectList_Reset();
        TradeTest::TearDown();
    }
    // Players of teams 3 and 2 become prospects of the tier.
    void MakeProspects(int32_t count, int32_t tier)
    {
        for (int32_t k = 0; k < count; ++k) {
            // Team 3 is drained before team 2, so the two together must hold at least count
            // players.
            TEAM_RECORD* from = Franchise_GetTeamPlayerCount(Team(3)) > 0 ? Team(3) : Team(2);
            PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(from);
            RosterTeam_RemovePlayer(from, p);
            PlayerRec_SetTeam(p, nullptr);
            ProspectList_Register(p, next_);
            // The index just registered gets the tier; the step afterwards lets a second call add
            // to the list.
            ProspectList_GetEntry(next_++)->tier = tier;
        }
    }
    int32_t Invited(int32_t day) const
    {
        int32_t n = 0;
        // Empty places are skipped, as the list can have gaps: four players can be invited with
        // one of them at place 5.
        for (PLAYER_RECORD* p : Workout_GetPlan(0)->invited[day]) n += p != nullptr ? 1 : 0;
        return n;
    }
    int32_t next_ = 0;
};

TEST_F(WorkoutAutoTest, TiersFitTheirBandsAndTheTwoTopTiersFitBothTopBands)
{
    const struct {
        int32_t tier, band, fits;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {2, 1, 0}, {2, 2, 1}, {3, 3, 1}, {4, 3, 0}, {1, 2, 0}};
    for (const auto& c : cases) EXPECT_EQ(Workouts_TierFitsBand(c.tier, c.band), c.fits) << c.tier << " in " << c.band;
}

TEST_F(WorkoutAutoTest, TheTenPlayerTypeComesFirstThenTheGroupTypesTakeTheTeamsPlayers)
{
    MakeProspects(12, 2);
    const PACKED_DATE monday = Date_Make(2009, 5, 15, 12, 0);
    ASSERT_EQ(Workouts_ScheduleAuto(0, monday, 2), 1);
    const int32_t day = Date_GetWeekday(monday);
    EXPECT_EQ(Workout_GetPlan(0)->kind[day], 4);
    EXPECT_EQ(Invited(day), 10);
    // The next day has its own weekday index, so the first day's entry in the same plan stays.
    const PACKED_DATE tuesday = Date_NextDay(monday);
    ASSERT_EQ(Workouts_ScheduleAuto(0, tuesday, 2), 1);
    const int32_t next = Date_GetWeekday(tuesday);
    EXPECT_EQ(Workout_GetPlan(0)->kind[next], 3) << "the ten-player type is used up";
    EXPECT_EQ(Invited(next), 4);
    EXPECT_EQ(Workout_GetPlan(0)->invited[next][5]->team, Team(0)) << "the second group is the team's";
}

TEST_F(WorkoutAutoTest, WithTooFewProspectsTheWorkoutTakesThoseThereAreAndStops)
{
    MakeProspects(3, 4);
    const PACKED_DATE monday = Date_Make(2009, 5, 15, 12, 0);
    // A shortage still counts as scheduled: the call returns 1 with three players.
    ASSERT_EQ(Workouts_ScheduleAuto(0, monday, 0), 1);
    EXPECT_EQ(Invited(Date_GetWeekday(monday)), 3) << "three passes, then the prospects found";
}

}  // namespace
