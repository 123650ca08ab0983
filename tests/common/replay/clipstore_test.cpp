// The clip store over a "TMP:" folder of the test's own and the real file thread: clips saved
// and loaded back byte for byte with the event history, the queue of one request, the saved
// live block standing in for a clip never saved, a failing disk, and damaged clip files.
#include "common/code/replay/clipstore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "common/code/menus/eventstore.h"
#include "common/code/shell/filethread.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/maths.h"
#include "common/code/roster/rosterpair.h"
#include "tests/support/replay_recording.h"
#include "tests/support/temp_folder.h"
#include "tests/support/front_device.h"

namespace {

constexpr uint16_t kStreamId = ReplayStreamId('c', 's');
REPLAY_STREAM g_stream = {kStreamId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// One entry for each finished save, in order: 1 when the clip was saved, 0 when it failed. A
// request that is refused adds none.
std::vector<int32_t> g_done;
void Done(int32_t saved) { g_done.push_back(saved); }

class ClipStoreTest : public ::testing::Test {
protected:
    // The folder is mounted before the store starts, since ClipStore_Init returns 0 when there is
    // no "TMP:" device. Settle then runs the store's start-up work to its end, so a test begins
    // with an idle store and a live block that holds 30 frames.
    void SetUp() override
    {
        StandIn_Reset();
        EventStore_Reset();
        g_done.clear();
        ASSERT_TRUE(tmp.Mount(folder.Path()));
        recording = std::make_unique<REPLAY_RECORDING>(96 * 1024 + ROSTER_PAIR_IMAGE_SIZE);
        Record(30, 1);
        ASSERT_GT(Replay_GetBlockSize(0), 0u);
        ASSERT_EQ(ClipStore_Init(Main_GetGameHeap()), 1);
        Settle();
    }
    void TearDown() override
    {
        ClipStore_Shutdown();
        recording.reset();
        tmp.Unmount();
        EventStore_Reset();
        StandIn_Reset();
    }
    // Frames of records and history events, each marked with `mark`.
    void Record(int32_t frames, uint32_t mark)
    {
        for (int32_t f = 0; f < frames; ++f) {
            // The frame number starts from 0 again on each call, so it is the mark that tells one
            // recording from another: the first word of the replay record and the first four bytes
            // of the event's payload.
            const uint32_t words[2] = {mark, static_cast<uint32_t>(f)};
            Replay_WriteRecord(&g_stream, words, sizeof words);
            recording->NextFrame();
            uint8_t payload[44] = {};
            std::memcpy(payload, &mark, 4);
            const EVENT_RECORD r = {1, {nullptr, payload}};
            EventStore_Record(&r);
            GameClock_Advance(1, 1.0f / 60.0f);
        }
    }
    // The store's frames until it stands idle with the file thread done.
    void Settle()
    {
        // Waiting for the file thread before each update lets the store see its last file job
        // finished. The 200 rounds, about 3.3 seconds of store time, keep a stuck store from
        // hanging the run.
        for (int32_t i = 0; i < 200; ++i) {
            FileThread_WaitIdle();
            ClipStore_Update(1.0f / 60.0f);
            if (ClipStore_IsSettled()) return;  // old files go on being deleted, one a frame
        }
        FAIL() << "the store never settled";
    }
    // The live block's bytes and the history image: what a clip must give back.
    std::vector<uint8_t> Live() const
    {
        // The block comes first here and the history after it. A clip file has them the other way
        // round, the history image at offset 0 and the block behind it, as the damaged-file test
        // relies on.
        const auto* b = reinterpret_cast<const uint8_t*>(Replay_GetBlock(0));
        std::vector<uint8_t> out(b, b + Replay_GetBlockSize(0));
        std::vector<uint8_t> history(EventStore_GetBlockSize());
        EventStore_ToImage(history.data());
        out.insert(out.end(), history.begin(), history.end());
        return out;
    }
    std::string ClipPath(int32_t clip) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "tr%06d.iff", clip);
        return folder / name;
    }

    TEMP_FOLDER folder;
    TEST_FRONT_DEVICE tmp;
    std::unique_ptr<REPLAY_RECORDING> recording;
};

TEST_F(ClipStoreTest, ASavedClipLoadsBackTheBlockAndTheHistoryAsTheyWere)
{
    EXPECT_EQ(ClipStore_GetClipStatus(), CLIPSTORE_FILE_NONE) << "no file is made before a save asks for one";
    EXPECT_FALSE(folder.Exists("tr000000.iff"));
    ReplayBuffer_SetTime(Replay_GetBuffer(0), 0.0f);
    const std::vector<uint8_t> saved = Live();
    ASSERT_EQ(ClipStore_RequestSave(Done), 1);
    Settle();
    ASSERT_EQ(g_done, std::vector<int32_t>{1});
    EXPECT_EQ(ClipStore_IsClipSaved(0), 1);
    EXPECT_EQ(ClipStore_IsClipAvailable(0), 1);
    EXPECT_EQ(ClipStore_GetClipCount(), 1);
    EXPECT_TRUE(folder.Exists("tr000000.iff"));
    EXPECT_EQ(folder.ReadFile("tr000000.iff").size(), ClipStore_GetClipSize());
    EXPECT_FALSE(folder.Exists("tr000001.iff")) << "the next clip's file waits for the next save";
    EXPECT_EQ(Live(), saved) << "saving gives the live block back as it was";

    Record(40, 2);
    // Without a difference here the last check would pass even if the load installed nothing.
    ASSERT_NE(Live(), saved);
    // A last argument of 1 makes the load complete before the call returns, so its result can be
    // checked at once; the next test passes 0 and finds the load still running.
    ASSERT_EQ(ClipStore_Load(0, 0, 1), 1);
    EXPECT_EQ(ClipStore_IsLoadOk(), 1);
    EXPECT_EQ(Live(), saved) << "the clip's block and history are installed byte for byte";
}

TEST_F(ClipStoreTest, ASaveWhileALoadRunsIsQueuedAndASecondRequestRefused)
{
    ASSERT_EQ(ClipStore_RequestSave(Done), 1);
    Settle();
    ASSERT_EQ(ClipStore_Load(0, 1, 0), 1);
    ASSERT_EQ(ClipStore_GetOperation(), CLIPSTORE_LOADING);
    EXPECT_EQ(ClipStore_RequestSave(Done), 1) << "queued behind the load";
    EXPECT_EQ(ClipStore_RequestSave(Done), 0) << "one request waits at a time";
    Settle();
    EXPECT_EQ(ClipStore_IsLoadOk(), 1);
    EXPECT_EQ(g_done, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(ClipStore_IsClipSaved(1), 1);
    EXPECT_EQ(ClipStore_CountSaved(), 2);
}

TEST_F(ClipStoreTest, LoadingAClipNeverSavedRestoresTheSavedLiveBlock)
{
    ReplayBuffer_SetTime(Replay_GetBuffer(0), 0.0f);
    const std::vector<uint8_t> live = Live();
    ASSERT_EQ(ClipStore_SaveCurrent(0), 1);
    EXPECT_EQ(ClipStore_IsCurrentSaved(), 1);
    EXPECT_TRUE(folder.Exists("current.tr"));
    Record(20, 3);
    // The return value tells about the clip asked for: it is 0 even though the saved live block
    // was installed.
    EXPECT_EQ(ClipStore_Load(7, 0, 1), 0) << "reel entry 7 is not valid";
    EXPECT_EQ(Live(), live) << "\"TMP:current.tr\" came back in place of the clip";
    EXPECT_EQ(ClipStore_IsCurrentSaved(), 0) << "restored: the live block may be saved again";
}

TEST_F(ClipStoreTest, AFailedWriteMakesTheStoreUnusableAndTheClipNotSaved)
{
    tmp.FailWrites(true);
    ASSERT_EQ(ClipStore_RequestSave(Done), 1);
    Settle();
    EXPECT_EQ(g_done, std::vector<int32_t>{0});
    EXPECT_EQ(ClipStore_GetClipStatus(), CLIPSTORE_FILE_FAILED);
    EXPECT_EQ(ClipStore_IsUsable(), 0);
    EXPECT_EQ(ClipStore_IsClipSaved(0), 0);
    EXPECT_EQ(ClipStore_CountAvailable(), 0);
    tmp.FailWrites(false);
    EXPECT_EQ(ClipStore_RequestSave(Done), 0) << "unusable until the next game";
}

// A damaged clip file is refused whole: the live block and the history stay as they are.
TEST_F(ClipStoreTest, ADamagedClipFileIsRefusedAndChangesNothing)
{
    // Two saves, since clip 0 supplies the good bytes and clip 1 is the one overwritten and
    // loaded. Clip 1 has to count as saved, or the load would fail for that reason and not for the
    // damage.
    ASSERT_EQ(ClipStore_RequestSave(Done), 1);
    Settle();
    ASSERT_EQ(ClipStore_RequestSave(Done), 1);
    Settle();
    const std::string good = folder.ReadFile("tr000000.iff");
    // Also the offset of the replay block in a clip file, as the history image lies in front of
    // it.
    const uint32_t history = EventStore_GetBlockSize();
    struct CASE {
        const char* what;
        // A case with a size only cuts the file. Otherwise 0 stands for the record count, whose
        // place is worked out below, and any other value is the offset of the byte to change.
        uint32_t at;
        uint32_t size;  // 0: as long as the good file
    };
    const CASE cases[] = {
        {"a byte of the replay block", history + 200, 0},
        {"the block's size word", history + 8, 0},
        {"a history record's link", 32 + 16, 0},
        {"the history's count", 0, 0},
        {"a file cut short", 0, history + 100},
    };
    // These frames are in no clip file, so a load that installed even part of one would show in
    // the comparison with live.
    Record(10, 4);
    const std::vector<uint8_t> live = Live();
    for (const CASE& c : cases) {
        std::string bytes = good;
        if (c.size != 0) {
            bytes.resize(c.size);
        } else if (c.at == 0) {
            // The record count lies behind the records, their ring and the type array.
            const uint32_t countAt = 512 * 32 + 512 * 4 + 512 * 4 + 4 * 4;
            // 16,384 + 2,048 + 2,048 + 16 puts the count at offset 20,496. One more than the true
            // count no longer agrees with the records stored.
            bytes[countAt] = static_cast<char>(bytes[countAt] + 1);
        } else {
            bytes[c.at] = static_cast<char>(bytes[c.at] ^ 0x5A);
        }
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written out before the load opens it.
        std::ofstream(ClipPath(1), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(ClipStore_CheckClip(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size())), 0)
            << c.what;
        EXPECT_EQ(ClipStore_Load(1, 0, 1), 0) << c.what;
        EXPECT_EQ(ClipStore_IsLoadOk(), 0) << c.what;
        EXPECT_EQ(Live(), live) << c.what;
        // The next load starts clean.
        ClipStore_Shutdown();
        ASSERT_EQ(ClipStore_Init(Main_GetGameHeap()), 1);
        Settle();
        // Two new saves give clip 1 a good file again for the next case. The copy in live still
        // holds, because a save leaves the live block as it was.
        ASSERT_EQ(ClipStore_RequestSave(Done), 1);
        Settle();
        ASSERT_EQ(ClipStore_RequestSave(Done), 1);
        Settle();
    }
    EXPECT_EQ(ClipStore_CheckClip(reinterpret_cast<const uint8_t*>(good.data()), static_cast<uint32_t>(good.size())), 1);
}

TEST_F(ClipStoreTest, WithoutATemporaryDeviceTheStoreTakesNothing)
{
    ClipStore_Shutdown();
    tmp.Unmount();
    // An engine's own "TMP:" is taken away for this test.
    ZQFILEDEVICE* engineTmp = File_FindDevice(FILE_DEVICE_TMP);
    if (engineTmp != nullptr) File_UnlinkDevice(engineTmp);
    EXPECT_EQ(ClipStore_Init(Main_GetGameHeap()), 0);
    EXPECT_EQ(ClipStore_RequestSave(Done), 0);
    EXPECT_EQ(ClipStore_Load(0, 0, 1), 0);
    ClipStore_Update(0.1f);
    EXPECT_EQ(ClipStore_IsBusy(), 0);
    ClipStore_Shutdown();
    // Put back because the device list is shared by the whole process and later tests may look for
    // the engine's device.
    if (engineTmp != nullptr) FileDeviceList_InsertBefore(&File_GetSystem()->head, engineTmp);
    EXPECT_TRUE(g_done.empty());
}

TEST(ReplayMarkerTest, StartsTimingAtItsPointAndStopsWhenHidden)
{
    ReplayMarker_Reset();
    int subject = 0;
    ReplayMarker_Show(&subject);
    EXPECT_EQ(ReplayMarker_IsShown(), 1);
    ReplayMarker_Update(1.0f);
    // The timer reads -1 until Start, and the full second passed before it does not count: half a
    // second after Start it reads 0.5.
    EXPECT_FLOAT_EQ(ReplayMarker_GetTimer(), -1.0f) << "not started";
    const VECTOR4 point = {1.0f, 2.0f, 3.0f, 1.0f};
    ReplayMarker_Start(&point);
    ReplayMarker_Update(0.5f);
    EXPECT_FLOAT_EQ(ReplayMarker_GetTimer(), 0.5f);
    EXPECT_FLOAT_EQ(ReplayMarker_GetDuration(), 4.0f);
    EXPECT_EQ(ReplayMarker_GetSubject(), &subject);
    ReplayMarker_Hide();
    EXPECT_EQ(ReplayMarker_IsShown(), 0);
    ReplayMarker_Reset();
}

}  // namespace
