// A slow-motion sequence the director starts in the program's own game: the gameplay clock runs
// at a tenth of its speed for the sequence's length, then at full speed again.
#include <gtest/gtest.h>

#include "basketball/code/gametimer.h"
#include "common/code/director/functions.h"
#include "hpl/code/overlay/slowmotion.h"
#include "tests/support/exhibition_fixture.h"

namespace {

class SlowMotionInAGame : public InLivePlay {
public:
    // The gameplay clock's advance over n frames.
    float Advance(int32_t n)
    {
        const float before = TimerRoot_Get()->time;
        for (int32_t i = 0; i < n; ++i) Frame();
        return TimerRoot_Get()->time - before;
    }
};

TEST_F(SlowMotionInAGame, TheDirectorsSequenceSlowsTheGameClockForItsLengthThenItRunsAtOne)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(3));
    const float normal = Advance(30);
    ASSERT_GT(normal, 0.0f) << "the gameplay clock runs in live play";
    using START = void (*)();
    reinterpret_cast<START>(Director_GetFunction(56)->first)();
    ASSERT_EQ(SlowMotionSequence_IsRunning(), 1);
    // The default stage is 2 s of real time: 120 frames of 1/60 s.
    const float slow = Advance(60);
    EXPECT_NEAR(slow, normal * 2.0f * SlowMotion_GetTuning().factor, normal * 0.02f) << "a tenth of the speed";
    Advance(60);
    EXPECT_EQ(SlowMotionSequence_IsRunning(), 0) << "the sequence is over after its length";
    const float after = Advance(30);
    EXPECT_NEAR(after, normal, normal * 0.01f) << "and the clock runs at 1 again";
}

}  // namespace
