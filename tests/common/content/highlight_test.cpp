/*
 * Follows a highlight moment from Highlight_Begin through a pending slot and its timers to a clip
 * save, after which it is a committed reel entry or has been dropped. Frame runs the clock and the
 * registry, which start a save. SettleStore runs the clip store and the file thread, which finish
 * it, so a test that leaves SettleStore out keeps a capture in progress. The reel entry queries
 * cover committed and pending moments alike. The registry, the stores and the recording are shared
 * state, which the fixture rebuilds for each test.
 */
#include "common/code/content/highlight.h"
#include "basketball/code/director/subjects.h"

#include <gtest/gtest.h>

#include "common/code/menus/eventstore.h"
#include "common/code/online/onlinegame.h"
#include "common/code/replay/clipstore.h"
#include "common/code/shell/filethread.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "common/code/roster/rosterpair.h"
#include "tests/support/replay_recording.h"
#include "tests/support/temp_folder.h"
#include "tests/support/front_device.h"

#include <memory>
#include <optional>
#include <string_view>

#include "tests/support/current_reel.h"
#include "tests/support/drill_probe.h"

namespace {

// A player with no game record: his actor query finds none.
alignas(4) uint8_t g_playerBytes[512];
// The bytes start as zero, so the side bits say home until AWAY_FOR_THE_TEST sets them.
GAME_PLAYER* const kPlayer = reinterpret_cast<GAME_PLAYER*>(g_playerBytes);
TEAM_RECORD* const kHome = Game_GetHomeTeam();
TEAM_RECORD* const kAway = Game_GetAwayTeam();
constexpr int32_t kSubject = SUBJECT_REGISTER_PLAYER;

// The player plays for the away side while it lives: his copy's side bits say so.
struct AWAY_FOR_THE_TEST {
    AWAY_FOR_THE_TEST() { kPlayer->copy.word32 |= 1u << GAME_PLAYER_SIDE_SHIFT; }
    // The player is shared by all tests here, so a side bit left set would move the later ones to
    // the away team.
    ~AWAY_FOR_THE_TEST() { kPlayer->copy.word32 &= ~static_cast<uint32_t>(GAME_PLAYER_SIDE_MASK); }
};

class HighlightTest : public ::testing::Test {
protected:
    // Some tests call this again halfway through for a clean start, so it has to cope with what an
    // earlier run left and shuts down before it builds.
    void SetUp() override
    {
        StandIn_Reset();
        EventStore_Reset();
        ClipStore_Shutdown();
        Highlight_Reset();
        // Frees the old recording first; make_unique alone would build the new one while the old
        // one still exists.
        recording.reset();
        recording = std::make_unique<REPLAY_RECORDING>(65536 + ROSTER_PAIR_IMAGE_SIZE);
        // The timers expected in the tests follow from these 6 s, unless a test sets another
        // length.
        SetReplayLength(6.0f);
        // Clips are saved into a "TMP:" of the test's own by the clip store.
        ASSERT_TRUE(tmp.Mount(folder.Path()));
        ASSERT_EQ(ClipStore_Init(Main_GetGameHeap()), 1);
        SettleStore();
        // Subject 4 names the subject register's player.
        Commentary_SetSubjectPlayerEntry(kPlayer);
    }
    void TearDown() override
    {
        // The store saves into the mounted folder, so it is shut down before the folder is
        // unmounted.
        ClipStore_Shutdown();
        tmp.Unmount();
        recording.reset();
        StandIn_Reset();
        EventStore_Reset();
        Subjects_Reset();
    }
    void SetReplayLength(float seconds) { recording->SetLength(seconds); }
    // The clip store's frames until it stands idle with the file thread done.
    void SettleStore()
    {
        for (int32_t i = 0; i < 200; ++i) {
            // Waiting for the file thread first lets the update see its work as finished, so the
            // number of rounds does not depend on disk speed.
            FileThread_WaitIdle();
            ClipStore_Update(1.0f / 60.0f);
            if (ClipStore_IsSettled()) return;  // old files go on being deleted, one a frame
        }
        FAIL() << "the clip store never settled";
    }
    TEMP_FOLDER folder;
    TEST_FRONT_DEVICE tmp;
    std::unique_ptr<REPLAY_RECORDING> recording;
    // One frame: the clock moves on and the registry updates.
    void Frame(float seconds)
    {
        now += seconds;
        // The step is the gap between the clock and now, so the clock lands on the test's own
        // time. It moves before the registry updates, which lets captures and markers use the new
        // time.
        GameClock_Advance(0, now - GameClock_GetElapsed());
        Highlight_Update(seconds);
    }
    // Begins a moment of the type with no delay, captures it and lets its clip save finish.
    void CaptureOne(int32_t type)
    {
        Highlight_Begin(type, kSubject, 1.0f, 0.0f);
        Frame(0.0f);  // advances the pending index, the zero timer captures
        ASSERT_TRUE(Highlight_IsCapturing());
        SettleStore();
        ASSERT_FALSE(Highlight_IsCapturing());
    }
    float now = 0.0f;
};

TEST_F(HighlightTest, AMomentIsCapturedWhenItsDelayHasRunOut)
{
    Highlight_Begin(7, kSubject, 2.0f, 10.0f);
    ASSERT_TRUE(Highlight_AnyPending());
    EXPECT_FLOAT_EQ(Highlight_GetState()->pending[0].captureTimer, 3.5f) << "min(10, 6 - 2.5)";
    EXPECT_FLOAT_EQ(Highlight_GetState()->pending[0].keepTimer, 4.0f);
    // Six steps make 3.0 s, half a second short of the 3.5 s timer. The seventh step reaches it
    // exactly.
    for (int32_t i = 0; i < 6; ++i) Frame(0.5f);
    EXPECT_FALSE(Highlight_IsCapturing()) << "3 s: not yet";
    Frame(0.5f);
    EXPECT_TRUE(Highlight_IsCapturing()) << "3.5 s";
    EXPECT_EQ(ClipStore_IsSettled(), 0) << "its clip save waits in the store";
    EXPECT_EQ(ReelEntry_GetCount(), 1) << "still pending until the clip is saved";

    SettleStore();
    EXPECT_FALSE(Highlight_IsCapturing());
    EXPECT_EQ(ClipStore_IsClipSaved(0), 1) << "clip 0 holds entry 0";
    EXPECT_FALSE(Highlight_AnyPending());
    EXPECT_EQ(ReelEntry_GetCount(), 1);
    EXPECT_TRUE(ReelEntry_IsValid(0));
    EXPECT_EQ(ReelEntry_GetRecord(0)->clip, 1u) << "saved";
    EXPECT_EQ(ReelEntry_GetValue(0), 7);
    EXPECT_EQ(ReelEntry_GetPlayer(0), kPlayer);
    EXPECT_EQ(ReelEntry_GetTeam(0), kHome) << "no director team: the player's side (home)";
    EXPECT_EQ(ReelEntry_CountOfPlayer(kPlayer), 1);
}

TEST_F(HighlightTest, TwoBeginsInOneFrameStartOneMoment)
{
    Highlight_Begin(1, kSubject, 1.0f, 1.0f);
    Highlight_Begin(2, kSubject, 1.0f, 1.0f);
    // A frame of no length closes the slot for new begins without using up the 1 s delay.
    Frame(0.0f);
    EXPECT_EQ(ReelEntry_GetCount(), 1);
    EXPECT_EQ(ReelEntry_GetValue(0), 1);
    Highlight_Begin(3, kSubject, 1.0f, 1.0f);
    EXPECT_EQ(ReelEntry_GetCount(), 2) << "the next frame starts the next one";
}

TEST_F(HighlightTest, MomentsThatCannotStartAreDropped)
{
    // The answer picks how a case is set up: a probe, a running online game, a reel, or for null
    // no subject at all. The last case differs in its replay length only.
    struct Case {
        const char* what;
        const char* answer;
        intptr_t value;
        float replayLength;
    };
    const Case cases[] = {
        {"a drill runs", "Drill_IsActive", 1, 6.0f},
        {"an online game runs", "OnlineGame_IsActive", 1, 6.0f},
        {"a reel plays", "reel", 1, 6.0f},
        {"nothing resolves", nullptr, 0, 6.0f},
        {"too little replay", "", 0, 3.9f},
    };
    for (const Case& c : cases) {
        SetUp();
        SetReplayLength(c.replayLength);
        // Lives for one pass of the loop, so the playing reel does not reach into the next case.
        std::optional<CURRENT_REEL> reel;
        if (c.answer != nullptr && std::string_view(c.answer) == "reel") {
            reel.emplace(HIGHLIGHT_REEL_PLAYING);
        } else if (c.answer == nullptr) {
            Subjects_Reset();
        } else if (std::string_view(c.answer) == "Drill_IsActive") {
            DrillProbe_Set(c.value);
        } else if (std::string_view(c.answer) == "OnlineGame_IsActive") {
            OnlineGame_Begin();
        } else if (*c.answer != 0) {
            StandIn_SetAnswer(c.answer, c.value);
        }
        Highlight_Begin(1, kSubject, 1.0f, 1.0f);
        // A participant added after a refused begin has to be refused too, which the second check
        // below covers.
        Highlight_AddParticipant(1, kSubject, 1.0f);
        Frame(0.0f);
        EXPECT_EQ(ReelEntry_GetCount(), 0) << c.what;
        EXPECT_EQ(Highlight_GetState()->pending[0].body.participantCount, 0) << c.what;
        // SetUp does not stop the drill or the online game, so each case does it before the next
        // one starts.
        DrillProbe_Stop();
        OnlineGame_Clear();
    }
    // The dunk-contest event works with a short replay.
    SetUp();
    // Shorter than the 3.9 s that was refused above, so only the game type and subtype can let
    // this moment start.
    SetReplayLength(3.0f);
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    Highlight_Begin(1, kSubject, 1.0f, 1.0f);
    EXPECT_EQ(ReelEntry_GetCount(), 1);
    GameSettingsTest_BlankGame();
}

TEST_F(HighlightTest, CommittedEntriesComeFirstThenPendingSlotsInOrder)
{
    // Three saved captures take entries 0 to 2. The next two moments wait in slots 3 and 4 with a
    // 3 s delay, so they are still pending when the entries are read.
    for (int32_t type = 1; type <= 3; ++type) CaptureOne(type);
    Highlight_Begin(10, kSubject, 1.0f, 3.0f);  // slot 3
    Frame(0.1f);
    Highlight_Begin(11, kSubject, 1.0f, 3.0f);  // slot 4
    Frame(0.1f);
    EXPECT_EQ(ReelEntry_GetCount(), 5);
    EXPECT_EQ(ReelEntry_CountValid(), 5);
    EXPECT_EQ(ReelEntry_GetValue(2), 3);
    EXPECT_EQ(ReelEntry_GetValue(3), 10);
    EXPECT_EQ(ReelEntry_GetValue(4), 11);
    EXPECT_EQ(ReelEntry_GetRecord(3), &Highlight_GetState()->pending[3].body);
    EXPECT_FALSE(ReelEntry_IsValid(5));
    EXPECT_FALSE(ReelEntry_IsValid(512));
    EXPECT_FALSE(ReelEntry_IsValid(-1));
    // An index that is not valid scores the lowest float, so it loses against any real entry.
    EXPECT_EQ(ReelEntry_GetScore(512), -3.4028235e38f);
}

TEST_F(HighlightTest, ParticipantsAddToTheScoreAndTheirTeamFollowsTheSide)
{
    const AWAY_FOR_THE_TEST away;
    Highlight_Begin(1, kSubject, 2.0f, 1.0f);
    Highlight_AddParticipant(4, kSubject, 0.5f);
    Highlight_AddParticipant(9, kSubject, 0.25f);
    for (int32_t i = 0; i < 20; ++i) Highlight_AddParticipant(1, kSubject, 1.0f);  // past 16 ignored
    EXPECT_EQ(ReelEntry_GetParticipantCount(0), 16);
    EXPECT_EQ(ReelEntry_GetTeam(0), kAway);
    EXPECT_EQ(ReelEntry_GetParticipantTeam(0, 0), kAway);
    EXPECT_EQ(ReelEntry_FindParticipant(0, 9), 1);
    EXPECT_TRUE(ReelEntry_HasParticipant(0, 4));
    EXPECT_FALSE(ReelEntry_HasParticipant(0, 3));
    // Sixteen participants fit. The first two add 0.75, and 14 of the 20 in the loop add 1 each,
    // so the score is 2 + 0.75 + 14 = 16.75.
    EXPECT_FLOAT_EQ(ReelEntry_GetScore(0), 2.0f + 0.5f + 0.25f + 14.0f);

    Frame(0.0f);
    Highlight_AddParticipant(4, kSubject, 100.0f);
    EXPECT_EQ(Highlight_GetState()->pending[1].body.participantCount, 0)
        << "with no moment begun in this frame a participant belongs to none";
}

TEST_F(HighlightTest, The513thCaptureBecomesEntryZeroAndTheOthersStayReadable)
{
    // Capture n has type n % 250 + 1 (types are one byte).
    for (int32_t n = 1; n <= 513; ++n) CaptureOne(n % 250 + 1);
    // Capture 513 has type 14 and replaces capture 1 in entry 0. Entry 1 still holds capture 2
    // with type 3, and entry 511 holds capture 512 with type 13.
    EXPECT_EQ(ReelEntry_GetValue(0), 513 % 250 + 1);
    EXPECT_EQ(ReelEntry_GetValue(1), 2 % 250 + 1);
    EXPECT_EQ(ReelEntry_GetValue(511), 512 % 250 + 1);
    EXPECT_EQ(ReelEntry_GetCount(), 512);
    // The stored count starts over at 1 after the wrap, while ReelEntry_GetCount still reports all
    // 512 entries.
    EXPECT_EQ(Highlight_GetState()->count, 1u);
}

TEST_F(HighlightTest, ASaveThatNeverFinishesDoesNotStopLaterCaptures)
{
    // The store takes the save but runs no frame meanwhile.
    Highlight_Begin(1, kSubject, 1.0f, 0.0f);
    Frame(0.0f);
    ASSERT_TRUE(Highlight_IsCapturing());
    // 31 s pass for the registry while the store gets no update, so the save cannot finish and the
    // capture is given up.
    for (int32_t i = 0; i < 31; ++i) Frame(1.0f);
    EXPECT_FALSE(Highlight_IsCapturing()) << "given up";
    EXPECT_EQ(ReelEntry_GetCount(), 0) << "the moment is dropped";
    // Now the store runs and completes the save. Its answer comes after the moment was dropped and
    // must not add an entry.
    SettleStore();
    EXPECT_EQ(ReelEntry_GetCount(), 0) << "the late answer belongs to nothing";
}

TEST_F(HighlightTest, ASaveTheClipStoreRefusesDropsTheMomentAtOnce)
{
    ClipStore_Shutdown();
    Highlight_Begin(1, kSubject, 1.0f, 0.0f);
    Frame(0.0f);
    EXPECT_FALSE(Highlight_IsCapturing());
    EXPECT_FALSE(Highlight_AnyPending());
    EXPECT_EQ(ReelEntry_GetCount(), 0);

    // With the store running again a capture goes through, so the refusal left nothing behind that
    // blocks later ones.
    ASSERT_EQ(ClipStore_Init(Main_GetGameHeap()), 1);
    SettleStore();
    CaptureOne(9);
    EXPECT_EQ(ReelEntry_GetValue(0), 9);
    EXPECT_EQ(ReelEntry_GetRecord(0)->clip, 1u);
}

TEST_F(HighlightTest, NoReplayBufferMeansNoCaptureStarts)
{
    Highlight_Begin(1, kSubject, 1.0f, 0.0f);
    // Detached after the begin, so the moment is already pending and it is the capture that finds
    // no replay to save.
    Replay_DetachLiveBuffer();
    Frame(0.0f);
    EXPECT_FALSE(Highlight_IsCapturing());
    EXPECT_EQ(ClipStore_GetOperation(), CLIPSTORE_IDLE);
    EXPECT_EQ(ClipStore_GetClipCount(), 0);
}

TEST_F(HighlightTest, KeepTimerGrowsWithTheReplayOrDropsTheMoment)
{
    Highlight_Begin(1, kSubject, 1.0f, 100.0f);
    CURRENT_REEL reel(HIGHLIGHT_REEL_PLAYING);  // blocks the capture
    Frame(0.0f);
    // The replay grows from 6 to 8 s while the moment waits, and that difference of 2 s becomes
    // the new keep time. Without further growth the next 2 s use it up and the moment goes.
    SetReplayLength(8.0f);
    Frame(4.0f);  // keep 4 -> 0: the replay grew by 2, keep 2 more
    EXPECT_TRUE(Highlight_AnyPending());
    EXPECT_FLOAT_EQ(Highlight_GetState()->pending[0].keepTimer, 2.0f);
    Frame(2.0f);
    EXPECT_FALSE(Highlight_AnyPending()) << "dropped";
}

TEST_F(HighlightTest, MarkersOfSettledSituationsAreCopiedIntoTheCapture)
{
    // Long enough for the replay to reach back to the markers set at 1 s when the capture comes at
    // 3 s.
    SetReplayLength(20.0f);
    Frame(1.0f);
    Marker_Begin(1, 2, 3, 4, 5);
    Marker_Begin(1, 2, 3, 9, 5);  // the same situation: ignored
    Marker_Begin(6, 7, 8, 0, 0);
    Frame(1.0f);
    // Begun at 1 s and ended at 2 s, this one lasted 1 s and is left out, so the capture holds a
    // single marker.
    Marker_End(6, 7, 8);  // younger than 1.5 s: forgotten
    Frame(1.0f);
    Highlight_Begin(1, kSubject, 1.0f, 0.0f);
    Frame(0.0f);
    SettleStore();
    ASSERT_EQ(ReelEntry_GetMarkerCount(0), 1);
    const REEL_MARKER* m = ReelEntry_GetMarker(0, 0);
    // The first begin's value; the repeated begin with 9 did not overwrite it.
    EXPECT_EQ(m->d, 4);
    EXPECT_FLOAT_EQ(m->start, 1.0f);
    EXPECT_FLOAT_EQ(m->end, 3.0f) << "an open marker ends at the capture";
    EXPECT_EQ(ReelEntry_FindMarker(0, 1, 2), 0);
    EXPECT_EQ(ReelEntry_FindMarkerByC(0, 1, 3), 0);
    // This search compares the first and third values. 2 is the marker's second value, so it does
    // not match.
    EXPECT_EQ(ReelEntry_FindMarkerByC(0, 1, 2), -1);
    EXPECT_EQ(ReelEntry_GetMarker(0, 1), nullptr);
}

TEST_F(HighlightTest, CaptureAllSavesOneAtATime)
{
    Highlight_Begin(1, kSubject, 1.0f, 3.0f);
    Frame(0.1f);
    Highlight_Begin(2, kSubject, 1.0f, 3.0f);
    Frame(0.1f);
    // Both delays still have most of their 3 s left, but only one save can run, so the second
    // moment has to wait for the first.
    Highlight_CaptureAll();
    EXPECT_TRUE(Highlight_IsCapturing());
    SettleStore();
    // The first save is done, and it takes another registry update to start the second one.
    Frame(0.0f);
    SettleStore();
    EXPECT_EQ(ReelEntry_GetValue(0), 1);
    EXPECT_EQ(ReelEntry_GetValue(1), 2);
    EXPECT_FALSE(Highlight_AnyPending());
}

}  // namespace
