/*
 * Checks the history of the last 256 box scores: adding and finding games, the packed number
 * fields of a player's line, a player's recent games, the saved form, and the searches that pick a
 * record, a milestone or a best performance out of a game. Tests fill lines through small helpers
 * and then ask the history or one game about them. Games, records and player highs live in global
 * state on top of a loaded roster, so the tests clear what they use before each case. Games are
 * added oldest first, since queries about recent games count back from the newest.
 */
#include "common/code/gamemodes/boxscorehistory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/roster/playerhighs.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/rosterdata.h"
#include "basketball/code/gamedata.h"
#include "tests/common/roster/roster_fixture.h"

namespace {

class BoxScoreHistory : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 400);
        w.SetCount(ROSTER_TABLE_SEASON_STATS, 64);  // room for the season lines a test writes
        ASSERT_TRUE(LoadSnapshot(w.Write())) << Roster_GetLastError();
        // The reset and the clear give each test an empty history, whatever the one before left
        // behind.
        GameMode_Reset();
        BoxScoreHistory_Clear();
    }
    void TearDown() override
    {
        GameMode_Reset();
        RosterTest::TearDown();
    }
    static PLAYER_RECORD* P(int32_t i) { return Roster_GetPlayer(i); }
    // A game of that key with the players' lines on the home side, minutes as given.
    static BOX_SCORE_GAME* Game(PACKED_DATE key, std::vector<std::pair<int32_t, int32_t>> playersAndMinutes)
    {
        // The pointer is good only until the history overflows: once 256 games are held, another
        // add moves the entries down and the same address holds a different game.
        BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(key);
        // Lines are filled from index 0 without gaps, because a side is read only up to its first
        // empty line.
        for (size_t j = 0; j < playersAndMinutes.size(); ++j) {
            BoxScoreLine_SetPlayer(&g->home[j], P(playersAndMinutes[j].first));
            BoxScoreLine_SetMinutes(&g->home[j], playersAndMinutes[j].second);
        }
        return g;
    }
};

TEST_F(BoxScoreHistory, TheTwoHundredFiftySeventhGameDropsTheOldest)
{
    // The keys run from 10 to 2570. The 257th add drops key 10 and moves the others down by one,
    // so key 20 ends at index 0 and key 2570 at index 255.
    for (uint32_t k = 1; k <= 257; ++k) Game(k * 10, {{0, 30}});
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, 256);
    EXPECT_EQ(BoxScoreHistory_FindGame(10), nullptr) << "the oldest went";
    ASSERT_NE(BoxScoreHistory_FindGame(2570), nullptr);
    EXPECT_EQ(BoxScoreHistory_FindGame(2570), &GameMode_GetSeasonBlock()->games[255]);
    EXPECT_EQ(BoxScoreHistory_FindGame(20), &GameMode_GetSeasonBlock()->games[0]);
    // 25 lies between two stored keys; only an exact key finds a game.
    EXPECT_EQ(BoxScoreHistory_FindGame(25), nullptr);
    EXPECT_EQ(BoxScoreHistory_CountPlayerAppearances(P(0)), 256);
}

// The two ways of writing treat overflow differently: adding wraps inside the field, so 127 + 1
// reads 0, while setting stops at the field's limits.
TEST_F(BoxScoreHistory, AddingWrapsInsideItsFieldAndSettingKeepsTheLargestValue)
{
    BOX_SCORE_LINE line{};
    BoxScoreLine_SetFieldGoalsAttempted(&line, 127);
    BoxScoreLine_SetFieldGoalsMade(&line, 60);
    BoxScoreLine_AddFieldGoalsAttempted(&line, 1);
    EXPECT_EQ(BoxScoreLine_GetFieldGoalsAttempted(&line), 0);
    // Made and attempted field goals are packed together, so a carry out of one would change the
    // other; 60 has to survive.
    EXPECT_EQ(BoxScoreLine_GetFieldGoalsMade(&line), 60) << "nothing carried into the next field";
    const struct {
        void (*set)(BOX_SCORE_LINE*, int32_t);
        int32_t (*get)(const BOX_SCORE_LINE*);
        int32_t largest;
    } fields[] = {{BoxScoreLine_SetFouls, BoxScoreLine_GetFouls, 15},
                  {BoxScoreLine_SetBlocks, BoxScoreLine_GetBlocks, 63},
                  {BoxScoreLine_SetOffensiveRebounds, BoxScoreLine_GetOffensiveRebounds, 31},
                  {BoxScoreLine_SetAssists, BoxScoreLine_GetAssists, 127},
                  {BoxScoreLine_SetFreeThrowsMade, BoxScoreLine_GetFreeThrowsMade, 255},
                  {BoxScoreLine_SetMinutes, BoxScoreLine_GetMinutes, 127}};
    for (const auto& f : fields) {
        // 520 is above the largest limit in the table, 255, so it overflows each field in turn.
        f.set(&line, 130 * 4);
        EXPECT_EQ(f.get(&line), f.largest) << "a count wider than its field reads as the field's largest";
        f.set(&line, -4);
        EXPECT_EQ(f.get(&line), 0);
    }
    // The flag is set before the assists, so that writing the assists could damage it if the mask
    // were wrong.
    BoxScoreLine_SetInjured(&line, 1);
    BoxScoreLine_SetAssists(&line, 9);
    EXPECT_EQ(BoxScoreLine_GetInjured(&line), 1) << "the flag shares the assists' byte";
    EXPECT_EQ(BoxScoreLine_GetAssists(&line), 9);
    // Plus-minus is the signed field: -7 comes back as -7, where the counts above turn a negative
    // into 0.
    BoxScoreLine_AddPlusMinus(&line, -7);
    EXPECT_EQ(BoxScoreLine_GetPlusMinus(&line), -7);
}

TEST_F(BoxScoreHistory, ARunOfGamesEndsAtTheNewestLineWithoutMinutes)
{
    Game(100, {{1, 30}, {2, 20}});
    Game(200, {{1, 25}});
    Game(300, {{2, 12}});  // player 1 not in this one
    Game(400, {{1, 0}, {2, 14}});
    // The run is counted back from the newest game. Player 1 has a line with 0 minutes in game
    // 400, so his run is over at once, in spite of the minutes he has in games 100 and 200.
    EXPECT_EQ(BoxScoreHistory_CountPlayerGames(P(1)), 0) << "his newest line has no minutes";
    EXPECT_EQ(BoxScoreHistory_GetPlayerLine(P(1), 0), nullptr);
    // Player 2 has lines in games 400, 300 and 100. Game 200 has no line of his, and such a game
    // is passed over without ending the run.
    EXPECT_EQ(BoxScoreHistory_CountPlayerGames(P(2)), 3);
    // Index 0 is the newest line, 14 minutes in game 400, so index 1 is the 12 minutes of game
    // 300.
    EXPECT_EQ(BoxScoreLine_GetMinutes(BoxScoreHistory_GetPlayerLine(P(2), 1)), 12);
    // This query also counts lines without minutes: index 0 is game 400 with 0, index 1 game 200
    // with 25, index 2 game 100 with 30, and index 3 is past the end.
    EXPECT_EQ(BoxScoreLine_GetMinutes(BoxScoreHistory_GetPlayerGameLine(P(1), 1)), 25) << "one line a game, whatever its minutes";
    EXPECT_EQ(BoxScoreHistory_GetPlayerGameLine(P(1), 3), nullptr);
    EXPECT_EQ(BoxScoreHistory_CountPlayerAppearances(P(1)), 3);
}

TEST_F(BoxScoreHistory, ASideEndsAtItsFirstEmptyLine)
{
    BOX_SCORE_GAME* g = Game(100, {{3, 30}, {4, 20}});
    BoxScoreLine_SetPlayer(&g->home[3], P(5));  // after the empty third line: never read
    // Nine free throws are nine points, which makes player 4 the top scorer over player 3, who has
    // none.
    BoxScoreLine_SetFreeThrowsMade(&g->home[1], 9);
    EXPECT_EQ(BoxScoreGame_FindPlayerLine(g, P(4)), &g->home[1]);
    EXPECT_EQ(BoxScoreGame_FindPlayerLine(g, P(5)), nullptr);
    EXPECT_EQ(BoxScoreGame_LineIndex(g, &g->home[1]), 1);
    int32_t points = 0;
    EXPECT_EQ(BoxScoreGame_TopScorer(g, 0, &points), P(4));
    EXPECT_EQ(points, 9);
    // The away side has no lines, so there is no top scorer to return.
    EXPECT_EQ(BoxScoreGame_TopScorer(g, 1, &points), nullptr);
    // Starts at a value that is no side, so that the 1 below must have been written by the call.
    int32_t side = 5;
    // The side is reported even though the result is null: the line is found in the history, but
    // no schedule entry leads to its game.
    EXPECT_EQ(BoxScoreHistory_LocateLine(&g->away[0], &side), nullptr) << "no schedule holds the game";
    EXPECT_EQ(side, 1);
    BOX_SCORE_LINE outside{};
    // A line that is in no stored game sets the side to -1.
    EXPECT_EQ(BoxScoreHistory_LocateLine(&outside, &side), nullptr);
    EXPECT_EQ(side, -1);
}

TEST_F(BoxScoreHistory, ASavedHistoryComesBackWithTheSamePlayers)
{
    Game(100, {{7, 30}, {8, 20}});
    BOX_SCORE_GAME* g = Game(200, {{9, 10}});
    BoxScoreLine_SetPlayer(&g->away[0], P(39));
    std::vector<uint8_t> block(BOX_SCORE_SAVE_SIZE);
    BoxScoreHistory_Pack(GameMode_GetSeasonBlock(), block.data());
    // Empties the live history, so whatever is found after the unpacking must have come from the
    // block.
    BoxScoreHistory_Clear();
    const char* error = nullptr;
    // The check runs before the unpacking because it is the step that refuses a bad count or
    // player index.
    ASSERT_EQ(BoxScoreHistory_Check(block.data(), &error), 1) << error;
    BoxScoreHistory_Unpack(block.data(), GameMode_GetSeasonBlock());
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, 2);
    // Players are saved as roster indices rather than addresses, and unpacking turns them back
    // into records of the loaded roster.
    EXPECT_EQ(BoxScoreLine_GetPlayer(&BoxScoreHistory_FindGame(100)->home[1]), P(8));
    EXPECT_EQ(BoxScoreLine_GetPlayer(&BoxScoreHistory_FindGame(200)->away[0]), P(39));
    EXPECT_EQ(BoxScoreHistory_CountPlayerGames(P(7)), 1);

    // A count above 256 and an index past the roster are refused.
    int32_t count = 257;
    std::memcpy(block.data() + BOX_SCORE_SAVE_SIZE - 4, &count, 4);
    EXPECT_EQ(BoxScoreHistory_Check(block.data(), &error), 0);
    count = 2;
    // The good count goes back first, so that the second refusal can only come from the player
    // index written after it. The count is the last four bytes of the block.
    std::memcpy(block.data() + BOX_SCORE_SAVE_SIZE - 4, &count, 4);
    const uint32_t past = 4000;
    std::memcpy(block.data() + 4 + 8, &past, 4);
    EXPECT_EQ(BoxScoreHistory_Check(block.data(), &error), 0);
}

}  // namespace

namespace {

// A line of the player with the points, rebounds, assists, steals and blocks given.
void Fill(BOX_SCORE_LINE* line, PLAYER_RECORD* player, const int32_t (&v)[5])
{
    BoxScoreLine_SetPlayer(line, player);
    BoxScoreLine_SetMinutes(line, 40);
    // Splits the points into two-point goals and at most one free throw: 55 becomes 27 goals and 1
    // free throw, which is 54 + 1.
    BoxScoreLine_SetFieldGoalsMade(line, v[0] / 2);
    BoxScoreLine_SetFreeThrowsMade(line, v[0] % 2);
    // All rebounds go in as defensive ones, so the offensive count stays 0 and the total is v[1].
    BoxScoreLine_SetDefensiveRebounds(line, v[1]);
    BoxScoreLine_SetAssists(line, v[2]);
    BoxScoreLine_SetSteals(line, v[3]);
    BoxScoreLine_SetBlocks(line, v[4]);
}

}  // namespace

// A performance is news when it equals the record that now stands, so the book must have been
// offered the game first. 55 points make a team record below the league's 71, and 72 make a league
// record. 56 against an offered 57 equals nothing, and 49 is too low to be news even as a record.
TEST_F(BoxScoreHistory, AGameEqualToARecordOfTheBookIsFoundAboveItsMinimum)
{
    // The book's league points record stands at 71; the team tables start empty.
    const struct {
        int32_t side;         // of the line; side 0 won
        int32_t stats[5];     // points, rebounds, assists, steals, blocks
        // Lists only the leading categories; the rest of the ten start at 0. Rebounds sit at index
        // 4 and blocks at index 6, an order that differs from that of stats.
        int32_t offered[10];  // what the book was offered before (its game categories)
        int32_t found, value, subject, kind;
    } cases[] = {
        {0, {55, 3, 2, 0, 0}, {55}, 1, 55, 0, BOX_SCORE_RECORD_TEAM},
        {0, {72, 3, 2, 0, 0}, {72}, 1, 72, 0, BOX_SCORE_RECORD_LEAGUE},
        {0, {49, 3, 2, 0, 0}, {49}, 0, 0, 0, 0},  // below the least that is news
        {1, {10, 22, 2, 0, 0}, {10, 0, 0, 0, 22}, 1, 22, 3, BOX_SCORE_RECORD_TEAM},  // a loser's rebounds
        {0, {10, 2, 2, 0, 8}, {10, 0, 0, 0, 2, 2, 8}, 1, 8, 8, BOX_SCORE_RECORD_TEAM},
        {0, {56, 3, 2, 0, 0}, {57}, 0, 0, 0, 0},  // short of the record
    };
    for (const auto& c : cases) {
        BoxScoreHistory_Clear();
        // Without the reset, the 72 points offered in the second case would still stand as a
        // record in the later ones.
        RecordsBook_Reset();
        BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(100);
        PLAYER_RECORD* p = P(11);
        Fill(c.side == 0 ? &g->home[0] : &g->away[0], p, c.stats);
        float offered[10];
        for (int32_t k = 0; k < 10; ++k) offered[k] = static_cast<float>(c.offered[k]);
        // Offers the totals under key 100, the key of the game that is then searched.
        RecordsBook_CheckGame(p, 0, offered, 100);
        PLAYER_RECORD* who = nullptr;
        int32_t value = 0, kind = -1;
        uint32_t subject = 0;
        ASSERT_EQ(BoxScoreGame_FindRecordPerformance(g, 0, 0, &who, &value, &subject, &kind), c.found) << c.stats[0];
        // When nothing is found the outputs carry no result, so only the return value is checked.
        if (!c.found) continue;
        EXPECT_EQ(who, p);
        EXPECT_EQ(value, c.value);
        // Subjects count up from the points record: rebounds are at 3 and blocks at 8.
        EXPECT_EQ(subject, BOX_SCORE_SUBJECT_RECORD_POINTS + static_cast<uint32_t>(c.subject));
        EXPECT_EQ(kind, c.kind);
    }
}

// The career totals already include the game, so the total before it is the career total less the
// game's own number. 10010 with 20 points stood at 9990 before, so 10000 was passed in this game;
// 10030 with 20 stood at 10010, already beyond it. 3004 rebounds with 6 stood at 2998 and passed
// 3000.
TEST_F(BoxScoreHistory, AMilestoneCountsOnlyInTheGameThatPassedIt)
{
    PLAYER_RECORD* p = P(12);
    const struct {
        int32_t careerPoints, careerRebounds, gamePoints, gameRebounds;
        int32_t found, value, subject;
    } cases[] = {
        {10010, 0, 20, 0, 1, 10000, 0},
        {10030, 0, 20, 0, 0, 0, 0},    // passed in an earlier game
        {5000, 0, 0, 0, 0, 0, 0},      // reached before this game
        {900, 3004, 10, 6, 1, 3000, 2},
        {25002, 0, 30, 0, 1, 25000, 0},  // the highest mark passed
    };
    for (const auto& c : cases) {
        BoxScoreHistory_Clear();
        // Season lines outlive a cleared history, so the totals of the case before would still be
        // there without this.
        SeasonStats_ClearPlayer(p);
        // Writes the career total as a single season line for the player's present team; with no
        // other lines his career equals that line.
        ASSERT_EQ(SeasonStats_SetField(p, p->team, 16, c.careerPoints), 1);
        ASSERT_EQ(SeasonStats_SetField(p, p->team, 10, c.careerRebounds), 1);  // defensive
        BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(100);
        Fill(&g->home[0], p, {c.gamePoints, c.gameRebounds, 0, 0, 0});
        int32_t value = 0;
        uint32_t subject = 0;
        PLAYER_RECORD* who = nullptr;
        ASSERT_EQ(BoxScoreGame_FindMilestone(g, 0, &value, &subject, &who), c.found) << c.careerPoints;
        if (!c.found) continue;
        EXPECT_EQ(who, p);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(subject, BOX_SCORE_SUBJECT_MILESTONE_POINTS + static_cast<uint32_t>(c.subject));
    }
}

// Players are ranked by how many categories reach ten, and points only break a tie. Player 20 has
// the most points, 31, but one such category; players 21 and 22 have three each, and 14 points
// beat 12.
TEST_F(BoxScoreHistory, TheBestGameOfASideIsItsMostCategoriesThenItsTopScorer)
{
    BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(100);
    Fill(&g->home[0], P(20), {31, 4, 2, 0, 0});
    Fill(&g->home[1], P(21), {12, 11, 10, 0, 0});   // a triple-double
    Fill(&g->home[2], P(22), {14, 10, 10, 0, 0});   // one with more points
    Fill(&g->away[0], P(23), {18, 12, 2, 0, 0});
    Fill(&g->away[1], P(24), {10, 10, 10, 10, 0});  // a quadruple-double
    // The overtime forms of the subjects lie one above the regular ones, which is where the + 1
    // below comes from.
    g->overtime = 1;
    int32_t value = 0;
    uint32_t subject = 0;
    EXPECT_EQ(BoxScoreGame_FindBestPerformance(g, 0, &value, &subject, 1, 1), P(22));
    EXPECT_EQ(value, 14);
    EXPECT_EQ(subject, BOX_SCORE_SUBJECT_TRIPLE_DOUBLE + 1u) << "the overtime form";
    // Four categories at exactly 10 beat player 23's two, though he has 18 points against 10.
    EXPECT_EQ(BoxScoreGame_FindBestPerformance(g, 1, &value, &subject, 1, 1), P(24));
    EXPECT_EQ(subject, BOX_SCORE_SUBJECT_QUADRUPLE_DOUBLE + 1u);

    g->overtime = 0;
    // Takes both triple-doubles away by overwriting the lines; player 20's line stays, and the
    // choice falls back to points.
    Fill(&g->home[1], P(21), {12, 2, 2, 0, 0});
    Fill(&g->home[2], P(22), {14, 2, 2, 0, 0});
    // With both flags 0 no personal best is looked for, so the top scorer is named as such.
    EXPECT_EQ(BoxScoreGame_FindBestPerformance(g, 0, &value, &subject, 0, 0), P(20));
    EXPECT_EQ(value, 31);
    EXPECT_EQ(subject, BOX_SCORE_SUBJECT_TOP_SCORER);
    BoxScoreHistory_Clear();
    EXPECT_EQ(BoxScoreGame_FindBestPerformance(BoxScoreHistory_AddGame(200), 1, &value, &subject, 1, 1), nullptr);
    // value held 31 from the call before, so a side without lines must set it to 0 and not leave
    // it alone.
    EXPECT_EQ(value, 0);
}

namespace {

// Without a multi-category game the news looks for a personal best: the top scorer, the top
// rebounder above 10 and the top assist maker above 9, each in at least his second season, at
// his career high (flag A) or, with flag B too, his season high; else the top scorer.
TEST_F(BoxScoreHistory, APersonalBestIsTheFirstLeaderAtHisHighInHisSecondSeason)
{
    struct CASE {
        const char* rule;
        int32_t flagA, flagB;
        bool scorerVeteran;
        int32_t scorerCareer, scorerSeason;  // the top scorer's points highs
        int32_t rebounderCareer;             // the top rebounder's (12 rebounds) career high
        int32_t found;                       // line of the player found
        uint32_t subject;
    } cases[] = {
        {"the scorer at his career high", 1, 0, true, 30, 30, 40, 0, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS},
        {"a rookie's high is no news", 1, 0, false, 30, 30, 40, 0, BOX_SCORE_SUBJECT_TOP_SCORER},
        {"the rebounder at his career high", 1, 0, true, 45, 30, 12, 1, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS + 2u},
        {"the season high only with flag B", 1, 0, true, 45, 30, 40, 0, BOX_SCORE_SUBJECT_TOP_SCORER},
        {"the season high with flag B", 1, 1, true, 45, 30, 40, 0, BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS},
        {"no highs without flag A", 0, 1, true, 30, 30, 12, 0, BOX_SCORE_SUBJECT_TOP_SCORER},
    };
    // The leaders are tried in turn, scorer first. In the third case 30 points miss his career
    // high of 45, so the search goes on to the rebounder, whose 12 equal his high. If no leader
    // fits, the top scorer is named without a high.
    for (const CASE& c : cases) {
        BoxScoreHistory_Clear();
        BOX_SCORE_GAME* g = BoxScoreHistory_AddGame(100);
        PLAYER_RECORD* scorer = P(30);
        PLAYER_RECORD* rebounder = P(31);
        Fill(&g->home[0], scorer, {30, 2, 2, 0, 0});
        Fill(&g->home[1], rebounder, {8, 12, 1, 0, 0});
        // A second season slot of -1 means that the player has had no season before this one; 0 or
        // more makes him eligible.
        scorer->seasonSlots[1] = c.scorerVeteran ? 0 : -1;
        rebounder->seasonSlots[1] = 0;
        PlayerHighs_Set(scorer, PLAYER_HIGHS_CAREER, PLAYER_HIGH_POINTS, c.scorerCareer);
        PlayerHighs_Set(scorer, PLAYER_HIGHS_SEASON, PLAYER_HIGH_POINTS, c.scorerSeason);
        PlayerHighs_Set(rebounder, PLAYER_HIGHS_CAREER, PLAYER_HIGH_REBOUNDS, c.rebounderCareer);
        // 40 is out of reach of his 12 rebounds, so the rebounder can qualify only by his career
        // high.
        PlayerHighs_Set(rebounder, PLAYER_HIGHS_SEASON, PLAYER_HIGH_REBOUNDS, 40);
        int32_t value = 0;
        uint32_t subject = 0;
        EXPECT_EQ(BoxScoreGame_FindBestPerformance(g, 0, &value, &subject, c.flagA, c.flagB), c.found == 0 ? scorer : rebounder)
            << c.rule;
        EXPECT_EQ(subject, c.subject) << c.rule;
        // The value belongs to the category of the player found: the scorer's 30 points or the
        // rebounder's 12 rebounds.
        EXPECT_EQ(value, c.found == 0 ? 30 : 12) << c.rule;
    }
}

}  // namespace

namespace {

// The loaded game plays copies of the roster's players: a copy finds its player's lines, so a
// player's last games read the same in a game as in the menus.
TEST_F(BoxScoreHistory, AGameCopyOfAPlayerFindsHisLines)
{
    Game(10, {{5, 30}});
    Game(20, {{5, 0}, {6, 12}});
    // The copy has an address of its own, so comparing it with the player stored in a line would
    // fail; the flag set next is what lets the lookup go by the copied contents.
    PLAYER_RECORD copy = *P(5);
    copy.word32 |= GAME_PLAYER_GAME_COPY;
    EXPECT_EQ(BoxScoreHistory_GetPlayerGameLine(&copy, 0), BoxScoreHistory_GetPlayerGameLine(P(5), 0));
    EXPECT_EQ(BoxScoreHistory_GetPlayerGameLine(&copy, 1), BoxScoreHistory_GetPlayerGameLine(P(5), 1));
    EXPECT_NE(BoxScoreHistory_GetPlayerGameLine(&copy, 1), nullptr);
    // Both games count as appearances, including the one with 0 minutes, which is also what ends
    // his run at 0 below.
    EXPECT_EQ(BoxScoreHistory_CountPlayerAppearances(&copy), 2);
    EXPECT_EQ(BoxScoreHistory_CountPlayerGames(&copy), 0) << "his newest line has no minutes";
    PLAYER_RECORD stranger = *P(5);
    // Same contents as the copy but without the flag: it is neither a roster record nor marked as
    // a game copy, so it matches no line.
    stranger.word32 &= ~static_cast<uint32_t>(GAME_PLAYER_GAME_COPY);
    EXPECT_EQ(BoxScoreHistory_GetPlayerGameLine(&stranger, 0), nullptr) << "a record that is no game copy is no one's";
}

}  // namespace
