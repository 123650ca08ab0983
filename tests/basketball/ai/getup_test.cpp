/*
 * Puts a test actor through injury falls, get-ups after injuries and charges, helped get-ups and a
 * looping pose, and checks the move, clip, rate and lock he ends with. A fall locks his move
 * state, and the clip's end or a get-up then leads out of it. The clip slots, move table and game
 * phase are shared state, which the fixture prepares before a test and clears or restores after
 * it. Clip-end handlers are called directly, so no test has to play a clip through.
 */
#include "basketball/code/ai/getup.h"

#include <gtest/gtest.h>

#include "tests/basketball/ai/face_fixture.h"

#include <memory>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

class GetUps : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(0.1f);
        Mvs_ClearGetUpClips();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        t.moveState.current = &MoveDesc_Stand;
        // A fixed seed makes the random draws the same in every run.
        Rand_GlobalSeed(4);
        previousPhase = Game_SetPhase(PHASE_READY);
    }
    void TearDown() override
    {
        Game_SetPhase(previousPhase);
        Mvs_ClearGetUpClips();
        Mvs_SetMoveTable(nullptr);
        TimerRoot_Clear();
        StandIn_Reset();
    }
    const ANM_CLIP* Clip()
    {
        // The fixture owns each clip through a unique_ptr, so a returned pointer stays valid when
        // the vector grows. TearDown empties the get-up slots before the clips are destroyed.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 0.0f, 30.0f, 0))));
        return clips.back()->Loaded();
    }
    TEST_ACTOR t;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    int32_t previousPhase = 0;
};

TEST_F(GetUps, TheFilterNamesFallTypesOneAndTwoOnly)
{
    struct CASE {
        int32_t side, type;
        bool ok;
        uint32_t bits;
    };
    // The bits split into a type part, 0x10000000 for type 1 and 0x20000000 for type 2, and a side
    // part, 0x04000000 for side 0 and 0x08000000 for side 1. Type 2 on side 1 is thus 0x28000000.
    // The other types tried, a negative one included, are refused.
    const CASE cases[] = {{0, 1, true, 0x14000000u}, {1, 1, true, 0x18000000u}, {0, 2, true, 0x24000000u},
                          {1, 2, true, 0x28000000u}, {0, 0, false, 0},           {1, 3, false, 0},
                          {0, -1, false, 0}};
    for (const CASE& k : cases) {
        uint32_t mask = 0, value = 0;
        EXPECT_EQ(Mvs_InjuryFilter(k.side, k.type, &mask, &value), k.ok) << k.side << "/" << k.type;
        if (k.ok) {
            EXPECT_EQ(mask, k.bits);
            EXPECT_EQ(value, k.bits);
        }
    }
}

TEST_F(GetUps, FallsOfTypeZeroAndThreeGetNeitherHelpNorGetUp)
{
    // Every slot is filled, so a refusal below comes from the fall type and not from a missing
    // clip.
    for (int32_t r = 0; r < INJURY_GET_UP_RECORDS; ++r)
        for (int32_t m = 0; m < 2; ++m) Mvs_SetInjuryGetUpClip(r, m, Clip());
    const ACTOR_FACES face({&t.actor});
    for (int32_t type : {0, 3}) {
        StandIn_ClearLog();
        Expr_GetRecord(&t.actor)->holdUntil = 0.0f;
        ASSERT_TRUE(Expr_SetState(Expr_GetState(EXPR_REACTION_A), &t.actor));
        Expr_GetRecord(&t.actor)->holdUntil = 1e30f;  // held: the injury takes the face all the same
        // Cleared so that the 1.0 read at the end must come from this fall.
        GameTimer_Set(79, 0);
        Mvs_StartInjuryFall(&t.actor, Clip(), type, 0);
        ASSERT_EQ(t.moveState.current, &MoveDesc_InjuryFall);
        EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
        EXPECT_EQ(Expr_GetStateNumber(&t.actor), EXPR_INJURY) << "type " << type << ": the fall shows on his face";
        Mvs_InjuryFallAnimOver(&t.actor);
        EXPECT_FALSE(Mvs_IsInInjuryGetUp(&t.actor)) << "type " << type;
        EXPECT_NE(t.moveState.current, &MoveDesc_InjuryFall) << "the default clip end leaves the fall";
        EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u) << "and unlocks";
        EXPECT_EQ(GameTimer_Get(79), 1.0f) << "the fall's end tells the director's timer 79";
    }
}

TEST_F(GetUps, AFallWithoutBallTokensDropsTheBall)
{
    BALL_RECORD ball{};
    t.actor.heldProps = &ball;
    Mvs_StartInjuryFall(&t.actor, Clip(), 1, 0);
    EXPECT_EQ(StandIn_CountOf("Ball_Release"), 0u) << "the real release, not a stand-in";
    EXPECT_EQ(ball.state, 8) << "dropped";
}

TEST_F(GetUps, TheSoloGetUpDrawsAmongTheFittingClipsOnly)
{
    const ANM_CLIP* c[INJURY_GET_UP_RECORDS][2];
    for (int32_t r = 0; r < INJURY_GET_UP_RECORDS; ++r)
        for (int32_t m = 0; m < 2; ++m) Mvs_SetInjuryGetUpClip(r, m, c[r][m] = Clip());
    // Type 1, side 0: records 0 and 1 unmirrored (0x14000000); type 2, side 1: record 2 both ways (0x2C000000).
    struct CASE {
        int32_t type, side;
        std::vector<const ANM_CLIP*> allowed;
    };
    // A clip fits when its bits contain both the type and the side bits. Unmirrored 0x14000000
    // suits type 1 on side 0, and the mirrored clips serve side 1. 0x2C000000 contains 0x28000000
    // and has both side bits, so record 2 fits either way round.
    const CASE cases[] = {{1, 0, {c[0][0], c[1][0]}}, {1, 1, {c[0][1], c[1][1]}}, {2, 1, {c[2][0], c[2][1]}}};
    for (const CASE& k : cases) {
        std::vector<int32_t> hits(k.allowed.size(), 0);
        for (int32_t i = 0; i < 400; ++i) {
            // A fresh move state for each draw, so neither the lock nor the get-up of the last
            // round carries over; the wipe also clears the current move, which is why it is set
            // again.
            t.moveState = MOVE_STATE{};
            t.moveState.current = &MoveDesc_Stand;
            Mvs_StartInjuryFall(&t.actor, Clip(), k.type, k.side);
            ASSERT_EQ(Mvs_InjuryGetUp(&t.actor), 1);
            ASSERT_EQ(t.moveState.current, &MoveDesc_InjuryGetUp);
            const ANM_CLIP* playing = t.instance.slotA->clip;
            bool found = false;
            for (size_t a = 0; a < k.allowed.size(); ++a)
                if (playing == k.allowed[a]) found = true, ++hits[a];
            ASSERT_TRUE(found) << "type " << k.type << " side " << k.side;
        }
        // 400 even draws between two clips give 200 each with a standard deviation of 10, so 50 is
        // a wide margin.
        for (int32_t h : hits) EXPECT_NEAR(h, 200, 50) << "each fitting clip about as often";
    }
}

TEST_F(GetUps, AHelpUpCostingOverEightyFallsBackToTheSoloGetUp)
{
    TEST_ACTOR helper;
    helper.motion.current.position = VECTOR4{400.0f, 0.0f, 0.0f, 1.0f};
    int32_t n = 0;
    SYNC_MOVE_SOLUTION s{};
    s.candidate = Mvs_GetInjuryHelpCandidates(&n);
    s.placement.count = 2;
    s.placement.actors[0] = &t.actor;
    s.placement.actors[1] = &helper.actor;
    s.placement.positionWeights[0] = s.placement.positionWeights[1] = 1.0f;
    s.placement.headingWeights[0] = s.placement.headingWeights[1] = 1.0f;
    s.alignment.averageScale = 1.0f;
    s.alignment.targets[0] = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    s.alignment.targets[1] = VECTOR4{0.0f, 0.0f, 60.0f, 1.0f};  // 340 cm from where the helper stands
    // Checks the setup itself: the cost must exceed 80, otherwise the 0 below would prove nothing
    // about the limit.
    ASSERT_GT(SyncMove_Cost(&s.placement, &s.alignment, 1.0f, 1.0f), 80.0f);
    EXPECT_EQ(Mvs_StartInjuryHelp(&s), 0);
    EXPECT_NE(helper.moveState.current, &MoveDesc_InjuryHelpUp) << "nobody left in the help-up";
    // No help fits (the sets are not loaded): the solo get-up.
    Mvs_SetInjuryGetUpClip(0, 0, Clip());
    Mvs_StartInjuryFall(&t.actor, Clip(), 1, 0);
    EXPECT_EQ(Mvs_InjuryGetUp(&t.actor), 1);
    EXPECT_EQ(t.moveState.current, &MoveDesc_InjuryGetUp);
    EXPECT_EQ(Mvs_IsInInjuryGetUp(&t.actor), 1);
    // With no clip at all: nothing starts, and the fall's clip end takes the default.
    Mvs_ClearGetUpClips();
    Mvs_StartInjuryFall(&t.actor, Clip(), 1, 0);
    EXPECT_EQ(Mvs_InjuryGetUp(&t.actor), 0);
}

TEST_F(GetUps, AChargeGetUpInLivePlayIsSoloAtAQuarterFaster)
{
    Mvs_SetChargeGetUpClip(1, Clip());
    Mvs_SetChargeGetUpClip(4, Clip());
    struct CASE {
        int32_t phase, type;
        float rate;
    };
    // Type 1 runs in both phases to show that the rate depends on the phase, 1.25 live and 1.1 in
    // PHASE_READY; type 4 in live play gets the same rate as type 1.
    const CASE cases[] = {{PHASE_LIVE, 1, 1.25f}, {PHASE_READY, 1, 1.1f}, {PHASE_LIVE, 4, 1.25f}};
    for (const CASE& k : cases) {
        Game_SetPhase(k.phase);
        t.moveState.current = &MoveDesc_Stand;
        // The get-up has to start although the state is still locked, and it keeps the lock until
        // its own clip end.
        t.moveState.lock = MOVE_LOCK_LOCKED;  // left by the fall
        Mvs_StartGetUp(&t.actor, k.type);
        ASSERT_EQ(t.moveState.current, &MoveDesc_ChargeGetUp);
        EXPECT_EQ(t.moveState.params[1], static_cast<uint32_t>(k.type));
        EXPECT_FLOAT_EQ(t.instance.slotA->rate, k.rate) << "phase " << k.phase;
        EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
        EXPECT_EQ(Mvs_TryChargeHelp(&t.actor, k.type), 0) << "no help in phases 7 and 9, none fits in 8";
        Mvs_ChargeGetUpAnimOver(&t.actor);
        EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    }
    t.moveState.current = &MoveDesc_Stand;
    Mvs_StartGetUp(&t.actor, 0);
    EXPECT_EQ(t.moveState.current, &MoveDesc_Stand) << "fall type 0 does nothing";
    EXPECT_EQ(Mvs_TryChargeHelp(&t.actor, 6), 0);
    int32_t count = 0;
    // Fall type 3 has five help candidates; type 0 has no list at all, so the caller gets null.
    EXPECT_EQ(Mvs_GetChargeHelpCandidates(3, &count) != nullptr, true);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Mvs_GetChargeHelpCandidates(0, &count), nullptr);
}

TEST_F(GetUps, TheHelpTokenSetsTheFacingTheRemainingRootTravelPoints)
{
    // A clip whose root walks along +x: from any time on, its travel points at 16384.
    clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond(40.0f))));
    const ANM_CLIP* clip = clips.back()->Loaded();
    ANM_TOKEN token{6, 0.5f, 0};
    Anm_SetActorFacing(&t.actor, 1000);
    Mvs_SetHelpFacing(&t.actor, &token, clip);
    EXPECT_EQ(t.moveState.params[GET_UP_ALIGNING_WORD], 1u);
    // Travel along +x is 16384, a quarter of the 65536 in a turn. It is added to the actor's
    // facing, so the heading becomes 1000 + 16384 = 17384.
    EXPECT_EQ(t.moveState.steering.heading, static_cast<ANGLE16>(1000 + 16384));
    Mvs_SetHelpFacing(&t.actor, nullptr, clip);  // no token: nothing
}

TEST_F(GetUps, TheLoopingPosePlaysAgainAndUnlocksAtItsEnd)
{
    const ANM_CLIP* pose = Clip();
    Mvs_SetLoopPoseClip(pose);
    Mvs_StartMove(&t.actor, &MoveDesc_LoopPose);
    EXPECT_EQ(t.instance.slotA->clip, pose);
    EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // The clip's end leaves him in the same move; the lock is gone once the change to another move
    // below has been made.
    Mvs_LoopPoseAnimOver(&t.actor);
    EXPECT_EQ(t.moveState.current, &MoveDesc_LoopPose);
    Mvs_StartMove(&t.actor, &MoveDesc_Stand);
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
}

}  // namespace
