/*
 * Checks the moves of the people along the baseline: finding a partner, choosing a clip nobody
 * nearby is playing, the idle poses, and the action codes that start it all. The cast is four
 * cheerleaders whose kind, place, clip and move state the tests set directly. A move is then
 * started either straight through Mvs_StartMove or by leaving a code in requestedMove for the
 * update to pick up. Starting a move locks the actor, so tests that start several in a row clear
 * the lock and go back to standing in between.
 */
#include "basketball/code/ai/baselinemove.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "core/random.h"
#include "tests/basketball/ai/court_cast_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

class Baseline : public ::testing::Test {
protected:
    // Each reaction slot gets a clip of its own, so a reaction has something to play whichever
    // slot it picks. The actors all stand at one spot behind the far end line; tests that depend
    // on distance move them.
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(0.1f);
        Rand_GlobalSeed(9);
        Baseline_ClearClips();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        for (int32_t r = 0; r < BASELINE_CLIPS; ++r) Baseline_SetClip(r, NewClip());
        for (COURT_ACTOR* a : cast.actors) a->moveState->current = &MoveDesc_Stand;
        for (int32_t i = 0; i < 4; ++i) cast.Place(i, 400.0f, 1650.0f);
    }
    void TearDown() override
    {
        // The table refers to clips whose memory the fixture owns, so it is emptied before the
        // fixture's members are destroyed.
        Baseline_ClearClips();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // Makes a one-second clip, with token 43 opening and token 44 closing the busy window; a
    // negative time leaves that token out. The fixture keeps the memory through unique_ptr, so
    // clips handed out earlier stay where they are when the vector grows.
    const ANM_CLIP* NewClip(float open = -1.0f, float close = -1.0f)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
        if (open >= 0.0f) c.tokens.push_back(CLIP_WRITER_TOKEN{43, open, {}});
        if (close >= 0.0f) c.tokens.push_back(CLIP_WRITER_TOKEN{44, close, {}});
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    COURT_ACTOR* A(int32_t i) { return cast.actors[static_cast<size_t>(i)]; }

    COURT_CAST cast{ACTOR_KIND_CHEERLEADER, 4};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

// The reach is 20 ft, 20 * 30.48 = 609.6 cm, and is exclusive: a partner at 609.5 is taken, one at
// 609.6 is not. The two other actors wait at 5000 so that they can't be chosen instead.
TEST_F(Baseline, APartnerIsTakenOnlyStrictlyWithinReach)
{
    struct ROW {
        float apart;
        bool taken;
    };
    for (const ROW& r : {ROW{609.6f, false}, ROW{609.5f, true}, ROW{0.0f, true}}) {
        cast.Place(0, 0.0f, 1650.0f);
        cast.Place(1, r.apart, 1650.0f);
        cast.Place(2, 5000.0f, 1650.0f);
        cast.Place(3, 5000.0f, 1650.0f);
        EXPECT_EQ(Mvs_FindBaselinePartner(A(0), A(0)), r.taken ? A(1) : nullptr) << r.apart;
    }
    // The nearer wins; a locked one only while it runs a paired reaction; the excluded never.
    cast.Place(1, 300.0f, 1650.0f);
    cast.Place(2, 200.0f, 1650.0f);
    EXPECT_EQ(Mvs_FindBaselinePartner(A(0), A(0)), A(2));
    // The second argument is the one to leave out: with the nearer actor at 200 cm excluded, the
    // one at 300 is chosen.
    EXPECT_EQ(Mvs_FindBaselinePartner(A(0), A(2)), A(1));
    A(2)->moveState->lock = MOVE_LOCK_LOCKED;
    EXPECT_EQ(Mvs_FindBaselinePartner(A(0), A(0)), A(1));
    A(2)->moveState->current = &MoveDesc_BaselineReaction;
    // The move state's params are raw storage read according to the current move, so the reaction
    // has to be current for this flag to count.
    reinterpret_cast<BASELINE_PARAMS*>(A(2)->moveState->params)->paired = 1;
    EXPECT_TRUE(Mvs_IsBaselinePairable(A(2)));
    EXPECT_EQ(Mvs_FindBaselinePartner(A(0), A(0)), A(2));
}

TEST_F(Baseline, TheTokenWindowKeepsABaselineActorBusy)
{
    const ANM_CLIP* windowed = NewClip(0.25f, 0.75f);
    struct ROW {
        const ANM_CLIP* clip;
        float time;
        int32_t outside;
    };
    // The window includes both its ends, so 0.25 and 0.75 are busy. A clip with just one of the
    // two tokens has no window, nor does an actor with no clip, and both count as outside.
    const ROW rows[] = {{windowed, 0.2f, 1}, {windowed, 0.25f, 0}, {windowed, 0.5f, 0}, {windowed, 0.75f, 0},
                        {windowed, 0.8f, 1}, {NewClip(0.25f), 0.5f, 1}, {NewClip(-1.0f, 0.75f), 0.5f, 1},
                        {nullptr, 0.5f, 1}};
    for (const ROW& r : rows) {
        cast.Show(0, r.clip, r.time);
        EXPECT_EQ(Mvs_IsOutsideTokenWindow(A(0)), r.outside) << r.time;
        EXPECT_EQ(Mvs_IsBaselineActorFree(A(0)), r.outside);
    }
    // Other kinds are always free.
    A(0)->kind = ACTOR_KIND_HEAD_COACH;
    // The same clip at the same moment kept the cheerleader busy, so only the kind makes the
    // difference.
    cast.Show(0, windowed, 0.5f);
    EXPECT_EQ(Mvs_IsBaselineActorFree(A(0)), 1);
    A(0)->kind = ACTOR_KIND_CHEERLEADER;
}

// Code 134 draws from the three clips set here. With two in use nearby the choice is forced and
// must hold for every seed; with all three in use it is free, so over many seeds each of them has
// to turn up.
TEST_F(Baseline, ACheerWithEveryNearbyClipInUseFallsBackToAnyOfIts)
{
    const ANM_CLIP* cheers[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        cheers[i] = NewClip();
        Baseline_SetClip(BASELINE_CLIP_A134_FIRST + i, cheers[i]);
    }
    A(0)->control->requestedMove = 134;
    // Two in use nearby: always the third.
    cast.Show(1, cheers[0]);
    cast.Show(2, cheers[1]);
    for (uint32_t seed = 1; seed < 30; ++seed) {
        Rand_GlobalSeed(seed);
        // The previous start left him locked in the reaction; without this he would not begin from
        // standing again.
        A(0)->moveState->lock = 0;
        A(0)->moveState->current = &MoveDesc_Stand;
        cast.Show(0, nullptr);  // his own clip counts as in use too
        Mvs_StartMove(A(0), &MoveDesc_BaselineReaction);
        EXPECT_EQ(cast.Playing(0), cheers[2]);
    }
    // All three in use: any of them.
    cast.Show(3, cheers[2]);
    std::set<const ANM_CLIP*> seen;
    for (uint32_t seed = 1; seed < 60; ++seed) {
        Rand_GlobalSeed(seed);
        cast.Show(0, nullptr);
        A(0)->moveState->lock = 0;
        A(0)->moveState->current = &MoveDesc_Stand;
        Mvs_StartMove(A(0), &MoveDesc_BaselineReaction);
        seen.insert(cast.Playing(0));
    }
    EXPECT_EQ(seen.size(), 3u);
    // Far away people do not count.
    cast.Place(1, 400.0f + 1219.2f, 1650.0f);
    EXPECT_FALSE(Mvs_IsClipUsedNearby(A(0), cheers[0]));
    cast.Place(1, 400.0f + 1219.0f, 1650.0f);
    EXPECT_TRUE(Mvs_IsClipUsedNearby(A(0), cheers[0]));
}

TEST_F(Baseline, TheIdleEntrySendsABenchActorToStandAndTurnsOthersToTheCourt)
{
    COURT_ACTOR* a = A(0);
    // A bench actor must neither stay in the baseline idle nor be left locked, or he could not
    // take up another move.
    a->kind = ACTOR_KIND_BENCH;
    Mvs_StartMove(a, &MoveDesc_BaselineIdle);
    EXPECT_NE(a->moveState->current, &MoveDesc_BaselineIdle);
    EXPECT_EQ(a->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    a->kind = ACTOR_KIND_CHEERLEADER;

    a->moveState->current = &MoveDesc_Stand;
    // Set before the start to show that entering the idle keeps the pose he is already in.
    a->moveState->idlePhase = IDLE_PHASE_CROUCH_HOLD;
    Mvs_StartMove(a, &MoveDesc_BaselineIdle);
    EXPECT_NE(cast.Playing(0), nullptr);
    EXPECT_NE(a->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(a->moveState->idlePhase, IDLE_PHASE_CROUCH_HOLD);
    // Standing behind the far end line (z > 0) he turns to face -z.
    EXPECT_EQ(static_cast<uint16_t>(Anm_GetActorFacing(a)), 0x8000u);
    // Rising on 122, then back up at the clip's end.
    a->control->requestedMove = 122;
    // The two callbacks are driven by hand: the update reads the requested code and begins the
    // rise, and the clip's end completes it.
    Mvs_BaselineIdleUpdateFunction(a);
    EXPECT_EQ(a->moveState->idlePhase, IDLE_PHASE_RISING);
    Mvs_BaselineIdleAnimationOverFunction(a);
    EXPECT_EQ(a->moveState->idlePhase, IDLE_PHASE_UP);
}

// Each stage first removes what chose the table before it: the seated phase goes before the flag
// is tried, and the flag goes before the station can decide.
TEST_F(Baseline, TablesByPoseFlagAndStation)
{
    COURT_ACTOR* a = A(0);
    a->moveState->idlePhase = IDLE_PHASE_SEATED;
    Mvs_SelectBaselineMotionTable(a);
    EXPECT_EQ(a->moveState->locomotion.table, Baseline_GetMotionTable(BASELINE_TABLE_LOW));
    a->moveState->idlePhase = IDLE_PHASE_UP;
    a->control->stateBits = CONTROL_KEEP_STILL;
    Mvs_SelectBaselineMotionTable(a);
    EXPECT_EQ(a->moveState->locomotion.table, Baseline_GetMotionTable(BASELINE_TABLE_FLAG));
    a->control->stateBits = 0;
    for (int32_t station = 0; station < 6; ++station) {
        a->index = station;
        Mvs_SelectBaselineMotionTable(a);
        // The three alternative tables repeat along the line, so station 4 uses the same one as
        // station 1.
        EXPECT_EQ(a->moveState->locomotion.table, Baseline_GetMotionTable(BASELINE_TABLE_ALT_FIRST + station % 3));
    }
    // One past the last table gives null.
    EXPECT_EQ(Baseline_GetMotionTable(BASELINE_TABLES), nullptr);
}

// The partner stands 100 cm away, well within reach, so it is the absence of a clip set that turns
// the group into a single reaction.
TEST_F(Baseline, AGroupWithoutAClipSetIsASingleReaction)
{
    cast.Place(0, 0.0f, 1650.0f);
    cast.Place(1, 100.0f, 1650.0f);
    A(0)->control->requestedMove = 136;
    Mvs_StartMove(A(0), &MoveDesc_BaselineGroupLeader);
    EXPECT_EQ(A(0)->moveState->current, &MoveDesc_BaselineReaction);
    EXPECT_NE(cast.Playing(0), nullptr);
    EXPECT_EQ(A(1)->moveState->current, &MoveDesc_Stand) << "the partner is left alone";
}

// The baseline behaviours ask for their moves by action code: each code reaches its move, and an
// actor asked for one starts it and plays a clip (no code leaves him in a move that does nothing).
TEST_F(Baseline, TheBaselineBehavioursActionCodesStartTheirMoves)
{
    struct CASE {
        int32_t code;
        const MOVE_DESCRIPTOR* move;
        const MOVE_DESCRIPTOR* running;  // what runs once started (a group with no partner reacts alone)
    };
    const CASE cases[] = {
        {125, &MoveDesc_BaselineIdle, &MoveDesc_BaselineIdle},            // down into the low pose
        {130, &MoveDesc_BaselineReaction, &MoveDesc_BaselineReaction},
        {131, &MoveDesc_BaselineReaction, &MoveDesc_BaselineReaction},
        {133, &MoveDesc_BaselineReaction, &MoveDesc_BaselineReaction},    // a paired reaction
        {134, &MoveDesc_BaselineReaction, &MoveDesc_BaselineReaction},
        {137, &MoveDesc_BaselineReaction, &MoveDesc_BaselineReaction},
        {135, &MoveDesc_BaselineGroupLeader, &MoveDesc_BaselineReaction},
        {136, &MoveDesc_BaselineGroupLeader, &MoveDesc_BaselineReaction},
    };
    cast.Place(0, 0.0f, 1650.0f);
    const BASELINE_TWO_CLIP two{NewClip(), 0.2f, NewClip(), 0.1f};
    // Every two-clip record is filled, so whichever one a move looks up has both of its clips.
    for (int32_t i = 0; i < BASELINE_TWO_CLIP_RECORDS; ++i) Baseline_SetTwoClip(i, &two);
    for (const CASE& c : cases) {
        // Looked up separately from the start below, so a failure shows whether the code leads to
        // the wrong move or the right move did not start.
        EXPECT_EQ(Mvs_DefaultMove(c.code), c.move) << c.code;
        COURT_ACTOR* a = A(0);
        Mvs_StartMove(a, &MoveDesc_Stand);
        // Cleared after the stand has started and before the request, so that neither a lock nor
        // the last action code from the previous case can hold back the new one.
        a->moveState->lock = 0;
        a->moveState->actionCode = 0;
        a->moveState->idlePhase = IDLE_PHASE_UP;
        a->control->requestedMove = c.code;
        Mvs_UpdateStateMove(a);
        EXPECT_EQ(a->moveState->current, c.running) << c.code;
        EXPECT_NE(cast.Playing(0), nullptr) << c.code << ": a clip plays";
        EXPECT_NE(a->moveState->lock & MOVE_LOCK_LOCKED, 0u) << c.code;
    }
}

}  // namespace
