// The clip store in the game module's own frames: highlights recorded during a computer game are
// saved as temporary clips on the file thread, one numbered file each, and a clip loaded into
// the live block plays its moment while the live block, saved first, comes back byte for byte.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/arena/ballmodels.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/history.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/clipstore.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/filethread.h"
#include "common/code/shell/main.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/random.h"
#include "hpl/code/director/subjects.h"
#include "hpl/code/game/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/module_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/front_device.h"

namespace {

class ClipStoreGameTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        ASSERT_TRUE(tmp.Mount(folder.Path()));
        Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
    }
    void TearDown() override
    {
        StopGame();
        Ball_ClearDrawList();
        Subjects_Reset();
        Lib_RemoveFrameCallback(Main_OnFrameCallback);
        tmp.Unmount();
        ModuleGameTest::TearDown();
    }
    bool Start(uint32_t seed)
    {
        if (!StartLive(seed, [this] { Frame(); })) return false;
        Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
        return true;
    }
    // One program frame: the engine update (the file thread's completions), then the game's.
    void Frame()
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    // The live block with its playback position at the start, and the history image.
    static std::vector<uint8_t> Live()
    {
        ReplayBuffer_SetTime(Replay_GetBuffer(0), 0.0f);
        const auto* b = reinterpret_cast<const uint8_t*>(Replay_GetBlock(0));
        std::vector<uint8_t> out(b, b + Replay_GetBlockSize(0));
        std::vector<uint8_t> history(History_GetImageSize());
        History_ToImage(history.data());
        out.insert(out.end(), history.begin(), history.end());
        return out;
    }

    TEMP_FOLDER folder;
    TEST_FRONT_DEVICE tmp;
};

TEST_F(ClipStoreGameTest, RecordedHighlightsAreSavedAsTemporaryClipsAndALoadedClipGivesTheLiveBlockBack)
{
    ASSERT_TRUE(Start(5));
    ASSERT_EQ(ClipStore_IsInitialised(), 1) << "the game start makes the store";
    GAME_PLAYER* star = GameData_GetPlayers();
    ASSERT_NE(star, nullptr);
    Commentary_SetSubjectPlayerEntry(star);
    // Five seconds of play, then three moments a second apart, each captured half a second on.
    // On a loaded machine the file thread may still be writing (or have a save queued) a second on,
    // and a moment the store cannot take is dropped: each save is let finish before the next moment.
    const auto settle = [this] {
        for (int32_t f = 0; f < 120 && (Highlight_IsCapturing() || ClipStore_IsBusy()); ++f) Frame();
        for (int32_t i = 0; i < 1000 && !ClipStore_IsSettled(); ++i) {
            ClipStore_Wait();
            ClipStore_Update(0.0f);
        }
    };
    for (int32_t f = 0; f < 300; ++f) Frame();
    for (int32_t moment = 0; moment < 3; ++moment) {
        Highlight_Begin(7 + moment, SUBJECT_REGISTER_PLAYER, 1.0f, 0.5f);
        for (int32_t f = 0; f < 60; ++f) Frame();
        settle();
    }
    ASSERT_EQ(ReelEntry_CountValid(), 3);
    EXPECT_EQ(ClipStore_CountSaved(), 3);
    for (int32_t clip = 0; clip < 3; ++clip) {
        char name[32];
        std::snprintf(name, sizeof name, "tr%06d.iff", clip);
        EXPECT_TRUE(folder.Exists(name)) << name;
        EXPECT_EQ(ReelEntry_GetValue(clip), 7 + clip);
        EXPECT_EQ(ClipStore_IsClipAvailable(clip), 1);
    }

    // As an in-game reel does: the live block saved, a clip played from it, the live block back.
    for (int32_t f = 0; f < 30; ++f) Frame();
    const std::vector<uint8_t> live = Live();
    const float liveDuration = ReplayBuffer_GetDuration(Replay_GetBuffer(0));
    ASSERT_EQ(ClipStore_SaveCurrent(0), 1);
    ASSERT_EQ(ClipStore_Load(0, 0, 1), 1);
    const float clipDuration = ReplayBuffer_GetDuration(Replay_GetBuffer(0));
    EXPECT_LT(clipDuration, liveDuration) << "the first clip was saved before the play went on";
    EXPECT_GT(clipDuration, 5.0f) << "the clip holds the play up to its capture";
    EXPECT_NE(Live(), live);
    ASSERT_EQ(ClipStore_RestoreCurrent(0), 1);
    EXPECT_EQ(Live(), live) << "the live block and the history are back byte for byte";
}

}  // namespace
