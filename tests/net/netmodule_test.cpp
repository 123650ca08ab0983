/*
 * Checks that the network module starts the socket layer and adds its frame callback on the first
 * start only, and undoes both on the last stop. Starts, stops and callbacks are counted against
 * values taken in SetUp, because the socket layer and the library lists are shared by the whole
 * process.
 */
#include "net/netmodule.h"

#include <gtest/gtest.h>

#include "core/lib.h"
#include "host/net/sockets.h"

namespace {

class NetModule : public ::testing::Test {
protected:
    void SetUp() override {
        Os_NetTestSetStartup(0, 0);
        startsBefore = Os_NetGetStartCount();
        callbacksBefore = Lib_GetFrameCallbacks()->count;
        Net_GetModule()->frameFlag = 0;
    }
    void TearDown() override {
        // Gives back starts left over when a test ends early on a failed assertion, so the next
        // test begins with a use count of 0.
        while (Net_GetModule()->useCount > 0) {
            Net_Stop();
        }
        // Clears the hooks set by Net_InstallModule, or a later Lib_Init would start the network
        // again.
        Lib_SetModuleHooks(LIB_MODULE_NETWORK, nullptr, nullptr);
        Os_NetTestSetStartup(0, 0);
    }
    int32_t startsBefore = 0;
    uint32_t callbacksBefore = 0;
};

TEST_F(NetModule, CountedStartAddsOneFrameCallbackThatRaisesTheFlag) {
    Net_Start();
    Net_Start();
    EXPECT_EQ(Os_NetGetStartCount(), startsBefore + 1) << "only the first start works";
    EXPECT_EQ(Lib_GetFrameCallbacks()->count, callbacksBefore + 1);
    Lib_RunFrameCallbacks();
    EXPECT_EQ(Net_GetFrameFlag(), 1u);
    EXPECT_EQ(Net_GetSecondFlag(), 0u);
    Net_Stop();
    EXPECT_EQ(Lib_GetFrameCallbacks()->count, callbacksBefore + 1) << "one start remains";
    EXPECT_EQ(Os_NetGetStartCount(), startsBefore + 1) << "two starts and one stop leave the layer up";
    Net_Stop();
    EXPECT_EQ(Lib_GetFrameCallbacks()->count, callbacksBefore);
    EXPECT_EQ(Os_NetGetStartCount(), startsBefore);
}

TEST_F(NetModule, WrongVersionOrFailedStartAddsNothingAndStopGivesBackNothing) {
    struct CASE {
        int32_t error;
        uint16_t version;
    };
    // In the first case startup succeeds with an unwanted version and has to be given back; in the
    // second it fails outright. Both must leave the start count unchanged.
    const CASE cases[] = {{0, 0x0101}, {OS_WSASYSNOTREADY, 0}};
    for (const CASE& c : cases) {
        Os_NetTestSetStartup(c.error, c.version);
        Net_Start();
        EXPECT_EQ(Lib_GetFrameCallbacks()->count, callbacksBefore);
        EXPECT_EQ(Os_NetGetStartCount(), startsBefore);
        Os_NetTestSetStartup(0, 0);
        // Someone else's start must survive this module's stop.
        uint16_t granted = 0;
        ASSERT_EQ(Os_NetStartup(OS_NET_VERSION_2_2, &granted), 0);
        Net_Stop();
        EXPECT_EQ(Os_NetGetStartCount(), startsBefore + 1);
        Os_NetCleanup();
    }
}

TEST_F(NetModule, StopWithoutStartDoesNothing) {
    Net_Stop();
    EXPECT_EQ(Net_GetModule()->useCount, 0);
    EXPECT_EQ(Os_NetGetStartCount(), startsBefore);
}

TEST_F(NetModule, LibraryStartRunsTheNetworkSlot) {
    Net_InstallModule();
    ASSERT_EQ(Lib_Init(), 1);
    EXPECT_EQ(Net_GetModule()->useCount, 1);
    EXPECT_EQ(Os_NetGetStartCount(), startsBefore + 1);
    // The update runs the frame callbacks, which raises the flag SetUp cleared.
    Lib_Update();
    EXPECT_EQ(Net_GetModule()->frameFlag, 1u);
    ASSERT_EQ(Lib_Shutdown(), 1);
    EXPECT_EQ(Net_GetModule()->useCount, 0);
    EXPECT_EQ(Os_NetGetStartCount(), startsBefore);
}

}  // namespace
