/*
 * Posts shots, rebounds and a steal into the event log, or writes figures straight into the stat
 * store, and reads them back through kind 77 for a player and kind 97 for a team. The selector
 * passed with a column picks the source: 1 and 2 are time windows counted from the log, while 0,
 * 3, 4, 8 and 9 read splits of the store. Windows reach back from the game clock, so it has to
 * advance between posts for records to differ in age.
 */
#include "basketball/code/director/splitstats.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/statstore.h"
#include "common/code/menus/eventstore.h"
#include "tests/basketball/director/kind_fixture.h"
#include "tests/support/stat_blocks.h"

namespace {

class SplitStats : public KindGame {
protected:
    STAT_BLOCKS stats;

    void TearDown() override
    {
        stats.Release();
        KindGame::TearDown();
    }
    // The points value is given apart from the result, so a miss still tells a two from a three.
    // The default z lies in the lane, which the column 15 check relies on.
    static void Shot(PLAYER_RECORD* shooter, bool made, int8_t points, float z = 900.0f)
    {
        SHOT_CHART_RECORD r{};
        r.shooter = shooter;
        r.position[2] = z;
        r.position[3] = 1.0f;
        r.made = made ? 1 : 0;
        r.points = static_cast<uint8_t>(points);
        const EVENT_RECORD request = {EVENT_SHOT_CHART, {&r, nullptr}};
        EventLog_PostPrepared(&request);
    }
    static void Rebound(PLAYER_RECORD* player, bool offensive)
    {
        const REBOUND_RECORD r{player, offensive ? 1 : 0};
        const EVENT_RECORD request = {EVENT_REBOUND_RECORD, {&r, nullptr}};
        EventLog_PostPrepared(&request);
    }
    // Kind 77 or 97 column c with the split selector.
    static float Player(PLAYER_RECORD* p, uint32_t column, uint32_t selector = 0) { return Value(Of(77, p), column, selector); }
    // Team columns are numbered apart from player columns: 23 is a shooting ratio for a player but
    // points for a team.
    static float Team(const TEAM_RECORD* t, uint32_t column, uint32_t selector = 0) { return Value(Of(97, t), column, selector); }
};

// The recent windows count the log's records strictly after their start: a record logged exactly
// two minutes before now is outside the two-minute window but inside the five-minute one.
TEST_F(SplitStats, RecentWindowsCountOnlyRecordsStrictlyInsideThem)
{
    PLAYER_RECORD* p = Roster(0, 0);
    PLAYER_RECORD* mate = Roster(0, 1);
    PLAYER_RECORD* them = Roster(1, 0);
    Advance(10.0f);
    Shot(p, true, 3);  // at 10 s
    Advance(60.0f);
    Shot(p, true, 2);  // at 70 s
    Shot(p, false, 2);
    Shot(mate, true, 2);
    Shot(them, true, 3);
    Rebound(p, true);
    EventLog_Post(10, nullptr, mate, nullptr, 0);  // a steal
    Advance(60.0f);  // now 130 s: the three at 10 s is exactly 120 s old
    // In the two-minute window he made one of two shots, both twos, so column 26 gives 2 and
    // column 23 gives 1 / 2 = 0.5. The five-minute window adds the three: 2 + 3 = 5.
    struct CASE {
        uint32_t column, selector;
        float player;
    } cases[] = {
        {26, 1, 2.0f},   {26, 2, 5.0f},  {4, 1, 1.0f},  {5, 1, 2.0f},  {8, 1, 0.0f},
        {8, 2, 1.0f},    {23, 1, 0.5f},  {10, 1, 1.0f}, {11, 1, 0.0f}, {28, 2, 1.0f},
        {17, 1, kNone},  {26, 12, kNone},
    };
    for (const CASE& c : cases) EXPECT_EQ(Player(p, c.column, c.selector), c.player) << "column " << c.column << " selector " << c.selector;
    EXPECT_EQ(Player(mate, 23, 1), 1.0f);
    EXPECT_EQ(Player(Roster(0, 2), 23, 1), 0.0f) << "no attempt in the window: 0";
    EXPECT_EQ(Team(Game_GetHomeTeam(), 23, 1), 4.0f) << "his and his mate's made twos";
    EXPECT_EQ(Team(Game_GetHomeTeam(), 23, 2), 7.0f);
    EXPECT_EQ(Team(Game_GetAwayTeam(), 23, 1), 3.0f);
    EXPECT_EQ(Team(Game_GetHomeTeam(), 10, 1), 1.0f) << "a steal counts for the team of its player's side";
    EXPECT_EQ(Team(Game_GetHomeTeam(), 15, 1), 4.0f) << "the team's points in the lane";
    EXPECT_EQ(Player(nullptr, 26, 1), kNone);
}

// Where a free throw and a two are worth the same, such shots count once in points.
TEST_F(SplitStats, EqualPointValuesDoNotCountAShotTwice)
{
    PLAYER_RECORD* p = Roster(0, 0);
    Game_GetState()->twoPointValue = 1;
    Game_GetState()->freeThrowValue = 1;
    Advance(5.0f);
    // A shot worth 1 matches both the two and the free throw. Counting it under each would give 4
    // points here instead of 2.
    Shot(p, true, 1);
    Shot(p, true, 1);
    EXPECT_EQ(Player(p, 26, 1), 2.0f);
    EXPECT_EQ(Player(p, 2, 1), 0.0f) << "they are twos, not free throws";
}

TEST_F(SplitStats, SelectorsChooseTheStoresSplits)
{
    PLAYER_RECORD* p = Roster(0, 0);
    // Each split gets a different figure, so a selector that reads the wrong one shows up.
    stats.SetPlayer(p, 29, 10.0f);
    stats.SetPlayer(p, 29, 6.0f, 1);
    stats.SetPlayer(p, 29, 4.0f, 3);
    GAME_STATE* g = Game_GetState();
    g->period = 3;
    EXPECT_EQ(Player(p, 26, 0), 10.0f);
    EXPECT_EQ(Player(p, 26, 4), 6.0f);
    EXPECT_EQ(Player(p, 26, 9), 6.0f);
    EXPECT_EQ(Player(p, 26, 8), 4.0f) << "the current half is the second in period 3";
    // Column 0 takes the earlier split from the later one: 4 - 6 = -2.
    EXPECT_EQ(Player(p, 0), -2.0f) << "6 then 4 points";
    EXPECT_EQ(DirStat_PlayerSplit(8), SPLIT_SECOND_HALF);
    EXPECT_EQ(DirStat_TeamSplit(8), -1) << "a team has no current half";
    EXPECT_EQ(Team(Game_GetHomeTeam(), 23, 8), kNone);
    EXPECT_EQ(Team(Game_GetHomeTeam(), 23, 3), StatStore_GetTeamStat(Game_GetHomeTeam(), 29, SPLIT_CURRENT_PERIOD));
}

TEST_F(SplitStats, CombinedColumnsOfAPlayersGame)
{
    PLAYER_RECORD* p = Roster(0, 0);
    // The four results number the combination of figures that reach ten, and the columns for other
    // sizes give -1. Pairs are counted in the order points, assists, rebounds, steals, blocks:
    // points with assists is 0, points with rebounds 1, and steals with blocks comes last at 9.
    // Five figures of ten still answer in the column for four, with 0.
    struct CASE {
        float points, assists, rebounds, steals, blocks;
        float single, pair, triple, quadruple;
    } cases[] = {
        {12, 0, 10, 0, 0, -1, 1, -1, -1},
        {9, 0, 10, 0, 0, 2, -1, -1, -1},
        {10, 10, 10, 0, 0, -1, -1, 0, -1},
        {10, 0, 10, 10, 10, -1, -1, -1, 4},
        {10, 10, 10, 10, 10, -1, -1, -1, 0},
        {0, 0, 0, 10, 10, -1, 9, -1, -1},
    };
    for (const CASE& c : cases) {
        stats.SetPlayer(p, 29, c.points);
        stats.SetPlayer(p, 16, c.assists);
        stats.SetPlayer(p, 30, c.rebounds);
        stats.SetPlayer(p, 13, c.steals);
        stats.SetPlayer(p, 14, c.blocks);
        EXPECT_EQ(Player(p, 40), c.single) << c.points << " " << c.rebounds;
        EXPECT_EQ(Player(p, 41), c.pair) << c.points << " " << c.rebounds;
        EXPECT_EQ(Player(p, 42), c.triple) << c.points << " " << c.rebounds;
        EXPECT_EQ(Player(p, 43), c.quadruple) << c.points << " " << c.rebounds;
    }
    // A null player gets a different answer from each column: no combination, a difference of 0,
    // or no value.
    EXPECT_EQ(Player(nullptr, 40), -1.0f);
    EXPECT_EQ(Player(nullptr, 0), 0.0f);
    EXPECT_EQ(Player(nullptr, 1), kNone);
}

TEST_F(SplitStats, PointsShareAndGameScore)
{
    PLAYER_RECORD* p = Roster(0, 0);
    EXPECT_EQ(Player(p, 1), kNone) << "his team has not scored";
    // 20 points on 8 of 15 (6 twos and 2 threes of 5 and 10... as made and attempted), 4 of 5
    // free throws, 2 offensive and 5 defensive rebounds, a steal, 6 assists, 3 fouls and 2 turnovers.
    stats.SetPlayer(p, 5, 6.0f);
    stats.SetPlayer(p, 6, 10.0f);
    stats.SetPlayer(p, 7, 2.0f);
    stats.SetPlayer(p, 8, 5.0f);
    stats.SetPlayer(p, 1, 4.0f);
    stats.SetPlayer(p, 2, 5.0f);
    stats.SetPlayer(p, 29, 20.0f);
    stats.SetPlayer(p, 11, 2.0f);
    stats.SetPlayer(p, 12, 5.0f);
    stats.SetPlayer(p, 13, 1.0f);
    stats.SetPlayer(p, 16, 6.0f);
    stats.SetPlayer(p, 15, 3.0f);
    stats.SetPlayer(p, 17, 2.0f);
    // Statistics 3 and 4 are not set above; the store adds them up from twos and threes, 6 + 2 and
    // 10 + 5. The score below builds on them, so a mismatch ends the test here.
    ASSERT_EQ(StatStore_GetPlayerStat(p, 3, 0), 8.0f);
    ASSERT_EQ(StatStore_GetPlayerStat(p, 4, 0), 15.0f);
    // 20 + 0.4 * 8 - 0.7 * 15 - 0.4 * 1 missed free throw + 0.7 * 2 + 0.3 * 5 + 1 + 0.7 * 6 - 0.4
    // * 3 - 2 = 17.2. The tolerance is there because these factors have no exact float form.
    EXPECT_NEAR(Player(p, 44), 17.2f, 1e-4f);
    stats.SetTeam(Game_GetHomeTeam(), 29, 80.0f);
    EXPECT_EQ(Player(p, 1), 0.25f) << "20 of 80";
}

}  // namespace
