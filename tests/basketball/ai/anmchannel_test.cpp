/*
 * Drives the players' animation channels through starting, stepping, copying, stopping and
 * predicting, with a small interpreter in place of the real script step. A test starts a script by
 * its name-table row, steps a channel directly or through the frame update, and reads the channel,
 * its root record and the actor's motion. The double logs the instructions it runs in g_seen,
 * which shows how often and with how much step time left the script was resumed. Channels, bank,
 * step function and log are shared between tests, so the fixture sets them up in order and puts
 * the module's state back.
 */
#include "basketball/code/ai/anmchannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmscriptop.h"
#include "basketball/code/ai/anmtoken.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "tests/common/animation/clip_fixture.h"
#include "tools/anim/clipwriter.h"
#include "tools/anim/scriptasm.h"

namespace {

// Name-table rows the test banks use (their names from the program's table).
constexpr int32_t kRowA = 1;  // dunk_1_1
// Its script waits in place at every step, which keeps a channel busy while a test sets the clip
// and segment by hand.
constexpr int32_t kRowB = 2;  // dunk_2_1
// Its script loops without a wait, so only the limit on instructions can end its step.
constexpr int32_t kRowC = 3;  // dunk_3_1

// What the double of the interpreter saw.
struct SEEN {
    int32_t channel;
    uint32_t opcode;
    // Taken before the instruction runs, so it shows how much of the step a finished segment
    // handed back to the script.
    float stepRemaining;
    float scriptClock;
};
// Global because the double is installed as a plain function and has no other place to keep its
// log.
std::vector<SEEN> g_seen;

// Operand words hold the bits of a float, so they are copied over and not converted as numbers.
float OperandFloat(const uint32_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// A small interpreter for the tests: PLAY_TO [duration, end] plays a segment from the current
// time; WAIT_FOR_CALLBACK waits a frame in place; JUMP jumps; END ends; anything else passes.
void TestOp(COURT_ACTOR*, ANIM_CHANNEL* ch)
{
    const uint32_t* at = ch->script;
    const uint32_t w0 = at[0];
    const uint32_t op = AniScript_OpCode(w0);
    // Logged before anything changes, so the entry shows the channel as the instruction found it.
    g_seen.push_back({ch->channelIndex, op, ch->stepRemaining, ch->scriptClock});
    // The script moves past the instruction first, and the cases below may then override that: a
    // wait puts it back, a jump replaces it and END clears it.
    ch->script = at + AniScript_OpSize(w0) / 4;
    switch (op) {
    case ANISCRIPT_PLAY_TO:
        // The segment starts wherever the clip stands now. The operands give only its duration and
        // its end time.
        ch->segmentStartTime = ch->time;
        ch->segmentDuration = OperandFloat(at + 2);
        ch->segmentEndTime = OperandFloat(at + 3);
        ch->segmentElapsed = 0.0f;
        ch->stateFlags |= ANIM_STATE_SEGMENT;
        // A wait ends the run of zero-time instructions, so the script is left alone until the
        // segment is over.
        ch->waitFrames = 1;
        break;
    case ANISCRIPT_WAIT_FOR_CALLBACK:
        ch->script = at;
        // Gives up the rest of the step, since otherwise the same wait would run again within it.
        ch->stepRemaining = 0.0f;
        ch->waitFrames = 1;
        break;
    case ANISCRIPT_JUMP:
        // Word 2 is the first operand, a byte offset from the start of the area.
        Anm_JumpToScriptOffset(static_cast<int32_t>(at[2]), ch);
        break;
    case ANISCRIPT_END:
        ch->script = nullptr;
        break;
    default:
        break;
    }
}

int32_t CountOf(uint32_t op)
{
    int32_t n = 0;
    for (const SEEN& s : g_seen) n += s.opcode == op;
    return n;
}

// A still clip of the player skeleton, `duration` long; its root rises by `rootHeight` cm and
// moves `forward` cm along +z over the clip.
CLIP_WRITER_CLIP StillClip(float duration, float forward = 0.0f, float rootHeight = 0.0f)
{
    // The frames always span 30 intervals, whatever duration is given. For a duration of 1 they
    // match the rate of 30 a second.
    CLIP_WRITER_CLIP c;
    c.frames = 31;
    c.rate = 30;
    c.duration = duration;
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    for (CLIP_WRITER_ENTRY& e : c.entries) {
        e.rotations.assign(c.frames, {1.0f, 0.0f, 0.0f, 0.0f});
        e.translations.assign(c.frames, {0.0f, 0.0f, 0.0f});
    }
    c.root.resize(c.frames);
    for (uint32_t i = 0; i < c.frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(c.frames - 1);
        // Root positions are stored in eighths of a centimetre as 16-bit integers. With 100 cm
        // forward, frame 15 gets 0.5 x 100 x 8 = 400 and the last frame 800.
        c.root[i].z = static_cast<int16_t>(std::lround(f * forward * 8.0f));
        c.root[i].y = static_cast<int16_t>(std::lround(f * rootHeight * 8.0f));
    }
    c.flags = ANM_CLIP_NO_ROOT_ANGLE;
    return c;
}

class AnmChannels : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        TimerRoot_Clear();
        g_seen.clear();
        // Must be in place before a script starts, because a start already runs the first
        // instructions.
        Anm_UseScriptStep(TestOp);
        // The first script plays one segment between two NOPs, the second waits for good and the
        // third loops without a wait.
        Use("script dunk_1_1\n NOP\n PLAY_TO 0.25, 1.0\n NOP\n END\n"
            "script dunk_2_1\n NOP\n hold:\n WAIT_FOR_CALLBACK 0, 0, 0, 0\n JUMP @hold\n"
            "script dunk_3_1\n loop:\n NOP\n JUMP @loop\n");
        SetUpActor(&player, 0);
        SetUpActor(&other, 1);
        // Comes after the bank is in use, because the channels take their return address from the
        // current bank.
        Anm_InitChannels();
    }
    void TearDown() override
    {
        Anm_UseScriptStep(nullptr);
        Anm_UseScriptBank(nullptr, 0);
        // Set up again once the program's bank is back, so the shared channels do not keep a
        // return address into the test's bank.
        Anm_InitChannels();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // The assembled bytes stay in a member and so last as long as the fixture. A second call
    // replaces the bank for the rest of the test.
    void Use(const std::string& text)
    {
        ASSERT_TRUE(ScriptAsm_Assemble(text, &bank)) << bank.error;
        ASSERT_TRUE(Anm_UseScriptBank(bank.bank.data(), static_cast<uint32_t>(bank.bank.size())));
    }
    // The actor only points to its records, so they are kept together here. Once SetUpActor has
    // run, the struct must not be copied or moved, as the pointers lead to its own members.
    struct PARTS {
        PLAYER_ACTOR record{};
        ANM_INSTANCE instance{};
        MOTION_RECORD motion{};
        MOVE_STATE moveState{};
        CONTACT_RECORD contact{};
        MATRIX4 joints[ACTOR_JOINT_COUNT]{};
        COURT_ACTOR* Actor() { return &record.actor; }
    };
    static void SetUpActor(PARTS* p, int32_t slot)
    {
        p->record.actor.kind = ACTOR_KIND_PLAYER;
        p->record.actor.scale = 1.0f;
        // The slot decides which channels the actor gets, so the two players need different ones.
        p->record.player.slot = slot;
        Anm_InitInstance(&p->instance);
        p->record.actor.instance = &p->instance;
        p->record.actor.motion = &p->motion;
        p->record.actor.moveState = &p->moveState;
        p->record.actor.contact = &p->contact;
        p->record.actor.jointMatrices = p->joints;
        p->motion.current.position.w = 1.0f;
    }
    ANIM_CHANNEL* Channel(int32_t n) { return Anm_GetPlayerChannel(player.Actor(), n); }
    // Channel 0 plays the clip directly from time 0, held by the waiting script.
    void HoldClip(const ANM_CLIP* clip)
    {
        // The start has to come first, since it sets the channel up. The direct clip then goes in
        // on top.
        ASSERT_EQ(Anm_StartScript(player.Actor(), kRowB, 0), 1);
        ANIM_CHANNEL* ch = Channel(0);
        ch->clipRow = ANIM_ROW_DIRECT;
        ch->directClip = const_cast<ANM_CLIP*>(clip);
        // The frame update clears this mark itself, but tests that step the channel directly go
        // round it.
        ch->startedThisFrame = 0;
        // The actor's instance keeps its own clip and time, so it is started on the same clip at 0
        // to agree with the channel.
        Anm_InstanceStart(&player.instance, clip, 0.0f, 1.0f);
    }
    SCRIPT_ASM_RESULT bank;
    PARTS player, other;
};

}  // namespace

TEST_F(AnmChannels, PlayersHaveFourChannelsOfTheirSlotAndTheCopyItsOwn)
{
    EXPECT_EQ(Anm_GetChannelsPerPlayer(player.Actor()), 4);
    COURT_ACTOR referee{};
    referee.kind = ACTOR_KIND_REFEREE;
    EXPECT_EQ(Anm_GetChannelsPerPlayer(&referee), 0);
    EXPECT_EQ(Anm_GetChannelsPerPlayer(nullptr), 0);
    for (int32_t n = 0; n < 4; ++n) {
        ANIM_CHANNEL* a = Anm_GetPlayerChannel(player.Actor(), n);
        ANIM_CHANNEL* b = Anm_GetPlayerChannel(other.Actor(), n);
        ASSERT_NE(a, nullptr);
        // Equal channel numbers of two players must be separate objects.
        EXPECT_NE(a, b);
        EXPECT_EQ(a->channelIndex, n);
        EXPECT_EQ(a->rate, 1.0f);
        EXPECT_EQ(a->baseRate, 1.0f);
        EXPECT_EQ(a->pendingRow, -1);
        EXPECT_EQ(a->blendSourceChannel, -1);
        EXPECT_EQ(a->applyFrameTime, 1);
        EXPECT_EQ(a->returnAddress, reinterpret_cast<const uint32_t*>(Anm_GetScriptBank()));
        EXPECT_EQ(a->rootRecord == nullptr, n == 2) << "channel 2 has no root record";
        EXPECT_EQ(a->jointMask, n == 2 ? 0u : ANIM_ALL_JOINTS);
        for (int32_t k = 0; k < 4; ++k) EXPECT_NE(a->poseBuffers[k], nullptr);
        // The prediction copy is an actor too, and asking for its channels leads to a set of its
        // own.
        EXPECT_EQ(Anm_GetPlayerChannel(Anm_GetPredictionCopy(), n), Anm_GetPredictionChannel(n));
    }
    EXPECT_EQ(Anm_GetPlayerChannel(player.Actor(), 4), nullptr);
    EXPECT_EQ(Anm_GetPlayerChannel(player.Actor(), -1), nullptr);
    EXPECT_TRUE(Anm_IsPredictionCopy(Anm_GetPredictionCopy()));
    EXPECT_FALSE(Anm_IsPredictionCopy(player.Actor()));
}

TEST_F(AnmChannels, StartRunsTheScriptsZeroTimeInstructionsAtOnce)
{
    MOVE_DESCRIPTOR move{};
    player.moveState.current = &move;
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowA, 0), 1);
    ANIM_CHANNEL* ch = Channel(0);
    EXPECT_EQ(ch->scriptHash, Anm_GetScriptNameEntry(kRowA)->hash);
    EXPECT_EQ(ch->scriptName, Anm_GetScriptNameEntry(kRowA)->name);
    EXPECT_EQ(ch->startMove, &move);
    EXPECT_EQ(ch->firstStart, 1) << "started while idle";
    // The script has a NOP on either side of PLAY_TO. A count of one shows that the run stopped at
    // the segment and did not reach the second.
    EXPECT_EQ(ch->startedThisFrame, 1);
    // NOP and PLAY_TO ran in zero time; the segment now waits.
    EXPECT_EQ(CountOf(ANISCRIPT_NOP), 1);
    EXPECT_EQ(CountOf(ANISCRIPT_PLAY_TO), 1);
    EXPECT_EQ(ch->waitFrames, 1);
    EXPECT_NE(ch->stateFlags & ANIM_STATE_SEGMENT, 0u);
}

TEST_F(AnmChannels, RowWithoutScriptStartsNothing)
{
    ANIM_CHANNEL before = *Channel(0);
    // Row 600 has no script in the test's bank and -3 is no row at all. In these cases the start
    // must return 0 before it touches the channel, which the byte comparison checks.
    EXPECT_EQ(Anm_StartScript(player.Actor(), 600, 0), 0);
    EXPECT_EQ(Anm_StartScript(player.Actor(), -3, 0), 0);
    EXPECT_EQ(Anm_StartScript(player.Actor(), 5000, 0), 0);
    EXPECT_EQ(std::memcmp(&before, Channel(0), sizeof(ANIM_CHANNEL)), 0);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(AnmChannels, SegmentEndingInsideAStepResumesTheScriptWithTheRest)
{
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowA, 0), 1);
    ANIM_CHANNEL* ch = Channel(0);
    ch->startedThisFrame = 0;
    Anm_StepChannel(ch, player.Actor(), 0.15f);
    EXPECT_NEAR(ch->segmentElapsed, 0.15f, 1e-6f);
    EXPECT_EQ(CountOf(ANISCRIPT_NOP), 1) << "still in the segment";
    // The segment lasts 0.25 s and 0.15 s are used, so 0.1 s of this step finishes it and 0.2 s
    // are left for the script.
    Anm_StepChannel(ch, player.Actor(), 0.3f);
    // Entries 0 and 1 are the NOP and PLAY_TO from the start, so entry 2 is the NOP after the
    // segment.
    ASSERT_EQ(CountOf(ANISCRIPT_NOP), 2);
    EXPECT_NEAR(g_seen[2].stepRemaining, 0.2f, 1e-6f) << "0.1 s of the step went to the segment";
    EXPECT_NEAR(g_seen[2].scriptClock, 0.25f, 1e-6f);
    EXPECT_EQ(ch->script, nullptr);
    EXPECT_NE(ch->stateFlags & ANIM_STATE_HALTED, 0u) << "END halts the channel";
}

TEST_F(AnmChannels, ClipTimeIsHeldToTheClipAndSegmentsOfNoTimeKeepTheirTime)
{
    CLIP_MEMORY mem(ClipWriter_Write(StillClip(1.0f)));
    ANIM_CHANNEL* ch = Channel(0);
    HoldClip(mem.Loaded());
    struct CASE {
        float start, end, duration, step;
        float time;
        bool over;
    };
    // The time runs evenly from start to end. In the first case 0.3 of 0.5 s gives 0.8 + 0.6 x 1.2
    // = 1.52, held to the clip's 1.0. The second gives 0.2 - 0.72 = -0.52, held to 0. In the last,
    // half the duration gives 0.25 and the segment goes on.
    const CASE kCases[] = {
        {0.8f, 2.0f, 0.5f, 0.3f, 1.0f, true},   // past the end: the end, segment over at once
        {0.2f, -1.0f, 0.5f, 0.3f, 0.0f, true},  // below 0
        {0.4f, 0.6f, 0.0f, 0.1f, 0.4f, true},   // no time: 0/0 keeps the previous time
        {0.4f, 0.6f, std::nanf(""), 0.1f, 0.4f, true},
        {0.0f, 0.5f, 1.0f, 0.5f, 0.25f, false},
    };
    for (const CASE& c : kCases) {
        ch->time = c.start;
        ch->segmentStartTime = c.start;
        ch->segmentEndTime = c.end;
        ch->segmentDuration = c.duration;
        ch->segmentElapsed = 0.0f;
        ch->stateFlags |= ANIM_STATE_SEGMENT;
        // The clip is advanced without the surrounding step here, so the test has to supply the
        // step's time itself.
        ch->stepRemaining = ch->stepUsed = c.step;
        Anm_AdvanceChannelClip(player.Actor(), ch);
        EXPECT_NEAR(ch->time, c.time, 1e-5f) << c.start << " to " << c.end;
        EXPECT_EQ((ch->stateFlags & ANIM_STATE_SEGMENT) == 0, c.over) << c.start << " to " << c.end;
        // A finished segment drops the wait so that the script can go on, and an unfinished one
        // keeps it.
        EXPECT_EQ(ch->waitFrames, c.over ? 0 : 1);
    }
}

TEST_F(AnmChannels, AirborneChannelLandsOnTheFirstStepPastItsFlightTime)
{
    CLIP_MEMORY mem(ClipWriter_Write(StillClip(1.0f)));
    HoldClip(mem.Loaded());
    ANIM_CHANNEL* ch = Channel(0);
    // The velocity is in feet per second while the height offset is in centimetres, hence the
    // factor 30.48 in the peak below.
    ch->rootRecord->velocityY = 10.0f;
    ch->modeFlags |= ANIM_MODE_AIRBORNE;
    const float dt = 1.0f / 60.0f;
    float t = 0.0f, peak = 0.0f;
    int32_t landed = -1;
    // Stops after one second, so a channel that stays in the air fails the check on landed and
    // does not loop for ever.
    for (int32_t i = 1; i <= 60 && landed < 0; ++i) {
        Anm_StepChannel(ch, player.Actor(), dt);
        t = static_cast<float>(i) * dt;
        EXPECT_GE(ch->rootRecord->heightOffset, 0.0f);
        peak = std::fmax(peak, ch->rootRecord->heightOffset);
        if ((ch->modeFlags & ANIM_MODE_AIRBORNE) == 0) landed = i;
    }
    ASSERT_GT(landed, 0);
    // The height is 10t - 15.94t², which is 0 again at about 0.627 s. Step 37 ends at 0.617 s and
    // step 38 at 0.633 s, so the landing falls on step 38.
    EXPECT_GT(t, 0.6272f);
    EXPECT_LT(t - dt, 0.6272f) << "the first step past 10 / 15.94 s";
    EXPECT_EQ(ch->rootRecord->heightOffset, 0.0f);
    EXPECT_EQ(ch->rootRecord->velocityY, 0.0f);
    // Peak 10^2 / (4 x 15.94) ft.
    EXPECT_NEAR(peak, 1.568f * 30.48f, 1.0f);
}

TEST_F(AnmChannels, SegmentMovesTheActorByTheClipsRootMotion)
{
    CLIP_MEMORY mem(ClipWriter_Write(StillClip(1.0f, 100.0f, 0.0f)));
    HoldClip(mem.Loaded());
    ANIM_CHANNEL* ch = Channel(0);
    ch->segmentStartTime = 0.0f;
    ch->segmentEndTime = 1.0f;
    ch->segmentDuration = 1.0f;
    ch->segmentElapsed = 0.0f;
    ch->stateFlags |= ANIM_STATE_SEGMENT;
    // Half of a one-second segment takes the clip to 0.5 s, where its root has moved 50 of the 100
    // cm.
    Anm_StepChannel(ch, player.Actor(), 0.5f);
    EXPECT_NEAR(ch->time, 0.5f, 1e-5f);
    EXPECT_NEAR(player.motion.current.position.z, 50.0f, 0.5f);
    EXPECT_NEAR(player.motion.current.position.x, 0.0f, 1e-3f);
    // No horizontal root motion: the actor stays.
    ch->modeFlags |= ANIM_MODE_NO_HORIZONTAL;
    // With root motion still applied this step would have taken the actor to 75 cm.
    Anm_StepChannel(ch, player.Actor(), 0.25f);
    EXPECT_NEAR(player.motion.current.position.z, 50.0f, 0.5f);
}

TEST_F(AnmChannels, SlideMovesBySmoothstepOfItsClock)
{
    CLIP_MEMORY mem(ClipWriter_Write(StillClip(1.0f)));
    HoldClip(mem.Loaded());
    ANIM_CHANNEL* ch = Channel(0);
    // Smoothstep is s² x (3 - 2s). At 0.5 it gives 0.5, so 50 cm, and at 0.75 it gives 0.5625 x
    // 1.5 = 0.84375, so about 84.4 cm.
    ch->rootRecord->slideX = 100.0f;
    ch->rootRecord->slideDuration = 1.0f;
    Anm_StepChannel(ch, player.Actor(), 0.5f);
    EXPECT_NEAR(player.motion.current.position.x, 50.0f, 1e-3f) << "smoothstep of one half";
    Anm_StepChannel(ch, player.Actor(), 0.25f);
    EXPECT_NEAR(player.motion.current.position.x, 100.0f * (3.0f - 1.5f) * 0.5625f, 1e-3f);
    // The clock would be at 1.75 s now, so the slide has to be held at its full length.
    Anm_StepChannel(ch, player.Actor(), 1.0f);
    EXPECT_NEAR(player.motion.current.position.x, 100.0f, 1e-3f);
    Anm_StepChannel(ch, player.Actor(), 1.0f);
    EXPECT_NEAR(player.motion.current.position.x, 100.0f, 1e-3f) << "a finished slide stays";
}

TEST_F(AnmChannels, FollowerStartCopiesChannelZeroAndAStartOnTheFollowerIsAFreshOne)
{
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowA, 0), 1);
    ANIM_CHANNEL* main = Channel(0);
    main->clipRow = 77;
    main->pendingRow = 78;
    main->segmentElapsed = 0.1f;
    // Bits in both halves of the word, because a follower takes over the upper 16 bits and starts
    // with the lower 16 clear.
    main->modeFlags |= 0x00440003u;
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowB, 1), 1);
    ANIM_CHANNEL* ch = Channel(1);
    EXPECT_EQ(ch->clipRow, 77);
    EXPECT_EQ(ch->pendingRow, 78);
    // The duration comes along from channel 0's segment, but the segment's own state bit does not,
    // as checked below.
    EXPECT_NEAR(ch->segmentDuration, 0.25f, 1e-6f);
    EXPECT_EQ(ch->modeFlags & 0xFFFF0000u, main->modeFlags & 0xFFFF0000u);
    EXPECT_EQ(ch->modeFlags & 0xFFFFu, 0u);
    EXPECT_EQ(ch->stateFlags & (ANIM_STATE_FOLLOWER | ANIM_STATE_NO_FLUSH), ANIM_STATE_FOLLOWER | ANIM_STATE_NO_FLUSH);
    EXPECT_EQ(ch->stateFlags & ANIM_STATE_SEGMENT, 0u);
    EXPECT_EQ(ch->firstStart, 0) << "only channel 0 marks a first start";
    // Again on the follower: a plain start that keeps its own rows.
    ch->clipRow = 5;
    // Channel 0 still has row 77, so keeping 5 shows that nothing was copied from it this time.
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowB, 1), 1);
    EXPECT_EQ(ch->clipRow, 5);
}

TEST_F(AnmChannels, ClearingHaltsEveryChannelOnlyWhileChannelZeroRuns)
{
    ANIM_CHANNEL* main = Channel(0);
    // A mark on an idle channel. It survives the call below, because with channel 0 idle there is
    // nothing to clear.
    main->modeFlags = 0x8;
    Anm_ClearPlayerChannels(player.Actor());
    EXPECT_EQ(main->modeFlags, 0x8u) << "idle channel 0: nothing";
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowB, 0), 1);
    // Channel 2 has no root record, so stopping it also covers the case where there is no height
    // or velocity to reset.
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowB, 2), 1);
    main->userBits = 0x1800;
    main->rootRecord->heightOffset = 12.0f;
    main->rootRecord->velocityY = 3.0f;
    main->stateFlags |= ANIM_STATE_BLEND_IN | ANIM_STATE_SCRIPT_B;
    Anm_StopPlayerChannels(player.Actor());
    for (int32_t n = 0; n < 4; ++n) {
        // Compared as a whole word: the extra bits set on channel 0 must be gone and only the
        // halted bit left.
        EXPECT_EQ(Channel(n)->stateFlags, ANIM_STATE_HALTED) << n;
        EXPECT_EQ(Channel(n)->modeFlags, 0u);
        EXPECT_EQ(Channel(n)->script, nullptr);
        EXPECT_EQ(Channel(n)->userBits, 0u);
    }
    EXPECT_EQ(main->rootRecord->heightOffset, 0.0f);
    EXPECT_EQ(main->rootRecord->velocityY, 0.0f);
    COURT_ACTOR referee{};
    referee.kind = ACTOR_KIND_REFEREE;
    Anm_StopPlayerChannels(&referee);  // no channels: nothing
}

TEST_F(AnmChannels, CopyTakesTheStateAndMarksAFollower)
{
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowA, 0), 1);
    ANIM_CHANNEL* a = Channel(0);
    a->clipRow = 40;
    a->rate = 2.0f;
    a->userBits = 0x20000;
    a->intRegisters[0] = 9;
    a->intRegisters[1] = 4;
    a->scriptClock = 3.0f;
    a->rootRecord->velocityX = 7.0f;
    Anm_CopyChannel(player.Actor(), 0, 1);
    const ANIM_CHANNEL* b = Channel(1);
    EXPECT_EQ(b->script, a->script);
    EXPECT_EQ(b->clipRow, 40);
    EXPECT_EQ(b->rate, 2.0f);
    EXPECT_EQ(b->userBits, 0x20000u);
    EXPECT_EQ(b->intRegisters[0], 9);
    EXPECT_EQ(b->intRegisters[1], 0) << "only register 0 goes along";
    // The copy runs the same script but counts its clock from 0.
    EXPECT_EQ(b->scriptClock, 0.0f);
    EXPECT_EQ(b->channelIndex, 1);
    EXPECT_EQ(b->rootRecord->velocityX, 7.0f);
    // The values of the root record are copied into channel 1's own record. Sharing the pointer
    // would let one channel's motion change the other's.
    EXPECT_NE(b->rootRecord, a->rootRecord);
    // Channel 1 gets both bits whatever the source has, while channel 3, copied below, only
    // carries over the source's own.
    EXPECT_EQ(b->stateFlags & 0x42u, 0x42u);
    Anm_CopyChannel(player.Actor(), 0, 3);
    EXPECT_EQ(Channel(3)->stateFlags & 0x42u, a->stateFlags & 0x42u);
}

TEST_F(AnmChannels, ScriptLoopWithoutAWaitEndsTheFrame)
{
    // A step of no time ends after 51 instructions; one with time left would go on for ever.
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowC, 0), 1);
    // The loop is a NOP and a JUMP, neither of which takes time, so 51 instructions are 25 rounds
    // and one more NOP.
    EXPECT_EQ(g_seen.size(), 51u);
    EXPECT_NE(Channel(0)->script, nullptr) << "the script goes on next frame";
    // Emptied so that the counts below cover the update alone.
    g_seen.clear();
    Anm_UpdatePlayerChannels(player.Actor(), 1.0f / 60.0f);
    EXPECT_GT(g_seen.size(), 51u);
    // This step has time left that the loop does not use up, so the higher limit is what ends it.
    EXPECT_LE(static_cast<int32_t>(g_seen.size()), ANIM_STEP_MAX_INSTRUCTIONS);
    EXPECT_NE(Channel(0)->script, nullptr);
}

TEST_F(AnmChannels, UpdateStepsChannelsZeroToTwoWithTheFrameTime)
{
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowA, 0), 1);
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowB, 3), 1);
    // Channel 3 ran instructions when it was started, so only entries from here on tell whether
    // the update stepped it.
    const size_t seenAtStart = g_seen.size();
    Anm_UpdatePlayerChannels(player.Actor(), 0.3f);
    for (size_t i = seenAtStart; i < g_seen.size(); ++i) EXPECT_NE(g_seen[i].channel, 3) << "channel 3 is not stepped";
    EXPECT_EQ(Channel(0)->startedThisFrame, 0);
    EXPECT_EQ(Channel(0)->applyFrameTime, 0);
    // 0.25 s go to the segment, and with the remaining 0.05 s the script runs its last NOP and its
    // END.
    EXPECT_EQ(Channel(0)->script, nullptr) << "0.3 s finished the 0.25 s segment and the script";
    EXPECT_EQ(Anm_GetChannelFrameTime(), 0.0f) << "the frame's time is live only inside the update";
}

TEST_F(AnmChannels, AScriptStartedBetweenUpdatesGetsTheFramesTimeOnce)
{
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowB, 0), 1);
    Anm_UpdatePlayerChannels(player.Actor(), 0.1f);
    // Channel 1 was never stepped (its set-up applyFrameTime is 1): a move starts it before the
    // next update, which then gives it the frame's time, once.
    ASSERT_EQ(Channel(1)->applyFrameTime, 1);
    ASSERT_EQ(Anm_StartScript(player.Actor(), kRowA, 1), 1);
    EXPECT_EQ(Channel(1)->segmentElapsed, 0.0f) << "a start between updates runs with a zero step";
    // The elapsed time must be 0.1 s. It would be 0.2 s if the frame's time were given at the
    // start as well.
    Anm_UpdatePlayerChannels(player.Actor(), 0.1f);
    EXPECT_NEAR(Channel(1)->segmentElapsed, 0.1f, 1e-6f);
}

TEST_F(AnmChannels, AnchorsHoldTheJointPairOnTheStoredPoint)
{
    struct CASE {
        uint32_t mode;
        uint32_t state;
        int32_t active;
    };
    // The ground bit alone makes an anchor active and the height bit alone does not. With the
    // blend-only bit, a blend-in or a cross-fade must also be running.
    const CASE kCases[] = {
        {ANIM_MODE_ANCHOR_GROUND, 0, 1},
        {ANIM_MODE_ANCHOR_HEIGHT, 0, 0},
        {ANIM_MODE_ANCHOR_GROUND | ANIM_MODE_ANCHOR_IN_BLEND_ONLY, 0, 0},
        {ANIM_MODE_ANCHOR_GROUND | ANIM_MODE_ANCHOR_IN_BLEND_ONLY, ANIM_STATE_BLEND_IN, 1},
        {ANIM_MODE_ANCHOR_GROUND | ANIM_MODE_ANCHOR_IN_BLEND_ONLY, ANIM_STATE_CROSSFADE, 1},
    };
    ANIM_CHANNEL* ch = Channel(0);
    for (const CASE& c : kCases) {
        ch->modeFlags = c.mode;
        ch->stateFlags = c.state;
        EXPECT_EQ(Anm_IsAnchorActive(ch), c.active) << std::hex << c.mode << " " << c.state;
    }
    // The channel still has the mode and cross-fade state of the last case, which was active, so
    // the source channel alone makes the difference.
    ch->blendSourceChannel = 1;
    EXPECT_EQ(Anm_IsAnchorActive(ch), 0) << "blending from another channel does not count";
    ch->blendSourceChannel = -1;
    EXPECT_EQ(Anm_IsAnchorActive(Channel(2)), 0) << "no root record";

    // The identity pose puts both joints on the root: the actor moves onto the stored point and
    // its contact partner moves with it.
    player.contact.partner = other.Actor();
    ch->modeFlags = ANIM_MODE_ANCHOR_GROUND | ANIM_MODE_ANCHOR_HEIGHT;
    ch->stateFlags = 0;
    ch->rootRecord->anchorJointA = 14;
    ch->rootRecord->anchorJointB = 20;
    ch->rootRecord->anchorX = 100.0f;
    ch->rootRecord->anchorY = 30.0f;
    ch->rootRecord->anchorZ = 50.0f;
    // The y part is large on purpose. The shift moves the stored point from (100, 50) to (105, 45)
    // on the ground, and the height must stay 30.
    VECTOR4 shift = {5.0f, 99.0f, -5.0f, 0.0f};
    Anm_ShiftAnchor(ch, &shift);
    Anm_ApplyJointAnchors(ch, player.Actor());
    EXPECT_NEAR(player.motion.current.position.x, 105.0f, 1e-4f);
    EXPECT_NEAR(player.motion.current.position.z, 45.0f, 1e-4f);
    EXPECT_NEAR(other.motion.current.position.x, 105.0f, 1e-4f);
    // The height goes into the root record's offset, while x and z go into the actor's position.
    EXPECT_NEAR(ch->rootRecord->heightOffset, 30.0f, 1e-4f);
}

TEST_F(AnmChannels, PredictionLeavesThePlayerUntouched)
{
    CLIP_MEMORY mem(ClipWriter_Write(StillClip(1.0f, 100.0f, 0.0f)));
    const ANM_CLIP* walk = mem.Loaded();
    HoldClip(walk);
    ANIM_CHANNEL* ch = Channel(0);
    ch->segmentStartTime = 0.0f;
    ch->segmentEndTime = 1.0f;
    ch->segmentDuration = 1.0f;
    ch->segmentElapsed = 0.0f;
    ch->stateFlags |= ANIM_STATE_SEGMENT;
    player.motion.current.position = {10.0f, 0.0f, 20.0f, 1.0f};
    // Byte copies of what a prediction could disturb: the four channels, the root record, the
    // instance, the move state and the motion.
    std::vector<uint8_t> channels(4 * sizeof(ANIM_CHANNEL)), root(sizeof(ANIM_ROOT_RECORD));
    for (int32_t n = 0; n < 4; ++n) std::memcpy(&channels[n * sizeof(ANIM_CHANNEL)], Channel(n), sizeof(ANIM_CHANNEL));
    std::memcpy(root.data(), ch->rootRecord, sizeof(ANIM_ROOT_RECORD));
    std::vector<uint8_t> instance(sizeof(ANM_INSTANCE)), move(sizeof(MOVE_STATE)), motion(sizeof(MOTION_RECORD));
    std::memcpy(instance.data(), &player.instance, sizeof(ANM_INSTANCE));
    std::memcpy(move.data(), &player.moveState, sizeof(MOVE_STATE));
    std::memcpy(motion.data(), &player.motion, sizeof(MOTION_RECORD));

    VECTOR4 at;
    ANM_CLIP* clip = nullptr;
    // Start values that the call should not give back, so the checks show that it wrote its
    // results.
    int32_t facing = -1;
    float clock = -1.0f;
    // Row -1 carries on with the script already running. From z = 20, half a second of the clip
    // adds 50 cm.
    const float t = Anm_PredictJointPosition(player.Actor(), -1, 0.5f, 14, 20, &at, &clip, &facing, &clock);
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(clip, walk);
    EXPECT_NEAR(at.z, 70.0f, 0.5f) << "the copy walked 50 cm on";
    EXPECT_NEAR(at.x, 10.0f, 1e-3f);
    EXPECT_EQ(facing, 0);
    EXPECT_NEAR(clock, 0.5f, 1e-5f);
    // A copy left running could carry this player's state into the next prediction.
    EXPECT_EQ(Anm_GetPredictionChannel(0)->script, nullptr) << "the copy's channel 0 is left idle";

    for (int32_t n = 0; n < 4; ++n)
        EXPECT_EQ(std::memcmp(&channels[n * sizeof(ANIM_CHANNEL)], Channel(n), sizeof(ANIM_CHANNEL)), 0) << n;
    EXPECT_EQ(std::memcmp(root.data(), ch->rootRecord, sizeof(ANIM_ROOT_RECORD)), 0);
    EXPECT_EQ(std::memcmp(instance.data(), &player.instance, sizeof(ANM_INSTANCE)), 0);
    EXPECT_EQ(std::memcmp(move.data(), &player.moveState, sizeof(MOVE_STATE)), 0);
    EXPECT_EQ(std::memcmp(motion.data(), &player.motion, sizeof(MOTION_RECORD)), 0);

    // With a new script the copy starts it; the player still keeps his.
    Anm_PredictJointPosition(player.Actor(), kRowA, 0.1f, 14, 20, &at, &clip, &facing, &clock);
    EXPECT_EQ(std::memcmp(&channels[0], Channel(0), sizeof(ANIM_CHANNEL)), 0);
}

TEST_F(AnmChannels, PredictingAnIdlePlayerGivesItsOwnPosition)
{
    player.motion.current.position = {10.0f, 5.0f, 20.0f, 1.0f};
    VECTOR4 at;
    // Starts as an address that is not null, so the null afterwards shows that the call cleared
    // it. The 9s below serve the same purpose.
    ANM_CLIP* clip = reinterpret_cast<ANM_CLIP*>(&at);
    int32_t facing = 9;
    float value = 9.0f;
    // With nothing playing there is no time to predict over, so the result is 0 and the position
    // is the actor's own, height included.
    EXPECT_EQ(Anm_PredictCurrentJointPosition(player.Actor(), 0.5f, 14, 20, &at, &clip, &facing, &value), 0.0f);
    EXPECT_EQ(at.x, 10.0f);
    EXPECT_EQ(at.y, 5.0f);
    EXPECT_EQ(at.z, 20.0f);
    EXPECT_EQ(clip, nullptr);
    EXPECT_EQ(facing, 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(AnmChannels, ClipStartFormsSetTheDirectClipAndClampTheRate)
{
    // The one-shot call finds its script by name, so the bank needs that one as well. Both scripts
    // are a lone END.
    Use("script dunk_1_1\n END\nscript emulateOneShot_1\n END\n");
    // Serves only as an address to compare. The scripts here end at once and play no clip.
    const ANM_CLIP* fake = reinterpret_cast<const ANM_CLIP*>(&bank);
    const ANM_CLIP* entry[2] = {fake, nullptr};
    struct CASE {
        float rate, kept;
    };
    // The rate is held between 0.001 and 100. A NaN also ends at 0.001, so it cannot get into the
    // channel's times.
    for (CASE c : {CASE{1e6f, 100.0f}, CASE{0.0f, 0.001f}, CASE{std::nanf(""), 0.001f}, CASE{2.0f, 2.0f}}) {
        ASSERT_EQ(Anm_StartScriptWithClip(player.Actor(), entry, 0.3f, 0.2f, c.rate, kRowA, 0), 1);
        EXPECT_EQ(Channel(0)->rate, c.kept);
    }
    ANIM_CHANNEL* ch = Channel(0);
    EXPECT_EQ(ch->directClip, fake);
    // The start and blend times are left in registers, where the script can read them.
    EXPECT_EQ(ch->startTimeRegister, 0.3f);
    EXPECT_EQ(ch->blendTimeRegister, 0.2f);
    EXPECT_EQ(ch->directVariantSet, nullptr);
    ASSERT_EQ(Anm_StartScriptWithClipAndTurn(player.Actor(), fake, 0.0f, 0.0f, 1.0f, 16384, kRowA, 0), 1);
    // The turn goes to the root record as given.
    EXPECT_EQ(ch->rootRecord->faceAngle, 16384);
    const int32_t oneShot = Anm_PlayOneShotClip(player.Actor(), fake, 0.0f, 0.1f, 1.0f, 0);
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(ch->scriptHash, Anm_GetScriptNameEntry(ANIM_SCRIPT_ONE_SHOT)->hash);
}

TEST_F(AnmChannels, StopTokenSplitsTheStepRunsItsHandlerAndTheRestFollows)
{
    CLIP_WRITER_CLIP c = StillClip(1.0f);
    // One token of type 17 at 0.40 s, which lies inside the step from 0.38 to 0.413 s taken below.
    c.tokens = {{17, 0.40f, {}}};
    CLIP_MEMORY mem(ClipWriter_Write(c));
    const ANM_CLIP* clip = mem.Loaded();
    static ANIM_TOKEN_ENTRY table[ANM_TOKEN_TYPE_COUNT] = {};
    // The splitting class makes the step stop at the token's time. The lambda captures nothing, so
    // it can serve as a plain handler function, and it records the token's time.
    table[17] = {ANM_TOKEN_SPLITTING, [](const ANM_TOKEN* t, const ANM_CLIP*, COURT_ACTOR*) {
                     StandIn_Record("Anm_TokenHandler", StandIn_FloatWord(t->time));
                 }};
    Anm_UseTokenTable(table);
    HoldClip(clip);
    ANIM_CHANNEL* ch = Channel(0);
    // The instance and the channel each keep a clip time, and both have to start just before the
    // token.
    player.instance.slotA->time = 0.38f;
    ch->time = 0.38f;
    ch->segmentStartTime = 0.38f;
    ch->segmentEndTime = 1.0f;
    // The duration equals the clip time left, 1.0 - 0.38, so the segment plays at normal speed and
    // step time equals clip time.
    ch->segmentDuration = 0.62f;
    ch->segmentElapsed = 0.0f;
    ch->stateFlags |= ANIM_STATE_SEGMENT;
    // Tokens fire only on a channel whose mode asks for it.
    ch->modeFlags |= ANIM_MODE_FIRE_TOKENS;
    // Clears earlier records, so the count below belongs to this one step.
    StandIn_Reset();
    Anm_StepChannel(ch, player.Actor(), 0.033f);
    EXPECT_EQ(StandIn_CountOf("Anm_TokenHandler"), 1u) << "the stop token's handler ran once";
    EXPECT_NEAR(player.instance.slotA->time, 0.413f, 1e-5f) << "0.02 s to the token, then 0.013 s";
    EXPECT_NEAR(ch->time, 0.413f, 1e-5f);
    // The table is shared state and would otherwise still be in use for later tests.
    Anm_UseTokenTable(nullptr);
}
