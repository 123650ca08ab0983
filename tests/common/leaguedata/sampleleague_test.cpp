// The sample game folder's league download, stored as the league service delivers it: the sample
// league becomes current and its standings, schedule week and the user's next game come through
// the league data cache.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/season.h"
#include "host/os/os.h"
#include "tests/common/leaguedata/league_fixture.h"

namespace {

// The sample game folder: the program's folder, one above the test binaries.
std::string SampleFolder()
{
    char program[1024];
    // Without a program path the folder is empty, and the file name is then looked up in the
    // working directory.
    if (Os_GetProgramPath(program, sizeof(program)) == 0) return std::string();
    std::string folder(program);
    // The first cut drops the program's name with its slash, the second the folder's name but not
    // the slash, so a file name can be appended: /a/bin/test becomes /a/bin and then /a/. The path
    // must use '/' as its separator.
    folder.resize(folder.rfind('/'));
    folder.resize(folder.rfind('/') + 1);
    return folder;
}

class SampleLeague : public LeagueTest {};

TEST_F(SampleLeague, TheServedLeagueAnswersStandingsWeekAndNextGame)
{
    const std::string folder = SampleFolder();
    // A missing file skips the test; one that is there but does not decode fails it below.
    if (!std::ifstream(folder + "onlineleague.dat").good()) GTEST_SKIP() << "no sample folder beside the tests";
    std::ifstream file(folder + "onlineleague.dat", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. The file is
    // opened as binary so that no byte is translated, since the decoder checks the exact size.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto entry = std::make_unique<LEAGUE_ENTRY>();
    ASSERT_EQ(LeagueEntry_Decode(bytes.data(), static_cast<uint32_t>(bytes.size()), entry.get()), LEAGUE_DECODE_OK);
    ASSERT_NE(Install(entry), 0u);
    uint32_t leagues[ONLINE_LEAGUE_LISTED] = {};
    ASSERT_EQ(OnlineLeague_ListHandles(3, 0, leagues), 1) << "the store holds the sample league";
    OnlineLeague_SetCurrent(leagues[0]);
    ASSERT_TRUE(OnlineLeague_IsCurrentRegularSeason());

    const LEAGUEDATA_TEAMLIST* standings = OnlineLeague_GetTeams();
    ASSERT_NE(standings, nullptr);
    ASSERT_EQ(standings->GetCount(), LEAGUEWRITER_SAMPLE_TEAMS);
    const LEAGUEDATA_TEAM_STATSLIST* stats = OnlineLeague_GetTeamStats();
    ASSERT_NE(stats, nullptr);
    int32_t games = 0;
    // A game counts for both its teams, so the sum is played rounds times teams, not half of that.
    for (int32_t i = 0; i < stats->GetCount(); ++i) games += stats->GetAt(i).GetGames();
    EXPECT_EQ(games, LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS * LEAGUEWRITER_SAMPLE_TEAMS) << "every played game counted twice";
    for (int32_t i = 1; i < standings->GetCount(); ++i) {
        const LEAGUEDATA_TEAM_STATS* above = OnlineLeague_FindTeamStats(standings->GetAt(i - 1).index);
        const LEAGUEDATA_TEAM_STATS* below = OnlineLeague_FindTeamStats(standings->GetAt(i).index);
        ASSERT_NE(above, nullptr);
        ASSERT_NE(below, nullptr);
        // Compares win fractions by cross-multiplying, which avoids rounding and a division by
        // zero games: 6 of 10 over 5 of 10 gives 60 >= 50. Equal records may stand in either
        // order.
        EXPECT_GE(above->GetWins() * below->GetGames(), below->GetWins() * above->GetGames()) << "standings order";
    }

    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetSchedule();
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->currentWeek, LEAGUEWRITER_SAMPLE_WEEK);
    LEAGUEDATA_MATCHLIST week;
    LeagueSeason_GetCurrentWeekGames(schedule, &week);
    // Four rounds with one game for every two teams.
    EXPECT_EQ(week.GetCount(), 4 * LEAGUEWRITER_SAMPLE_TEAMS / 2) << "rounds 11 to 14";
    // The week still holds an open round, so it is not played out.
    EXPECT_EQ(LeagueSeason_IsCurrentWeekPlayed(schedule), 0);

    // Index 0 is a real team here, the user's, and not a sign that none was found.
    EXPECT_EQ(OnlineLeague_GetUserTeamIndex(), 0);
    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchup();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->HasTeam(0));
    EXPECT_FALSE(next->IsPlayed());
    // The group of a season game is its round number, counted from 1.
    EXPECT_EQ(next->group, LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS + 1) << "the first open round";
    LEAGUE_DATE date;
    LEAGUE_TIME_OF_DAY time;
    ASSERT_EQ(OnlineLeague_GetMatchupTime(&date, &time, next), 1);
    EXPECT_EQ(date.month, 11);
    // In the sample league this round's number is also its day in November.
    EXPECT_EQ(date.day, LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS + 1);
    EXPECT_EQ(time.hour, 19);
    EXPECT_GT(OnlineLeague_GetTeamPowerRank(0), 0);
}

}  // namespace
