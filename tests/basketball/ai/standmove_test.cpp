/*
 * Drives one hand-built actor through the stand, the motion idle, the out-of-play idles and the
 * scenes with referees. The stand hands a player on to a locomotion move and an unlocked actor of
 * another kind to the motion idle. The out-of-play idles take their clips from tables that the
 * tests fill, and an update then turns the actor, keeps the idle or ends it. Game state, clip
 * tables and the referee list outlive a single test, so the fixture brings them to a known state
 * first. Tests that hang local records on referees detach them before they return.
 */
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/locomove.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/mathutil.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/referee_scene_fixture.h"

namespace {

// A one-second clip on the spot.
CLIP_WRITER_CLIP IdleClip() { return ClipFixture_OneSecond(); }

// The kind callback is a plain function pointer and cannot capture a test's state, so the count
// lives in a global that SetUp zeroes.
int32_t g_hookCalls;
void CountingHook(COURT_ACTOR*) { ++g_hookCalls; }

// A neutral move with null pointers throughout. Starting from it, or switching to it, makes a
// change of the current move visible and forces the tested move to be left.
const MOVE_DESCRIPTOR kOtherMove = {0x22000000u, nullptr, nullptr, nullptr, nullptr};

// Holds the actor and the clips that the shared idle tables point to. TearDown empties those
// tables before the members are destroyed, so no table entry outlives its clip.
class StandMove : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // The turn tests depend on this step: a rate of 65536 angle units a second gives 6553
        // units in one update.
        SetFrameTime(0.1f);
        OutOfPlayIdle_ClearClips();
        Actor_CreateReferees(0, 10);  // no referees from elsewhere
        Game_GetState()->offence = nullptr;
        Game_GetState()->phase = PHASE_DEAD_BALL;
        t.moveState.current = &kOtherMove;
        g_hookCalls = 0;
        // A fixed seed makes random choices repeat from run to run.
        Rand_GlobalSeed(7);
    }
    void TearDown() override
    {
        OutOfPlayIdle_ClearClips();
        Game_GetState()->offence = nullptr;
        Game_GetState()->phase = 0;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    const ANM_CLIP* Clip()
    {
        // Each clip has its own heap block, so pointers already handed out stay valid when the
        // vector grows. The fixture keeps ownership; callers must not free them.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(IdleClip())));
        return clips.back()->Loaded();
    }
    // Every row of a type and posture its own clip, by row and side.
    std::vector<const ANM_CLIP*> Fill(int32_t type, int32_t posture)
    {
        std::vector<const ANM_CLIP*> out;
        for (int32_t r = 0; r < OutOfPlayIdle_GetRowCount(type, posture); ++r)
            for (int32_t s = 0; s < 2; ++s) {
                // Clips are stored row by row with the two sides next to each other, so row r and
                // side s sit at index 2r + s. SideOfClip depends on this order.
                out.push_back(Clip());
                OutOfPlayIdle_SetClip(type, posture, r, s, out.back());
            }
        return out;
    }
    // Which side's clip of a filled table came back (-1 none).
    static int32_t SideOfClip(const std::vector<const ANM_CLIP*>& filled, const ANM_CLIP* c)
    {
        // The remainder by 2 recovers the side: index 3 is row 1, side 1, and index 4 is row 2,
        // side 0. A null clip or one from another table gives -1.
        for (size_t i = 0; i < filled.size(); ++i)
            if (filled[i] == c) return static_cast<int32_t>(i % 2);
        return -1;
    }
    void Place(float x, float z)
    {
        t.motion.current.position.x = x;
        t.motion.current.position.z = z;
    }
    OUT_OF_PLAY_IDLE_PARAMS Params() const
    {
        OUT_OF_PLAY_IDLE_PARAMS p;
        // The move keeps its parameters in untyped storage; copying the bytes gives a typed
        // snapshot, which does not follow later changes.
        std::memcpy(&p, t.moveState.params, sizeof(p));
        return p;
    }
    TEST_ACTOR t;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(StandMove, APlayerEndingAnyMoveIntoTheStandIsAtOnceInHisOwnStandMove)
{
    t.moveState.movementClass = ACTOR_KIND_PLAYER;
    BALL_RECORD ball{};
    Game_GetState()->phase = PHASE_LIVE;
    for (int32_t other : {1, 0}) {
        // Without the ball a player walks through the locomotion move; with it, in live play,
        // through the player-motion move.
        t.actor.heldProps = other ? nullptr : &ball;
        t.moveState.current = &kOtherMove;
        t.moveState.actionCode = 17;
        // These start nonzero so that the zeros checked below prove the stand cleared them. The
        // two words are joined by OR there, which is zero only if both are.
        t.moveState.moveWords[0] = t.moveState.moveWords[1] = 9;
        Mvs_StartMove(&t.actor, &MoveDesc_Stand);
        EXPECT_EQ(t.moveState.current, other ? &MoveDesc_OffBallLocomotion : &MoveDesc_Locomotion);
        EXPECT_EQ(t.moveState.previous, &MoveDesc_Stand) << "the stand ran and handed over";
        EXPECT_EQ(t.moveState.actionCode, 0);
        EXPECT_EQ(t.moveState.moveWords[0] | t.moveState.moveWords[1], 0u);
    }
    // The ball is local to this test and the actor outlives it, so the pointer is dropped here.
    t.actor.heldProps = nullptr;
    EXPECT_EQ(t.motion.rootBlend.state, 0) << "a player never enters the motion idle";
}

TEST_F(StandMove, APlayersScaleIsResetOnlyWhenItHasDrifted)
{
    t.moveState.movementClass = ACTOR_KIND_PLAYER;
    t.actor.baseScale = 1.0f;
    // The values straddle the tolerance: 1.009 is left alone, while 1.02 goes back to the base
    // scale of 1.0.
    for (float scale : {1.009f, 1.02f}) {
        t.actor.scale = scale;
        Mvs_StartMove(&t.actor, &MoveDesc_Stand);
        EXPECT_FLOAT_EQ(t.actor.scale, scale > 1.01f ? 1.0f : scale);
    }
}

TEST_F(StandMove, ANonPlayerRunsItsKindCallbackAndRestartsWhenItsClipIsOver)
{
    t.actor.kind = ACTOR_KIND_REFEREE;
    t.moveState.movementClass = ACTOR_KIND_REFEREE;
    t.moveState.kindCallback = CountingHook;
    Mvs_StartMove(&t.actor, &MoveDesc_Stand);
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_EQ(t.moveState.current, &MoveDesc_MotionIdle);
    // Sets a lock and an action code by hand, as if something had held the actor during the clip.
    // The clip's end must clear both and go through the stand again, which brings the callback
    // count to 2.
    t.moveState.lock = MOVE_LOCK_LOCKED;
    t.moveState.actionCode = 5;
    Mvs_AnimOver(&t.moveState, &t.actor, nullptr);
    EXPECT_EQ(g_hookCalls, 2) << "the clip's end re-runs the kind callback";
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(t.moveState.actionCode, 0);
    EXPECT_EQ(t.moveState.current, &MoveDesc_MotionIdle);
}

TEST_F(StandMove, ALockedNonPlayerStaysInTheStandUnlessTheEntryMoveRuns)
{
    t.moveState.movementClass = ACTOR_KIND_BENCH;
    // The lock is set before the stand starts. Without it, as in the referee test above, the actor
    // would pass straight on to the motion idle.
    t.moveState.lock = MOVE_LOCK_LOCKED;
    Mvs_StartMove(&t.actor, &MoveDesc_Stand);
    EXPECT_EQ(t.moveState.current, &MoveDesc_Stand);
}

TEST_F(StandMove, TheMotionIdleAsksForInPlaceLocomotionAndGivesItBack)
{
    MOTION_TABLE table{};
    t.moveState.movementClass = ACTOR_KIND_BENCH;
    t.moveState.locomotion.table = &table;
    // Bit 0x4 stands for a request made by someone else. The idle may add its own bits 0x3, giving
    // 0x7, but on leaving it must take away only those and restore 0x4.
    t.moveState.requestWord = 0x4u;
    Mvs_StartMove(&t.actor, &MoveDesc_MotionIdle);
    EXPECT_EQ(t.moveState.requestWord, 0x4u) << "a table without the in-place word asks nothing";
    // Leaves the idle first, so that the next start enters it afresh and reads the changed table.
    Mvs_StartMove(&t.actor, &kOtherMove);
    table.inPlace = 1;
    Mvs_StartMove(&t.actor, &MoveDesc_MotionIdle);
    EXPECT_EQ(t.moveState.requestWord, 0x7u);
    StandIn_ClearLog();
    Mvs_StartMove(&t.actor, &kOtherMove);
    EXPECT_EQ(t.moveState.requestWord, 0x4u);
    EXPECT_EQ(t.motion.rootBlend.state, 1);
    EXPECT_FLOAT_EQ(t.motion.rootBlend.weight, 1.0f);
}

TEST_F(StandMove, IdleClipsFollowTheirPostureTablesAndSideRules)
{
    // The seated table is filled too, but its clips are not kept: a seated pick is recognised
    // later by being non-null and absent from the upright list.
    Fill(0, OUT_OF_PLAY_IDLE_SEATED);
    const auto upright0 = Fill(0, OUT_OF_PLAY_IDLE_UPRIGHT);
    const auto upright1 = Fill(1, OUT_OF_PLAY_IDLE_UPRIGHT);
    const auto upright5 = Fill(5, OUT_OF_PLAY_IDLE_UPRIGHT);
    const auto upright9 = Fill(9, OUT_OF_PLAY_IDLE_UPRIGHT);
    // Ball at the origin (no game ball): behind the actor at z -100 it lies at angle 0, ahead of
    // the actor at z 100 at the half turn.
    Place(0.0f, -100.0f);
    EXPECT_EQ(SideOfClip(upright0, OutOfPlayIdle_PickClip(0, &t.actor)), 0);
    Place(0.0f, 100.0f);
    EXPECT_EQ(SideOfClip(upright0, OutOfPlayIdle_PickClip(0, &t.actor)), 1);
    // Type 1 by the offence basket's half (z > 0 here) without stick, by the stick when pushed.
    EXPECT_EQ(SideOfClip(upright1, OutOfPlayIdle_PickClip(1, &t.actor)), 1);
    t.control.desiredSpeed = 0.5f;
    // A full turn is 65536, so 16000 is just short of a quarter turn and -17000 just past a
    // quarter turn the other way. At an unchanged position the two headings give sides 0 and 1,
    // which shows that the stick overrides the court half.
    t.control.desiredHeading = 16000;
    EXPECT_EQ(SideOfClip(upright1, OutOfPlayIdle_PickClip(1, &t.actor)), 0);
    t.control.desiredHeading = static_cast<ANGLE16>(-17000);
    EXPECT_EQ(SideOfClip(upright1, OutOfPlayIdle_PickClip(1, &t.actor)), 1);
    t.control.desiredSpeed = 0.0f;
    // The table for type 5 is filled, so the null comes from the empty referee list set up by the
    // fixture and not from a lack of clips.
    EXPECT_EQ(OutOfPlayIdle_PickClip(5, &t.actor), nullptr) << "type 5 needs a referee near";
    EXPECT_EQ(SideOfClip(upright9, OutOfPlayIdle_PickClip(9, &t.actor)), 1);
    Place(0.0f, -100.0f);
    EXPECT_EQ(SideOfClip(upright9, OutOfPlayIdle_PickClip(9, &t.actor)), 0);
    t.moveState.idlePhase = 1;  // seated
    EXPECT_EQ(OutOfPlayIdle_PickClip(1, &t.actor), nullptr) << "no seated table for type 1";
    EXPECT_NE(OutOfPlayIdle_PickClip(0, &t.actor), nullptr);
    EXPECT_EQ(SideOfClip(upright0, OutOfPlayIdle_PickClip(0, &t.actor)), -1) << "the seated table, not the upright";
    // Types run from 0 to 9, so -1 and 10 are the nearest values outside the range.
    for (int32_t bad : {-1, 10}) EXPECT_EQ(OutOfPlayIdle_PickClip(bad, &t.actor), nullptr);
    (void)upright5;
}

TEST_F(StandMove, TypeFiveIdlesNeedTheOffenceHalfAndAReferee)
{
    StandIn_SetAnswer("Mascot_IsAvailable", 0);
    Actor_ClearAllActors();
    Actor_CreateReferees(1, 10);
    COURT_ACTOR* ref = Actor_GetRefereeList();
    ASSERT_NE(ref, nullptr);
    MOTION_RECORD refMotion{};
    // The referee borrows a local motion record, and its pointer must be cleared before this test
    // returns.
    ref->motion = &refMotion;
    const auto upright5 = Fill(5, OUT_OF_PLAY_IDLE_UPRIGHT);
    struct CASE {
        float z, refZ;
        int32_t side;  // -1 none
    };
    // In the offence half a referee 400 cm away is near enough and one 500 cm away is not. The
    // last row has him only 300 cm away, but the actor stands at negative z, so the half alone
    // rules the idle out.
    const CASE cases[] = {{100.0f, 500.0f, 0}, {100.0f, 600.0f, -1}, {-100.0f, -400.0f, -1}};
    for (const CASE& c : cases) {
        Place(0.0f, c.z);
        ref->motion->current.position = VECTOR4{0.0f, 0.0f, c.refZ, 1.0f};
        EXPECT_EQ(SideOfClip(upright5, OutOfPlayIdle_PickClip(5, &t.actor)), c.side) << c.z << " " << c.refZ;
    }
    ref->motion = nullptr;
    Actor_CreateReferees(0, 10);
    Actor_ClearAllActors();
}

TEST_F(StandMove, StartingAnIdleLocksPlaysAndFacesTheCourtsMiddle)
{
    // No table is filled yet, so the start finds no clip, returns 0 and must leave the current
    // move alone.
    EXPECT_EQ(OutOfPlayIdle_TryStart(&t.actor, 3), 0);
    EXPECT_EQ(t.moveState.current, &kOtherMove) << "no clip changes nothing";
    const auto clips3 = Fill(3, OUT_OF_PLAY_IDLE_UPRIGHT);
    TEAM_AI_RECORD offence{};
    Game_GetState()->offence = &offence;
    Place(300.0f, 100.0f);
    ASSERT_EQ(OutOfPlayIdle_TryStart(&t.actor, 3), 1);
    EXPECT_EQ(t.moveState.current, &MoveDesc_OutOfPlayIdle);
    EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(Params().type, 3);
    // An infinite end time means that the clock does not end this idle.
    EXPECT_EQ(Params().until, std::numeric_limits<float>::infinity());
    // The team on offence is remembered at the start, which is what a later change of possession
    // is compared with.
    EXPECT_EQ(Params().offence, &offence);
    EXPECT_TRUE(OutOfPlayIdle_IsRunning(&t.actor));
    EXPECT_TRUE(OutOfPlayIdle_IsRunningType(&t.actor, 3));
    EXPECT_FALSE(OutOfPlayIdle_IsRunningType(&t.actor, 0));
    EXPECT_NE(SideOfClip(clips3, t.instance.slotA->clip), -1);
    // The playback rate may vary from start to start, so only its range of 0.9 to 1.15 is checked.
    EXPECT_GE(t.instance.slotA->rate, 0.9f);
    EXPECT_LE(t.instance.slotA->rate, 1.15f);
    // From x 300 the way to the middle is -300 along x, and the actor's z of 100 plays no part.
    // Masking to 16 bits makes equal angles compare equal whatever the sign of their type.
    EXPECT_EQ(Anm_GetActorFacing(&t.actor) & 0xFFFF, Math_Atan2Angle(-300.0f, 0.0f) & 0xFFFF)
        << "faces along the width toward the middle";
}

TEST_F(StandMove, IdlesEndOnARequestAPossessionChangeForTypeZeroOrTheStick)
{
    Fill(0, OUT_OF_PLAY_IDLE_UPRIGHT);
    Fill(2, OUT_OF_PLAY_IDLE_UPRIGHT);
    TEAM_AI_RECORD a{}, b{};
    struct CASE {
        int32_t type;
        int32_t request;
        bool possessionChanges;
        float stick;
        bool ends;
    };
    // The second and third rows differ only in type: a new offence ends type 0 but not type 2. The
    // last two bracket the stick's dead zone, as 0.1 keeps the idle and 0.2 ends it.
    const CASE cases[] = {
        {0, 0, false, 0.0f, false}, {0, 0, true, 0.0f, true},  {2, 0, true, 0.0f, false},
        {2, 4, false, 0.0f, true},  {2, 0, false, 0.1f, false}, {2, 0, false, 0.2f, true},
    };
    for (const CASE& c : cases) {
        t.control = CONTROL_RECORD{};
        // A row that does not end its idle leaves the actor locked, so control and lock are
        // cleared before the next start.
        t.moveState.lock = 0;
        Game_GetState()->offence = &a;
        ASSERT_EQ(OutOfPlayIdle_TryStart(&t.actor, c.type), 1);
        // The change has to follow the start, because the idle records the offence of that moment.
        if (c.possessionChanges) Game_GetState()->offence = &b;
        t.control.requestedMove = c.request;
        t.control.desiredSpeed = c.stick;
        OutOfPlayIdle_Update(&t.actor);
        EXPECT_EQ(t.moveState.current != &MoveDesc_OutOfPlayIdle, c.ends) << "type " << c.type << " stick " << c.stick;
        if (c.ends) {
            EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
            // The idle ends by way of the stand, which has already handed over to another move
            // when this is read.
            EXPECT_EQ(t.moveState.previous, &MoveDesc_Stand);
        }
    }
}

TEST_F(StandMove, WithTheTurnInPlaceFlagTheStickTurnsTheIdlingActor)
{
    Fill(2, OUT_OF_PLAY_IDLE_UPRIGHT);
    ASSERT_EQ(OutOfPlayIdle_TryStart(&t.actor, 2), 1);
    Anm_SetActorFacing(&t.actor, 0);
    // With this bit set, a stick of 0.5, which would otherwise end the idle, turns the actor and
    // leaves the idle running.
    t.control.stateBits = CONTROL_KEEP_STILL;
    t.control.desiredSpeed = 0.5f;
    t.control.desiredHeading = 20000;
    OutOfPlayIdle_Update(&t.actor);
    EXPECT_EQ(t.moveState.current, &MoveDesc_OutOfPlayIdle);
    EXPECT_EQ(Anm_GetActorFacing(&t.actor) & 0xFFFF, 6553) << "65536 a second for 0.1 s";
    // A clip that turns the actor by its own root locks the instance's turning.
    ANM_CLIP_SLOT* slot = t.actor.instance->slotA;
    const ANM_CLIP* was = slot->clip;
    // The flag goes on a local copy, so the shared clip stays unchanged, and the slot gets its old
    // pointer back before the copy goes out of scope.
    ANM_CLIP turning = was != nullptr ? *was : ANM_CLIP{};
    turning.flags |= ANM_CLIP_TURN_FROM_ROOT;
    slot->clip = &turning;
    OutOfPlayIdle_Update(&t.actor);
    slot->clip = was;
    // The heading of 20000 is still far off, so without the lock the second update would have
    // turned him further than 6553.
    EXPECT_EQ(Anm_GetActorFacing(&t.actor) & 0xFFFF, 6553) << "a turn-locked instance stays";
}

TEST_F(StandMove, TurningInPlaceIsSlowerInLivePlay)
{
    struct CASE {
        int32_t phase;
        uint32_t modelFlags;
        int32_t turn;
    };
    // Per 0.1 s update the steps come to about 36, 20 and 8 degrees. The target of 30000 lies
    // beyond all of them, so the actor turns by exactly one step, and both signs are tried.
    const CASE cases[] = {{PHASE_DEAD_BALL, 0, 6553}, {PHASE_LIVE, 0, 3640}, {PHASE_LIVE, 0x10, 1456}};
    for (const CASE& c : cases) {
        Game_GetState()->phase = c.phase;
        t.instance.clipAttribute = c.modelFlags;
        for (int32_t sign : {1, -1}) {
            Anm_SetActorFacing(&t.actor, 0);
            Idle_TurnToward(&t.actor, static_cast<ANGLE16>(sign * 30000));
            EXPECT_EQ(static_cast<int16_t>(Anm_GetActorFacing(&t.actor)), sign * c.turn) << c.phase;
        }
        Anm_SetActorFacing(&t.actor, 0);
        // A target of 100 is smaller than even the 1456 step, so the actor must land on it without
        // overshooting.
        Idle_TurnToward(&t.actor, 100);
        EXPECT_EQ(Anm_GetActorFacing(&t.actor), 100) << "a small turn is made whole";
    }
}

TEST_F(StandMove, ScenesByTypeAndTheNearestFreeRefereeOnTheActorsSide)
{
    EXPECT_EQ(OutOfPlayScene_Start(&t.actor, 9, 1), OUT_OF_PLAY_SCENE_NONE) << "its rows are not authored";
    int32_t rows = 0;
    EXPECT_EQ(OutOfPlayScene_GetRows(3, &rows), nullptr);
    ASSERT_NE(OutOfPlayScene_GetRows(9, &rows), nullptr);
    EXPECT_EQ(rows, 2);
    // The referee row: the leader and his partner, face to face 100 cm apart.
    const REFEREE_SCENE_FIXTURE scene(Clip());
    StandIn_SetAnswer("Mascot_IsAvailable", 0);
    Actor_ClearAllActors();
    Actor_CreateReferees(3, 10);
    // Seen from the actor at x 10, the first referee is nearest at 110 cm but stands on the other
    // side of x 0. On the actor's side the second is 290 cm away and the third about 196 cm, so
    // the third is chosen.
    const VECTOR4 spots[3] = {{-100.0f, 0.0f, 0.0f, 1.0f}, {300.0f, 0.0f, 0.0f, 1.0f}, {200.0f, 0.0f, 50.0f, 1.0f}};
    int32_t i = 0;
    COURT_ACTOR* refs[3] = {};
    MOTION_RECORD motions[3]{};
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr && i < 3; r = Actor_NextInKindList(r), ++i) {
        refs[i] = r;
        r->motion = &motions[i];
        r->motion->current.position = spots[i];
    }
    ASSERT_EQ(i, 3);
    Place(10.0f, 0.0f);
    // A started scene returns a value below OUT_OF_PLAY_SCENE_NONE, so the comparison accepts
    // whichever row was picked.
    EXPECT_LT(OutOfPlayScene_Start(&t.actor, 5, 0), OUT_OF_PLAY_SCENE_NONE);
    EXPECT_EQ(OutOfPlayScene_GetScene()->actors[0], &t.actor);
    EXPECT_EQ(OutOfPlayScene_GetScene()->actors[1], refs[2]) << "nearest on the actor's side";
    BHV_STACK stacks[3]{};
    // Signals need a behaviour stack, so each referee borrows a local one. With all three
    // signalling there is no partner left, and the same call that worked above now finds no scene.
    for (int32_t k = 0; k < 3; ++k) {
        refs[k]->behaviours = &stacks[k];
        Ref_StartSignal(refs[k], 12);
    }
    EXPECT_EQ(OutOfPlayScene_Start(&t.actor, 5, 0), OUT_OF_PLAY_SCENE_NONE) << "signalling referees are not asked";
    // The stacks and motion records belong to this test, so the referees let go of them before the
    // list is rebuilt and the actors are cleared.
    for (COURT_ACTOR* r : refs) r->behaviours = nullptr;
    for (COURT_ACTOR* r : refs) r->motion = nullptr;
    Actor_CreateReferees(0, 10);
    Actor_ClearAllActors();
}

}  // namespace
