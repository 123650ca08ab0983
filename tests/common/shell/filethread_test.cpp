/*
 * Checks the file thread: requests posted to a ring are carried out by one worker, and their
 * completions run on the engine's side, one per update. The fixture mounts the game's devices over
 * a temporary user folder and registers Main_OnFrameCallback, through which Lib_Update runs the
 * completions. A test posts requests, then either steps updates with UpdateUntil or calls
 * FileThread_WaitIdle, and reads what the completions left in g_log. Files are checked on disk
 * under the temporary folder.
 */
#include "common/code/shell/filethread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/code/shell/gamedevices.h"
#include "common/code/shell/main.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "file/file.h"
#include "host/os/keystore.h"
#include "tests/support/file_system_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// One entry per completion in each of the three lists, so the same index in each of them belongs
// to the same request.
struct DONE_LOG {
    std::vector<uintptr_t> users;
    std::vector<uintptr_t> first;
    std::vector<uint32_t> updateOfCompletion;
    // Raised by UpdateUntil before each engine update; it stands still while FileThread_WaitIdle
    // does the waiting.
    uint32_t update = 0;
};
// Global because the completions are plain functions and have no fixture to reach. SetUp replaces
// it with an empty one.
DONE_LOG g_log;

// The completion for create, write, read and close requests; the middle argument is not logged.
// Delete requests complete with two arguments and use Done2.
void Done3(uintptr_t r1, uintptr_t, uintptr_t user) {
    g_log.first.push_back(r1);
    g_log.users.push_back(user);
    g_log.updateOfCompletion.push_back(g_log.update);
}

void Done2(uintptr_t r1, uintptr_t user) {
    g_log.first.push_back(r1);
    g_log.users.push_back(user);
    g_log.updateOfCompletion.push_back(g_log.update);
}

// A fresh user folder with the game's devices mounted, and the shell's completion poll in the
// frame-callback table as the main routine registers it.
class FileThreadTest : public ::testing::Test {
protected:
    // The data folder and key store are redirected, and the remembered folders dropped, before the
    // devices are mounted; otherwise the saves device could be set up on the real user's folder.
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr) savedData_ = old, hadData_ = true;
        setenv("XDG_DATA_HOME", tmp.Path().c_str(), 1);
        Os_TestSetKeyStorePath((tmp / "keystore.txt").c_str());
        Main_ForgetFolders();
        Restart(&MountFileDevices);
        Lib_StartFrameCallbacks();
        ASSERT_EQ(Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END), 1);
        g_log = DONE_LOG{};
        FileThread_Start();
        FileThread_Start();  // a second start keeps the one worker
        ASSERT_EQ(FileThread_IsRunning(), 1);
    }
    void TearDown() override {
        // Comes first, while the frame callback and the devices are still there for the requests
        // that have yet to finish.
        FileThread_WaitIdle();
        Lib_RemoveFrameCallback(Main_OnFrameCallback);
        Lib_StopFrameCallbacks();
        Restart(nullptr);
        Main_ForgetFolders();
        Os_TestSetKeyStorePath(nullptr);
        // A variable that was not set before is removed again, because an empty value is not the
        // same as none.
        if (hadData_) setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    static void Restart(FILE_MOUNT_FUNCTION mount) {
        TestFiles_Restart(mount);
        File_SelectDefaultDevice(FILE_DEVICE_GAME);
    }
    // Engine updates until count completions ran (or 20 s passed: a loaded machine is slow).
    static void UpdateUntil(size_t count) {
        const int64_t end = Time_ReadTicks() + Time_SecondsToTicks(20.0f);
        // When the time runs out this returns with too few completions, and the caller's check on
        // the log then fails.
        while (g_log.users.size() < count && Time_ReadTicks() < end) {
            ++g_log.update;
            Lib_Update();
            Thread_Sleep(1000);
        }
    }
    // Relative to the temporary folder, for use with its ReadFile, WriteFile and Exists.
    std::string SavePath(const std::string& name) const { return "Hoopworks/HoopGame/Saves/" + name; }

    TEMP_FOLDER tmp;
    std::string savedData_;
    bool hadData_ = false;
};

TEST_F(FileThreadTest, CreateWriteAndCloseOfOneHandleCompleteInOrderOnePerUpdate) {
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    ZQFILEDEVICE* saves = File_FindDevice(FILE_DEVICE_SAVES);
    ASSERT_NE(saves, nullptr);
    const char data[] = "hello";
    // The whole chain is posted before the handle is open.
    ASSERT_EQ(FileThread_PostDeviceCreate(saves, &handle, u"chain.dat", u"DAT", Done3, 1), 1);
    // This form accepts a handle that is not open yet, because the create queued ahead of it will
    // have run by the time the worker gets here. FileThread_PostWrite would refuse it.
    ASSERT_EQ(FileThread_PostHandleWrite(0, &handle, data, 0, 0, 5, Done3, 2), 1);
    ASSERT_EQ(FileThread_PostHandleClose(&handle, Done3, 3), 1);
    UpdateUntil(3);
    ASSERT_EQ(g_log.users, (std::vector<uintptr_t>{1, 2, 3}));
    EXPECT_LT(g_log.updateOfCompletion[0], g_log.updateOfCompletion[1]) << "one completion per engine update";
    EXPECT_LT(g_log.updateOfCompletion[1], g_log.updateOfCompletion[2]);
    EXPECT_EQ(g_log.first[0], reinterpret_cast<uintptr_t>(saves)) << "the create names the device it was given";
    EXPECT_NE(g_log.first[1], 0u) << "the write names the device holding the handle";
    EXPECT_EQ(g_log.first[2], g_log.first[1]) << "and so does the close, read before it closed";
    EXPECT_EQ(handle.errorCode, FILE_SUCCESS_CODE);
    EXPECT_EQ(tmp.ReadFile(SavePath("chain.dat")), "hello");
}

// The plain forms chained from their completions, as a caller without the device does it.
ZQFILEHANDLE g_chainHandle;
// Has static storage, because the write is carried out after the completion that posted it has
// returned.
const char g_chainData[] = "abc";
void ChainClosed(uintptr_t, uintptr_t handle, uintptr_t user) { Done3(0, handle, user); }
void ChainWritten(uintptr_t, uintptr_t handle, uintptr_t user) {
    Done3(0, handle, user);
    FileThread_PostClose(reinterpret_cast<ZQFILEHANDLE*>(handle), ChainClosed, 12);
}
// The first link. The write can be posted only now that the create is done and the handle is open;
// ChainWritten then posts the close. The user values 10, 11 and 12 mark the three steps in the
// log.
void ChainCreated(uintptr_t, uintptr_t handle, uintptr_t user) {
    Done3(0, handle, user);
    FileThread_PostWrite(reinterpret_cast<ZQFILEHANDLE*>(handle), g_chainData, 0, 0, 3, ChainWritten, 11);
}

TEST_F(FileThreadTest, ACompletionPostsTheNextStepOfItsChain) {
    FileHandle_Init(&g_chainHandle);
    ASSERT_EQ(FileThread_PostCreateForWrite(&g_chainHandle, u"SAVES:plain.dat", nullptr, ChainCreated, 10), 1);
    // The wait also covers requests that completions post while it runs, so it ends after the
    // close and not after the create.
    FileThread_WaitIdle();
    EXPECT_EQ(g_log.users, (std::vector<uintptr_t>{10, 11, 12}));
    EXPECT_EQ(tmp.ReadFile(SavePath("plain.dat")), "abc");
    EXPECT_EQ(g_chainHandle.mode, FILE_MODE_CLOSED);
}

TEST_F(FileThreadTest, WaitIdleReturnsAtOnceWhenIdleElseAfterTheLastCompletion) {
    FileThread_WaitIdle();
    EXPECT_EQ(FileThread_IsIdle(), 1);
    EXPECT_TRUE(g_log.users.empty());
    for (uintptr_t i = 0; i < 5; ++i) {
        // The file does not exist, and the request still completes: a failed delete is reported
        // like any other.
        ASSERT_EQ(FileThread_PostDelete(u"SAVES:none.dat", Done2, i), 1);
    }
    FileThread_WaitIdle();
    EXPECT_EQ(g_log.users.size(), 5u) << "every completion ran before the wait ended";
    EXPECT_EQ(FileThread_IsIdle(), 1);
}

TEST_F(FileThreadTest, ARequestWithoutCompletionIsDoneAndCompletesNothing) {
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    ASSERT_EQ(FileThread_PostCreateForWrite(&handle, u"SAVES:quiet.dat", nullptr, nullptr, 0), 1);
    // With no completion to log, this wait is how the test knows that the create is done before it
    // posts the close.
    FileThread_WaitIdle();
    ASSERT_EQ(FileThread_PostHandleClose(&handle, nullptr, 0), 1);
    FileThread_WaitIdle();
    EXPECT_TRUE(g_log.users.empty());
    EXPECT_TRUE(tmp.Exists(SavePath("quiet.dat")));
}

TEST_F(FileThreadTest, ADeleteNamesTheDeviceThePathRoutesTo) {
    tmp.MakeFolder("Hoopworks/HoopGame/Saves");
    tmp.WriteFile(SavePath("old.dat"), "x");
    ASSERT_EQ(FileThread_PostDelete(u"SAVES:old.dat", Done2, 7), 1);
    FileThread_WaitIdle();
    ASSERT_EQ(g_log.users, (std::vector<uintptr_t>{7}));
    EXPECT_EQ(g_log.first[0], reinterpret_cast<uintptr_t>(File_FindDevice(FILE_DEVICE_SAVES)));
    EXPECT_FALSE(tmp.Exists(SavePath("old.dat")));
}

TEST_F(FileThreadTest, HandlesThatCannotBeUsedAreRefused) {
    ZQFILEHANDLE closed;
    FileHandle_Init(&closed);
    char buffer[4];
    EXPECT_EQ(FileThread_PostClose(nullptr, Done3, 0), 0);
    // The plain forms want an open handle. The PostHandle forms below are refused here for a null
    // handle only, since they may be queued ahead of the open.
    EXPECT_EQ(FileThread_PostClose(&closed, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostRead(&closed, buffer, 0, 0, 4, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostWrite(&closed, buffer, 0, 0, 4, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostRead(nullptr, buffer, 0, 0, 4, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostHandleClose(nullptr, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostHandleWrite(0, nullptr, buffer, 0, 0, 4, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostHandleRead(0, nullptr, buffer, 0, 4, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostCreateForWrite(nullptr, u"SAVES:a.dat", nullptr, Done3, 0), 0);
    EXPECT_EQ(FileThread_PostDeviceCreate(nullptr, &closed, u"a.dat", nullptr, Done3, 0), 0);
    FileThread_WaitIdle();
    EXPECT_TRUE(g_log.users.empty()) << "nothing was posted";
}

TEST_F(FileThreadTest, APathThatWouldTravelCutIsRefused) {
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    // "SAVES:" and 57 characters: 63 in all, the longest that travels whole.
    std::u16string fits = u"SAVES:" + std::u16string(57, u'a');
    // 76 characters with the prefix, 13 past the limit.
    std::u16string longer = u"SAVES:" + std::u16string(70, u'b');
    EXPECT_EQ(FileThread_PostCreateForWrite(&handle, longer.c_str(), nullptr, Done3, 1), 0);
    EXPECT_EQ(FileThread_PostDelete(longer.c_str(), Done2, 2), 0);
    // The device form takes a name without a prefix, so 64 characters is one too many.
    EXPECT_EQ(FileThread_PostDeviceCreate(File_FindDevice(FILE_DEVICE_SAVES), &handle,
                                          std::u16string(64, u'c').c_str(), nullptr, Done3, 3),
              0);
    EXPECT_EQ(FileThread_PostDelete(nullptr, Done2, 4), 0);
    ASSERT_EQ(FileThread_PostCreateForWrite(&handle, fits.c_str(), nullptr, Done3, 5), 1);
    FileThread_WaitIdle();
    EXPECT_EQ(g_log.users, (std::vector<uintptr_t>{5}));
    EXPECT_EQ(handle.errorCode, FILE_SUCCESS_CODE);
    FileHandle_Close(&handle);
    EXPECT_TRUE(tmp.Exists(SavePath(std::string(57, 'a'))));
    // Cutting the longer path to 63 characters would leave the prefix and 57 letters, which is the
    // name looked for here.
    EXPECT_FALSE(tmp.Exists(SavePath(std::string(57, 'b')))) << "no file under the cut name";
}

TEST_F(FileThreadTest, AFullRingRefusesThePostAndLosesNothingQueued) {
    // No update runs, so the worker holds the first completion and the ring fills behind it.
    ASSERT_EQ(FileThread_PostDelete(u"SAVES:none.dat", Done2, 0), 1);
    // Until the worker has taken the first request, that request still fills a place in the ring
    // and the count below would come out lower.
    while (!FileThread_IsCompletionPending()) {
        Thread_Sleep(100);
    }
    uintptr_t posted = 1;
    while (FileThread_PostDelete(u"SAVES:none.dat", Done2, posted) == 1) {
        ++posted;
        // Ends the test if the ring never refuses a post.
        ASSERT_LT(posted, 200u);
    }
    EXPECT_EQ(posted, 64u) << "the ring takes 63 requests beside the one the worker holds";
    FileThread_WaitIdle();
    ASSERT_EQ(g_log.users.size(), posted) << "every queued request completed, none was overwritten";
    // The user values were handed out as 0 to 63 in the order of posting, so this checks the order
    // as well as the number.
    for (uintptr_t i = 0; i < posted; ++i) {
        EXPECT_EQ(g_log.users[i], i);
    }
}

}  // namespace
