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
#include "basketball/code/ballmodels.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/eventstore.h"
#include "common/code/online/inputsync.h"
#include "basketball/code/director/sequences.h"
#include "common/code/director/director.h"
#include "common/code/director/functions.h"
#include "common/code/display/capturesurface.h"
#include "common/code/replay/clipstore.h"
#include "common/code/replay/highlightexport.h"
#include "basketball/code/highlightpackage.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/filethread.h"
#include "common/code/shell/main.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/random.h"
#include "core/thread.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tools/director/scriptwriter.h"
#include "tests/support/module_game.h"
#include "tests/support/script_block.h"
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
    // Moments of a player of the game a second apart after five seconds of play (by default
    // each of another kind), all saved by the file thread before this returns.
    void RecordMoments(int32_t count, GAME_PLAYER* player = nullptr, int32_t type = 0)
    {
        Commentary_SetSubjectPlayerEntry(player != nullptr ? player : GameData_GetPlayers());
        for (int32_t f = 0; f < 300; ++f) Frame();
        for (int32_t moment = 0; moment < count; ++moment) {
            Highlight_Begin(type != 0 ? type : 7 + moment, SUBJECT_REGISTER_PLAYER, 1.0f, 0.5f);
            for (int32_t f = 0; f < 60; ++f) Frame();
            // However slow the disk, each clip is written before the next moment comes.
            for (int32_t i = 0; i < 1000 && (Highlight_IsCapturing() || !ClipStore_IsSettled()); ++i) {
                ClipStore_Wait();
                ClipStore_Update(0.0f);
            }
        }
        ASSERT_EQ(ClipStore_CountSaved(), count);
    }
    // The live block with its playback position at the start, and the history image.
    static std::vector<uint8_t> Live()
    {
        ReplayBuffer_SetTime(Replay_GetBuffer(0), 0.0f);
        const auto* b = reinterpret_cast<const uint8_t*>(Replay_GetBlock(0));
        std::vector<uint8_t> out(b, b + Replay_GetBlockSize(0));
        std::vector<uint8_t> history(EventStore_GetBlockSize());
        EventStore_ToImage(history.data());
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

// The game's highlights in a package: three moments of a player recorded and saved, the
// presentation's package of the game's top plays built at a break by the director's function,
// each clip loaded from its file into the live block and played under the wipes, and the live
// block given back byte for byte once the reel has gone.
TEST_F(ClipStoreGameTest, APackageReelAtABreakPlaysTheSavedClipsWithWipesAndGivesTheLiveBlockBack)
{
    ASSERT_TRUE(Start(9));
    RecordMoments(3);
    Game_SetPhase(PHASE_PERIOD_OVER);
    for (int32_t f = 0; f < 30; ++f) Frame();
    // The director's package function: the mixed package of the game's plays.
    ASSERT_EQ(Director_GetSignatureKind(166), 4u);
    reinterpret_cast<DIRECTOR_KIND_SIGNATURE<4>::Fn>(Director_GetFunction(166)->first)(3);
    ASSERT_EQ(PackageList_GetCount(), 3) << "one play of each kind";
    HIGHLIGHT_REEL* reel = HighlightReel_GetCurrent();
    ASSERT_NE(reel, nullptr);
    ASSERT_EQ(reel, PackageReel_Get());
    // The live game records on until the reel begins and saves the live block.
    for (int32_t f = 0; f < 300 && reel->state == HIGHLIGHT_REEL_WAITING; ++f) Frame();
    ASSERT_GT(reel->state, HIGHLIGHT_REEL_WAITING);
    const std::vector<uint8_t> live = Live();
    std::vector<int32_t> played;
    std::vector<uint8_t> restored;
    bool wiped = false;
    for (int32_t f = 0; f < 3000 && HighlightReel_GetCurrent() != nullptr; ++f) {
        Frame();
        if (HighlightReel_GetCurrent() == nullptr) break;
        if (reel->transition == HighlightReel_GetWipe() && HighlightReel_GetWipe()->IsActive()) wiped = true;
        if (reel->state == HIGHLIGHT_REEL_PLAYING && (played.empty() || played.back() != reel->clipIds[reel->clipIndex]))
            played.push_back(reel->clipIds[reel->clipIndex]);
        // The live block as the reel gave it back, before the game records on.
        if (reel->restored && restored.empty()) restored = Live();
    }
    ASSERT_EQ(HighlightReel_GetCurrent(), nullptr) << "the reel ended";
    EXPECT_EQ(played, (std::vector<int32_t>{0, 1, 2})) << "each clip in time order";
    EXPECT_TRUE(wiped) << "the cuts are covered by the package's wipes";
    EXPECT_EQ(PackageList_GetCount(), 0) << "the package went with its reel";
    EXPECT_EQ(ClipStore_IsCurrentSaved(), 0) << "the saved live block was given back";
    ASSERT_EQ(restored.size(), live.size());
    size_t first = 0;
    while (first < live.size() && restored[first] == live[first]) ++first;
    EXPECT_EQ(first, live.size()) << "the live block and the history are back byte for byte; the first change at "
                                  << first << " (the block has " << Replay_GetBlockSize(0) << " bytes)";
}

// A player's package finds its subject among the game's players: three three-pointers of one
// player make his package, in time order, and nobody else's.
TEST_F(ClipStoreGameTest, APlayerPackageFindsItsSubjectAmongTheGamesPlayers)
{
    ASSERT_TRUE(Start(13));
    GAME_PLAYER* shooter = GameData_GetPlayer(0, 2);
    ASSERT_NE(shooter, nullptr);
    RecordMoments(3, shooter, 10);
    ASSERT_EQ(PackageRule_FindSubject(15), 1);
    EXPECT_EQ(PackageRule_GetSubjectPlayerA(15), shooter);
    EXPECT_EQ(PackageRule_GetSubjectTeam(17), Game_GetHomeTeam()) << "his team's three-pointers";
    EXPECT_EQ(PackageRule_FindSubject(19), 0) << "no player has three dunks";
    ASSERT_EQ(HighlightPackage_Build(15, 2, 20), 3);
    EXPECT_EQ(HighlightPackage_GetPlayerA(), shooter);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(PackageList_GetReelEntry(i), i);
}

// Until the highlight editor drives it, the export runs here as the editor would: the last
// package reel played frame by frame, each drawn frame handed to the export thread, into an AVI
// in memory with one frame for each frame of the reel.
TEST_F(ClipStoreGameTest, TheLastPackageReelExportsAsAMotionJpegFrameForEachOfItsFrames)
{
    ASSERT_TRUE(Start(11));
    RecordMoments(3);
    Game_SetPhase(PHASE_PERIOD_OVER);
    ASSERT_GT(HighlightPackage_Build(3, 2, 0), 0);
    HIGHLIGHT_REEL* reel = PackageReel_Create(nullptr);
    ASSERT_NE(reel, nullptr);
    HighlightPackage_PlayReel();
    // The frame the editor renders: a picture of its own, changing with each frame.
    std::vector<uint32_t> pixels(320 * 180);
    const DISPLAY_CAPTURE_SURFACE surface = {320, 180, 320 * 4, reinterpret_cast<const uint8_t*>(pixels.data())};
    Display_SetCaptureSurface(&surface);
    std::vector<uint8_t> memory(8 << 20);
    HIGHLIGHT_EXPORT_BUFFER_HANDLER out(memory.data(), static_cast<uint32_t>(memory.size()));
    HIGHLIGHT_EXPORT* job = HighlightExport_Create();
    ASSERT_NE(job, nullptr);
    job->mode = HIGHLIGHT_EXPORT_MODE_AVI;
    job->aviOutput = &out;
    ASSERT_EQ(HighlightExport_Start(job, 0), 1);
    int32_t exported = 0;
    for (int32_t f = 0; f < 3000 && HighlightReel_GetCurrent() != nullptr; ++f) {
        while (!HighlightExport_IsFrameDone(job)) Thread_Sleep(1000);
        Frame();
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 7 + f * 13) * 0x010101u;
        if (reel != HighlightReel_GetCurrent() || reel->state != HIGHLIGHT_REEL_PLAYING) continue;
        HighlightExport_CaptureFrame(job);
        ++exported;
    }
    while (!HighlightExport_IsFrameDone(job)) Thread_Sleep(1000);
    HighlightExport_Finish(job);  // and one more frame
    HighlightExport_Destroy();
    Display_SetCaptureSurface(nullptr);
    ASSERT_GT(exported, 30) << "the reel played for a while";
    const uint8_t* b = memory.data();
    auto word = [b](uint32_t at) {
        uint32_t v;
        std::memcpy(&v, b + at, 4);
        return v;
    };
    ASSERT_EQ(std::memcmp(b, "RIFF", 4), 0);
    EXPECT_EQ(word(4), out.length - 8);
    EXPECT_EQ(word(48), static_cast<uint32_t>(exported + 1)) << "a frame for each played frame and the last";
    EXPECT_EQ(word(64), 160u);
    EXPECT_EQ(word(68), 90u);
    uint32_t at = 2048, chunks = 0;
    while (at + 8 <= out.length && std::memcmp(b + at, "00db", 4) == 0) {
        EXPECT_EQ(b[at + 8], 0xFF);
        EXPECT_EQ(b[at + 9], 0xD8) << "each chunk a JPEG image";
        at += 8 + word(at + 4);
        ++chunks;
    }
    EXPECT_EQ(chunks, static_cast<uint32_t>(exported + 1));
    EXPECT_EQ(std::memcmp(b + at, "idx1", 4), 0);
}

// The sample director script opens the halftime show with the package of the game's top plays:
// the show's first state reaches the director, whose rule builds it from the saved clips and
// plays it.
TEST_F(ClipStoreGameTest, TheSampleScriptPlaysTheTopPlaysAsTheHalftimeShowOpens)
{
    Director_Init();
    ASSERT_TRUE(Start(17));
    RecordMoments(3);
    SCRIPT_BLOCK script(DirScript_Write(DirScript_SampleScript()));
    ASSERT_TRUE(script.Register());
    struct UNREGISTER {
        SCRIPT_BLOCK& block;
        ~UNREGISTER() { Director_UnregisterScript(block.Script()); }
    } unregister{script};
    Game_SetPhase(PHASE_PERIOD_OVER);
    Halftime_Start();
    for (int32_t f = 0; f < 5 && HighlightReel_GetCurrent() == nullptr; ++f) Frame();
    ASSERT_NE(HighlightReel_GetCurrent(), nullptr) << "the halftime package plays";
    EXPECT_EQ(HighlightReel_GetCurrent(), PackageReel_Get());
    EXPECT_EQ(HighlightPackage_GetRule(), DIRSCRIPT_PACKAGE_TOP_PLAYS);
    EXPECT_EQ(HighlightReel_GetClipCount(), 3);
    for (int32_t f = 0; f < 3000 && HighlightReel_GetCurrent() != nullptr; ++f) Frame();
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr) << "and ends";
}

}  // namespace
