// Instance playback frame by frame: stops, steps, splitting and passive tokens, reverse play,
// restarts, cross-fades and their root motion, two-clip mixes and phase alignment by contact
// marks, on writer-made clips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/gametimer.h"
#include "../common/animation/clip_fixture.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/anmtoken.h"
#include "common/code/standins/standin.h"

namespace {

// Tests fill this by position, so the order of the fields matters: {1.0f, flags, {}, 80} is a
// looping or plain clip whose root ends 10 cm along x.
struct CLIP_SPEC {
    float duration = 1.0f;
    uint32_t flags = 0;
    std::vector<CLIP_WRITER_TOKEN> tokens;
    int16_t rootX = 0;  // root x at the end, 1/8 cm
    int16_t rootY = 0;
    float endTurn = 0.0f;  // rotation of entry 0 about y at the end, radians
    uint32_t attribute = 0;
};

// A two-frame clip: entry 0 turning about y, a root moving along x and rising.
std::unique_ptr<CLIP_MEMORY> MakeClip(const CLIP_SPEC& s)
{
    CLIP_WRITER_CLIP c;
    c.rate = 1;  // the second frame at 1 s: root and rotation move through the first second
    c.frames = 2;
    c.duration = s.duration;
    c.flags = s.flags;
    CLIP_WRITER_ENTRY e;
    // A unit quaternion holds half the angle: a quarter turn, 1.5707964, gives w = y = 0.7071, and
    // 0 gives the identity.
    e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {std::cos(0.5f * s.endTurn), 0.0f, std::sin(0.5f * s.endTurn), 0.0f}};
    c.entries = {e};
    c.root = {{0, 0, 0, 0}, {s.rootX, s.rootY, 0, 0}};
    c.tokens = s.tokens;
    c.attribute = s.attribute;
    auto m = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c));
    m->Loaded();
    return m;
}

std::vector<CLIP_WRITER_TOKEN> Tokens(std::initializer_list<std::pair<int32_t, float>> list)
{
    std::vector<CLIP_WRITER_TOKEN> out;
    // The tokens are stored in the order listed, without sorting, and with their remaining data
    // empty.
    for (const auto& [type, time] : list) out.push_back(CLIP_WRITER_TOKEN{type, time, {}});
    return out;
}

void RecordToken(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // The log keeps integer arguments, so the time goes in as the bits of the float; Fired() turns
    // argument 1 back into a time.
    StandIn_Record("Anm_TokenHandler", token->type, StandIn_FloatWord(token->time), reinterpret_cast<intptr_t>(clip),
                   reinterpret_cast<intptr_t>(actor));
}

// A token table of the tests' own: no flags unless a test sets them, every handler recording.
ANIM_TOKEN_ENTRY g_tokens[ANM_TOKEN_TYPE_COUNT];
void UseRecordingTokens()
{
    // Rewriting the whole table drops the flags an earlier test set. Tests change g_tokens after
    // this call and the playback sees it, since the table is used in place.
    for (ANIM_TOKEN_ENTRY& t : g_tokens) t = ANIM_TOKEN_ENTRY{0, RecordToken};
    Anm_UseTokenTable(g_tokens);
}

// The tokens the recording table saw, as (type, time) in firing order.
std::vector<std::pair<int32_t, float>> Fired()
{
    std::vector<std::pair<int32_t, float>> out;
    // Clip ends are recorded in the same log and are passed over here. The list grows until the
    // log is cleared, so a second call in a test also returns the tokens of the earlier steps.
    for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
        const STANDIN_CALL* c = StandIn_GetCall(i);
        if (std::string(c->name) == "Anm_TokenHandler")
            out.push_back({static_cast<int32_t>(c->args[0]), StandIn_WordFloat(c->args[1])});
    }
    return out;
}

// Root motion samples in the order reported, copied because the pointer is just lent to the
// callback. A test clears them before a step it wants to look at alone.
std::vector<ANM_ROOT_SAMPLE> g_deltas;
void KeepDelta(COURT_ACTOR*, const ANM_ROOT_SAMPLE* d) { g_deltas.push_back(*d); }
// Counts the end and changes nothing, so the clip stays held at its end; this is what brings about
// the repeated ends in the restart test.
void CountEnd(COURT_ACTOR*, const ANM_CLIP*) { StandIn_Record("ClipEnd"); }
// Counts like CountEnd, then lets the actor's own handler act, which puts a looping clip back to
// time 0.
void EndAndRestartLoops(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    StandIn_Record("ClipEnd");
    Anm_HandleClipEnd(actor, clip);
}

// One actor with one instance, fresh for each test, and the recording token table in use while the
// test runs.
class AnmPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        UseRecordingTokens();
        // Puts the frame step back to none; the phase alignment subtracts it, so a step left by
        // another test would shift the start times.
        TimerRoot_Init();
        g_deltas.clear();
        Anm_InitInstance(&in);
        actor.scale = 1.0f;
        actor.instance = &in;
    }
    // Takes the recording table out of use, so tests outside this fixture do not fire into it.
    void TearDown() override { Anm_UseTokenTable(nullptr); }
    void Start(const std::unique_ptr<CLIP_MEMORY>& clip, float time, float rate = 1.0f)
    {
        Anm_InstanceStart(&in, clip->Clip(), time, rate);
    }
    ANM_INSTANCE in{};
    COURT_ACTOR actor{};
};

TEST_F(AnmPlayback, ASplittingTokenCutsTheStepAndItsCompanionsFireWithIt)
{
    // The flag of type 5 alone is set, so the other two tokens can fire but cannot cut a step.
    g_tokens[5].flags = ANM_TOKEN_SPLITTING;
    auto clip = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{5, 0.5f}, {6, 0.5f}, {7, 0.6f}})});
    Start(clip, 0.4f);
    // The step goes in as the time wanted and comes back as the time used: 0.3 asked for from 0.4,
    // 0.1 used to reach the token at 0.5.
    float step = 0.3f;
    EXPECT_EQ(Anm_StepInstance(&in, &step, &actor, KeepDelta, 0), ANM_STOP_TOKEN);
    EXPECT_NEAR(step, 0.1f, 1e-6f) << "cut at the token";
    EXPECT_FLOAT_EQ(in.slotA->time, 0.5f);
    const auto first = Fired();
    ASSERT_EQ(first.size(), 2u) << "the token at the same time fires in the same step";
    EXPECT_EQ(first[0].first, 5);
    EXPECT_EQ(first[1].first, 6);
    // The remaining 0.2 s. The token at 0.5 has fired and must not fire or cut again, so this step
    // runs its full length past 0.6.
    step = 0.2f;
    EXPECT_EQ(Anm_StepInstance(&in, &step, &actor, KeepDelta, 0), 0u);
    const auto second = Fired();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2].first, 7) << "the later token fires in the next step";
    // The frame loop goes on after the cut: a 0.3 s update ends at 0.7 s.
    Start(clip, 0.4f);
    // The start at 0.4 puts the tokens ahead again, and the cleared log counts this update alone:
    // 0.1 s to the cut and 0.2 s after it, three tokens in all.
    StandIn_ClearLog();
    Anm_InstanceUpdate(&in, &actor, 0.3f, nullptr, CountEnd, 0);
    EXPECT_NEAR(in.slotA->time, 0.7f, 1e-5f);
    EXPECT_EQ(Fired().size(), 3u);
}

TEST_F(AnmPlayback, AtMostTenTokensFireInAStepAndReverseRatesFireBackwards)
{
    std::vector<std::pair<int32_t, float>> list;
    CLIP_SPEC spec{1.0f, ANM_CLIP_LOOPING, {}};
    // Tokens from 0.05 to 0.60, 0.05 apart, so a step of 0.7 from 0 crosses the twelve of them and
    // the limit is what leaves two out.
    for (int32_t k = 0; k < 12; ++k) spec.tokens.push_back({30 + k, 0.05f + 0.05f * k, {}});
    auto clip = MakeClip(spec);
    Start(clip, 0.0f);
    float step = 0.7f;
    Anm_StepInstance(&in, &step, &actor, nullptr, 0);
    const auto fired = Fired();
    ASSERT_EQ(fired.size(), 10u) << "ten of the twelve crossed tokens";
    // Those that fire are the earliest ten, in the order of their times.
    for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(fired[k].first, 30 + k);

    auto back = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{40, 0.2f}, {41, 0.3f}, {42, 0.4f}, {43, 0.6f}})});
    // Backwards from 0.5 by 0.4 to 0.1 crosses 0.4, 0.3 and 0.2 in that order. The token at 0.6
    // lies behind the play direction and stays silent.
    Start(back, 0.5f, -1.0f);
    StandIn_ClearLog();
    step = 0.4f;
    Anm_StepInstance(&in, &step, &actor, nullptr, 0);
    const auto reversed = Fired();
    ASSERT_EQ(reversed.size(), 3u);
    EXPECT_EQ(reversed[0].first, 42);
    EXPECT_EQ(reversed[1].first, 41);
    EXPECT_EQ(reversed[2].first, 40);
    EXPECT_NEAR(in.slotA->time, 0.1f, 1e-6f);
    StandIn_ClearLog();
    step = 0.1f;
    Anm_StepInstance(&in, &step, &actor, nullptr, 1);
    EXPECT_TRUE(Fired().empty()) << "silent steps fire nothing";
}

TEST_F(AnmPlayback, OnlyPassiveTokensLeftEndAClipEarly)
{
    // Type 9 keeps no flags, so the two clips differ in whether a token still ahead is worth
    // playing on for.
    g_tokens[8].flags = ANM_TOKEN_PASSIVE;
    auto passive = MakeClip({1.0f, 0, Tokens({{8, 0.95f}})});
    auto active = MakeClip({1.0f, 0, Tokens({{9, 1.0f}})});
    Start(passive, 0.9f);
    // The passive token at 0.95 is still ahead of 0.9, yet it does not hold the clip: the end is
    // reached with 0.1 s left unplayed.
    ANM_STOP stop = Anm_TimeToNextStop(&in, 0);
    EXPECT_EQ(stop.time, 0.0f);
    EXPECT_EQ(stop.kind, ANM_STOP_CLIP_END);
    EXPECT_EQ(Anm_InstanceAdvance(&in, &actor, 1.0f / 60.0f, nullptr, CountEnd, 0), 0.0f);
    EXPECT_EQ(StandIn_CountOf("ClipEnd"), 1u) << "ends at once";

    StandIn_ClearLog();
    Start(active, 0.9f);
    stop = Anm_TimeToNextStop(&in, 0);
    EXPECT_NEAR(stop.time, 0.1f, 1e-6f);
    EXPECT_EQ(Anm_TimeToNextStop(&in, 1).time, 0.0f) << "silent: no token keeps it";
    // Five frames are 0.083 s, from 0.9 to 0.983: short of the active token at 1.0, so no end may
    // be reported yet.
    for (int f = 0; f < 5; ++f) Anm_InstanceUpdate(&in, &actor, 1.0f / 60.0f, nullptr, CountEnd, 0);
    EXPECT_EQ(StandIn_CountOf("ClipEnd"), 0u);
    // Exactly the time left, so that the clip's end and the token on it are reached in the same
    // update.
    Anm_InstanceUpdate(&in, &actor, 1.0f - in.slotA->time, nullptr, CountEnd, 0);
    EXPECT_EQ(StandIn_CountOf("ClipEnd"), 1u) << "plays to 1 s";
    EXPECT_FLOAT_EQ(in.slotA->time, 1.0f);
    EXPECT_EQ(Fired().size(), 1u);
    // Half a second of clip is left at double rate, which takes 0.25 s.
    in.slotA->rate = 2.0f;
    in.slotA->time = 0.5f;
    EXPECT_NEAR(Anm_TimeToNextStop(&in, 0).time, 0.25f, 1e-6f) << "seconds: clip time over the rate";
    in.slotA->rate = 0.0f;
    // At rate 0 no stop is ever reached, and the answer is the largest time instead of a division
    // by 0.
    EXPECT_EQ(Anm_TimeToNextStop(&in, 0).time, ANM_LARGEST_TIME);
}

TEST_F(AnmPlayback, EmptyStepsRestartTheClipAfterTen)
{
    auto clip = MakeClip({1.0f, 0, {}});
    // Started at its own end, and CountEnd does not replace the clip, so each step has no length
    // and ends it again.
    Start(clip, 1.0f);
    Anm_InstanceUpdate(&in, &actor, 1.0f / 60.0f, nullptr, CountEnd, 0);
    EXPECT_EQ(StandIn_CountOf("ClipEnd"), 11u) << "held at its end eleven times";
    EXPECT_EQ(in.slotA->clip, clip->Clip());
    // The empty steps use up none of the frame: after the restart at 0 the whole 1/60 s is still
    // played.
    EXPECT_NEAR(in.slotA->time, 1.0f / 60.0f, 1e-6f) << "restarted at 0 and played on";
    EXPECT_NE(in.flags & ANM_INSTANCE_BLENDING, 0u) << "restarted by a play request";
}

TEST_F(AnmPlayback, AFrameAlwaysEnds)
{
    // A splitting token at a clip's start fires once and time goes on.
    g_tokens[5].flags = ANM_TOKEN_SPLITTING;
    // The token lies exactly where the clip starts. Were it found again after its cut, each step
    // would have length 0 and the frame could not go on.
    auto first = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{5, 0.0f}})});
    Start(first, 0.0f);
    Anm_InstanceUpdate(&in, &actor, 0.1f, nullptr, CountEnd, 0);
    EXPECT_EQ(Fired().size(), 1u);
    EXPECT_NEAR(in.slotA->time, 0.1f, 1e-6f);
    // A clip of no length, looping: ends and restarts without end, yet the frame ends.
    auto empty = MakeClip({1.0f, ANM_CLIP_LOOPING, {}});
    // Changed after loading, since the clip was written with a length of 1 s.
    empty->Clip()->duration = 0.0f;
    Start(empty, 0.0f);
    StandIn_ClearLog();
    Anm_InstanceUpdate(&in, &actor, 0.1f, nullptr, EndAndRestartLoops, 0);
    // Twice the eleven ends after which a held clip is restarted.
    EXPECT_LE(StandIn_CountOf("ClipEnd"), 22u);
    // Divisions by the zero duration would show here as a NaN in the pose.
    EXPECT_TRUE(std::isfinite(in.poseBuffer[0].rotation.w));
    // Time steps that are not a time: nothing moves, the pose is still evaluated.
    Start(first, 0.3f);
    for (float bad : {NAN, -1.0f, INFINITY}) {
        // Set before each bad step, so its return to 0 shows that the frame was still finished
        // although no time passed.
        in.requestedThisFrame = 1;
        Anm_InstanceUpdate(&in, &actor, bad, nullptr, CountEnd, 1);
        EXPECT_FLOAT_EQ(in.slotA->time, 0.3f);
        EXPECT_EQ(in.requestedThisFrame, 0);
    }
    // A NaN rate stands still.
    in.slotA->rate = NAN;
    Anm_InstanceUpdate(&in, &actor, 0.1f, nullptr, CountEnd, 1);
    EXPECT_FLOAT_EQ(in.slotA->time, 0.3f);
}

// An instance without a clip takes the frame in one step: the update leaves what one step and the
// evaluation leave, to the bit (slot time, root sample, height, pose), at any rate and heading.
TEST_F(AnmPlayback, AFrameWithoutAClipIsOneStepOfIt)
{
    // Besides ordinary rates: both zeros, which compare equal but differ in their bits, a NaN, an
    // infinity, and a rate so small that its step is lost when added to the time.
    const float rates[] = {1.0f, -1.0f, 0.0f, -0.0f, 2.5f, NAN, INFINITY, 1.0e-30f};
    const ANGLE16 headings[] = {0, 16384, -20000, 40000};
    const float steps[] = {1.0f / 60.0f, 0.5f, 1.0e-30f};
    int32_t cases = 0;
    for (float rate : rates)
        for (ANGLE16 heading : headings)
            for (float step : steps) {
                // Both start zeroed, so the byte comparisons below see equal padding and unused
                // fields.
                ANM_INSTANCE frame{}, stepped{};
                for (ANM_INSTANCE* i : {&frame, &stepped}) {
                    Anm_InitInstance(i);
                    // Time, height and the request flag start at values other than 0, so that a
                    // path that changes or clears them differently shows.
                    i->slotA->time = 0.75f;
                    i->slotA->rate = rate;
                    i->rootHeight = 12.0f;
                    i->requestedThisFrame = 1;
                    Anm_SetInstanceHeading(i, heading);
                }
                g_deltas.clear();
                Anm_InstanceUpdate(&frame, &actor, step, KeepDelta, CountEnd, 0);
                const std::vector<ANM_ROOT_SAMPLE> framed = g_deltas;
                g_deltas.clear();
                // A copy, because the step may be shortened through the pointer and the loop's own
                // value is needed for the next case.
                float consumed = step;
                Anm_StepInstance(&stepped, &consumed, &actor, KeepDelta, 0);
                Anm_InstanceEvaluate(&stepped, &actor, KeepDelta);
                const std::string at = "rate " + std::to_string(rate) + " heading " + std::to_string(heading) +
                                       " step " + std::to_string(step);
                // Stops the test on different lengths, as the loop below indexes both lists by the
                // length of one.
                ASSERT_EQ(framed.size(), g_deltas.size()) << at;
                for (size_t k = 0; k < framed.size(); ++k)
                    EXPECT_EQ(std::memcmp(&framed[k], &g_deltas[k], sizeof(ANM_ROOT_SAMPLE)), 0) << at;
                // Compared by bits, since a NaN time is not equal to itself under ==.
                EXPECT_TRUE(Math_SameBits(frame.slotA->time, stepped.slotA->time)) << at;
                EXPECT_TRUE(Math_SameBits(frame.rootHeight, stepped.rootHeight)) << at;
                EXPECT_EQ(frame.requestedThisFrame, stepped.requestedThisFrame) << at;
                EXPECT_EQ(frame.flags, stepped.flags) << at;
                EXPECT_EQ(std::memcmp(frame.poseBuffer, stepped.poseBuffer, sizeof(frame.poseBuffer)), 0) << at;
                ++cases;
            }
    // 8 rates x 4 headings x 3 steps: shows that no case was passed over.
    EXPECT_EQ(cases, 96);
}

TEST_F(AnmPlayback, RootMotionIsTurnedIntoTheWorldAndMixedByWeight)
{
    auto a = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 80});   // 10 cm along x a second
    auto b = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 160});  // 20 cm
    // Rate 2 for 0.25 s is half a second of clip, so 5 cm along the clip's x. At a quarter turn c
    // is 0 and s is 1, which makes that x' = 0 and z' = -5.
    Start(a, 0.0f, 2.0f);
    Anm_SetInstanceHeading(&in, 16384);
    float step = 0.25f;
    Anm_StepInstance(&in, &step, &actor, KeepDelta, 0);
    ASSERT_EQ(g_deltas.size(), 1u);
    EXPECT_NEAR(g_deltas[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(g_deltas[0].z, -5.0f, 1e-4f) << "x' = x c + z s, z' = z c - x s";
    EXPECT_NEAR(g_deltas[0].time, 0.25f, 1e-6f) << "the span in seconds";

    // Back to no turn, so the mixed motion can be read straight off x.
    Anm_SetInstanceHeading(&in, 0);
    // The first clip starts at 0.5 and the second at 0.9, both at rate 1 and mixed at 0.5. A step
    // of 0.2 takes the second past its end at 1.0 and on to 0.1.
    Anm_InstanceStartMix(&in, a->Clip(), b->Clip(), 0.5f, 0.9f, 1.0f, 1.0f, 0.5f, 0);
    g_deltas.clear();
    step = 0.2f;
    Anm_StepInstance(&in, &step, &actor, KeepDelta, 0);
    ASSERT_EQ(g_deltas.size(), 1u);
    // A: 2 cm; B past its end: 2 cm to the end and 2 cm from the start; mixed half and half.
    EXPECT_NEAR(g_deltas[0].x, 0.5f * 2.0f + 0.5f * 4.0f, 1e-4f);
    EXPECT_NEAR(in.slotB->time, 0.1f, 1e-5f) << "a looping second clip wraps";
}

TEST_F(AnmPlayback, CrossFadesBlendThePosesAndHeightsAndEnd)
{
    auto a = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 0, 0, 0.0f});
    auto b = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 0, 80, 1.5707964f});  // turns a quarter, rises 10 cm
    Start(a, 0.0f);
    // The new clip starts at 0.5 and is faded in over 0.4 s, so the update of 0.2 s below leaves
    // the weight at 0.5 and the clip at 0.7.
    Anm_InstancePlay(&actor, b->Clip(), nullptr, 0.5f, 0.0f, 0.4f, 1.0f, 1.0f, 0.0f, 0);
    ASSERT_NE(in.flags & ANM_INSTANCE_BLENDING, 0u);
    Anm_InstanceUpdate(&in, &actor, 0.2f, KeepDelta, CountEnd, 0);
    EXPECT_FLOAT_EQ(in.blendWeight, 0.5f);
    // The old pose (no turn) and the new clip's, half and half (the heading offsets cancel).
    alignas(16) ANM_POSE to;
    ANM_POSE_ENTRY from, want;
    // The entry has more fields than the rotation set below; cleared, they blend as zeros and not
    // as stray values.
    std::memset(&from, 0, sizeof from);
    from.rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    // Sampled at the slot's time after the update, because the new clip plays on during the fade
    // and is no longer at its start pose.
    Anm_SampleClipPose(b->Clip(), in.jointMap, in.slotA->time, 1, &to);
    Anm_BlendPoseEntry(&from, &to.entry[0], 0.5f, &want);
    EXPECT_NEAR(in.poseBuffer[0].rotation.y, want.rotation.y, 2e-3f) << "half-way between the poses";
    // The old clip stays at height 0, so half the weight is half the new clip's target height.
    EXPECT_NEAR(in.rootHeight, 0.5f * in.targetHeightA, 1e-4f);
    ASSERT_FALSE(g_deltas.empty());
    // The last sample comes from the evaluation at the end of the update: it carries the height
    // and no distance along x.
    EXPECT_EQ(g_deltas.back().x, 0.0f);
    EXPECT_FLOAT_EQ(g_deltas.back().y, in.rootHeight) << "the height, with no motion";
    // 0.2 + 0.3 s is past the 0.4 s of the fade, so the weight is done with and the height is the
    // clip's own.
    Anm_InstanceUpdate(&in, &actor, 0.3f, KeepDelta, CountEnd, 0);
    EXPECT_EQ(in.flags & ANM_INSTANCE_BLENDING, 0u) << "the blend's time is used up";
    EXPECT_NEAR(in.slotA->time, 1.0f, 1e-5f);
    EXPECT_NEAR(in.rootHeight, Anm_GetClipRootHeight(b->Clip(), in.slotA->time), 1e-5f);
    // A cut (no blend time) shows the new clip at once.
    Anm_InstancePlay(&actor, a->Clip(), nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0);
    // Evaluated without any time passing: with a blend time of 0 the first pose shown must already
    // be the new clip's, which has no turn.
    Anm_InstanceEvaluate(&in, &actor, nullptr);
    EXPECT_NEAR(in.poseBuffer[0].rotation.w, 1.0f, 1e-5f);
}

TEST_F(AnmPlayback, LeavingAFreezingClipBlendsFromTheFrozenPose)
{
    auto plain = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 0, 0, 1.0f});
    // The same motion as the plain clip; the attribute alone makes the difference between the two
    // fades.
    auto freezing = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 0, 0, 1.0f, ANM_ATTRIBUTE_FREEZE});
    auto still = MakeClip({1.0f, ANM_CLIP_LOOPING, {}});
    Start(plain, 0.5f);
    Anm_InstancePlay(&actor, still->Clip(), nullptr, 0.0f, 0.0f, 0.4f, 1.0f, 1.0f, 0.0f, 0);
    EXPECT_FALSE(Anm_IsFrozenCrossFade(&in)) << "an ordinary clip is blended from as it plays on";
    Start(freezing, 0.5f);
    Anm_InstancePlay(&actor, still->Clip(), nullptr, 0.0f, 0.0f, 0.4f, 1.0f, 1.0f, 0.0f, 0);
    ASSERT_TRUE(Anm_IsFrozenCrossFade(&in));
    // The evaluation blends from the frozen buffer, whatever the blend-from slot now shows.
    in.poseHeadingOffset = 0;
    in.offsetDelta = 0;
    // A quarter turn about x. The clips here turn about y alone, so an x component in the result
    // can have come from nowhere but the frozen buffer.
    const float h = std::sqrt(0.5f);
    in.frozenBuffer[0].rotation = QUATERNION{h, h, 0.0f, 0.0f};
    // 0.1 s of a 0.4 s fade: a weight of 0.25.
    in.blendElapsed = 0.1f;
    Anm_InstanceEvaluate(&in, &actor, nullptr);
    ANM_POSE_ENTRY identity, want;
    std::memset(&identity, 0, sizeof identity);
    identity.rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    Anm_BlendPoseEntry(&in.frozenBuffer[0], &identity, 0.25f, &want);
    EXPECT_NEAR(in.poseBuffer[0].rotation.w, want.rotation.w, 1e-5f);
    EXPECT_NEAR(in.poseBuffer[0].rotation.x, want.rotation.x, 1e-5f);
}

TEST_F(AnmPlayback, RequestedCrossFadesFadeTheRootMotionToo)
{
    auto walk = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 80});
    auto still = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 0});
    Start(walk, 0.0f);
    // The last argument asks for the root motion to be faded along with the pose; it ends up in
    // requestFlags, which is cleared further down.
    Anm_InstancePlay(&actor, still->Clip(), nullptr, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 1);
    float step = 0.1f;
    Anm_StepInstance(&in, &step, &actor, KeepDelta, 0);
    ASSERT_EQ(g_deltas.size(), 1u);
    // The walk covers 10 cm a second, so 1 cm in a step of 0.1 s.
    EXPECT_NEAR(g_deltas[0].x, 1.0f, 1e-4f) << "at weight 0 the old clip's motion";
    // Set by hand, since a step on its own is not relied on to move the weight. Half of the walk's
    // 1 cm and half of the standing clip's 0 make 0.5.
    in.blendWeight = 0.5f;
    g_deltas.clear();
    Anm_StepInstance(&in, &step, &actor, KeepDelta, 0);
    EXPECT_NEAR(g_deltas[0].x, 0.5f, 1e-4f);
    in.requestFlags = 0;  // not asked: the new clip's motion alone
    g_deltas.clear();
    Anm_StepInstance(&in, &step, &actor, KeepDelta, 0);
    EXPECT_NEAR(g_deltas[0].x, 0.0f, 1e-5f);
}

TEST(AnmContactMarks, ListsAndRings)
{
    // Type 5 is no contact mark and is left out. The marks at 0 and 1.0 are the same moment of the
    // loop, so the first goes, leaving 0.5 and 1.0.
    auto looping = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{20, 0.0f}, {5, 0.1f}, {21, 0.5f}, {20, 1.0f}})});
    ANM_CONTACT_MARK m[ANM_CONTACT_MARK_LIST];
    ASSERT_EQ(Anm_GetContactMarks(looping->Clip(), m), 4u) << "first dropped (same type as the last), two copies";
    EXPECT_EQ(m[0].type, 20);
    // The ring is closed on both sides: the last mark at 1.0 is repeated at 0 and the first at 0.5
    // is repeated at 1.5, so a time within the clip has a mark before and after it.
    EXPECT_FLOAT_EQ(m[0].time, 0.0f) << "the last a duration earlier";
    EXPECT_EQ(m[1].type, 21);
    EXPECT_EQ(m[2].type, 20);
    EXPECT_EQ(m[3].type, 21);
    EXPECT_FLOAT_EQ(m[3].time, 1.5f) << "the first a duration later";
    auto mirrored = MakeClip({1.0f, ANM_CLIP_MIRRORED, Tokens({{20, 0.2f}, {24, 0.4f}, {22, 0.6f}, {49, 0.8f}})});
    ASSERT_EQ(Anm_GetContactMarks(mirrored->Clip(), m), 4u) << "no ring for a clip that does not loop";
    // Types 22 and 24 come back as they were, so the exchange is limited to the pair.
    EXPECT_EQ(m[0].type, 21) << "20 and 21 exchange in a mirrored clip";
    EXPECT_EQ(m[1].type, 24);
    EXPECT_EQ(m[2].type, 22);
}

TEST(AnmContactMarks, TokenSyncFindsTheMatchingMark)
{
    TimerRoot_Init();
    auto oldFeet = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{20, 0.25f}, {21, 0.75f}})});
    auto newFeet = MakeClip({1.2f, ANM_CLIP_LOOPING, Tokens({{20, 0.3f}, {21, 0.9f}})});
    // 0.4 lies after the old mark 20 at 0.25 and before 21 at 0.75; the new clip has its own mark
    // 20 at 0.3, and starts there.
    EXPECT_NEAR(Anm_TokenSyncTime(oldFeet->Clip(), newFeet->Clip(), 0.4f), 0.3f, 1e-6f)
        << "between two foot marks: at the last one";
    TimerRoot_Advance(0.05f);
    EXPECT_NEAR(Anm_TokenSyncTime(oldFeet->Clip(), newFeet->Clip(), 0.4f), 0.25f, 1e-6f) << "less the frame step";
    // Takes the 0.05 s step away again before the exact times below.
    TimerRoot_Init();
    auto oldHit = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{24, 0.5f}})});
    auto newHit = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{24, 0.7f}})});
    // The old mark at 0.5 is 0.4 ahead of 0.1, so the new clip starts 0.4 before its mark: 0.7 -
    // 0.4 = 0.3.
    EXPECT_NEAR(Anm_TokenSyncTime(oldHit->Clip(), newHit->Clip(), 0.1f), 0.3f, 1e-6f) << "as far before the mark";
    // From 0.9 the next mark is the copy at 1.5, 0.6 ahead, so the start is 0.7 - 0.6 = 0.1.
    EXPECT_NEAR(Anm_TokenSyncTime(oldHit->Clip(), newHit->Clip(), 0.9f), 0.1f, 1e-5f)
        << "past the old clip's last mark: the ring's copy of it lies ahead";
    auto none = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{5, 0.5f}})});
    // -99 says that no start was found, as a usable time is never negative. A caller has to check
    // for it before starting a clip.
    EXPECT_EQ(Anm_TokenSyncTime(none->Clip(), newHit->Clip(), 0.1f), -99.0f);
    EXPECT_EQ(Anm_TokenSyncTime(oldHit->Clip(), newFeet->Clip(), 0.1f), -99.0f) << "no mark of the type";
    // Shortened after loading; the marks are still there, and the result must be a plain 0 rather
    // than a NaN.
    newHit->Clip()->duration = 0.0f;
    EXPECT_EQ(Anm_TokenSyncTime(oldHit->Clip(), newHit->Clip(), 0.1f), 0.0f) << "no duration to wrap by";
}

TEST_F(AnmPlayback, PhaseAlignmentUsesMarksWhileHoldingABall)
{
    auto oldHit = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{24, 0.5f}})});
    auto newHit = MakeClip({1.0f, ANM_CLIP_LOOPING, Tokens({{24, 0.7f}})});
    // With empty hands the marks are ignored, although both clips have a matching one.
    EXPECT_EQ(Anm_FindSyncStartTime(&actor, oldHit->Clip(), newHit->Clip(), 0.1f),
              Anm_CycleSyncTime(&actor, oldHit->Clip(), newHit->Clip(), 0.1f));
    int ball = 0;
    actor.heldProps = reinterpret_cast<BALL_RECORD*>(&ball);
    EXPECT_NEAR(Anm_FindSyncStartTime(&actor, oldHit->Clip(), newHit->Clip(), 0.1f), 0.3f, 1e-6f);
    // The pointer leads to a local of this test, so it is taken back before that goes out of
    // scope.
    actor.heldProps = nullptr;
}

}  // namespace

// A reader that noted the pose's stamp trusts the entries while it stands: every step that writes
// the displayed pose gives a new stamp, and a step that leaves the pose alone keeps it.
TEST_F(AnmPlayback, EveryWriteOfTheShownPoseGivesANewStamp)
{
    auto a = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 0, 0, 1.0f});
    auto b = MakeClip({1.0f, ANM_CLIP_LOOPING, {}, 0, 80, 1.5707964f});
    EXPECT_NE(Anm_GetPoseStamp(&in), 0u) << "the set-up writes the pose";
    // The cases run in order on one instance and build on each other: the mix needs the started
    // clip, and the cross-fade update needs the request before it.
    struct CASE {
        const char* step;
        bool writes;
        std::function<void()> run;
    };
    const CASE cases[] = {
        {"an update without a clip", false, [&] { Anm_InstanceUpdate(&in, &actor, 0.1f, nullptr, CountEnd, 0); }},
        {"a heading set", false, [&] { Anm_SetInstanceHeading(&in, 1000); }},
        {"the pose read", false, [&] { EXPECT_EQ(Anm_ShownPose(&in)->entry[3].translation.w, 1.0f); }},
        {"a start", true, [&] { Start(a, 0.25f); }},
        {"an update of the clip", true, [&] { Anm_InstanceUpdate(&in, &actor, 0.1f, nullptr, CountEnd, 0); }},
        {"a mix", true, [&] { Anm_InstanceStartMix(&in, a->Clip(), b->Clip(), 0.0f, 0.3f, 1.0f, 1.0f, 0.5f, 0); }},
        {"an update of the mix", true, [&] { Anm_InstanceUpdate(&in, &actor, 0.1f, nullptr, CountEnd, 0); }},
        {"a cross-fade asked for", false, [&] {
             // A request sets up the fade but leaves the displayed pose alone; the next update is
             // what writes it.
             Anm_InstancePlay(&actor, b->Clip(), nullptr, 0.5f, 0.0f, 0.4f, 1.0f, 1.0f, 0.0f, 0);
         }},
        {"an update of the cross-fade", true, [&] { Anm_InstanceUpdate(&in, &actor, 0.1f, nullptr, CountEnd, 0); }},
        {"the pose written", true, [&] { Anm_WritePose(&in)->entry[3].translation.x = 2.0f; }},
        {"the buffer written by name", true, [&] {
             in.poseBuffer[1].translation.y = 1.0f;
             // A write straight into the buffer passes by Anm_WritePose, so the writer has to give
             // the stamp itself, or readers would go on trusting old entries.
             Anm_StampPose(&in);
         }},
        {"a set-up again", true, [&] { Anm_InitInstance(&in, a->Clip()); }},
    };
    for (const CASE& c : cases) {
        // Taken anew for each case, so that a new stamp counts for the step that gave it and not
        // for an earlier one.
        const uint64_t before = Anm_GetPoseStamp(&in);
        c.run();
        const uint64_t after = Anm_GetPoseStamp(&in);
        // 0 stays free for a reader that has not noted a stamp yet.
        EXPECT_NE(after, 0u) << c.step;
        if (c.writes) {
            EXPECT_NE(after, before) << c.step;
        } else {
            EXPECT_EQ(after, before) << c.step;
        }
    }
}
