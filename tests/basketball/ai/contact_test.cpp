#include "basketball/code/courtrecorder.h"
#include "basketball/code/ai/contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/drill_probe.h"

namespace {

VECTOR4 P(float x, float y, float z) { return {x, y, z, 1.0f}; }

// The headless game in live play. Every actor but the case's two players stands parked on a wide
// grid in the other half, so only the case's players meet; their motion in a frame is the root
// motion the case gives each of them.
class ContactGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) players.push_back(p);
        ASSERT_EQ(players.size(), 10u);
        a = players[0];
        b = players[5];
        ASSERT_NE(a->team, b->team);
        Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
        int32_t n = 0;
        for (COURT_ACTOR* q = Actor_GetAllActors(); q != nullptr; q = q->nextActor) {
            if (q == a || q == b || q->motion == nullptr) continue;
            Place(q, -700.0f + 140.0f * static_cast<float>(n % 11), -200.0f - 150.0f * static_cast<float>(n / 11));
            ++n;
        }
    }
    void TearDown() override { game.Stop(); }

    static void Place(COURT_ACTOR* actor, float x, float z) { Motion_PlaceActor(actor, 0, x, z); }
    // The actor's root motion each frame, in cm.
    void Walk(COURT_ACTOR* actor, float dx, float dz)
    {
        for (WALK& w : walks)
            if (w.actor == actor) {
                w.dx = dx;
                w.dz = dz;
                return;
            }
        walks.push_back(WALK{actor, dx, dz});
    }
    // One frame, each walker's step handed to the motion pass as the root motion of his clip.
    void Step()
    {
        for (const WALK& w : walks) {
            MOTION_RECORD* m = w.actor->motion;
            m->rootMotion.enabled = 1;
            m->rootMotion.scaleX = m->rootMotion.scaleZ = 1.0f;
            m->rootStepX = w.dx / w.actor->scale;
            m->rootStepZ = w.dz / w.actor->scale;
        }
        game.Step();
    }
    static VECTOR4 At(const COURT_ACTOR* actor) { return actor->motion->current.position; }
    static float Dt() { return TimerRoot_LastFrameTime(); }

    struct WALK {
        COURT_ACTOR* actor;
        float dx, dz;
    };
    HEADLESS_GAME game;
    std::vector<COURT_ACTOR*> players;
    std::vector<WALK> walks;
    COURT_ACTOR* a = nullptr;
    COURT_ACTOR* b = nullptr;
};

TEST_F(ContactGame, TwoPlayersWalkingIntoEachOtherArePushedBackEquallyAStandingOneTakesTheFloorShare)
{
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    struct CASE {
        const char* what;
        float stepA, stepB;  // cm a frame along x, toward each other
    } cases[] = {{"equal speeds", 2.0f, -2.0f}, {"the other stands", 4.0f, 0.0f}};
    for (const CASE& c : cases) {
        Place(a, -40.0f, 600.0f);
        Place(b, 40.0f, 600.0f);
        Walk(a, c.stepA, 0.0f);
        Walk(b, c.stepB, 0.0f);
        // Up to the frame of the first touch: from there on each is pushed back from where he went.
        float pushA = 0.0f, pushB = 0.0f;
        for (int32_t f = 0; f < 60 && pushA == 0.0f && pushB == 0.0f; ++f) {
            const float xa = At(a).x, xb = At(b).x;
            Step();
            if (Contact_HadPlayerContactNow(a)) {
                pushA = (xa + c.stepA) - At(a).x;
                pushB = At(b).x - (xb + c.stepB);
            }
        }
        ASSERT_GT(pushA + pushB, 0.0f) << c.what << ": they touched";
        EXPECT_EQ(Contact_CountFramesWith(b, a), 1) << c.what;
        if (c.stepB != 0.0f) {
            EXPECT_NEAR(pushA, pushB, 1e-3f) << c.what;
            EXPECT_NEAR(At(a).x, -At(b).x, 1e-3f) << c.what << ": the pair stays centred";
        } else {
            // The standing one's share is 2.54 against the runner's squared speed.
            const float v = c.stepA / Dt();
            EXPECT_NEAR(pushB / pushA, 2.54f / (v * v), 1e-4f) << c.what;
            EXPECT_LT(pushB, 0.01f * pushA) << c.what;
        }
        Walk(a, 0.0f, 0.0f);
        Walk(b, 0.0f, 0.0f);
        Step();
    }
}

TEST_F(ContactGame, AnArmedTakeChargeCallbackIsCalledByTheContactUpdate)
{
    Place(a, -120.0f, 600.0f);
    Place(b, 0.0f, 600.0f);
    Mvs_StartMove(b, &MoveDesc_TakeCharge);
    ASSERT_EQ(b->contact->callback, &Mvs_TakeChargeContact) << "the stance arms its judgement";
    // A dribbler driving into the stance: the pair's push builds the defender's impulse.
    static const MOVE_DESCRIPTOR kDribbling = {0x06u << 24, nullptr, nullptr, nullptr, nullptr};
    Walk(a, 4.0f, 0.0f);
    const TAKE_CHARGE_PARAMS* p = Mvs_GetTakeChargeParams(b);
    float firstImpulse = 0.0f;
    // Without its clips the stance has nothing to play: it is held each frame, as its clip would.
    for (int32_t f = 0; f < 60 && firstImpulse == 0.0f; ++f) {
        a->moveState->current = &kDribbling;
        b->moveState->current = &MoveDesc_TakeCharge;
        b->contact->callback = &Mvs_TakeChargeContact;
        Step();
        if (firstImpulse == 0.0f) firstImpulse = p->impulse;
    }
    EXPECT_GT(firstImpulse, 0.0f) << "the contact update handed the touch to the stance";
}

TEST_F(ContactGame, ABallHolderDrivingAtADefenderKeepsLittleOfHisSlideNearTheBasket)
{
    Ball_AttachToPlayer(Ball_GetGameBall(), a);
    Contact_UpdateRadius(a);
    const float dir = static_cast<float>(Actor_GetAttackDirection(a));
    struct CASE {
        float fromBasket;  // the defender's distance along the long axis
        float kept;
    } cases[] = {{300.0f, 0.1f}, {800.0f, 0.95f}};
    for (const CASE& c : cases) {
        const float z = dir * (1272.54f - c.fromBasket);
        // The defender square beside him across x, overlapping already; the holder steps along z.
        Place(b, 0.0f, z);
        Place(a, -50.0f, z);
        Step();
        Walk(a, 0.0f, -dir * 3.0f);
        const float before = At(a).z;
        Step();
        Walk(a, 0.0f, 0.0f);
        ASSERT_EQ(Contact_HadPlayerContactNow(a), 1);
        EXPECT_NEAR((At(a).z - before) / (-dir * 3.0f), c.kept, 1e-3f) << c.fromBasket;
    }
}

TEST_F(ContactGame, ChainedPlayersOverlapUnseparatedAndArePlacedTogether)
{
    Place(a, 0.0f, 600.0f);
    Place(b, 20.0f, 600.0f);
    Contact_LinkPair(a, b);
    ASSERT_TRUE(Contact_IsChained(a, b) && Contact_IsChained(b, a));
    Step();
    EXPECT_EQ(Contact_HadPlayerContactNow(a), 0);
    EXPECT_EQ(At(b).x - At(a).x, 20.0f);
    Actor_SetPositionXZ(a, 30.0f, 650.0f);
    EXPECT_EQ(At(a).x, 30.0f);
    EXPECT_EQ(At(b).x, 50.0f) << "the partner moves by the same offset";
    EXPECT_EQ(At(b).z, 650.0f);
    Contact_ClearChain(a);
    EXPECT_FALSE(Contact_IsChained(a, b) || Contact_IsChained(b, a));
    Step();
    EXPECT_EQ(Contact_HadPlayerContactNow(a), 1) << "unchained they are pushed apart";
}

TEST_F(ContactGame, APlayerMovedTakesHisPoseAndTheSpotHisClipHoldsHimToAlong)
{
    Place(a, 0.0f, 600.0f);
    Step();
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(a, 0);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->rootRecord, nullptr);
    const uint32_t mode = main->modeFlags;
    struct CASE {
        const char* what;
        uint32_t mode;
        float shifted;  // of the 20 cm along x
    } cases[] = {{"held to the floor", mode | ANIM_MODE_ANCHOR_GROUND, 20.0f}, {"free", mode & ~ANIM_MODE_ANCHOR_GROUND, 0.0f}};
    for (const CASE& c : cases) {
        main->modeFlags = c.mode;
        main->rootRecord->anchorX = 5.0f;
        main->rootRecord->anchorZ = 600.0f;
        const float rootX = a->jointMatrices[0].m[3][0], rootZ = a->jointMatrices[0].m[3][2];
        const VECTOR4 sphere = a->contact->posedSpheres->spheres[12].centre;
        const float minX = a->contact->sphereBounds[0];
        Actor_TranslateXZ(a, 20.0f, -4.0f);
        EXPECT_EQ(main->rootRecord->anchorX, 5.0f + c.shifted) << c.what;
        EXPECT_EQ(main->rootRecord->anchorZ, 600.0f - c.shifted / 5.0f) << c.what;
        EXPECT_NEAR(a->jointMatrices[0].m[3][0], rootX + 20.0f, 1e-3f) << c.what << ": the root";
        EXPECT_NEAR(a->jointMatrices[0].m[3][2], rootZ - 4.0f, 1e-3f) << c.what;
        EXPECT_NEAR(a->contact->posedSpheres->spheres[12].centre.x, sphere.x + 20.0f, 1e-3f) << c.what << ": the body";
        EXPECT_NEAR(a->contact->sphereBounds[0], minX + 20.0f, 1e-3f) << c.what;
    }
    main->modeFlags = mode;
}

TEST_F(ContactGame, APlayerPlacedFarInOneStepIsMarkedAsATeleport)
{
    Place(a, 0.0f, 600.0f);
    Step();
    a->motion->teleport = 0;
    for (int32_t i = 0; i < 32 && Replay_GetCutMask() != 0; ++i) Replay_RecordFrame();
    Actor_SetPositionXZ(a, 60.0f, 600.0f);
    EXPECT_EQ(a->motion->teleport, 0);
    EXPECT_EQ(Replay_GetCutMask(), 0u);
    Actor_SetPositionXZ(a, 60.0f, 661.0f);
    EXPECT_EQ(a->motion->teleport, 1);
    EXPECT_EQ(Replay_GetCutMask(), 1u) << "the replay cuts in the next recorded frame";
}

TEST_F(ContactGame, APlayerOnTheCourtLineIsPushedInOncePerRequest)
{
    struct CASE {
        float step;  // outward, cm a frame
    } cases[] = {{0.0f}, {0.2f}};
    Place(b, -300.0f, 300.0f);
    for (const CASE& c : cases) {
        Place(a, 760.0f, 600.0f);
        Walk(a, c.step, 0.0f);
        Step();
        a->contact->flags |= CONTACT_FLAG_COURT_PUSH;
        const float before = At(a).x;
        const int32_t pushes = Contact_CountCourtPushFrames(a);
        Step();
        EXPECT_NEAR(before + c.step - At(a).x, 30.48f * Dt() + c.step, 1e-3f) << c.step;
        EXPECT_EQ(a->contact->flags & CONTACT_FLAG_COURT_PUSH, 0u);
        EXPECT_EQ(Contact_CountCourtPushFrames(a), pushes + 1);
        const float after = At(a).x;
        Step();
        EXPECT_EQ(At(a).x, after + c.step) << "no second push without a new request";
        Walk(a, 0.0f, 0.0f);
    }
}

TEST_F(ContactGame, AComputerPlayerPinnedAgainstAVolumeGivesItUpForTwoSeconds)
{
    STATIC_VOLUMES wall({VolumeWriter_Box(3, P(-100.0f, 0.0f, 700.0f), P(100.0f, 200.0f, 760.0f))});
    Place(a, 0.0f, 600.0f);
    Walk(a, 0.0f, 3.0f);
    const float start = TimerRoot_Get()->time;
    float pinnedFrom = -1.0f;
    for (int32_t f = 0; f < 600 && a->contact->volumePauseTime == 0.0f; ++f) {
        Step();
        if (pinnedFrom < 0.0f && (a->contact->flags & CONTACT_FLAG_IN_VOLUME) != 0) pinnedFrom = TimerRoot_Get()->time;
        if (a->contact->volumePauseTime == 0.0f) {
            EXPECT_LE(At(a).z, 700.0f - a->contact->radius + 0.1f) << "held off the wall";
        }
    }
    ASSERT_GT(pinnedFrom, start);
    const float now = TimerRoot_Get()->time;
    EXPECT_GT(now - pinnedFrom, 3.0f - 0.05f);
    EXPECT_LT(now - pinnedFrom, 3.0f + 0.05f);
    EXPECT_FLOAT_EQ(a->contact->volumePauseTime, now + 2.0f);
    EXPECT_EQ(Contact_CountRecentFrames(a, CONTACT_MARK_VOLUME), 8);
    for (int32_t f = 0; f < 30; ++f) Step();
    EXPECT_GT(At(a).z, 700.0f) << "paused, he walks into it";
}

TEST_F(ContactGame, APlayerWhoStopsAtAVolumeStaysWhereHeStoodAndLetsItGoHalfASecondOn)
{
    STATIC_VOLUMES wall({VolumeWriter_Box(3, P(-100.0f, 0.0f, 700.0f), P(100.0f, 200.0f, 760.0f))});
    Place(a, 0.0f, 600.0f);
    Walk(a, 0.0f, 3.0f);
    for (int32_t f = 0; f < 120 && (a->contact->flags & CONTACT_FLAG_IN_VOLUME) == 0; ++f) Step();
    ASSERT_NE(a->contact->flags & CONTACT_FLAG_IN_VOLUME, 0u);
    Walk(a, 0.0f, 0.0f);
    Step();
    const VECTOR4 stood = At(a);
    const float stopped = TimerRoot_Get()->time;
    float released = -1.0f;
    for (int32_t f = 0; f < 60; ++f) {
        Step();
        EXPECT_EQ(At(a).x, stood.x) << "frame " << f;
        EXPECT_EQ(At(a).z, stood.z) << "standing, the volume does not move him";
        if (released < 0.0f && (a->contact->flags & CONTACT_FLAG_IN_VOLUME) == 0) released = TimerRoot_Get()->time;
    }
    ASSERT_GT(released, stopped);
    EXPECT_NEAR(released - stopped, 0.5f, 0.05f);
    EXPECT_EQ(Contact_CountRecentFrames(a, CONTACT_MARK_VOLUME), 0) << "no stop while he stands";
}

TEST_F(ContactGame, TheHistoryCountsTheLastEightFrames)
{
    Place(a, -40.0f, 600.0f);
    Place(b, 40.0f, 600.0f);
    Walk(a, 3.0f, 0.0f);
    Walk(b, -3.0f, 0.0f);
    int32_t touching = 0;
    for (int32_t f = 0; f < 120 && touching < 8; ++f) {
        Step();
        touching = Contact_HadPlayerContactNow(a) ? touching + 1 : 0;
    }
    ASSERT_EQ(touching, 8);
    EXPECT_EQ(Contact_CountRecentFrames(a, Contact_GetSlotBit(b)), 8);
    EXPECT_EQ(Contact_HasRecentPlayerContact(a, 8), 1);
    EXPECT_EQ(Contact_FindMostContactedPlayer(a), b);
    EXPECT_EQ(Contact_FindMostContactedTeammate(a), nullptr);
    ASSERT_NE(a->team, b->team);
    EXPECT_EQ(Contact_FindMainOpponent(a), b) << "the opponent he leans on";
    EXPECT_EQ(Contact_GetLevel(a, b), 8);
    Walk(a, 0.0f, 0.0f);
    Walk(b, 0.0f, 0.0f);
    Place(b, 400.0f, 600.0f);
    Step();
    EXPECT_EQ(Contact_CountRecentFrames(a, Contact_GetSlotBit(b)), 7);
    EXPECT_EQ(Contact_GetLevel(a, b), 7) << "the level falls off frame by frame";
    EXPECT_EQ(Contact_HadPlayerContactNow(a), 0);
}

// Two players stepping the same way side by side, just out of reach: their relative path has no
// length, which must not meet (nor divide by it).
TEST_F(ContactGame, PlayersMovingAsOneOutOfReachNeverTouch)
{
    const float R = a->contact->radius + b->contact->radius;
    Place(a, 0.0f, 600.0f);
    Place(b, 0.8f * R, 600.0f + 0.8f * R);  // within R on each axis, farther than R apart
    Walk(a, 2.0f, 1.0f);
    Walk(b, 2.0f, 1.0f);
    for (int32_t f = 0; f < 10; ++f) Step();
    EXPECT_EQ(Contact_CountRecentFrames(a, CONTACT_ANY_PLAYER), 0);
    EXPECT_TRUE(std::isfinite(At(a).x) && std::isfinite(At(b).x));
    EXPECT_NEAR(At(b).x - At(a).x, 0.8f * R, 1e-3f);
}

TEST_F(ContactGame, AMoveResetKeepsTheVolumesOfTheActorsKind)
{
    ASSERT_EQ(a->contact->volumeMask, 0x00FE);
    a->contact->callback = &Mvs_TakeChargeContact;
    a->contact->flags = CONTACT_FLAG_ANCHORED;
    Contact_LinkPair(a, b);
    Contact_ResetActor(a);
    EXPECT_EQ(a->contact->volumeMask, 0x00FE) << "reset, he still meets the arena's volumes";
    EXPECT_EQ(a->contact->flags, 0x4Du);
    EXPECT_EQ(a->contact->callback, nullptr);
    EXPECT_EQ(a->contact->partner, nullptr);
    EXPECT_EQ(a->contact->templateSpheres, Contact_GetDefaultSpheres());
    EXPECT_FLOAT_EQ(a->contact->radius, Contact_GetRadiusForActor(a));
}

TEST_F(ContactGame, TheSetUpGivesEveryActorItsKindsRecord)
{
    int32_t records = 0;
    for (COURT_ACTOR* q = Actor_GetAllActors(); q != nullptr; q = q->nextActor) {
        ASSERT_NE(q->contact, nullptr);
        ++records;
        const bool team = q->kind == ACTOR_KIND_PLAYER || q->kind == ACTOR_KIND_BENCH;
        EXPECT_EQ(q->contact->priority, team ? 0 : -100) << q->kind;
        EXPECT_EQ((q->contact->flags & CONTACT_FLAG_ACTORS) != 0, q->kind != ACTOR_KIND_CAMERAMAN) << q->kind;
        EXPECT_EQ(q->contact->templateSpheres, Contact_GetDefaultSpheres());
    }
    EXPECT_LE(records, CONTACT_POOL_SIZE);
    EXPECT_EQ(Contact_GetRecord(records), nullptr);
    // A player's body is posed on his bones every frame.
    Step();
    EXPECT_EQ(a->contact->posedSpheres->count, CONTACT_SPHERES);
    const BODY_SPHERE& hip = a->contact->posedSpheres->spheres[0];
    EXPECT_NEAR(hip.centre.x, a->jointMatrices[0].m[3][0], 40.0f);
    EXPECT_LE(a->contact->sphereBounds[0], a->contact->sphereBounds[2]);
}

// ---- The ball against the bodies ----

TEST(SphereSweep, ABallStartingInsideIsPushedOutJustPastTouchingAtFractionZero)
{
    const VECTOR4 centre = P(0, 100, 0);
    const VECTOR4 start = P(5, 100, 0), end = P(50, 100, 0);
    BALL_SPHERE_HIT hit{};
    ASSERT_EQ(Sphere_SweepSphere(&start, &end, &centre, 10.0f, 11.811f, 0.5f, &hit), 1);
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_NEAR(hit.contactCentre.x, 10.0f + 11.811f + 0.254f, 1e-4f);
    EXPECT_NEAR(hit.contactNormal.x, 1.0f, 1e-6f);
    EXPECT_NEAR(hit.contactDistance, 10.0f + 11.811f + 0.254f, 1e-5f);

    // A ball passing straight through enters at 0.254 cm beyond touching; the fraction is scaled
    // by the step value.
    const VECTOR4 from = P(-100, 100, 0), to = P(100, 100, 0);
    ASSERT_EQ(Sphere_SweepSphere(&from, &to, &centre, 10.0f, 10.0f, 2.0f, &hit), 1);
    EXPECT_NEAR(hit.contactCentre.x, -20.254f, 1e-3f);
    EXPECT_NEAR(hit.fraction, (100.0f - 20.254f) / 200.0f * 2.0f, 1e-5f);
    const VECTOR4 wide = P(-100, 100, 25), wideTo = P(100, 100, 25);
    EXPECT_EQ(Sphere_SweepSphere(&wide, &wideTo, &centre, 10.0f, 10.0f, 1.0f, &hit), 0) << "passes by";
    const VECTOR4 still = P(0, 100, 15);
    ASSERT_EQ(Sphere_SweepSphere(&still, &still, &centre, 10.0f, 10.0f, 1.0f, &hit), 1) << "a still ball inside";
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_NEAR(hit.contactNormal.z, 1.0f, 1e-6f);
    EXPECT_NEAR(hit.contactCentre.z, 20.0f, 1e-5f);
}

class BallSweepGame : public ContactGame {
protected:
    void SetUp() override
    {
        ContactGame::SetUp();
        Place(a, 0.0f, 600.0f);
        Step();
        ball = Ball_GetGameBall();
        Aim();
    }
    // A flight step of one second toward the player's hips, at the height of his first sphere,
    // ending within his reach: the two bodies of the step.
    void Aim()
    {
        const float y = a->contact->posedSpheres->spheres[0].centre.y;
        BallBodyFixture_Place(&from, P(-80.0f, y, 600.0f), VECTOR4{60.0f, 0.0f, 0.0f, 0.0f});
        BallBodyFixture_Place(&to, P(-20.0f, y, 600.0f), VECTOR4{60.0f, 0.0f, 0.0f, 0.0f});
    }
    // The player's body as one sphere on the bone, posed in a frame.
    void OneSphere(int32_t bone)
    {
        sphere = BODY_SPHERE{{0.0f, 0.0f, 0.0f, 1.0f}, 20.0f, bone, {}};
        set = BODY_SPHERE_SET{1, &sphere};
        Contact_SetSphereSet(a, &set);
        Step();
        Aim();
    }
    float Sweep()
    {
        const float f = Contact_SweepBall(ball, &to.position, 1.0f, &from.position);
        bounced = to.velocity.x < 0.0f;
        Aim();
        return f;
    }
    BALL_RECORD* ball = nullptr;
    alignas(16) BALL_BODY from{};
    alignas(16) BALL_BODY to{};
    bool bounced = false;
    BODY_SPHERE sphere{};
    BODY_SPHERE_SET set{};
};

TEST_F(BallSweepGame, TheBallIsSweptOnlyInThePhasesOfPlay)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    ball->state = BALL_STATE_LOOSE;
    struct CASE {
        int32_t phase;
        int32_t ballState;
        bool swept;
    } cases[] = {{9, BALL_STATE_LOOSE, true},   {7, BALL_STATE_LOOSE, true},   {10, BALL_STATE_LOOSE, true},
                 {11, BALL_STATE_LOOSE, true},  {15, BALL_STATE_LOOSE, true},  {6, BALL_STATE_KNOCKED, true},
                 {6, BALL_STATE_LOOSE, false},  {8, BALL_STATE_LOOSE, false},  {13, BALL_STATE_LOOSE, false},
                 {14, BALL_STATE_LOOSE, false}, {3, BALL_STATE_LOOSE, false}};
    for (const CASE& c : cases) {
        Game_SetPhase(c.phase);
        ball->state = c.ballState;
        StandIn_ClearLog();
        const float f = Sweep();
        EXPECT_EQ(f < 1.0f, c.swept) << "phase " << c.phase;
        EXPECT_EQ(bounced, c.swept) << "phase " << c.phase << ": off the player";
        EXPECT_EQ(StandIn_CountOf("Drill_OnBallTouched"), c.swept ? 1u : 0u) << "phase " << c.phase;
    }
    Game_SetPhase(PHASE_LIVE);
    ball->flags |= BALL_FLAG_FROZEN;
    EXPECT_EQ(Sweep(), 1.0f) << "a ball the physics skips";
    ball->flags &= ~BALL_FLAG_FROZEN;
}

int g_touches = 0;
int32_t CountTouch(COURT_ACTOR*, BALL_RECORD*, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    ++g_touches;
    return 0;
}

TEST_F(BallSweepGame, APausedPlayerIsMetAgainOnTheNinthFrame)
{
    ball->state = BALL_STATE_LOOSE;
    ASSERT_LT(Sweep(), 1.0f);
    Contact_PauseBallTouch(a->contact);  // in frame 1
    for (int32_t frame = 2; frame <= 9; ++frame) {
        Step();
        EXPECT_EQ(Sweep() < 1.0f, frame == 9) << frame;
    }
}

// A hidden player (the shootout's support players who stand by at the cart) is off the court for
// the ball as for the other players: a toss through where he stands is not knocked back.
TEST_F(BallSweepGame, AHiddenPlayerIsNotMetByTheBall)
{
    ball->state = BALL_STATE_LOOSE;
    ASSERT_LT(Sweep(), 1.0f) << "seen, he is met";
    Actor_Hide(a);
    EXPECT_EQ(Sweep(), 1.0f) << "hidden, the ball flies through";
    EXPECT_FALSE(bounced);
    Actor_Show(a);
    EXPECT_LT(Sweep(), 1.0f) << "seen again, he is met again";
}

TEST_F(BallSweepGame, TheCallbackDecidesWhoTakesTheBallAndOnlyWithItsBones)
{
    ball->state = BALL_STATE_LOOSE;
    a->contact->touchCallback = CountTouch;
    a->contact->jointMask = 0;
    g_touches = 0;
    StandIn_ClearLog();
    EXPECT_LT(Sweep(), 1.0f);
    EXPECT_EQ(g_touches, 0) << "no bone of the mask met: the ball bounces off";
    EXPECT_TRUE(bounced);
    EXPECT_EQ(ball->lastTouched, a);
    a->contact->jointMask = 0xFFFFFFFFu;
    StandIn_ClearLog();
    EXPECT_LT(Sweep(), 1.0f);
    EXPECT_EQ(g_touches, 1);
    EXPECT_FALSE(bounced) << "taken";
    // A held ball meets only a catcher armed for it.
    ball->state = BALL_STATE_HELD;
    EXPECT_EQ(Sweep(), 1.0f);
    a->contact->flags |= CONTACT_FLAG_CATCH;
    EXPECT_LT(Sweep(), 1.0f);
    EXPECT_EQ(g_touches, 2);
    a->contact->touchCallback = nullptr;
    ball->state = BALL_STATE_LOOSE;
    // The plain catch gives him the ball.
    Contact_SetCatchCallback(a->contact, 0xFFFFFFFFu);
    EXPECT_LT(Sweep(), 1.0f);
    EXPECT_EQ(ball->holder, a);
}

// A dead ball's hand-in from the official is the inbounder's wherever it touches him, even while he
// still waits for his catch clip: aimed at his feet, it reaches his legs first, and bounced off them
// it would roll back to the official, who hands it in the same way again and again. Any other pass
// that reaches the waiting receiver's body before his clip bounces off.
TEST_F(BallSweepGame, AnOfficialsHandInTouchingTheWaitingInbounderIsHis)
{
    COURT_ACTOR* official = Actor_GetRefereeList();
    ASSERT_NE(official, nullptr);
    const struct {
        const char* what;
        COURT_ACTOR* passer;
        uint32_t flags;
        bool taken;
    } cases[] = {
        {"the official's hand-in", official, PLAN_INBOUND_CATCH, true},
        {"a teammate's inbound pass", b, PLAN_INBOUND_CATCH, false},
        {"the official's pass in live play", official, 0, false},
    };
    Game_SetPhase(PHASE_DEAD_BALL);
    for (const auto& c : cases) {
        Ball_Release(ball, BALL_STATE_PASSED);
        a->moveState->lock = 0;
        Mvs_StartMove(a, &MoveDesc_Stand);
        PASS_PLAN plan{};
        plan.passer = c.passer;
        plan.flags = c.flags;
        plan.flightTime = 1.0f;  // the clip starts a second later
        Actor_GetFloorPosition(a, &plan.receiverSpot);
        plan.passerPosition = VECTOR4{plan.receiverSpot.x - 300.0f, 0.0f, plan.receiverSpot.z, 1.0f};
        CATCH_CHOICE choice{&Mvs_GetCatchTable(nullptr)[0], 0, 0, 0, 0};
        Mvs_StartCatch(a, ball, &plan, &choice);
        ASSERT_EQ(a->moveState->current, &MoveDesc_CatchWait) << c.what;
        Sweep();
        EXPECT_EQ(ball->holder == a, c.taken) << c.what;
        EXPECT_EQ(bounced, !c.taken) << c.what;
    }
    a->moveState->lock = 0;
    Mvs_StartMove(a, &MoveDesc_Stand);
    Game_SetPhase(PHASE_LIVE);
}

int32_t TakeWithoutHolding(COURT_ACTOR*, BALL_RECORD*, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*) { return 0; }

// A player who keeps taking the ball without holding it stops its step at once, pass after pass:
// the flight's pass still ends, and the ball's numbers stay sound.
TEST_F(BallSweepGame, ABallStoppedAtEveryTouchStillEndsItsPass)
{
    // A chest well off the floor, the ball inside it.
    sphere = BODY_SPHERE{{0.0f, 120.0f, 0.0f, 1.0f}, 20.0f, 0, {}};
    set = BODY_SPHERE_SET{1, &sphere};
    Contact_SetSphereSet(a, &set);
    Step();
    BallBodyFixture_Place(ball->physics, a->contact->posedSpheres->spheres[0].centre, VECTOR4{0.0f, 0.0f, 50.0f, 0.0f});
    ball->state = BALL_STATE_KNOCKED;
    ball->holder = nullptr;
    ball->nudged = 0;
    a->contact->touchCallback = TakeWithoutHolding;
    a->contact->jointMask = 0xFFFFFFFFu;
    const VECTOR4 start = ball->physics->position;
    Ball_Simulate(ball, 1, 1.0f / 128.0f, 0);
    EXPECT_TRUE(std::isfinite(ball->physics->position.y) && std::isfinite(ball->physics->velocity.z));
    EXPECT_LT(std::fabs(ball->physics->position.z - start.z), 40.0f) << "no farther than out of his reach";
    EXPECT_EQ(ball->lastTouched, a);
    a->contact->touchCallback = nullptr;
}

TEST_F(BallSweepGame, APassKeepsItsLegsForTheReceiverAndIgnoresTheFirstOpponentsHand)
{
    ball->state = BALL_STATE_PASSED;
    const VECTOR4 target = P(0, 100, 600);
    // The receiver's legs and hips (bones below 9) do not stop a pass under the bone rule.
    Contact_SetPassFilter(a, &target, 2.0f, 1, 0, 0);
    EXPECT_EQ(Contact_MayTouchPass(a, 1u << 0), 0);
    EXPECT_EQ(Contact_MayTouchPass(a, 1u << 8), 0);
    EXPECT_EQ(Contact_MayTouchPass(a, 1u << 14), 1);
    OneSphere(0);
    ball->state = BALL_STATE_PASSED;  // the frame's flight left it as it saw fit
    EXPECT_EQ(Sweep(), 1.0f) << "through his hips";
    OneSphere(14);
    ball->state = BALL_STATE_PASSED;
    EXPECT_LT(Sweep(), 1.0f) << "into his hand";
    Contact_ResetSphereSet(a);
    // An opponent: only his bone 15, and the first one is ignored even then.
    EXPECT_EQ(Contact_MayTouchPass(b, 1u << 14), 0);
    EXPECT_EQ(Contact_MayTouchPass(b, 1u << 15), 0);
    EXPECT_EQ(Contact_MayTouchPass(b, 1u << 15), 0) << "again";
    EXPECT_EQ(Contact_MayTouchPass(players[6], 1u << 15), 1) << "a second opponent";
    // Receiver only; and an expired filter lets everyone touch.
    Contact_SetPassFilter(a, &target, 2.0f, 0, 1, 0);
    EXPECT_EQ(Contact_MayTouchPass(b, 1u << 15), 0);
    EXPECT_EQ(Contact_MayTouchPass(a, 1u << 0), 1);
    Contact_SetPassFilter(a, &target, -1.0f, 1, 1, 1);
    EXPECT_EQ(Contact_MayTouchPass(b, 0), 1);
}

}  // namespace

namespace {

COURT_ACTOR* g_carried = nullptr;  // the actor the judgement below carries off
VECTOR4 g_carriedTo{};

// A move's judgement of a touch that takes it and, once, sets another actor down elsewhere.
int32_t CarryOffOnTouch(COURT_ACTOR*, COURT_ACTOR*, const VECTOR4*, const VECTOR4*)
{
    if (g_carried != nullptr) Motion_PlaceActor(g_carried, 0, g_carriedTo.x, g_carriedTo.z);
    g_carried = nullptr;
    return 1;
}

}  // namespace

// Three of the bench in list order: the first two touch, and the judgement of that touch sets the
// third down beside the second. The second meets him where he now stands in the same frame; set
// down out of reach, he meets nobody.
TEST_F(ContactGame, AnActorMovedByATouchIsMetWhereHeNowStandsInTheSameFrame)
{
    std::vector<COURT_ACTOR*> bench;
    for (COURT_ACTOR* q = Actor_GetAllActors(); q != nullptr && bench.size() < 3; q = q->nextActor)
        if (q->kind == ACTOR_KIND_BENCH && q->motion != nullptr && q->contact != nullptr && (q->contact->flags & CONTACT_FLAG_ACTORS) != 0)
            bench.push_back(q);
    ASSERT_EQ(bench.size(), 3u);
    COURT_ACTOR* const x = bench[0];
    COURT_ACTOR* const y = bench[1];
    COURT_ACTOR* const z = bench[2];
    const float R = y->contact->radius + z->contact->radius;
    struct CASE {
        float beside;  // the third's distance from the second, in touch distances
        int32_t met;
    };
    for (const CASE c : {CASE{0.6f, 1}, CASE{2.5f, 0}}) {
        Place(x, -300.0f, 1000.0f);
        Place(y, -300.0f + 0.6f * R, 1000.0f);
        Place(z, 500.0f, 1000.0f);
        x->contact->callback = &CarryOffOnTouch;
        g_carried = z;
        g_carriedTo = P(-300.0f + (0.6f + c.beside) * R, 0.0f, 1000.0f);
        Step();
        EXPECT_EQ(g_carried, nullptr) << "the first two touched";
        EXPECT_NEAR(At(z).x, g_carriedTo.x, 0.5f * R) << "the third was set down";
        EXPECT_EQ(Contact_CountFramesWith(y, z), c.met) << "set down " << c.beside << " touch distances off";
        x->contact->callback = nullptr;
        Place(z, 500.0f, 1000.0f);
        for (int32_t f = 0; f < CONTACT_RING_FRAMES; ++f) Step();  // the history clear again
    }
}

namespace {

bool SameSphereBits(const BODY_SPHERE& x, const BODY_SPHERE& y)
{
    return std::memcmp(&x.centre, &y.centre, sizeof(x.centre)) == 0 && std::memcmp(&x.radius, &y.radius, sizeof(float)) == 0 &&
           x.bone == y.bone;
}

}  // namespace

// Whatever happened between two frames (nothing, a walk, a shift of the pose, a new size, a move's
// own spheres changed in place), each player's posed spheres and bounds are bit for bit those his
// joints give now, and his previous centres those he held the frame before.
TEST_F(ContactGame, TheBodySpheresAreThoseOfTheJointsAsTheyStandEveryFrame)
{
    Place(a, 0.0f, 600.0f);
    Place(b, 300.0f, 600.0f);
    BODY_SPHERE own[CONTACT_SPHERES];
    BODY_SPHERE_SET ownSet{};
    Contact_CopyDefaultSpheres(&ownSet, own);
    const float scale = a->scale;
    struct CASE {
        const char* between;
        std::function<void()> change;
    };
    const CASE cases[] = {
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"a step", [this] { Walk(a, 3.0f, 1.0f); }},
        {"standing after the step", [this] { Walk(a, 0.0f, 0.0f); }},
        {"the pose shifted", [this] { Actor_ShiftPose(a, 7.0f, -3.0f); }},
        {"moved on the floor", [this] { Actor_TranslateXZ(a, -5.0f, 2.0f); }},
        {"a new size", [this] { a->scale *= 1.03125f; }},
        {"the size kept", [] {}},
        {"a move's own spheres", [&] { Contact_SetSphereSet(a, &ownSet); }},
        {"those spheres changed in place", [&] { own[3].radius += 2.0f; }},
        {"the built-in spheres back", [this] { Contact_ResetSphereSet(a); }},
        {"nothing after all that", [] {}},
    };
    for (const CASE& c : cases) {
        c.change();
        std::vector<std::vector<BODY_SPHERE>> before;
        for (const COURT_ACTOR* p : players)
            before.emplace_back(p->contact->posedSpheres->spheres, p->contact->posedSpheres->spheres + p->contact->posedSpheres->count);
        Step();
        for (size_t k = 0; k < players.size(); ++k) {
            const CONTACT_RECORD* r = players[k]->contact;
            BODY_SPHERE fresh[CONTACT_SPHERES] = {};
            BODY_SPHERE_SET freshSet{0, fresh};
            float bounds[4];
            Motion_PoseSpheres(r->templateSpheres, players[k]->jointMatrices, ACTOR_JOINT_COUNT, players[k]->scale, &freshSet, bounds);
            ASSERT_EQ(r->posedSpheres->count, freshSet.count) << c.between << ", player " << k;
            EXPECT_EQ(std::memcmp(r->sphereBounds, bounds, sizeof(bounds)), 0) << c.between << ", player " << k;
            for (int32_t i = 0; i < freshSet.count; ++i) {
                EXPECT_TRUE(SameSphereBits(r->posedSpheres->spheres[i], fresh[i])) << c.between << ", player " << k << ", sphere " << i;
                if (i < static_cast<int32_t>(before[k].size())) {
                    EXPECT_EQ(std::memcmp(&r->previousCentres[i], &before[k][i].centre, sizeof(VECTOR4)), 0)
                        << c.between << ", player " << k << ", sphere " << i;
                }
            }
        }
    }
    a->scale = scale;
}

// Every actor that touches anyone has a bit of its own in the others' rings, the bench included:
// the ring has room for fewer actors than the pools hold, so the bits skip those that touch nobody.
TEST_F(ContactGame, EveryActorThatTouchesHasARingBitOfItsOwn)
{
    uint64_t seen = 0;
    int32_t bench = 0, others = 0;
    for (const COURT_ACTOR* q = Actor_GetAllActors(); q != nullptr; q = q->nextActor) {
        if (q->contact == nullptr) continue;
        const uint64_t bit = Contact_GetSlotBit(q);
        if ((q->contact->flags & CONTACT_FLAG_ACTORS) == 0) {
            EXPECT_EQ(bit, 0u) << "kind " << q->kind << " touches nobody and takes no bit";
            continue;
        }
        ASSERT_NE(bit, 0u) << "kind " << q->kind << ", id " << q->id << " touches and has a bit";
        EXPECT_EQ(bit & ~((1ull << CONTACT_SLOT_BITS) - 1), 0u) << "below the marks";
        EXPECT_EQ(seen & bit, 0u) << "kind " << q->kind << ", id " << q->id << " shares a bit";
        seen |= bit;
        if (q->kind == ACTOR_KIND_BENCH) ++bench;
        if (q->kind != ACTOR_KIND_PLAYER) ++others;
        if (q->kind == ACTOR_KIND_PLAYER) {
            EXPECT_EQ(bit & CONTACT_ANY_PLAYER, bit) << "a player keeps his slot's bit";
        }
    }
    EXPECT_GE(bench, 12) << "a regular game's bench";
    // Cameramen are many and touch nobody: with bits of their own the bench ran out of them.
    int32_t pooled = 0;
    for (const COURT_ACTOR* q = Actor_GetAllActors(); q != nullptr; q = q->nextActor) pooled += q->contact != nullptr;
    EXPECT_GT(pooled, CONTACT_SLOT_BITS) << "more actors than the ring has bits";
    EXPECT_LE(others, CONTACT_SLOT_BITS - CONTACT_PLAYER_SLOTS);
}

// The first test of a pair runs over four of the actors that take touches at a time: a pair of
// them standing within touch is met wherever its two stand in the list (in one run of four, runs
// apart, the last of the list), and nobody else is.
TEST_F(ContactGame, ActorsWithinTouchAreMetWhereverTheyStandInTheList)
{
    std::vector<COURT_ACTOR*> takers;  // in list order: officials, coaches and bench first, the players last
    for (COURT_ACTOR* q = Actor_GetAllActors(); q != nullptr; q = q->nextActor)
        if (q->contact != nullptr && (q->flags & 0x1u) == 0 && (q->contact->flags & CONTACT_FLAG_ACTORS) != 0) takers.push_back(q);
    ASSERT_GE(takers.size(), 24u);
    const int32_t last = static_cast<int32_t>(takers.size()) - 1;
    ASSERT_EQ(takers[last]->kind, ACTOR_KIND_PLAYER);
    struct CASE {
        int32_t first, second;  // places in that list
    };
    const CASE cases[] = {{0, 1}, {2, 7}, {5, 6}, {4, 11}, {3, 12}, {9, last}, {8, 10}, {13, last - 1}, {18, 19}, {20, last - 2}};
    for (const CASE c : cases) {
        COURT_ACTOR* x = takers[c.first];
        COURT_ACTOR* y = takers[c.second];
        ASSERT_FALSE(x->kind == ACTOR_KIND_PLAYER) << "the walk over the others starts from one of them";
        ASSERT_TRUE(x->motion != nullptr && y->motion != nullptr);
        const VECTOR4 homeX = At(x), homeY = At(y);
        const float R = x->contact->radius + y->contact->radius;
        Place(x, -300.0f, 1000.0f);
        Place(y, -300.0f + 0.6f * R, 1000.0f);
        Step();
        // Each ring holds the other's bit, where the other has one.
        ASSERT_TRUE(Contact_GetSlotBit(x) != 0 || Contact_GetSlotBit(y) != 0);
        if (Contact_GetSlotBit(x) != 0) {
            EXPECT_EQ(Contact_CountFramesWith(y, x), 1) << "places " << c.first << " and " << c.second;
        }
        if (Contact_GetSlotBit(y) != 0) {
            EXPECT_EQ(Contact_CountFramesWith(x, y), 1) << "places " << c.first << " and " << c.second;
        }
        for (const COURT_ACTOR* q : takers) {
            if (q == x || q == y) continue;
            EXPECT_EQ(Contact_CountRecentFrames(q, ~0ull >> 4), 0) << "places " << c.first << " and " << c.second;
        }
        Place(x, homeX.x, homeX.z);
        Place(y, homeY.x, homeY.z);
        for (int32_t f = 0; f < CONTACT_RING_FRAMES; ++f) Step();  // the history clear again
    }
}

// Standing still, the pairs' first test gives what it gave the frame before; a radius that grows
// where its actor stands must still bring in those now within it.
TEST_F(ContactGame, AnOfficialWhoseRadiusGrowsWhereHeStandsIsMetAtOnce)
{
    std::vector<COURT_ACTOR*> others;
    for (COURT_ACTOR* q = Actor_GetAllActors(); q != nullptr; q = q->nextActor)
        if (q->contact != nullptr && (q->flags & 0x1u) == 0 && (q->contact->flags & CONTACT_FLAG_ACTORS) != 0 &&
            q->kind != ACTOR_KIND_PLAYER && q->motion != nullptr)
            others.push_back(q);
    ASSERT_GE(others.size(), 2u);
    COURT_ACTOR* x = others[0];
    COURT_ACTOR* y = others[1];
    const float R = x->contact->radius + y->contact->radius;
    Place(x, -300.0f, 1000.0f);
    Place(y, -300.0f + 2.5f * R, 1000.0f);
    for (int32_t f = 0; f < 4; ++f) Step();
    ASSERT_EQ(Contact_CountRecentFrames(x, ~0ull >> 4), 0) << "out of reach";
    const float scale = x->scale;
    x->scale = scale * 6.0f;
    Contact_UpdateRadius(x);
    Step();
    EXPECT_GT(std::fabs(At(y).x - At(x).x), 2.5f * R) << "pushed apart";
    if (Contact_GetSlotBit(y) != 0) {
        EXPECT_EQ(Contact_CountFramesWith(x, y), 1);
    }
    x->scale = scale;
    Contact_UpdateRadius(x);
}

// A player's keep-in box that drags his chained partner, later in the list, to a player between
// them: the two meet in the same frame, where the partner now stands.
TEST_F(ContactGame, APartnerDraggedByAPlayersBoxMeetsTheNextPlayerWhereHeNowStands)
{
    COURT_ACTOR* held = players[0];
    COURT_ACTOR* other = players[1];
    COURT_ACTOR* partner = players[2];
    const float R = partner->contact->radius + other->contact->radius;
    Place(held, 700.0f, 600.0f);
    Place(partner, 500.0f, 0.0f);
    Place(other, 200.0f + 0.6f * R, 0.0f);
    Contact_LinkPair(held, partner);
    Step();
    ASSERT_EQ(Contact_CountFramesWith(partner, other), 0) << "far apart";
    ASSERT_NE(held->contact->flags & CONTACT_FLAG_KEEP_IN_BOX, 0u);
    Contact_SetKeepInBox(-400.0f, 400.0f, -1400.0f, 1400.0f);
    Step();
    EXPECT_EQ(Contact_CountFramesWith(partner, other), 1) << "met where the box left him";
    EXPECT_EQ(Contact_CountFramesWith(other, partner), 1);
    EXPECT_GT(std::fabs(At(partner).x - At(other).x), 0.9f * R) << "stopped where the two met";
    EXPECT_LT(At(held).x, 500.0f) << "the box took him and his partner in";
    Contact_ResetKeepInBox();
    Contact_ClearChain(held);
}

namespace {

// A strip as the swipe makes it: the held ball is let go loose and knocked up at 1 m/s.
int32_t StripAndKnockUp(COURT_ACTOR*, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    Ball_Release(ball, BALL_STATE_LOOSE);
    const VECTOR4 up = {0.0f, 100.0f, 0.0f, 0.0f};
    Ball_SetVelocity(ball->physics, &up);
    return 0;
}

}  // namespace

// A hand that strips the ball from its holder in the flight step sends it off as the strip says:
// the step goes on from the body the strip left, not from the holder's hand at the speed of the
// hand's jump over the frame (committing the hand placement undid the knock and sent stripped
// balls up to 40 m).
TEST_F(BallSweepGame, ABallStrippedFromTheHandsFliesOffAsTheStripSentIt)
{
    Place(b, 60.0f, 600.0f);
    Step();
    Ball_AttachToPlayer(ball, b);
    ASSERT_EQ(ball->state, BALL_STATE_HELD);
    a->contact->touchCallback = StripAndKnockUp;
    a->contact->jointMask = 0xFFFFFFFFu;
    a->contact->flags |= CONTACT_FLAG_CATCH;
    // The holder stands so that his hand holds the ball in the stripper's body, and the step's
    // placement brings it there from 60 cm away: the sweep meets the stripper.
    VECTOR4 hand{};
    QUATERNION turn{};
    BallTrack_GetBallPlacement(b, &hand, &turn);
    const VECTOR4 inside = a->contact->posedSpheres->spheres[0].centre;
    Place(b, At(b).x + inside.x - hand.x, At(b).z + inside.z - hand.z);
    BallTrack_GetBallPlacement(b, &hand, &turn);
    const VECTOR4 start = P(hand.x - 60.0f, hand.y, hand.z);
    BallBodyFixture_Place(ball->physics, start, VECTOR4{0.0f, 0.0f, 0.0f, 0.0f});
    Ball_UpdateFlight(1.0f / 60.0f);
    ASSERT_EQ(ball->state, BALL_STATE_LOOSE) << "the strip let it go";
    EXPECT_NEAR(ball->physics->velocity.y, 100.0f, 20.0f) << "it flies as knocked, the fall of the frame aside";
    EXPECT_LT(std::fabs(ball->physics->velocity.x) + std::fabs(ball->physics->velocity.z), 1.0f);
    EXPECT_LT(std::fabs(ball->physics->position.x - start.x), 30.0f) << "from where it was met, not from the holder's hand";
    a->contact->touchCallback = nullptr;
    a->contact->flags &= ~static_cast<uint32_t>(CONTACT_FLAG_CATCH);
}
