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
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/front_device.h"

namespace {

int32_t OneFrame(float) { return 0; }

class ClipStoreGameTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(tmp.Mount(folder.Path()));
        Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
        StandInGameSettings_Reset();
        InputSync_Init();
        Roster_Init();
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(HEADLESS_GAME::WriteRoster(13));
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
        GameSettings_GetRecord()->playersPerSide = 5;
        GameSettings_GetRecord()->gameSpeed = 0.5f;
        GameLoader_Build();
    }
    void TearDown() override
    {
        if (m_started) {
            Game_Unload();
            GameData_Release();
        }
        Ball_ClearDrawList();
        GameLoader_ReleaseItems();
        Roster_Shutdown();
        InputSync_Shutdown();
        StandInGameSettings_Reset();
        Subjects_Reset();
        Lib_RemoveFrameCallback(Main_OnFrameCallback);
        tmp.Unmount();
        ShellTest::TearDown();
    }
    bool Start(uint32_t seed)
    {
        StandIn_SetAnswer("GameOptions_GetQuarterLength", 1);
        StandIn_SetAnswer("SlowMotionSequence_ScaleTime", StandIn_FloatWord(1.0f / 60.0f));
        GameData_Prepare(nullptr);
        for (int32_t i = 0; i < 1000 && Loader_Update(GameLoader_GetItemTable()) != 1; ++i) Lib_Update();
        Rand_GlobalSeed(seed);
        Game_Start(1, OneFrame);
        if (Game_IsLoaded() != 1) return false;
        m_started = true;
        for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Frame();
        if (Game_GetPhase() != PHASE_TIPOFF) return false;
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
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
    bool m_started = false;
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
