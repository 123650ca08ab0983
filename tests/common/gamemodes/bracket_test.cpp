/*
 * Drives the playoff bracket through whole series and checks the dates, home courts and advancing
 * teams that come out. A test creates a bracket on the fixture's schedule, then settles games one
 * at a time. Each settled game is written into the schedule first and reported to the bracket
 * afterwards, and that report is what adds further games or sends a winner to the next round.
 * Bracket, schedule, game mode and options are module state shared by the tests, so the fixture
 * sets them up and tears them down around each one.
 */
#include "common/code/gamemodes/bracket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/franchise.h"
#include "tests/support/league_teams.h"
#include "tools/saves/leagueblocks.h"

namespace {

// A tournament of 16 league teams over a schedule of its own with room for 240 games.
class BracketTest : public ::testing::Test {
protected:
    // The teams and the schedule must stand before a bracket is created, because creating one
    // books its games in the schedule straight away. Option 0 in the four length words makes each
    // round a best of seven, which the tests rely on unless they call SetLengths themselves.
    void SetUp() override
    {
        StandIn_Reset();
        storage.assign(240, SCHEDULE_GAME{});
        TEAM_RECORD* list[16];
        for (int32_t i = 0; i < 16; ++i) list[i] = &teams[i];
        LeagueTest_SetTeams(list, 16);
        Schedule_SetTemplate(0, storage.data(), 240);
        Schedule_LoadTemplate(3, 240);
        SetLengths(0);
        Bracket_Clear();
    }
    void TearDown() override
    {
        Bracket_Clear();
        Schedule_ResetModule();
        GameMode_Reset();
        GameSettingsTest_Reset();
        StandIn_Reset();
    }
    // Writes the option into four 4-byte words, one per round, at bytes 260, 264, 268 and 272 of
    // the options block. The pattern test shows how an option reads: 0 needs four wins, 1 one, 2
    // two and 3 three.
    static void SetLengths(int32_t option)
    {
        for (int32_t r = 0; r < 4; ++r) std::memcpy(GameSettings_GetOptions() + 260 + 4 * r, &option, 4);
    }
    // For n = 4 this gives entries 0 and 1 the teams 0 and 1, and entries 8 and 9 the teams 2 and
    // 3; the other entries stay -1, meaning no team.
    static std::vector<int16_t> Pairs(int32_t n)
    {
        // The first half's teams in entries 0.., the second half's in 8..
        std::vector<int16_t> pairs(16, -1);
        for (int32_t i = 0; i < n / 2; ++i) {
            pairs[i] = static_cast<int16_t>(i);
            pairs[8 + i] = static_cast<int16_t>(n / 2 + i);
        }
        return pairs;
    }
    // Settles game k of a series: the first team wins when firstWins.
    static void Settle(BRACKET_SERIES* s, int32_t k, bool firstWins)
    {
        // The game must already be scheduled: an empty slot holds date 0 and fails the assertion,
        // which leaves this helper but not the calling test.
        SCHEDULE_GAME* g = Schedule_FindGame(s->games[k]);
        ASSERT_NE(g, nullptr);
        bool firstHome = g->home == s->firstTeam;
        // Byte A is the home score and byte B the away score. If the first team plays away and
        // wins, firstWins and firstHome differ, so A gets 90 and B gets 100.
        Roster_SetByteA(g, 0, static_cast<uint8_t>(firstWins == firstHome ? 100 : 90));
        Roster_SetByteB(g, 0, static_cast<uint8_t>(firstWins == firstHome ? 90 : 100));
        // The result has to be final in the schedule before the bracket is told of it.
        g->flags |= SCHEDULE_FLAG_FINAL;
        Bracket_OnGameResult(s->games[k]);
    }
    // Counts the slots up to the first empty one, so it relies on games being filled from the
    // front. The bound is tested before the slot is read, which lets a full series return 7.
    static int32_t Filled(const BRACKET_SERIES* s)
    {
        int32_t k = 0;
        while (k < 7 && s->games[k] != 0) ++k;
        return k;
    }
    std::vector<SCHEDULE_GAME> storage;
    TEAM_RECORD teams[16] = {};
    const PACKED_DATE start = Date_Make(2009, 3, 1, 0, 0);
};

TEST_F(BracketTest, FourTeamsOpenOnTheStartDayTwoHoursApartAndTheFinalFifteenDaysOn)
{
    Bracket_Create(start, 4, Pairs(4).data());
    ASSERT_EQ(Bracket_GetRoundCount(), 2);
    const BRACKET_SERIES* s0 = Bracket_GetSeries(0, 0);
    const BRACKET_SERIES* s1 = Bracket_GetSeries(0, 1);
    EXPECT_EQ(s0->firstTeam, 0);
    EXPECT_EQ(s1->firstTeam, 2) << "series 1 pairs entries 8 and 9";
    // Stored dates carry a sequence part that tells games apart, so it is cleared before comparing
    // with a plain date.
    EXPECT_EQ(Date_ClearSequence(s0->games[0]), start);
    EXPECT_EQ(Date_ClearSequence(s1->games[0]), Date_Make(2009, 3, 1, 2, 0));
    EXPECT_EQ(Bracket_GetRoundStartDate(1), Date_AddDaysKeepTime(start, 15));
    EXPECT_EQ(Bracket_GetSeries(1, 0)->firstTeam, -1) << "the final waits for its teams";
    EXPECT_EQ(Bracket_GetSeries(1, 1), nullptr);
}

TEST_F(BracketTest, ABestOfSevenSchedulesFourGamesHomeHomeAwayAway)
{
    Bracket_Create(start, 4, Pairs(4).data());
    const BRACKET_SERIES* s = Bracket_GetSeries(0, 0);
    ASSERT_EQ(Filled(s), 4);
    const int16_t homes[4] = {0, 0, 1, 1};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(Date_ClearSequence(s->games[k]), Date_AddDaysKeepTime(start, 2 * k)) << k;
        const SCHEDULE_GAME* g = Schedule_FindGame(s->games[k]);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->home, homes[k]) << k;
        EXPECT_NE(g->flags & SCHEDULE_FLAG_SERIES, 0u);
    }
}

TEST_F(BracketTest, ASweepAddsNoGameAndSendsTheWinnerOn)
{
    Bracket_Create(start, 4, Pairs(4).data());
    BRACKET_SERIES* s = Bracket_GetSeries(0, 0);
    for (int32_t k = 0; k < 4; ++k) Settle(s, k, true);
    EXPECT_EQ(Filled(s), 4);
    EXPECT_EQ(Series_IsDecided(0, 0), 1);
    EXPECT_EQ(Series_GetLeader(0, 0), 0);
    EXPECT_EQ(Bracket_GetSeries(1, 0)->firstTeam, 0) << "series 0 feeds the final's first place";
    EXPECT_EQ(Filled(Bracket_GetSeries(1, 0)), 0) << "until its other team is known";
}

// The results run 2-0, 2-2, 3-2, 3-3. At 2-2 nobody can win before game 6, so two games are added
// at once; game 7 appears when game 6 levels the series again.
TEST_F(BracketTest, ThreeAllBringsGameSevenAtTheHomeCourtTeam)
{
    Bracket_Create(start, 4, Pairs(4).data());
    BRACKET_SERIES* s = Bracket_GetSeries(0, 0);
    const bool results[6] = {true, true, false, false, true, false};
    for (int32_t k = 0; k < 6; ++k) {
        Settle(s, k, results[k]);
        if (k == 3) {
            EXPECT_EQ(Series_GetLeader(0, 0), -1) << "2-2 is level";
            EXPECT_EQ(Series_GetTrailer(0, 0), 0) << "level: the first team";
            EXPECT_EQ(Filled(s), 6) << "two more games can decide it";
        }
    }
    ASSERT_EQ(Filled(s), 7);
    EXPECT_EQ(Schedule_FindGame(s->games[6])->home, 0) << "game 7 at the home-court team";
    EXPECT_EQ(Series_GetNextGame(0, 0), Schedule_FindGame(s->games[6]));
}

TEST_F(BracketTest, HomePatternsByRoundAndMode)
{
    const struct {
        int32_t mode, option, round;
        uint8_t pattern[7];
        int32_t wins;
    } cases[] = {
        {LEAGUE_MODE_TOURNAMENT, 0, 3, {1, 1, 0, 0, 1, 0, 1}, 4},
        {LEAGUE_MODE_FRANCHISE, 0, 3, {1, 1, 0, 0, 0, 1, 1}, 4},
        {LEAGUE_MODE_PLAYOFFS, 0, 3, {1, 1, 0, 0, 0, 1, 1}, 4},
        {LEAGUE_MODE_FRANCHISE, 0, 2, {1, 1, 0, 0, 1, 0, 1}, 4},
        {LEAGUE_MODE_TOURNAMENT, 2, 0, {1, 0, 1}, 2},
        {LEAGUE_MODE_TOURNAMENT, 3, 1, {1, 1, 0, 0, 1}, 3},
        {LEAGUE_MODE_TOURNAMENT, 1, 2, {1}, 1},
    };
    for (const auto& c : cases) {
        GameMode_SetType(c.mode);
        SetLengths(c.option);
        const uint8_t* p = Bracket_GetHomePattern(c.round);
        // A round needing w wins lasts at most 2w - 1 games, so 4 wins compare seven entries and 2
        // wins three. Entries past that are not checked. A 1 marks a game at the home-court team.
        for (int32_t k = 0; k < c.wins * 2 - 1; ++k) EXPECT_EQ(p[k], c.pattern[k]) << c.mode << "/" << c.round << " game " << k;
        EXPECT_EQ(Bracket_GetWinsNeeded(c.round), c.wins);
    }
}

TEST_F(BracketTest, SingleGameRoundsScheduleOneGameAndFeedTheNextRoundFromItsStart)
{
    SetLengths(1);
    Bracket_Create(start, 4, Pairs(4).data());
    BRACKET_SERIES* a = Bracket_GetSeries(0, 0);
    BRACKET_SERIES* b = Bracket_GetSeries(0, 1);
    EXPECT_EQ(Filled(a), 1);
    EXPECT_EQ(Filled(b), 1);
    // The first team loses here, so team 1 goes on from series 0, while team 2 wins series 1. The
    // final gets its game only after the second of these results.
    Settle(a, 0, false);
    EXPECT_EQ(Filled(a), 1) << "one game decides it";
    Settle(b, 0, true);
    const BRACKET_SERIES* final = Bracket_GetSeries(1, 0);
    EXPECT_EQ(final->firstTeam, 1);
    EXPECT_EQ(final->secondTeam, 2);
    ASSERT_EQ(Filled(final), 1);
    EXPECT_EQ(Date_ClearSequence(final->games[0]), Date_Make(2009, 3, 16, 2, 0)) << "round start day, the deciding game's time";
}

// A date before the start gives -1 and one past the last round's start stays in the last round, 3
// for sixteen teams. With no bracket even the largest date gives -1.
TEST_F(BracketTest, TheRoundOfADate)
{
    EXPECT_EQ(Playoffs_GetRoundOfDate(start), -1) << "an empty bracket";
    EXPECT_EQ(Playoffs_GetRoundOfDate(0xFFFFFFFFu), -1);
    Bracket_Create(start, 16, Pairs(16).data());
    EXPECT_EQ(Playoffs_GetRoundOfDate(Date_PrevDay(start)), -1);
    EXPECT_EQ(Playoffs_GetRoundOfDate(start), 0);
    EXPECT_EQ(Playoffs_GetRoundOfDate(Date_PrevDay(Bracket_GetRoundStartDate(2))), 1);
    EXPECT_EQ(Playoffs_GetRoundOfDate(0xFFFFFFFFu), 3);
}

TEST_F(BracketTest, SixteenTeamsOpenOverTwoDaysAndASeriesWithoutItsFirstTeamWaits)
{
    std::vector<int16_t> pairs = Pairs(16);
    pairs[2] = -1;  // series 1's first team not yet known
    Bracket_Create(start, 16, pairs.data());
    // Even series open on the first day and odd ones on the second, in pairs that share an hour:
    // series 4 at 8:00 on day 1, series 5 at 8:00 on day 2.
    const int32_t hours[8] = {0, 0, 2, 2, 8, 8, 10, 10};
    for (int32_t i = 0; i < 8; ++i) {
        const BRACKET_SERIES* s = Bracket_GetSeries(0, i);
        if (i == 1) {
            EXPECT_EQ(Filled(s), 0) << "never scheduled while a team is missing";
            continue;
        }
        PACKED_DATE first = Date_ClearSequence(s->games[0]);
        EXPECT_EQ(Date_GetHour(first), static_cast<uint32_t>(hours[i])) << i;
        EXPECT_EQ(Date_GetDay(first), (i % 2) != 0 ? 2u : 1u) << i;
    }
}

TEST_F(BracketTest, AScheduleThatRefusesASeriesGameLeavesItsSlotEmpty)
{
    // Reloading with room for two games makes the third booking of series 0 fail. A date kept for
    // a refused game would point at nothing, so the slot has to stay 0.
    Schedule_LoadTemplate(3, 2);
    Bracket_Create(start, 4, Pairs(4).data());
    EXPECT_EQ(Filled(Bracket_GetSeries(0, 0)), 2) << "the schedule held two games";
    EXPECT_EQ(Filled(Bracket_GetSeries(0, 1)), 0);
    for (int32_t s = 0; s < 2; ++s)
        for (PACKED_DATE d : Bracket_GetSeries(0, s)->games)
            if (d != 0) {
                EXPECT_NE(Schedule_FindGame(d), nullptr) << "every stored date has its game";
            }
}

TEST_F(BracketTest, ASavedBracketLoadsBackAndABadOneChangesNothing)
{
    Bracket_Create(start, 4, Pairs(4).data());
    std::vector<uint8_t> saved(Bracket_GetSaveSize());
    Bracket_Save(saved.data());
    // Clearing the bracket leaves its games in the schedule. The load depends on that, since it
    // refuses a series date that has no game.
    Bracket_Clear();
    ASSERT_EQ(Bracket_Load(saved.data()), 1);
    std::vector<uint8_t> again(Bracket_GetSaveSize());
    Bracket_Save(again.data());
    EXPECT_EQ(again, saved);

    std::vector<LEAGUE_SERIES_SPEC> series(3);
    series[0].first = 0;
    series[0].second = 1;
    series[0].games[0] = Date_Make(2010, 0, 1, 0, 0) | 1;  // no game has this date
    const uint32_t starts[4] = {start, 0, 0, 0};
    // Each block breaks one rule. Six teams come with the matching five series, so the team count
    // alone is wrong; the last block has valid counts and fails on its date.
    const struct {
        std::vector<uint8_t> block;
        const char* why;
    } bad[] = {
        {LeagueBlocks_WriteBracket(6, 5, {}, starts), "six teams"},
        {LeagueBlocks_WriteBracket(4, 15, {}, starts), "a series count that is not the teams' minus one"},
        {LeagueBlocks_WriteBracket(4, 3, series, starts), "a series date not in the schedule"},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(Bracket_Load(b.block.data()), 0) << b.why;
        Bracket_Save(again.data());
        EXPECT_EQ(again, saved) << b.why << ": the bracket is unchanged";
    }
}

}  // namespace

namespace {

// A franchise league smaller than its bracket: the seeds are final, so a team without an
// opponent moves on without a game until it meets one, and a final without a second team is
// won by the team that reaches it.
TEST_F(BracketTest, AFranchiseTeamWithoutAnOpponentMovesOnUntilItMeetsOne)
{
    struct CASE {
        int32_t seeds[2];
        int32_t round;  // where the two teams meet
    };
    // Slots 0 to 7 hold one conference's seeds and 8 to 15 the other's. Rounds count from 0, so 3
    // is the finals.
    const CASE cases[] = {
        {{0, 8}, 3},  // one from each conference: the finals
        {{0, 1}, 2},  // the best two of one conference: its final, then the title without a game
        {{0, 7}, 0},  // first against eighth: the first round
    };
    for (const CASE& c : cases) {
        TEAM_RECORD* list[16];
        for (int32_t i = 0; i < 16; ++i) {
            list[i] = &teams[i];
            teams[i].teamId = static_cast<uint16_t>(100 + i);
        }
        LeagueTest_SetTeams(list, 16, LEAGUE_MODE_FRANCHISE);
        GameMode_SetCurrentDate(start);
        for (int32_t s = 0; s < 16; ++s) GameMode_SetStoredPlayoffTeam(s, nullptr);
        GameMode_SetStoredPlayoffTeam(c.seeds[0], &teams[3]);
        GameMode_SetStoredPlayoffTeam(c.seeds[1], &teams[5]);
        // Cleared for each case, so that the 103 of an earlier case can't pass for this one's
        // champion.
        Franchise_SetChampionTeamId(-1);
        Playoffs_CreateFranchiseBracket();
        int32_t met = -1;
        // The rounds are walked in order while the series is being settled, so games booked later
        // by its winner would be found too and trip the check on met.
        for (int32_t r = 0; r < Bracket_GetRoundCount(); ++r)
            for (int32_t i = 0; i < Bracket_GetSeriesCount(r); ++i)
                if (Filled(Bracket_GetSeries(r, i)) > 0) {
                    EXPECT_EQ(met, -1) << "one series has games";
                    met = r;
                    BRACKET_SERIES* s = Bracket_GetSeries(r, i);
                    EXPECT_EQ(std::min(s->firstTeam, s->secondTeam), 3);
                    EXPECT_EQ(std::max(s->firstTeam, s->secondTeam), 5);
                    const bool threeFirst = s->firstTeam == 3;
                    for (int32_t k = 0; k < 4; ++k) Settle(s, k, threeFirst);
                }
        EXPECT_EQ(met, c.round) << "seeds " << c.seeds[0] << " and " << c.seeds[1];
        EXPECT_EQ(Franchise_GetChampionTeamId(), 103) << "the series winner takes the title";
        // The next case needs an empty schedule, and the reset drops the template as well, so both
        // are set up again.
        Bracket_Clear();
        Schedule_ResetModule();
        Schedule_SetTemplate(0, storage.data(), 240);
        Schedule_LoadTemplate(3, 240);
    }
}

}  // namespace
