// A drill played as a street game: the street options it starts with and leaves behind.
#include "hpl/code/gamemodes/drillstreet.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drill.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/drillchal.h"

namespace {

class DrillStreetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettings_Init();
    }
    void TearDown() override
    {
        StandIn_Reset();
        GameSettings_Init();
    }
};

TEST_F(DrillStreetTest, TheStartSetsTheStreetOptionsThenStartsTheDrillAndTheSpecialEvent)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    DrillStreet_Start(7);
    EXPECT_EQ(s->streetGamePoint, 15);
    EXPECT_EQ(s->streetWinBy, 2);
    EXPECT_EQ(s->oneOnOneCount, 3) << "three a side less one";
    EXPECT_EQ(s->replayPresentation, 0);
    EXPECT_EQ(Drill_IsActive(), 1);
    EXPECT_EQ(Drill_GetIndex(), 7);
    EXPECT_EQ(s->subType, 0) << "the drill wrote the sub-type";
    EXPECT_EQ(s->gameType, 7) << "the street sub-type was applied";
    EXPECT_EQ(s->rules, 0);
}

TEST_F(DrillStreetTest, TheEndLeavesTwentyOneAndNoDrillChallenge)
{
    // Ending must clear the challenge whether or not one was active.
    for (int32_t challenge : {0, 1}) {
        SCOPED_TRACE(challenge);
        GAME_SETTINGS* s = GameSettings_GetRecord();
        DrillStreet_Start(2);
        // These values differ from the ones expected after the end, so leftovers cannot pass: the
        // game point goes from 15 to 11 here and must finish at 21.
        s->streetGamePoint = 11;
        s->halfCourtStartingPossession = 1;
        s->streetTeamSize = 2;
        DrillChal_SetActive(challenge);
        DrillStreet_End();
        EXPECT_EQ(s->streetGamePoint, 21);
        EXPECT_EQ(s->oneOnOneCount, 0);
        EXPECT_EQ(s->halfCourtStartingPossession, 0);
        EXPECT_EQ(s->streetTeamSize, 0);
        EXPECT_EQ(DrillChal_IsActive(), 0);
        EXPECT_EQ(Drill_IsActive(), 0) << "the drill ended";
        EXPECT_EQ(s->subType, 0) << "the street defaults are back";
        EXPECT_EQ(s->playersPerSide, 5);
    }
    DrillChal_Reset();  // the session outlives the check
}

}  // namespace
