#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/standings.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/race.h"
#include "hpl/code/gamemodes/teamqueries.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tests/support/headless_franchise.h"

namespace {

// The writers' sample league (two teams of thirteen and a small pool) through a franchise season.
class FranchiseSeasonTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        LoadSampleLeague();
        Rand_GlobalSeed(7);
    }
    void TearDown() override
    {
        Schedule_ResetModule();
        FranchiseTest::TearDown();
    }
};

TEST_F(FranchiseSeasonTest, ASeasonRollsOverThroughTheOffseasonIntoTheNext)
{
    HEADLESS_FRANCHISE run;
    run.Start(0, 2, Date_Make(2008, 9, 28, 0, 0));
    for (int32_t setting = 0; setting < FRANCHISE_SETTINGS; ++setting) Franchise_SetSetting(setting, 0, 1);
    for (int32_t d = 0; d < 3; ++d) run.RunDay();

    TEAM_RECORD* user = GameMode_GetTeam(0);
    // The day's news step marks the race: three games in, the leader of the two holds the best
    // record without having clinched it; the other can still catch up.
    const bool leads = Team_GetWins(user) >= Team_GetWins(GameMode_GetTeam(1));
    EXPECT_EQ(Goals_GetState(RACE_GOAL_BEST_RECORD, user), leads ? GOAL_ON_TRACK : GOAL_OPEN)
        << Team_GetWins(user) << " wins against " << Team_GetWins(GameMode_GetTeam(1));
    PLAYER_RECORD* veteran = user->players[0];
    const int32_t age = RosterPlayer_GetAge(veteran);
    const int32_t years = Player_GetContractYearsLeft(veteran);
    const int32_t service = Player_GetYearsOfService(veteran);
    ASSERT_GT(years, 1) << "the sample's players are under contract beyond this season";
    const int32_t cap = Franchise_GetFinanceValue(FINANCE_SALARY_CAP);
    // Two of the computer team's players end their contracts with a team option: one cheap
    // enough to be taken up, one far too dear.
    TEAM_RECORD* computer = GameMode_GetTeam(1);
    PLAYER_RECORD* bargain = computer->players[1];
    PLAYER_RECORD* dear = computer->players[2];
    for (PLAYER_RECORD* p : {bargain, dear}) {
        p->word336 = (p->word336 & ~(7u << 15)) | (1u << 15);
        p->word136 = (p->word136 & ~(3u << 12)) | (uint32_t(OPTION_TEAM) << 12);
        RosterPlayer_SetContractSalary(p, 0, 1000000);
    }
    RosterPlayer_SetContractSalary(bargain, 1, FINANCE_BASE_MINIMUM_SALARY);
    RosterPlayer_SetContractSalary(dear, 1, 60000000);

    ASSERT_NE(TradeRequest_FindOrCreate(computer->players[3], computer, TRADE_REQUEST_BLOCK), nullptr);
    run.EndSeason();
    ASSERT_EQ(GameMode_GetPhase(), 1) << "the finals are over";
    EXPECT_EQ(TradeRequest_GetCount(), 0) << "the season's trade requests end with it";
    std::vector<int32_t> phases;
    ASSERT_TRUE(run.RunOffseason(&phases)) << "stopped after " << phases.size() << " steps in phase " << GameMode_GetPhase();
    const std::vector<int32_t> expected = {2, 3, 4, 5, 6, 7, 8, 9, LEAGUE_PHASE_REGULAR_SEASON};
    EXPECT_EQ(phases, expected) << "each step moves the phase on; training camp ends in the new season";

    EXPECT_EQ(GameMode_GetSeasonNumber(), 1);
    for (int32_t k = 0; k < TEAM_FIVE_VALUES; ++k) EXPECT_EQ(Team_GetFiveValue(user, k), TEAM_FIVE_VALUE_RESET);
    EXPECT_EQ(Franchise_GetFinanceValue(FINANCE_SALARY_CAP), Finance_Grow(cap, 1)) << "the cap grew once";
    EXPECT_EQ(RosterPlayer_GetAge(veteran), age + 1);
    EXPECT_EQ(Player_GetContractYearsLeft(veteran), years - 1);
    EXPECT_EQ(Player_GetYearsOfService(veteran), service + 1);
    EXPECT_EQ(bargain->team, computer) << "the cheap option was taken up";
    EXPECT_EQ(RosterPlayer_GetCurrentSalary(bargain), FINANCE_BASE_MINIMUM_SALARY);
    EXPECT_EQ(Player_GetOptionKind(bargain), OPTION_NONE);
    EXPECT_NE(dear->team, computer) << "the dear option was declined and he left in free agency";
    // The league's three teams (the sample's created team among them) drafted the four prospects
    // that the retired free agents' records made room for.
    int32_t drafted = 0;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        EXPECT_LE(Franchise_GetTeamPlayerCount(team), FRANCHISE_ROSTER_MAX);
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
            drafted += PlayerRec_GetDraftRound(p) != 0 ? 1 : 0;
    }
    EXPECT_EQ(drafted, 4);
    // The calendar starts again: a new season ends on 23 June of the next year.
    const PACKED_DATE over = Calendar_FindEventDate(CALENDAR_EVENT_SEASON_OVER, 0);
    ASSERT_NE(over, 0u);
    EXPECT_EQ(Date_GetYear(over), 2010);
    EXPECT_NE(Schedule_GetFirstGame(), nullptr);
    EXPECT_EQ(Date_GetYear(Schedule_GetFirstGame()->date), 2009);
}

}  // namespace
