/*
 * Reads a player's statistics through chains of view kinds: game figures, season lines, career
 * highs, recent games and, in a second fixture, a playoff series. Through starts at the player's
 * kind 151 and follows a path of column numbers, and the last kind on the path answers the column
 * under test. Each group of views has its own source, from the stat blocks and season lines to the
 * box score history, raw record bytes and the schedule. Those sources are module state, so the
 * fixtures empty them around each test.
 */
#include "basketball/code/director/statviews.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/lastgames.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "hpl/code/gamemodes/season.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/seasonstats.h"
#include "tests/basketball/director/kind_fixture.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/game_settings.h"
#include "tests/support/league_teams.h"

namespace {

class StatViews : public KindGame {
protected:
    STAT_BLOCKS stats;

    void SetUp() override
    {
        KindGame::SetUp();
        // The history is cleared before the test as well as after it, since any game left in it
        // would count among a player's latest.
        BoxScoreHistory_Clear();
    }
    void TearDown() override
    {
        BoxScoreHistory_Clear();
        stats.Release();
        KindGame::TearDown();
    }
    // The view kind a player's statistic views reach by the path of columns from kind 96.
    static DIRECTOR_VALUE Through(PLAYER_RECORD* p, std::initializer_list<uint32_t> path)
    {
        DIRECTOR_VALUE v = Of(151, p), next{};
        // For a null player this first step has to fail; for anyone else a failure is reported but
        // the path is still followed.
        EXPECT_EQ(Read(v, 11, &next), p != nullptr ? 1 : 0);
        v = next;
        for (uint32_t c : path) {
            EXPECT_EQ(Read(v, c, &next), 1) << c;
            v = next;
        }
        return v;
    }
    // Path 0 then 2 leads to the game figures in their ranked form.
    static float Rank(PLAYER_RECORD* p, uint32_t column, uint32_t argument) { return Value(Through(p, {0, 2}), column, argument); }
};

TEST_F(StatViews, TheGameFormsAverageByPeriodAndRankAmongTeammates)
{
    PLAYER_RECORD* p = Roster(0, 0);
    GAME_STATE* g = Game_GetState();
    stats.SetPlayer(p, 16, 7.0f);
    g->period = 2;
    // The average is a whole number: 7 / 2 is 3.5, and the fraction is dropped.
    EXPECT_EQ(Value(Through(p, {0, 0}), 0), 3.0f) << "7 assists over 2 periods";
    g->period = 0;
    EXPECT_EQ(Value(Through(p, {0, 0}), 0), kNone) << "before tip-off";
    g->period = 1;
    // Points this period: he and a teammate 8 each, two more scored; the rest of the side none.
    for (int32_t i = 0; i < 4; ++i) stats.SetPlayer(Roster(0, i), 29, i < 2 ? 8.0f : 4.0f, 1);
    // The rank is one more than the number of teammates with strictly more points. With 8, 8, 4, 4
    // and 0 both leaders have nobody above them and get 1, while the fifth has four above him and
    // gets 5.
    for (uint32_t selector : {1u, 2u, 3u}) EXPECT_EQ(Rank(p, 14, selector), 1.0f) << "tied leaders share rank 1";
    EXPECT_EQ(Rank(Roster(0, 4), 14, 3), 5.0f) << "no points behind four scorers";
    EXPECT_EQ(Rank(p, 14, 12), kNone);
    EXPECT_EQ(Value(Of(78, nullptr), 14), kNone);
}

TEST_F(StatViews, SeasonSelectorsOfTheSeasonForms)
{
    PLAYER_RECORD* p = Roster(0, 0);
    const DIRECTOR_VALUE season = Through(p, {1, 1});  // totals
    const DIRECTOR_VALUE ranks = Through(p, {1, 2});
    // Only whether a value comes back is checked. Totals and ranks accept different selectors: 4
    // works for totals alone and 13 for ranks alone.
    struct CASE {
        const DIRECTOR_VALUE* kind;
        uint32_t argument;
        bool answers;
    } cases[] = {
        {&season, 0, true}, {&season, 12, true}, {&season, 4, true}, {&season, 13, false},
        {&ranks, 0, true},  {&ranks, 12, true},  {&ranks, 13, true}, {&ranks, 4, false},
    };
    for (const CASE& c : cases) EXPECT_EQ(Value(*c.kind, 16, c.argument) != kNone, c.answers) << c.argument;
    DIRECTOR_VALUE team{}, views{};
    DirValue_SetKindRef(&team, 103, Game_GetHomeTeam());
    ASSERT_EQ(Read(team, 1, &views), 1);
    // For a team the selector 13 gives a plain 0 and not "no value", unlike the player's totals
    // above.
    EXPECT_EQ(Value(views, 19, 13), 0.0f) << "a team's career is 0";
    EXPECT_EQ(Value(views, 19, 4), kNone);
}

// Last season he scored 10 points and his teammate 30; this season 50 in two games against 5.
TEST_F(StatViews, ThisSeasonsRanksWaitForAPlayersThirdGame)
{
    PLAYER_RECORD* a = Roster(0, 0);
    PLAYER_RECORD* b = Roster(0, 1);
    TEAM_RECORD* team = Game_GetHomeTeam();
    constexpr int32_t kGames = 0, kPoints = 16;  // season line fields
    ASSERT_EQ(SeasonStats_AddToField(a, team, kPoints, 10), 1);
    ASSERT_EQ(SeasonStats_AddToField(b, team, kPoints, 30), 1);
    // AddToField writes to the line in slot 0. Moving its index to slot 1 turns the points added
    // so far into last season's, and -1 in slot 0 marks that this season has no line yet. The copy
    // has to come before the overwrite, or the old line is lost.
    for (PLAYER_RECORD* p : {a, b}) {
        p->seasonSlots[1] = p->seasonSlots[0];  // a new season moves the lines back one slot
        p->seasonSlots[0] = -1;
    }
    SeasonStats_AddToField(a, team, kGames, 2);
    SeasonStats_AddToField(a, team, kPoints, 50);
    SeasonStats_AddToField(b, team, kGames, 2);
    SeasonStats_AddToField(b, team, kPoints, 5);
    const DIRECTOR_VALUE ranks = Through(a, {1, 2});
    // Last season's points are 10 against his teammate's 30, so he is second, although this
    // season's 50 against 5 would put him first.
    EXPECT_EQ(Value(ranks, 16, 0), 2.0f) << "two games this season: last season's points rank";
    EXPECT_EQ(Value(ranks, 16, 12), 2.0f);
    EXPECT_EQ(Value(Through(a, {1, 0}), 0, 0), 25.0f) << "points a game this season";
    // Last season's line has points but a games count of 0; the average gives 0 and does not
    // divide by it.
    EXPECT_EQ(Value(Through(a, {1, 0}), 0, 12), 0.0f) << "last season has no games";
    // This makes 2 + 1 = 3 games, the point at which the rank moves over to this season's points.
    SeasonStats_AddToField(a, team, kGames, 1);
    EXPECT_EQ(Value(ranks, 16, 0), 1.0f) << "from his third game this season's";
    // The season lines were added outside the stat blocks, so the test removes them itself.
    SeasonStats_ClearPlayer(a);
    SeasonStats_ClearPlayer(b);
}

// Points 10, 20, 0 and 5 in his last four games (newest first), all with minutes.
TEST_F(StatViews, LastGamesHighsLowsAndWeights)
{
    PLAYER_RECORD* p = Roster(0, 0);
    EXPECT_EQ(Value(Through(p, {4, 0}), 13), kNone) << "no game in the history";
    const int32_t points[] = {5, 0, 20, 10};  // oldest first
    for (int32_t g = 0; g < 4; ++g) {
        // Games are added oldest first, so the last one added is his latest. Points are entered as
        // free throws because each is worth one, which lets a line hold any total.
        BOX_SCORE_LINE* line = &BoxScoreHistory_AddGame(100 + g)->home[0];
        BoxScoreLine_SetPlayer(line, p);
        // Minutes are what make a line count as a game played; a latest line without them, tried
        // below, leaves these views with no value.
        BoxScoreLine_SetMinutes(line, 20);
        BoxScoreLine_SetFreeThrowsAttempted(line, points[g]);
        BoxScoreLine_SetFreeThrowsMade(line, points[g]);
    }
    const DIRECTOR_VALUE highLow = Through(p, {3});
    DIRECTOR_VALUE high{}, low{};
    ASSERT_EQ(Read(highLow, 0, &high), 1);
    ASSERT_EQ(Read(highLow, 1, &low), 1);
    // The windows are his last 1, 2, 3 and 4 games, with totals 10, 30, 30 and 35. The high is
    // therefore 35 and the low 10.
    EXPECT_EQ(Value(high, 13), 35.0f);
    EXPECT_EQ(Value(low, 13), 10.0f);
    EXPECT_EQ(Value(Through(p, {4, 0}), 13), 10.0f) << "the last game";
    // Adding up the first three windows counts the newest game three times, the second twice and
    // the third once: 3 * 10 + 2 * 20 + 1 * 0 = 70.
    EXPECT_EQ(Value(Through(p, {5, 0}), 13), 70.0f) << "10 + 30 + 30";
    EXPECT_EQ(Value(high, 17), 15.0f) << "points a game over the windows 10, 15, 10, 8.75";
    EXPECT_EQ(Value(low, 17), 8.75f);
    // The average of 15 comes from the window of two games, (10 + 20) / 2, so the window reported
    // is 2.
    EXPECT_EQ(DirStat_LastGamesHigh(p, 81, 1), 2.0f) << "the window that holds the high";
    BOX_SCORE_LINE* none = &BoxScoreHistory_AddGame(200)->home[0];
    BoxScoreLine_SetPlayer(none, p);
    EXPECT_EQ(Value(high, 13), kNone) << "his latest line has no minutes";
    EXPECT_EQ(Value(Through(p, {4, 0}), 13), kNone);

    BoxScoreHistory_Clear();
    // This line is on the away side, unlike the earlier ones, so the search has to cover both
    // sides of a game.
    BOX_SCORE_LINE* one = &BoxScoreHistory_AddGame(300)->away[0];
    BoxScoreLine_SetPlayer(one, p);
    BoxScoreLine_SetMinutes(one, 30);
    BoxScoreLine_SetFreeThrowsAttempted(one, 7);
    BoxScoreLine_SetFreeThrowsMade(one, 7);
    // All three windows hold the same single game: 7 * 3 = 21.
    EXPECT_EQ(Value(Through(p, {5, 0}), 13), 21.0f) << "one game counts three times";
}

TEST_F(StatViews, HighsReadTheirBitFieldsOnly)
{
    PLAYER_RECORD* p = Roster(0, 0);
    // The bytes are written at fixed offsets, so these checks depend on the record's layout and
    // have to follow any change to it.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(p);
    bytes[155] = 200;   // career points, all eight bits
    // 0x85 is 1000 0101 in binary. The field has the low seven bits, worth 5, and a reader that
    // took the whole byte would give 133.
    bytes[156] = 0x85;  // career field goals made: 5 under a foreign top bit
    bytes[158] = 0xFF;  // career steals: five bits
    bytes[167] = 31;    // season points
    const DIRECTOR_VALUE career = Through(p, {2, 2});
    const DIRECTOR_VALUE season = Through(p, {1, 6});
    EXPECT_EQ(Value(career, 0), 200.0f);
    EXPECT_EQ(Value(career, 5), 5.0f);
    // Five bits of 0xFF are 31.
    EXPECT_EQ(Value(career, 9), 31.0f);
    EXPECT_EQ(Value(season, 0), 31.0f);
    bytes[167] = 0;  // a new season clears the season block only
    EXPECT_EQ(Value(season, 0), 0.0f);
    EXPECT_EQ(Value(career, 0), 200.0f);
    uint32_t kind = 0;
    EXPECT_EQ(Word(Through(p, {1}), 3, &kind), 0u) << "a place that leads to no value";
    EXPECT_EQ(kind, 220u);
}

// A best-of-seven between the game's two teams (league teams 0 and 1) on a schedule of its own.
class SeriesViews : public StatViews {
protected:
    // The schedule is handed a pointer into this vector, so it is a member and outlives the module
    // resets in TearDown.
    std::vector<SCHEDULE_GAME> storage;
    // Two blank teams fill the bracket up to four, as league teams 2 and 3.
    TEAM_RECORD others[2] = {};

    void SetUp() override
    {
        StatViews::SetUp();
        // The vector gets its full size before its address is taken, because a later growth would
        // move the games.
        storage.assign(240, SCHEDULE_GAME{});
        // The order of the list sets the league numbers: the home team is 0 and the away team 1,
        // which Result and the series checks count on.
        TEAM_RECORD* list[4] = {Game_GetHomeTeam(), Game_GetAwayTeam(), &others[0], &others[1]};
        LeagueTest_SetTeams(list, 4);
        Schedule_SetTemplate(0, storage.data(), 240);
        Schedule_LoadTemplate(3, 240);
        for (int32_t r = 0; r < 4; ++r) std::memset(GameSettings_GetOptions() + 260 + 4 * r, 0, 4);
        // Unused places hold -1. The first pairing sits at 0 and 1, the second at 8 and 9.
        std::vector<int16_t> pairs(16, -1);
        pairs[0] = 0, pairs[1] = 1, pairs[8] = 2, pairs[9] = 3;
        Bracket_Create(Date_Make(2009, 3, 1, 0, 0), 4, pairs.data());
    }
    void TearDown() override
    {
        Bracket_Clear();
        Schedule_ResetModule();
        GameMode_Reset();
        GameSettingsTest_Reset();
        StatViews::TearDown();
    }
    // Game k (from 0) of the series ends own to other for league team 0.
    static void Result(int32_t k, int32_t own, int32_t other)
    {
        SCHEDULE_GAME* g = Series_GetGame(0, 0, k);
        // A failed ASSERT leaves only this helper, not the test that called it, so the message
        // names the game.
        ASSERT_NE(g, nullptr) << k;
        // Team 0 is not the host in every game of a series, so its points go to whichever side it
        // has in this one.
        const bool home = g->home == 0;
        uint8_t* mine = home ? g->homePoints : g->awayPoints;
        uint8_t* theirs = home ? g->awayPoints : g->homePoints;
        // The total is spread over the first two entries because each is one byte; an odd total
        // stays whole, as 101 becomes 50 + 51.
        mine[0] = static_cast<uint8_t>(own / 2), mine[1] = static_cast<uint8_t>(own - own / 2);
        theirs[0] = static_cast<uint8_t>(other / 2), theirs[1] = static_cast<uint8_t>(other - other / 2);
    }
    static float Standings(uint32_t column)
    {
        DIRECTOR_VALUE v{};
        DirValue_SetKindRef(&v, 100, Game_GetHomeTeam());
        return Value(v, column);
    }
};

// Won by one point, lost, won, won: 3-1, with games 5 to 7 undecided.
TEST_F(SeriesViews, GameResultsOfTheSeries)
{
    Result(0, 101, 100);
    Result(1, 90, 95);
    Result(2, 100, 80);
    Result(3, 99, 98);
    const int32_t results[] = {1, 0, 1, 1, -1, -1, -1};
    // 1 is a win, 0 a loss and -1 undecided. Games are numbered from 1 here but from 0 in Result.
    for (int32_t game = 1; game <= 7; ++game) EXPECT_EQ(Playoffs_SeriesGameResult(0, 0, game), results[game - 1]) << game;
    EXPECT_EQ(Playoffs_SeriesGameResult(1, 0, 1), 0) << "the other side lost game 1";
    // A result of 0 is not always a loss: a round without a series gives it too.
    EXPECT_EQ(Playoffs_SeriesGameResult(0, 1, 1), 0) << "no series in that round";
    EXPECT_EQ(Playoffs_SeriesGameResult(0, -1, 1), 0);
    GameSettings_GetRecord()->gameType = 1;
    DIRECTOR_VALUE series{};
    DirValue_SetKindRef(&series, 224, Game_GetHomeTeam());
    EXPECT_EQ(Value(series, 0), kNone) << "outside the playoff game types";
    EXPECT_EQ(Standings(5), -1.0f) << "the game-type marker";
}

TEST_F(SeriesViews, StreaksRunBackFromTheCurrentGame)
{
    // The fourth game is the current one, so the streaks can look back over the three before it.
    SCHEDULE_GAME* current = Series_GetGame(0, 0, 3);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Standings(6), kNone) << "no game being played";
    Schedule_SetCurrentGame(current);
    Season_SetCurrentDate(current->date);
    // A level score extends both streaks. In the second row the 98-98 game counts as one in each
    // direction; the loss before it then makes the losing streak 2 and stops the winning streak at
    // 1.
    struct CASE {
        int32_t games[3][2];
        float losing, winning;
    } cases[] = {
        {{{101, 100}, {90, 95}, {100, 99}}, 0.0f, 1.0f},
        {{{101, 100}, {90, 95}, {98, 98}}, 2.0f, 1.0f},
        {{{90, 100}, {90, 95}, {80, 100}}, 3.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        for (int32_t k = 0; k < 3; ++k) Result(k, c.games[k][0], c.games[k][1]);
        EXPECT_EQ(Standings(6), c.losing);
        EXPECT_EQ(Standings(7), c.winning);
    }
}

}  // namespace
