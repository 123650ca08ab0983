/*
 * Puts the court into the free-throw phase with one attacker named in the call as the shooter,
 * then checks where the players are placed, how the shooter's spot comes from his clips, how a
 * lane player walks to his place and when a computer shooter shoots. The call and the phase are
 * set first, because the free-throw behaviours end when the phase does. Run steps the top
 * behaviour of one actor by hand, and tests that need time to pass move the root timer themselves.
 * Positions are written for an attack toward positive z and multiplied by s for the other
 * direction.
 */
#include "basketball/code/ai/ftlineup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/ftstyle.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/movestate.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/mvs.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/player_rig.h"
#include "tools/anim/movespackage.h"

namespace {

class FreeThrows : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        ClearCourt();
        shooter = attackers[1];
        Game_GetState()->call.player = shooter;
        Game_GetState()->call.words[0] = 2;
        // A 1 here makes the coming throw the last, as the lane stance test does; 2 leaves another
        // to follow.
        Game_GetState()->call.words[1] = 2;
        Game_SetPhase(PHASE_FREE_THROWS);
        // The side of the court under attack as a sign: a spot at depth 1143 lies at z 1143 or at
        // -1143. A direction of 0 counts as positive.
        s = Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f;
    }
    void TearDown() override
    {
        // The placement flag is global and would put the next test's players on their spots
        // unasked.
        FreeThrow_ClearInstantPlacement();
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_ClearAll(a);
        Game_GetState()->call = GAME_CALL{};
        DefenceGame::TearDown();
    }
    // Runs one update of the state on top of the actor's stack and hands back its result bits
    // without acting on them, so the pop a finished state asks for is not carried out here. An
    // empty stack gives -1, which has all bits set and would look like a pop to a caller that
    // tests BHV_RESULT_POP.
    static int32_t Run(COURT_ACTOR* a)
    {
        // Cleared first, so a move found afterwards was requested by this update.
        a->control->requestedMove = 0;
        BHV_FRAME* top = Bhv_GetTop(a->behaviours);
        return top != nullptr ? top->state->update(a, top->data) : -1;
    }
    // The shooter with the ball on his spot at the line, facing the basket, in his free-throw state.
    VECTOR4 ShooterAtTheLine()
    {
        // 1 asks for the spot where his walk to the line begins, 0 for the spot he shoots from; a
        // style without clips has the line itself for the walk's start.
        const VECTOR4 line = FreeThrow_ShooterSpot(shooter, 1);
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball->holder != shooter) {
            if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
            Ball_AttachToPlayer(ball, shooter);
        }
        Place(shooter, line.x, line.z);
        // Angles are 16 bits to the full turn: 0 looks along positive z and 0x8000, half a turn,
        // along negative z.
        shooter->motion->current.facing = static_cast<ANGLE16>(s > 0.0f ? 0 : 0x8000);
        Bhv_StartFreeThrowShooter(shooter, &line);
        return line;
    }
    COURT_ACTOR* shooter = nullptr;
    float s = 1.0f;
};

TEST_F(FreeThrows, WithInstantPlacementEveryoneStandsOnHisSpotInTheFrameOfTheStart)
{
    FreeThrow_SetInstantPlacement(1);
    TeamPlay_PlaceShooters(0);
    int32_t lane = 0, lineUp = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        VECTOR4 spot{};
        ASSERT_EQ(Bhv_GetFreeThrowSpot(a, &spot), 1) << "every player has a free-throw spot";
        EXPECT_NEAR(a->motion->current.position.x, spot.x, 0.01f);
        EXPECT_NEAR(a->motion->current.position.z, spot.z, 0.01f);
        lane += Bhv_IsOnFreeThrowLaneSpot(a);
        lineUp += Bhv_IsOnLineUpSpot(a);
    }
    EXPECT_TRUE(Bhv_IsFreeThrowShooter(shooter));
    EXPECT_EQ(lane, 5) << "the five lane places";
    EXPECT_EQ(lineUp, 4);
    VECTOR4 line{};
    Bhv_GetFreeThrowSpot(shooter, &line);
    EXPECT_FLOAT_EQ(line.z, FT_LINE_Z * s);
    // Without it nobody moves at the start.
    FreeThrow_ClearInstantPlacement();
    // In the other half of the court, far from the free-throw spots, so that an unwanted placement
    // would show.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Place(a, 0.0f, -1000.0f * s);
    TeamPlay_PlaceShooters(0);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        EXPECT_FLOAT_EQ(a->motion->current.position.z, -1000.0f * s);
    // A user's skip of the presentation puts them there at once.
    TeamPlay_SkipFreeThrowPresentation();
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        VECTOR4 spot{};
        ASSERT_EQ(Bhv_GetFreeThrowSpot(a, &spot), 1);
        EXPECT_NEAR(a->motion->current.position.x, spot.x, 0.01f) << "skipped";
        EXPECT_NEAR(a->motion->current.position.z, spot.z, 0.01f) << "skipped";
    }
}

// The shooter's spot stands back from the line by his front foot's reach at his shot's release,
// scaled by his size; the spot his walk to the line starts from stands back by that walk's travel
// as well. The clips stand on the players' rig, as in the game.
TEST_F(FreeThrows, TheShooterStandsBackFromTheLineByHisReachAndHisWalksTravel)
{
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load());
    const struct {
        // Travel is speed times the walk's 0.8 s: 15 gives 12 cm. With scale 1.1 and reach 30 the
        // line spot is 1.1 * 30 = 33 cm back and the walk's start 1.1 * 42 = 46.2 cm back. A reach
        // of -5 moves the spot 5 cm past the line toward the basket.
        float foot, walkSpeed, scale;
        float reach, travel;  // cm: the front foot at the release, the walk's root travel
    } cases[] = {
        {18.0f, 5.0f, 1.0f, 18.0f, 4.0f},
        {30.0f, 15.0f, 1.1f, 30.0f, 12.0f},
        {-5.0f, 0.0f, 1.0f, -5.0f, 0.0f},  // both feet behind the root: the root over the line
    };
    const int32_t row = FreeThrowStyle_RowOf(shooter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.foot);
        MOVES_CLIP_SPEC walk, shot;
        walk.duration = 0.8f;
        walk.speed = c.walkSpeed;
        shot.duration = 1.2f;
        shot.attribute = 0x8000000u;
        shot.tokens = {{33, 0.1f, {}}, {17, 0.55f, {}}};
        // Foot A is 20 cm behind foot B, so B is the front foot and sets the reach: for 18 they
        // stand at -2 and 18.
        shot.footA = c.foot - 20.0f;
        shot.footB = c.foot;
        CLIP_MEMORY walkClip(ClipWriter_Write(MovesPackage_Clip(walk)));
        CLIP_MEMORY shotClip(ClipWriter_Write(MovesPackage_Clip(shot)));
        const FREE_THROW_STYLE style{walkClip.Loaded(), nullptr, nullptr, nullptr, shotClip.Loaded(), 0};
        FreeThrowStyle_SetRow(row, &style);
        const float scale = shooter->scale;
        shooter->scale = c.scale;
        const VECTOR4 line = FreeThrow_ShooterSpot(shooter, 0);
        const VECTOR4 start = FreeThrow_ShooterSpot(shooter, 1);
        shooter->scale = scale;
        // The row is emptied while the two clips still exist, since the style points into their
        // memory and both go at the end of this pass.
        FreeThrowStyle_SetRow(row, nullptr);
        EXPECT_NEAR(line.x, 0.0f, 0.01f);
        EXPECT_NEAR(line.z, s * (FT_LINE_Z - c.scale * c.reach), 0.05f);
        EXPECT_NEAR(start.x, 0.0f, 0.01f);
        EXPECT_NEAR(start.z, s * (FT_LINE_Z - c.scale * (c.reach + c.travel)), 0.05f);
    }
    const VECTOR4 bare = FreeThrow_ShooterSpot(shooter, 1);
    EXPECT_FLOAT_EQ(bare.z, s * FT_LINE_Z) << "a style without clips stands on the line";
}

TEST_F(FreeThrows, TheSpotTableFacesTheLaneAndMirrorsWithTheAttack)
{
    // Spots 3 and 4 are a pair across the lane: same depth, opposite x, and facing signs 1 and -1
    // so that they look at each other. Spots 1 and 9 are off the lane, and their facing is not
    // checked.
    const struct {
        int32_t spot;
        float x, z;
        int32_t lane;
    } rows[] = {{1, -426.72f, 213.36f, 0}, {3, -298.704f, 1264.92f, 1}, {4, 298.704f, 1264.92f, 1}, {7, -298.704f, 1051.5601f, 1}, {9, 335.28f, 579.12f, 0}};
    for (const auto& r : rows) {
        const FT_SPOT_ROW* row = FreeThrow_GetSpotRow(r.spot);
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->x, r.x);
        EXPECT_FLOAT_EQ(row->z, r.z);
        EXPECT_EQ(row->lane, r.lane);
        if (r.lane) {
            EXPECT_EQ(row->facingSign, r.x < 0.0f ? 1 : -1) << "a lane spot faces into the lane";
        }
    }
    EXPECT_EQ(FreeThrow_GetSpotRow(0), nullptr);
    EXPECT_EQ(FreeThrow_GetSpotRow(10), nullptr);
}

TEST_F(FreeThrows, ARebounderFarOffHisSpotsDepthWalksRoundTheLaneNotAcrossIt)
{
    COURT_ACTOR* p = defenders[2];
    const VECTOR4 spot{-298.704f * s, 0.0f, 1143.0f * s, 1.0f};
    Bhv_StartLaneSpot(p, &spot, static_cast<int32_t>(s), 0, 1);
    struct CASE {
        const char* what;
        float x, z;
        bool roundTheLane;
    };
    const CASE cases[] = {
        {"far short of the line", 150.0f, 400.0f, true},
        {"beside the lane, 200 cm deeper", -600.0f, 1343.0f, true},
        {"level with his spot", -600.0f, 1143.0f, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Place(p, c.x * s, c.z * s);
        Run(p);
        const VECTOR4 me = p->motion->current.position;
        VECTOR4 target = spot;
        if (c.roundTheLane) {
            // The way round the lane runs 182.88 cm outside his spot: for s = 1, x is -298.704 -
            // 182.88 = -481.584. From z 400, short of 762, he first makes for z 853.44; from z
            // 1343 he keeps the spot's own depth of 1143.
            target.x = spot.x - 182.88f * s;
            if (std::fabs(me.z) < 762.0f) target.z = 853.44f * s;
        }
        const int32_t want = Math_Atan2ToAngle(target.x - me.x, target.z - me.z);
        // Taken in 16 bits and then as signed, the difference is the short way round: heading 100
        // against 65000 gives 636, not -64900. The 2000 allowed below is about 11 degrees.
        const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(p->control->desiredHeading - want));
        EXPECT_LT(std::abs(gap), 2000) << "he heads for (" << target.x << ", " << target.z << ")";
        EXPECT_GT(p->control->desiredSpeed, 0.0f);
    }
}

// A person's shooter fouled with the ball a step short of the line is still taken to it by his
// free-throw behaviour, his stick pushed or not: under his pad alone he stood holding the ball and
// the free throws never began.
TEST_F(FreeThrows, APersonsShooterHoldingTheBallShortOfTheLineIsTakenToItThoughHisPadIsPushed)
{
    const VECTOR4 line = ShooterAtTheLine();
    Place(shooter, line.x + 3.4f, line.z - s * 23.0f);
    const int32_t index = shooter->control->controllerIndex;
    // Index 0 hands him to a pad for one update; the old index goes back before the checks.
    shooter->control->controllerIndex = 0;
    shooter->control->desiredSpeed = 1.0f;  // the pad's stick
    Bhv_UpdateTeamPlayers();
    const float stick = shooter->control->desiredSpeed;
    shooter->control->controllerIndex = index;
    EXPECT_NE(Bhv_Find(shooter->behaviours, &Bhv_FreeThrowShooter), nullptr) << "his free-throw behaviour is kept";
    EXPECT_EQ(stick, 0.0f) << "his free-throw behaviour, not his stick, moves him";
}

TEST_F(FreeThrows, TheComputerShooterShootsBetweenAThirdAndOneAndAHalfSecondsIntoHisRoutine)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Rand_GlobalSeed(seed);
        Bhv_ClearAll(shooter);
        const VECTOR4 line = ShooterAtTheLine();
        shooter->moveState->current = &MoveDesc_FtAim;  // the routine has begun
        const float start = TimerRoot_Get()->time;
        float shotAt = -1.0f;
        // 120 frames are 2 s, longer than the longest wait. If no shot is requested, shotAt stays
        // -1 and fails the lower limit.
        for (int32_t f = 0; f < 120 && shotAt < 0.0f; ++f) {
            Run(shooter);
            if (shooter->control->requestedMove == FT_ACTION_SHOOT) shotAt = TimerRoot_Get()->time - start;
            TimerRoot_Get()->time += 1.0f / 60.0f;
        }
        EXPECT_GE(shotAt, FT_RELEASE_MIN - 0.001f);
        // One frame is added because a moment between two frames shows up at the next update.
        EXPECT_LE(shotAt, FT_RELEASE_MIN + FT_RELEASE_SPAN + 1.0f / 60.0f);
        // With the shoot-now flag he shoots at once.
        Bhv_ClearAll(shooter);
        Bhv_StartFreeThrowShooter(shooter, &line);
        shooter->moveState->current = &MoveDesc_FtAim;
        Bhv_SetShootNow(shooter);
        Run(shooter);
        EXPECT_EQ(shooter->control->requestedMove, FT_ACTION_SHOOT);
        shooter->moveState->current = nullptr;
        Mvs_StandActor(shooter);
    }
}

TEST_F(FreeThrows, TheShotAnAimingComputerShooterCallsTakesNoLeftOverArgumentIntoTheLockedAim)
{
    ShooterAtTheLine();
    // Started through Mvs_StartMove and not by setting current, because this test needs the lock
    // that the move takes.
    Mvs_StartMove(shooter, &MoveDesc_FtAim);
    ASSERT_NE(shooter->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "the aim holds the shooter";
    // A pass earlier in the game left its receiver behind; a locked move yields to a command
    // that comes with an argument, so the shot call broke the aim and the shooter started again.
    shooter->control->commandArgument = 1;
    Bhv_SetShootNow(shooter);
    Run(shooter);
    ASSERT_EQ(shooter->control->requestedMove, FT_ACTION_SHOOT);
    EXPECT_EQ(shooter->control->commandArgument, 0);
    const MOVE_DESCRIPTOR* before = shooter->moveState->current;
    TimerRoot_Get()->time += 1.0f;
    Mvs_UpdateActor(shooter);
    // One second on, both are right: still the same aim, or already the shot. Another descriptor
    // would mean that the command had broken the lock.
    EXPECT_TRUE(shooter->moveState->current == before || shooter->moveState->current == &MoveDesc_FtShot)
        << "the aim goes on to the shot, not back to the default move";
    shooter->moveState->current = nullptr;
    Mvs_StandActor(shooter);
}

TEST_F(FreeThrows, OnTheLastThrowTheLaneStancesAreStruckAndOnTheFirstNoneIsHeld)
{
    FreeThrow_SetInstantPlacement(1);
    TeamPlay_PlaceShooters(0);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_AttachToPlayer(ball, shooter);
    for (int32_t last : {0, 1}) {
        Game_GetState()->call.words[1] = last ? 1 : 2;
        // Lane players enter both passes with stance C held: before a first throw it has to be
        // dropped, and before the last one A or B has to be struck.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            if (Bhv_IsOnFreeThrowLaneSpot(a)) a->moveState->moveFlags |= FT_STANCE_C;
        // 140 frames are about 2.33 s, a little more than the 2 s a stance may take.
        for (int32_t f = 0; f < 140; ++f) {
            for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
                if (Bhv_IsOnFreeThrowLaneSpot(a)) Run(a);
            TimerRoot_Get()->time += 1.0f / 60.0f;
        }
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            if (!Bhv_IsOnFreeThrowLaneSpot(a)) continue;
            const uint64_t stances = a->moveState->moveFlags & FT_STANCES;
            if (last) {
                EXPECT_NE(stances & (FT_STANCE_A | FT_STANCE_B), 0u) << "a rebounding stance within 2 s";
            } else {
                EXPECT_EQ(stances, 0u) << "no stance held before a first throw";
            }
        }
        // The next pass needs fresh behaviours: these have already run for over 2 s under the
        // other call.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            if (!Bhv_IsOnFreeThrowLaneSpot(a)) continue;
            Bhv_ClearAll(a);
        }
        TeamPlay_PlaceShooters(0);
        Ball_AttachToPlayer(ball, shooter);
    }
}

// The hold of the free throws asks whether a side's own court player is the called shooter.
TEST_F(FreeThrows, ASideHasAFreeThrowShooterOnlyWhenTheCallNamesOneOfItsPlayers)
{
    EXPECT_EQ(TeamPlay_HasFreeThrowShooter(shooter->team), 1);
    EXPECT_EQ(TeamPlay_HasFreeThrowShooter(shooter->team->opponent), 0) << "the other side shoots none";
    EXPECT_EQ(TeamPlay_HasFreeThrowShooter(nullptr), 0);
    Game_GetState()->call.player = nullptr;
    EXPECT_EQ(TeamPlay_HasFreeThrowShooter(shooter->team), 0) << "a call without a shooter";
}

TEST_F(FreeThrows, EveryFreeThrowStateEndsWithThePhase)
{
    TeamPlay_PlaceShooters(0);
    Bhv_StartBallRetriever(attackers[4]);
    Game_SetPhase(PHASE_LIVE);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        // An empty stack has no state to end, and the -1 Run returns for it would pass the check
        // below without proving anything.
        if (a->behaviours->depth == 0) continue;
        EXPECT_NE(Run(a) & BHV_RESULT_POP, 0) << "player " << a->id;
    }
}

}  // namespace
