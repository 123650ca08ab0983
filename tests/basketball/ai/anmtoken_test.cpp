// The token table: the flags the animation layer reads, the dispatch by move kind and clip class,
// the move-state writes and the bounded parameter tables, on writer-made clips.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/gamestate.h"
#include "hpl/code/audio/gameaudio.h"
#include "core/hash.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/dribblecontext.h"
#include "tests/basketball/ai/rumble_probe.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/reach.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/macro_bank.h"
#include "tests/support/cue_probe.h"
#include "tests/support/court_cues.h"
#include "tools/anim/clipwriter.h"
#include "hpl/code/gamemodes/dunkmove.h"

namespace {

// Takes the clip flags and attribute first and hands them to the fixture helper, whose order is
// tokens, flags, attribute, duration. The flags and the attribute are both uint32_t, so swapping
// them still compiles. The default duration of 1.0 covers the token times used here, which run
// from 0.1 to 1.0.
CLIP_WRITER_CLIP TokenClip(uint32_t flags, uint32_t attribute, std::vector<CLIP_WRITER_TOKEN> tokens, float duration = 1.0f)
{
    return ClipFixture_TokenClip(std::move(tokens), flags, attribute, duration);
}

// A descriptor of one kind; its address identifies the move.
MOVE_DESCRIPTOR Kind(uint32_t id) { return MOVE_DESCRIPTOR{id << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr}; }

// Holds the actor and the descriptor its move state points at. Both are members, so the pointer
// set by RunAs stays valid for the whole test, and the move state carries over between dispatches
// unless a test resets it.
class AnmToken : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // A null table selects the standard rows, so a table set elsewhere cannot leak into these
        // tests.
        Anm_UseTokenTable(nullptr);
    }
    void RunAs(uint32_t kind)
    {
        // The descriptor is overwritten in place: a second RunAs changes the kind, but the address
        // in moveState.current stays the same.
        desc = Kind(kind);
        a.moveState.current = &desc;
    }
    // Fires every token of the clip in list order.
    void FireAll(const ANM_CLIP* clip)
    {
        // Token times play no part in this loop. A token at 0.5 is dispatched right after one at
        // 0.2, and no playback instance is involved, so the tests see the handlers alone.
        for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k))
            Anm_DispatchToken(k, clip, &a.actor);
    }
    TEST_ACTOR a;
    MOVE_DESCRIPTOR desc{};
};

}  // namespace

// Reads flags and handlers straight from the table. This is a plain TEST without the fixture's
// SetUp, so it has to select the standard table itself.
TEST(AnmTokenTable, RowsCarryTheStopAndPassiveFlags)
{
    Anm_UseTokenTable(nullptr);
    // The comparison is for equality, so these rows must carry the splitting flag and no other
    // bit. The passive rows below are held to the same rule.
    for (int32_t t : {16, 17, 19, 26, 27, 34, 36, 37, 38, 79})
        EXPECT_EQ(Anm_GetTokenFlags(t), ANM_TOKEN_SPLITTING) << t;
    for (int32_t t : {12, 20, 22, 24, 49, 50, 64, 67, 78, 84, 88, 99, 104, 105, 143, 144, 163, 164})
        EXPECT_EQ(Anm_GetTokenFlags(t), ANM_TOKEN_PASSIVE) << t;
    for (int32_t t : {0, 4, 13, 18, 29, 89, 98})
        EXPECT_EQ(Anm_GetTokenFlags(t), 0u) << t;
    // Every type below the count needs a handler, even one without flags, such as type 0.
    for (int32_t t = 0; t < static_cast<int32_t>(ANM_TOKEN_TYPE_COUNT); ++t)
        EXPECT_NE(Anm_GetTokenHandler(t), nullptr) << t;
    // The lookups are bounded at both ends: 165 lies just past the last row, -1 before the first,
    // and both give null. The flag lookup answers 0 for a type out of range.
    EXPECT_EQ(Anm_GetTokenHandler(165), nullptr);
    EXPECT_EQ(Anm_GetTokenHandler(-1), nullptr);
    EXPECT_EQ(Anm_GetTokenFlags(1000), 0u);
}

TEST_F(AnmToken, BallHandSideSwapsOnAMirroredClip)
{
    CLIP_MEMORY plain(ClipWriter_Write(TokenClip(0, 0, {{13, 0.1f, {}}})));
    CLIP_MEMORY mirrored(ClipWriter_Write(TokenClip(ANM_CLIP_MIRRORED, 0, {{13, 0.1f, {}}})));
    CLIP_MEMORY clear(ClipWriter_Write(TokenClip(0, 0, {{15, 0.1f, {}}})));
    // Starts with one side bit, 0x80000, and a pattern in the top 16 bits. The three clips then
    // run on the same word: token 13 swaps 0x80000 for 0x100000, its mirrored form swaps them
    // back, and token 15 leaves neither. The pattern must survive each write.
    a.moveState.moveFlags = 0xABCD000000000000ull | 0x80000;
    FireAll(plain.Loaded());
    EXPECT_EQ(a.moveState.moveFlags, 0xABCD000000000000ull | 0x100000) << "high word kept";
    FireAll(mirrored.Loaded());
    EXPECT_EQ(a.moveState.moveFlags, 0xABCD000000000000ull | 0x80000);
    FireAll(clear.Loaded());
    EXPECT_EQ(a.moveState.moveFlags, 0xABCD000000000000ull);
}

// Checks two routes to the same hand poses: the handlers write moveState.handPoses, and
// Anm_ReadHandTokens works them out from the clip for a given time. Both have to apply the mirror
// swap.
TEST_F(AnmToken, HandTokensWriteTheSlotsAndReadBackTheSame)
{
    CLIP_MEMORY plain(ClipWriter_Write(TokenClip(0, 0, {{77, 0.1f, {}}, {70, 0.2f, {}}, {78, 0.5f, {}}})));
    CLIP_MEMORY mirrored(ClipWriter_Write(TokenClip(ANM_CLIP_MIRRORED, 0, {{77, 0.1f, {}}, {70, 0.2f, {}}})));
    const ANM_CLIP* p = plain.Loaded();
    const ANM_CLIP* m = mirrored.Loaded();
    FireAll(p);
    EXPECT_EQ(a.moveState.handPoses[1], 1) << "77: slot B";
    EXPECT_EQ(a.moveState.handPoses[0], 1) << "78 overrode 70 in slot A";
    // Starting at -1 shows that the reader writes both outputs, since 0 is a real answer.
    int32_t slotA = -1, slotB = -1;
    // The time limit is inclusive. At 0.2 the reader counts 77 (0.1) and 70 (0.2) but not 78
    // (0.5), so slot A is still 5, although the full run above ended with 1.
    Anm_ReadHandTokens(p, &slotA, &slotB, 0.2f);
    EXPECT_EQ(slotA, 5);
    EXPECT_EQ(slotB, 1);
    // Before the first token both outputs are set to 0 instead of keeping the 5 and 1 of the
    // previous call.
    Anm_ReadHandTokens(p, &slotA, &slotB, 0.05f);
    EXPECT_EQ(slotA, 0);
    EXPECT_EQ(slotB, 0);
    // Cleared so that the values checked next can come only from the mirrored clip. There 77
    // writes 1 to slot A and 70 writes 5 to slot B.
    a.moveState.handPoses[0] = a.moveState.handPoses[1] = 0;
    FireAll(m);
    EXPECT_EQ(a.moveState.handPoses[0], 1) << "mirrored: 77 into slot A";
    EXPECT_EQ(a.moveState.handPoses[1], 5);
    Anm_ReadHandTokens(m, &slotA, &slotB, 1.0f);
    EXPECT_EQ(slotA, 1);
    EXPECT_EQ(slotB, 5);
}

TEST_F(AnmToken, DunkReleaseRumblesUnlessTheClipHasItsOwnRumble)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    // Attribute 0x4000 puts both clips in the dunk class. They differ only in token 103, which
    // comes at 0.6, after the release at 0.3.
    CLIP_MEMORY own(ClipWriter_Write(TokenClip(0, 0x4000, {{27, 0.3f, {}}, {103, 0.6f, {}}})));
    CLIP_MEMORY bare(ClipWriter_Write(TokenClip(0, 0x4000, {{27, 0.3f, {}}})));
    const ANM_CLIP* o = own.Loaded();
    RUMBLE_PROBE felt(&a.actor);
    // Only the release is dispatched, never token 103. An idle probe therefore means the handler
    // searched the clip for a rumble token and left the rumble to it.
    Anm_DispatchToken(Anm_FirstClipToken(o), o, &a.actor);
    EXPECT_TRUE(felt.Idle());
    // The dunk release itself is the shooting moves' (their tests release with a ball).
    const ANM_CLIP* b = bare.Loaded();
    Anm_DispatchToken(Anm_FirstClipToken(b), b, &a.actor);
    EXPECT_TRUE(felt.Holds(8));
    RunAs(0x35);
    Anm_DispatchToken(Anm_FirstClipToken(b), b, &a.actor);
    EXPECT_EQ(StandIn_CountOf("Game_GetFoulSlider"), 0u) << "a handler outside the pair moves draws no foul";
    EXPECT_EQ(DunkFinishCuesPlaying(), 0) << "the strip, not the dunk release";
    // The contest switch is global, so it is turned off again straight after the one dispatch that
    // needs it, before any check can fail.
    DunkContest_SetActive(1);
    StandIn_ClearLog();
    // Drops the rumble left by the earlier dispatches, so the last check can only see the one from
    // the contest run.
    felt.Clear();
    Anm_DispatchToken(Anm_FirstClipToken(b), b, &a.actor);
    DunkContest_SetActive(0);
    EXPECT_EQ(DunkFinishCuesPlaying(), 0)
        << "the contest's hook takes the token, and passes by an actor who is not its dunker";
    EXPECT_EQ(DunkMove_Get()->rimReached, 0);
    EXPECT_TRUE(felt.Holds(8)) << "the rumble comes before the contest";
}

TEST_F(AnmToken, HotspotTokenEndsTheDribbleOnlyWhileItIsUnused)
{
    CLIP_MEMORY clip(ClipWriter_Write(TokenClip(0, 0, {{24, 0.2f, {}}})));
    const ANM_CLIP* c = clip.Loaded();
    RunAs(0x0C);
    a.moveState.moveFlags = 0x10 | 0x20;  // the dribble is used up
    // Zeroed first, because the check below reads an unchanged 0 as proof that no dribble was
    // ended.
    Game_GetRules()->passFlag = 0;
    FireAll(c);
    EXPECT_EQ(a.moveState.moveFlags, 0x30u);
    EXPECT_EQ(Game_GetRules()->passFlag, 0) << "no dribble ends";
    ASSERT_NE(PlayerMotionDribble_GetContext(&a.actor), nullptr);
    EXPECT_EQ(PlayerMotionDribble_GetContext(&a.actor)->hotspot, 1) << "the ball in the hot spot";
    StandIn_ClearLog();
    // Now only the grant bit 0x20 is set. The result 0x10 shows two changes: 0x20 is removed and
    // the used-up bit 0x10 is set. In the first run both bits were set and both stayed.
    a.moveState.moveFlags = 0x20;
    FireAll(c);
    EXPECT_EQ(a.moveState.moveFlags, 0x10u) << "the may-dribble grant goes, then the dribble ends";
}

// Runs one token per row and checks which reaction followed. The kind and the attribute both
// matter: token 16 under kind 0x08 unlocks the move with 0x400, does nothing visible with 0x0, and
// hands the ball back with 0x40400, so bit 0x40000 wins over 0x400.
TEST_F(AnmToken, ReleasesGoByMoveKindThenClipClass)
{
    // These two strings serve as identities. The rows are compared with them by pointer, so a row
    // must name the array and not repeat the literal.
    static const char kHandBack[] = "hand-back";
    static const char kGather[] = "gather";  // the shot-gather event in the log
    struct CASE {
        int32_t token;
        uint32_t kind;
        uint32_t attribute;
        const char* reaction;  // null: none of the listed ones
        int32_t effect;        // the passing moves' reactions, seen by what they do (EFFECT_*)
    };
    enum { EFFECT_NONE, EFFECT_UNLOCK, EFFECT_CAUGHT, EFFECT_MARK_CLEARED, EFFECT_REACH_PASSED };
    const CASE kCases[] = {
        {17, 0x01, 0x8001000, kGather, EFFECT_NONE},  // the free-throw release of the holder
        {17, 0x01, 0x1000 | 0x2000, nullptr, EFFECT_NONE},  // the jump-shot release: the shooting moves' own tests
        {17, 0x01, 0x2000, nullptr, EFFECT_NONE},  // the layup and dunk releases: the drive finishes' own tests
        {17, 0x01, 0x4000, nullptr, EFFECT_NONE},
        {17, 0x26, 0x1000, nullptr, EFFECT_NONE},  // the charge knock loose, which needs a held ball
        {17, 0x0F, 0x1000, nullptr, EFFECT_NONE},  // the dive's tip-away, which needs a running dive
        {16, 0x08, 0x400, nullptr, EFFECT_UNLOCK},  // the pass release without a ball
        {16, 0x08, 0x0, nullptr, EFFECT_NONE},
        {16, 0x2C, 0x0, nullptr, EFFECT_NONE},  // the double-team launch: its own tests
        {16, 0x08, 0x40400, kHandBack, EFFECT_NONE},
        {19, 0x0C, 0x0, nullptr, EFFECT_CAUGHT},
        {19, 0x1C, 0x0, nullptr, EFFECT_NONE},  // the grab's catch test, which needs a running grab
        {89, 0x01, 0x0, nullptr, EFFECT_NONE},  // the knock loose, which needs a held ball
        {89, 0x16, 0x0, nullptr, EFFECT_NONE},  // the body bump's knock-away, which needs a partner
        {37, 0x01, 0x400, nullptr, EFFECT_MARK_CLEARED},
        {37, 0x09, 0x0, nullptr, EFFECT_REACH_PASSED},
        {37, 0x01, 0x0, nullptr, EFFECT_NONE},  // the courtside check of a landing without the ball: its own tests
    };
    EventLog_Init();
    // The free-throw release and the hand-back act on the game ball their actor holds.
    Ball_CreatePool(1);
    BALL_RECORD* ball = Ball_GetList();
    Ball_SetGameBall(ball);
    a.actor.ballMask = ~0u;
    for (const CASE& k : kCases) {
        CLIP_MEMORY clip(ClipWriter_Write(TokenClip(0, k.attribute, {{k.token, 0.2f, {}}})));
        const ANM_CLIP* c = clip.Loaded();
        RunAs(k.kind);
        // Only the hand-back and gather rows need the ball in hand. The others expect no gather,
        // and several are listed precisely because their reaction needs something this actor
        // lacks.
        const bool holds = k.reaction == kHandBack || k.reaction == kGather;
        // The ball keeps its state from the previous row, so it is attached or released only when
        // that differs from what this row needs. The hand-back row, for one, leaves it knocked and
        // not held.
        if (holds && Ball_GetHolder(ball) != &a.actor) Ball_AttachToPlayer(ball, &a.actor);
        if (!holds && Ball_GetHolder(ball) == &a.actor) Ball_Release(ball, BALL_STATE_LOOSE);
        ASSERT_EQ(Ball_GetHolder(ball) == &a.actor, holds);
        // Lock, parameters and recent mark are set again for each row, so that an unlock, a caught
        // flag or a cleared mark can only come from this row's token.
        a.moveState.lock = MOVE_LOCK_LOCKED;
        std::memset(a.moveState.params, 0, sizeof(a.moveState.params));
        Mvs_SetRecentMark(&a.moveState);
        // The unlock row is the exception: it runs with the recent mark already cleared.
        if (k.effect == EFFECT_UNLOCK) Mvs_ClearRecentMark(&a.actor);
        StandIn_ClearLog();
        // A new possession starts the gather count at 0, so gathers logged by earlier rows do not
        // count here.
        EventLog_StartPossession();
        FireAll(c);
        EXPECT_EQ((a.moveState.lock & MOVE_LOCK_LOCKED) == 0, k.effect == EFFECT_UNLOCK) << k.token << " kind " << k.kind;
        // params is indexed in four-byte words, so the byte offset of the field is divided by 4.
        // The tokenPassed check below does the same.
        EXPECT_EQ(a.moveState.params[offsetof(CATCH_PARAMS, caught) / 4] != 0, k.effect == EFFECT_CAUGHT) << k.token << " kind " << k.kind;
        EXPECT_EQ(a.moveState.params[offsetof(REACH_PARAMS, tokenPassed) / 4] != 0, k.effect == EFFECT_REACH_PASSED)
            << k.token << " kind " << k.kind;
        if (k.effect == EFFECT_MARK_CLEARED) {
            EXPECT_EQ(Mvs_GetRecentMark(&a.moveState), 0);
        }
        a.moveState.lock = 0;
        Mvs_ClearRecentMark(&a.actor);
        const int32_t gathers = EventLog_CountInCurrentPossession(EVENT_SHOT_GATHER, nullptr, nullptr);
        if (k.reaction == kHandBack) {
            EXPECT_EQ(gathers, 0);
            EXPECT_EQ(Ball_GetState(ball), BALL_STATE_KNOCKED) << "the hand-back puts the ball down";
        } else if (k.reaction == nullptr) {
            EXPECT_EQ(gathers, 0) << k.token << " kind " << k.kind;
        } else {
            EXPECT_EQ(gathers, 1) << "one gather only: " << k.token << " kind " << k.kind;
        }
    }
    EventLog_Shutdown();
    // No game ball held by an actor that goes with the test.
    if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    // The game ball pointer is dropped before the pool is emptied, so it never refers to a ball
    // that is gone.
    Ball_SetGameBall(nullptr);
    Ball_CreatePool(0);
}

// Token 88 takes two parameters, and either one out of range must silence it. The first is good
// from 0 to 4, with 5 and -1 refused; for the second, 23 and -1 are refused.
TEST_F(AnmToken, ParameterTablesIgnoreValuesBeyondThem)
{
    struct CASE {
        int32_t token;
        int32_t p0;
        int32_t p1;
        uint32_t audio;
    };
    // (the reaction tokens 86 and 87 show on a face: the expression checks run them on a game player)
    const CASE kCases[] = {
        {88, 0, 0, 1}, {88, 4, 0, 1}, {88, 5, 0, 0}, {88, -1, 0, 0}, {88, 0, 23, 0}, {88, 0, -1, 0},
    };
    PLAYER_RECORD shouter{};  // voice type 0
    a.actor.owner = reinterpret_cast<intptr_t>(&shouter);
    // The shouts of the events the cases name, as the arena's bank holds them.
    std::vector<std::u16string> names;
    // The first parameter counts from 0 and the events from 1, so values 0 to 4 need the shouts of
    // events 1 to 5.
    for (int32_t e = 1; e <= 5; ++e) names.push_back(GameAudio_ShoutCueName(e, 0));
    std::vector<MACRO_DESC> macros;
    // The names are all collected before this loop, because a later push_back could move the
    // strings and leave earlier c_str pointers dangling.
    for (const std::u16string& n : names) macros.push_back(SilentMacro(n.c_str(), 2, 5.0f));
    AudioEvent_Init();
    LOADED_MACRO_BANK bank(macros);
    ASSERT_TRUE(bank.ok);
    for (const CASE& k : kCases) {
        // Token parameters are stored unsigned, so -1 is written as 0xFFFFFFFF. The handler has to
        // refuse that value too.
        CLIP_MEMORY clip(ClipWriter_Write(
            TokenClip(0, 0, {{k.token, 0.2f, {static_cast<uint32_t>(k.p0), static_cast<uint32_t>(k.p1)}}})));
        const ANM_CLIP* c = clip.Loaded();
        StandIn_ClearLog();
        // Stops the previous row's shout and resets the cue slots, so the busy count is this row's
        // alone.
        AudioEvent_StopAll();
        Cue_Init();
        FireAll(c);
        EXPECT_EQ(CueSlotsBusy(), static_cast<int32_t>(k.audio)) << k.token << " " << k.p0 << " " << k.p1;
        if (k.audio != 0) {
            EXPECT_EQ(CuesPlaying(GameAudio_ShoutCueName(k.p0 + 1, 0)), 1) << "the shout of the token's event";
        }
    }
    AudioEvent_StopAll();
    Cue_Init();
    // The shouter is a local of this test while the actor belongs to the fixture and outlives it,
    // so the link is cut here.
    a.actor.owner = 0;
    CLIP_MEMORY word(ClipWriter_Write(TokenClip(0, 0, {{84, 0.2f, {0x1234u}}, {84, 0.3f, {}}})));
    const ANM_CLIP* w = word.Loaded();
    Anm_DispatchToken(Anm_FirstClipToken(w), w, &a.actor);
    EXPECT_EQ(a.moveState.tokenWord, 0x1234);
    // The word still holds 0x1234 from the first token, so reading 0 proves that a token without
    // parameters overwrites it.
    Anm_DispatchToken(Anm_NextClipToken(Anm_FirstClipToken(w)), w, &a.actor);
    EXPECT_EQ(a.moveState.tokenWord, 0) << "no parameters: 0";
}

TEST_F(AnmToken, MarkerTokensFireAtOnceAndOnlyThem)
{
    CLIP_MEMORY clip(ClipWriter_Write(TokenClip(0, 0, {{105, 0.9f, {}}, {37, 0.5f, {}}, {139, 0.1f, {}}, {164, 1.0f, {}}, {141, 0.2f, {}}})));
    const ANM_CLIP* c = clip.Loaded();
    EventLog_Init();
    RunAs(0x01);
    // One call handles the whole clip with no playback, so markers from 0.1 to 1.0 are posted
    // together. Token 37 is in the clip as a type that is no marker.
    Anm_FireMarkerTokens(c, &a.actor);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_ANIM_TOKEN_A, nullptr, nullptr), 2);
    const GAME_EVENT* first = EventLog_FindFirstInPossession(EventLog_GetPossession(), EVENT_ANIM_TOKEN_A);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 0) << "token 105 carries argument 0";
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_ANIM_TOKEN_B, nullptr, nullptr), 0) << "140-143 only for kind 0x2E";
    // The dribble-move mark reaches the player's next shot start.
    EventLog_PostShotStart(&a.actor);
    const GAME_EVENT* shot = EventLog_FindLatestOfType(EVENT_SHOT_START);
    ASSERT_NE(shot, nullptr);
    // The mark travels as bit 10 of the shot event's value, which may hold other bits, so only
    // that bit is tested.
    EXPECT_NE(shot->value & (1 << 10), 0) << "the marker source token marks the dribble move";
    RunAs(0x2E);
    // Starts a fresh possession so that the two events posted under kind 0x01 do not count against
    // the zero expected next.
    EventLog_StartPossession();
    Anm_FireMarkerTokens(c, &a.actor);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_ANIM_TOKEN_A, nullptr, nullptr), 0);
    ASSERT_EQ(EventLog_CountInCurrentPossession(EVENT_ANIM_TOKEN_B, nullptr, nullptr), 1);
    // The argument sits from bit 6 upward in the event value, so argument 1 reads as 64.
    EXPECT_EQ(EventLog_FindInPossession(EventLog_GetPossession(), EVENT_ANIM_TOKEN_B)->value, 1 << 6) << "token 141: argument 1";
    EventLog_Shutdown();
}

TEST_F(AnmToken, AStopTokenCutsTheAdvanceAndTheRestOfTheStepFollows)
{
    CLIP_MEMORY clip(ClipWriter_Write(TokenClip(ANM_CLIP_LOOPING, 0, {{16, 0.40f, {}}})));
    Anm_InstanceStart(&a.instance, clip.Loaded(), 0.38f, 1.0f);
    TimerRoot_Init();
    float step = 0.033f;
    // Token 16 is a splitting one, so the step stops on it: from 0.38 to 0.40 is 0.02 of the 0.033
    // asked for. The time actually used is written back to step.
    EXPECT_EQ(Anm_StepInstance(&a.instance, &step, &a.actor, nullptr, 0), ANM_STOP_TOKEN);
    EXPECT_NEAR(step, 0.02f, 1e-6f);
    EXPECT_NEAR(a.instance.slotA->time, 0.40f, 1e-6f);
    CONTACT_RECORD contact{};
    // The handler of token 16 writes its pause into the actor's contact record, so one must be
    // attached before the update runs.
    a.actor.contact = &contact;
    Anm_InstanceStart(&a.instance, clip.Clip(), 0.38f, 1.0f);
    // Starts again from 0.38, this time through the full update. It advances 0.02 to the token,
    // runs the handler, then spends the remaining 0.013, ending at 0.413.
    Anm_InstanceUpdate(&a.instance, &a.actor, 0.033f, nullptr, nullptr, 0);
    EXPECT_EQ(contact.ballTouchPause, CONTACT_BALL_TOUCH_PAUSE) << "the handler ran at 0.40 s: the ball sweep skips him";
    EXPECT_NEAR(a.instance.slotA->time, 0.413f, 1e-5f) << "then 0.013 s more";
    // The contact record is a local, so the fixture's actor must not keep its address.
    a.actor.contact = nullptr;
}

// Checks which cue each sound token starts. Two rows depend on the clip: token 59 changes its
// grunt when the attribute is 0x4000, and token 30 stays silent when the clip also carries token
// 148.
TEST_F(AnmToken, NamedSoundTokensPlayTheirCuesAtThePlayer)
{
    struct CASE {
        int32_t token;
        uint32_t attribute;
        int32_t ownToken;  // a sound token the clip carries too (0 none)
        const char16_t* cue;  // null: nothing plays
    };
    const CASE kCases[] = {
        {51, 0, 0, u"Player:Hand-Slap"},
        {53, 0, 0, u"Player:Hand-Slap"},
        {57, 0, 0, u"Player:Grunt-Effort-Hard"},
        {58, 0, 0, u"Player:Grunt-Effort-Hard2"},
        {59, 0, 0, u"Player:Grunt-Overtop"},
        {59, 0x4000, 0, u"Player:Grunt-Effort-Hard"},
        {60, 0, 0, u"Player:Fall-Hard"},
        {62, 0, 0, u"Player:Fall-Hard"},
        {30, 0, 0, u"Player:Rim-Release"},
        {30, 0, 148, nullptr},
    };
    // Each cue is listed once, though several tokens share one. Rim-Release has to be in the bank
    // for the silent row as well, or its silence would prove nothing.
    const char16_t* const kNames[] = {u"Player:Hand-Slap", u"Player:Grunt-Effort-Hard", u"Player:Grunt-Effort-Hard2",
                                      u"Player:Grunt-Overtop", u"Player:Fall-Hard", u"Player:Rim-Release"};
    std::vector<MACRO_DESC> macros;
    for (const char16_t* n : kNames) macros.push_back(SilentMacro(n, 2, 5.0f));
    AudioEvent_Init();
    LOADED_MACRO_BANK bank(macros);
    ASSERT_TRUE(bank.ok);
    for (const CASE& k : kCases) {
        std::vector<CLIP_WRITER_TOKEN> tokens{{k.token, 0.2f, {}}};
        // The clip's own sound token comes later, so it is not fired with the first.
        if (k.ownToken != 0) tokens.push_back({k.ownToken, 0.8f, {}});
        CLIP_MEMORY clip(ClipWriter_Write(TokenClip(0, k.attribute, tokens)));
        const ANM_CLIP* c = clip.Loaded();
        AudioEvent_StopAll();
        Cue_Init();
        Anm_DispatchToken(Anm_FirstClipToken(c), c, &a.actor);
        if (k.cue == nullptr) {
            EXPECT_EQ(CueSlotsBusy(), 0) << k.token << ": the clip plays its own sound";
        } else {
            // One busy slot together with one playing instance of the named cue means that this
            // cue started and nothing else did.
            EXPECT_EQ(CueSlotsBusy(), 1) << k.token;
            EXPECT_EQ(CuesPlaying(k.cue), 1) << k.token;
        }
    }
    AudioEvent_StopAll();
    Cue_Init();
}
