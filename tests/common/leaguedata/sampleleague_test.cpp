// The sample game folder's league download, as the stand-in online client serves it: the user's
// leagues are requested through the engine's file system, the sample league becomes current and
// its standings, schedule week and the user's next game come through the league data cache.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/season.h"
#include "host/os/os.h"
#include "tests/common/leaguedata/league_fixture.h"
#include "tests/support/file_system_fixture.h"
#include "tests/support/folder_device.h"

namespace {

constexpr NAME_HASH kSampleDevice = 0x4C474E53u;

// The sample game folder: the program's folder, one above the test binaries.
std::string SampleFolder()
{
    char program[1024];
    if (Os_GetProgramPath(program, sizeof(program)) == 0) return std::string();
    std::string folder(program);
    folder.resize(folder.rfind('/'));
    folder.resize(folder.rfind('/') + 1);
    return folder;
}

class SampleLeague : public LeagueTest {
protected:
    void SetUp() override
    {
        LeagueTest::SetUp();
        TestFiles_Restart();
    }
    void TearDown() override
    {
        device.Unmount();
        LeagueTest::TearDown();
    }
    TEST_FOLDER_DEVICE device;
};

TEST_F(SampleLeague, TheServedLeagueAnswersStandingsWeekAndNextGame)
{
    const std::string folder = SampleFolder();
    if (!std::ifstream(folder + "onlineleague.dat").good()) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_TRUE(device.Mount(folder, kSampleDevice));

    LeagueStore_RequestMyLeagues();
    uint32_t leagues[ONLINE_LEAGUE_MINE] = {};
    ASSERT_EQ(OnlineLeague_ListLeagues(3, 0, leagues), 1) << "the service answered with the sample league";
    OnlineLeague_SetCurrent(leagues[0]);
    ASSERT_TRUE(OnlineLeague_IsCurrentRegularSeason());

    const LEAGUEDATA_TEAMLIST* standings = OnlineLeague_GetTeams();
    ASSERT_NE(standings, nullptr);
    ASSERT_EQ(standings->GetCount(), LEAGUEWRITER_SAMPLE_TEAMS);
    const LEAGUEDATA_TEAM_STATSLIST* stats = OnlineLeague_GetTeamStats();
    ASSERT_NE(stats, nullptr);
    int32_t games = 0;
    for (int32_t i = 0; i < stats->GetCount(); ++i) games += stats->GetAt(i).GetGames();
    EXPECT_EQ(games, LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS * LEAGUEWRITER_SAMPLE_TEAMS) << "every played game counted twice";
    for (int32_t i = 1; i < standings->GetCount(); ++i) {
        const LEAGUEDATA_TEAM_STATS* above = OnlineLeague_FindTeamStats(standings->GetAt(i - 1).index);
        const LEAGUEDATA_TEAM_STATS* below = OnlineLeague_FindTeamStats(standings->GetAt(i).index);
        ASSERT_NE(above, nullptr);
        ASSERT_NE(below, nullptr);
        EXPECT_GE(above->GetWins() * below->GetGames(), below->GetWins() * above->GetGames()) << "standings order";
    }

    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetSchedule();
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->currentWeek, LEAGUEWRITER_SAMPLE_WEEK);
    LEAGUEDATA_MATCHLIST week;
    LeagueSeason_GetCurrentWeekGames(schedule, &week);
    EXPECT_EQ(week.GetCount(), 4 * LEAGUEWRITER_SAMPLE_TEAMS / 2) << "rounds 11 to 14";
    EXPECT_EQ(LeagueSeason_IsCurrentWeekPlayed(schedule), 0);

    EXPECT_EQ(OnlineLeague_GetUserTeamIndex(), 0);
    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchup();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->HasTeam(0));
    EXPECT_FALSE(next->IsPlayed());
    EXPECT_EQ(next->group, LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS + 1) << "the first open round";
    LEAGUE_DATE date;
    LEAGUE_TIME_OF_DAY time;
    ASSERT_EQ(OnlineLeague_GetMatchupTime(&date, &time, next), 1);
    EXPECT_EQ(date.month, 11);
    EXPECT_EQ(date.day, LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS + 1);
    EXPECT_EQ(time.hour, 19);
    EXPECT_GT(OnlineLeague_GetTeamPowerRank(0), 0);
}

}  // namespace
