// The league bracket: numbering, feeders, the games of a new bracket, series status, seeding, and
// a league's playoffs mirrored from its game records.
#include "common/code/leaguedata/tourney.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/leaguedata/leaguequeries.h"
#include "tests/common/leaguedata/league_fixture.h"

namespace {

LEAGUEDATA_MATCHUP Pair(int32_t home, int32_t away)
{
    LEAGUEDATA_MATCHUP g;
    g.home = static_cast<int8_t>(home);
    g.away = static_cast<int8_t>(away);
    return g;
}

TEST(LeagueTourney, FourPairingsOfSevenFiveThreeMakeTwentyNineGames)
{
    LEAGUEDATA_MATCHLIST pairs;
    // Pairs 0-7, 1-6, 2-5 and 3-4, so four series open the bracket and its rounds number three.
    for (int32_t i = 0; i < 4; ++i) pairs.Add(Pair(i, 7 - i));
    // Lengths count back from the final: 7 for the final, 5 for the semifinals, 3 for the first
    // round, and the last entry is unused. That makes 1 * 7 + 2 * 5 + 4 * 3 = 29 games.
    const int32_t lengths[4] = {7, 5, 3, 0};
    LEAGUEDATA_MATCHLIST games;
    LeagueTourney_BuildBracket(&games, &pairs, lengths);
    ASSERT_EQ(games.GetCount(), 29);
    // The starting values lie outside the expected range of 1 to 7, the numbers of the 4 + 2 + 1
    // series, so real games have to replace both.
    int32_t lowest = 99;
    int32_t highest = 0;
    for (int32_t i = 0; i < games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = games.GetAt(i);
        lowest = std::min<int32_t>(lowest, g.group);
        highest = std::max<int32_t>(highest, g.group);
        EXPECT_EQ(g.matchId, 0u);
        EXPECT_EQ(g.result, 0);
        if (g.stage > 1) {
            EXPECT_EQ(g.home, -1) << "later rounds wait for their teams";
        }
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 7);
    // First-round game 2 of a best of three exchanges home and away.
    EXPECT_EQ(games.GetAt(0).home, 0);
    EXPECT_EQ(games.GetAt(1).home, 7);
    EXPECT_EQ(games.GetAt(1).number, 2);
    EXPECT_EQ(games.GetAt(2).home, 0);
    // Games are listed round by round, so the last index holds game 7 of the final.
    EXPECT_EQ(games.GetAt(28).stage, 3);
    EXPECT_EQ(games.GetAt(28).number, 7);
}

TEST(LeagueTourney, OnePairingIsAFinalOnly)
{
    LEAGUEDATA_MATCHLIST pairs;
    pairs.Add(Pair(2, 5));
    // One pairing uses just the first length. The others are 7 so that reading the wrong entry
    // would show as seven games instead of five.
    const int32_t lengths[4] = {5, 7, 7, 7};
    LEAGUEDATA_MATCHLIST games;
    LeagueTourney_BuildBracket(&games, &pairs, lengths);
    EXPECT_EQ(games.GetCount(), 5);
    LEAGUEDATA_TOURNEY_SCHEDULE s;
    s.roundCount = 1;
    s.currentRound = 1;
    LeagueTourney_SetGames(&s, &games);
    EXPECT_EQ(LeagueTourney_GetSeriesStatus(&s, 1, nullptr, nullptr), LEAGUE_SERIES_NONE);
    // None of the five games is played, yet the round counts as complete. A one-round bracket has
    // no numbered series, as LeagueTourney_GetRoundSeries(1, 1) shows below, so this answer does
    // not mean that the final is decided.
    EXPECT_EQ(LeagueTourney_IsRoundComplete(&s), 1);
}

TEST(LeagueTourney, SeriesNumbersAndFeeders)
{
    // The first argument is the number of rounds. Three rounds number their series 1 to 4, 5 to 6
    // and 7; series 8 lies past the end, and five rounds are not supported, so both give 0.
    EXPECT_EQ(LeagueTourney_GetSeriesRoundOf(3, 4), 1);
    EXPECT_EQ(LeagueTourney_GetSeriesRoundOf(3, 6), 2);
    EXPECT_EQ(LeagueTourney_GetSeriesRoundOf(3, 7), 3);
    EXPECT_EQ(LeagueTourney_GetSeriesRoundOf(3, 8), 0);
    EXPECT_EQ(LeagueTourney_GetSeriesRoundOf(5, 1), 0);
    // Four rounds number their series 1 to 8, 9 to 12, 13 to 14 and 15. Series 13 opens round
    // three and is fed by 9 and 10; the last argument picks the lower number with 1 and the higher
    // with 0.
    EXPECT_EQ(LeagueTourney_GetFeederSeriesOf(4, 13, 1), 9);
    EXPECT_EQ(LeagueTourney_GetFeederSeriesOf(4, 13, 0), 10);
    EXPECT_EQ(LeagueTourney_GetFeederSeriesOf(4, 15, 1), 13);
    EXPECT_EQ(LeagueTourney_GetFeederSeriesOf(4, 15, 0), 14);
    // Eight entries hold the largest round possible, the first of a four-round bracket.
    uint8_t list[8];
    ASSERT_EQ(LeagueTourney_GetRoundSeries(2, 4, list), 4);
    EXPECT_EQ(std::vector<uint8_t>(list, list + 4), (std::vector<uint8_t>{9, 10, 11, 12}));
    EXPECT_EQ(LeagueTourney_GetRoundSeries(1, 1, list), 0);
}

// First means the team at home in game 1, whichever side it has in later games.
struct SERIES_CASE {
    int32_t firstWins;
    int32_t secondWins;
    int32_t status;
};

// A best of seven between teams 3 and 4, game 1 at team 3, the home pattern followed.
TEST(LeagueTourney, SeriesStatusCountsWinsWhereverTheyWerePlayed)
{
    const SERIES_CASE cases[] = {
        {4, 2, LEAGUE_SERIES_FIRST_WON}, {2, 4, LEAGUE_SERIES_SECOND_WON}, {3, 2, LEAGUE_SERIES_FIRST_LEADS},
        {2, 3, LEAGUE_SERIES_SECOND_LEADS}, {0, 0, LEAGUE_SERIES_LEVEL},   {2, 2, LEAGUE_SERIES_LEVEL},
    };
    for (const SERIES_CASE& c : cases) {
        LEAGUEDATA_TOURNEY_SCHEDULE s;
        s.roundCount = 2;
        s.currentRound = 1;
        // Lengths are indexed from the final, so round 1 of 2 uses index 2 - 1 = 1.
        s.lengths[1] = 7;
        int32_t a = c.firstWins;
        int32_t b = c.secondWins;
        for (int32_t g = 1; g <= 7; ++g) {
            LEAGUEDATA_MATCHUP game;
            const bool firstHome = LeagueTourney_GetHomePattern(7, g, 0) == 1;
            game.home = firstHome ? 3 : 4;
            game.away = firstHome ? 4 : 3;
            game.stage = 1;
            game.group = 1;
            game.number = static_cast<uint8_t>(g);
            // The first team's wins are handed out first, then the second's, and the rest stay
            // open. For 4-2 the first team takes games 1 to 4, and 3 and 4 are away. Counting home
            // wins against away wins would give 3-3, so the status has to follow the teams.
            if (a > 0) {
                game.result = firstHome ? 0x10 : 0x01;
                --a;
            } else if (b > 0) {
                game.result = firstHome ? 0x01 : 0x10;
                --b;
            }
            s.games[s.gameCount++] = game;
        }
        int32_t first = -1;
        int32_t second = -1;
        EXPECT_EQ(LeagueTourney_GetSeriesStatus(&s, 1, &first, &second), c.status)
            << c.firstWins << "-" << c.secondWins;
        EXPECT_EQ(first, c.firstWins);
        EXPECT_EQ(second, c.secondWins);
        // The winner is returned as a team number, not as a side, and is -1 while the series is
        // undecided.
        const int32_t winner = LeagueTourney_GetSeriesWinner(&s, 1);
        EXPECT_EQ(winner, c.status == LEAGUE_SERIES_FIRST_WON ? 3 : c.status == LEAGUE_SERIES_SECOND_WON ? 4 : -1);
    }
}

TEST(LeagueTourney, HomePatterns)
{
    const std::vector<int32_t> seven = {1, 1, 0, 0, 1, 0, 1};
    const std::vector<int32_t> alternate = {1, 1, 0, 0, 0, 1, 1};
    for (int32_t g = 1; g <= 7; ++g) {
        EXPECT_EQ(LeagueTourney_GetHomePattern(7, g, 0), seven[g - 1]);
        // With the last argument set, the pattern is two, three, two whatever the length: a length
        // of 3 is passed here, yet game 7 is still answered.
        EXPECT_EQ(LeagueTourney_GetHomePattern(3, g, 1), alternate[g - 1]);
    }
    EXPECT_EQ(LeagueTourney_GetHomePattern(5, 3, 0), 0);
    EXPECT_EQ(LeagueTourney_GetHomePattern(2, 2, 0), 1) << "any other length is all home";
}

// Every first-round pair of seeds adds up to the team count plus one.
TEST(LeagueTourney, BracketOrderPairsSeedsFromBothEnds)
{
    for (int32_t n : {4, 8, 16}) {
        LEAGUEDATA_TEAMLIST teams;
        // The seed doubles as the team index, so the sums below can be read straight from the
        // ordered list.
        for (int32_t seed = 1; seed <= n; ++seed) teams.Add(LEAGUEDATA_TEAM(seed));
        LeagueTourney_OrderBracket(&teams);
        ASSERT_EQ(teams.GetCount(), n);
        for (int32_t i = 0; i < n; i += 2) {
            EXPECT_EQ(teams.GetAt(i).index + teams.GetAt(i + 1).index, n + 1) << n << " teams, pair " << i / 2;
        }
        EXPECT_EQ(teams.GetAt(0).index, 1);
        // The second half of the list starts with seed 2, which puts it in the opposite half of
        // the bracket from seed 1.
        EXPECT_EQ(teams.GetAt(n / 2).index, 2) << "the two best seeds meet only in the final";
    }
    LEAGUEDATA_TEAMLIST six;
    for (int32_t seed = 1; seed <= 6; ++seed) six.Add(LEAGUEDATA_TEAM(seed));
    LeagueTourney_OrderBracket(&six);
    // Six teams do not fill a bracket, so the list is emptied rather than left in its old order.
    // Callers must check for an empty result.
    EXPECT_TRUE(six.IsEmpty());
}

}  // namespace

namespace {

using LeagueBracket = LeagueTest;

// A four-team league in its first playoff round: best-of-three semifinals, a best-of-five final.
// Team 2 leads the season ahead of team 0; team 0 swept series 1, team 2 won series 2 in three.
std::unique_ptr<LEAGUE_ENTRY> PlayoffLeague()
{
    auto entry = LeagueTest::SeasonLeague(4);
    entry->status = LEAGUE_STATUS_PLAYOFFS;
    entry->statusStep = 1;
    // The lengths expected from these settings fit 2 * value - 1: a value of 2 gives a best of
    // three, and 3 gives a best of five.
    LeagueWriter_AddSetting(entry.get(), 7, 2);
    LeagueWriter_AddSetting(entry.get(), 8, 3);
    // The first team of each pair wins, so the records are 3-0 for team 2, 2-1 for team 0, 1-2 for
    // team 1 and 0-3 for team 3.
    const uint16_t season[][2] = {{2, 0}, {2, 1}, {2, 3}, {0, 1}, {0, 3}, {1, 3}};
    uint32_t id = 1;
    for (const auto& s : season) LeagueWriter_AddSeasonGame(entry.get(), LeagueTest::Played(id++, s[0], s[1], 100, 90));
    // Ids carry on from the season's 1 to 6, so the order of these calls fixes them: series 1 gets
    // 7 to 9, series 2 gets 10 to 12 and the final 13 to 17. The sign of homeWins picks the
    // winner, and 0 leaves the game open.
    auto game = [&](uint16_t home, uint16_t away, uint8_t round, uint8_t series, uint8_t number, int32_t homeWins) {
        LEAGUE_GAME_RECORD g = LeagueWriter_Game(id++, home, away, round, series, number);
        if (homeWins > 0) LeagueWriter_SetResult(&g, 100, 90);
        if (homeWins < 0) LeagueWriter_SetResult(&g, 90, 100);
        LeagueWriter_AddPlayoffGame(entry.get(), g);
    };
    game(0, 3, 1, 1, 1, 1);
    game(3, 0, 1, 1, 2, -1);
    // Stays open although team 0 already has two wins. Later tests use it to tell a decided series
    // from one with no open games.
    game(0, 3, 1, 1, 3, 0);
    game(1, 2, 1, 2, 1, -1);
    game(2, 1, 1, 2, 2, -1);
    game(1, 2, 1, 2, 3, -1);
    for (uint8_t n = 1; n <= 5; ++n) game(0xFFFF, 0xFFFF, 2, 3, n, 0);
    return entry;
}

TEST_F(LeagueBracket, TheLeagueMirrorFillsTheFinalWithTheBetterTeamAtHome)
{
    OnlineLeague_SetCurrent(Install(PlayoffLeague()));
    const LEAGUEDATA_TOURNEY_SCHEDULE* bracket = OnlineLeague_GetMatchupSummary();
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->roundCount, 2);
    EXPECT_EQ(bracket->currentRound, 1);
    EXPECT_EQ(bracket->lengths[0], 5) << "the final's key 8";
    EXPECT_EQ(bracket->lengths[1], 3) << "the semifinals' key 7";
    EXPECT_EQ(bracket->lowestSeries, 1);
    EXPECT_EQ(bracket->highestSeries, 3);
    EXPECT_EQ(bracket->gameCount, 11u);
    EXPECT_EQ(LeagueTourney_GetSeriesStatus(bracket, 1, nullptr, nullptr), LEAGUE_SERIES_FIRST_WON);
    EXPECT_EQ(LeagueTourney_GetSeriesWinner(bracket, 2), 2);
    // Both series have a winner, which is enough to complete the round even with game 9 still
    // open.
    EXPECT_EQ(LeagueTourney_IsRoundComplete(bracket), 1);

    LEAGUEDATA_MATCHLIST final;
    // Series 1 sends team 0 and series 2 sends team 2. Keeping that order would give team 0 the
    // first game, so the builder has to consult the season standings.
    LeagueTourney_BuildNextRound(bracket, &final);
    ASSERT_EQ(final.GetCount(), 5);
    EXPECT_EQ(final.GetAt(0).home, 2) << "the season's better team has game 1";
    EXPECT_EQ(final.GetAt(0).away, 0);
    EXPECT_EQ(final.GetAt(2).home, 0) << "game 3 of five at the other team";
    EXPECT_EQ(final.GetAt(4).home, 2);
    EXPECT_EQ(final.GetAt(0).group, 3);

    LEAGUEDATA_MATCHLIST pairs;
    LeagueTourney_PairFirstRound(&pairs, 4, 0);
    ASSERT_EQ(pairs.GetCount(), 2);
    // The standings are 2, 0, 1, 3, and first meets last. These pairs differ from the playoff
    // games already in the league, 0-3 and 1-2.
    EXPECT_EQ(pairs.GetAt(0).home, 2);
    EXPECT_EQ(pairs.GetAt(0).away, 3);
    EXPECT_EQ(pairs.GetAt(1).home, 0);
    EXPECT_EQ(pairs.GetAt(1).away, 1);
    // Expands the list in place from two pairings to two series of three games. Existing ids are
    // matched by series and game number, not by teams: id 8 was played between 3 and 0 but is
    // given to game 2 of 2 against 3.
    LeagueTourney_BuildFirstRoundSeries(&pairs, 3);
    ASSERT_EQ(pairs.GetCount(), 6);
    EXPECT_EQ(pairs.GetAt(1).matchId, 8u) << "the league's game 2 of series 1 keeps its id";
    EXPECT_EQ(pairs.GetAt(1).home, 3) << "game 2 exchanges home and away";
    EXPECT_EQ(LeagueTourney_GetFeederSeriesOf(0, 3, 1), 0) << "no bracket, no feeder";
}

TEST_F(LeagueBracket, PlayoffQueriesReadTheMirror)
{
    const uint32_t league = Install(PlayoffLeague());
    OnlineLeague_SetCurrent(league);
    EXPECT_TRUE(OnlineLeague_IsTeamInPlayoffs(3));
    EXPECT_FALSE(OnlineLeague_IsTeamInPlayoffs(7));
    EXPECT_FALSE(OnlineLeague_HasNoOpenPlayoffGames(league));
    EXPECT_TRUE(OnlineLeague_UserHasPlayoffGames(league)) << "the user's team 0 plays";
    // Standings count from 0, so 1 is second place, behind team 2.
    EXPECT_EQ(OnlineLeague_GetUserStanding(league), 1);
    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchup();
    ASSERT_NE(next, nullptr);
    // A game is open as long as it has no result, even when its series is already won 2-0.
    EXPECT_EQ(next->matchId, 9u) << "the open game 3 of series 1";
    static LEAGUEDATA_PLAYERLIST players;
    EXPECT_EQ(OnlineLeague_FillPlayers(&players)->GetCount(), 0) << "no rosters in this league";
}

}  // namespace

namespace {

using LeagueConferences = LeagueTest;

// Eight teams whose season ranks them 0 to 7 (the lower index wins every game); their roster
// divisions put the even teams in conference 0 (divisions 3 to 5) and the odd ones in 1 (0 to 2).
TEST_F(LeagueConferences, FirstRoundPairsWithinEachConferenceByTheDivisionByte)
{
    // Divisions are listed by team index. The roster must be loaded before pairing, because the
    // split by conference reads the divisions from it.
    ASSERT_EQ(LoadRoster(8, {3, 0, 4, 1, 5, 2, 3, 0}), 1);
    auto entry = SeasonLeague(8);
    uint32_t id = 1;
    for (uint16_t a = 0; a < 8; ++a) {
        // Each pair meets once, making 28 games. Team 0 finishes 7-0 and team 7 finishes 0-7, so
        // the ranking has no ties.
        for (uint16_t b = a + 1; b < 8; ++b) LeagueWriter_AddSeasonGame(entry.get(), Played(id++, a, b, 100, 90));
    }
    OnlineLeague_SetCurrent(Install(entry));
    struct {
        int32_t byConference;
        int8_t pairs[4][2];
    } const cases[] = {
        {0, {{0, 7}, {1, 6}, {2, 5}, {3, 4}}},
        {1, {{0, 6}, {2, 4}, {1, 7}, {3, 5}}},
    };
    // Without the split, rank i meets rank 7 - i. With it, each conference pairs its own best with
    // its own last: teams 0, 2, 4, 6 give 0-6 and 2-4, then teams 1, 3, 5, 7 give 1-7 and 3-5.
    for (const auto& c : cases) {
        LEAGUEDATA_MATCHLIST pairs;
        LeagueTourney_PairFirstRound(&pairs, 8, c.byConference);
        ASSERT_EQ(pairs.GetCount(), 4) << "split " << c.byConference;
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(pairs.GetAt(i).home, c.pairs[i][0]) << "split " << c.byConference << ", pairing " << i;
            EXPECT_EQ(pairs.GetAt(i).away, c.pairs[i][1]) << "split " << c.byConference << ", pairing " << i;
        }
    }
}

}  // namespace
