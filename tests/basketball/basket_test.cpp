// The baskets: the rim reaction's targets by weight and kind, its run and the springs' return,
// the eye's place against the boards, the shot-clock digits, the replay frame, and a dunk of the
// real move code on the headless game shaking the attacked basket's rim.
#include "basketball/code/basket.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "gfx/frametiming.h"
#include "tests/support/headless_game.h"

namespace {

// Starts a headless game with an arena whose rim reaction is on and picks one on-court player to
// do the pulling. The ASSERTs in SetUp keep a test body from running with a missing player or
// roster record, while TearDown still runs and undoes the steps in reverse.
class BasketGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        arena.kind = 1;
        arena.rimReaction = 1;
        // The settings take a pointer to the fixture's own record, so a test can change
        // arena.rimReaction later and the next pull sees it.
        GameSettings_GetRecord()->arena = &arena;
        player = Actor_GetOnCourtPlayers();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(Actor_GetGamePlayer(player), nullptr);
        ASSERT_NE(Actor_GetGamePlayer(player)->rosterPlayer, nullptr);
        ASSERT_EQ(Basket_Init(1), 1);
        FramePacing_Init();  // the springs step by at most the frame period
    }
    void TearDown() override
    {
        FramePacing_Shutdown();
        Basket_Shutdown(1);
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Writes straight into the player's roster record. The weight is used when a pull starts, so
    // it has to be set before Basket_StartRimShake.
    void Weigh(float pounds) { Actor_GetGamePlayer(player)->rosterPlayer->weight = pounds; }
    // Slot 0 is the basket of side -1 and slot 1 that of side 1. The result is a reference to live
    // state, so a test that wants to compare before and after must copy it.
    const BASKET_SLOT& Slot(int32_t b) { return Basket_GetState()->slots[b]; }

    HEADLESS_GAME game;
    ARENA_RECORD arena{};
    COURT_ACTOR* player = nullptr;
};

TEST_F(BasketGame, ThePullsTiltTargetFollowsTheHangingPlayersWeightAndKind)
{
    struct CASE {
        int32_t kind;
        float weight;
        int32_t tilt, bend;
    };
    // A short pull (kind 3) goes from 9 at 130 pounds to 100 at 330 and is held at those ends; 230
    // is half way, 9 + 45.5 = 54.5, cut to 54. A long pull (kind 4) fits 91 + 182 * weight / 330,
    // so 165 gives 182. The bend cap depends on the kind alone.
    const CASE cases[] = {
        {3, 100.0f, 9, 910},   {3, 130.0f, 9, 910},    {3, 130.9f, 9, 910},    {3, 230.0f, 54, 910}, {3, 330.0f, 100, 910},
        {3, 400.0f, 100, 910}, {4, 330.0f, 273, 1092}, {4, 165.0f, 182, 1092}, {4, 0.0f, 91, 1092},
    };
    for (const CASE& c : cases) {
        // Releasing first keeps a row from depending on the pull that the row before it left
        // running.
        Basket_StartRimShake(BASKET_RIM_RELEASE, 1, player, 0.0f);
        Weigh(c.weight);
        EXPECT_EQ(Basket_StartRimShake(c.kind, 1, player, 0.0f), 1);
        EXPECT_EQ(Slot(1).tiltTarget, c.tilt) << "kind " << c.kind << " weight " << c.weight;
        EXPECT_EQ(Slot(1).bendCap, c.bend);
        EXPECT_EQ(Basket_GetReactionState(1), c.kind == 3 ? BASKET_STATE_SHORT : BASKET_STATE_LONG);
        EXPECT_EQ(Basket_GetReactionState(-1), BASKET_STATE_IDLE) << "side -1 is the other basket";
    }
}

TEST_F(BasketGame, AShortPullDuringALongOneIsRefusedAndAReleaseStopsItWithoutAKick)
{
    Weigh(330.0f);
    ASSERT_EQ(Basket_StartRimShake(4, -1, player, 0.0f), 1);
    // One frame runs first, so the refused pull is compared with a pull in progress and not just
    // with its starting values.
    Basket_Update(1, 1.0f / 60.0f);
    // A copy, not a reference: Slot returns the live record, which would otherwise be compared
    // with itself.
    const BASKET_SLOT before = Slot(0);
    // At 130 pounds an accepted short pull would set the target to 9, far from the 273 of the long
    // one, so a wrongly accepted call cannot go unnoticed.
    Weigh(130.0f);
    EXPECT_EQ(Basket_StartRimShake(3, -1, player, 0.0f), 0);
    EXPECT_EQ(Slot(0).tiltTarget, before.tiltTarget);
    EXPECT_EQ(Slot(0).reactionState, BASKET_STATE_LONG);
    EXPECT_EQ(Slot(0).tilt.position, before.tilt.position);
    // A return of 1 does not mean that a pull began: these kinds are accepted and leave the long
    // pull running.
    for (int32_t kind : {0, 1, 2})
        EXPECT_EQ(Basket_StartRimShake(kind, -1, player, 0.0f), 1) << "kind " << kind << " changes nothing";
    EXPECT_EQ(Slot(0).reactionState, BASKET_STATE_LONG);
    // Kind 5 ends the pull at once. Both velocities must be 0 as well, so that the springs start
    // their return without a push from the pull.
    EXPECT_EQ(Basket_StartRimShake(5, -1, player, 0.0f), 1);
    EXPECT_EQ(Slot(0).reactionState, BASKET_STATE_IDLE);
    EXPECT_EQ(Slot(0).tilt.velocity, 0);
    EXPECT_EQ(Slot(0).bend.velocity, 0);
    EXPECT_EQ(Slot(0).tiltTarget, 0);
}

TEST_F(BasketGame, WithoutTheArenasRimFlagThePullKeepsItsTiltTarget)
{
    // The flag governs the tilt only. At 330 pounds the target would be 100; here it stays at 0,
    // while the bend cap is set as usual.
    arena.rimReaction = 0;
    Weigh(330.0f);
    ASSERT_EQ(Basket_StartRimShake(3, 1, player, 0.0f), 1);
    EXPECT_EQ(Slot(1).tiltTarget, 0);
    EXPECT_EQ(Slot(1).bendCap, 910) << "the rim still gives";
    GameSettings_GetRecord()->arena = nullptr;
    // The short pull from above is still running, and the long one is accepted over it; the
    // refusal works in the other direction only.
    ASSERT_EQ(Basket_StartRimShake(4, 1, player, 0.0f), 1);
    EXPECT_EQ(Slot(1).tiltTarget, 0) << "no arena: no tilt";
}

TEST_F(BasketGame, APullReachesItsTiltAndTheSpringsCarryTheRimBackWithAShake)
{
    // A long pull closes on its target in steps of a fifth of the gap (a step below one stops it).
    Weigh(330.0f);
    ASSERT_EQ(Basket_StartRimShake(4, 1, player, 0.0f), 1);
    const float dt = 1.0f / 60.0f;
    // Sixty frames are one second, well inside the long pull's hold, so the rim can settle on its
    // target before the pull ends.
    for (int32_t i = 0; i < 60; ++i) {
        Basket_Update(1, dt);
        EXPECT_LE(Slot(1).tilt.position, 273) << "never past the target";
        EXPECT_LE(Slot(1).bend.position, 1092) << "never past the cap";
    }
    // The steps are whole numbers: with a gap of 4 a fifth is cut to 0, so the tilt may stop as
    // low as 269.
    EXPECT_GE(Slot(1).tilt.position, 273 - 4) << "the tilt reaches its target";
    EXPECT_EQ(Slot(1).bend.position, 1092);
    EXPECT_EQ(Basket_GetReactionState(1), BASKET_STATE_LONG) << "a long pull holds for 3.5 s";
    // Together with the first 60 frames this allows four seconds, enough to pass the 3.5 s hold.
    // The bound keeps a pull that never ends from hanging the test.
    for (int32_t i = 0; i < 180 && Basket_GetReactionState(1) != BASKET_STATE_IDLE; ++i) Basket_Update(1, dt);
    EXPECT_EQ(Basket_GetReactionState(1), BASKET_STATE_IDLE);
    bool crossed = false;
    for (int32_t i = 0; i < 240; ++i) {
        Basket_Update(1, dt);
        // Pulls tilt the rim to positive values only, so a negative position can come only from
        // the spring swinging past rest.
        crossed = crossed || Slot(1).tilt.position < 0;
    }
    EXPECT_TRUE(crossed) << "the spring overshoots: the shake";
    EXPECT_LT(std::abs(Slot(1).tilt.position), 10) << "and settles at rest";
    // A short pull is cut after 0.1 s, part of the way to its target.
    ASSERT_EQ(Basket_StartRimShake(3, 1, player, 0.0f), 1);
    int32_t frames = 0;
    for (; frames < 30 && Basket_GetReactionState(1) != BASKET_STATE_IDLE; ++frames) Basket_Update(1, dt);
    EXPECT_EQ(frames, 8) << "seven frames of 1/60 s pass 0.1 s; the eighth ends it";
    EXPECT_GT(Slot(1).tilt.position, 80);
    EXPECT_LE(Slot(1).tilt.position, 100);
}

TEST_F(BasketGame, ADunkOfTheMoveCodeShakesTheAttackedBasketsRim)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    // The headless ball may have no physics body, so one on the stack is lent to it for the
    // release.
    BALL_BODY physics{};
    if (ball->physics == nullptr) ball->physics = &physics;
    // Mvs_ReleaseDunk is called directly, without a shot leading up to it. The state a running
    // shot would have built is put in place by hand first: live phase, ball in hand, current move
    // and shot quality.
    Game_GetState()->phase = PHASE_LIVE;
    Ball_AttachToPlayer(ball, player);
    player->moveState->current = &MoveDesc_ShotContinue;
    Mvs_GetShotParams(player)->quality = 1.0f;
    // The side is asked for and not assumed, and the opposite basket is checked too, so a dunk
    // that shook the wrong rim would fail.
    const int32_t direction = Actor_GetAttackDirection(player);
    Weigh(250.0f);
    Mvs_ReleaseDunk(player);
    // The lent body dies with this function, so the ball must let go of it; a body the ball
    // already had is left alone.
    if (ball->physics == &physics) ball->physics = nullptr;
    EXPECT_EQ(Basket_GetReactionState(direction), BASKET_STATE_SHORT) << "the attacked basket";
    EXPECT_EQ(Basket_GetReactionState(-direction), BASKET_STATE_IDLE);
    const int32_t target = Basket_GetState()->slots[direction < 0 ? 0 : 1].tiltTarget;
    // 250 pounds is 0.6 of the way from 130 to 330: 54.6 + 9 = 63.6, cut to 63.
    EXPECT_EQ(target, static_cast<int32_t>(0.6f * 91.0f + 9.0f));
    int32_t reached = 0;
    // Ten frames outlast the pull, after which the spring takes the tilt back down. The highest
    // position is kept for that reason, and it must pass 63 * 8 / 10 = 50.
    for (int32_t i = 0; i < 10; ++i) {
        Basket_Update(1, 1.0f / 60.0f);
        reached = std::max(reached, Basket_GetState()->slots[direction < 0 ? 0 : 1].tilt.position);
    }
    EXPECT_GT(reached, target * 8 / 10) << "the rim tilts most of the way in the pull's 0.1 s";
    EXPECT_LE(reached, target);
}

TEST(BasketEye, TheCourtsEdgeAndTheBoardPlanesCountAsOutsideAndNotBehind)
{
    struct CASE {
        float x, z;
        int32_t inside, behind0, behind1;
    };
    // Both limits are strict. At x = 775.4 the eye is outside, and neither board counts as behind
    // although z = -1400 is past one; at 775.3 the same z does count. An eye at exactly 1310.64 is
    // not behind the board, while -1310.65 is.
    const CASE cases[] = {
        {0.0f, 0.0f, 1, 0, 0},      {775.4f, -1400.0f, 0, 0, 0}, {-775.4f, 1400.0f, 0, 0, 0}, {775.3f, -1400.0f, 1, 1, 0},
        {0.0f, -1310.64f, 1, 0, 0}, {0.0f, -1310.65f, 1, 1, 0},  {0.0f, 1310.64f, 1, 0, 0},   {0.0f, 1320.0f, 1, 0, 1},
    };
    for (const CASE& c : cases) {
        const VECTOR4 eye{c.x, 200.0f, c.z, 1.0f};
        // The outputs start at -1, a value no row expects, so one that is never written fails.
        int32_t inside = -1, behind[2] = {-1, -1};
        Basket_ClassifyEye(&eye, &inside, behind);
        EXPECT_EQ(inside, c.inside) << c.x << ", " << c.z;
        EXPECT_EQ(behind[0], c.behind0) << c.x << ", " << c.z;
        EXPECT_EQ(behind[1], c.behind1) << c.x << ", " << c.z;
    }
}

TEST(ShotClockDigits, CellsFollowTheClocksWithColonOverAMinuteAndPointBelow)
{
    constexpr int32_t B = BASKET_BLANK_GLYPH;
    struct CASE {
        float shot, game;
        int32_t glyphs[6];
        int32_t colon;
    };
    // Cells 0 to 3 hold the game clock and 4 and 5 the shot clock. 754 s reads 12:34 and a shot
    // clock of 23.2 rounds up to 24. Under a minute the game clock shows tenths, also rounded up:
    // 59.95 becomes 60.0 without a colon and 3.04 becomes 3.1. The shot cells go blank when that
    // clock equals the game clock, as at 12 and 12. A negative or NaN time reads as zero.
    const CASE cases[] = {
        {24.0f, 60.0f, {B, 1, 0, 0, 2, 4}, 1},  {5.0f, 59.95f, {6, 0, 0, B, B, 5}, 0}, {12.0f, 12.0f, {1, 2, 0, B, B, B}, 0},
        {23.2f, 754.0f, {1, 2, 3, 4, 2, 4}, 1}, {0.0f, 0.0f, {B, 0, 0, B, B, B}, 0},   {0.3f, 3.04f, {B, 3, 1, B, B, 1}, 0},
        {-1.0f, NAN, {B, 0, 0, B, B, B}, 0},
    };
    for (const CASE& c : cases) {
        const BASKET_DIGITS d = ShotClock_ComputeDigits(c.shot, c.game);
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(d.glyph[i], c.glyphs[i]) << c.shot << " / " << c.game << " cell " << i;
        EXPECT_EQ(d.colon, c.colon) << c.game;
    }
}

TEST(BasketReplay, APlayedFrameInterpolatesTheAnglesAndRestartsTheNetOnce)
{
    ASSERT_EQ(Basket_Init(1), 1);
    BASKET_REPLAY_RECORD a{}, b{};
    // Tilt is set on one basket and bend on the other, so mixed-up slots would show. Half way, 0
    // to 100 gives 50 and 910 to 0 gives 455.
    a.tilt[0] = 0;
    b.tilt[0] = 100;
    a.bend[1] = 910;
    b.bend[1] = 0;
    a.shotLight = 1;
    Basket_PlayReplayFrame(&a, &b, 0.5f);
    EXPECT_EQ(Basket_GetState()->slots[0].tilt.position, 50);
    EXPECT_EQ(Basket_GetState()->slots[1].bend.position, 455);
    EXPECT_EQ(Basket_GetState()->shotLightOn, 1);
    EXPECT_EQ(Basket_GetState()->playbackSeen, 1);
    EXPECT_EQ(Basket_GetState()->netReset, 1) << "the first played frame restarts the net";
    // The net reset is a one-shot request: it stays set until this pass has used it, so the pass
    // has to run before the next played frame can show that it does not ask again.
    Basket_DrawModule(BASKETPASS_AFTER_PLAYERS);
    EXPECT_EQ(Basket_GetState()->netReset, 0) << "the after-players pass clears it";
    Basket_PlayReplayFrame(&a, &b, 0.75f);
    EXPECT_EQ(Basket_GetState()->netReset, 0) << "later frames keep the cloth running";
    Basket_Update(1, 1.0f / 60.0f);
    EXPECT_EQ(Basket_GetState()->netReset, 1) << "back to live play restarts it";
    Basket_Shutdown(1);
    EXPECT_EQ(Basket_GetState()->loaded, 0);
    EXPECT_EQ(Basket_GetState()->slots[0].fade, 1.0f) << "the reset image keeps both fades opaque";
}

TEST(BasketRim, AnUnboundBasketAnswersTheDefaultRimCentre)
{
    // Shutting down first makes sure no basket is bound, whichever test ran before.
    Basket_Shutdown(1);
    const MATRIX4* m = Basket_GetRimMatrix(0);
    EXPECT_FLOAT_EQ(m->m[3][1], 304.165f);
    EXPECT_FLOAT_EQ(m->m[3][2], -1272.54f);
    // An index outside the two baskets still gets a usable matrix, here the one at positive z.
    EXPECT_FLOAT_EQ(Basket_GetRimMatrix(7)->m[3][2], 1272.54f);
    EXPECT_FLOAT_EQ(Basket_GetRimMatrix(1)->m[0][0], 1.0f);
}

}  // namespace
