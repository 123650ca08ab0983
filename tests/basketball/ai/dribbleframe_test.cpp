// The ball handler's dribble frame on the headless game: a computer ball handler steered up the
// court dribbles the placeholder clips' bounces and keeps the ball; the decide, stick-released,
// drive and turn-to-basket modes, the mode loop's limit, the wide flag, the mode-4 commit, the
// hand change's wait, the defender pressure and what the frame does with input it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "tests/basketball/ai/dribble_game_fixture.h"

namespace {

// Up the court on one heading at most of the stick: the run ends in the front court short of the
// basket, where the steering at it would turn him on the spot.
ANGLE16 g_straightUp = 0;
int32_t DribbleTest_StraightUpCourt(COURT_ACTOR* actor, int32_t*)
{
    actor->control->desiredSpeed = 0.7f;
    actor->control->desiredHeading = g_straightUp;
    return 0;
}
const BHV_STATE kStraightUpCourt = {DribbleTest_StraightUpCourt, nullptr, 0, &kStraightUpCourt};

TEST_F(DribbleGame, AComputerBallHandlerSteeredUpTheCourtDribblesAndKeepsTheBall)
{
    constexpr float kRadius = 11.811f;
    COURT_ACTOR* h = Holder();
    // From his own baseline up the middle of the floor, clear of the benches beside the court.
    PlaceAt(h, 2600.0f);
    g_straightUp = Actor_GetAngleToTargetBasket(h);
    Bhv_Push(h, &kStraightUpCourt);
    // The gait's own bounce: the up-court moves would play their own clips on the way.
    PlayerMotionDribble_GetUpCourtTuning()->ambientEnabled = 0;
    PlayerMotionDribble_GetUpCourtTuning()->containedEnabled = 0;
    const float startZ = Position(h).z * static_cast<float>(Actor_GetAttackDirection(h));
    int32_t bounces = 0;
    bool out = false;
    float lowest = 1e9f;
    const ANM_CLIP* gait = nullptr;
    int32_t switched = -1000;
    // Long enough for seven judged bounces after the first-step launch out of his stance.
    for (int32_t f = 0; f < 420; ++f) {
        game.Step();
        ASSERT_EQ(Ball_GetHolderPlayer(), h) << "he keeps the ball, frame " << f;
        const ANM_CLIP_SLOT* slot = h->instance->slotA;
        ASSERT_NE(slot, nullptr);
        VECTOR4 ball{};
        Ball_GetPosition(Ball_GetGameBall(), &ball);
        if (f < 60 || PlayerMotion_GetSlot(h)->state != DRIBBLE_MODE_DECIDE) continue;
        EXPECT_GE(ball.y, kRadius - 0.5f) << "never through the floor, frame " << f;
        // A new situation's gait takes over at the clip time reached; the ball's bounce takes up
        // to a second to fall back into its beat, so that second is not judged.
        if (slot->clip != gait) switched = f;
        gait = slot->clip;
        // The placeholder gait: in the hand until 0.2 s, let go, the floor at 0.35 s, back at 0.5 s.
        const float phase = std::fmod(std::fmod(slot->time, slot->clip->duration), 0.5f);
        const VECTOR4 at = Position(h);
        if (phase < 0.18f) {
            EXPECT_GT(ball.y, 70.0f) << "in his hand, frame " << f;
            EXPECT_LT(std::hypot(ball.x - at.x, ball.z - at.z), 60.0f) << f;
            if (out && f - switched > 60) {
                EXPECT_LT(lowest, kRadius + 8.0f) << "the bounce went down to the floor, frame " << f;
                ++bounces;
            }
            out = false;
            lowest = 1e9f;
        } else if (phase > 0.21f && phase < 0.49f) {
            out = true;
            lowest = std::min(lowest, ball.y);
        }
    }
    EXPECT_GE(bounces, 7) << "a bounce each half second, each back in the hand";
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_DECIDE);
    const float endZ = Position(h).z * static_cast<float>(Actor_GetAttackDirection(h));
    EXPECT_GT(endZ - startZ, 800.0f) << "he went up the court";
    EXPECT_NE(h->moveState->moveFlags & 0x10u, 0u) << "a live dribble";
    // The clip's floor token is where the ball meets the floor: its centre one radius up.
    ASSERT_NE(gait, nullptr);
    VECTOR4 p{};
    QUATERNION q{};
    BallTrack_GetClipBallPlacement(gait, &p, 0.35f, &q);
    EXPECT_NEAR(p.y, kRadius, 0.5f);
    BallTrack_GetClipBallPlacement(gait, &p, 0.1f, &q);
    EXPECT_GT(p.y, 70.0f) << "in the hand before the release";
}

TEST_F(DribbleGame, TheDribbleReplaysToOneStateHashFromOneSeed)
{
    auto run = [this]() {
        Bhv_Push(Holder(), &kDriveUpCourt);
        game.Run(300);
        return game.StateHash();
    };
    const uint64_t first = run();
    Restart();
    const uint64_t second = run();
    EXPECT_EQ(first, second);
}

TEST_F(DribbleGame, ABallHolderLeftAloneHoldsTheBallThroughTheGamesOwnFrame)
{
    // No steering and no calls of the frame by the test: only the game's update runs.
    COURT_ACTOR* h = Holder();
    int32_t framed = 0;
    for (int32_t f = 0; f < 120; ++f) {
        game.Step();
        ASSERT_EQ(Ball_GetHolderPlayer(), h) << f;
        if (h->moveState->current != &MoveDesc_Locomotion) continue;
        const int32_t mode = PlayerMotion_GetSlot(h)->state;
        EXPECT_TRUE(mode >= DRIBBLE_MODE_PENDING && mode <= DRIBBLE_MODE_LAST) << "a ball handler's mode, frame " << f;
        // Taken before this frame's motion moved him.
        if (framed > 0) {
            EXPECT_NEAR(PlayerMotionDribble_GetContext(h)->distToBasket, Actor_GetDistToTargetBasket(h), 10.0f) << "refreshed, frame " << f;
        }
        ++framed;
    }
    EXPECT_GT(framed, 100) << "the player-motion move carries him";
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_HOLD) << "not dribbling yet, the stick untouched";
    EXPECT_NE(PlayerMotionDribble_GetLastStandKey(h), 0) << "a stand clip of the chooser plays";
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->running, 1);
}

TEST_F(DribbleGame, ReleasingTheStickInModeSixteenReachesTheStandDribbleInTheSameFrame)
{
    COURT_ACTOR* h = Ready();
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    Anm_SetActorFacing(h, Actor_GetAngleToTargetBasket(h));
    h->moveState->moveFlags = (h->moveState->moveFlags & ~0x30ull) | 0x12u;  // dribbling, ball in hand B
    Stick(h, 0.0f, 0);
    PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
    r->standDribble = 0;
    Mvs_PlayerMotionHandleModeMoveDribble(h);
    EXPECT_EQ(r->state, DRIBBLE_MODE_RELEASED);
    EXPECT_EQ(r->standDribble, 1) << "the stand dribble holds";
    EXPECT_NE(PlayerMotionDribble_GetLastStandKey(h), 0) << "and a stand clip started";
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->running, 1);
}

TEST_F(DribbleGame, TheDriveModesKeepTheirChoiceUntilTheStickLeavesTheirSectorsByTenDegrees)
{
    COURT_ACTOR* h = Ready();
    PlaceAt(h, 300.0f);
    h->control->stateBits |= 0x8u;  // a drive request
    struct CASE {
        int32_t from;
        float degrees;  // stick off the basket direction
        int32_t mode;
    } cases[] = {
        {DRIBBLE_MODE_DRIVE_AT, 60.0f, DRIBBLE_MODE_DRIVE_AT},  {DRIBBLE_MODE_DRIVE_AT, 64.0f, DRIBBLE_MODE_DRIVE_AT},
        {DRIBBLE_MODE_DRIVE_AT, 66.0f, -1},                     {DRIBBLE_MODE_DRIVE_AWAY, 130.0f, DRIBBLE_MODE_DRIVE_AWAY},
        {DRIBBLE_MODE_DRIVE_AWAY, 126.0f, DRIBBLE_MODE_DRIVE_AWAY}, {DRIBBLE_MODE_DRIVE_AWAY, 124.0f, -1},
        {DRIBBLE_MODE_DRIVE_BALL_SIDE, 54.0f, DRIBBLE_MODE_DRIVE_AT}, {DRIBBLE_MODE_DRIVE_OTHER_SIDE, 136.0f, DRIBBLE_MODE_DRIVE_AWAY},
    };
    for (const CASE& c : cases) {
        Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h) + Math_DegreesToAngle(c.degrees));
        PlayerMotion_SetState(h, c.from, 1);
        Mvs_PlayerMotionHandleModeMoveDribble(h);
        const int32_t mode = PlayerMotion_GetSlot(h)->state;
        if (c.mode > 0) {
            EXPECT_EQ(mode, c.mode) << c.from << " at " << c.degrees;
        } else {
            EXPECT_TRUE(mode == DRIBBLE_MODE_DRIVE_BALL_SIDE || mode == DRIBBLE_MODE_DRIVE_OTHER_SIDE)
                << c.from << " at " << c.degrees << " chooses again: " << mode;
        }
    }
}

TEST_F(DribbleGame, AChainOfModeChangesStopsAfterElevenHandlersAndResumesNextFrame)
{
    COURT_ACTOR* h = Ready();
    package.Unload();  // no clip for the turn to the basket: 16, 40, 43 and round again
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    Anm_SetActorFacing(h, Actor_GetAngleToTargetBasket(h) + 32768);
    h->moveState->moveFlags = (h->moveState->moveFlags & ~0x30ull) | 0x10u;
    Stick(h, 0.0f, 0);
    PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
    Mvs_PlayerMotionHandleModeMoveDribble(h);
    EXPECT_EQ(r->state, DRIBBLE_MODE_TURN_TO_BASKET) << "16 40 43 16 40 43 16 40 43 16 40: cut after the eleventh";
    Mvs_PlayerMotionHandleModeMoveDribble(h);
    EXPECT_EQ(r->state, DRIBBLE_MODE_RELEASED) << "the next frame goes on from 43";
}

TEST_F(DribbleGame, TheHandlersWideFlagIsAlwaysSetAndTheOnDemandOneOnlyAwayFromTheMiddle)
{
    COURT_ACTOR* h = Ready();
    DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(h);
    for (float x : {0.0f, 100.0f, -700.0f}) {
        h->motion->current.position.x = x;
        Mvs_PlayerMotionHandleModeMoveDribble(h);
        EXPECT_EQ(c->wide, 1) << x;
    }
    // Outside the player-motion move the context refreshes on demand.
    h->moveState->current = &MoveDesc_Stand;
    struct CASE {
        float x;
        int32_t wide;
    } cases[] = {{0.0f, 0}, {193.8f, 0}, {-193.8f, 0}, {193.85f, 1}, {-400.0f, 1}};
    for (const CASE& k : cases) {
        h->motion->current.position.x = k.x;
        EXPECT_EQ(PlayerMotion_UpdateDribbleContext(h)->wide, k.wide) << k.x;
    }
    h->moveState->current = &MoveDesc_Locomotion;
}

TEST_F(DribbleGame, AModeFourMoveCommitsOncePerHoldOfTheBall)
{
    COURT_ACTOR* h = Ready();
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(h);
    auto runPastCommit = [&]() {
        h->control->requestedMove = 0;
        model->actionCode = 0;
        RunRow(h, 5, 0.5f);
        PlayerMotion_SetState(h, 4, 1);
        Stick(h, 0.0f, 0);
        Mvs_PlayerMotionHandleModeMoveDribble(h);
        return h->control->requestedMove;
    };
    EXPECT_EQ(runPastCommit(), 51) << "past the commit with the stick released: the follow-up code";
    EXPECT_EQ(model->actionCode, 0) << "the action-code move took it in the same frame";
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_ANKLE_FIRST) << "the scripted move of code 51";
    EXPECT_EQ(model->commitDone, 1);
    EXPECT_EQ(runPastCommit(), 0) << "not twice in one hold";
    Mvs_StartMove(h, &MoveDesc_Locomotion);  // a new hold of the ball
    EXPECT_EQ(runPastCommit(), 51);
}

TEST_F(DribbleGame, AHandChangeWaitsForTheBounceAtMostUntilTheModeIsASixthOfASecondOld)
{
    COURT_ACTOR* h = Ready();
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
    for (float age : {0.1f, 1.0f / 6.0f}) {
        PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
        ASSERT_EQ(PlayerMotionDribble_ChooseDribbleMove(h, 1), 1);
        ASSERT_EQ(q->handMode, 1) << "the placeholder row of key 1 moves the ball to hand 1";
        h->moveState->timeInMove = 1.0f;  // the gait loops on
        h->moveState->footDown[0] = h->moveState->footDown[1] = 0;  // hand 1 up in its bounce
        r->stateTime = age;
        PlayerMotionDribble_UpdateDribbleModel(h);
        if (age < 1.0f / 6.0f) {
            EXPECT_EQ(q->pending, 1) << "the move waits for the bounce";
            EXPECT_EQ(q->running, 0);
        } else {
            EXPECT_EQ(q->running, 1) << "no longer than a sixth of a second in the mode";
            EXPECT_EQ(PlayingClip(h), q->clip);
        }
        PlayerMotionDribble_ClearRequest(h);
    }
}

TEST_F(DribbleGame, InTheFaceUpAndPostTurnsThePressureHoldsStill)
{
    COURT_ACTOR* h = Ready();
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    for (int32_t mode : {DRIBBLE_MODE_FACE_UP, DRIBBLE_MODE_POST_TURN, DRIBBLE_MODE_HOLD}) {
        for (float& p : r->pressure) p = 0.3f;
        PlayerMotion_SetState(h, mode, 1);
        EXPECT_EQ(PlayerMotionDribble_CheckDefenderPressure(h), 0);
        const float expected = mode == DRIBBLE_MODE_HOLD ? 0.3f - 1.0f / 60.0f : 0.3f;
        for (float p : r->pressure) EXPECT_NEAR(p, expected, 1e-6f) << mode;
    }
}

TEST_F(DribbleGame, EveryKeyTheFrameAndTheStandChooserAskForHasAClipInThePackage)
{
    COURT_ACTOR* h = Ready();
    for (int32_t key : {29, 30, 73, 74}) {
        PlayerMotionDribble_ClearRequest(h);
        ASSERT_EQ(PlayerMotionDribble_ChooseDribbleMove(h, key), 1) << key;
        EXPECT_NE(PlayerMotionDribble_GetRequest(h)->clip, nullptr) << "the package holds the row's clip, key " << key;
    }
    // The stand keys and the transition keys between them.
    for (int32_t key = 1; key <= 34; ++key) {
        if (key >= 5 && key <= 9) continue;  // not stand keys
        PlayerMotionDribble_ClearRequest(h);
        ASSERT_EQ(PlayerMotionDribble_ChooseTableMove(DRIBBLE_SELECTOR_STAND, h, key), 1) << "stand key " << key;
        EXPECT_NE(PlayerMotionDribble_GetRequest(h)->clip, nullptr) << "stand key " << key;
    }
    PlayerMotionDribble_ClearRequest(h);
}

// ---- Input the frame cannot use ----

TEST_F(DribbleGame, AModeOutsideTheHandlersRangeEndsTheLoopUnchanged)
{
    COURT_ACTOR* h = Ready();
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    for (int32_t mode : {0, 48, 60, 1000, -3}) {
        r->state = mode;
        Mvs_PlayerMotionHandleModeMoveDribble(h);
        EXPECT_EQ(r->state, mode);
    }
}

TEST_F(DribbleGame, ARequestNamingNoClipCountsAsDone)
{
    COURT_ACTOR* h = Ready();
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
    PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h));
    q->clip = nullptr;
    q->pending = 1;
    PlayerMotionDribble_UpdateDribbleModel(h);
    EXPECT_EQ(q->pending, 0);
    EXPECT_EQ(q->running, 0) << "nothing to play: the gait goes on";
    EXPECT_NE(PlayingClip(h), nullptr);
    q->running = 1;
    EXPECT_EQ(PlayerMotionDribble_RunDribbleMove(h), 1) << "a running move whose clip is not playing is over";
}

TEST_F(DribbleGame, ActionCodesOutsideTheMoveRangeLeaveTheModelAlone)
{
    COURT_ACTOR* h = Ready();
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(h);
    for (int32_t code : {41, 65, 143, 500, -7}) {
        model->actionCode = 0;
        h->control->requestedMove = code;
        Mvs_PlayerMotionHandleModeMoveDribble(h);
        EXPECT_EQ(model->actionCode, 0) << code;
        EXPECT_EQ(PlayerMotionDribble_HasMoveActionCode(h), 0) << code;
    }
    h->control->requestedMove = 44;
    Mvs_PlayerMotionHandleModeMoveDribble(h);
    EXPECT_EQ(model->actionCode, 44);
    h->control->requestedMove = 0;
}

TEST_F(DribbleGame, AHolderWhoIsNotAPlayerGetsNoDribble)
{
    COURT_ACTOR* h = Ready();
    const int32_t kind = h->kind;
    h->kind = ACTOR_KIND_REFEREE;
    EXPECT_EQ(PlayerMotionDribble_GetContext(h), nullptr);
    EXPECT_EQ(PlayerMotion_UpdateDribbleContext(h), nullptr);
    EXPECT_EQ(Mvs_PlayerMotionHandleModeMoveDribble(h), 1);
    EXPECT_EQ(PlayerMotionDribble_UpdateDribbleModel(h), 0);
    EXPECT_EQ(PlayerMotionDribble_RunDribbleMove(h), 0);
    h->kind = kind;
}

}  // namespace
