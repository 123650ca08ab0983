/*
 * Feeds chosen statistics to the game analysis and checks the story it picks, the player lines and
 * standouts, the top five and the comparison panel's texts. The tests write numbers through
 * STAT_BLOCKS, run the analysis directly or through a director read, and look at the one stored
 * result. The fixture fixes the period and the clock because the story thresholds depend on them,
 * and resets the analysis before and after each test because its result stays until the next run.
 * Panel texts are caught by a sink and kept in a list.
 */
#include "basketball/code/director/gameanalysis.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/overlay2/overlaytext.h"
#include "core/format.h"
#include "core/random.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

struct SEEN_TEXT {
    uint32_t id;
    std::vector<int32_t> ints;  // the integer arguments; text-id arguments as their id
};
std::vector<SEEN_TEXT> g_texts;
// Stands in for the text output: it keeps the id and arguments and returns 0. Each argument is
// read as a 32-bit integer, so it suits only texts whose arguments are stored that way.
int32_t Record(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    SEEN_TEXT seen{id, {}};
    for (int32_t i = 0; i < args->count; ++i) seen.ints.push_back(*static_cast<const int32_t*>(Fmt_ArgEntries(args)[i].value));
    g_texts.push_back(seen);
    return 0;
}

class GameAnalysisTest : public KindGame {
protected:
    void SetUp() override
    {
        // The base starts the game, so it must run before the period and clock are set; TearDown
        // goes in the opposite order.
        KindGame::SetUp();
        GameAnalysis_Reset();
        // The end of regulation: b = 0.5, so row 0 is good from 50 points and bad below 25.
        GAME_STATE* g = Game_GetState();
        g->period = 4;
        Game_SetGameClock(0.0f);
    }
    void TearDown() override
    {
        GameAnalysis_Reset();
        KindGame::TearDown();
    }
    // Counts from 0 through the side's player list; 0 is home, any other side away. Past the end
    // of the list it returns null.
    static PLAYER_RECORD* Nth(int32_t side, int32_t n)
    {
        PLAYER_RECORD* p = side == 0 ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer();
        for (int32_t i = 0; i < n && p != nullptr; ++i) p = side == 0 ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p);
        return p;
    }
    // Writes statistic 29, the points the analysis reads; the game's own score is not touched.
    void Points(int32_t home, int32_t away)
    {
        blocks.SetTeam(Game_GetHomeTeam(), 29, static_cast<float>(home));
        blocks.SetTeam(Game_GetAwayTeam(), 29, static_cast<float>(away));
    }
    STAT_BLOCKS blocks;
};

TEST_F(GameAnalysisTest, TheStoryScoreSquaresBothRatiosAndTakesHalfForATinyDivisor)
{
    struct CASE {
        // v is the team's value, c the opponent's and t the threshold. The score is 100 x (v /
        // t)^2 x (v / c)^2, with 0.5 in place of a ratio whose divisor is tiny.
        float v, c, t;
        int32_t q;
    } cases[] = {
        {60, 30, 50, 576},          // 1.2^2 x 2^2
        {10, 0.05f, 10, 25},        // no opponent value: f = 0.5
        {10, 20, 0.1f, 6},          // no threshold: e = 0.5, f = 0.5 ... 100 x 0.25 x 0.25
        {1e6f, 0.2f, 0.2f, 0x7FFFFFFF},  // held at the largest score
        {0, 10, 10, 0},
    };
    // The result is an integer: the third case works out at 6.25 and gives 6. In the fourth, 0.2
    // still counts as a real divisor; with both ratios at 0.5 it would also give 6 and not reach
    // the cap.
    for (const CASE& c : cases) EXPECT_EQ(GameAnalysis_StoryScore(c.v, c.c, c.t), c.q) << c.v << " " << c.c << " " << c.t;
}

TEST_F(GameAnalysisTest, ATeamNotTrailingNeverGetsABadStoryAndATrailingOneDoes)
{
    struct CASE {
        int32_t home, away;
        float homeFouls;
        int32_t kind, row;
        bool homeStory;
    } cases[] = {
        {30, 36, 20, 0, 0, false},                          // 27 is not above 30: home is not trailing
        {20, 36, 20, GAME_ANALYSIS_STORY_BAD, 17, true},    // trailing, and fouling far more
        {60, 20, 0, GAME_ANALYSIS_STORY_GOOD, 0, true},     // 576 beats the away side's bad row 0 (100)
    };
    for (const CASE& c : cases) {
        Points(c.home, c.away);
        // The first two cases give home the same 20 fouls against 5, so only the points decide
        // whether there is a bad story. Three quarters of the away side's 36 is 27, which is above
        // 20 but not above 30.
        blocks.SetTeam(Game_GetHomeTeam(), 15, c.homeFouls);
        blocks.SetTeam(Game_GetAwayTeam(), 15, 5.0f);
        GameAnalysis_Run();
        const GAME_ANALYSIS_STORY& s = GameAnalysis_Get()->story;
        EXPECT_EQ(s.kind, c.kind) << c.home << "-" << c.away;
        // Without a story the row and the team have no expected value.
        if (c.kind == 0) continue;
        EXPECT_EQ(s.row, c.row) << c.home << "-" << c.away;
        EXPECT_EQ(s.team, c.homeStory ? Game_GetHomeTeam() : Game_GetAwayTeam());
    }
}

TEST_F(GameAnalysisTest, AnEqualCandidateJoinsTheTieAndTakesTheStoryAtEvenOdds)
{
    // Level sides; then the home side's steals and the away side's blocks score the same.
    Points(60, 60);
    int32_t away = 0;
    // Fixed seeds make the forty draws the same on every run.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeded before the runs, because the tie is settled with a draw from the global
        // generator.
        Rand_GlobalSeed(seed);
        blocks.SetTeam(Game_GetHomeTeam(), 7, 12.0f);
        blocks.SetTeam(Game_GetAwayTeam(), 7, 12.0f);
        blocks.SetTeam(Game_GetHomeTeam(), 13, 0.0f);
        GameAnalysis_Run();
        const GAME_ANALYSIS_STORY& s = GameAnalysis_Get()->story;
        ASSERT_EQ(s.kind, 0) << "equal threes are not 1.5 times the other's";
        blocks.SetTeam(Game_GetHomeTeam(), 13, 10.0f);
        blocks.SetTeam(Game_GetAwayTeam(), 14, 8.0f);
        // Each side now has one candidate. 10 / 7.5 and 8 / 6 are the same ratio, 1.33, and
        // neither opponent has a value, so the two scores tie.
        GameAnalysis_Run();
        // Home's steals: Q(10, 0.05 -> 0.5, 7.5); away's blocks: Q(8, 0.5, 6): both 100 x 1.78 x 0.25, 44.
        ASSERT_EQ(GameAnalysis_Get()->story.score, 44) << seed;
        ASSERT_EQ(GameAnalysis_Get()->story.ties, 2) << seed;
        away += GameAnalysis_Get()->story.team == Game_GetAwayTeam() ? 1 : 0;
        // Back to 0, so the next seed again starts from statistics that give no story.
        blocks.SetTeam(Game_GetHomeTeam(), 13, 0.0f);
        blocks.SetTeam(Game_GetAwayTeam(), 14, 0.0f);
    }
    // Even odds over forty seeds would give about 20; 9 to 31 is accepted, which still catches a
    // rule that keeps the first or the last candidate every time.
    EXPECT_GT(away, 8);
    EXPECT_LT(away, 32);
}

TEST_F(GameAnalysisTest, APlayerLineKeepsHisThreeBestWeightedCategories)
{
    PLAYER_RECORD* p = Nth(0, 0);
    blocks.SetPlayer(p, 29, 10.0f);  // 32
    blocks.SetPlayer(p, 12, 5.0f);   // 5 rebounds: 39
    blocks.SetPlayer(p, 16, 3.0f);   // 25
    blocks.SetPlayer(p, 13, 2.0f);   // 24
    blocks.SetPlayer(p, 14, 1.0f);   // 14
    const GAME_ANALYSIS_PLAYER line = GameAnalysis_PlayerLine(p);
    // The codes are the analysis's own category numbers, not the statistic numbers set above:
    // rebounds, set as 12, come out as 7, and points, set as 29, as 0. They are ordered by
    // weighted value.
    EXPECT_EQ(line.codes[0], 7);
    EXPECT_EQ(line.codes[1], 0);
    EXPECT_EQ(line.codes[2], 6);
    EXPECT_EQ(line.values[0], 39);
    EXPECT_EQ(line.values[1], 32);
    EXPECT_EQ(line.values[2], 25);
    // The score adds up all five categories, not just the three kept: 39 + 32 + 25 + 24 + 14 =
    // 134.
    EXPECT_EQ(line.score, 134);
}

TEST_F(GameAnalysisTest, TheStandoutsAreTheBestLinesAndTheDirectorReadsThem)
{
    Points(40, 30);
    PLAYER_RECORD* best = Nth(1, 2);
    PLAYER_RECORD* second = Nth(0, 4);
    blocks.SetPlayer(best, 29, 20.0f);
    blocks.SetPlayer(second, 29, 10.0f);
    GameAnalysis_Run();
    // Ranked across both teams by the line's score, 64 against 32, so the away player comes first
    // although his side has fewer points.
    EXPECT_EQ(GameAnalysis_GetPlayer1(), best);
    EXPECT_EQ(GameAnalysis_GetPlayer2(), second);

    DIRECTOR_VALUE out{};
    // Column 1 of kind 9 hands back a nested value of kind 8, the standout's line, which the reads
    // below take apart.
    ASSERT_TRUE(Read(Of(9, nullptr), 1, &out));
    EXPECT_EQ(out.kind, 8u);
    EXPECT_EQ(Value(out, 1), 0.0f) << "points first";
    EXPECT_EQ(Value(out, 4), 64.0f) << "3.2 x 20";
    EXPECT_EQ(Word(out, 0), WordOf(best));
    EXPECT_EQ(Value(Of(8, Nth(0, 0)), 1), kNone) << "not one of the analysis players";
}

TEST_F(GameAnalysisTest, TheDirectorsReadReRunsTheAnalysisOnlyAtANewGameplayTime)
{
    DIRECTOR_VALUE out{};
    // Global 6's speech channel, column 18: the analysis namespace.
    ASSERT_TRUE(Read(Of(6, nullptr), 18, &out));
    EXPECT_EQ(out.kind, 9u);
    ASSERT_EQ(GameAnalysis_Get()->hasRun, 1);
    // Changes the statistics without moving gameplay time, so the next read has a stale result to
    // return.
    Points(60, 20);
    ASSERT_TRUE(Read(Of(6, nullptr), 18, &out));
    EXPECT_EQ(GameAnalysis_Get()->story.kind, 0) << "the same gameplay time: the last run stands";
    // One step moves gameplay time on, which is what lets the next read run the analysis again.
    game.Step();
    ASSERT_TRUE(Read(Of(6, nullptr), 18, &out));
    EXPECT_EQ(GameAnalysis_Get()->story.kind, GAME_ANALYSIS_STORY_GOOD);
    EXPECT_EQ(Value(Of(7, nullptr), 2), 0.0f) << "row 0";
    EXPECT_EQ(Word(Of(7, nullptr), 0), WordOf(Game_GetHomeTeam()));
}

TEST_F(GameAnalysisTest, TheTopFiveRankBySumAndTheComparisonPanelFormatsItsSet)
{
    PLAYER_RECORD* a = Nth(0, 5);
    PLAYER_RECORD* b = Nth(0, 1);
    blocks.SetPlayer(a, 29, 10.0f);
    // The ranking uses other weights than the player line: 10 points count 20 here but 32 there.
    blocks.SetPlayer(b, 16, 15.0f);  // 15 against 20
    GameAnalysis_RankTeams();
    EXPECT_EQ(GameAnalysis_GetTopFive(0, 0), a);
    EXPECT_EQ(GameAnalysis_GetTopFive(0, 1), b);
    // A side or a place outside the table gives null.
    EXPECT_EQ(GameAnalysis_GetTopFive(2, 0), nullptr);
    EXPECT_EQ(GameAnalysis_GetTopFive(0, 5), nullptr);

    // The old sink is put back before the size check, the first one that could leave the test
    // early.
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(Record);
    ZQTEXT2* text = reinterpret_cast<ZQTEXT2*>(&g_texts);  // never read through: the sink takes it
    g_texts.clear();
    GameAnalysis_FormatStatName(text, 0);
    EXPECT_TRUE(g_texts.empty()) << "set 18 shows nothing";
    GameAnalysis_SetComparisonSet(0);
    // Statistics 3 and 4 are the field goals made and tried, shown as a percentage: 9 of 20 is 45.
    // Statistics 1 and 2 are the free throws, shown as the two counts.
    blocks.SetTeam(Game_GetHomeTeam(), 3, 9.0f);
    blocks.SetTeam(Game_GetHomeTeam(), 4, 20.0f);
    blocks.SetTeam(Game_GetHomeTeam(), 1, 7.0f);
    blocks.SetTeam(Game_GetHomeTeam(), 2, 9.0f);
    GameAnalysis_FormatStatName(text, 0);
    GameAnalysis_FormatStatValue(text, Game_GetHomeTeam(), 0);
    GameAnalysis_FormatStatValue(text, Game_GetHomeTeam(), 2);
    GameAnalysis_FormatStatValue(text, Game_GetHomeTeam(), 5);
    GameAnalysis_FormatStatValue(text, nullptr, 1);
    OverlayText_SetSink(previous);
    // Five calls give three texts: the null team and one of the two higher rows add nothing.
    ASSERT_EQ(g_texts.size(), 3u);
    EXPECT_EQ(g_texts[0].id, 0xE987E439u);
    EXPECT_EQ(g_texts[0].ints, std::vector<int32_t>{static_cast<int32_t>(0xEA091D28u)}) << "the field goal label";
    EXPECT_EQ(g_texts[1].id, 0xAC69D97Du);
    EXPECT_EQ(g_texts[1].ints, std::vector<int32_t>{45}) << "9 of 20";
    EXPECT_EQ(g_texts[2].id, 0x6BF9D66Cu);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(g_texts[2].ints, (std::vector<int32_t>{7, 9})) << "the free throws made and tried";
}

TEST(GameAnalysisSmallTeam, ATeamOfThreeHasTopFiveEntriesThreeAndFourEmpty)
{
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.teamSize = 3;
    o.playersPerSide = 3;
    ASSERT_TRUE(game.Start(o));
    GameAnalysis_RankTeams();
    // Places count from 0, so 2 is the third and last player of the team.
    EXPECT_NE(GameAnalysis_GetTopFive(1, 2), nullptr);
    EXPECT_EQ(GameAnalysis_GetTopFive(1, 3), nullptr);
    EXPECT_EQ(GameAnalysis_GetTopFive(1, 4), nullptr);
    GameAnalysis_Reset();
    game.Stop();
    StandIn_Reset();
}

}  // namespace
