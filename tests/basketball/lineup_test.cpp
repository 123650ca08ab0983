/*
 * Checks how a team's playing minutes and its seven five-man groups are built, edited, saved and
 * restored. Each test makes a small team with predictable positions and ratings, calls the lineup
 * functions on it, and compares the player list, the group slots or the minutes by position in the
 * list. Minutes must add up to 240, which is five places on court for 48 minutes each. The lineup
 * functions reorder the team's list in place, so an index may name another player after a call.
 */
#include "basketball/code/lineup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/code/roster/playerrec.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "hpl/code/ratings/formulas.h"

namespace {

class LineupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Lineup_Init();
        // The rating normalisation is shared state, so it is reset to keep one test's ratings from
        // affecting another's.
        RosterRatings_ResetNormalisation();
    }
    void TearDown() override { StandIn_Reset(); }

    // A team of `count` players: positions i % 5, ratings falling with the list index.
    TEAM_RECORD* Team(int32_t count, float rotation = 0.8f)
    {
        teams.emplace_back(new TEAM_RECORD{});
        TEAM_RECORD* t = teams.back().get();
        for (int32_t i = 0; i < count; ++i) {
            players.emplace_back(new PLAYER_RECORD{});
            PLAYER_RECORD* p = players.back().get();
            p->playerId = static_cast<uint16_t>(100 * teams.size() + i);
            p->position = static_cast<uint8_t>(i % 5);
            // Outside the positions 0 to 4 that the team uses, so it matches none of them.
            p->position2 = 5;
            p->height = 200.0f;
            // Fills every rating with one value, 90 for the first player, 89 for the next, so no
            // two players of a team tie.
            std::memset(p->ratings, 90 - i, sizeof(p->ratings));
            t->players[i] = p;
            // The second list starts out the same as the first; saving and restoring the order
            // works with both.
            t->players2[i] = p;
        }
        t->playerCount = static_cast<uint8_t>(count);
        t->floats244[0] = rotation;
        return t;
    }
    // Gives minutes by current list index, so the result depends on any reordering done before.
    // The team needs at least as many players as there are values.
    static void SetAll(TEAM_RECORD* t, std::initializer_list<int32_t> minutes)
    {
        int32_t i = 0;
        for (int32_t m : minutes) PlayerRec_SetField(t->players[i++], PLAYER_FIELD_MINUTES, m);
    }
    static int32_t M(const TEAM_RECORD* t, int32_t i) { return PlayerRec_GetField(t->players[i], PLAYER_FIELD_MINUTES); }
    static int32_t Total(const TEAM_RECORD* t) { return Lineup_SumMinutes(t, 1, 0); }

    std::vector<std::unique_ptr<TEAM_RECORD>> teams;
    std::vector<std::unique_ptr<PLAYER_RECORD>> players;
};

TEST_F(LineupTest, RotationSizeFromTheRotationFloat)
{
    // The size is held between 7 and 12, however far the float goes below or above.
    const struct {
        float rotation;
        int32_t size;
    } cases[] = {{0.0f, 7}, {-3.0f, 7}, {0.8f, 10}, {1.5f, 12}, {9.0f, 12}};
    for (const auto& c : cases) EXPECT_EQ(Lineup_GetRotationSize(Team(1, c.rotation)), c.size) << c.rotation;
    int32_t rows[6] = {};
    for (int32_t size = 7; size <= 12; ++size) {
        for (int32_t i = 0; i < 18; ++i) rows[size - 7] += Lineup_GetDefaultMinutes(size, i);
        EXPECT_EQ(rows[size - 7], 240) << "every default row fills the game, size " << size;
    }
}

TEST_F(LineupTest, EmptyMinutesTakeTheDefaultRowAndTheTotalIsForcedTo240)
{
    TEAM_RECORD* twelve = Team(12);
    EXPECT_EQ(Lineup_DistributeMinutes(twelve, 1, 0), 1);
    const int32_t row[12] = {36, 36, 36, 36, 36, 21, 13, 9, 8, 6, 2, 1};
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(M(twelve, i), row[i]) << i;

    // Ten players miss the row's last two entries, 2 and 1, so the sum starts at 237 and the first
    // three players get one more each.
    TEAM_RECORD* ten = Team(10);
    EXPECT_EQ(Lineup_DistributeMinutes(ten, 1, 0), 1);
    const int32_t forced[10] = {37, 37, 37, 36, 36, 21, 13, 9, 8, 6};
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(M(ten, i), forced[i]) << "the missing 3 go to the first players, " << i;
    EXPECT_EQ(Total(ten), 240);
}

TEST_F(LineupTest, TooManyMinutesLeaveFromTheBackTooFewArriveFromTheFrontNeverAbove48)
{
    TEAM_RECORD* over = Team(12);
    SetAll(over, {38, 38, 38, 38, 38, 21, 13, 9, 8, 6, 2, 1});  // 250
    Lineup_DistributeMinutes(over, 1, 0);
    // Ten minutes must go. The last player keeps his single minute, so the cut takes one each from
    // index 10 up to index 1 and never reaches the first player.
    const int32_t lost[12] = {38, 37, 37, 37, 37, 20, 12, 8, 7, 5, 1, 1};
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(M(over, i), lost[i]) << "one minute each from the back, " << i;
    EXPECT_EQ(Total(over), 240);

    TEAM_RECORD* under = Team(12);
    SetAll(under, {46, 46, 46, 46, 46, 0, 0, 0, 0, 0, 0, 0});  // 230; no fill: the zeros stay zeros
    Lineup_DistributeMinutes(under, 0, 0);
    // The rotation float of 0.8 gives ten players, so the ten missing minutes go to indexes 0 to 9
    // and the last two stay at 0.
    const int32_t gained[12] = {47, 47, 47, 47, 47, 1, 1, 1, 1, 1, 0, 0};
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(M(under, i), gained[i]) << "one minute each over the rotation, " << i;

    TEAM_RECORD* full = Team(12);
    SetAll(full, {47, 47, 47, 47, 48, 0, 0, 0, 0, 0, 0, 0});  // 236
    Lineup_DistributeMinutes(full, 0, 0);
    EXPECT_EQ(Total(full), 240);
    // Four minutes are missing and the first four players each have room for one; the fifth is
    // already full.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(M(full, i), 48) << i;
    EXPECT_EQ(M(full, 4), 48) << "never above 48";

    TEAM_RECORD* capped = Team(12);
    SetAll(capped, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Lineup_DistributeMinutes(capped, 1, 0);
    EXPECT_LE(M(capped, 0), 48) << "a stored value above 48 counts as 48";
    EXPECT_EQ(Total(capped), 240);
}

TEST_F(LineupTest, FourAvailablePlayersChangeNothingAndATopUpThatCannotFinishEnds)
{
    TEAM_RECORD* hurt = Team(6);
    SetAll(hurt, {10, 10, 10, 10, 10, 10});
    hurt->players[1]->injuryType = 3;
    hurt->players[3]->injuryType = 3;
    // Six players less two injured leaves four, too few for five places, so the call returns 0
    // before touching any minutes.
    EXPECT_EQ(Lineup_DistributeMinutes(hurt, 1, 1), 0);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(M(hurt, i), 10) << i;

    // Five available, but only two of them inside a rotation of seven.
    TEAM_RECORD* stuck = Team(12, 0.0f);
    // Leaves indexes 0, 1, 7, 8 and 9 fit. Only 0 and 1 are in the rotation, and at 48 each they
    // hold at most 96 of the 240 minutes, so a loop that waited for the full total would never
    // end.
    for (int32_t i = 2; i < 12; ++i) stuck->players[i]->injuryType = i < 7 || i > 9 ? 5 : 0;  // types that keep a player out
    EXPECT_EQ(Lineup_DistributeMinutes(stuck, 0, 1), 1) << "the top-up stops after a pass that changed nothing";
    EXPECT_LT(Total(stuck), 240);
    for (int32_t i = 0; i < 7; ++i) EXPECT_LE(M(stuck, i), 48);
}

TEST_F(LineupTest, SwapsChangeTheGivenGroupOrEveryGroupOrNone)
{
    TEAM_RECORD* t = Team(15);
    ASSERT_EQ(Lineup_Reset(t, 1), 1);
    // Copied after the reset, so the comparison below sees only what the swap changes in the
    // groups.
    TEAM_RECORD before = *t;
    PLAYER_RECORD* p13 = t->players[12];
    PLAYER_RECORD* p14 = t->players[13];
    EXPECT_EQ(Lineup_SwapPlayers(t, p13, p14, 3), 1);
    EXPECT_EQ(std::memcmp(before.lineup, t->lineup, sizeof(t->lineup)), 0) << "the 13th and 14th: no group changes";

    PLAYER_RECORD* a = t->lineup[2][0];
    PLAYER_RECORD* b = t->lineup[2][1];
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // With a null array and no room the call just returns the count.
    ASSERT_LT(Lineup_CollectGroup(t, 0, nullptr, 0), 18);
    EXPECT_EQ(Lineup_SwapPlayers(t, a, b, 2), 1);
    EXPECT_EQ(t->lineup[2][0], b);
    EXPECT_EQ(t->lineup[2][1], a);

    PLAYER_RECORD stranger{};
    // A player who isn't on the team makes the swap fail.
    EXPECT_EQ(Lineup_SwapPlayers(t, a, &stranger, 2), 0);
    // Groups are numbered 0 to 6, and stepping past either end wraps round.
    EXPECT_EQ(Lineup_NextGroup(6), 0);
    EXPECT_EQ(Lineup_PrevGroup(0), 6);
}

TEST_F(LineupTest, AResetBuildsEveryGroupStartersFirstAndFillsTheMinutes)
{
    TEAM_RECORD* t = Team(12);
    ASSERT_EQ(Lineup_Reset(t, 1), 1);
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(t->players[k], t->lineup[0][k]) << "the list begins with the starters";
        EXPECT_EQ(t->lineup[0][k]->position, k) << "a starter of each position";
    }
    for (int32_t g = 1; g < 7; ++g) {
        for (int32_t k = 0; k < 5; ++k) EXPECT_NE(t->lineup[g][k], nullptr) << g << "," << k;
    }
    EXPECT_EQ(Lineup_MinutesAreComplete(t, 1), 1);
    EXPECT_EQ(Lineup_FillGroups(t, 0), 1) << "filled groups stay";
    // Four players can't fill five starting places.
    EXPECT_EQ(Lineup_Reset(Team(4), 1), 0);
    EXPECT_EQ(Lineup_FillGroups(Team(11), 1), 0);

    // An injured starter leaves every group at the next rebuild.
    PLAYER_RECORD* starter = t->lineup[0][2];
    starter->injuryType = 8;  // an injury that keeps him out
    // Setting the injury doesn't touch the groups by itself; the rebuild drops him.
    Lineup_RebuildAll(t, 1);
    EXPECT_EQ(Lineup_IsInAnyGroup(t, starter), 0);
}

TEST_F(LineupTest, CollectingAGroupPutsItsPlayersFirstWithoutRepeats)
{
    TEAM_RECORD* t = Team(7);
    t->lineup[4][0] = t->players[6];
    t->lineup[4][2] = t->players[3];  // slots 1, 3, 4 empty
    PLAYER_RECORD* out[18];
    EXPECT_EQ(Lineup_CollectGroup(t, 4, out, 18), 7);
    // First the filled slots of the group, 6 and 3, then the rest of the list in its own order
    // with those two left out.
    const int32_t order[7] = {6, 3, 0, 1, 2, 4, 5};
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(out[i], t->players[order[i]]) << i;
    // The array isn't initialised here, so this null was written by the call itself.
    EXPECT_EQ(out[7], nullptr);
    // The return value is the full count even when the array is shorter, so it mustn't be used as
    // the number of entries written.
    EXPECT_EQ(Lineup_CollectGroup(t, 4, out, 3), 7) << "a short array takes what fits";
    EXPECT_EQ(out[2], t->players[0]);
    // The index counts through the collected order, not the slots: slot 1 is empty, yet index 1
    // gives the player from slot 2.
    EXPECT_EQ(Lineup_GetGroupPlayer(t, 4, 1), t->players[3]);
    EXPECT_EQ(Lineup_GetGroupPlayer(t, 4, 7), nullptr);
    EXPECT_EQ(Lineup_GetGroupPlayer(nullptr, 4, 0), nullptr);
    EXPECT_EQ(Lineup_CollectGroup(nullptr, 0, out, 18), 0);
}

TEST_F(LineupTest, SavedOrderAndMinutesComeBack)
{
    TEAM_RECORD* t = Team(6);
    SetAll(t, {40, 40, 40, 40, 40, 40});
    Lineup_SaveOrder(t);
    // The order and minutes are changed after the save, so the restore has something to undo and
    // the two sets can be told apart.
    std::swap(t->players[0], t->players[5]);
    SetAll(t, {1, 2, 3, 4, 5, 6});
    t->players2[1]->injuryType = 3;  // an injury that keeps him out
    Lineup_RestoreOrder(t, 1);
    EXPECT_EQ(t->players[0], t->players2[5]) << "the lists are exchanged";
    EXPECT_EQ(t->lineup[0][0], t->players[0]);
    EXPECT_EQ(M(t, 0), 40);
    EXPECT_EQ(M(t, 1), 0) << "an unavailable player keeps no minutes";
    // The last argument picks the saved minutes instead of the current ones; 21 shows that the
    // restore exchanges them rather than copying one way.
    EXPECT_EQ(Lineup_SumMinutes(t, 1, 1), 1 + 2 + 3 + 4 + 5 + 6) << "and the current minutes are saved";
}

TEST_F(LineupTest, StreetTeamsOrderByPositionThenRating)
{
    TEAM_RECORD* t = Team(4);
    t->kind = 7;
    const uint8_t positions[4] = {3, 1, 1, 0};
    const uint8_t rating10[4] = {70, 20, 60, 99};
    for (int32_t i = 0; i < 4; ++i) {
        t->players[i]->position = positions[i];
        t->players[i]->ratings[10] = rating10[i];
    }
    // Taken before the call, because the list is reordered in place. Position 0 comes first, then
    // the two players of position 1 with 60 ahead of 20, then position 3.
    PLAYER_RECORD* expected[4] = {t->players[3], t->players[2], t->players[1], t->players[0]};
    EXPECT_EQ(Lineup_SetStreetOrder(t, 4), 1);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t->players[i], expected[i]) << i;
        for (int32_t g = 0; g < 7; ++g) EXPECT_EQ(t->lineup[g][i], expected[i]);
    }
    t->kind = 0;
    EXPECT_EQ(Lineup_SetStreetOrder(t, 4), 0) << "other teams keep their order";
}

TEST_F(LineupTest, TheRateWordHalvesWhileTheGameIsPaused)
{
    Lineup_InitGame();
    EXPECT_EQ(Lineup_GetRate(), 60);
    Game_PauseOnce();
    // The rate is worked out in this call, so it has to follow each change of the pause state.
    Lineup_UpdateRate();
    EXPECT_EQ(Lineup_GetRate(), 30);
    Game_UnpauseOnce();
    Lineup_UpdateRate();
    EXPECT_EQ(Lineup_GetRate(), 60);
}

}  // namespace
