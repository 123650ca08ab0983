/*
 * Exercises the steering layer from single calls up to whole behaviours: speed and heading toward
 * a point, detours round people and tables, spacing, the push back into bounds and the speed ramp.
 * Each test wires a local actor to records of its own, makes the call and reads what was written
 * to the control record or the returned heading. Behaviours are pushed on the actor's stack and
 * advanced with Bhv_RunTop, one update per call, and the stack depth shows when they end. The game
 * state, the actor list and the step clips are global, so they are put back afterwards.
 */
#include "basketball/code/ai/steering.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/standmove.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/emotionmove.h"
#include "common/code/animation/move.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/teamgame.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "core/maths.h"
#include "tests/basketball/ai/volume_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

// A bare actor with a control record, a motion record and a stack of his own.
struct STEER_ACTOR {
    // The actor reference and the record pointers aim into the same object, so a copy would still
    // refer to the records of the one it was copied from. Build each actor in place and don't copy
    // it.
    PLAYER_ACTOR whole{};  // a player's tail behind the actor; no pool slot unless a test gives one
    COURT_ACTOR& actor = whole.actor;
    CONTROL_RECORD control{};
    MOTION_RECORD motion{};
    CONTACT_RECORD contact{};
    BHV_STACK stack{};
    BHV_CONTROL_OUTPUT output{};

    // The defaults give a referee at the origin facing heading 0, which is +z. Tests of rules for
    // team players pass the player kind themselves.
    explicit STEER_ACTOR(int32_t kind = ACTOR_KIND_REFEREE, float x = 0.0f, float z = 0.0f)
    {
        whole.player.slot = -1;
        actor.kind = kind;
        actor.control = &control;
        actor.motion = &motion;
        actor.contact = &contact;
        actor.behaviours = &stack;
        stack.output = &output;
        // -1 means computer control; the ramp test sets 0 to make him a user's player.
        control.controllerIndex = -1;
        motion.current.position = VECTOR4{x, 0.0f, z, 1.0f};
    }
};

class SteeringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // An empty court: a game run before in the binary may leave its actors listed.
        Actor_ClearAllActors();
        state = Game_GetState();
        // The whole state is copied by value, so a test may change phase or team pointers freely;
        // TearDown writes it back even after a failed assertion.
        saved = *state;
        // Phase 0 is outside live play. Tests of live-play rules set 9 themselves.
        state->phase = 0;
        state->offence = nullptr;
        state->defence = nullptr;
    }
    void TearDown() override
    {
        *state = saved;
        StandIn_Reset();
    }
    GAME_STATE* state = nullptr;
    GAME_STATE saved{};
};

VECTOR4 Point(float x, float z) { return VECTOR4{x, 0.0f, z, 1.0f}; }

TEST_F(SteeringTest, SpeedIsCappedNearThePoint)
{
    struct CASE {
        float distance;
        float speed;
        float expected;
    };
    // The first two rows fit a cap of 0.185 + 0.0045 x distance: 0.635 at 100 cm and 0.41 at 50
    // cm. At 150 cm that line gives 0.86, above the 0.3 asked for, so the request stands; at 300
    // cm it passes 1.0 and no longer limits anything.
    const CASE cases[] = {{100.0f, 1.0f, 0.635f}, {50.0f, 1.0f, 0.41f}, {300.0f, 1.0f, 1.0f}, {150.0f, 0.3f, 0.3f}};
    for (const CASE& c : cases) {
        STEER_ACTOR a;
        const VECTOR4 p = Point(0.0f, c.distance);
        EXPECT_EQ(Bhv_SteerToPoint(&a.actor, &p, c.speed, 0.0f, 0), BHV_STEER_MOVING) << c.distance;
        EXPECT_FLOAT_EQ(a.control.desiredSpeed, c.expected) << "a point " << c.distance << " cm away";
        // The target lies straight along +z, so the heading must be exactly 0 whatever the speed.
        EXPECT_EQ(a.control.desiredHeading, 0);
    }
}

TEST_F(SteeringTest, ArrivalRadiusAndTheBigModelsReach)
{
    STEER_ACTOR a;
    VECTOR4 p = Point(45.0f, 0.0f);
    EXPECT_EQ(Bhv_SteerToPoint(&a.actor, &p, 1.0f, 0.0f, 0), BHV_STEER_ARRIVED) << "radius 0 stops within 45.72";
    EXPECT_EQ(a.control.desiredSpeed, 0.0f);
    p = Point(46.0f, 0.0f);
    EXPECT_EQ(Bhv_SteerToPoint(&a.actor, &p, 1.0f, 0.0f, 0), BHV_STEER_MOVING);
    // The default radius leaves 46 cm just outside, so a NaN radius must give the same answer as 0
    // did.
    EXPECT_EQ(Bhv_SteerToPoint(&a.actor, &p, 1.0f, NAN, 0), BHV_STEER_MOVING) << "a radius not finite takes the default";

    // A team player whose model has flag 0x10 reaches it from radius + 53.34 in live play, and
    // files a step request.
    STEER_ACTOR b(ACTOR_KIND_PLAYER);
    b.whole.player.slot = 3;
    // A null target clears the walk request, so that a later walkTo of 1 can only come from the
    // arrival.
    PlayerMotion_SetWalkTarget(&b.actor, nullptr, 1);
    const PLAYER_MOTION_STATE* walk = PlayerMotion_GetSlot(&b.actor);
    ASSERT_NE(walk, nullptr);
    ANM_INSTANCE instance{};
    instance.clipAttribute = 0x10;
    b.actor.instance = &instance;
    // 90 cm is beyond the plain radius of 40 but inside 40 + 53.34 = 93.34, so only the longer
    // reach can make it an arrival. The 94 cm target further down lies just past that reach.
    p = Point(90.0f, 0.0f);
    EXPECT_EQ(Bhv_SteerToPoint(&b.actor, &p, 1.0f, 40.0f, 0), BHV_STEER_MOVING) << "outside live play";
    EXPECT_EQ(walk->walkTo, 0);
    state->phase = 9;
    EXPECT_EQ(Bhv_SteerToPoint(&b.actor, &p, 1.0f, 40.0f, 0), BHV_STEER_ARRIVED);
    EXPECT_EQ(walk->walkTo, 1) << "arrived in live play, his locomotion walks him onto the point";
    EXPECT_FLOAT_EQ(walk->walkPoint.x, 90.0f);
    PlayerMotion_SetWalkTarget(&b.actor, nullptr, 1);
    p = Point(94.0f, 0.0f);
    EXPECT_EQ(Bhv_SteerToPoint(&b.actor, &p, 1.0f, 40.0f, 0), BHV_STEER_MOVING);
}

TEST_F(SteeringTest, TargetOnTheActorsOwnPointArrives)
{
    STEER_ACTOR a(ACTOR_KIND_REFEREE, 10.0f, 20.0f);
    // With zero distance there is no direction to normalise; arrival has to be reported without a
    // division that would leave a NaN speed.
    const VECTOR4 p = Point(10.0f, 20.0f);
    EXPECT_EQ(Bhv_SteerToPoint(&a.actor, &p, 1.0f, 0.0f, 1), BHV_STEER_ARRIVED);
    EXPECT_TRUE(std::isfinite(a.control.desiredSpeed));
}

TEST_F(SteeringTest, AvoidanceSteersRoundWhatStandsInTheWayAndWideOfTheLanesIgnoresTheTables)
{
    // Reads the low 16 bits as a signed angle and drops the sign, so a detour to either side
    // compares equal: 54613 becomes -10923, then 10923.
    auto turn = [](int32_t d) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(d & 0xFFFF))); };
    STEER_ACTOR a(ACTOR_KIND_REFEREE, 950.0f, 0.0f), o(ACTOR_KIND_REFEREE, 950.0f, 67.0f);
    // Two radii of 24.384 touch at 48.768 cm. At 67 cm there is still a gap to steer in, while at
    // the 30 cm used below the bodies already overlap.
    a.contact.radius = o.contact.radius = 24.384f;
    a.contact.volumeMask = 0x003F;
    // The list is built by hand from two local actors: the head here, the obstacle through
    // nextActor. It has to be emptied before they go out of scope, or the global list would point
    // at dead objects.
    Actor_SetAllActors(&a.actor);
    a.actor.nextActor = &o.actor;
    // The target is dead ahead, so the undisturbed heading is 0 and any turn comes from avoidance.
    VECTOR4 p = Point(950.0f, 500.0f);
    BHV_HEADING h{};
    EXPECT_EQ(Bhv_SteerWithAvoidance(&h, &a.actor, &p, 0.8f, 1), 1) << "time to spare: the spacing stands";
    EXPECT_EQ(turn(h.direction), 10923) << "60 degrees round a man standing 67 cm ahead";
    EXPECT_FLOAT_EQ(h.magnitude, 0.8f);
    o.motion.current.position = Point(950.0f, 30.0f);
    EXPECT_EQ(Bhv_SteerWithAvoidance(&h, &a.actor, &p, 0.8f, 1), 0) << "within reach: no time left, no spacing";
    // Unlinks the other man, leaving the table as the only thing that can turn the heading.
    a.actor.nextActor = nullptr;

    // A table across the way: wide of the lanes the mask leaves its type out.
    for (const float x : {950.0f, 0.0f}) {
        // The box spans 100 cm to each side of the straight path and stands between 200 and 260 cm
        // along it, so it blocks the way at both x positions. Only the actor's place on the floor
        // differs between the passes.
        STATIC_VOLUMES table({VolumeWriter_Box(2, VECTOR4{x - 100.0f, 0.0f, 200.0f, 1.0f}, VECTOR4{x + 100.0f, 80.0f, 260.0f, 1.0f})});
        a.motion.current.position = Point(x, 0.0f);
        p = Point(x, 500.0f);
        Bhv_SteerWithAvoidance(&h, &a.actor, &p, 0.8f, 1);
        EXPECT_EQ(turn(h.direction) != 0, x == 0.0f) << x;
    }
    Actor_ClearAllActors();
}

TEST_F(SteeringTest, BallHolderNearTheSideLineTurnsInward)
{
    TEAM_AI_RECORD team{};
    STEER_ACTOR a(ACTOR_KIND_PLAYER, 650.0f, 0.0f);
    a.actor.team = &team;
    BALL_RECORD* ball = reinterpret_cast<BALL_RECORD*>(&team);  // any non-null held ball
    a.actor.heldProps = ball;
    state->phase = 9;
    const VECTOR4 p = Point(650.0f + 300.0f, 300.0f);  // 45 degrees toward the side line
    BHV_HEADING h{};
    Bhv_SteerWithAvoidance(&h, &a.actor, &p, 1.0f, 1);
    // The number fits a bounds look-ahead of 200 cm: 650 + 141.4 = 791.4 is 91.0 past the 700.4
    // limit, a push of -0.455. The sideways part 0.707 drops to 0.252 against 0.707 forward, and
    // atan(0.252 / 0.707) is 19.6 degrees, or 3571 units.
    EXPECT_NEAR(h.direction, 3571, 12) << "about 19.6 degrees";
    // The push shortens the vector, yet the requested speed comes back whole: only the direction
    // may change.
    EXPECT_FLOAT_EQ(h.magnitude, 1.0f);
}

TEST_F(SteeringTest, SpacingNeverTurnsMoreThanARightAngle)
{
    TEAM_AI_RECORD team{};
    TEAM_GAME_STATE teamState{};
    teamState.attackDirection = 1;
    team.gameState = &teamState;
    STEER_ACTOR a(ACTOR_KIND_PLAYER, 0.0f, 0.0f);
    STEER_ACTOR mate(ACTOR_KIND_PLAYER, 0.0f, 1.0f);  // right on the line, 1 cm ahead
    STEER_ACTOR same(ACTOR_KIND_PLAYER, 0.0f, 0.0f);  // on the player's own point
    a.actor.team = mate.actor.team = same.actor.team = &team;
    team.onCourt = &a.actor;
    // listLinkB holds the next teammate as an integer, so the list runs player, mate, same and
    // ends at the zero link of the last.
    a.actor.listLinkB = reinterpret_cast<intptr_t>(&mate.actor);
    mate.actor.listLinkB = reinterpret_cast<intptr_t>(&same.actor);
    // Points the global state at a local team; TearDown restores the saved state before another
    // test can follow the pointer.
    state->offence = &team;
    const VECTOR4 p = Point(1.0f, 400.0f);
    BHV_HEADING h{};
    Bhv_SteerWithAvoidance(&h, &a.actor, &p, 0.3f, 1);
    const int32_t straight = Math_Atan2ToAngle(1.0f, 400.0f);
    // The difference is wrapped to 16 signed bits, so headings on either side of 0 compare as
    // close: 65530 against 26 gives -32, not 65504.
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(h.direction - straight));
    EXPECT_LE(off < 0 ? -off : off, 0x4000) << "never more than 90 degrees off the line";
    EXPECT_LE(h.magnitude, 0.5f) << "a turned-back heading is capped at half speed";
    EXPECT_TRUE(std::isfinite(h.magnitude));

    // Starting from 1 shows that the call writes zeros itself rather than leaving the outputs
    // untouched.
    float x = 1.0f, z = 1.0f;
    mate.actor.flags = 0x3;  // out of play: no spacing from him
    Bhv_SpacingVector(&x, &z, &a.actor, straight);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f) << "a teammate on the same point adds nothing, never a division by zero";
}

TEST_F(SteeringTest, RampSpeedByPhaseAndSlot)
{
    TimerRoot_Init();
    TimerRoot_Advance(0.1f);
    // The frame time is read back, so the expectations follow what the timer really recorded. With
    // 0.1 s the first ramp goes from 0.2 to 0.25, and to 0.23 in phase 11.
    const float dt = TimerRoot_LastFrameTime();
    STEER_ACTOR a(ACTOR_KIND_REFEREE);
    EXPECT_FLOAT_EQ(Bhv_RampSpeed(&a.actor, 0.2f, 1.0f, 0.11f, 1.0f), 0.2f + dt * 0.5f);
    state->phase = 11;
    EXPECT_FLOAT_EQ(Bhv_RampSpeed(&a.actor, 0.2f, 1.0f, 0.11f, 1.0f), 0.2f + dt * 0.3f);
    // Only speeding up is eased: a speed already above its target drops to it in one call.
    EXPECT_FLOAT_EQ(Bhv_RampSpeed(&a.actor, 0.9f, 0.5f, 0.11f, 1.0f), 0.5f) << "not below the target: the target";
    EXPECT_FLOAT_EQ(Bhv_RampSpeed(&a.actor, 0.0f, 1.0f, 0.6f, 1.0f), 0.6f) << "the floor";
    // An undefined speed gives a full stop; not even the 0.11 floor applies.
    EXPECT_FLOAT_EQ(Bhv_RampSpeed(&a.actor, NAN, NAN, 0.11f, 1.0f), 0.0f);
    a.control.controllerIndex = 0;
    EXPECT_FLOAT_EQ(Bhv_RampSpeed(&a.actor, 0.0f, 0.8f, 0.11f, 1.0f), 0.8f) << "user control: the target";
    // Back to computer control, since a user's player skips the ramp and would hide the reaction
    // case below.
    a.control.controllerIndex = -1;
    MOVE_STATE reacting{};
    reacting.current = &MoveDesc_Reaction;
    a.actor.moveState = &reacting;
    // The result exceeds the target of 0.8, so during a reaction the target is no upper limit.
    EXPECT_FLOAT_EQ(Bhv_RampSpeed(&a.actor, 0.0f, 0.8f, 0.11f, 1.0f), 0.91f);
    a.actor.moveState = nullptr;
    state->phase = 5;
    // A contest spectator eases in slowly while a dunk is attempted in front of him.
    const GAME_MODE_QUERIES kept = *GameMode_GetQueries();
    // The query table is global, so a whole copy is kept above and written back once the rate has
    // been read.
    GameMode_GetQueries()->dunkContestIsAttemptUnderWay = [] { return 1; };
    const int32_t kind = a.actor.kind;
    EXPECT_NE(Bhv_GetRampRate(&a.actor), 0.4f) << "a player keeps his own rate";
    a.actor.kind = ACTOR_KIND_SPECTATOR;
    EXPECT_FLOAT_EQ(Bhv_GetRampRate(&a.actor), 0.4f);
    a.actor.kind = kind;
    *GameMode_GetQueries() = kept;
    TimerRoot_Init();
}

TEST_F(SteeringTest, RunToPointPicksASpeedByDistanceAndEnds)
{
    STEER_ACTOR a;
    const VECTOR4 p = Point(0.0f, 400.0f);
    BHV_FRAME* f = Bhv_PushRunToPoint(&a.actor, &p, 0, 0, 0, 1, 0.0f, -1);
    float speed;
    // The speed is stored as the bits of a float inside an integer word; memcpy reads it without
    // breaking the aliasing rules.
    std::memcpy(&speed, &f->data[BHV_RUN_WORD_SPEED], 4);
    EXPECT_FLOAT_EQ(speed, 0.75f);
    EXPECT_TRUE(Bhv_IsRunningToPoint(&a.actor));
    // Set by hand so that the last check can see the behaviour's exit clear it.
    a.control.flags = 0x2;
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_FLOAT_EQ(a.control.desiredSpeed, 0.75f);
    EXPECT_EQ(a.control.stateBits & 1u, 1u) << "sprint held";
    EXPECT_EQ(a.stack.depth, 1);
    // Leaves 50 cm to go, inside the 60.96 cm finish, so the next update removes the frame.
    a.motion.current.position = Point(0.0f, 350.0f);
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(a.stack.depth, 0) << "within 60.96 cm it is done";
    EXPECT_EQ(a.control.flags & 0x2, 0) << "the exit clears mode bit 0x2";
}

TEST_F(SteeringTest, ActionOnceIsPushedOnceAndDefendsTheTable)
{
    STEER_ACTOR a;
    EXPECT_EQ(Bhv_PushActionOnce(&a.actor, 200, 7), 1);
    // Refused although the code differs: one pending action blocks another whatever it asks for,
    // and the first one's argument survives.
    EXPECT_EQ(Bhv_PushActionOnce(&a.actor, 12, 7), 0);
    EXPECT_EQ(a.stack.depth, 1);
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(a.stack.depth, 0);
    EXPECT_EQ(a.control.requestedMove, 0) << "a code past the table is never handed on";
    EXPECT_EQ(a.control.commandArgument, 7);
    EXPECT_EQ(Bhv_PushActionOnce(&a.actor, 12, 3), 1);
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(a.control.requestedMove, 12);
    EXPECT_EQ(a.output.actionCode, 12);
}

// The callback gets no user data, so the count has to live outside the test. It is zeroed at the
// start because a global keeps its value when the test is repeated.
int32_t g_called = 0;
void CountCall(COURT_ACTOR*, int32_t*) { ++g_called; }

TEST_F(SteeringTest, CallOnceAndFindOrPush)
{
    STEER_ACTOR a;
    g_called = 0;
    Bhv_PushCallOnce(&a.actor, CountCall);
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(g_called, 1);
    EXPECT_EQ(a.stack.depth, 0);
    BHV_FRAME* first = nullptr;
    BHV_FRAME* again = nullptr;
    EXPECT_EQ(Bhv_FindOrPush(&a.actor, &Bhv_WalkAndStep, &first), 1);
    EXPECT_EQ(Bhv_FindOrPush(&a.actor, &Bhv_WalkAndStep, &again), 0);
    EXPECT_EQ(first, again);
}

TEST_F(SteeringTest, WalkAndStepStartsTheStepWithinItsBand)
{
    STEER_ACTOR a;
    const VECTOR4 p = Point(0.0f, 150.0f);
    // 0x2000 is a final heading of 45 degrees. The two zeros leave the distances at their
    // defaults.
    Bhv_PushWalkAndStep(&a.actor, &p, 0x2000, 0.0f, 0.0f);
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_GT(a.control.desiredSpeed, 0.0f) << "no move state, no step: steer on";
    // With a move state and a step clip for the 45-degree turn the step starts.
    MOVE_STATE ms{};
    ms.current = &MoveDesc_Stand;
    ANM_INSTANCE instance{};
    Anm_InitInstance(&instance);
    a.actor.moveState = &ms;
    a.actor.instance = &instance;
    CLIP_WRITER_CLIP w = Clip_Sample();
    w.entries.resize(1);
    w.shapes.clear();
    w.tokens.clear();
    w.packed.clear();
    CLIP_MEMORY clip(ClipWriter_Write(w));
    // Row 4 of this table is the 8192 row, an exact match for the turn. The target at 150 cm falls
    // in the near table's range of 60.96 to 231.648 cm, and a positive turn takes the right side.
    Mvs_SetStepClip(STEP_TABLE_UPRIGHT_NEAR, 4, STEP_SIDE_RIGHT, clip.Loaded());
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(ms.current, &MoveDesc_Step) << "inside the default 182.88 cm";
    EXPECT_EQ(a.control.desiredSpeed, 0.0f) << "started: computer control stops";
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(a.stack.depth, 1) << "while the step runs";
    // Stands in for the step finishing: the behaviour watches the current move and pops once it is
    // no longer the step.
    ms.current = &MoveDesc_Stand;
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(a.stack.depth, 0) << "the step move is over";
    // The table still points at the local clip, so it is emptied before the clip is destroyed.
    Mvs_ClearStepClips();
    a.actor.moveState = nullptr;
    a.actor.instance = nullptr;
}

}  // namespace

namespace {

// The push back into bounds along every heading, twice in two orders, so that headings come back
// to the memo of their sines and cosines, and others that share its slots come between: the same
// push to the bit as the library's sine and cosine of the heading give.
TEST_F(SteeringTest, TheBoundsPushOfEveryHeadingIsTheLibrarysOwnTurnedAgain)
{
    // From here the 600 cm look-ahead can cross the side limit of 700.4 and the end limit of
    // 1357.56. Heading 0 reaches z 1600 and is pushed by 0.005 x -242.44 = -1.212.
    STEER_ACTOR a(ACTOR_KIND_PLAYER, 300.0f, 1000.0f);
    int32_t pushes = 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t n = 0; n < 65536; ++n) {
            const int32_t angle = pass == 0 ? n : (n * 40503) & 0xFFFF;
            const BHV_HEADING heading{angle, 3.0f};
            float x = 0.0f, z = 0.0f;
            const int32_t pushed = Bhv_BoundsPush(&x, &z, &a.actor, &heading);
            // The expected value must follow the same float steps, signed angle first, because the
            // comparison is by bits and a different rounding would fail it.
            const float r = static_cast<float>(static_cast<int16_t>(angle)) * MATH_ANGLE_TO_RADIANS;
            const float ax = 300.0f + std::sin(r) * 600.0f, az = 1000.0f + std::cos(r) * 600.0f;
            float wantX = 0.0f, wantZ = 0.0f;
            // The side line is checked first and the end line only when x is inside. At 45 degrees
            // the point is (724.3, 1424.3), past both, and still only x is pushed.
            if (std::fabs(ax) > 700.4f) {
                wantX = 0.005f * ((ax < 0.0f ? -700.4f : 700.4f) - ax);
            } else if (std::fabs(az) > 1357.56f) {
                wantZ = 0.005f * ((az < 0.0f ? -1357.56f : 1357.56f) - az);
            }
            ASSERT_EQ(pushed, wantX != 0.0f || wantZ != 0.0f ? 1 : 0) << "heading " << angle;
            if (pushed == 0) continue;
            ++pushes;
            ASSERT_TRUE(Math_SameBits(x, wantX) && Math_SameBits(z, wantZ)) << "heading " << angle;
        }
    }
    // Keeps the loop from passing with nothing compared. Headings from about -53 to 138 degrees
    // cross a limit, a little over half of each pass.
    EXPECT_GT(pushes, 30000) << "many headings from near the corner push back";
}

}  // namespace
