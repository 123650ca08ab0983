// Screens, contests, stops and the rebound lunge timing on the headless game: the offence's first
// player screens, lunges and stops; the defence's first player is screened and contests.
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/screenmove.h"
#include "tests/basketball/ai/rumble_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/court_cues.h"

namespace {

// The stand move hands a player straight on to his locomotion.
bool Standing(const COURT_ACTOR* a)
{
    // The three descriptors count alike because the stand may already have passed him on by the
    // time a test looks, so a check for MoveDesc_Stand alone could fail after a correct hand-over.
    const MOVE_DESCRIPTOR* d = a->moveState->current;
    return d == &MoveDesc_Stand || d == &MoveDesc_Locomotion || d == &MoveDesc_OffBallLocomotion;
}

// Runs a started headless game with ten players whose control records belong to the fixture, so a
// test steers a player by writing his stick and flags directly. Clips put into the shared move
// tables are owned here too, which is why teardown empties those tables before the fixture goes.
class ScreenGame : public ::testing::Test {
protected:
    // The players are spaced 250 cm apart at x = -700, the offence from z = -1200 to -200 and the
    // defence from 50 to 1050. That gap exceeds both the 198.12 cm screen range and the 243.84 cm
    // box-out range, so a player left unplaced does not affect a test played near the origin.
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Anm_InitChannels();
        // The clip tables outlive a single test, so they start empty here; several tests first
        // check what a move does without a clip.
        Mvs_ClearScreenClips();
        GAME_STATE* g = Game_GetState();
        ASSERT_NE(g->offence, nullptr);
        ASSERT_NE(g->defence, nullptr);
        for (COURT_ACTOR* a = g->offence->onCourt; a != nullptr; a = Actor_NextSameSide(a)) offence.push_back(a);
        for (COURT_ACTOR* a = g->defence->onCourt; a != nullptr; a = Actor_NextSameSide(a)) defence.push_back(a);
        // Five a side is a precondition of the loops that follow and of TearDown, which map index
        // 0 to 4 to the offence and 5 to 9 to the defence.
        ASSERT_EQ(offence.size(), 5u);
        ASSERT_EQ(defence.size(), 5u);
        for (int32_t i = 0; i < 10; ++i) {
            COURT_ACTOR* a = i < 5 ? offence[i] : defence[i - 5];
            // The game's own record is remembered before the pointer is swapped, so that TearDown
            // can put it back.
            saved[i] = a->control;
            controls[i] = CONTROL_RECORD{};
            // An index of -1 makes him a computer player; tests that need a user set it to 0.
            controls[i].controllerIndex = -1;
            controls[i].requestedMove = a->moveState->actionCode;
            a->control = &controls[i];
            // A lock left by the opening moves would make later starts refuse, as the screen and
            // stop tests show for a locked player.
            a->moveState->lock &= ~MOVE_LOCK_LOCKED;
        }
        // Everyone far apart along the sideline unless a test places him.
        for (int32_t i = 0; i < 10; ++i) Place(i < 5 ? offence[i] : defence[i - 5], -700.0f, -1200.0f + 250.0f * i, 0);
        Game_SetPhase(PHASE_LIVE);
        // Times expected later count from this 10 s: a screen started at once reports 10.0, and a
        // rebound plan adds the ball's fall to it.
        Now(10.0f);
    }
    void TearDown() override
    {
        // The game gets its own records back before it stops, since the ones in use until now are
        // members of this fixture.
        for (int32_t i = 0; i < 10; ++i) (i < 5 ? offence[i] : defence[i - 5])->control = saved[i];
        Mvs_ClearScreenClips();
        game.Stop();
        StandIn_Reset();
    }
    static void Now(float t) { GameplayClock_Set(t); }
    // Angles are 16-bit with 65536 to the full turn: 0 faces +z, 16384 faces +x and 32768 faces
    // -z. The mask wraps negative or oversized facings into that range.
    static void Place(COURT_ACTOR* a, float x, float z, int32_t facing)
    {
        Motion_PlaceActor(a, 1, x, z);
        Anm_SetActorFacing(a, static_cast<ANGLE16>(facing & 0xFFFF));
    }
    CONTROL_RECORD& ControlOf(COURT_ACTOR* a) { return *a->control; }
    // Builds a one-second clip that carries the player z cm forward. The tables keep the bare
    // pointer, so the memory is held in clips until the fixture ends; the unique_ptr keeps it in
    // place when the vector grows.
    const ANM_CLIP* Clip(float z = 0.0f, int32_t turn = 0)
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 0.0f, z, turn))));
        return clips.back()->Loaded();
    }
    HEADLESS_GAME game;
    std::vector<COURT_ACTOR*> offence, defence;
    CONTROL_RECORD controls[10]{};
    CONTROL_RECORD* saved[10]{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(ScreenGame, AStickAtExactly075AimsNeitherTheScreenNorTheRoll)
{
    COURT_ACTOR* s = offence[0];
    Place(s, 0.0f, 0.0f, 0);
    CONTROL_RECORD& c = ControlOf(s);
    // The heading is a quarter turn away from the facing, so the result tells which of the two was
    // used.
    c.desiredHeading = 16384;
    c.desiredSpeed = 0.75f;
    EXPECT_EQ(Mvs_GetScreenAim(s), 0) << "exactly 0.75: the facing";
    c.desiredSpeed = 0.7501f;
    EXPECT_EQ(Mvs_GetScreenAim(s), 16384);

    // The roll: toward the attacked basket only when beyond 0.75, within 50 degrees, flag 0x1000 clear.
    const ANGLE16 basket = Actor_GetAngleToOffenseBasket(s);
    struct CASE {
        float stick;
        int32_t off;
        uint32_t flags;
        int32_t rolls;
    };
    // 50 degrees is 50 / 360 x 65536 = 9102.2 units, so an offset of 9102 on either side still
    // rolls and 9200, about 50.5 degrees, does not. The last row fails on the flag alone, with the
    // stick full and dead on the basket.
    const CASE cases[] = {{0.75f, 0, 0, 0},    {0.76f, 0, 0, 1},     {0.76f, 9102, 0, 1},
                          {0.76f, 9200, 0, 0}, {0.76f, -9102, 0, 1}, {1.0f, 0, CONTROL_NO_ROLL, 0}};
    for (const CASE& k : cases) {
        c.desiredSpeed = k.stick;
        // The sum can run below 0 or past 65535, and the mask wraps it back to a valid heading.
        c.desiredHeading = static_cast<ANGLE16>((basket + k.off) & 0xFFFF);
        // The whole word is assigned, so a flag from one case does not reach the next.
        c.stateBits = k.flags;
        EXPECT_EQ(Mvs_WantsRoll(s), k.rolls) << k.stick << " " << k.off << " " << k.flags;
    }
}

TEST_F(ScreenGame, TheScreenedOpponentIsTheNearestInTheAimConeWithin198Centimetres)
{
    COURT_ACTOR* s = offence[0];
    Place(s, 0.0f, 0.0f, 0);
    // 198.12 is a distance: a defender 190 cm ahead is screened (read as a squared distance no one
    // beyond 14 cm would be).
    Place(defence[0], 0.0f, 190.0f, 32768);
    EXPECT_EQ(Mvs_FindScreenTarget(s, 0), defence[0]);
    Place(defence[0], 0.0f, 198.2f, 32768);
    EXPECT_EQ(Mvs_FindScreenTarget(s, 0), nullptr) << "beyond 198.12";
    // Outside 45 degrees of the aim he does not count; a nearer one inside does.
    Place(defence[0], 100.0f, 90.0f, 0);  // about 48 degrees off
    // He is about 134.5 cm away, well within range, so the angle alone rules him out.
    EXPECT_EQ(Mvs_FindScreenTarget(s, 0), nullptr);
    Place(defence[1], 60.0f, 150.0f, 0);
    Place(defence[2], -20.0f, 120.0f, 0);
    // defence[2] is about 122 cm away and 9 degrees off the aim, defence[1] about 162 cm and 22
    // degrees. defence[0] is nearer than defence[1] but still lies outside the cone.
    EXPECT_EQ(Mvs_FindScreenTarget(s, 0), defence[2]);
    // Seen from +x, defence[0] is about 42 degrees off and falls inside the cone, while defence[1]
    // is about 68 degrees off and drops out. The same placement thus gives another answer for
    // another aim.
    EXPECT_EQ(Mvs_FindScreenTarget(s, 16384), defence[0]) << "aimed along +x";

    // The spot lies 100.584 cm from the screened player toward the screener; without one it lies
    // 45.72 cm ahead (91.44 for the ball holder).
    VECTOR4 spot{};
    int32_t heading = 0;
    EXPECT_EQ(Mvs_GetScreenTargetSpot(s, &spot, &heading), defence[2]);
    // Measured from defence[2] at (-20, 120), the player the spot belongs to.
    const float d = std::sqrt((spot.x + 20.0f) * (spot.x + 20.0f) + (spot.z - 120.0f) * (spot.z - 120.0f));
    EXPECT_NEAR(d, 100.584f, 0.01f);
    // The distance alone would also fit a spot behind the defender. Being closer to the origin
    // than he is puts it on the screener's side.
    EXPECT_LT(spot.x * spot.x + spot.z * spot.z, 20.0f * 20.0f + 120.0f * 120.0f);
    // The three who were placed near the screener leave his range; the other two defenders are
    // still out on the sideline.
    for (int32_t i = 0; i < 3; ++i) Place(defence[i], 600.0f, 600.0f + 100.0f * i, 0);
    EXPECT_EQ(Mvs_GetScreenTargetSpot(s, &spot, &heading), nullptr);
    EXPECT_NEAR(spot.z, 45.72f, 0.01f);
    // Holding the ball doubles the distance ahead. The screener faces 0 with his stick at rest, so
    // the whole offset shows in z.
    Ball_AttachToPlayer(Ball_GetGameBall(), s);
    Mvs_GetScreenTargetSpot(s, &spot, &heading);
    EXPECT_NEAR(spot.z, 91.44f, 0.01f);
}

TEST_F(ScreenGame, TheScreenTakesTheRowNearestTheSpotAndRollsOrReportsDone)
{
    COURT_ACTOR* s = offence[0];
    Place(s, 0.0f, 0.0f, 0);
    Place(defence[0], 0.0f, 180.0f, 32768);
    // The start reports 1 even though no screen follows, so the return value does not tell whether
    // he is screening; the current move does.
    EXPECT_EQ(Mvs_StartMoveWithParams(s, &MoveDesc_ScreenDispatch, nullptr), 1);
    EXPECT_TRUE(Standing(s)) << "no rows: the stand";
    // With the stick at rest the aim is his facing, so he must face 0 again for the defender
    // straight ahead to be found.
    Anm_SetActorFacing(s, 0);  // the stand turned him to the ball in its holder's hand

    // Rows carrying the screener 30, 70 and 300 cm forward: the spot is about 79 cm ahead.
    Mvs_GetScreenRow(0)->clip = Clip(30.0f);
    Mvs_GetScreenRow(1)->clip = Clip(70.0f);
    Mvs_GetScreenRow(2)->clip = Clip(300.0f);
    // The rows are prepared after their clips are set and before one is chosen; OnlyRow keeps the
    // same order.
    Mvs_PrepareScreenRows();
    VECTOR4 spot{};
    int32_t heading = 0;
    ASSERT_EQ(Mvs_GetScreenTargetSpot(s, &spot, &heading), defence[0]);
    // The spot is 180 - 100.584 = 79.4 cm ahead. Row 0 ends 49.4 cm short of it and row 1 only 9.4
    // cm short, so row 1 wins.
    EXPECT_EQ(Mvs_ChooseScreen(s, &spot, heading), 1) << "300 cm lies beyond the 213.36 cm reach";
    s->moveState->lock |= MOVE_LOCK_LOCKED;
    EXPECT_EQ(Mvs_ChooseScreen(s, &spot, heading), -1) << "locked and not screening";
    s->moveState->lock &= ~MOVE_LOCK_LOCKED;

    Mvs_StartMoveWithParams(s, &MoveDesc_ScreenDispatch, nullptr);
    ASSERT_EQ(s->moveState->current, &MoveDesc_Screen);
    VECTOR4 at{};
    float time = 0.0f;
    ASSERT_EQ(Mvs_GetScreenSpot(s, &at, &time), 1);
    EXPECT_NEAR(at.z, 180.0f - 100.584f, 0.01f);
    // The time given is the clock reading at the start of the screen, still 10 s because the test
    // has not moved the clock.
    EXPECT_EQ(time, 10.0f);
    EXPECT_EQ(Mvs_GetScreenDone(s), 0);

    // The token without the stick: done, and a second token changes nothing.
    Mvs_ScreenToken(s);
    Mvs_ScreenToken(s);
    EXPECT_EQ(Mvs_GetScreenDone(s), 1);

    // The stick toward the basket at the clip's end: the roll, locked, with a roll clip.
    for (int32_t p = 0; p < ROLL_PAIRS; ++p)
        for (int32_t side = 0; side < 2; ++side) Mvs_SetRollClip(p, side, Clip(100.0f));
    // Roll clips now fill both sides of each pair, so the roll cannot fail for want of a clip,
    // whichever one the basket's direction selects.
    ControlOf(s).desiredSpeed = 1.0f;
    ControlOf(s).desiredHeading = Actor_GetAngleToOffenseBasket(s);
    Mvs_ScreenAnimationOverFunction(s);
    EXPECT_EQ(s->moveState->current, &MoveDesc_Roll);
    EXPECT_NE(s->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    // The same query gave 1 a moment ago. It answers for the current move, so a caller must read
    // it before the roll replaces the screen.
    EXPECT_EQ(Mvs_GetScreenDone(s), 0) << "only the screen move answers";
}

// The channel-0 script a contest started (its name-table row), or -1.
int32_t ContestScriptOf(COURT_ACTOR* a)
{
    // Works back from the hash of the script on channel 0 to the row whose name entry has that
    // hash. A missing channel or name entry counts as no match and ends in -1.
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    for (int32_t row : {CONTEST_SCRIPT_HANDS_UP, CONTEST_SCRIPT_CUTOFF_L, CONTEST_SCRIPT_CUTOFF_R}) {
        const ANIM_NAME_ENTRY* e = Anm_GetScriptNameEntry(row);
        if (c != nullptr && e != nullptr && c->scriptHash == e->hash) return row;
    }
    return -1;
}

TEST_F(ScreenGame, AContestInAVariantOtherThan0To2EndsAtOnce)
{
    COURT_ACTOR* d = defence[0];
    COURT_ACTOR* h = offence[0];
    Place(h, 0.0f, 0.0f, 0);
    Place(d, 0.0f, 150.0f, 32768);
    Ball_AttachToPlayer(Ball_GetGameBall(), h);
    ASSERT_NE(Anm_GetScriptNameEntry(CONTEST_SCRIPT_HANDS_UP), nullptr);
    for (int32_t v : {3, -1, 7}) {
        // Clearing the channels keeps a script started earlier from being taken for this pass's
        // result.
        Anm_InitChannels();
        d->moveState->lock &= ~MOVE_LOCK_LOCKED;
        // A variant out of range still returns 1, because the player has been given a move: the
        // stand, unlocked and without a contest script.
        EXPECT_EQ(Mvs_StartContest(d, h, v), 1);
        EXPECT_TRUE(Standing(d)) << v;
        EXPECT_EQ(d->moveState->lock & MOVE_LOCK_LOCKED, 0u);
        EXPECT_EQ(ContestScriptOf(d), -1) << "no contest script";
    }
    // The rows are written as numbers, indexed by variant, so a change to the CONTEST_SCRIPT_
    // constants shows up here instead of passing unnoticed.
    const int32_t scripts[CONTEST_VARIANTS] = {277, 280, 281};
    for (int32_t v = 0; v < CONTEST_VARIANTS; ++v) {
        Anm_InitChannels();
        d->moveState->lock &= ~MOVE_LOCK_LOCKED;
        EXPECT_EQ(Mvs_StartContest(d, h, v), 1);
        EXPECT_EQ(ContestScriptOf(d), scripts[v]) << v;
    }
}

TEST_F(ScreenGame, AUserDefenderOnTheHoldersMatchupContestsWithTheStickWhileTheBallIsLive)
{
    COURT_ACTOR* d = defence[0];
    COURT_ACTOR* h = offence[0];
    Place(h, 0.0f, 0.0f, 0);
    Place(d, 0.0f, 100.0f, 32768);
    Ball_AttachToPlayer(Ball_GetGameBall(), h);
    // The contest input is read against the holder the defender is matched with, so the matchup is
    // set before the cases run.
    Defense_SetMatchup(d, h);
    CONTROL_RECORD& c = ControlOf(d);
    const ANGLE16 toHolder = Actor_GetAngleToActor(d, h);
    struct CASE {
        int32_t user;
        float stick;
        int32_t off;
        int32_t variant;
    };
    // The stick counts from 0.9 inclusive. An offset of 5000 units is about 27 degrees and picks
    // the cutoff for its sign, 1 for positive and 2 for negative; 9200 is about 50 degrees and too
    // wide. The last case has a perfect stick but a computer player.
    const CASE cases[] = {{1, 0.9f, 0, 0},     {1, 0.89f, 0, CONTEST_NONE}, {1, 1.0f, 5000, 1},
                          {1, 1.0f, -5000, 2}, {1, 1.0f, 9200, CONTEST_NONE}, {0, 1.0f, 0, CONTEST_NONE}};
    for (const CASE& k : cases) {
        c.controllerIndex = k.user ? 0 : -1;
        c.desiredSpeed = k.stick;
        c.desiredHeading = static_cast<ANGLE16>((toHolder + k.off) & 0xFFFF);
        EXPECT_EQ(Mvs_GetContestInput(d, h), k.variant) << k.user << " " << k.stick << " " << k.off;
    }
    // Beyond arm's reach of the holder the stick toward him runs the defender at him: a contest
    // there stood him still, hands up, for as long as the stick was held.
    c.controllerIndex = 0;
    c.desiredSpeed = 1.0f;
    // Both distances are refused while the 100 cm used above is accepted, so the limit of his
    // reach lies between 100 and 130 cm.
    for (const float away : {130.0f, 450.0f}) {
        Place(d, 0.0f, away, 32768);
        c.desiredHeading = Actor_GetAngleToActor(d, h);
        EXPECT_EQ(Mvs_GetContestInput(d, h), CONTEST_NONE) << away << " cm from the holder";
    }
    Place(d, 0.0f, 100.0f, 32768);
    c.controllerIndex = 0;
    c.desiredSpeed = 1.0f;
    c.desiredHeading = toHolder;
    // Outside live play the frame runs no contest.
    Anm_InitChannels();
    // User, stick, matchup and distance would all allow a contest now, so the phase is what holds
    // it back; with live play restored the same input starts one.
    Game_SetPhase(PHASE_DEAD_BALL);
    Mvs_UpdatePlayers();
    EXPECT_EQ(ContestScriptOf(d), -1);
    Game_SetPhase(PHASE_LIVE);
    Mvs_UpdateContests();
    EXPECT_EQ(ContestScriptOf(d), CONTEST_SCRIPT_HANDS_UP);

    // The contest running (its script held): over by the flags, or by the stick after 0.4 s.
    d->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartContest(d, h, 0);
    // The current move is set by hand so that the checks below look at a running contest, whatever
    // the start left him in.
    d->moveState->current = &MoveDesc_Contest;
    EXPECT_EQ(Mvs_IsContestOver(d), 0);
    c.desiredSpeed = 0.5f;
    // A weak stick is tolerated until 0.4 s, and that instant already counts as over. With the
    // stick full again the same time in the move does not end it.
    d->moveState->timeInMove = 0.39f;
    EXPECT_EQ(Mvs_IsContestOver(d), 0);
    d->moveState->timeInMove = 0.4f;
    EXPECT_EQ(Mvs_IsContestOver(d), 1);
    c.desiredSpeed = 1.0f;
    EXPECT_EQ(Mvs_IsContestOver(d), 0);
    // The holder is now 190 cm away, though the stick still points straight at him, so distance
    // alone ends the contest.
    Place(h, 0.0f, -90.0f, 0);
    EXPECT_EQ(Mvs_IsContestOver(d), 1) << "the holder has stepped out of his reach: his legs follow the stick";
    Place(h, 0.0f, 0.0f, 0);
    EXPECT_EQ(Mvs_IsContestOver(d), 0);
    c.stateBits = CONTROL_CONTEST_END;
    EXPECT_EQ(Mvs_IsContestOver(d), 1) << "the control flag ends it at once";
    // The flag is cleared again so that the next check depends on the ball and not on the control.
    c.stateBits = 0;
    Ball_Release(Ball_GetGameBall(), 3);
    EXPECT_EQ(Mvs_IsContestOver(d), 1) << "the ball has gone";
    // The checks before this only ask whether the contest is over; the update acts on the answer
    // and puts him back in the stand.
    Mvs_ContestUpdateFunction(d);
    EXPECT_TRUE(Standing(d));
}

TEST_F(ScreenGame, TheStopEasesTheClipRateOutsideLivePlay)
{
    COURT_ACTOR* a = offence[0];
    Place(a, 0.0f, 0.0f, 0);
    // The class follows the signed angle: 0 for straight ahead, 1 for about 44 degrees positive
    // and 2 for the same angle negative.
    EXPECT_EQ(Mvs_GetStopClass(a, 0), 0);
    EXPECT_EQ(Mvs_GetStopClass(a, 8000), 1);
    EXPECT_EQ(Mvs_GetStopClass(a, -8000), 2);
    const VECTOR4 point{0.0f, 0.0f, 200.0f, 1.0f};
    EXPECT_EQ(Mvs_StartStop(a, 0, &point), 0) << "no clip";
    STOP_ROW* row = Mvs_GetStopRow(0);
    ASSERT_NE(row, nullptr);
    // The class count is one past the last valid row and yields null, not a neighbouring row.
    EXPECT_EQ(Mvs_GetStopRow(STOP_CLASSES), nullptr);
    row->clip = Clip(50.0f);
    a->moveState->lock |= MOVE_LOCK_LOCKED;
    EXPECT_EQ(Mvs_StartStop(a, 0, &point), 0) << "locked";
    a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    // The easing has to be observed outside live play, since the update in live play leaves the
    // stop for the stand, as the end of this test shows.
    Game_SetPhase(PHASE_FREE_THROWS);
    ASSERT_EQ(Mvs_StartStop(a, 0, &point), 1);
    ASSERT_EQ(a->moveState->current, &MoveDesc_Stop);
    ANM_CLIP_SLOT* slot = a->instance->slotA;
    ASSERT_NE(slot, nullptr);
    // The clip time is written directly to place him on the ramp. The rate runs from 1 to
    // targetRate by smoothstep: at x = 0.5, x^2 (3 - 2x) = 0.25 x 2 = 0.5, halfway between the
    // two.
    slot->time = row->ramp * 0.5f;
    Mvs_StopUpdateFunction(a);
    EXPECT_NEAR(slot->rate, 1.0f + (row->targetRate - 1.0f) * 0.5f, 1e-5f) << "smoothstep is a half at half the ramp";
    // Past the end of the ramp the curve must hold at 1, or the rate would overshoot its target.
    slot->time = row->ramp * 2.0f;
    Mvs_StopUpdateFunction(a);
    EXPECT_NEAR(slot->rate, row->targetRate, 1e-6f);
    Game_SetPhase(PHASE_LIVE);
    Mvs_StopUpdateFunction(a);
    EXPECT_TRUE(Standing(a)) << "live play stands";
}

TEST_F(ScreenGame, TheReboundLungeStartsAFifthOfASecondBeforeTheBallComesDown)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    BALL_BODY body{};
    // The game's body pointer is kept because the replacement lives on this function's stack; it
    // goes back at the end of the test.
    BALL_BODY* kept = ball->physics;
    ball->physics = &body;
    Ball_Release(ball, 3);
    ball->releaseTime = 9.0f;
    ball->physics->position = VECTOR4{0.0f, 400.0f, 1000.0f, 1.0f};
    ball->physics->velocity = VECTOR4{100.0f, 487.68f, 0.0f, 0.0f};
    // 400 + 487.68 t - 487.68 t^2 = 274.32 cm: t = (1 + sqrt(1 + 4 x 125.68 / 487.68)) / 2.
    const float expected = 0.5f * (1.0f + std::sqrt(1.0f + 4.0f * 125.68f / 487.68f));
    // The equation gives about 1.2125 s. Its other root is negative, so the larger one is the
    // moment the ball comes down through the height.
    EXPECT_NEAR(Mvs_PredictReboundTime(ball, 274.32f), expected, 1e-4f);
    // The ball peaks at t = 0.5 s, at 400 + 487.68 x 0.25 = 521.92 cm, so 1000 cm has no solution.
    // A negative time is the answer for that and for a null ball.
    EXPECT_LT(Mvs_PredictReboundTime(ball, 1000.0f), 0.0f) << "never that high";
    EXPECT_LT(Mvs_PredictReboundTime(nullptr, 0.0f), 0.0f);

    COURT_ACTOR* near = offence[0];
    // He stands where the ball will come down: it drifts 100 cm/s along x for 1.2125 s, so x is
    // about 121 cm and z stays 1000.
    Place(near, 100.0f * expected, 1000.0f, 0);
    Mvs_UpdateRebounds();
    const REBOUND_PLAN* plan = Mvs_GetReboundPlan();
    ASSERT_EQ(plan->planned, 1);
    // Copied by value, because plan points at the live record and the second shot overwrites its
    // lungeTime.
    const float when = plan->lungeTime;
    // That is about 10 + 1.2125 - 0.2 = 11.0125 s.
    EXPECT_NEAR(when, 10.0f + expected - 0.2f, 1e-4f);
    EXPECT_NEAR(plan->point.x, 100.0f * expected, 1e-3f);
    EXPECT_EQ(plan->fired, 0) << "not yet";
    Now(when - 0.01f);
    Mvs_UpdateRebounds();
    EXPECT_EQ(plan->fired, 0);
    // The lunge fires on the update whose clock equals lungeTime; 0.01 s earlier it must not.
    Now(when);
    Mvs_UpdateRebounds();
    EXPECT_EQ(plan->fired, 1);
    EXPECT_EQ(plan->lungers[near->team->sideIndex], near) << "the computer player at the point";
    EXPECT_EQ(plan->lungers[1 - near->team->sideIndex], nullptr) << "nobody of the other side near it";
    // A new shot plans again.
    ball->releaseTime = 11.0f;
    Mvs_UpdateRebounds();
    EXPECT_EQ(plan->fired, 0);
    // A changed releaseTime is what marks the new shot. The body has not moved, so the fall takes
    // as long as before, now counted from the clock at when: about 12.025 s.
    EXPECT_NEAR(plan->lungeTime, when + expected - 0.2f, 1e-3f);
    ball->physics = kept;
}

TEST_F(ScreenGame, APlayerSealingAnUnlockedOpponentAwayFromThePointHoldsHisPlace)
{
    COURT_ACTOR* a = offence[0];
    const VECTOR4 point{0.0f, 0.0f, 1000.0f, 1.0f};
    Place(a, 0.0f, 900.0f, 0);
    EXPECT_EQ(Mvs_CheckBoxOut(a, &point), 0) << "nobody near";
    Place(defence[0], 0.0f, 700.0f, 0);  // 200 cm away, farther from the point
    // The opponent is 300 cm from the point and the player 100 cm, so the player is between them
    // and within range.
    EXPECT_EQ(Mvs_CheckBoxOut(a, &point), 1);
    defence[0]->moveState->lock |= MOVE_LOCK_LOCKED;
    EXPECT_EQ(Mvs_CheckBoxOut(a, &point), 0) << "a locked opponent";
    defence[0]->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Place(defence[0], 0.0f, 650.0f, 0);  // 250 cm: beyond 243.84
    EXPECT_EQ(Mvs_CheckBoxOut(a, &point), 0);
    // At 50 cm he is well within range, so it is his place nearer the point that makes the seal
    // fail.
    Place(defence[0], 0.0f, 950.0f, 0);  // nearer the point than he is
    EXPECT_EQ(Mvs_CheckBoxOut(a, &point), 0);
}

}  // namespace

namespace {

// Adds a loose ball and one lunger to the screen fixture. The ball's body and the lunger's contact
// record are swapped for fixture members, so the tests can set the flight and read what the lunge
// arms.
class LungeGame : public ScreenGame {
protected:
    void SetUp() override
    {
        // The base setup comes first, since it starts the game and fills the offence list used
        // below.
        ScreenGame::SetUp();
        ball = Ball_GetGameBall();
        kept = ball->physics;
        ball->physics = &body;
        Ball_Release(ball, 7);
        lunger = offence[0];
        keptContact = lunger->contact;
        lunger->contact = &contact;
        Place(lunger, 0.0f, 0.0f, 0);
        // The ball starts 120 cm in front of him and comes toward him at 50 cm/s, so after the
        // half second to the clip's token it is about 95 cm ahead.
        BallBodyFixture_Place(&body, VECTOR4{0.0f, 100.0f, 120.0f, 1.0f}, VECTOR4{0.0f, 0.0f, -50.0f, 0.0f});
    }
    void TearDown() override
    {
        // The borrowed pointers go back before the base teardown stops the game, which should not
        // be left holding fixture memory.
        ball->physics = kept;
        lunger->contact = keptContact;
        ScreenGame::TearDown();
    }
    // Every group's row r (only) holds a clip whose hands meet the ball half a second in.
    void OnlyRow(int32_t r)
    {
        // Rows filled by an earlier call are emptied, but their clips stay in clips, so a lunge
        // still playing one does not lose its memory.
        Mvs_ClearScreenClips();
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, 60.0f);
        c.tokens = {{LUNGE_TOKEN, 0.5f, {}}};
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        const ANM_CLIP* clip = clips.back()->Loaded();
        // The row is filled in each group because the group is chosen from the situation, and the
        // test wants to fix the row alone.
        for (int32_t g = 0; g < LUNGE_GROUPS; ++g) Mvs_GetLungeRow(g, r)->normal = clip;
        Mvs_PrepareScreenRows();
    }
    BALL_RECORD* ball = nullptr;
    BALL_BODY body{};
    BALL_BODY* kept = nullptr;
    COURT_ACTOR* lunger = nullptr;
    CONTACT_RECORD contact{};
    CONTACT_RECORD* keptContact = nullptr;
};

TEST_F(LungeGame, TheLungePlaysTheChosenRowArmsItsTouchAndHandsOverWithoutOne)
{
    // Group and row are each tested at one past their last index, and both give null.
    EXPECT_EQ(Mvs_GetLungeRow(LUNGE_GROUPS, 0), nullptr);
    EXPECT_EQ(Mvs_GetLungeRow(0, LUNGE_GROUP_ROWS), nullptr);
    AIR_MOVE_CHOICE choice{};
    EXPECT_EQ(Mvs_ChooseLunge(lunger, &choice), -1) << "no rows";
    // A failed choice also leaves the row null, so a caller can test either result.
    EXPECT_EQ(choice.row, nullptr);
    Mvs_StartMoveWithParams(lunger, &MoveDesc_Lunge, nullptr);
    EXPECT_TRUE(Standing(lunger)) << "no row: handed over";

    OnlyRow(0);
    const int32_t group = Mvs_ChooseLunge(lunger, &choice);
    ASSERT_GE(group, 0);
    EXPECT_EQ(choice.row, Mvs_GetLungeRow(group, 0));
    // Started as another move's hand-over (the steal dispatcher calls the start directly).
    lunger->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_LungeStartFunction(lunger);
    ASSERT_EQ(lunger->moveState->current, &MoveDesc_Lunge);
    // Called directly, the start function itself has to set the current move and the lock, without
    // help from Mvs_StartMoveWithParams.
    EXPECT_NE(lunger->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    ASSERT_NE(lunger->contact, nullptr);
    EXPECT_EQ(lunger->contact->touchCallback, &Mvs_LungeTouchCallback);
    EXPECT_NE(lunger->contact->jointMask, 0u);
    Mvs_LungeUpdateFunction(lunger);
    // Ending disarms it.
    lunger->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(lunger, &MoveDesc_Stand);
    // Leaving the lunge must clear the callback, or a later touch of the ball would still be
    // handled as a lunge.
    EXPECT_EQ(lunger->contact->touchCallback, nullptr);
}

TEST_F(LungeGame, AGrabRowTakesTheBallInLivePlayAndAnyOtherKnocksItOn)
{
    OnlyRow(0);
    Mvs_StartMoveWithParams(lunger, &MoveDesc_Lunge, nullptr);
    ASSERT_EQ(lunger->moveState->current, &MoveDesc_Lunge);
    Game_SetPhase(PHASE_DEAD_BALL);
    // A touch outside live play returns 0 and leaves the ball without a holder, though the lunge
    // is running.
    EXPECT_EQ(Mvs_LungeTouchCallback(lunger, ball), 0) << "only in live play";
    EXPECT_EQ(ball->holder, nullptr);
    Game_SetPhase(PHASE_LIVE);
    StandIn_ClearLog();
    RUMBLE_PROBE felt(lunger);
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    EXPECT_EQ(Mvs_LungeTouchCallback(lunger, ball), 1);
    EXPECT_EQ(ball->holder, lunger);
    EXPECT_TRUE(felt.Holds(10)) << "the pick-up's vibration and the lunge's own, preset 10 on the lunger";
    EXPECT_EQ(CatchCuesPlaying(), 1) << "the grab is reported as a pick-up";

    // The grab left the ball in his hand and the first lunge left him locked; both are undone so
    // that the second lunge starts from a loose ball.
    Ball_Release(ball, 7);
    lunger->moveState->lock &= ~MOVE_LOCK_LOCKED;
    OnlyRow(3);
    Mvs_StartMoveWithParams(lunger, &MoveDesc_Lunge, nullptr);
    ASSERT_EQ(lunger->moveState->current, &MoveDesc_Lunge);
    StandIn_ClearLog();
    // The touch counts as handled for row 3 as well, so the return value does not tell a grab from
    // a knock; the ball's holder does.
    EXPECT_EQ(Mvs_LungeTouchCallback(lunger, ball), 1);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_TRUE(BallBodyFixture_HandSpin(ball->physics)) << "knocked on off the hand";
}

}  // namespace
