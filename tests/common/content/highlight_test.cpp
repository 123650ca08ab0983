#include "common/code/content/highlight.h"
#include "hpl/code/director/subjects.h"

#include <gtest/gtest.h>

#include "common/code/menus/history.h"
#include "common/code/standins/camera.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/gamedata.h"
#include "tests/support/replay_recording.h"

#include <memory>

namespace {

// A player with no game record: his actor query finds none.
alignas(4) uint8_t g_playerBytes[512];
GAME_PLAYER* const kPlayer = reinterpret_cast<GAME_PLAYER*>(g_playerBytes);
TEAM_RECORD* const kHome = Game_GetHomeTeam();
TEAM_RECORD* const kAway = Game_GetAwayTeam();
constexpr int32_t kSubject = SUBJECT_REGISTER_PLAYER;

class HighlightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        History_Reset();
        StandInReplay_FinishSave(0);
        Highlight_Reset();
        recording.reset();
        recording = std::make_unique<REPLAY_RECORDING>(65536);
        SetReplayLength(6.0f);
        StandIn_SetAnswer("ReplayClip_RequestSave", 1);  // the replay side takes saves
        // Subject 4 names the subject register's player.
        Commentary_SetSubjectPlayerEntry(kPlayer);
    }
    void TearDown() override
    {
        StandInReplay_FinishSave(0);
        recording.reset();
        StandIn_Reset();
        History_Reset();
        Subjects_Reset();
    }
    void SetReplayLength(float seconds) { recording->SetLength(seconds); }
    std::unique_ptr<REPLAY_RECORDING> recording;
    // One frame: the clock moves on and the registry updates.
    void Frame(float seconds)
    {
        now += seconds;
        History_AdvanceClock(0, now - GameClock_GetElapsed());
        Highlight_Update(seconds);
    }
    // Begins a moment with no delay, captures it and lets the save finish with clip.
    void CaptureOne(uint32_t clip)
    {
        Highlight_Begin(1, kSubject, 1.0f, 0.0f);
        Frame(0.0f);  // advances the pending index, the zero timer captures
        ASSERT_TRUE(Highlight_IsCapturing());
        ASSERT_TRUE(StandInReplay_FinishSave(clip));
    }
    float now = 0.0f;
};

TEST_F(HighlightTest, AMomentIsCapturedWhenItsDelayHasRunOut)
{
    Highlight_Begin(7, kSubject, 2.0f, 10.0f);
    ASSERT_TRUE(Highlight_AnyPending());
    EXPECT_FLOAT_EQ(Highlight_GetState()->pending[0].captureTimer, 3.5f) << "min(10, 6 - 2.5)";
    EXPECT_FLOAT_EQ(Highlight_GetState()->pending[0].keepTimer, 4.0f);
    for (int32_t i = 0; i < 6; ++i) Frame(0.5f);
    EXPECT_FALSE(Highlight_IsCapturing()) << "3 s: not yet";
    Frame(0.5f);
    EXPECT_TRUE(Highlight_IsCapturing()) << "3.5 s";
    EXPECT_EQ(StandIn_CountOf("ReplayClip_RequestSave"), 1u);
    EXPECT_GE(StandIn_IndexOf("ReplayClip_ClearTable"), 0);
    EXPECT_EQ(ReelEntry_GetCount(), 1) << "still pending until the clip is saved";

    ASSERT_TRUE(StandInReplay_FinishSave(42));
    EXPECT_FALSE(Highlight_IsCapturing());
    EXPECT_FALSE(Highlight_AnyPending());
    EXPECT_EQ(ReelEntry_GetCount(), 1);
    EXPECT_TRUE(ReelEntry_IsValid(0));
    EXPECT_EQ(ReelEntry_GetRecord(0)->clip, 42u);
    EXPECT_EQ(ReelEntry_GetValue(0), 7);
    EXPECT_EQ(ReelEntry_GetPlayer(0), kPlayer);
    EXPECT_EQ(ReelEntry_GetTeam(0), kHome) << "no director team: the player's side (home)";
    EXPECT_EQ(ReelEntry_CountOfPlayer(kPlayer), 1);
}

TEST_F(HighlightTest, TwoBeginsInOneFrameStartOneMoment)
{
    Highlight_Begin(1, kSubject, 1.0f, 1.0f);
    Highlight_Begin(2, kSubject, 1.0f, 1.0f);
    Frame(0.0f);
    EXPECT_EQ(ReelEntry_GetCount(), 1);
    EXPECT_EQ(ReelEntry_GetValue(0), 1);
    Highlight_Begin(3, kSubject, 1.0f, 1.0f);
    EXPECT_EQ(ReelEntry_GetCount(), 2) << "the next frame starts the next one";
}

TEST_F(HighlightTest, MomentsThatCannotStartAreDropped)
{
    struct Case {
        const char* what;
        const char* answer;
        intptr_t value;
        float replayLength;
    };
    const Case cases[] = {
        {"a drill runs", "Drill_IsActive", 1, 6.0f},
        {"an online game runs", "OnlineGame_IsActive", 1, 6.0f},
        {"a reel plays", "Reel_IsPlaying", 1, 6.0f},
        {"nothing resolves", nullptr, 0, 6.0f},
        {"too little replay", "", 0, 3.9f},
    };
    for (const Case& c : cases) {
        SetUp();
        SetReplayLength(c.replayLength);
        if (c.answer == nullptr) {
            Subjects_Reset();
        } else if (*c.answer != 0) {
            StandIn_SetAnswer(c.answer, c.value);
        }
        Highlight_Begin(1, kSubject, 1.0f, 1.0f);
        Highlight_AddParticipant(1, kSubject, 1.0f);
        Frame(0.0f);
        EXPECT_EQ(ReelEntry_GetCount(), 0) << c.what;
        EXPECT_EQ(Highlight_GetState()->pending[0].body.participantCount, 0) << c.what;
    }
    // The dunk-contest event works with a short replay.
    SetUp();
    SetReplayLength(3.0f);
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    Highlight_Begin(1, kSubject, 1.0f, 1.0f);
    EXPECT_EQ(ReelEntry_GetCount(), 1);
    StandInGameSettings_Reset();
}

TEST_F(HighlightTest, CommittedEntriesComeFirstThenPendingSlotsInOrder)
{
    for (uint32_t clip = 1; clip <= 3; ++clip) CaptureOne(clip);
    Highlight_Begin(10, kSubject, 1.0f, 3.0f);  // slot 3
    Frame(0.1f);
    Highlight_Begin(11, kSubject, 1.0f, 3.0f);  // slot 4
    Frame(0.1f);
    EXPECT_EQ(ReelEntry_GetCount(), 5);
    EXPECT_EQ(ReelEntry_CountValid(), 5);
    EXPECT_EQ(ReelEntry_GetRecord(2)->clip, 3u);
    EXPECT_EQ(ReelEntry_GetValue(3), 10);
    EXPECT_EQ(ReelEntry_GetValue(4), 11);
    EXPECT_EQ(ReelEntry_GetRecord(3), &Highlight_GetState()->pending[3].body);
    EXPECT_FALSE(ReelEntry_IsValid(5));
    EXPECT_FALSE(ReelEntry_IsValid(512));
    EXPECT_FALSE(ReelEntry_IsValid(-1));
    EXPECT_EQ(ReelEntry_GetScore(512), -3.4028235e38f);
}

TEST_F(HighlightTest, ParticipantsAddToTheScoreAndTheirTeamFollowsTheSide)
{
    StandIn_SetAnswer("Player_GetSideBits", 1);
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
    EXPECT_FLOAT_EQ(ReelEntry_GetScore(0), 2.0f + 0.5f + 0.25f + 14.0f);

    Frame(0.0f);
    Highlight_AddParticipant(4, kSubject, 100.0f);
    EXPECT_EQ(Highlight_GetState()->pending[1].body.participantCount, 0)
        << "with no moment begun in this frame a participant belongs to none";
}

TEST_F(HighlightTest, The513thCaptureBecomesEntryZeroAndTheOthersStayReadable)
{
    for (uint32_t clip = 1; clip <= 513; ++clip) CaptureOne(clip);
    EXPECT_EQ(ReelEntry_GetRecord(0)->clip, 513u);
    EXPECT_EQ(ReelEntry_GetRecord(1)->clip, 2u);
    EXPECT_EQ(ReelEntry_GetRecord(511)->clip, 512u);
    EXPECT_EQ(ReelEntry_GetCount(), 512);
    EXPECT_EQ(Highlight_GetState()->count, 1u);
}

TEST_F(HighlightTest, ASaveTheReplaySideNeverTakesDoesNotStopLaterCaptures)
{
    StandIn_SetAnswer("ReplayClip_RequestSave", 0);
    Highlight_Begin(1, kSubject, 1.0f, 0.0f);
    Frame(0.0f);
    ASSERT_TRUE(Highlight_IsCapturing());
    for (int32_t i = 0; i < 31; ++i) Frame(1.0f);
    EXPECT_FALSE(Highlight_IsCapturing()) << "given up";
    EXPECT_EQ(ReelEntry_GetCount(), 0) << "the moment is dropped";

    StandIn_SetAnswer("ReplayClip_RequestSave", 1);
    CaptureOne(9);
    EXPECT_EQ(ReelEntry_GetRecord(0)->clip, 9u);
}

TEST_F(HighlightTest, NoReplayBufferMeansNoCaptureStarts)
{
    Highlight_Begin(1, kSubject, 1.0f, 0.0f);
    Replay_DetachLiveBuffer();
    Frame(0.0f);
    EXPECT_FALSE(Highlight_IsCapturing());
    EXPECT_EQ(StandIn_CountOf("ReplayClip_RequestSave"), 0u);
}

TEST_F(HighlightTest, KeepTimerGrowsWithTheReplayOrDropsTheMoment)
{
    Highlight_Begin(1, kSubject, 1.0f, 100.0f);
    StandIn_SetAnswer("Reel_IsPlaying", 1);  // blocks the capture
    Frame(0.0f);
    SetReplayLength(8.0f);
    Frame(4.0f);  // keep 4 -> 0: the replay grew by 2, keep 2 more
    EXPECT_TRUE(Highlight_AnyPending());
    EXPECT_FLOAT_EQ(Highlight_GetState()->pending[0].keepTimer, 2.0f);
    Frame(2.0f);
    EXPECT_FALSE(Highlight_AnyPending()) << "dropped";
}

TEST_F(HighlightTest, MarkersOfSettledSituationsAreCopiedIntoTheCapture)
{
    SetReplayLength(20.0f);
    Frame(1.0f);
    Marker_Begin(1, 2, 3, 4, 5);
    Marker_Begin(1, 2, 3, 9, 5);  // the same situation: ignored
    Marker_Begin(6, 7, 8, 0, 0);
    Frame(1.0f);
    Marker_End(6, 7, 8);  // younger than 1.5 s: forgotten
    Frame(1.0f);
    Highlight_Begin(1, kSubject, 1.0f, 0.0f);
    Frame(0.0f);
    ASSERT_TRUE(StandInReplay_FinishSave(3));
    ASSERT_EQ(ReelEntry_GetMarkerCount(0), 1);
    const REEL_MARKER* m = ReelEntry_GetMarker(0, 0);
    EXPECT_EQ(m->d, 4);
    EXPECT_FLOAT_EQ(m->start, 1.0f);
    EXPECT_FLOAT_EQ(m->end, 3.0f) << "an open marker ends at the capture";
    EXPECT_EQ(ReelEntry_FindMarker(0, 1, 2), 0);
    EXPECT_EQ(ReelEntry_FindMarkerByC(0, 1, 3), 0);
    EXPECT_EQ(ReelEntry_FindMarkerByC(0, 1, 2), -1);
    EXPECT_EQ(ReelEntry_GetMarker(0, 1), nullptr);
}

TEST_F(HighlightTest, CaptureAllSavesOneAtATime)
{
    Highlight_Begin(1, kSubject, 1.0f, 3.0f);
    Frame(0.1f);
    Highlight_Begin(2, kSubject, 1.0f, 3.0f);
    Frame(0.1f);
    Highlight_CaptureAll();
    EXPECT_TRUE(Highlight_IsCapturing());
    ASSERT_TRUE(StandInReplay_FinishSave(1));
    Frame(0.0f);
    ASSERT_TRUE(StandInReplay_FinishSave(2));
    EXPECT_EQ(ReelEntry_GetValue(0), 1);
    EXPECT_EQ(ReelEntry_GetValue(1), 2);
    EXPECT_FALSE(Highlight_AnyPending());
}

}  // namespace
