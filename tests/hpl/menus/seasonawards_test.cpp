/*
 * Checks how season and weekly awards are ranked, given out and stored, on a league built afresh
 * for each test. The fixture loads a roster, divides its teams into two conferences and clears the
 * players' season lines, box scores and weekly awards. A test then writes season lines through the
 * Line helper, or stores games in the box-score history, and calls the award functions on them.
 * The results are read from arrays the test passes in, from the shared selection result, or from
 * the award fields of the season lines and player records.
 */
#include "hpl/code/menus/seasonawards.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "tests/common/roster/roster_fixture.h"
#include "common/code/roster/playerrec.h"
#include "tests/support/league_teams.h"

namespace {

// The large roster's 30 teams of 13 as a franchise league, every team in division 0 (conference
// 1) but the last ten in division 3 (conference 0), with room for the season lines a test writes.
class SeasonAwardsTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 400);
        w.SetCount(ROSTER_TABLE_SEASON_STATS, 400);
        ASSERT_TRUE(LoadSnapshot(w.Write())) << Roster_GetLastError();
        TEAM_RECORD* teams[30];
        for (int32_t t = 0; t < 30; ++t) teams[t] = Roster_GetTeam(t);
        LeagueTest_SetTeams(teams, 30, LEAGUE_MODE_FRANCHISE);
        for (int32_t t = 0; t < 30; ++t) GameMode_SetTeamGroup(teams[t], t < 20 ? 0 : 3);
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
            PLAYER_RECORD* p = Roster_GetPlayer(i);
            // Each slot is set to -1 before the season statistics are told of the loaded roster,
            // so no player enters a test with a season line left from the writer.
            for (int16_t& slot : p->seasonSlots) slot = -1;
            // The five bits from bit 10 are cleared before the new value goes in; the other bits
            // of the word stay as they were.
            p->word336 = (p->word336 & ~(31u << 10)) | (5u << 10);  // five seasons in the league
            p->word424 = p->word426 = 0;
            p->word428 = 0;
        }
        SeasonStats_OnRosterLoaded();
        BoxScoreHistory_Clear();
        Awards_ResetWeeklyMonthly();
    }
    void TearDown() override
    {
        // The league was set up with pointers to the roster's team records, so it is reset before
        // the base fixture tears down.
        GameMode_Reset();
        RosterTest::TearDown();
    }
    static PLAYER_RECORD* Player(int32_t team, int32_t k) { return Roster_GetTeam(team)->players[k]; }
    // The current season's line: games, points, assists.
    static void Line(PLAYER_RECORD* p, int32_t games, int32_t points, int32_t assists = 0)
    {
        ASSERT_EQ(SeasonStats_SetField(p, p->team, 0, games), 1);
        ASSERT_EQ(SeasonStats_SetField(p, p->team, 16, points), 1);
        ASSERT_EQ(SeasonStats_SetField(p, p->team, 14, assists), 1);
    }
};

TEST_F(SeasonAwardsTest, EqualScoresGoToTheLowerTeamAndTheEarlierPlayer)
{
    Line(Player(3, 0), 80, 2000);
    Line(Player(1, 4), 80, 2000);
    Line(Player(1, 2), 80, 2000);
    Line(Player(7, 0), 80, 1500);
    PLAYER_RECORD* players[4] = {};
    TEAM_RECORD* teams[4] = {};
    // The return value is not the number of places filled: four were asked for and it is 5. The
    // three equal lines come out as team 1 slot 2, team 1 slot 4, team 3, and the 1500 points
    // follow.
    EXPECT_EQ(Awards_Rank(AWARD_MVP, AWARD_ANY_POSITION, 0, 4, 0, 0, players, teams), 5);
    EXPECT_EQ(players[0], Player(1, 2));
    EXPECT_EQ(players[1], Player(1, 4));
    EXPECT_EQ(players[2], Player(3, 0));
    EXPECT_EQ(players[3], Player(7, 0));
    EXPECT_EQ(teams[0], Roster_GetTeam(1));
    // Both entries start out non-null, so a null in the second shows that the ranking wrote it.
    // Starting at place 4, the first entry is the fifth place and the second would be a sixth.
    PLAYER_RECORD* past[2] = {Player(0, 0), Player(0, 0)};
    Awards_Rank(AWARD_MVP, AWARD_ANY_POSITION, 4, 2, 0, 0, past, nullptr);
    EXPECT_EQ(past[1], nullptr) << "past the top five";
}

TEST_F(SeasonAwardsTest, TheMostValuablePlayerTakesHisPlaceOnTheFirstTeam)
{
    // At his position a player scores more, but the most valuable player's team wins far more.
    PLAYER_RECORD* mvp = Player(5, 0);
    PLAYER_RECORD* better = nullptr;
    PLAYER_RECORD* third = nullptr;
    // Takes the first two players of the same position from team 6 on, which keeps the most
    // valuable player's own team, number 5, out of the search.
    for (int32_t t = 6; t < 30 && (better == nullptr || third == nullptr); ++t)
        for (int32_t k = 0; k < 13; ++k) {
            PLAYER_RECORD* p = Player(t, k);
            if (p->position != mvp->position) continue;
            if (better == nullptr) better = p;
            else if (third == nullptr && p != better) third = p;
        }
    ASSERT_NE(better, nullptr);
    ASSERT_NE(third, nullptr);
    Line(mvp, 80, 1800);
    Line(better, 80, 2000);
    Line(third, 80, 1000);
    // Over 80 games the three average 22.5, 25 and 12.5 points, so it is the 60 of his team that
    // lifts the first above the second.
    Roster_GetTeam(5)->seasonCounters[0] = 60;
    // The three selections are filled in order, and each result is read before the next call
    // because they share one result object. A player picked for one team is passed over for the
    // next.
    Awards_FillSelection(0, AWARD_ALL_LEAGUE_FIRST);
    EXPECT_EQ(Awards_GetResult()->players[mvp->position], mvp);
    Awards_FillSelection(1, AWARD_ALL_LEAGUE_FIRST + 1);
    EXPECT_EQ(Awards_GetResult()->players[mvp->position], better) << "the best one left";
    Awards_FillSelection(2, AWARD_ALL_LEAGUE_THIRD);
    EXPECT_EQ(Awards_GetResult()->players[mvp->position], third);

    Awards_GiveSeasonAwards();
    EXPECT_EQ(SeasonStats_GetField(0, mvp, AWARD_FIRST_FIELD + AWARD_MVP), 1);
    EXPECT_EQ(SeasonStats_GetField(0, mvp, AWARD_FIRST_FIELD + AWARD_ALL_LEAGUE_FIRST), 1);
    EXPECT_EQ(SeasonStats_GetField(0, better, AWARD_FIRST_FIELD + AWARD_ALL_LEAGUE_FIRST + 1), 1);
    EXPECT_EQ(SeasonStats_GetField(0, better, AWARD_FIRST_FIELD + AWARD_MVP), 0);
}

TEST_F(SeasonAwardsTest, MostImprovedNeedsMoreThanSevenGamesLastSeason)
{
    PLAYER_RECORD* few = Player(2, 0);
    PLAYER_RECORD* enough = Player(4, 0);
    for (PLAYER_RECORD* p : {few, enough}) p->flags |= PLAYER_FLAG_IN_USE;  // the roll-over moves only players in use
    Line(few, 7, 20);
    Line(enough, 8, 80);
    // The lines written so far become last season's; those written after this call belong to the
    // new one.
    SeasonStats_NewSeason();
    Line(few, 60, 1800);    // 30 a game after 3
    Line(enough, 60, 600);  // 10 a game after 10
    // Starts at -1 so that a 0 afterwards was really written by the call.
    int32_t eligible = -1;
    Awards_ImprovementScore(few, 0, &eligible);
    EXPECT_EQ(eligible, 0);
    EXPECT_EQ(Awards_ImprovementScore(enough, 0, &eligible), 0);
    EXPECT_EQ(eligible, 1);
    PLAYER_RECORD* winner = nullptr;
    // An improvement of 0 still wins, since the player who went from about 3 to 30 points is not
    // eligible with only 7 games.
    Awards_Rank(AWARD_IMPROVED, AWARD_ANY_POSITION, 0, 1, 0, 0, &winner, nullptr);
    EXPECT_EQ(winner, enough);
}

TEST_F(SeasonAwardsTest, TheTwentySixthWeekAddsNothing)
{
    // A stored game a week with one line for the player.
    PLAYER_RECORD* star = Player(0, 0);
    PLAYER_RECORD* east = Player(25, 0);
    PACKED_DATE day = Date_Make(2009, 10, 3, 19, 0);
    for (int32_t w = 0; w < 26; ++w) {
        BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(day);
        BoxScoreLine_SetPlayer(&g->home[0], star);
        BoxScoreLine_SetFieldGoalsMade(&g->home[0], 10);
        BoxScoreLine_SetMinutes(&g->home[0], 30);
        BoxScoreLine_SetPlayer(&g->away[0], east);
        // The second player makes more field goals, 12 against 10, yet both are counted each week
        // because each conference has its own winner.
        BoxScoreLine_SetFieldGoalsMade(&g->away[0], 12);
        BoxScoreLine_SetMinutes(&g->away[0], 30);
        Awards_PlayerOfTheWeek(Date_AddDays(day, 1), -1);
        day = Date_AddDays(day, 7);
    }
    // The low nine bits hold the weekly count. The loop runs 26 times, so a count of 25 shows that
    // the last call found the table full.
    EXPECT_EQ(star->word424 & 0x1FFu, 25u) << "one week counted for each of the 25 entries";
    EXPECT_EQ(east->word424 & 0x1FFu, 25u);
    const AWARD_PERIOD_ENTRY* last = Awards_GetWeek(AWARD_WEEKS - 1, 0);
    ASSERT_NE(last, nullptr);
    // The entry is indexed by conference: team 0 is in division 0 and so conference 1, team 25 in
    // division 3 and so conference 0.
    EXPECT_EQ(last->players[1], star) << "conference 1";
    EXPECT_EQ(last->players[0], east);
    EXPECT_EQ(Awards_GetWeek(AWARD_WEEKS, 0), nullptr);
}

}  // namespace
