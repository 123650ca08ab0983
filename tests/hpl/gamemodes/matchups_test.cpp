// The matchup operations on the headless game's two sides: who guards whom, the position slots,
// and the defenders lined up in front of the other side's positions.
#include "hpl/code/gamemodes/matchups.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

class Matchups : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        for (int32_t side = 0; side < 2; ++side) {
            TEAM_AI_RECORD* team = side == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
            int32_t i = 0;
            for (COURT_ACTOR* a = team->onCourt; a != nullptr && i < 5; a = Actor_NextSameSide(a)) players[side][i++] = a;
            ASSERT_EQ(i, 5);
            // Slot k holds the k-th player, who guards nobody and plays position k.
            for (int32_t k = 0; k < 5; ++k) {
                Matchup_SetSlot(side, k, players[side][k]);
                Matchup_SetGuarded(side, players[side][k], nullptr);
                Actor_GetRosterPlayer(players[side][k])->position = static_cast<uint8_t>(k);
            }
        }
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    COURT_ACTOR* Home(int32_t k) { return players[0][k]; }
    COURT_ACTOR* Away(int32_t k) { return players[1][k]; }
    HEADLESS_GAME game;
    COURT_ACTOR* players[2][5] = {};
};

}  // namespace

TEST_F(Matchups, GuardsAndSlotsAreReadAndWrittenBySide)
{
    Matchup_SetGuarded(0, Home(1), Away(3));
    Matchup_SetGuarded(0, Home(2), Away(3));
    EXPECT_EQ(Matchup_GetGuarded(0, Home(1)), Away(3));
    EXPECT_EQ(Matchup_IsGuarded(0, Away(3)), 1);
    EXPECT_EQ(Matchup_IsGuarded(0, Away(4)), 0);
    EXPECT_EQ(Matchup_GetGuarded(1, Home(1)), nullptr) << "a home player has no place in the away record";
    Matchup_ClearGuardsOf(0, Away(3));
    EXPECT_EQ(Matchup_GetGuarded(0, Home(1)), nullptr);
    EXPECT_EQ(Matchup_GetGuarded(0, Home(2)), nullptr);
    EXPECT_EQ(Matchup_IsGuarded(0, Away(3)), 0);

    EXPECT_EQ(Matchup_GetSlot(1, 4), Away(4));
    EXPECT_EQ(Matchup_GetSlot(1, 5), nullptr);
    EXPECT_EQ(Matchup_GetSlot(1, -1), nullptr);
    EXPECT_EQ(Matchup_GetSlot(2, 0), nullptr) << "no third side";
    Matchup_SetSlot(1, 7, Away(0));  // ignored
    Matchup_SetGuarded(0, Home(0), Away(0));
    Matchup_SetGuarded(0, Home(4), Away(4));
    Matchup_SwapSlots(0, Home(0), Home(4));
    EXPECT_EQ(Matchup_GetSlot(0, 0), Home(4));
    EXPECT_EQ(Matchup_GetSlot(0, 4), Home(0));
    EXPECT_EQ(Matchup_GetGuarded(0, Home(0)), nullptr) << "a swap clears both guards";
    EXPECT_EQ(Matchup_GetGuarded(0, Home(4)), nullptr);
}

TEST_F(Matchups, EachAttackersOwnManIsMovedInFrontOfHimFromTheLastPositionDown)
{
    COURT_ACTOR* out[5] = {};
    // Without own men the slots stand as they are.
    ASSERT_EQ(Matchup_Arrange(out, 0, 1), 5);
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(out[k], Home(k)) << k;

    // Attacker 4 would guard home player 1 and attacker 1 nobody: they change places.
    Matchup_SetGuarded(1, Away(4), Home(1));
    ASSERT_EQ(Matchup_Arrange(out, 0, 1), 5);
    EXPECT_EQ(out[4], Home(1));
    EXPECT_EQ(out[1], Home(4));

    // Attacker 1 would guard home player 1 too, and plays position 1 as home player 1 does: he
    // is nearer and keeps him.
    Matchup_SetGuarded(1, Away(1), Home(1));
    ASSERT_EQ(Matchup_Arrange(out, 0, 1), 5);
    EXPECT_EQ(out[1], Home(1));
    EXPECT_EQ(out[4], Home(4));
}

TEST_F(Matchups, AnArrangementHoldsToThePlayersASideHas)
{
    COURT_ACTOR* out[5] = {};
    EXPECT_EQ(Matchup_Arrange(out, 0, 0), 0) << "a side against itself";
    EXPECT_EQ(Matchup_Arrange(nullptr, 0, 1), 0);
    EXPECT_EQ(Matchup_Arrange(out, 0, 3), 0);
}
