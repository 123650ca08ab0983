/*
 * Checks how the media service counts its starts and how it shares the library's frame callback
 * table. The first start takes the table and registers the service's work, further starts only
 * raise the count, and the last stop undoes both. A work function that merely counts its calls
 * makes each run visible after Lib_Update. Service and table are global, so each test must balance
 * its starts and stops.
 */
#include "audio/mediaservice.h"

#include <gtest/gtest.h>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"

namespace {

int g_workRuns = 0;
void CountWork(MEDIA_SERVICE*) {
    ++g_workRuns;
}

class MediaService : public ::testing::Test {
protected:
    void SetUp() override {
        Main_SetGameHeapSize(1 << 20);
        g_workRuns = 0;
        MediaService_SetWork(CountWork);
    }
    void TearDown() override { MediaService_SetWork(nullptr); }
};

TEST_F(MediaService, TwoStartsNeedTwoStops) {
    MEDIA_SERVICE* service = MediaService_Get();
    // Other users may hold the table too, so starts are compared with the number found here and
    // not with zero.
    int32_t tableStarts = Lib_GetFrameCallbacks()->starts;
    ASSERT_EQ(MediaService_Start(), 1);
    ASSERT_EQ(MediaService_Start(), 1);
    EXPECT_EQ(service->useCount, 2);
    EXPECT_EQ(Lib_GetFrameCallbacks()->starts, tableStarts + 1) << "only the first start takes the table";
    EXPECT_EQ(service->heap, static_cast<ZQHEAPINTERFACE*>(Main_GetGameHeap()));
    // A list head that points to itself is an empty ring: no players yet.
    EXPECT_EQ(service->players.next, &service->players);
    EXPECT_EQ(service->timeBase % 10000, 0) << "whole milliseconds of 10,000 ticks";
    Lib_Update();
    EXPECT_EQ(g_workRuns, 1) << "the service runs as a frame callback";

    MediaService_Stop();
    Lib_Update();
    EXPECT_EQ(g_workRuns, 2) << "one stop leaves it running";
    MediaService_Stop();
    Lib_Update();
    EXPECT_EQ(g_workRuns, 2) << "the second stop shut it down";
    EXPECT_EQ(Lib_GetFrameCallbacks()->starts, tableStarts);
}

TEST_F(MediaService, StopWithoutStartDoesNothing) {
    int32_t tableStarts = Lib_GetFrameCallbacks()->starts;
    MediaService_Stop();
    EXPECT_EQ(MediaService_Get()->useCount, 0);
    EXPECT_EQ(Lib_GetFrameCallbacks()->starts, tableStarts);
}

// Each N makes a separate function with its own address, which gives the table distinct callbacks
// to hold.
template <int N>
void Filler() {}

TEST_F(MediaService, FullTableRefusesTheStartAndUndoesIt) {
    // The test holds the table itself, so the fillers can be added before the service starts.
    Lib_StartFrameCallbacks();
    LIB_FRAME_CALLBACK fillers[] = {
        Filler<0>,  Filler<1>,  Filler<2>,  Filler<3>,  Filler<4>,  Filler<5>,  Filler<6>,  Filler<7>,
        Filler<8>,  Filler<9>,  Filler<10>, Filler<11>, Filler<12>, Filler<13>, Filler<14>, Filler<15>,
        Filler<16>, Filler<17>, Filler<18>, Filler<19>, Filler<20>, Filler<21>, Filler<22>, Filler<23>,
        Filler<24>, Filler<25>, Filler<26>, Filler<27>, Filler<28>, Filler<29>, Filler<30>, Filler<31>,
    };
    for (LIB_FRAME_CALLBACK f : fillers) {
        ASSERT_EQ(Lib_AddFrameCallback(f, LIB_PLACE_END), 1);
    }
    int32_t tableStarts = Lib_GetFrameCallbacks()->starts;
    // The 32 fillers leave no room for the service's callback. The refused start must give back
    // both its use count and its hold on the table.
    EXPECT_EQ(MediaService_Start(), 0);
    EXPECT_EQ(MediaService_Get()->useCount, 0);
    EXPECT_EQ(Lib_GetFrameCallbacks()->starts, tableStarts);
    for (LIB_FRAME_CALLBACK f : fillers) {
        Lib_RemoveFrameCallback(f);
    }
    Lib_StopFrameCallbacks();
    EXPECT_EQ(MediaService_Start(), 1) << "with room it starts";
    MediaService_Stop();
}

}  // namespace
