// A game in progress finished by the simulation through the game module: the periods already
// played keep their points in the schedule entry, the simulated ones follow, the entry is settled
// with their sum, and the live scoreboard's periods are the entry's afterwards.
#include <gtest/gtest.h>

#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "hpl/code/gamemodes/sim.h"
#include "basketball/code/statcredit.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/schedule.h"
#include "tests/support/league_teams.h"
#include "tests/support/module_game.h"

namespace {

class SimLiveGameTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        Schedule_SetCurrentGame(nullptr);
        GameMode_Reset();
        ModuleGameTest::TearDown();
    }
};

TEST_F(SimLiveGameTest, TheSimulatedRestKeepsThePlayedPeriodsAndTheScoreboardFollowsTheEntry)
{
    ASSERT_TRUE(StartLive(31, [] { Game_MenuUpdate(nullptr); }));
    TEAM_RECORD* league[2] = {Game_GetHomeTeam(), Game_GetAwayTeam()};
    LeagueTest_SetTeams(league, 2);
    SCHEDULE_GAME entry{};
    entry.date = Date_Make(2009, 0, 12, 19, 0);
    entry.home = 0;
    entry.away = 1;
    Schedule_SetCurrentGame(&entry);
    // The first period ends 9 to 2, and the game goes on into the second.
    for (int32_t i = 0; i < 3; ++i) Stats_CreditThreeMade(TeamAI_GetHomeRecord()->onCourt);
    Stats_CreditTwoMade(TeamAI_GetAwayRecord()->onCourt, nullptr);
    Game_AdvancePeriod();
    ASSERT_EQ(Game_GetState()->period, 2);

    ASSERT_EQ(Sim_FinishLiveGame(&entry, nullptr), 1);
    EXPECT_NE(entry.flags & SCHEDULE_FLAG_FINAL, 0u);
    EXPECT_EQ(Schedule_GetHomePeriodPoints(&entry, 0), 9) << "the played period as it was played";
    EXPECT_EQ(Schedule_GetAwayPeriodPoints(&entry, 0), 2);
    int32_t sums[2] = {0, 0};
    for (uint32_t p = 0; p < SCHEDULE_PERIODS; ++p) {
        sums[0] += Schedule_GetHomePeriodPoints(&entry, p);
        sums[1] += Schedule_GetAwayPeriodPoints(&entry, p);
    }
    EXPECT_GT(sums[0] + sums[1], 11) << "the rest was simulated";
    const GAME_TEAM_STAT_RECORD* home = GameStats_GetTeamRecord(TeamAI_GetHomeRecord());
    const GAME_TEAM_STAT_RECORD* away = GameStats_GetTeamRecord(TeamAI_GetAwayRecord());
    ASSERT_TRUE(home != nullptr && away != nullptr);
    EXPECT_EQ(home->common.rows[0][STAT_LINE_POINTS], sums[0]) << "the periods add up to the final score";
    EXPECT_EQ(away->common.rows[0][STAT_LINE_POINTS], sums[1]);
    for (uint32_t p = 0; p < SCHEDULE_PERIODS; ++p) {
        EXPECT_EQ(home->common.rows[p + 1][STAT_LINE_POINTS], Schedule_GetHomePeriodPoints(&entry, p)) << p;
        EXPECT_EQ(away->common.rows[p + 1][STAT_LINE_POINTS], Schedule_GetAwayPeriodPoints(&entry, p)) << p;
    }
    Game_SetEndRequest(GAME_END_QUIT);  // settled already: the end adds nothing
}

}  // namespace
