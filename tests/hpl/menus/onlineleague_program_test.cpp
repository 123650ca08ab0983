// The online league on the program booted headless on the sample folder: the stand-in client
// serves the folder's league download through the engine's file system, the league becomes
// current, and its standings, schedule week and the user's next game are read through the
// league data cache over the roster the program loaded.
#include <gtest/gtest.h>

#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/season.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/onlineleague.h"
#include "tests/support/sample_boot.h"
#include "tools/league/leaguewriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x4C47504Du;

class OnlineLeagueProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        OnlineLeague_GetSetupMatchup()->Reset();
        OnlineLeague_ClearRecord();
        LeagueCache_Reset();
        OnlineLeagueStandIn_Clear();
        program.Stop();
    }
    SAMPLE_PROGRAM program;
};

TEST_F(OnlineLeagueProgramTest, TheServedSampleLeagueIsReadThroughTheCache)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));

    LeagueStore_RequestMyLeagues();
    uint32_t leagues[ONLINE_LEAGUE_MINE] = {};
    ASSERT_EQ(OnlineLeague_ListLeagues(3, 0, leagues), 1) << "the service answered with the sample league";
    OnlineLeague_SetCurrent(leagues[0]);
    ASSERT_TRUE(OnlineLeague_IsCurrentRegularSeason());
    ASSERT_TRUE(GameFrame(menu));

    const LEAGUEDATA_TEAMLIST* standings = OnlineLeague_GetTeams();
    ASSERT_NE(standings, nullptr);
    ASSERT_EQ(standings->GetCount(), LEAGUEWRITER_SAMPLE_TEAMS);
    EXPECT_EQ(OnlineLeague_GetTeams(), standings) << "asked again, the cache answers the same list";
    for (int32_t i = 0; i < standings->GetCount(); ++i) {
        EXPECT_EQ(standings->GetAt(i).record, Roster_GetTeam(standings->GetAt(i).index)) << "the program's roster";
    }
    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetSchedule();
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->currentWeek, LEAGUEWRITER_SAMPLE_WEEK);

    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchup();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->HasTeam(OnlineLeague_GetUserTeamIndex()));
    EXPECT_FALSE(next->IsPlayed());

    // The user's game set up: the member of its home team is its home user.
    *OnlineLeague_GetSetupMatchup() = *next;
    const uint64_t homeMember = OnlineLeague_GetTeamUserId(next->home);
    const uint64_t awayMember = OnlineLeague_GetTeamUserId(next->away);
    ASSERT_NE(homeMember, awayMember);
    EXPECT_TRUE(OnlineLeague_IsHomeUser(homeMember));
    EXPECT_FALSE(OnlineLeague_IsHomeUser(awayMember));

    // The league's roster teams start a clean season block.
    TEAM_RECORD* first = Roster_GetTeam(0);
    ASSERT_NE(first, nullptr);
    first->seasonCounters[0] = 7;
    EXPECT_EQ(OnlineLeague_RefreshTeams(), 1);
    EXPECT_EQ(first->seasonCounters[0], 0);
    ASSERT_TRUE(GameFrame(menu));
}

}  // namespace
