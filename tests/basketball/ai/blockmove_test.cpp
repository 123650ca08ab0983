/*
 * Exercises the block and tip-in moves at two levels: rim geometry and skill rules on a bare
 * actor, then whole blocks in a headless game held in live play. The game fixture plants a
 * one-second clip in the move tables, so a test knows when contact falls and which rows can be
 * chosen. A typical test puts a shot in flight, places a player near it, starts the move, then
 * calls its touch, update or landing function by hand and reads the ball, the play's statistics
 * and the move parameters. The tables, settings and cool-down live outside the fixtures, so what a
 * test changes there has to be put back.
 */
#include "basketball/code/ai/blockmove.h"
#include "tests/basketball/ai/rumble_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmclip.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"
#include "basketball/code/ai/whistles.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/court_cues.h"
#include "tests/support/drill_probe.h"

namespace {

constexpr float kBasketZ = 1272.54f;  // the offence basket the stand-in answers

// ---- Rim and skill rules on a bare actor ----

class BlockRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // A fixed step of a sixtieth of a second keeps a frame time set by another test from
        // leaking into these rules.
        SetFrameTime(1.0f / 60.0f);
    }
    void TearDown() override
    {
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    TEST_ACTOR self;
};

TEST_F(BlockRules, AHandExactlyAtTheGoaltendingRadiusAtRimHeightIsAtTheRim)
{
    // The mask names joints by bit: 0x4000 is bit 14 and 0x100000 is bit 20. The radius is
    // inclusive, so 27.94 cm counts and 27.95 cm does not, and it is measured on the floor plane:
    // 330 cm up over the centre still counts, while 304.79 cm is too low even there.
    struct CASE {
        const char* what;
        float x, y, z;
        uint32_t mask;
        int32_t at;
    } cases[] = {
        {"27.94 cm out at rim height", BLOCK_GOALTEND_RADIUS, BLOCK_RIM_HEIGHT, kBasketZ, 0x4000, 1},
        {"27.94 cm out along z", 0.0f, BLOCK_RIM_HEIGHT, kBasketZ - BLOCK_GOALTEND_RADIUS, 0x4000, 1},
        {"just beyond", 27.95f, BLOCK_RIM_HEIGHT, kBasketZ, 0x4000, 0},
        {"just below the rim", 0.0f, 304.79f, kBasketZ, 0x4000, 0},
        {"above the centre", 0.0f, 330.0f, kBasketZ, 0x4000, 1},
        {"the other hand's probe only", 0.0f, 330.0f, kBasketZ, 0x100000, 0},
    };
    for (const CASE& c : cases) {
        self.PlaceJoint(14, c.x, c.y, c.z);
        // Joint 20 stays low at mid-court during the table, so the last case can give 0 only if
        // the mask, and not the nearest hand, decides which joint is tested.
        self.PlaceJoint(20, 0.0f, 100.0f, 0.0f);
        EXPECT_EQ(Mvs_IsHandAtRim(&self.actor, c.mask), c.at) << c.what;
    }
    self.PlaceJoint(20, 0.0f, 330.0f, kBasketZ);
    EXPECT_EQ(Mvs_IsHandAtRim(&self.actor, 0x100000), 1) << "joint 20's probe";
}

TEST_F(BlockRules, ABallAboveTheRimMustClearTheRimAndBallRadii)
{
    const float clear = BLOCK_RIM_RADIUS + BLOCK_BALL_RADIUS;  // 35.941 cm
    // Both points lie at 320 cm, above the rim, and differ only across the limit: 35.841 cm from
    // the centre is refused and 36.041 cm passes. The third point is dead centre but at 300 cm,
    // where the horizontal distance no longer matters.
    const VECTOR4 inside = {clear - 0.1f, 320.0f, kBasketZ, 1.0f};
    const VECTOR4 outside = {clear + 0.1f, 320.0f, kBasketZ, 1.0f};
    const VECTOR4 below = {0.0f, 300.0f, kBasketZ, 1.0f};
    EXPECT_EQ(Mvs_IsBallClearOfRim(&inside), 0);
    EXPECT_EQ(Mvs_IsBallClearOfRim(&outside), 1);
    EXPECT_EQ(Mvs_IsBallClearOfRim(&below), 1) << "below the rim nothing is in the way";
}

TEST_F(BlockRules, BlockSkillHoldsTheSliderToItsRange)
{
    CONTROL_RECORD user{};
    user.controllerIndex = 0;
    // Expected values per slider: the first index, then the second, for a user and for a computer
    // player. At 0.5 the first index gives a user 0.25 and a computer 0.125, so the two curves
    // differ between the ends and meet at 0 and 1. A slider of 7 acts as 1 and -3 acts as 0. NaN
    // fails every ordered comparison, so a plain clamp could let it through; it has to come out as
    // 0.
    struct CASE {
        float slider;
        float user0, user1, cpu0, cpu1;
    } cases[] = {
        {0.5f, 0.25f, 1.0f, 0.125f, 0.7f},
        {1.0f, 1.0f, 3.0f, 1.0f, 3.0f},
        {-3.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {7.0f, 1.0f, 3.0f, 1.0f, 3.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->blocking = c.slider;
        self.actor.control = &user;
        EXPECT_FLOAT_EQ(Mvs_GetBlockSkill(0, &self.actor), c.user0) << c.slider;
        EXPECT_FLOAT_EQ(Mvs_GetBlockSkill(1, &self.actor), c.user1) << c.slider;
        // An actor with no control record is rated like a computer player, not like a user.
        self.actor.control = nullptr;
        EXPECT_FLOAT_EQ(Mvs_GetBlockSkill(0, &self.actor), c.cpu0) << c.slider;
        EXPECT_FLOAT_EQ(Mvs_GetBlockSkill(1, &self.actor), c.cpu1) << c.slider;
    }
    EXPECT_FLOAT_EQ(Mvs_GetBlockSkill(0, nullptr), 0.0f);
}

// ---- Blocks in a game in live play ----

class BlockGame : public ::testing::Test {
protected:
    // Builds one repeatable scene: live play, two computer players with the fixture's own records,
    // everybody else parked, and known clips in the tables. The defender is parked too, so each
    // test that needs him must place him itself.
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Anm_InitChannels();
        Game_SetPhase(PHASE_LIVE);
        GAME_STATE* g = Game_GetState();
        ASSERT_NE(g->offence, nullptr);
        ASSERT_NE(g->defence, nullptr);
        shooter = g->offence->onCourt;
        defender = g->defence->onCourt;
        ASSERT_NE(shooter, nullptr);
        ASSERT_NE(defender, nullptr);
        // Computer players with contact records of their own.
        for (int32_t i = 0; i < 2; ++i) {
            COURT_ACTOR* a = i == 0 ? shooter : defender;
            // The game's own pointers are kept so that TearDown can return them; the replacements
            // are members of this fixture and die with it.
            saved[i] = {a->control, a->contact};
            controls[i].controllerIndex = -1;
            a->control = &controls[i];
            a->contact = &contacts[i];
        }
        ball = Ball_GetGameBall();
        ASSERT_NE(ball, nullptr);
        // A ball without a body borrows the fixture's. TearDown takes it back only if the pointer
        // is still this one.
        if (ball->physics == nullptr) ball->physics = &physics;
        // Everybody far from the play but the shooter and the defender.
        int32_t k = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            // A locked move would resist being replaced, so leftovers from the game's start are
            // unlocked before the tests begin moves of their own.
            if (a->moveState != nullptr) a->moveState->lock = 0;
            Motion_PlaceActor(a, 1, -700.0f, -1200.0f + 120.0f * static_cast<float>(k++));
        }
        // This must follow the parking loop, which moves the shooter as well. He ends up 500 cm
        // short of the basket on its centre line, the spot the other distances in these tests are
        // measured from.
        Motion_PlaceActor(shooter, 1, 0.0f, kBasketZ - 500.0f);
        Mvs_ClearBlockCooldown();
        // Every block row plays a one-second jump that meets the ball at 0.5 s, 250 cm up.
        clip = Clip({{19, 0.5f, {}}});
        // Token 19 marks the contact, which gives these rows a contact time of 0.5 s. Rows flagged
        // as indirect take a clip set instead and refuse a single clip, so this loop leaves them
        // empty and they cannot be picked by accident.
        for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) Mvs_SetBlockRow(i, clip, nullptr);
        for (int32_t i = 0; i < TIP_TABLE_ROWS; ++i) Mvs_SetTipRow(i, clip, nullptr);
        // Starting at 5 s leaves room for times in the past: a shot released 0.3 s ago is stamped
        // 4.7, not a negative time.
        SetNow(5.0f);
        StandIn_ClearLog();
    }
    // Takes the fixture's memory out of the game before it is freed. The move tables outlive the
    // test, and a row left pointing at one of its clips would dangle.
    void TearDown() override
    {
        for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) {
            Mvs_SetBlockRow(i, nullptr, nullptr);
            // Both setters are needed, because each accepts only its own kind of row: plain rows
            // take a clip and indirect rows take a set.
            Mvs_SetBlockRowSet(i, nullptr, nullptr);
        }
        for (int32_t i = 0; i < TIP_TABLE_ROWS; ++i) Mvs_SetTipRow(i, nullptr, nullptr);
        Mvs_ClearBlockCooldown();
        if (ball != nullptr && ball->physics == &physics) ball->physics = nullptr;
        for (int32_t i = 0; i < 2; ++i) {
            COURT_ACTOR* a = i == 0 ? shooter : defender;
            // GoogleTest runs TearDown even after a fatal failure in SetUp, so the players may
            // never have been found.
            if (a == nullptr) continue;
            a->control = saved[i].control;
            a->contact = saved[i].contact;
        }
        game.Stop();
        Anm_InitChannels();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Writes a one-second clip with the given tokens and returns its loaded form. The fixture
    // keeps ownership, so the pointer is good until the fixture is destroyed and the caller must
    // not free it.
    const ANM_CLIP* Clip(std::vector<CLIP_WRITER_TOKEN> tokens)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 150.0f, 40.0f);
        c.tokens = std::move(tokens);
        // Each clip sits behind its own pointer, so growing the vector does not move clips that
        // table rows already refer to.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // The swat's hand touch: the ball leaves downward with the hand's spin of 720 degrees a second.
    bool Swatted() const
    {
        const VECTOR4& w = physics.spin;
        // The spin is compared by its length, so the axis the hand gave it does not matter; the
        // margin of 2 absorbs rounding.
        return physics.velocity.y < 0.0f && std::fabs(std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z) - 8192.0f) < 2.0f;
    }
    // Moves the gameplay clock and the fixture's copy of it together. ShotInFlight stamps the
    // release time from that copy, so setting the clock alone would give shots a wrong age.
    void SetNow(float t)
    {
        now = t;
        GameplayClock_Set(t);
    }
    // A shot on its way up from the shooter toward the basket.
    void ShotInFlight(float height = 260.0f)
    {
        // A held ball has to leave its holder before the state is forced, or the holder link would
        // survive into the flight.
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_SHOT);
        Ball_SetState(ball, BALL_STATE_SHOT);
        ball->shooter = shooter;
        ball->releaseTime = now - 0.3f;
        // The ball starts 20 cm nearer the basket than the shooter's usual spot, rising at 400
        // cm/s and moving toward the basket at 600 cm/s. Tests that need it at the rim overwrite
        // the position afterwards.
        BallBodyFixture_Place(&physics, {0.0f, height, kBasketZ - 480.0f, 1.0f}, {0.0f, 400.0f, 600.0f, 0.0f});
        ball->physics = &physics;
    }
    // Drops a free ball at mid-court at the given height, so height is the one thing a caller
    // varies.
    void Loose(float height)
    {
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_SetState(ball, BALL_STATE_LOOSE);
        BallBodyFixture_Place(&physics, {0.0f, height, 0.0f, 1.0f});
        ball->physics = &physics;
    }
    struct SAVED {
        CONTROL_RECORD* control;
        CONTACT_RECORD* contact;
    };
    HEADLESS_GAME game;
    COURT_ACTOR* shooter = nullptr;
    COURT_ACTOR* defender = nullptr;
    SAVED saved[2]{};
    CONTROL_RECORD controls[2]{};
    CONTACT_RECORD contacts[2]{};
    BALL_RECORD* ball = nullptr;
    BALL_BODY physics{};
    const ANM_CLIP* clip = nullptr;
    float now = 0.0f;
    // Owns the clips that the table rows point to; it may only grow while a test runs.
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(BlockGame, ALooseBallAbove243CentimetresCannotBeBlocked)
{
    // 243.84 cm is still allowed and 243.9 cm is not, so the limit itself belongs to the blockable
    // side.
    Loose(243.84f);
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 1) << "at the limit";
    Loose(243.9f);
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 0);
    // A block already in the air ignores the touch of such a ball.
    ShotInFlight();
    // The defender stands 120 cm in front of the shooter and 100 cm beyond the ball. The block
    // starts on a proper shot; the ball is made loose only afterwards, so the refusal below comes
    // from the touch and not from the start.
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 380.0f);
    Mvs_StartMoveWithParams(defender, &MoveDesc_Block, nullptr);
    ASSERT_EQ(defender->moveState->current, &MoveDesc_Block);
    Loose(243.9f);
    // A touch result of 2 means the ball was left alone, and 0 means the move dealt with it. The
    // unchanged ball state confirms the first, and the same block can still act on the lower ball
    // that follows.
    EXPECT_EQ(Mvs_BlockTouch(defender, ball, 14), 2);
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
    Loose(200.0f);
    EXPECT_EQ(Mvs_BlockTouch(defender, ball, 14), 0) << "lower, the block swats it";
    EXPECT_EQ(Stats_GetPlay()->pendingBlocker, nullptr) << "a loose ball is no shot: no block to credit";
    EXPECT_EQ(ball->flags & BALL_FLAG_AIR_TOUCHED, 0u);
}

TEST_F(BlockGame, BlocksNeedLivePlayAFreeBallAndHeight)
{
    ShotInFlight();
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 1);
    // Each refusal changes one condition and then restores it, so no answer can come from the one
    // before. Here only the height differs from the allowed shot: 150 cm instead of 260 cm.
    ShotInFlight(150.0f);
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 0) << "below the lowest blockable height";
    ShotInFlight();
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 0);
    Game_SetPhase(PHASE_LIVE);
    DrillProbe_Set(1);
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 0) << "a drill without blocks";
    DrillProbe_Set(0);
    Ball_AttachToPlayer(ball, shooter);
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 0) << "a held ball";
    EXPECT_EQ(Mvs_IsBlockAllowed(nullptr), 0);
}

TEST_F(BlockGame, AComputerDefenderNearAFlyingShotBlocksAndItsTouchSwats)
{
    ShotInFlight();
    // He is 200 cm in front of the shooter and 180 cm beyond the ball, directly on the shot's
    // path.
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 300.0f);
    ASSERT_NE(defender->contact, nullptr);
    defender->contact->flags |= CONTACT_FLAG_BALL;  // as his locomotion leaves it
    // The automatic path picks the defender itself; the test passes only the ball. The ball flag
    // on his contact record must be set beforehand, and arming the block has to keep it.
    Mvs_TryAutoBlock(ball);
    ASSERT_EQ(defender->moveState->current, &MoveDesc_Block);
    EXPECT_EQ(Expr_GetStateNumber(defender), EXPR_SURPRISE) << "the block is a defender's action: his face shows it";
    const BLOCK_PARAMS* p = Mvs_GetBlockParams(defender);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->active, 1);
    EXPECT_NE(p->choice.row, nullptr);
    // 0x104000 is 0x4000 and 0x100000 combined, the bits of joints 14 and 20, so either hand may
    // meet the ball.
    EXPECT_EQ(p->handMask, 0x104000u) << "a clip without a hand token: both probes";
    ASSERT_NE(defender->contact, nullptr);
    EXPECT_EQ(defender->contact->touchCallback, &Mvs_BlockTouchCallback);
    EXPECT_EQ(defender->contact->reach, 600.0f);
    // Arming once took him out of the ball sweep, so no block in a game ever met the ball.
    EXPECT_NE(defender->contact->flags & CONTACT_FLAG_BALL, 0u) << "the ball sweep still tests the armed blocker";
    EXPECT_NE(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u);

    // The probe has to exist before the touch, since it reports whether the swat shook this
    // player.
    RUMBLE_PROBE felt(defender);
    EXPECT_EQ(Mvs_BlockTouch(defender, ball, 20), 0);
    EXPECT_EQ(Stats_GetPlay()->pendingBlocker, defender) << "the block waits for the shot's miss to be credited";
    EXPECT_EQ(Stats_GetPlay()->pendingShooter, shooter);
    EXPECT_EQ(EVT_GetHubState()->airToucher, defender) << "the shot's touch in the air is the block";
    EXPECT_EQ(EVT_GetHubState()->airTouchKind, EVT_TOUCH_BLOCK);
    EXPECT_TRUE(Swatted());
    EXPECT_FALSE(felt.Idle());
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
    EXPECT_EQ(ball->lastHolder, defender);
    EXPECT_NE(ball->flags & BALL_FLAG_TOUCHED, 0u);
    EXPECT_EQ(Mvs_GetBlockParams(defender)->done, 1) << "every block ends with the swat";
}

TEST_F(BlockGame, OnceThePeriodsClockHasRunOutAShotCanNoLongerBeBlocked)
{
    ShotInFlight();
    ball->flags |= BALL_FLAG_SCORING;
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 300.0f);
    Mvs_TryAutoBlock(ball);
    ASSERT_EQ(defender->moveState->current, &MoveDesc_Block);
    // The phase changes while the defender is already in his block, so the rule has to be checked
    // at the touch as well as at the start.
    Game_SetPhase(PHASE_PERIOD_OVER);
    EXPECT_EQ(Game_IsBlockingOff(), 1);
    EXPECT_EQ(Mvs_BlockTouch(defender, ball, 20), 2) << "the buzzer shot is the ball's alone";
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_SHOT);
    Game_SetPhase(PHASE_LIVE);
    EXPECT_EQ(Game_IsBlockingOff(), 0);
    // The same touch works once play is live again, which shows that the refused one did not use
    // up the block.
    EXPECT_EQ(Mvs_BlockTouch(defender, ball, 20), 0);
}

TEST_F(BlockGame, ASecondAutomaticBlockWaitsForTheCooldown)
{
    ShotInFlight();
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 300.0f);
    Mvs_TryAutoBlock(ball);
    ASSERT_EQ(defender->moveState->current, &MoveDesc_Block);
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 0) << "the cool-down runs";
    // Another defender comes near; while the cool-down runs nobody else goes up.
    COURT_ACTOR* second = Actor_NextInKindList(defender);
    while (second != nullptr && second->team != defender->team) second = Actor_NextInKindList(second);
    ASSERT_NE(second, nullptr);
    // The first defender is sent far from the ball, leaving the second as the natural candidate
    // when the block is tried again.
    Motion_PlaceActor(defender, 1, 700.0f, 0.0f);
    Mvs_StartMove(defender, &MoveDesc_Stand);
    Motion_PlaceActor(second, 1, 0.0f, kBasketZ - 300.0f);
    // The two steps add up: half the cool-down here, then another half plus 0.01 s, because SetNow
    // also advances the copy that the second step reads. The later attempt therefore falls 0.01 s
    // past the end.
    SetNow(now + Mvs_GetBlockTuning()->cooldown * 0.5f);
    Mvs_TryAutoBlock(ball);
    EXPECT_NE(second->moveState->current, &MoveDesc_Block);
    SetNow(now + Mvs_GetBlockTuning()->cooldown * 0.5f + 0.01f);
    // The shot is stamped afresh at 0.3 s old, so its age cannot be what decides the second
    // attempt.
    ball->releaseTime = now - 0.3f;
    EXPECT_EQ(Mvs_IsBlockAllowed(ball), 1);
    Mvs_TryAutoBlock(ball);
    EXPECT_EQ(second->moveState->current, &MoveDesc_Block) << "past the cool-down";
}

TEST_F(BlockGame, AUserDefenderIsLeftToHisPlayer)
{
    CONTROL_RECORD user{};
    user.controllerIndex = 0;
    defender->control = &user;
    ShotInFlight();
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 300.0f);
    Mvs_TryAutoBlock(ball);
    EXPECT_NE(defender->moveState->current, &MoveDesc_Block);
    // The user record is local to this test, so the defender is pointed back at the fixture's
    // record before it goes out of scope.
    defender->control = &controls[1];
}

TEST_F(BlockGame, ATipInRefusedKeepsTheBallAsARebound)
{
    ShotInFlight();
    // The ball is put above the rim and 40 cm short of the basket, with the shooter 60 cm behind
    // it, near enough for a tip-in to be considered.
    physics.position = {0.0f, 320.0f, kBasketZ - 40.0f, 1.0f};
    Motion_PlaceActor(shooter, 1, 0.0f, kBasketZ - 100.0f);
    Mvs_StartMoveWithParams(shooter, &MoveDesc_Tip, nullptr);
    ASSERT_EQ(shooter->moveState->current, &MoveDesc_Tip);
    ASSERT_EQ(Mvs_GetBlockParams(shooter)->active, 1) << "a tip is live from its start";
    StandIn_ClearLog();
    Game_SetGameClock(0.0f);  // the buzzer has gone: no tip-in counts
    Game_GetRules()->shotPending = 1;
    Shot_GetPlan()->tries = -1;  // a release overwrites it
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    const GAME_STAT_RECORD* line = &Actor_GetGamePlayer(shooter)->stats;
    // The rebound is compared with the count before the touch, so the test holds whatever the line
    // already contained, and a double credit would show as well.
    const int32_t before = line->rebounds[0].offensive;
    EXPECT_EQ(Mvs_TipTouch(shooter, ball, 14), 0);
    EXPECT_EQ(CatchCuesPlaying(), 1) << "caught";
    EXPECT_EQ(line->rebounds[0].offensive, before + 1) << "his catch of the missed shot is his rebound, once";
    EXPECT_LT(Shot_GetPlan()->tries, 0) << "no shot the rules refused";
    // The first touch finishes the tip. Without that, a ball still in the hand's reach would be
    // caught again and credited twice.
    EXPECT_EQ(Mvs_TipTouch(shooter, ball, 14), 2) << "done after its touch";
}

// Tokens 43 and 44 of a tip's clip open and close its touch window; the landing token puts the
// hands out of reach for good.
TEST_F(BlockGame, TheTipsTouchWindowFollowsItsClipsTokensAndItsLandingEndsIt)
{
    ShotInFlight();
    physics.position = {0.0f, 320.0f, kBasketZ - 40.0f, 1.0f};
    Motion_PlaceActor(shooter, 1, 0.0f, kBasketZ - 100.0f);
    Mvs_StartMoveWithParams(shooter, &MoveDesc_Tip, nullptr);
    ASSERT_EQ(shooter->moveState->current, &MoveDesc_Tip);
    // The flag is driven directly instead of through clip tokens. Closing the window is
    // reversible, as the next call shows, whereas the landing sets the done mark and disarms the
    // callback.
    Mvs_SetTipFlag(shooter, 0);
    EXPECT_EQ(Mvs_GetBlockParams(shooter)->active, 0);
    EXPECT_EQ(Mvs_TipTouch(shooter, ball, 14), 2) << "outside the window the ball passes the hand";
    Mvs_SetTipFlag(shooter, 1);
    EXPECT_EQ(Mvs_GetBlockParams(shooter)->active, 1);
    Mvs_TipLanding(shooter);
    EXPECT_EQ(Mvs_GetBlockParams(shooter)->done, 1);
    EXPECT_EQ(Mvs_GetBlockParams(shooter)->active, 0);
    EXPECT_EQ(contacts[0].touchCallback, nullptr) << "back on the floor his hands reach nothing";
    EXPECT_EQ(Mvs_TipTouch(shooter, ball, 14), 2);
    // The flag belongs to tips: a block's own stays as its start left it.
    Mvs_StartMoveWithParams(defender, &MoveDesc_Block, nullptr);
    // The start picks a row for itself, so the check runs only if the block really went up.
    if (defender->moveState->current == &MoveDesc_Block) {
        const int32_t before = Mvs_GetBlockParams(defender)->active;
        // The opposite of the current value is requested, so an unchanged flag proves that the
        // call was ignored and did not merely repeat it.
        Mvs_SetTipFlag(defender, before != 0 ? 0 : 1);
        EXPECT_EQ(Mvs_GetBlockParams(defender)->active, before);
    }
}

TEST_F(BlockGame, AnAllowedTipInGoesUpWithTheSkillTablesChance)
{
    // Difficulty is held to 0 through 4 before the lookup: -2 reads like 0 and gives 0.95, and 9
    // reads like 4 and gives 0.75. The last case takes the computer's chance instead, 0.7 at
    // difficulty 2.
    struct CASE {
        int32_t difficulty;
        bool user;
        float chance;
    } cases[] = {
        {0, true, 0.95f}, {4, true, 0.75f}, {-2, true, 0.95f}, {9, true, 0.75f}, {2, false, 0.7f},
    };
    CONTROL_RECORD user{};
    user.controllerIndex = 0;
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->difficulty = c.difficulty;
        shooter->control = c.user ? &user : &controls[0];
        ShotInFlight();
        physics.position = {0.0f, 320.0f, kBasketZ - 40.0f, 1.0f};
        Motion_PlaceActor(shooter, 1, 0.0f, kBasketZ - 100.0f);
        // The tip of the previous case may still hold the lock, and the shooter has to be standing
        // before a new tip can start with fresh parameters.
        shooter->moveState->lock = 0;
        Mvs_StartMove(shooter, &MoveDesc_Stand);
        Mvs_StartMoveWithParams(shooter, &MoveDesc_Tip, nullptr);
        ASSERT_EQ(shooter->moveState->current, &MoveDesc_Tip);
        StandIn_ClearLog();
        // Time on the clock is what separates this from the refused tip-in: the same touch now
        // releases a shot instead of keeping the ball.
        Game_SetGameClock(30.0f);
        // A negative count serves as a marker. A release overwrites it, so 0 or more after the
        // touch proves that a shot was planned.
        Shot_GetPlan()->tries = -1;
        COURT_CUES cues;
        ASSERT_TRUE(cues.Loaded());
        EXPECT_EQ(Mvs_TipTouch(shooter, ball, 14), 0);
        ASSERT_GE(Shot_GetPlan()->tries, 0) << c.difficulty << ": the tip went up";
        EXPECT_EQ(Shot_GetPlan()->close, 1) << "a tip is planned close";
        EXPECT_FLOAT_EQ(Shot_GetPlan()->probability, c.chance) << c.difficulty;
        EXPECT_NE(ball->flags & 0x8u, 0u) << "the tip mark";
        EXPECT_EQ(CuesPlaying(u"Player:Hand-Slap"), 1);
        EXPECT_EQ(CatchCuesPlaying(), 0);
    }
    // The local user record goes out of scope here, so the shooter returns to the fixture's
    // record.
    shooter->control = &controls[0];
}

TEST_F(BlockGame, ATipTouchFarFromTheBasketSwats)
{
    ShotInFlight();
    Motion_PlaceActor(shooter, 1, 0.0f, kBasketZ - 100.0f);
    Mvs_StartMoveWithParams(shooter, &MoveDesc_Tip, nullptr);
    ASSERT_EQ(shooter->moveState->current, &MoveDesc_Tip);
    // The ball is moved only after the tip has begun, to 5 cm past the swat limit taken from the
    // tuning, so the test follows if that limit is changed.
    BallBodyFixture_Place(&physics, {0.0f, 300.0f, kBasketZ - Mvs_GetBlockTuning()->swatLimit - 5.0f, 1.0f},
                          {0.0f, 400.0f, 600.0f, 0.0f});
    StandIn_ClearLog();
    EXPECT_EQ(Mvs_TipTouch(shooter, ball, 14), 0);
    EXPECT_TRUE(Swatted());
    EXPECT_EQ(Stats_GetPlay()->pendingBlocker, nullptr) << "a teammate's swat is no block";
}

TEST_F(BlockGame, WithoutUsableRowsTheBlockEndsAtOnce)
{
    // Rows whose contact lies at 0 or is missing are never played.
    const ANM_CLIP* zero = Clip({{19, 0.0f, {}}});
    const ANM_CLIP* none = Clip({});
    // Even rows get the clip without a contact token and odd rows the one with contact at 0, so
    // both unusable kinds are offered and the choice must come up empty.
    for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) Mvs_SetBlockRow(i, i % 2 ? zero : none, nullptr);
    ShotInFlight();
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 300.0f);
    Mvs_StartMoveWithParams(defender, &MoveDesc_Block, nullptr);
    EXPECT_NE(defender->moveState->current, &MoveDesc_Block);
    EXPECT_NE(Expr_GetStateNumber(defender), EXPR_SURPRISE) << "no block went up";
}

TEST_F(BlockGame, TheBodyFoulChanceFallsWithDistanceHeightAndTheLateGame)
{
    WHISTLE_TRIAL whistle;
    // At 100 cm the ball is under the 152.4 cm mark, so the height factor stays out of the
    // baseline that the later chances are compared with.
    ShotInFlight(100.0f);
    GameSettings_GetRecord()->blocking = 1.0f;
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 500.0f + 30.0f);
    // The baseline is taken with the defender 30 cm from the shooter. Each later check changes one
    // condition and puts the previous one back, so the factors 0.1, 0.7 and 0.5 are measured
    // separately and never multiplied together.
    const float close = Mvs_GetBlockFoulChance(defender, shooter, ball);
    EXPECT_GT(close, 0.0f);
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 500.0f + 200.0f);
    EXPECT_NEAR(Mvs_GetBlockFoulChance(defender, shooter, ball), close * 0.1f, 1e-6f) << "beyond 121.92 cm a tenth";
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 500.0f + 30.0f);
    physics.position.y = 200.0f;
    EXPECT_NEAR(Mvs_GetBlockFoulChance(defender, shooter, ball), close * 0.7f, 1e-6f) << "a ball above 152.4 cm";
    physics.position.y = 100.0f;
    Game_GetState()->period = 4;
    Game_SetGameClock(30.0f);
    EXPECT_NEAR(Mvs_GetBlockFoulChance(defender, shooter, ball), close * 0.5f, 1e-6f) << "late in the fourth";
    GameSettings_GetRecord()->blocking = 0.0f;
    EXPECT_FLOAT_EQ(Mvs_GetBlockFoulChance(defender, shooter, ball), 0.0f) << "the slider at 0 calls nothing";
    // With a chance of zero the foul check has to return 0 and leave the whistle untouched,
    // whatever the random draw is.
    EXPECT_EQ(Mvs_CheckBodyBlockFoul(defender), 0);
    EXPECT_EQ(WHISTLE_TRIAL::Called(), -1);
}

// The landing's fall is fitted to reach the floor at the row's descent time, held to a gentlest
// pull, and never pulls upward: a landing that began falling fast just over the floor once braked
// short of it, came back up and carried the blocker up some 4 m for the rest of the game, where
// no ball handed to him could reach his hands.
TEST_F(BlockGame, AfterTheTouchAHandAtTheRimBringsTheBlockerDownToHisLandingHeight)
{
    BLOCK_LANDING_ROW* rows = Mvs_GetBlockLandingRows();
    // The landing rows are shared by the whole program, so they are copied before being replaced
    // and written back at the end of the test.
    const BLOCK_LANDING_ROW kept[2] = {rows[0], rows[1]};
    for (int32_t i = 0; i < BLOCK_LANDING_ROWS; ++i) rows[i] = {clip, 0.0f, 0.35f};
    // In the first case 10 cm/s covers only 3.5 cm in 0.35 s, so the rest of the 100 cm must come
    // from the fitted pull. In the third, 411 cm/s covers 9.4 cm in about 0.023 s without any
    // pull, well inside the 0.05 s allowed. Its time of -1 matches no sample, which skips the
    // check that he is still in the air.
    struct CASE {
        float start, velocity;  // cm, cm/s as the landing begins
        float downBy;           // s: on the floor from here on
        float upAt, above;      // s, cm: still on his way down there
    } cases[] = {
        {100.0f, -10.0f, 0.35f, 0.175f, 0.0f},   // reaches the floor at the descent time
        {300.0f, -10.0f, 0.8f, 0.35f, 100.0f},   // the fall held to -1219.2 cm/s^2 lands later
        {9.4f, -411.0f, 0.05f, -1.0f, 0.0f},     // already falling fast: down at once
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " cm at " << c.velocity << " cm/s");
        ShotInFlight();
        Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 60.0f);
        defender->moveState->lock = 0;
        Mvs_StartMove(defender, &MoveDesc_Stand);
        // The mark set further down for one case would make the next case look as if the ball had
        // already been touched, and the landing would start too early.
        Mvs_ClearRecentMark(defender);
        Mvs_StartMoveWithParams(defender, &MoveDesc_Block, nullptr);
        ASSERT_EQ(defender->moveState->current, &MoveDesc_Block);
        ASSERT_NE(defender->jointMatrices, nullptr);
        MATRIX4& hand = Actor_WriteJoints(defender)[14];
        hand.m[3][0] = 0.0f;
        // 310 cm is just above rim height and directly over the basket, so the hand counts as
        // being at the rim throughout. That leaves the touch mark and the vertical speed to decide
        // when the landing begins.
        hand.m[3][1] = 310.0f;
        hand.m[3][2] = kBasketZ;
        defender->motion->current.velocity.y = 0.0f;
        Mvs_BlockUpdateFunction(defender);
        EXPECT_EQ(defender->moveState->current, &MoveDesc_Block) << "no touch yet, no landing";
        // The mark stands in for the ball touch. It is not enough alone: at 50 cm/s upward the
        // block continues, and it gives way to the landing only once he is falling.
        Mvs_SetRecentMark(defender->moveState);
        defender->motion->current.velocity.y = 50.0f;
        Mvs_BlockUpdateFunction(defender);
        EXPECT_EQ(defender->moveState->current, &MoveDesc_Block) << "still rising";
        defender->motion->current.velocity.y = c.velocity;
        defender->motion->current.position.y = c.start;
        Mvs_BlockUpdateFunction(defender);
        ASSERT_EQ(defender->moveState->current, &MoveDesc_BlockLanding);
        EXPECT_NE(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u);
        float last = c.start;
        // Samples run from 0 to 0.8 s in steps of 0.005 s, which reaches the latest landing time
        // in the table.
        for (int32_t k = 0; k <= 160; ++k) {
            const float t = 0.005f * static_cast<float>(k);
            // The time in the move is written directly, so the fall can be sampled without running
            // the game's frames.
            defender->moveState->timeInMove = t;
            Mvs_BlockLandingUpdateFunction(defender);
            const float y = defender->motion->current.position.y;
            EXPECT_GE(y, 0.0f) << "never below the floor, at " << t << " s";
            EXPECT_LE(y, last + 0.01f) << "never back up, at " << t << " s";
            // The small margin allows for rounding in the multiplied time, so the sample meant to
            // fall on the limit is not missed.
            if (t >= c.downBy - 1e-4f) {
                EXPECT_NEAR(y, 0.0f, 0.01f) << "down by " << t << " s";
            }
            if (std::fabs(t - c.upAt) < 1e-4f) {
                EXPECT_GT(y, c.above) << "still on his way down at " << t << " s";
            }
            last = y;
        }
        Mvs_BlockLandingAnimationOverFunction(defender);
        EXPECT_EQ(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    }
    // A landing that ends before its fall is down puts him on the floor.
    ShotInFlight();
    defender->moveState->lock = 0;
    Mvs_StartMoveWithParams(defender, &MoveDesc_BlockLanding, nullptr);
    ASSERT_EQ(defender->moveState->current, &MoveDesc_BlockLanding);
    defender->motion->current.position.y = 150.0f;
    // The lock is dropped so that standing can interrupt the landing; the move's end then has to
    // bring him from 150 cm to the floor.
    defender->moveState->lock = 0;
    Mvs_StartMove(defender, &MoveDesc_Stand);
    EXPECT_FLOAT_EQ(defender->motion->current.position.y, 0.0f) << "cut short, put down";
    rows[0] = kept[0];
    rows[1] = kept[1];
}

TEST_F(BlockGame, AnAirCollisionHitsTheOtherSideAndMayBeCalledAFoul)
{
    WHISTLE_TRIAL whistle;
    ShotInFlight();
    physics.position = {0.0f, 260.0f, kBasketZ - 300.0f, 1.0f};  // on the line ahead of the pair
    GameSettings_GetRecord()->blocking = 1.0f;  // the call is certain
    // The limits lie between neighbouring cases: an impulse of 100 counts and 99 does not, and an
    // approach of 300 cm/s counts while 200 does not. With a held ball the hit still happens but
    // no foul is called, so the two results are counted apart.
    struct CASE {
        const char* what;
        float impulse, speed;
        bool held;
        uint32_t hits, fouls;
    } cases[] = {
        {"hard and fast", 100.0f, 300.0f, false, 1, 1},
        {"below the impulse", 99.0f, 300.0f, false, 0, 0},
        {"approach at 200", 100.0f, 200.0f, false, 0, 0},
        {"a held ball: no foul", 100.0f, 300.0f, true, 1, 0},
    };
    for (const CASE& c : cases) {
        for (COURT_ACTOR* a : {defender, shooter}) {
            a->moveState->lock = 0;
            Mvs_StartMove(a, &MoveDesc_Stand);
        }
        // The defender starts 50 cm behind the shooter and moves toward him along z. The shooter
        // stands still, so the approach speed is exactly the speed in the table.
        Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 500.0f);
        Motion_PlaceActor(shooter, 1, 0.0f, kBasketZ - 450.0f);
        defender->motion->current.velocity = {0.0f, 0.0f, c.speed, 0.0f};
        shooter->motion->current.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
        if (c.held) {
            // The ball goes to a third player, so neither of the colliding pair is its holder.
            COURT_ACTOR* holder = Actor_NextInKindList(shooter);
            ASSERT_NE(holder, nullptr);
            Ball_AttachToPlayer(ball, holder);
        }
        StandIn_ClearLog();
        WHISTLE_TRIAL::Begin();
        uint32_t hits = 0;
        {
            // The probe watches the player who is hit, and its reading is taken before it goes out
            // of scope.
            RUMBLE_PROBE felt(shooter);
            Mvs_CheckAirCollision(defender, shooter, c.impulse);
            hits = felt.Idle() ? 0u : 1u;
        }
        EXPECT_EQ(hits, c.hits) << c.what << ": the side-hit reaction shakes the one hit";
        EXPECT_EQ(WHISTLE_TRIAL::Called() == STOP_BLOCKING ? 1u : 0u, c.fouls) << c.what;
        if (c.fouls == 1u) {
            EXPECT_EQ(Whistle_GetPlayer(), shooter) << c.what;
        }
        if (c.held) Ball_Release(ball, BALL_STATE_SHOT);
        ShotInFlight();
        // ShotInFlight puts the ball back at its usual starting point, so the position ahead of
        // the pair has to be set again for the next case.
        physics.position = {0.0f, 260.0f, kBasketZ - 300.0f, 1.0f};
    }
}

TEST_F(BlockGame, APairRowPlaysItsSetWithTheShooterAsTheBlockedPartner)
{
    CLIP_WRITER_CLIP blocker = ClipFixture_OneSecond(0.0f, 150.0f, 40.0f);
    blocker.tokens.push_back({19, 0.5f, {}});
    CLIP_WRITER_CLIP blocked = ClipFixture_OneSecond(0.0f, 0.0f, -30.0f);
    // The set's order matters: the blocker's clip comes first and the blocked shooter's second.
    // Only the first carries token 19, so a contact time of 0.5 s can come only from the blocker's
    // clip.
    clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_WriteSet({blocker, blocked})));
    CLIP_MEMORY& memory = *clips.back();
    const char* error = nullptr;
    ASSERT_TRUE(Anm_CheckClipSet(memory.Data(), memory.Size(), false, &error)) << (error != nullptr ? error : "");
    // The set is checked as raw memory before its references are fixed up, and only the fixed-up
    // form may be handed to the table.
    ASSERT_TRUE(Anm_FixUpClipSet(memory.Set()));
    constexpr int32_t kPairRow = 22;
    ASSERT_NE(Mvs_GetBlockTable()[kPairRow].flags & AIR_ROW_INDIRECT, 0u);
    // With all the plain rows emptied, the pair row is the only one left to choose, so the start
    // cannot settle for a block without a partner.
    for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) Mvs_SetBlockRow(i, nullptr, nullptr);
    Mvs_SetBlockRow(kPairRow, clip, nullptr);
    EXPECT_EQ(Mvs_GetBlockTable()[kPairRow].normal, nullptr) << "a pair row takes a set, not a clip";
    Mvs_SetBlockRowSet(0, memory.Set(), nullptr);
    EXPECT_EQ(Mvs_GetBlockTable()[0].normal, nullptr) << "and a plain row no set";
    Mvs_SetBlockRowSet(kPairRow, memory.Set(), nullptr);
    EXPECT_FLOAT_EQ(Mvs_GetBlockTable()[kPairRow].contactTime, 0.5f) << "measured from the blocker's clip";

    ShotInFlight();
    Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 420.0f);
    Mvs_StartMoveWithParams(defender, &MoveDesc_Block, nullptr);
    ASSERT_EQ(defender->moveState->current, &MoveDesc_Block);
    const BLOCK_PARAMS* p = Mvs_GetBlockParams(defender);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->choice.row, &Mvs_GetBlockTable()[kPairRow]);
    ASSERT_EQ(p->choice.partner, shooter);
    // Starting the defender's block also puts the shooter into his own move and locks him there,
    // so that the two clips play as a pair.
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_BlockedPartner);
    EXPECT_NE(shooter->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    Mvs_BlockedPartnerUpdateFunction(shooter);
    Mvs_StartMove(shooter, &MoveDesc_Stand);
    EXPECT_EQ(shooter->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "the partner's end lets him go";
    Mvs_StartMove(defender, &MoveDesc_Stand);
    EXPECT_EQ(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(defender->contact->touchCallback, nullptr) << "the block's end disarms the probe";
}

TEST_F(BlockGame, OnlyAGoodDefenderTriesTheRowsThatCatchTheBall)
{
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(defender);
    ASSERT_NE(record, nullptr);
    const int32_t kept = record->ratingCache[14];
    for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) {
        // Keeping only the rows that catch the ball leaves a weak defender nothing to fall back
        // on, so the rating alone decides whether the block goes up.
        if ((Mvs_GetBlockTable()[i].flags & BLOCK_ROW_GRAB) == 0) Mvs_SetBlockRow(i, nullptr, nullptr);
    }
    // 84 and 85 lie on either side of the rating limit, and 85 itself is good enough.
    for (const int32_t rating : {84, 85}) {
        record->ratingCache[14] = rating;
        ShotInFlight();
        Motion_PlaceActor(defender, 1, 0.0f, kBasketZ - 420.0f);
        defender->moveState->lock = 0;
        Mvs_StartMove(defender, &MoveDesc_Stand);
        // The block of an earlier pass must not hold back the next one, so the cool-down is
        // cleared each time round.
        Mvs_ClearBlockCooldown();
        StandIn_ClearLog();
        Mvs_StartMoveWithParams(defender, &MoveDesc_Block, nullptr);
        if (rating < 85) {
            EXPECT_NE(defender->moveState->current, &MoveDesc_Block) << "only catching rows, too weak a defender";
            continue;
        }
        ASSERT_EQ(defender->moveState->current, &MoveDesc_Block);
        COURT_CUES cues;
        ASSERT_TRUE(cues.Loaded());
        EXPECT_EQ(Mvs_BlockTouch(defender, ball, 14), 0);
        EXPECT_EQ(EVT_GetHubState()->airToucher, defender) << "the catch blocked the shot: its touch in the air is his";
        EXPECT_EQ(EVT_GetHubState()->airTouchKind, EVT_TOUCH_BLOCK);
        EXPECT_EQ(CatchCuesPlaying(), 1) << "caught";
        EXPECT_FALSE(Swatted());
    }
    // The rating belongs to the game's player record and not to the fixture, so the test puts it
    // back itself.
    record->ratingCache[14] = kept;
}

TEST_F(BlockGame, WithoutATipRowTheTipTakesTheReboundLungesRow)
{
    for (int32_t i = 0; i < TIP_TABLE_ROWS; ++i) Mvs_SetTipRow(i, nullptr, nullptr);
    std::vector<AIR_MOVE_ROW> kept;
    for (int32_t g = 0; g < LUNGE_GROUPS; ++g) {
        AIR_MOVE_ROW* row = Mvs_GetLungeRow(g, 0);
        ASSERT_NE(row, nullptr);
        // The row is saved by value before it is changed, because the lunge tables are shared with
        // the rebound moves.
        kept.push_back(*row);
        row->normal = clip;
        row->mirrored = clip;
        // Swapping the clips is not enough: the row has to be prepared again so that its timing
        // comes from token 19 of the new clip.
        AirMove_PrepareRow(row, 19);
    }
    ShotInFlight();
    physics.position = {0.0f, 320.0f, kBasketZ - 40.0f, 1.0f};
    Motion_PlaceActor(shooter, 1, 0.0f, kBasketZ - 100.0f);
    Mvs_StartMoveWithParams(shooter, &MoveDesc_Tip, nullptr);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_Tip);
    const BLOCK_PARAMS* p = Mvs_GetBlockParams(shooter);
    ASSERT_NE(p, nullptr);
    bool lunge = false;
    for (int32_t g = 0; g < LUNGE_GROUPS; ++g) lunge = lunge || p->choice.row == Mvs_GetLungeRow(g, 0);
    EXPECT_TRUE(lunge) << "a lunge row";
    // The tip is ended before the rows are restored, since its parameters still point into the
    // lunge table.
    shooter->moveState->lock = 0;
    Mvs_StartMove(shooter, &MoveDesc_Stand);
    for (int32_t g = 0; g < LUNGE_GROUPS; ++g) *Mvs_GetLungeRow(g, 0) = kept[static_cast<size_t>(g)];
}

}  // namespace
