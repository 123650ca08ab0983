#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/ballgrab.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/drill.h"

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/game_settings.h"
#include "hpl/code/gamemodes/shootout.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/court_cues.h"

namespace {

// A behaviour stack whose top is the loose-ball chase, for the "is he chasing" questions.
BHV_STACK* ChasingStack()
{
    static BHV_STACK stack{};
    stack.depth = 1;
    stack.frames[0].state = &Bhv_GoForBall;
    return &stack;
}


constexpr float kPi = 3.14159265358979f;

// The grabber (0) at the origin facing +z, another player (1) and a free ball.
class BallGrabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // The blocking test is skipped in a dead ball: no phase from an earlier case.
        Game_SetPhase(PHASE_NONE);
        // A drill skips the catch height test: none left running by an earlier check.
        Drill_End();
        SetFrameTime(1.0f / 30.0f);
        for (int32_t i = 0; i < 2; ++i) {
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].actor.contact = &contacts[i];
            a[i].actor.index = i;
            a[i].actor.ballMask = ~0u;
        }
        a[1].motion.current.position = {0.0f, 0.0f, -900.0f, 1.0f};
        Actor_SetAllActors(&a[0].actor);
        a[0].actor.nextActor = &a[1].actor;
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        ball->physics = &physics;
        ball->state = BALL_STATE_NEW;
        ball->releaseTime = -10.0f;
        SetNow(1.0f);
        Mvs_InitGrabTable();
    }
    void TearDown() override
    {
        ThreePtShootout_ClearState();
        for (int32_t i = 0; i < GRAB_TABLE_ROWS; ++i) Mvs_SetGrabClip(i, nullptr, nullptr);
        Mvs_InitGrabTable();
        ball->holder = nullptr;
        ball->physics = nullptr;
        Ball_ReleasePool();
        Actor_ClearAllActors();
        Game_SetPhase(PHASE_NONE);
        TimerRoot_Clear();
        StandIn_Reset();
    }
    void SetNow(float t) { GameplayClock_Set(t); }
    // The ball still at the point (a free ball falls from it).
    void PredictAt(float x, float y, float z)
    {
        predicted = {x, y, z, 1.0f};
        BallBodyFixture_Place(&physics, predicted);
    }
    // Row 0 plays a one-second clip that catches at token 19 (0.6 s) after running `run` cm ahead.
    const GRAB_CLIP_ENTRY& OneRow(float run = 300.0f)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, run);
        c.tokens.push_back({19, 0.6f, {}});
        // Earlier rows' clips stay alive: an actor may still be playing one.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        Mvs_SetGrabClip(0, clips.back()->Loaded(), nullptr);
        Mvs_InitGrabTable();
        return Mvs_GetGrabTable()[0];
    }
    TEST_ACTOR a[2];
    CONTACT_RECORD contacts[2]{};
    BALL_BODY physics{};
    BALL_RECORD* ball = nullptr;
    VECTOR4 predicted{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(BallGrabTest, WhetherAPlayerGoesForTheBall)
{
    struct CASE {
        const char* what;
        float x, y, z;  // the predicted meeting point
        float scale;
        uint32_t instanceFlags;
        int32_t chasing;
        int32_t pathFree;
        bool goes;
    } cases[] = {
        {"a chaser for a ball at hand height", 0, 100, 200, 1.0f, 0, 1, 1, true},
        {"not chasing, stick idle", 0, 100, 200, 1.0f, 0, 0, 1, false},
        {"a ball above 274.32 cm", 0, 274.4f, 200, 1.0f, 0, 1, 1, false},
        {"the same ball for a taller player", 0, 274.4f, 200, 1.1f, 0, 1, 1, true},
        {"close: no path test and no chase needed", 0, 100, 97.0f, 1.0f, 0, 0, 0, true},
        {"just outside close, path blocked", 0, 100, 98.0f, 1.0f, 0, 1, 0, false},
        {"crouched within 152.4 cm", 0, 100, 152.0f, 1.0f, 0x10, 1, 1, true},
        {"crouched beyond 152.4 cm", 0, 100, 153.0f, 1.0f, 0x10, 1, 1, false},
        {"flag 0x200 within 365.76 cm", 0, 100, 365.0f, 1.0f, 0x200, 1, 1, true},
        {"flag 0x200 beyond 365.76 cm", 0, 100, 366.0f, 1.0f, 0x200, 1, 1, false},
    };
    contacts[0].volumeMask = 0x00FE;
    for (const CASE& c : cases) {
        PredictAt(c.x, c.y, c.z);
        a[0].actor.scale = c.scale;
        a[0].instance.clipAttribute = c.instanceFlags;
        a[0].actor.behaviours = c.chasing ? ChasingStack() : nullptr;
        // A blocked path: a side-line table across it, half way to the ball.
        std::unique_ptr<STATIC_VOLUMES> table;
        if (!c.pathFree)
            table = std::make_unique<STATIC_VOLUMES>(std::vector<VOLUME_WRITER_ELEMENT>{
                VolumeWriter_Box(2, VECTOR4{-60.0f, 0.0f, 0.45f * c.z, 1.0f}, VECTOR4{60.0f, 80.0f, 0.55f * c.z, 1.0f})});
        EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor) != 0, c.goes) << c.what;
    }
}

TEST_F(BallGrabTest, HeldMarkedBlockedOrFreshBallsAreNotGoneFor)
{
    a[0].actor.behaviours = ChasingStack();
    PredictAt(0.0f, 100.0f, 300.0f);
    ASSERT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 1);

    ball->holder = &a[1].actor;
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "held by another";
    ball->holder = nullptr;

    a[0].moveState.recentMark = 1;
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "a recent mark";
    a[0].moveState.recentMark = 0;

    {
        // A second ball, in his hands: he keeps it rather than stooping for the free one.
        BALL_RECORD held{};
        held.holder = &a[0].actor;
        held.state = BALL_STATE_HELD;
        BALL_RECORD* const after = ball->nextBall;
        ball->nextBall = &held;
        EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "he holds another ball";
        held.holder = &a[1].actor;
        EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 1) << "another player's ball stops nobody else";
        ball->nextBall = after;
    }

    a[0].actor.ballMask = 0;
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "may not hold it";
    a[0].actor.ballMask = ~0u;

    for (const int32_t state : {BALL_STATE_HELD, BALL_STATE_SHOT, BALL_STATE_KNOCKED, BALL_STATE_MADE}) {
        ball->state = state;
        EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << state;
    }
    ball->state = BALL_STATE_PASSED;
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "a pass to somebody else";
    ball->passReceiver = &a[0].actor;
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 1) << "his own pass";
    ball->state = BALL_STATE_LOOSE;

    ball->releaseTime = 0.7f;  // 0.3 s ago
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "the ball's state is too fresh";
    ball->releaseTime = 0.5f;
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 1);

    SCRAMBLE_STATE* s = Mvs_GetScrambleState();
    *s = SCRAMBLE_STATE{1, &a[1].actor, 0.8f, {}};
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "a scramble another player was given";
    s->player = &a[0].actor;
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 1) << "the scramble's own player";
    *s = SCRAMBLE_STATE{};

    a[1].motion.current.position = {0.0f, 0.0f, 150.0f, 1.0f};  // on the line
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 0) << "a player in the way";
    PredictAt(0.0f, 100.0f, 50.0f);
    a[1].motion.current.position = {0.0f, 0.0f, 25.0f, 1.0f};
    EXPECT_EQ(Mvs_ShouldGoForBall(ball, &a[0].actor), 1) << "no blocking test within 60.96 cm";
}

TEST_F(BallGrabTest, StartTimesSpreadOverTheClipBeforeTheCatch)
{
    const GRAB_CLIP_ENTRY& row = OneRow();
    float t[5];
    // A ball on the floor: five even times up to the catch less 0.25 s (0.35 s).
    ASSERT_EQ(Mvs_GetGrabTimes(&row, ball, 1.0f, 0.0f, t), 5);
    const float m = 0.35f;
    for (int32_t k = 0; k < 5; ++k) EXPECT_NEAR(t[k], m * (1.0f - 0.25f * static_cast<float>(k)), 1e-5f) << k;
    // At half rate the catch comes at 1.2 s.
    ASSERT_EQ(Mvs_GetGrabTimes(&row, ball, 0.5f, 0.0f, t), 5);
    EXPECT_NEAR(t[0], 0.95f, 1e-5f);

    // A ball in the air: times to come down through the catch height; repeats dropped. This ball
    // falls from 100 cm to 50 cm in 0.32 s, the same for every offset.
    ball->state = BALL_STATE_LOOSE;
    BallBodyFixture_Place(&physics, {0.0f, 100.0f, 0.0f, 1.0f});
    const int32_t n = Mvs_GetGrabTimes(&row, ball, 1.0f, 50.0f, t);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(t[0], m - std::sqrt(2.0f * 50.0f / BALL_GRAVITY), 1e-4f);

    // A catch within 0.25 s of the start, a row without a clip and no rate: one start at 0.
    CLIP_WRITER_CLIP early = ClipFixture_OneSecond();
    early.tokens.push_back({19, 0.2f, {}});
    CLIP_MEMORY second(ClipWriter_Write(early));
    Mvs_SetGrabClip(1, second.Loaded(), nullptr);
    Mvs_InitGrabTable();
    EXPECT_EQ(Mvs_GetGrabTimes(&Mvs_GetGrabTable()[1], ball, 1.0f, 50.0f, t), 1);
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_EQ(Mvs_GetGrabTimes(&Mvs_GetGrabTable()[2], ball, 1.0f, 50.0f, t), 1);
    EXPECT_EQ(Mvs_GetGrabTimes(&row, ball, 0.0f, 50.0f, t), 1);
}

TEST_F(BallGrabTest, TheChosenClipPutsItsCatchPointOnTheBall)
{
    const GRAB_CLIP_ENTRY& row = OneRow();
    EXPECT_FLOAT_EQ(row.catchTime, 0.6f);
    EXPECT_EQ(row.jumpStart, GRAB_NO_TOKEN);
    PredictAt(30.0f, row.handPoint.y, 250.0f);
    GRAB_CHOICE_PARAMS params{Mvs_GetGrabTable(), GRAB_TABLE_ROWS, 0, 0, 0, 1.0f};
    GRAB_CHOICE choice{};
    ASSERT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 1);
    EXPECT_EQ(choice.row, 0);
    EXPECT_EQ(choice.mirrored, 0);
    // From where he starts, the clip's catch point (run and hand, turned by the heading) is the ball.
    VECTOR4 local{};
    Anm_GetBallPointAt(row.clip, &local, 1.0f, choice.startTime, 0.6f, 22);
    const float h = static_cast<float>(choice.headingTurn) * kPi / 32768.0f;
    EXPECT_NEAR(choice.startPoint.x + local.x * std::cos(h) + local.z * std::sin(h), 30.0f, 0.05f);
    EXPECT_NEAR(choice.startPoint.z + local.z * std::cos(h) - local.x * std::sin(h), 250.0f, 0.05f);

    // Turned away from the ball, the turn is beyond 90 degrees: no row fits.
    Anm_SetActorFacing(&a[0].actor, 0x8000);
    EXPECT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 0);
    Anm_SetActorFacing(&a[0].actor, 0);
    // Far beyond what the clip travels: none either.
    PredictAt(30.0f, row.handPoint.y, 600.0f);
    EXPECT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 0);
    // Or at the wrong height.
    PredictAt(30.0f, row.handPoint.y + 25.0f, 250.0f);
    EXPECT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 0);
    // Rows for knocked-loose balls only wait for such a ball.
    PredictAt(30.0f, row.handPoint.y, 250.0f);
    const ANM_CLIP* used = row.clip;
    Mvs_SetGrabClip(0, nullptr, nullptr);
    Mvs_SetGrabClip(50, used, nullptr);
    Mvs_InitGrabTable();
    EXPECT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 0);
    ball->state = BALL_STATE_LOOSE;
    ASSERT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 1);
    EXPECT_EQ(choice.row, 50);
    params.rate = 0.0f;
    EXPECT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 0);
}

TEST_F(BallGrabTest, AStartedGrabLocksArmsAndPlaysTheClip)
{
    const GRAB_CLIP_ENTRY& row = OneRow();
    PredictAt(30.0f, row.handPoint.y, 250.0f);
    EXPECT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 0), 0) << "not going for it";
    ASSERT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 1);
    EXPECT_EQ(a[0].moveState.current, &MOVE_BALL_GRAB);
    EXPECT_NE(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_NE(a[0].moveState.moveFlags & MOVE_FLAG_GRABBING, 0u);
    EXPECT_EQ(contacts[0].reach, 750.0f);
    EXPECT_NE(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    const BALL_GRAB_PARAMS* p = reinterpret_cast<const BALL_GRAB_PARAMS*>(a[0].moveState.params);
    EXPECT_EQ(p->ball, ball);
    EXPECT_EQ(p->rowFlags & GRAB_HAND_CLASS_MASK, GRAB_HAND_CLASS_BOTH);
    EXPECT_EQ(a[0].instance.slotA->clip, row.clip);
    EXPECT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 0) << "already grabbing";

    // The end gives the contact record back.
    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    EXPECT_EQ(a[0].moveState.moveFlags & MOVE_FLAG_GRABBING, 0u);
    EXPECT_EQ(contacts[0].reach, 0.0f);
    EXPECT_EQ(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    EXPECT_NE(contacts[0].flags & CONTACT_FLAG_BALL, 0u);

    // A locked move that is not a locomotion one is not broken into.
    static const MOVE_DESCRIPTOR kOther = {0x33u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    a[0].moveState.current = &kOther;
    a[0].moveState.lock = MOVE_LOCK_LOCKED;
    EXPECT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 0);
    a[0].moveState.lock = 0;
    EXPECT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 1);
}

// A row named by a clip record plays (and is measured over) the record's first clip, not the
// record itself nor its other participant's clip.
TEST_F(BallGrabTest, AnIndirectRowPlaysItsClipRecordsFirstClip)
{
    constexpr int32_t kRow = 72;
    ASSERT_NE(Mvs_GetGrabTable()[kRow].flags & GRAB_ROW_INDIRECT, 0u);
    CLIP_WRITER_CLIP first = ClipFixture_OneSecond(0.0f, 0.0f, 300.0f);
    first.tokens.push_back({19, 0.6f, {}});
    CLIP_WRITER_CLIP other = ClipFixture_OneSecond(0.0f, 0.0f, 100.0f);
    other.tokens.push_back({19, 0.3f, {}});
    clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_WriteSet({first, other})));
    CLIP_MEMORY& set = *clips.back();
    const char* error = nullptr;
    ASSERT_TRUE(Anm_CheckClipSet(set.Data(), set.Size(), false, &error)) << (error != nullptr ? error : "");
    ASSERT_TRUE(Anm_FixUpClipSet(set.Set()));
    const ANM_CLIP* clip = Anm_ClipSetClip(set.Set(), 0);

    // The wrong setter for either kind of row changes nothing.
    Mvs_SetGrabClip(kRow, clip, nullptr);
    EXPECT_EQ(Mvs_GetGrabClip(kRow, 0), nullptr);
    Mvs_SetGrabClipSet(0, set.Set(), nullptr);
    EXPECT_EQ(Mvs_GetGrabClip(0, 0), nullptr);

    Mvs_SetGrabClipSet(kRow, set.Set(), nullptr);
    Mvs_InitGrabTable();
    const GRAB_CLIP_ENTRY& row = Mvs_GetGrabTable()[kRow];
    EXPECT_EQ(Mvs_GetGrabClip(kRow, 0), clip);
    EXPECT_EQ(Mvs_GetGrabRowClip(&row, 0), clip);
    EXPECT_EQ(Mvs_GetGrabClip(kRow, 1), nullptr) << "no mirror record";
    EXPECT_FLOAT_EQ(row.catchTime, 0.6f) << "measured over the first participant's clip";

    PredictAt(30.0f, row.handPoint.y, 250.0f);
    ASSERT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 1);
    const BALL_GRAB_PARAMS* p = reinterpret_cast<const BALL_GRAB_PARAMS*>(a[0].moveState.params);
    EXPECT_EQ(p->clip, clip);
    EXPECT_FLOAT_EQ(p->catchTime, 0.6f);
    EXPECT_EQ(a[0].instance.slotA->clip, clip);
    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
}

// The shootout's shooter grabs only from the rack rows, standing where he is; after the catch his
// root heads for the ball's rack spot over the rest of the clip, once. Nobody else uses those rows.
TEST_F(BallGrabTest, TheShootoutShooterTakesOnlyRackRowsAndHeadsForTheRackAfterTheCatch)
{
    const GRAB_CLIP_ENTRY& row = OneRow();
    constexpr int32_t kRack = 60;
    ASSERT_NE(Mvs_GetGrabTable()[kRack].flags & GRAB_ROW_RACK, 0u);
    Mvs_SetGrabClip(kRack, row.clip, nullptr);
    Mvs_InitGrabTable();
    PredictAt(30.0f, row.handPoint.y, 250.0f);
    GRAB_CHOICE_PARAMS params{Mvs_GetGrabTable(), GRAB_TABLE_ROWS, 0, 0, 0, 1.0f};
    GRAB_CHOICE choice{};
    ASSERT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 1);
    EXPECT_EQ(choice.row, 0) << "not the shooter";

    ThreePtShootout_SetShooter(&a[0].actor);
    ASSERT_EQ(Mvs_ChooseGrabClip(&a[0].actor, ball, &params, &choice), 1);
    EXPECT_EQ(choice.row, kRack);
    EXPECT_EQ(choice.headingTurn, 0);
    EXPECT_EQ(choice.startPoint.x, a[0].motion.current.position.x);
    EXPECT_EQ(choice.startPoint.z, a[0].motion.current.position.z);

    ASSERT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 1);
    BALL_GRAB_PARAMS* p = reinterpret_cast<BALL_GRAB_PARAMS*>(a[0].moveState.params);
    ASSERT_NE(p->rowFlags & GRAB_ROW_RACK, 0u);
    VECTOR4 rack{};
    ThreePtShootout_GetBallRackPosition(ball, &rack);
    a[0].instance.slotA->time = 0.5f;
    Mvs_BallGrabUpdateFunction(&a[0].actor);
    EXPECT_NE(p->rowFlags & GRAB_ROW_RACK, 0u) << "before the catch";
    a[0].instance.slotA->time = 0.7f;
    const VECTOR4 at = a[0].motion.current.position;
    Mvs_BallGrabUpdateFunction(&a[0].actor);
    EXPECT_EQ(p->rowFlags & GRAB_ROW_RACK, 0u);
    EXPECT_FLOAT_EQ(p->dx, rack.x - at.x);
    EXPECT_FLOAT_EQ(p->dz, rack.z - at.z);
    EXPECT_FLOAT_EQ(p->from, 0.7f);
    EXPECT_FLOAT_EQ(p->to, 1.0f);
    // Once: a later frame keeps the window.
    rack = {-500.0f, 0.0f, -500.0f, 1.0f};
    a[0].instance.slotA->time = 0.8f;
    const float dx = p->dx;
    Mvs_BallGrabUpdateFunction(&a[0].actor);
    EXPECT_EQ(p->dx, dx);
    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
}

TEST_F(BallGrabTest, TheHandMustEndWithinReachOfTheBall)
{
    struct CASE {
        float gap;
        bool gets;
    } cases[] = {{41.0f, true}, {41.3f, false}};
    for (const CASE& c : cases) {
        const GRAB_CLIP_ENTRY& row = OneRow();
        PredictAt(30.0f, row.handPoint.y, 250.0f);
        ball->holder = nullptr;
        ball->state = BALL_STATE_NEW;
        a[0].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
        ASSERT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 1);
        physics.position = {100.0f, 80.0f, 100.0f, 1.0f};
        a[0].PlaceJoint(14, 100.0f + c.gap, 90.0f, 100.0f);
        a[0].PlaceJoint(20, 100.0f + c.gap, 70.0f, 100.0f);
        StandIn_ClearLog();
        COURT_CUES cues;
        ASSERT_TRUE(cues.Loaded());
        EXPECT_EQ(Mvs_TryGrabAtEnd(&a[0].actor) == 1, c.gets) << c.gap;
        EXPECT_EQ(ball->holder == &a[0].actor, c.gets) << c.gap;
        EXPECT_EQ(CatchCuesPlaying(), c.gets ? 1 : 0) << c.gap;
        // A miss arms the plain catch of the hands' bones instead.
        EXPECT_EQ(contacts[0].touchCallback == &Contact_DefaultCatch, !c.gets) << c.gap;
        if (!c.gets) {
            EXPECT_EQ(contacts[0].jointMask, 0x104000u);
        }
        contacts[0].touchCallback = nullptr;
        ball->holder = nullptr;
    }
}

TEST_F(BallGrabTest, SomebodyElseTakingTheBallEndsTheGrab)
{
    const GRAB_CLIP_ENTRY& row = OneRow();
    PredictAt(30.0f, row.handPoint.y, 250.0f);
    ASSERT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 1);
    Mvs_BallGrabUpdateFunction(&a[0].actor);
    EXPECT_EQ(a[0].moveState.current, &MOVE_BALL_GRAB);
    ball->holder = &a[1].actor;
    a[0].instance.clipAttribute = 0;
    Mvs_BallGrabUpdateFunction(&a[0].actor);
    EXPECT_NE(a[0].moveState.current, &MOVE_BALL_GRAB);
    ball->holder = nullptr;
}

// Once he has the ball, a grabber steered by a stick turns toward it at 200 degrees a second from
// where he faces, whatever the applied facing held before: a turn measured against a facing set
// from the stick never turned him, and a referee who fetched a ball walked off away from his spot.
TEST_F(BallGrabTest, AGrabberWithTheBallTurnsTowardTheStickFromWhereHeFaces)
{
    const GRAB_CLIP_ENTRY& row = OneRow();
    PredictAt(30.0f, row.handPoint.y, 250.0f);
    ASSERT_EQ(Mvs_StartBallGrab(&a[0].actor, ball, 1), 1);
    Mvs_BallGrabUpdateFunction(&a[0].actor);
    ASSERT_EQ(a[0].moveState.current, &MOVE_BALL_GRAB);
    ball->holder = &a[0].actor;
    const int32_t start = Anm_GetActorFacing(&a[0].actor);
    const int32_t stick = (start + 32768) & 0xFFFF;  // behind him
    a[0].control.desiredSpeed = 1.0f;
    a[0].control.desiredHeading = static_cast<ANGLE16>(stick);
    a[0].moveState.desiredFacing = stick;  // the applied facing already says "turned"
    const int32_t perFrame = static_cast<int32_t>(std::lround(200.0f / 360.0f * 65536.0f / 30.0f));
    int32_t gap = 32768;
    for (int32_t f = 0; f < 30 && a[0].moveState.current == &MOVE_BALL_GRAB; ++f) {
        Mvs_BallGrabUpdateFunction(&a[0].actor);
        const int32_t now = std::abs(static_cast<int16_t>(static_cast<uint16_t>(stick - Anm_GetActorFacing(&a[0].actor))));
        EXPECT_LE(now, gap) << "each frame turns him toward the stick (frame " << f << ")";
        gap = now;
    }
    EXPECT_LE(gap, 32768 - 10 * perFrame) << "he turned at the grab's rate";
    ball->holder = nullptr;
}

TEST_F(BallGrabTest, InTheDunkContestOnlyTheDunkerGoesForTheBall)
{
    Game_SetPhase(PHASE_LIVE);
    physics.position = {0.0f, 100.0f, -800.0f, 1.0f};
    ball->state = BALL_STATE_LOOSE;
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    const GAME_MODE_QUERIES kept = *GameMode_GetQueries();
    static COURT_ACTOR* s_dunker;
    s_dunker = &a[0].actor;
    GameMode_GetQueries()->dunkContestGetDunker = [] { return s_dunker; };
    EXPECT_EQ(Mvs_StartBallGrab(&a[1].actor, ball, 1), 0) << "the ball is the dunker's";
    EXPECT_NE(a[1].moveState.current, &MOVE_BALL_GRAB);
    *GameMode_GetQueries() = kept;
    GameSettings_GetRecord()->gameType = 0;
    GameSettings_GetRecord()->subType = 0;
}

}  // namespace
