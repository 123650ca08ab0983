// Highlight reels: the two transitions' timing, a reel's clip list and states over the clip
// store, its stops, the instant action replay's refusal of a short buffer, and the director's
// replay, which exists once and is gone when its reel ends.
#include "gfx/device.h"
#include "common/code/replay/highlightreel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <new>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/gamestate.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameraposition.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "common/code/menus/menucontroller.h"
#include "tests/support/current_reel.h"
#include "tests/support/replay_recording.h"

namespace {

// The set-up and tear-down mirror each other: the reel system is reset before the camera starts
// and shut down before the camera stops. A test may therefore return early from a failed ASSERT
// with a reel still current, and the next test still begins without one.
class ReelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        HighlightReel_ResetSystem();
        Camera_Start();  // reels push and pop slots of a running camera system
    }
    void TearDown() override
    {
        // The reels go first, while the camera system is still running, because ending a reel can
        // pop a camera slot. The loop after it pops whatever slots remain above index 0, and only
        // then is the camera stopped.
        HighlightReel_ShutdownSystem();
        while (Camera_GetCurrentIndex() > 0) Camera_PopSlot();
        Camera_Stop();
        StandIn_Reset();
    }
    // A reel of the base kind over a clip store without a game (idle, no load failed).
    static HIGHLIGHT_REEL* NewReel()
    {
        // The reel is built by placement new in the game heap, and no test frees it. Once it is
        // stopped or aborted, the reel module deletes it, so a pointer returned from here must not
        // be followed after that.
        void* memory = Main_GetGameHeap()->Alloc(sizeof(HIGHLIGHT_REEL), 16, 0, u"test", __LINE__);
        return new (memory) HIGHLIGHT_REEL();
    }
    static void Run(int32_t frames, float dt = 1.0f / 60.0f)
    {
        // The count is an upper limit: the loop also ends as soon as no reel is current, so a reel
        // that finishes early is not updated again.
        for (int32_t i = 0; i < frames && HighlightReel_GetCurrent() != nullptr; ++i) HighlightReel_UpdateCurrent(dt);
    }
};

TEST_F(ReelTest, AFadeCoversAtHalfItsDurationAndClearsAfterItsHold)
{
    // The expected times follow from the first two numbers of a row: covered is duration / 2 and
    // cleared is duration + hold. For the default that is 0.8 / 2 = 0.4 s and 0.8 + 0.4 = 1.2 s.
    const struct {
        uint32_t colour;
        float duration, hold;
        float covered, cleared;
        uint32_t alpha;
    } fades[] = {
        {0x96FFFFFFu, 0.5f, 0.0f, 0.25f, 0.5f, 0x96u},  // the package reel's flash
        {0xFF000000u, 0.8f, 0.4f, 0.4f, 1.2f, 0xFFu},   // the default
    };
    HIGHLIGHT_FADE* fade = HighlightReel_GetFade();
    for (const auto& c : fades) {
        fade->Reset();
        fade->colour = c.colour;
        fade->duration = c.duration;
        fade->hold = c.hold;
        EXPECT_EQ(fade->IsActive(), 0);
        fade->Start();
        uint32_t most = 0;
        float coveredAt = -1.0f, clearedAt = -1.0f;
        // The 201 samples run from 0 to 2.00 s, past the later of the two clearing times, 1.2 s.
        for (int32_t step = 0; step <= 200; ++step) {
            const float t = static_cast<float>(step) * 0.01f;
            // The elapsed time is written directly instead of being stepped by updates, so each
            // sample depends on t alone and no frame time adds up.
            fade->elapsed = t;
            // The top byte of the colour is its alpha. The fade may change only that byte; the
            // lower three must stay equal to the colour that was set.
            most = std::max(most, fade->DrawnColour() >> 24);
            EXPECT_EQ(fade->DrawnColour() & 0x00FFFFFFu, c.colour & 0x00FFFFFFu);
            // A value of -1 means not seen yet, so only the first sample that passes is kept. If
            // the fade never gets there, the -1 remains and the comparison after the loop fails.
            if (coveredAt < 0.0f && fade->ReachedMidpoint()) coveredAt = t;
            if (clearedAt < 0.0f && fade->IsFinished()) clearedAt = t;
        }
        EXPECT_NEAR(coveredAt, c.covered, 0.0101f) << std::hex << c.colour;  // sampled every 0.01 s
        EXPECT_NEAR(clearedAt, c.cleared, 0.0101f) << std::hex << c.colour;
        // Equality also demands that full alpha is reached, not merely never exceeded. Both
        // midpoints fall on a sample, 0.25 s on step 25 and 0.4 s on step 40.
        EXPECT_EQ(most, c.alpha) << "never more opaque than the colour's alpha";
        EXPECT_FLOAT_EQ(fade->MidpointTime(), c.duration * 0.5f);
        EXPECT_FLOAT_EQ(fade->Duration(), c.duration + c.hold);
    }
    HIGHLIGHT_WIPE* wipe = HighlightReel_GetWipe();
    wipe->Reset();
    EXPECT_EQ(wipe->ReachedMidpoint(), 0) << "not before it starts";
    wipe->Start();
    EXPECT_EQ(wipe->ReachedMidpoint(), 1) << "a wipe without a resource is at its midpoint at once";
    EXPECT_EQ(wipe->IsFinished(), 1);
    EXPECT_FLOAT_EQ(wipe->Duration(), 0.0f);
    EXPECT_FLOAT_EQ(wipe->MidpointTime(), 0.0f);
    HighlightReel_ResetSystem();
    EXPECT_EQ(fade->colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(fade->duration, 0.8f);
    EXPECT_EQ(wipe->IsActive(), 0);
}

TEST_F(ReelTest, AReelHoldsSixteenClipsAndItsIndexStaysInTheList)
{
    HIGHLIGHT_REEL* reel = NewReel();
    EXPECT_EQ(HighlightReel_GetCurrent(), reel);
    EXPECT_EQ(reel->state, HIGHLIGHT_REEL_WAITING);
    // The ids are 100 to 116. The first sixteen fill places 0 to 15, so place 15 holds 115, and
    // 116 is the one dropped.
    for (int32_t i = 0; i < 17; ++i) HighlightReel_AddClip(reel, 100 + i);
    EXPECT_EQ(HighlightReel_GetClipCount(), 16) << "a 17th clip is ignored";
    EXPECT_EQ(HighlightReel_GetClipAt(15), 115);
    EXPECT_EQ(HighlightReel_GetClipAt(16), -1);
    reel->clipIndex = 16;  // past the last EndClip
    EXPECT_EQ(HighlightReel_GetClipIndex(), 15);
    reel->clipIndex = 0;
    // The state is set by hand, and the count is cut to 2 so that the list has room. The refusal
    // of clip 7 then comes from the opening state and not from a full list.
    reel->state = HIGHLIGHT_REEL_OPENING;
    reel->clipCount = 2;
    HighlightReel_AddClip(reel, 7);
    EXPECT_EQ(HighlightReel_GetClipCount(), 2) << "clips added while opening are ignored";
    // The argument chooses the kind of stop: 0 asks for a graceful one, which an opening reel
    // refuses without changing state, and 1 forces it.
    EXPECT_EQ(reel->Stop(0), 0) << "a graceful stop while opening is refused";
    EXPECT_EQ(reel->state, HIGHLIGHT_REEL_OPENING);
    EXPECT_EQ(HighlightReel_GetStatus(), 1);
    EXPECT_EQ(reel->Stop(1), 1);
    EXPECT_EQ(HighlightReel_GetStatus(), 2) << "stopped";
    // Stop only marks the reel, which stays current until the next update deletes it. A step of 0
    // is enough for that, and from here on the local pointer is stale.
    HighlightReel_UpdateCurrent(0.0f);
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr) << "a stopped reel is deleted";
    EXPECT_EQ(HighlightReel_GetClipIndex(), -1);
}

TEST_F(ReelTest, AReelWithoutPlayWithinTwentySecondsOrWithoutClipsAborts)
{
    // A reel with a clip is given 20 s to be told to play, an empty one only 2 s. Each limit is
    // bracketed by a time just before and just after it, because t is summed from steps of 0.1 s
    // and is not exact.
    const struct {
        int32_t clips;
        float before, after;  // seconds: still there, then gone
    } cases[] = {{1, 19.9f, 20.2f}, {0, 1.9f, 2.2f}};
    for (const auto& c : cases) {
        HIGHLIGHT_REEL* reel = NewReel();
        for (int32_t i = 0; i < c.clips; ++i) HighlightReel_AddClip(reel, i);
        float t = 0.0f;
        for (; t < c.before; t += 0.1f) HighlightReel_UpdateCurrent(0.1f);
        ASSERT_EQ(HighlightReel_GetCurrent(), reel) << c.clips;
        if (c.clips > 0) {
            EXPECT_EQ(reel->state, HIGHLIGHT_REEL_READY) << "the clip loaded; the reel waits for Play";
        }
        // The same t carries on from the loop above, so the reel's total age is what is measured.
        // Updates may continue after the reel has gone, which must do no harm.
        for (; t < c.after; t += 0.1f) HighlightReel_UpdateCurrent(0.1f);
        EXPECT_EQ(HighlightReel_GetCurrent(), nullptr) << c.clips << " clips: aborted and deleted";
    }
}

TEST_F(ReelTest, ALoopingReelPushesTheCameraOnItsFirstPassOnly)
{
    REPLAY_RECORDING recording(1 << 20);
    recording.SetLength(2.0f);
    HIGHLIGHT_REEL* reel = NewReel();
    HighlightReel_AddClip(reel, 0);
    HighlightReel_AddClip(reel, 1);
    reel->loop = 1;
    HighlightReel_Play(reel);
    // The index is read after Play but before the first update, so a slot pushed while the reel
    // opens or plays shows up as base + 1.
    const int32_t base = Camera_GetCurrentIndex();
    int32_t pushedAtLoop = -1;
    // The limit of 2000 updates, about 67 s of reel time, makes a reel that never loops fail the
    // test instead of hanging it.
    for (int32_t i = 0; i < 2000 && reel->loopCount < 2; ++i) {
        HighlightReel_UpdateCurrent(1.0f / 30.0f);
        // The index is taken once, in the first playing update of the second pass. Together with
        // the check after the loop, it shows that one push serves the whole reel and does not
        // recur with each pass.
        if (reel->loopCount == 1 && pushedAtLoop < 0 && reel->state == HIGHLIGHT_REEL_PLAYING) pushedAtLoop = Camera_GetCurrentIndex();
    }
    EXPECT_EQ(reel->loopCount, 2);
    EXPECT_EQ(pushedAtLoop, base + 1) << "one slot pushed for the reel";
    EXPECT_EQ(Camera_GetCurrentIndex(), base + 1) << "not again on the second pass";
    // Unlike Stop on the reel itself, this leaves no current reel by the time it returns, with no
    // update needed in between.
    HighlightReel_StopCurrent();
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr);
}

// A clip of a plain reel plays from where the court says its entry starts to where it ends; without
// the court's times it plays the whole buffer.
TEST_F(ReelTest, AClipPlaysBetweenItsEntrysTimesOrTheWholeBufferWithoutThem)
{
    REPLAY_RECORDING recording(1 << 20);
    recording.SetLength(4.0f);
    HIGHLIGHT_REEL_SLOTS* slots = HighlightReel_GetSlots();
    const HIGHLIGHT_REEL_SLOTS saved = *slots;
    const struct {
        float (*start)(int32_t);
        float (*end)(int32_t);
        // The lambdas capture nothing, so they convert to the plain function pointers of the
        // slots. Only entry 3 gets 1.0 to 2.5 s; any other number would give 0 to 4 s, so passing
        // the wrong entry would show in the result.
        float from, to;
    } cases[] = {{[](int32_t entry) { return entry == 3 ? 1.0f : 0.0f; }, [](int32_t entry) { return entry == 3 ? 2.5f : 4.0f; }, 1.0f, 2.5f},
                 {nullptr, nullptr, 0.0f, 4.0f}};
    for (const auto& c : cases) {
        slots->clipStart = c.start;
        slots->clipEnd = c.end;
        HIGHLIGHT_REEL* reel = NewReel();
        HighlightReel_AddClip(reel, 3);
        HighlightReel_Play(reel);
        // Play does not put the reel in the playing state at once. It is updated until it gets
        // there, for at most 600 steps or 10 s.
        for (int32_t i = 0; i < 600 && reel->state != HIGHLIGHT_REEL_PLAYING; ++i) HighlightReel_UpdateCurrent(1.0f / 60.0f);
        ASSERT_EQ(reel->state, HIGHLIGHT_REEL_PLAYING);
        EXPECT_NEAR(reel->clipStart, c.from, 1e-4f);
        EXPECT_NEAR(reel->clipEnd, c.to, 0.05f);
        HighlightReel_StopCurrent();
    }
    *slots = saved;
}

// A viewer steps the playing reel's camera through its 16 angles and round again: angle n looks from
// broadcast position n - 1, angle 0 from the position the reel judges best, and the angle holds
// into the reel's next clip.
TEST_F(ReelTest, TheCameraAngleStepsThroughSixteenAnglesAndHoldsIntoTheNextClip)
{
    EXPECT_EQ(HighlightReel_GetAngle(), 0) << "no reel: angle 0";
    HighlightReel_NextAngle();  // no reel: nothing to step
    REPLAY_RECORDING recording(1 << 20);
    recording.SetLength(2.0f);
    HIGHLIGHT_REEL* reel = NewReel();
    EXPECT_EQ(reel->angle, 0);
    HighlightReel_AddClip(reel, 0);
    HighlightReel_AddClip(reel, 1);
    // Looping keeps the reel alive past its second clip, so the later waits for a clip change and
    // for play cannot run into the reel's end.
    reel->loop = 1;
    HighlightReel_Play(reel);
    for (int32_t i = 0; i < 600 && reel->state != HIGHLIGHT_REEL_PLAYING; ++i) HighlightReel_UpdateCurrent(1.0f / 30.0f);
    ASSERT_EQ(reel->state, HIGHLIGHT_REEL_PLAYING);
    CAMERA_SLOT* slot = Camera_GetCurrentSlot();
    ASSERT_NE(slot, nullptr);
    // The reel's own choice has to be read while the angle is still 0, since the first step
    // overwrites the index.
    const int32_t best = slot->position.broadcast.index;
    for (int32_t step = 1; step <= HIGHLIGHT_REEL_ANGLES; ++step) {
        HighlightReel_NextAngle();
        // Steps 1 to 15 give angles 1 to 15 and positions 0 to 14. Step 16 wraps to angle 0 and
        // must bring back the position saved in best, not -1.
        const int32_t angle = step % HIGHLIGHT_REEL_ANGLES;
        EXPECT_EQ(HighlightReel_GetAngle(), angle);
        EXPECT_EQ(slot->position.mode, CAMERA_POSITION_BROADCAST) << step;
        EXPECT_EQ(slot->position.broadcast.index, angle == 0 ? best : angle - 1) << "angle " << angle;
    }
    HighlightReel_NextAngle();
    HighlightReel_NextAngle();
    ASSERT_EQ(HighlightReel_GetAngle(), 2);
    // Angle 2 means position 1, and that is what the next clip is checked for. The change of clip
    // index is awaited first, then the playing state, because the new clip has to start before its
    // camera can be judged.
    const int32_t clip = reel->clipIndex;
    for (int32_t i = 0; i < 600 && reel->clipIndex == clip; ++i) HighlightReel_UpdateCurrent(1.0f / 30.0f);
    ASSERT_NE(reel->clipIndex, clip);
    for (int32_t i = 0; i < 600 && reel->state != HIGHLIGHT_REEL_PLAYING; ++i) HighlightReel_UpdateCurrent(1.0f / 30.0f);
    EXPECT_EQ(Camera_GetCurrentSlot()->position.broadcast.index, 1) << "the next clip starts from the chosen angle";
    HighlightReel_FirstAngle();
    EXPECT_EQ(HighlightReel_GetAngle(), 0);
    HighlightReel_StopCurrent();
}

TEST_F(ReelTest, AnActionReplayOverLessThanThreeSecondsStopsInItsConstructor)
{
    REPLAY_RECORDING recording(1 << 20);
    recording.SetLength(2.5f);
    // The result has three values: 2 when the replay could not run, 1 when the caller is to wait
    // until it plays, and 0 when it started and no wait was asked for.
    EXPECT_EQ(DirectorReplay_Start(1, 0), 2) << "the sequence is aborted";
    EXPECT_EQ(DirectorReplay_Get(), nullptr) << "the stopped replay is gone at once";
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr);
    // This is not a yes or no: 2 says there is no director replay, while a replay that is playing
    // gives 0.
    EXPECT_EQ(DirectorReplay_IsRunning(), 2);
    EXPECT_EQ(DirectorReplay_Stop(1), 0);
    // A plain action replay stops in its constructor and waits for the reel module to delete it.
    void* memory = Main_GetGameHeap()->Alloc(sizeof(ACTION_REPLAY), 16, 0, u"test", __LINE__);
    // Unlike the director's replay above, this one stays current after stopping itself. It can
    // therefore still be inspected, and offered a clip, until the update below removes it.
    auto* replay = new (memory) ACTION_REPLAY();
    EXPECT_EQ(replay->state, HIGHLIGHT_REEL_STOPPED);
    HighlightReel_AddLatestClip(replay, 1);
    EXPECT_EQ(replay->clipCount, 0) << "a stopped replay takes no clip";
    HighlightReel_UpdateCurrent(0.0f);
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr);
}

TEST_F(ReelTest, ANewDirectorReplayEndsTheReelBeforeIt)
{
    REPLAY_RECORDING recording(1 << 20);
    recording.SetLength(4.0f);
    ASSERT_EQ(DirectorReplay_Start(1, 1), 1) << "waits until it plays";
    HIGHLIGHT_REEL* first = DirectorReplay_Get();
    // A few updates are enough, since the opening wipe has no resource and so reaches its midpoint
    // at once.
    Run(3);
    ASSERT_EQ(first->state, HIGHLIGHT_REEL_PLAYING);
    EXPECT_EQ(DirectorReplay_IsRunning(), 0);
    // Each reason for suspending the recording has its own bit in the mask, so the test looks at
    // the reel's bit and ignores the others.
    EXPECT_NE(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_REEL), 0u) << "it holds the recording";
    const int32_t pushed = Camera_GetCurrentIndex();
    // No update runs between this start and the checks. The new replay has not yet pushed a slot
    // or suspended the recording, so both show only what the first one gave back.
    ASSERT_EQ(DirectorReplay_Start(1, 0), 0);
    EXPECT_NE(DirectorReplay_Get(), first);
    EXPECT_EQ(Camera_GetCurrentIndex(), pushed - 1) << "the first gave its slot back";
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << REPLAY_SUSPEND_REEL), 0u) << "and the recording";
}

// The reel's scene drawn twice in a frame (a second view) plays the events its step crossed once.
int32_t g_eventsPlayed = 0;
// Serves as the event stream's play callback. It ignores its arguments and only counts, because
// the test asks how often events are delivered, not what they hold.
void CountEvent(REPLAY_BUFFER*, const void*, const void*, float) { ++g_eventsPlayed; }

TEST_F(ReelTest, DrawingTheReelTwiceInAFrameDeliversItsEventsOnce)
{
    REPLAY_RECORDING recording(1 << 20);
    REPLAY_STREAM events = {ReplayStreamId('r', 'e'), nullptr, nullptr, nullptr, nullptr, CountEvent, nullptr};
    ASSERT_EQ(ReplayStream_Register(&events, 0), 1);
    for (uint32_t f = 0; f < 240; ++f) {  // four seconds, an event in every frame
        // The event goes into the frame being recorded, so it must be written before NextFrame
        // moves on. With 240 frames in four seconds there are 60 events to each second.
        ASSERT_NE(ReplayBuffer_WriteEvent(recording.Buffer(), &events, &f, 4), nullptr);
        recording.NextFrame();
    }
    ASSERT_EQ(DirectorReplay_Start(1, 1), 1);
    Run(3);
    ASSERT_EQ(HighlightReel_GetState(), HIGHLIGHT_REEL_PLAYING);
    int32_t delivered = 0;
    for (int32_t f = 0; f < 30; ++f) {
        HighlightReel_UpdateCurrent(1.0f / 30.0f);
        // The counter is cleared after the update and before the first draw, so it holds only what
        // drawing delivers. The second draw must leave it unchanged.
        g_eventsPlayed = 0;
        HighlightReel_DrawCurrent();
        const int32_t first = g_eventsPlayed;
        HighlightReel_DrawCurrent();
        EXPECT_EQ(g_eventsPlayed, first) << "frame " << f;
        delivered += first;
    }
    // A step of 1/30 s crosses two frames of 1/60 s, so 30 steps should deliver about 60 events.
    // The bound of 50 leaves room for the edges.
    EXPECT_GE(delivered, 50) << "two recorded frames a step";
    HighlightReel_StopCurrent();
    // The stream is a local whose address was registered, so it has to be taken out before the
    // function returns.
    ReplayStream_Unregister(&events);
}

TEST_F(ReelTest, TheDirectorsReplayFindsItsTimesByTheEventsInItsRecord)
{
    // Here 2 means there is no director replay, 1 means keep waiting, and 0 means there is nothing
    // left to wait for, either because the time was reached or because no such event lies ahead.
    EXPECT_EQ(DirectorReplay_WaitForEvent(10, 0.0f), 2) << "no director replay";
    EXPECT_EQ(DirectorReplay_IsBeforeWaitTime(), 2);
    // One made basket in a 4 s record, its frame (tagged with the event's clock) 2 s into it.
    EventLog_Reset();
    EventLog_StartPossession();
    const VECTOR4 at{0.0f, 0.0f, 0.0f, 1.0f};
    EventLog_Post(10, &at, nullptr, nullptr, 0);
    // The posted event is read back for its game time, whose bits become the tag that ties a
    // recorded frame to the event.
    const GAME_EVENT* basket = EventLog_FindLatestOfType(10);
    ASSERT_NE(basket, nullptr);
    REPLAY_RECORDING recording(1 << 20);
    // The first frame's tag is the clock's bits plus one, so it does not match the event. The
    // second frame has the exact bits and begins after the first one's 2 s, which puts the basket
    // at 2.0 s in the record.
    recording.SetFrames({{std::bit_cast<uint32_t>(basket->gameTime) + 1u, 2.0f},
                         {std::bit_cast<uint32_t>(basket->gameTime), 2.0f}});
    ASSERT_FLOAT_EQ(ReplayBuffer_GetDuration(recording.Buffer()), 4.0f);
    ASSERT_EQ(DirectorReplay_Start(1, 0), 0);
    Run(3);
    HIGHLIGHT_REEL* replay = DirectorReplay_Get();
    ASSERT_EQ(replay->state, HIGHLIGHT_REEL_PLAYING);

    REPLAY_BUFFER* played = HighlightReel_GetBuffer();
    ASSERT_EQ(ReplayBuffer_SetTime(played, 1.0f), 1);
    // The wait time is the event's time plus the offset: 2.0 + 0.5 = 2.5 s. At 1.0 s that is still
    // to come, and at exactly 2.5 s it counts as reached.
    EXPECT_EQ(DirectorReplay_WaitForEvent(10, 0.5f), 1) << "the basket is still ahead";
    ASSERT_EQ(ReplayBuffer_SetTime(played, 2.5f), 1);
    EXPECT_EQ(DirectorReplay_IsBeforeWaitTime(), 0) << "reached";
    ASSERT_EQ(ReplayBuffer_SetTime(played, 3.0f), 1);
    // The search looks only forward from the current time. From 3.0 s the basket at 2.0 s is
    // behind, so the script is told to go on instead of waiting for something that cannot come.
    EXPECT_EQ(DirectorReplay_WaitForEvent(10, 0.5f), 0) << "none after the current time";
    EXPECT_EQ(DirectorReplay_WaitForEvent(11, 0.0f), 0) << "no event of the type";

    // These calls find the basket although the buffer stands at 3.0 s, beyond it. Each adds its
    // offset to 2.0 s: the end becomes 2.5, the clip time 1.0 and the start 0.5.
    DirectorReplay_SetEndAtEvent(10, 0.5f);
    EXPECT_FLOAT_EQ(replay->clipEnd, 2.5f);
    DirectorReplay_SeekToEvent(10, -1.0f);
    EXPECT_FLOAT_EQ(replay->clipTime, 1.0f);
    DirectorReplay_SetStartAtEvent(10, -1.5f);
    EXPECT_FLOAT_EQ(replay->clipStart, 0.5f);
    const float end = replay->clipEnd;
    DirectorReplay_SetEndAtEvent(11, 0.0f);
    EXPECT_FLOAT_EQ(replay->clipEnd, end) << "an event type the record lacks changes nothing";

    // A script's speed that is negative or not finite is refused.
    for (float bad : {-0.5f, NAN, INFINITY}) {
        HighlightReel_SetSpeed(bad);
        EXPECT_FLOAT_EQ(replay->speed, 1.0f) << bad;
    }
    // A valid speed is set last, to show that the earlier values were turned down one by one and
    // that the setter does work.
    HighlightReel_SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(replay->speed, 0.5f);
    // The log is shared by the tests, so the posted basket is cleared from it.
    EventLog_Reset();
}

TEST_F(ReelTest, TheStopButtonStopsOnlyTheOwnersReel)
{
    MENU_CONTROLLER controller{};
    controller.pad = 2;
    const struct {
        int32_t ownerPad;
        bool stops;
    } cases[] = {{-1, true}, {2, true}, {3, false}};
    // The button comes from pad 2. An owner of -1 lets any pad stop the reel, an owner of 2
    // matches, and an owner of 3 keeps the reel running.
    for (const auto& c : cases) {
        CURRENT_REEL reel(HIGHLIGHT_REEL_READY);
        reel.reel.ownerPad = c.ownerPad;
        HighlightReel_OnStopButton(&controller);
        EXPECT_EQ(reel.reel.state == HIGHLIGHT_REEL_STOPPED, c.stops) << c.ownerPad;
    }
}

// The reels' presentation flag reaches the renderer as 0 or 1, and the game's period length is the
// game state's.
TEST_F(ReelTest, ThePresentationFlagReachesTheRendererAndThePeriodIsTheGames)
{
    struct CASE {
        int32_t on, flag;
    };
    for (const CASE& c : {CASE{5, 1}, CASE{0, 0}, CASE{1, 1}}) {
        HighlightReel_SetPresentFlag(c.on);
        // Setting the renderer's flag returns the one it replaces, which is how the test reads it.
        // It also clears the flag, so each case starts from 0; 5 must arrive as 1.
        EXPECT_EQ(Renderer_SetPresentFlag(0), c.flag) << c.on;
    }
    const float saved = Game_GetState()->periodLength;
    Game_GetState()->periodLength = 390.0f;
    EXPECT_FLOAT_EQ(Game_GetPeriodSeconds(), 390.0f);
    Game_GetState()->periodLength = saved;
}

// What the reels ask of the court and the league goes through the reel slots: with them empty a
// director replay still opens, plays and draws and the package calls make and play nothing;
// filled, each slot is asked where the reel needs it, with the reel's own step and buffer.
struct SLOT_LOG {
    // The integers count calls, with wipes counted by kind. The floats and the buffer keep the
    // last argument passed.
    int32_t director, commentary, dunkProps, recorder, views, scenes, rules, reels, plays;
    int32_t wipes[4];
    float directorStep, commentaryStep, dunkStep;
    REPLAY_BUFFER* drawn;
};
// It is global because the slots are plain function pointers: their lambdas can capture nothing
// and need a fixed place to write to.
SLOT_LOG g_slotLog;
// A made-up address that is only compared and never followed. It shows that the slot's result is
// passed back unchanged.
HIGHLIGHT_REEL* const kPackageReel = reinterpret_cast<HIGHLIGHT_REEL*>(0x40);

TEST_F(ReelTest, TheReelAsksTheCourtAndTheLeagueThroughItsSlots)
{
    HIGHLIGHT_REEL_SLOTS* slots = HighlightReel_GetSlots();
    const HIGHLIGHT_REEL_SLOTS saved = *slots;
    *slots = {};
    REPLAY_RECORDING recording(1 << 20);
    recording.SetLength(4.0f);
    EXPECT_EQ(HighlightReel_CreatePackageReel(nullptr), nullptr) << "no package reel without the court";
    HighlightReel_PlayPackageReel();
    HighlightReel_ClearPackageRules();
    ASSERT_EQ(DirectorReplay_Start(1, 0), 0);
    Run(3);
    ASSERT_EQ(HighlightReel_GetState(), HIGHLIGHT_REEL_PLAYING) << "no wipe: the replay opens at once";
    HighlightReel_DrawCurrent();
    HighlightReel_UpdateCurrent(0.25f);
    HighlightReel_StopCurrent();

    g_slotLog = {};
    slots->updateDirector = [](float dt) {
        ++g_slotLog.director;
        g_slotLog.directorStep = dt;
    };
    slots->updateCommentary = [](float dt) {
        ++g_slotLog.commentary;
        g_slotLog.commentaryStep = dt;
    };
    slots->updateDunkProps = [](float dt) {
        ++g_slotLog.dunkProps;
        g_slotLog.dunkStep = dt;
    };
    slots->restartRecorderSlots = [] { ++g_slotLog.recorder; };
    // A null view adds 100 instead of 1, so the later check for a difference of exactly 1 also
    // proves that a view was passed.
    slots->applyGameView = [](CAMERA_VIEW* view) { g_slotLog.views += view != nullptr ? 1 : 100; };
    slots->drawReplayScene = [](REPLAY_BUFFER* buffer) {
        ++g_slotLog.scenes;
        g_slotLog.drawn = buffer;
    };
    slots->clearPackageRules = [] { ++g_slotLog.rules; };
    slots->createPackageReel = [](HIGHLIGHT_REEL* existing) {
        ++g_slotLog.reels;
        return existing != nullptr ? existing : kPackageReel;
    };
    slots->playPackageReel = [] { ++g_slotLog.plays; };
    // The kind is counted, but no resource is returned, so the wipe is over at once and the replay
    // opens as quickly as with empty slots.
    slots->replayWipe = [](int32_t kind) -> RESOURCE_REF* {
        if (kind >= 0 && kind < 4) ++g_slotLog.wipes[kind];
        return nullptr;
    };
    ASSERT_EQ(DirectorReplay_Start(1, 0), 0);
    // No update has run yet, so this wipe was requested during the start itself.
    EXPECT_EQ(g_slotLog.wipes[2], 1) << "the action replay's opening wipe";
    Run(3);
    ASSERT_EQ(HighlightReel_GetState(), HIGHLIGHT_REEL_PLAYING);
    EXPECT_EQ(g_slotLog.wipes[3], 1) << "and its last clip's";
    EXPECT_EQ(g_slotLog.recorder, 1) << "the clip started the recorder's player slots over";
    // The updates while opening have already raised some counters. Comparing against this copy
    // isolates the one update and one draw that follow.
    const SLOT_LOG before = g_slotLog;
    // The step of 0.25 s differs from the 1/60 s used by Run, so the logged steps can only come
    // from this update.
    HighlightReel_UpdateCurrent(0.25f);
    EXPECT_EQ(g_slotLog.director - before.director, 1);
    EXPECT_EQ(g_slotLog.commentary - before.commentary, 1);
    EXPECT_EQ(g_slotLog.dunkProps - before.dunkProps, 1);
    EXPECT_FLOAT_EQ(g_slotLog.directorStep, 0.25f);
    EXPECT_FLOAT_EQ(g_slotLog.commentaryStep, 0.25f);
    EXPECT_FLOAT_EQ(g_slotLog.dunkStep, 0.25f);
    HighlightReel_DrawCurrent();
    EXPECT_EQ(g_slotLog.views - before.views, 1) << "the game's view, applied with the camera's";
    EXPECT_EQ(g_slotLog.scenes - before.scenes, 1);
    EXPECT_EQ(g_slotLog.drawn, HighlightReel_GetBuffer()) << "the scene of the buffer the reel plays";
    HighlightReel_StopCurrent();
    EXPECT_EQ(HighlightReel_CreatePackageReel(nullptr), kPackageReel);
    HighlightReel_PlayPackageReel();
    HighlightReel_ClearPackageRules();
    EXPECT_EQ(g_slotLog.reels, 1);
    EXPECT_EQ(g_slotLog.plays, 1);
    EXPECT_EQ(g_slotLog.rules, 1);
    *slots = saved;
}

}  // namespace
