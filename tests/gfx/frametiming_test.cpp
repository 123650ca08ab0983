// The frame-timing recorder's ring and rows, and frame pacing.
#include <gtest/gtest.h>

#include <cstring>

#include "core/ticks.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"

namespace {

TEST(FrameTiming, FreshRecordsCarryNumbersNoRealFrameHas) {
    FRAME_TIMING recorder{};
    FrameTiming_Init(&recorder);
    for (int32_t i = 0; i < FRAME_TIMING_FRAMES; ++i) EXPECT_EQ(recorder.frames[i].frame, 143633 + i);
    // The width is 8 units for each of the 9 letters.
    EXPECT_EQ(recorder.labelWidth, 8 * 9) << "the longest label is \"CpuUpdate\"";
    EXPECT_EQ(recorder.x, 16.0f);
    EXPECT_EQ(recorder.y, 128.0f);
    EXPECT_EQ(recorder.scale, 3.0f);
}

TEST(FrameTiming, ARowBegunTwiceKeepsTheFirstBeginTheLastEndAndThePause) {
    FRAME_TIMING recorder{};
    FrameTiming_Init(&recorder);
    FrameTiming_Stamp(&recorder, 2, 7, 1);
    FrameTiming_Stamp(&recorder, 2, 7, 0);
    const FRAME_TIMING_FRAME* f = FrameTiming_Find(&recorder, 7);
    ASSERT_NE(f, nullptr);
    // These are copies because f points into the live recorder, and the second pair of stamps
    // changes the row.
    int64_t firstBegin = f->rows[2].begin;
    int64_t firstEnd = f->rows[2].end;
    Thread_Sleep(2000);
    FrameTiming_Stamp(&recorder, 2, 7, 1);
    // Read after the second begin and before the second end, so it is a lower bound for the new
    // end.
    int64_t secondBegin = Time_ReadTicks();
    FrameTiming_Stamp(&recorder, 2, 7, 0);
    EXPECT_EQ(f->rows[2].begin, firstBegin);
    EXPECT_GE(f->rows[2].end, secondBegin);
    EXPECT_GT(f->rows[2].paused, 0);
    // The pause runs from the first end to the second begin, so it cannot be longer than the time
    // from the first end to the last one.
    EXPECT_LE(f->rows[2].paused, f->rows[2].end - firstEnd);
    EXPECT_EQ(f->rows[2].flags, FRAME_ROW_BEGUN | FRAME_ROW_ENDED);
    FrameTiming_Stamp(&recorder, 13, 7, 1);  // rows above 12 are ignored
    FrameTiming_Stamp(&recorder, 4, 7, 0);   // an end without a begin stamps nothing
    EXPECT_EQ(f->rows[4].flags, 0u);
}

TEST(FrameTiming, FrameNineReusesTheRecordOfFrameOne) {
    FRAME_TIMING recorder{};
    FrameTiming_Init(&recorder);
    // Eight frames fill the ring, so the next new frame number has to take over an existing
    // record.
    for (int32_t frame = 1; frame <= 8; ++frame) FrameTiming_Stamp(&recorder, 0, frame, 1);
    const FRAME_TIMING_FRAME* one = FrameTiming_Find(&recorder, 1);
    ASSERT_NE(one, nullptr);
    FrameTiming_Stamp(&recorder, 3, 9, 1);
    EXPECT_EQ(FrameTiming_Find(&recorder, 1), nullptr);
    // The pointer one still refers to the same storage, which now belongs to frame 9.
    EXPECT_EQ(FrameTiming_Find(&recorder, 9), one);
    EXPECT_EQ(one->rows[0].flags, 0u) << "the taken record's rows are cleared";
    EXPECT_EQ(one->rows[3].flags, FRAME_ROW_BEGUN);
}

TEST(FramePacing, TheCombinedIntervalIsTheLargestAsked) {
    FramePacing_Init();
    EXPECT_EQ(FramePacing_GetInterval(), 1);
    FramePacing_RequestInterval(3, 2, 0);
    EXPECT_EQ(FramePacing_GetInterval(), 2);
    FramePacing_RequestInterval(5, 1, 1);
    EXPECT_EQ(FramePacing_IsBusy(), 1);
    // A new request under the same number replaces the old one. Number 3 drops from 2 to 1, and as
    // number 5 also asks for 1, the largest is now 1.
    FramePacing_RequestInterval(3, 1, 0);
    EXPECT_EQ(FramePacing_GetInterval(), 1);
    FramePacing_Shutdown();
    // The device is shared, so a callback left registered would stay on it after this test.
    EXPECT_EQ(Gfx_GetDevice()->endFrameCallbacks.count, 0);
}

TEST(FramePacing, FixedRateHoldsFramesWholeSixtiethsApart) {
    FramePacing_Init();
    FramePacing_EnableFixedRate();
    float sixtieth;
    uint32_t bits = 0x3C888889u;
    // Copying the bit pattern gives the exact float to compare with, free of any rounding in a
    // division.
    std::memcpy(&sixtieth, &bits, sizeof(bits));
    EXPECT_EQ(FramePacing_GetFrameTime(), sixtieth) << "exactly 1/60 s";
    FramePacing_RequestInterval(0, 2, 0);
    int64_t start = Time_ReadTicks();
    FramePacing_Wait();  // the first after turning the mode on does not wait
    int64_t afterFirst = Time_ReadTicks();
    EXPECT_LT(afterFirst - start, Time_SecondsToTicks(1.0f / 60.0f));
    FramePacing_Wait();
    int64_t afterSecond = Time_ReadTicks();
    // An interval of 2 means two sixtieths, about 33.3 ms, between the waits; 1 ms is allowed for
    // timer inaccuracy.
    EXPECT_GE(afterSecond - afterFirst, Time_SecondsToTicks(1.0f / 60.0f) * 2 - Time_SecondsToTicks(0.001f));
    FramePacing_DisableFixedRate();
    // Without the fixed rate the frame time comes from the graphics layer again.
    EXPECT_EQ(FramePacing_GetFrameTime(), Gfx_GetFrameTime());
    FramePacing_Shutdown();
}

}  // namespace
