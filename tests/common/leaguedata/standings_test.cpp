// Standings, team statistics and power rankings from a league's games.
#include "common/code/leaguedata/leaguestandings.h"

#include <vector>

#include "common/code/leaguedata/powerranking.h"
#include "common/code/leaguedata/season.h"
#include "tests/common/leaguedata/league_fixture.h"

namespace {

LEAGUEDATA_MATCHUP Result(uint32_t id, int32_t home, int32_t away, int32_t homeScore, int32_t awayScore)
{
    LEAGUEDATA_MATCHUP g;
    g.matchId = id;
    g.home = static_cast<int8_t>(home);
    g.away = static_cast<int8_t>(away);
    // Scores are stored in one byte, so arguments must stay within 0 to 255; the highest used in
    // these tests is 130.
    g.homeScore = static_cast<uint8_t>(homeScore);
    g.awayScore = static_cast<uint8_t>(awayScore);
    // The upper half of the byte belongs to the home side and the lower half to the away side,
    // with 1 marking the winner. Equal scores would be marked as an away win, so callers pass
    // different scores.
    g.result = homeScore > awayScore ? 0x10 : 0x01;
    return g;
}

LEAGUEDATA_TEAM_STATS Stats(int32_t team, const LEAGUEDATA_MATCHLIST& games)
{
    LEAGUEDATA_TEAM_STATS s;
    // The team has to be set before the games are counted, because it decides which games matter
    // and whether each falls under home or away.
    s.team = team;
    LeagueStats_FromGames(&s, &games);
    return s;
}

std::vector<int32_t> Order(const LEAGUEDATA_TEAMLIST& teams)
{
    std::vector<int32_t> order;
    for (int32_t i = 0; i < teams.GetCount(); ++i) order.push_back(teams.GetAt(i).index);
    return order;
}

TEST(LeagueStandings, WinPercentageComesBeforePoints)
{
    LEAGUEDATA_MATCHLIST games;
    uint32_t id = 1;
    // Team 1: 3-1 by one point each time; team 2: 6-3 by thirty.
    for (int32_t i = 0; i < 3; ++i) games.Add(Result(id++, 1, 9, 101, 100));
    games.Add(Result(id++, 1, 9, 100, 101));
    for (int32_t i = 0; i < 6; ++i) games.Add(Result(id++, 2, 8, 130, 100));
    for (int32_t i = 0; i < 3; ++i) games.Add(Result(id++, 2, 8, 100, 101));
    // Team 1 wins 3 of 4 with a point difference of 3 - 1 = +2; team 2 wins 6 of 9 with 180 - 3 =
    // +177. Points compared first would reverse the order.
    const LEAGUEDATA_TEAM_STATS a = Stats(1, games);
    const LEAGUEDATA_TEAM_STATS b = Stats(2, games);
    EXPECT_TRUE(LeagueStandings_RanksAbove(&a, &b)) << "0.750 above 0.667 whatever the points";
    LEAGUEDATA_TEAMLIST teams;
    // Added in the wrong order, so the sort has to move them to pass.
    teams.Add(LEAGUEDATA_TEAM(2));
    teams.Add(LEAGUEDATA_TEAM(1));
    LeagueStandings_Sort(&teams, &games);
    EXPECT_EQ(Order(teams), (std::vector<int32_t>{1, 2}));
}

// Equal records fall to point difference, points for, fewer games, lower index.
TEST(LeagueStandings, TieBreaks)
{
    // In each case a is expected above b. Except in the index case, a has index 5 against 1, so
    // falling through to the index would fail. In the first case a leads by +10 to +5 despite
    // scoring 410 against 500. In the last, no games and 0-3 both count as zero percent, and 0
    // beats -30 on points.
    const struct {
        const char* what;
        LEAGUEDATA_TEAM_STATS a;
        LEAGUEDATA_TEAM_STATS b;
    } cases[] = {
        {"point difference", [] { LEAGUEDATA_TEAM_STATS s; s.team = 5; s.homeWins = 2; s.homeLosses = 2; s.homeGames = 4; s.homePointsFor = 410; s.homePointsAgainst = 400; return s; }(),
                              [] { LEAGUEDATA_TEAM_STATS s; s.team = 1; s.homeWins = 2; s.homeLosses = 2; s.homeGames = 4; s.homePointsFor = 500; s.homePointsAgainst = 495; return s; }()},
        {"points for", [] { LEAGUEDATA_TEAM_STATS s; s.team = 5; s.awayWins = 2; s.awayLosses = 2; s.awayGames = 4; s.awayPointsFor = 420; s.awayPointsAgainst = 410; return s; }(),
                        [] { LEAGUEDATA_TEAM_STATS s; s.team = 1; s.awayWins = 2; s.awayLosses = 2; s.awayGames = 4; s.awayPointsFor = 410; s.awayPointsAgainst = 400; return s; }()},
        {"fewer games", [] { LEAGUEDATA_TEAM_STATS s; s.team = 5; s.homeWins = 2; s.homeLosses = 2; s.homeGames = 4; return s; }(),
                         [] { LEAGUEDATA_TEAM_STATS s; s.team = 1; s.homeWins = 2; s.homeLosses = 2; s.homeGames = 5; return s; }()},
        {"lower index", [] { LEAGUEDATA_TEAM_STATS s; s.team = 1; s.homeWins = 2; s.homeLosses = 2; s.homeGames = 4; return s; }(),
                         [] { LEAGUEDATA_TEAM_STATS s; s.team = 5; s.homeWins = 2; s.homeLosses = 2; s.homeGames = 4; return s; }()},
        {"no games ties on percentage", [] { LEAGUEDATA_TEAM_STATS s; s.team = 5; return s; }(),
                                         [] { LEAGUEDATA_TEAM_STATS s; s.team = 1; s.homeLosses = 3; s.homeGames = 3; s.homePointsAgainst = 30; return s; }()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(LeagueStandings_RanksAbove(&c.a, &c.b)) << c.what;
        // The reverse question must be false: a sort needs an order in which two teams cannot both
        // rank above each other.
        EXPECT_FALSE(LeagueStandings_RanksAbove(&c.b, &c.a)) << c.what;
    }
}

TEST(LeagueStandings, LastTenCountsTheTenHighestMatchIds)
{
    LEAGUEDATA_MATCHLIST games;
    // Twelve games of team 3, listed out of id order: ids 1 and 2 (the oldest) are wins, the rest losses.
    for (uint32_t id : {12u, 2u, 5u, 1u, 9u, 3u, 11u, 4u, 8u, 6u, 10u, 7u}) {
        // The two wins have the lowest ids but stand second and fourth in the list. Taking the
        // last ten by position would still include game 1 and report a win; taking the ten highest
        // ids, 3 to 12, gives ten losses.
        games.Add(id <= 2 ? Result(id, 3, 4, 100, 90) : Result(id, 3, 4, 90, 100));
    }
    const LEAGUEDATA_TEAM_STATS s = Stats(3, games);
    EXPECT_EQ(s.lastTenWins, 0);
    EXPECT_EQ(s.lastTenLosses, 10);
    EXPECT_EQ(s.homeWins, 2);
    EXPECT_EQ(s.homeLosses, 10);
    // Losses without the special result code are counted here over the whole season, not just the
    // last ten.
    EXPECT_EQ(s.otherLosses, 10);
    // The same games seen from the away side: wins and losses swap, and the wins fall under away.
    const LEAGUEDATA_TEAM_STATS other = Stats(4, games);
    EXPECT_EQ(other.awayWins, 10);
    EXPECT_EQ(other.lastTenWins, 10);
}

TEST(LeagueStandings, StreaksTurnOnTheFirstGameTheOtherWay)
{
    LEAGUEDATA_TEAM_STATS s;
    for (bool won : {true, true, true}) s.UpdateStreak(won);
    EXPECT_EQ(s.streak, 3);
    // A loss after three wins does not count down to 2 but starts again at -1. The sign gives the
    // direction and the size gives the length, so a win after three losses leads straight to 1.
    s.UpdateStreak(false);
    EXPECT_EQ(s.streak, -1);
    s.UpdateStreak(false);
    s.UpdateStreak(false);
    s.UpdateStreak(true);
    EXPECT_EQ(s.streak, 1);
}

TEST(LeagueStandings, CodeSevenLossesCountApart)
{
    LEAGUEDATA_MATCHLIST games;
    LEAGUEDATA_MATCHUP g = Result(1, 2, 3, 90, 100);
    // Code 7 sits in the home half and the winner's 1 in the away half. Home team 2 therefore lost
    // with code 7, and the loss moves out of otherLosses.
    g.result = 0x71;
    games.Add(g);
    EXPECT_EQ(Stats(2, games).code7Losses, 1);
    EXPECT_EQ(Stats(2, games).otherLosses, 0);
}

TEST(PowerRanking, RatingOfASevenAndThreeTeam)
{
    LEAGUEDATA_TEAM_STATS s;
    s.team = 1;
    s.homeGames = 5;
    s.awayGames = 5;
    s.homeWins = 4;
    s.homeLosses = 1;
    s.awayWins = 3;
    // The record is 7-3 over ten games, with 1050 points scored and 1000 conceded. Home and away
    // fields must both be filled, because the rating draws on the season as a whole.
    s.awayLosses = 2;
    s.homePointsFor = 550;
    s.awayPointsFor = 500;
    s.homePointsAgainst = 500;
    s.awayPointsAgainst = 500;
    EXPECT_NEAR(PowerRanking_RateTeam(&s), 47.297f, 0.001f);
    LEAGUEDATA_TEAM_STATS none;
    // No games means nothing to divide by, so the rating is exactly 0. The blend of two empty
    // records gives 100 instead, so a zero rating and a team yet to play are not the same value
    // there.
    EXPECT_EQ(PowerRanking_RateTeam(&none), 0.0f);
    EXPECT_FLOAT_EQ(PowerRanking_Blend(&none, &none), 100.0f) << "a team that has not played";
}

TEST(PowerRanking, RanksShareTheLowerPlace)
{
    LEAGUEDATA_POWERRANKING_HTABLE table;
    // -1 marks a team without a value, which later gives rank 0 and leaves the team out of the
    // count.
    EXPECT_EQ(PowerRanking_GetValue(&table, 30), -1.0f);
    PowerRanking_SetValue(&table, 4, 120.0f);
    PowerRanking_SetValue(&table, 7, 120.0f);
    PowerRanking_SetValue(&table, 9, 90.0f);
    // Index 31 is outside the table and must be ignored. Were its 500 stored, it would push the
    // other teams down one place and raise the count to 4.
    PowerRanking_SetValue(&table, 31, 500.0f);
    // A rank is the number of teams whose value is at least as high. Teams 4 and 7 tie at 120, so
    // both are second and nobody is first; team 9 follows at 3.
    EXPECT_EQ(PowerRanking_GetRank(&table, 4), 2);
    EXPECT_EQ(PowerRanking_GetRank(&table, 7), 2);
    EXPECT_EQ(PowerRanking_GetRank(&table, 9), 3);
    EXPECT_EQ(PowerRanking_GetRank(&table, 30), 0);
    EXPECT_EQ(PowerRanking_CountRanked(&table), 3);
}

// The recent part keeps the last k / 4 games and one more: with 8 games the last 3.
TEST(PowerRanking, RecentFormIsTheSeasonsLastQuarter)
{
    LEAGUEDATA_MATCHLIST games;
    // Five losses, then three wins. With eight games, 8 / 4 + 1 = 3, so the recent part holds
    // exactly the wins and differs clearly from the 3-5 season.
    for (uint32_t id = 1; id <= 8; ++id) games.Add(id <= 5 ? Result(id, 1, 2, 80, 100) : Result(id, 1, 2, 100, 80));
    LEAGUEDATA_TEAMLIST teams;
    teams.Add(LEAGUEDATA_TEAM(1));
    // A single float is enough because the team list has one entry.
    float value = 0.0f;
    ASSERT_EQ(PowerRanking_ComputeForTeams(&value, &games, &teams), 1);
    LEAGUEDATA_TEAM_STATS season = Stats(1, games);
    LEAGUEDATA_MATCHLIST last3;
    // Ids start at 1 and were added in order, so game id sits at index id - 1.
    for (uint32_t id = 6; id <= 8; ++id) last3.Add(games.GetAt(static_cast<int32_t>(id - 1)));
    LEAGUEDATA_TEAM_STATS recent = Stats(1, last3);
    EXPECT_FLOAT_EQ(value, PowerRanking_Blend(&season, &recent));
}

using LeagueStandingsOfALeague = LeagueTest;

TEST_F(LeagueStandingsOfALeague, TheCacheAnswersStandingsStatsAndRecords)
{
    auto entry = SeasonLeague(4);
    LeagueWriter_AddSeasonGame(entry.get(), Played(1, 3, 0, 110, 100));
    LeagueWriter_AddSeasonGame(entry.get(), Played(2, 3, 1, 110, 100));
    LeagueWriter_AddSeasonGame(entry.get(), Played(3, 2, 1, 100, 90));
    LeagueWriter_AddSeasonGame(entry.get(), LeagueWriter_Game(4, 0, 2, 2, 1, 1));
    OnlineLeague_SetCurrent(Install(entry));
    const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeams();
    ASSERT_NE(teams, nullptr);
    // Teams 3 and 2 are both unbeaten, and +20 points beats +10. Teams 0 and 1 are both winless,
    // and -10 beats -20. Open game 4 does not affect the order.
    EXPECT_EQ(Order(*teams), (std::vector<int32_t>{3, 2, 0, 1}));
    const LEAGUEDATA_TEAM_STATSLIST* stats = OnlineLeague_GetTeamStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetCount(), 4);
    // The statistics list stays in seat order while the team list is sorted. A position in one
    // must not be used in the other: index 3 here is team 3, which stands first in the standings.
    EXPECT_EQ(stats->GetAt(3).homeWins, 2) << "seat order";
    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchup();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->matchId, 4u);
    EXPECT_EQ(OnlineLeague_GetMySide()->losses, 1);
    EXPECT_EQ(OnlineLeague_GetNextOpponent()->wins, 1) << "team 2's record";
    const LEAGUEDATA_POWERRANKING_HTABLE* ranking = OnlineLeague_GetPowerRanking();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(PowerRanking_CountRanked(ranking), 4);
    EXPECT_EQ(PowerRanking_GetRank(ranking, 3), 1);
}

TEST_F(LeagueStandingsOfALeague, ATournamentLeagueKeepsSeatOrder)
{
    auto entry = SeasonLeague(3);
    entry->type = LEAGUE_TYPE_TOURNAMENT;
    LeagueWriter_AddSeasonGame(entry.get(), Played(1, 2, 0, 110, 100));
    OnlineLeague_SetCurrent(Install(entry));
    // Team 2 won and would lead a sorted list, but it stays last. The league type decides whether
    // the standings sort is applied.
    EXPECT_EQ(Order(*OnlineLeague_GetTeams()), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(LeagueStandingsOfALeague, NoUnplayedGameLeavesTheNextOpponentAtZero)
{
    auto entry = SeasonLeague(2);
    // The only game is finished, and team 1 won it. Zero wins for the next opponent therefore
    // shows a blank record, not team 1's.
    LeagueWriter_AddSeasonGame(entry.get(), Played(1, 1, 0, 110, 100));
    OnlineLeague_SetCurrent(Install(entry));
    // With no open game the matchup is still a valid object, marked by id 0 and side -1. Callers
    // should test those values and not expect null.
    EXPECT_EQ(OnlineLeague_GetMyMatchup()->matchId, 0u);
    EXPECT_EQ(OnlineLeague_GetMyMatchup()->home, -1);
    EXPECT_EQ(OnlineLeague_GetNextOpponent()->wins, 0);
    EXPECT_EQ(OnlineLeague_GetNextOpponent()->losses, 0);
}

}  // namespace
