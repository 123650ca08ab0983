// The ball draw list and the backboard reflection: refused records, the inline ten and the
// shootout's overflow, which balls are seen in the glass and where their mirror image lies.
#include "basketball/code/ballmodels.h"

#include <gtest/gtest.h>

#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/placed_matrix.h"

namespace {

// TearDown runs after a failed check too, so a list left half full or a changed game type never
// reaches the next test.
class BallList : public ::testing::Test {
protected:
    void TearDown() override
    {
        Ball_Shutdown();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Offers n copies of one matrix, alternating kinds 0 and 1, and sums the 1 or 0 returned for
    // each. The result is therefore the number accepted, not the number tried: eleven offers in a
    // normal game give 10.
    int32_t Fill(int32_t n)
    {
        const MATRIX4 m = TestMatrix_At(0, 100, 0);
        int32_t stored = 0;
        for (int32_t i = 0; i < n; ++i) stored += Ball_AddDrawRecord(&m, i % 2);
        return stored;
    }
};

TEST_F(BallList, ANullMatrixOrAKindOutsideTheTwoIsRefused)
{
    GameSettingsTest_BlankGame();
    Ball_Init();
    const MATRIX4 m = TestMatrix_At(1, 2, 3);
    EXPECT_EQ(Ball_AddDrawRecord(nullptr, 0), 0);
    EXPECT_EQ(Ball_AddDrawRecord(&m, 2), 0);
    EXPECT_EQ(Ball_AddDrawRecord(&m, -1), 0);
    EXPECT_EQ(Ball_GetModelsState()->count, 0);
    EXPECT_EQ(Ball_AddDrawRecord(&m, 1), 1);
    EXPECT_EQ(Ball_GetModelsState()->records[0].kind, 1);
    EXPECT_FLOAT_EQ(Ball_GetModelsState()->records[0].matrix.m[3][2], 3.0f) << "a copy of the matrix";
}

TEST_F(BallList, ANormalGameDrawsTenBallsAndTheShootoutRacksFitAHundredAndFifteen)
{
    struct CASE {
        int32_t type, sub, fits;
    };
    // Both the type and the subtype count: 7.3 holds 115 records, while 7.4 falls back to the
    // inline ten.
    for (const CASE& c : {CASE{0, 0, 10}, CASE{7, 3, 115}, CASE{8, 3, 115}, CASE{7, 4, 10}}) {
        GameSettingsTest_BlankGame();
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.sub;
        Ball_Init();
        // One record more than fits is offered, so a correct limit shows both as the returned sum
        // and as exactly one drop.
        EXPECT_EQ(Fill(c.fits + 1), c.fits) << "type " << c.type << "." << c.sub;
        EXPECT_EQ(Ball_GetModelsState()->dropped, 1u) << "the drop is counted";
        Ball_DrawBasketReflection();
        EXPECT_EQ(Ball_GetModelsState()->count + Ball_GetModelsState()->overflowCount, 0)
            << "the reflection pass empties the list";
        // There is no Ball_Init between the two fills, so the room can only come from the
        // reflection pass having reset both counts.
        EXPECT_EQ(Fill(c.fits), c.fits) << "and the next frame has the room again";
        Ball_ClearDrawList();
        Ball_Shutdown();
    }
}

TEST(BallReflection, OnlyABallOnTheEyesSideOfItsBoardIsSeenInTheGlass)
{
    struct CASE {
        float z, eyeZ;
        int32_t seen;
    };
    // The boards stand at z = -1310.64 and 1310.64, and the sign of the ball's z picks the board;
    // a ball at exactly 0 has none. Ball and eye must then be on the same side of that plane: 1400
    // is seen from 1500 but not from 0, and 500 is not seen from 1500. A ball exactly on the plane
    // counts as in front of it.
    const CASE cases[] = {
        {0.0f, 0.0f, 0},       {0.0f, 1500.0f, 0},   {500.0f, 0.0f, 1},       {-500.0f, 200.0f, 1}, {1400.0f, 0.0f, 0},
        {1400.0f, 1500.0f, 1}, {500.0f, 1500.0f, 0}, {-1400.0f, -1500.0f, 1}, {-1310.64f, 0.0f, 1}, {-500.0f, -1320.0f, 0},
    };
    for (const CASE& c : cases) EXPECT_EQ(Ball_IsReflected(c.z, c.eyeZ), c.seen) << c.z << " from " << c.eyeZ;
}

TEST(BallReflection, TheMirrorImageLiesAsFarBehindTheGlassAsTheBallIsBeforeIt)
{
    MATRIX4 m = TestMatrix_At(30.0f, 250.0f, 1200.0f);
    m.m[0][2] = 0.5f;
    m.m[2][2] = 0.8f;
    MATRIX4 out;
    Ball_MirrorMatrix(&out, &m);
    // The ball is 110.64 in front of the glass, so its image lies 110.64 behind it, at z =
    // 1421.28. Only z is mirrored; x and y keep their values.
    EXPECT_FLOAT_EQ(out.m[3][2], 2.0f * 1310.64f - 1200.0f);
    EXPECT_FLOAT_EQ(out.m[3][0], 30.0f);
    EXPECT_FLOAT_EQ(out.m[3][1], 250.0f);
    // The z part of the axes changes sign along with the position, otherwise the image would stand
    // in the right place with the ball's turn unmirrored.
    EXPECT_FLOAT_EQ(out.m[0][2], -0.5f);
    EXPECT_FLOAT_EQ(out.m[2][2], -0.8f);
    // A negative z mirrors in the other board: 310.64 in front of it becomes 310.64 behind, at z =
    // -1621.28.
    const MATRIX4 behind = TestMatrix_At(0, 0, -1000.0f);
    Ball_MirrorMatrix(&out, &behind);
    EXPECT_FLOAT_EQ(out.m[3][2], -2.0f * 1310.64f + 1000.0f);
}

}  // namespace
