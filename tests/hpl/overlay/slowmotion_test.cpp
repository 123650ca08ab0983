// The slow-motion presentation sequence's time step: a tenth of each frame inside the slow stage,
// the frame's own outside it, split exactly at the stage's end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/code/director/functions.h"
#include "hpl/code/overlay/slowmotion.h"

namespace {

// The sequence is global state that outlives a test, so it is cleared before and after each one; a
// sequence left running by one test would slow the steps another test measures.
class SlowMotionTest : public ::testing::Test {
public:
    void SetUp() override { SlowMotionSequence_Reset(); }
    void TearDown() override { SlowMotionSequence_Reset(); }
};

TEST_F(SlowMotionTest, OutsideASequenceEveryFrameKeepsItsOwnStep)
{
    for (float dt : {0.0f, 1.0f / 60.0f, 0.5f}) EXPECT_FLOAT_EQ(SlowMotionSequence_ScaleTime(dt), dt);
    EXPECT_EQ(SlowMotionSequence_IsRunning(), 0);
}

TEST_F(SlowMotionTest, TheSlowStageRunsATenthOfRealTimeForItsLengthThenFullSpeed)
{
    const SLOWMOTION_TUNING& t = SlowMotion_GetTuning();
    EXPECT_FLOAT_EQ(t.factor, 0.1f);
    SlowMotionSequence_Start(0.5f);
    ASSERT_EQ(SlowMotionSequence_IsRunning(), 1);
    float game = 0.0f;
    float real = 0.0f;
    // 29 frames of 1/60 s come to about 0.483 s, short of the 0.5 s stage, so each step here lies
    // wholly inside it. A 30th would end on the limit, where float rounding decides the result.
    for (int32_t f = 0; f < 29; ++f) {
        const float gt = SlowMotionSequence_ScaleTime(1.0f / 60.0f);
        EXPECT_NEAR(gt, 0.1f / 60.0f, 1e-7f) << f;
        game += gt;
        real += 1.0f / 60.0f;
    }
    EXPECT_NEAR(game, real * 0.1f, 1e-5f) << "the game clock advances at the set fraction";
    // The frame that crosses the end is slow only for its part inside the stage.
    const float crossing = SlowMotionSequence_ScaleTime(0.1f);
    // About 0.0167 s of the stage is left: 0.0017 s of game time from it plus 0.0833 s at full
    // speed makes a step near 0.085 s.
    const float inside = 0.5f - real;
    EXPECT_NEAR(crossing, inside * 0.1f + (0.1f - inside), 1e-5f);
    EXPECT_EQ(SlowMotionSequence_IsRunning(), 0) << "the sequence ended";
    EXPECT_FLOAT_EQ(SlowMotionSequence_ScaleTime(1.0f / 60.0f), 1.0f / 60.0f) << "and time runs at 1 again";
}

TEST_F(SlowMotionTest, BadLengthsStartNothingOrAreCutAndAResetStopsIt)
{
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SlowMotionSequence_Start(bad);
        EXPECT_EQ(SlowMotionSequence_IsRunning(), 0) << bad;
    }
    SlowMotionSequence_Start(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(SlowMotionSequence_GetTimeLeft(), SlowMotion_GetTuning().longestSeconds);
    SlowMotionSequence_Clear();
    EXPECT_EQ(SlowMotionSequence_IsRunning(), 0);
    SlowMotionSequence_Start(1.0f);
    // Time left stays at the full 1.0, so a backward step is neither scaled nor allowed to
    // lengthen the stage.
    EXPECT_FLOAT_EQ(SlowMotionSequence_ScaleTime(-0.5f), -0.5f) << "a step that is not forward is left alone";
    EXPECT_FLOAT_EQ(SlowMotionSequence_GetTimeLeft(), 1.0f);
}

TEST_F(SlowMotionTest, TheDirectorStartsTheDefaultSequenceAndStopsIt)
{
    using START = void (*)();
    ASSERT_NE(Director_GetFunction(56)->first, nullptr);
    // The table holds the function under another pointer type; the cast must match its real form,
    // no arguments and no result, for the call to be defined.
    reinterpret_cast<START>(Director_GetFunction(56)->first)();
    EXPECT_FLOAT_EQ(SlowMotionSequence_GetTimeLeft(), SlowMotion_GetTuning().defaultSeconds);
    reinterpret_cast<START>(Director_GetFunction(60)->first)();
    EXPECT_EQ(SlowMotionSequence_IsRunning(), 0);
}

}  // namespace
