/*
 * Checks two pieces of state kept behind the PlayerSelect calls: which controller plays a
 * participant of a side, and the list of winning controllers. That state and the pads' sides
 * outlive a test, so the fixture clears them before and after each case.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/menus/playerselect.h"

namespace {

class PlayerSelectTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        PlayerSelect_Reset();
        for (int32_t pad = 0; pad < 14; ++pad) GameSettings_SetControllerSide(pad, 0);
    }
};

TEST_F(PlayerSelectTest, AnUnpickedParticipantIsPlayedByThePadsOfHisSideInTurnElseByTheComputer)
{
    EXPECT_EQ(PlayerSelect_GetController(1, 0), -1) << "no pad on a side: the computer";
    // The setting is the side plus one: 2 puts a pad on side 1, 1 puts it on side 0, and 0 on
    // neither.
    GameSettings_SetControllerSide(3, 2);
    GameSettings_SetControllerSide(5, 2);
    GameSettings_SetControllerSide(1, 1);
    EXPECT_EQ(PlayerSelect_GetController(1, 0), 3);
    EXPECT_EQ(PlayerSelect_GetController(1, 1), 5);
    EXPECT_EQ(PlayerSelect_GetController(1, 2), -1);
    EXPECT_EQ(PlayerSelect_GetController(0, 0), 1);
    PlayerSelect_SetController(1, 0, 7);
    EXPECT_EQ(PlayerSelect_GetController(1, 0), 7) << "the set-up's pick comes first";
    PlayerSelect_SetController(1, 0, 14);
    EXPECT_EQ(PlayerSelect_GetController(1, 0), 3) << "a pick outside the pads is none";
    // Sides 0 and 1 and indices from 0 below 8 are in range; these pairs each step just outside.
    for (const auto& [side, index] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, -1}, std::pair{0, 8}}) {
        PlayerSelect_SetController(side, index, 2);
        EXPECT_EQ(PlayerSelect_GetController(side, index), -1) << side << " " << index;
    }
}

TEST_F(PlayerSelectTest, TheWinnersListTakesEachControllerOnceAndAtMostFourteen)
{
    PlayerSelect_AddWinner(4);
    PlayerSelect_AddWinner(4);
    PlayerSelect_AddWinner(-1);
    PlayerSelect_AddWinner(14);
    EXPECT_EQ(PlayerSelect_CountWinners(), 1);
    EXPECT_EQ(PlayerSelect_GetWinner(0), 4);
    EXPECT_EQ(PlayerSelect_GetWinner(1), -1);
    // Controller 4 is already listed, so the loop adds the other 13 and fills the list to 14.
    for (int32_t c = 0; c < 14; ++c) PlayerSelect_AddWinner(c);
    EXPECT_EQ(PlayerSelect_CountWinners(), PLAYER_SELECT_WINNERS);
    EXPECT_EQ(PlayerSelect_GetWinner(0), 4) << "the first winner keeps his place";
}

}  // namespace
