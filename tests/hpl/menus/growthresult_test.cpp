// The growth training result screen's texts and attribute rows: the result text by the training's
// outcome, the target, the fixed labels, no text for a kind outside the nine, empty rows before
// the training game has been started and a row per trained rating of the training.
#include "hpl/code/menus/growthresult.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/drill.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/growthtrain.h"

namespace {

class GrowthResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSettings_Init();
        GrowthTrain_Reset();
        GrowthResult_Reset();
        GameTimers_Reset(GAME_TIMER_RESET_FULL);
        trainee.flags = 0x4u;
    }
    void TearDown() override
    {
        Drill_End();
        GrowthTrain_Reset();
        GrowthResult_Reset();
        GameSettings_Init();
    }
    PLAYER_RECORD trainee{};
};

TEST_F(GrowthResultTest, TheResultTextFollowsTheOutcomeAndTheLabelsAreFixed)
{
    ASSERT_EQ(GrowthTrain_Setup(2, &trainee, 0), 1);
    EXPECT_EQ(GrowthResult_Text(2), TEXT_HANDLE(GROWTH_RESULT_TEXT_FAILED | 1u)) << "no success yet reads as failed";
    EXPECT_EQ(GrowthResult_Text(1), GrowthTrain_GetName(2));
    GameSettings_GetRecord()->gameType = GROWTH_TRAINING_GAME_TYPE;
    GameTimer_Set(GROWTH_TRAINING_SCORE_TIMER, 100);
    ASSERT_EQ(GrowthTrain_CheckSuccess(), 1);
    GrowthTrain_Finish();
    EXPECT_EQ(GrowthResult_Text(2), TEXT_HANDLE(GROWTH_RESULT_TEXT_PASSED | 1u));
    for (int32_t kind = 5; kind < 9; ++kind) EXPECT_EQ(GrowthResult_Text(kind), TEXT_HANDLE(GROWTH_RESULT_LABELS[kind - 5] | 1u));
    for (int32_t kind : {-1, 9}) EXPECT_EQ(GrowthResult_Text(kind), TEXT_HANDLE()) << kind;
}

TEST_F(GrowthResultTest, RowsAreOnePerTrainedRatingAndEmptyUntilTheGameStarted)
{
    ASSERT_EQ(GrowthTrain_Setup(2, &trainee, 0), 1);
    EXPECT_EQ(GrowthResult_RowCount(), 2);
    for (int32_t column = 0; column < GROWTH_RESULT_COLUMNS; ++column)
        EXPECT_EQ(GrowthResult_Cell(0, column), TEXT_HANDLE(GROWTH_RESULT_TEXT_EMPTY | 1u)) << "column " << column;
    ASSERT_EQ(GrowthTrain_Setup(12, &trainee, 0), 1);
    EXPECT_EQ(GrowthResult_RowCount(), 1);
}

TEST_F(GrowthResultTest, TheArenaOfTheTrainingGamesIsKept)
{
    EXPECT_EQ(GrowthTraining_GetArena(), nullptr);
    ARENA_RECORD arena{};
    GrowthTraining_SetArena(&arena);
    EXPECT_EQ(GrowthTraining_GetArena(), &arena);
}

}  // namespace
