/*
 * Checks the lock-on between a defender and the ball handler at two levels. The first fixture
 * builds two rated players by hand and calls the single steps: table offsets, engaging, stick
 * flicks, the meter and the resets. The second starts a headless game and drives the whole state
 * machine through its update, with scripted button states and defender positions. Both work on
 * lock-on records that are looked up from the actor and live outside the fixtures, so each test
 * begins and ends by resetting them.
 */
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/pad.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include <cmath>
#include <limits>

#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestate.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/support/defence_setup.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/support/headless_game.h"

namespace {

// A player with a game record whose ratings the test sets (slot 6 the tier, slot 10 the stance).
struct RATED_ACTOR {
    TEST_ACTOR t;
    PLAYER_RECORD roster{};
    PLAYER_GAME_RECORD game{};
    RATED_ACTOR(int32_t slot, int32_t rating10, int32_t rating6 = 60)
    {
        // The two records point at each other and the actor's owner points at the roster record,
        // all inside this same object. A copy would still point into the one it was made from, so
        // build these in place.
        roster.gameRecord = &game;
        game.rosterPlayer = &roster;
        game.ratingCache[10] = rating10;
        game.ratingCache[6] = rating6;
        t.actor.owner = reinterpret_cast<intptr_t>(&roster);
        // The lock-on record is found through this slot. Two actors in one test need different
        // slots, and -1 means no record at all.
        t.player.slot = slot;
    }
    COURT_ACTOR* A() { return &t.actor; }
    void At(float x, float z) { t.motion.current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
};

class LockOnRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        PadScript_Install();
        GameSettingsTest_BlankGame();
        // A tenth of a second per frame makes the rates easy to read: 10 a second is 1 per call.
        SetFrameTime(0.1f);
        LockOn_ResetAll();
        // Index 0 puts the defender under a user's pad; -1 stands for the computer.
        defender.t.control.controllerIndex = 0;
    }
    void TearDown() override
    {
        LockOn_ResetAll();
        TimerRoot_Clear();
        StandIn_Reset();
        PadScript_Install();
        GameSettingsTest_BlankGame();
    }
    RATED_ACTOR defender{0, 99};
    RATED_ACTOR handler{1, 50};
};

TEST_F(LockOnRecords, TheSpotOffsetBlendsBetweenTheNearAndFarRows)
{
    struct CASE {
        int32_t depth, side;
        float distance, x, z;
    };
    // The near row applies at 243.84 cm and the far row at 731.52. Halfway, at 487.68, x is (65 +
    // 95) / 2 = 80 and z is (-30 - 40) / 2 = -35. Outside that span the nearer row is used
    // unchanged, and a distance that is not a number must still give a finite offset.
    const CASE cases[] = {
        {1, 0, 243.84f, 65.0f, -30.0f},    {1, 0, 487.68f, 80.0f, -35.0f},  {1, 0, 731.52f, 95.0f, -40.0f},
        {1, 0, 2000.0f, 95.0f, -40.0f},    {2, 1, 100.0f, 0.0f, -85.0f},    {0, 2, 975.36f, -75.0f, 20.0f},
        {0, 1, std::nanf(""), 0.0f, 5.0f}, {7, 9, 100.0f, 0.0f, -35.0f},  // out of range: the centre of the normal row
    };
    for (const CASE& k : cases) {
        const VECTOR4 o = LockOn_GetSpotOffset(k.depth, k.side, k.distance);
        EXPECT_NEAR(o.x, k.x, 1e-3f) << k.depth << "/" << k.side << " at " << k.distance;
        EXPECT_NEAR(o.z, k.z, 1e-3f) << k.depth << "/" << k.side << " at " << k.distance;
    }
}

TEST_F(LockOnRecords, EngagingAtTheHardestLevelWithTheBestRatingStartsTheMeterAt55)
{
    // The meter starts at a base times the difficulty scale. The base runs from 40 at rating
    // factor 0 to 100 at factor 1, and the scale is 1.4 at level 0 and 0.55 at level 4. Here that
    // is 100 x 0.55 = 55; the second half of the test gets 40 x 1.4 = 56.
    GameSettings_GetRecord()->difficulty = 4;
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender.A());
    ASSERT_NE(r, nullptr);
    // A speed other than 0 and an empty matchup are set first, so that the checks below can only
    // pass if engaging changes them.
    defender.t.control.desiredSpeed = 0.8f;
    DefenceSetup_Matchup(defender.A(), nullptr);
    LockOn_Engage(r, &defender.t.control, defender.A(), handler.A(), 0);
    EXPECT_FLOAT_EQ(r->meter, 55.0f);
    EXPECT_EQ(r->state, LOCK_ON_ENGAGED);
    EXPECT_EQ(r->handler, handler.A());
    EXPECT_EQ(r->side, LOCK_ON_SIDE_CENTRE);
    EXPECT_EQ(Actor_HasControlFlag20(defender.A()), 1);
    EXPECT_EQ(defender.t.control.desiredSpeed, 0.0f);
    EXPECT_EQ(Defense_GetMatchup(defender.A()), handler.A()) << "the handler was not his matchup: he is now";
    DefenceSetup_Clear();
    // The easiest level with a rating of 49.5 or less: factor 0.
    GameSettings_GetRecord()->difficulty = 0;
    defender.game.ratingCache[10] = 40;
    LockOn_Engage(r, &defender.t.control, defender.A(), handler.A(), 1);
    EXPECT_FLOAT_EQ(r->meter, 40.0f * 1.4f);
    // A level outside 0-4 reads as the nearest.
    GameSettings_GetRecord()->difficulty = 17;
    EXPECT_FLOAT_EQ(LockOn_GetDifficultyScale(), 0.55f);
}

TEST_F(LockOnRecords, TheGuardSpotTakesTheTableOffsetTurnedTowardTheHandler)
{
    // No side on offence: the +z basket. Handler 487.68 cm out, straight below it.
    handler.At(0.0f, 1272.54f - 487.68f);
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender.A());
    // At 487.68 cm the normal row with side 0 gives x 80 and z -35, the values turned below.
    r->depth = LOCK_ON_DEPTH_NORMAL;
    r->side = 0;
    // The spot straight behind the handler toward the basket: a = 0x8000 (from spot to handler is -z).
    VECTOR4 spot = {0.0f, 0.0f, 1272.54f - 300.0f, 1.0f};
    defender.At(0.0f, 1272.54f - 300.0f);
    // The spot is changed in place. Facing the handler means a half turn here, which negates both
    // parts of the offset: (80, -35) becomes (-80, 35).
    LockOn_AdjustGuardSpot(defender.A(), handler.A(), &spot);
    EXPECT_NEAR(spot.x, -80.0f, 0.05f) << "x across, turned half round";
    EXPECT_NEAR(spot.z, 1272.54f - 300.0f + 35.0f, 0.05f) << "z toward the handler, -35 away from him";
    // Neither locked on nor off the centre: the spot stays.
    r->side = LOCK_ON_SIDE_CENTRE;
    VECTOR4 kept = {10.0f, 0.0f, 20.0f, 1.0f};
    LockOn_AdjustGuardSpot(defender.A(), handler.A(), &kept);
    EXPECT_EQ(kept.x, 10.0f);
    EXPECT_EQ(kept.z, 20.0f);
    EXPECT_EQ(LockOn_GetSideOffset(defender.A(), handler.A()), 0.0f);
    r->side = 2;
    // The side offset is 0.35 of the 80 cm across that the table gives at this distance, so 28 cm.
    EXPECT_NEAR(LockOn_GetSideOffset(defender.A(), handler.A()), 80.0f * 0.35f, 1e-3f);
}

TEST_F(LockOnRecords, AForwardFlickFromTheTightStanceStartsTheStealOnlyOncePerFlick)
{
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender.A());
    LockOn_Engage(r, &defender.t.control, defender.A(), handler.A(), LOCK_ON_DEPTH_TIGHT);
    handler.At(0.0f, 100.0f);  // from the spot at the origin the handler lies at heading 0
    auto Flick = [&](float magnitude, int32_t angle) {
        // Each flick starts from a fresh spot at the origin because the call moves the spot it is
        // given, and the stick angle is judged against the heading from the spot to the handler.
        // With that heading at 0, stick angle 0 points straight at him.
        PadScript_SetStickEverywhere(1, magnitude, angle);
        VECTOR4 spot = {0.0f, 0.0f, 0.0f, 1.0f};
        LockOn_AdjustGuardSpot(defender.A(), handler.A(), &spot);
    };
    // A flick counts only while this is set. It is cleared by a flick and set again when the stick
    // is read below 0.3.
    r->stickReady = 1;
    Flick(0.95f, 1000);
    EXPECT_EQ(defender.t.control.requestedMove, LOCK_ON_STEAL_MODE);
    EXPECT_EQ(r->stickReady, 0);
    // Cleared so that a second start would show; the stick is still out at 0.95 and must not
    // trigger again.
    defender.t.control.requestedMove = 0;
    Flick(0.95f, 1000);
    EXPECT_EQ(defender.t.control.requestedMove, 0) << "the stick has not come back below 0.3";
    Flick(0.5f, 1000);
    EXPECT_EQ(r->stickReady, 0) << "0.5 is not below 0.3";
    Flick(0.29f, 1000);
    EXPECT_EQ(r->stickReady, 1);
    // Backward flicks sag the stance, sideways ones move the side; each sets the shift.
    Flick(0.95f, 0x7000);
    EXPECT_EQ(r->depth, LOCK_ON_DEPTH_NORMAL);
    EXPECT_EQ(r->shifting, 1);
    // Each of these small deflections only rearms the stick, since without one the next flick
    // would be ignored.
    Flick(0.1f, 0);
    // A quarter turn to the negative side moves from the centre, 1, to side 2. The opposite flick
    // goes back one step to the centre, not across to the other side.
    Flick(0.95f, -16384);
    EXPECT_EQ(r->side, 2);
    Flick(0.1f, 0);
    Flick(0.95f, 16384);
    EXPECT_EQ(r->side, 1);
    Flick(0.1f, 0);
    // The limit is strict. Had 0.9 counted, this forward flick at an armed stick would have
    // changed the normal depth.
    Flick(0.9f, 0);
    EXPECT_EQ(r->depth, LOCK_ON_DEPTH_NORMAL) << "0.9 itself is no flick";
}

TEST_F(LockOnRecords, TheMeterFillsAgainstASlowHandlerAndIsBeatenBySeparation)
{
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender.A());
    GameSettings_GetRecord()->difficulty = 1;
    LockOn_Engage(r, &defender.t.control, defender.A(), handler.A(), LOCK_ON_DEPTH_NORMAL);
    const float start = r->meter;  // 100 at level 1 with factor 1
    handler.At(0.0f, 300.0f);
    VECTOR4 spot = {0.0f, 0.0f, 400.0f, 1.0f};
    LockOn_AdjustGuardSpot(defender.A(), handler.A(), &spot);
    EXPECT_NEAR(r->meter, start + 1.0f, 1e-4f) << "+10 a second for a standing handler";
    // Forty more calls at +1 would bring the meter to about 141, well past its maximum of 120, so
    // the exact comparison shows the cap.
    for (int32_t i = 0; i < 40; ++i) LockOn_AdjustGuardSpot(defender.A(), handler.A(), &spot);
    EXPECT_EQ(r->meter, LOCK_ON_METER_MAX);
    // Reach = 120 / 120 x 60.96 + 91.44 + 91.44 = 243.84.
    LockOn_BreakIfBeaten(defender.A(), 243.8f);
    EXPECT_EQ(Actor_HasControlFlag20(defender.A()), 1);
    LockOn_BreakIfBeaten(defender.A(), 243.9f);
    EXPECT_EQ(Actor_HasControlFlag20(defender.A()), 0);
    EXPECT_EQ(r->state, LOCK_ON_IDLE);
    EXPECT_EQ(r->handler, nullptr);
    EXPECT_EQ(r->depth, LOCK_ON_DEPTH_NORMAL);
}

TEST_F(LockOnRecords, ResetsKeepOrClearTheSideAndTheHandler)
{
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender.A());
    // Engaging at the sagging depth gives the final reset a depth to bring back to normal.
    LockOn_Engage(r, &defender.t.control, defender.A(), handler.A(), LOCK_ON_DEPTH_SAGGING);
    r->side = 2;
    // The second argument 1 keeps the side. The flag goes all the same, so what still makes the
    // record active afterwards is the side alone.
    LockOn_Reset(defender.A(), 1);
    EXPECT_EQ(Actor_HasControlFlag20(defender.A()), 0);
    EXPECT_EQ(r->side, 2) << "kept";
    EXPECT_EQ(r->handler, handler.A()) << "off the centre the handler stays";
    EXPECT_EQ(LockOn_IsActive(defender.A()), 1) << "a side off the centre";
    LockOn_Reset(defender.A(), 0);
    EXPECT_EQ(r->side, LOCK_ON_SIDE_CENTRE);
    EXPECT_EQ(r->handler, nullptr);
    EXPECT_EQ(r->depth, LOCK_ON_DEPTH_NORMAL);
    EXPECT_EQ(LockOn_IsActive(defender.A()), 0);
    // An actor without a player slot has no record and answers as reset.
    TEST_ACTOR other;
    other.player.slot = -1;
    EXPECT_EQ(LockOn_GetRecord(&other.actor), nullptr);
    EXPECT_EQ(LockOn_GetDepth(&other.actor), LOCK_ON_DEPTH_NORMAL);
    EXPECT_EQ(LockOn_IsShifting(&other.actor), 0);
    // Nothing is compared after these two calls; with no record behind the actor they only have to
    // return.
    LockOn_Reset(&other.actor, 0);
    LockOn_ResetFor(&other.actor);
}

TEST_F(LockOnRecords, TiersRangesAndChannelFlags)
{
    EXPECT_EQ(Rating_GetTierThreshold(1), 0);
    EXPECT_EQ(Rating_GetTierThreshold(2), 70);
    EXPECT_EQ(Rating_GetTierThreshold(3), 85);
    // The threshold lookup gives tier 3's value for a number outside the tiers, but the membership
    // test below is stricter: tiers 0 and 4 contain nobody, not even a rating of 99.
    EXPECT_EQ(Rating_GetTierThreshold(-4), 85);
    struct CASE {
        int32_t rating, tier, in;
    };
    // Each tier includes its own threshold and ends just before the next one's: 69 is tier 1, 70
    // to 84 tier 2, and 85 upward tier 3.
    const CASE tiers[] = {{69, 1, 1}, {70, 1, 0}, {70, 2, 1}, {84, 2, 1}, {85, 2, 0}, {85, 3, 1}, {99, 4, 0}, {50, 0, 0}};
    for (const CASE& k : tiers) {
        handler.game.ratingCache[6] = k.rating;
        EXPECT_EQ(Rating_IsInTier(handler.A(), k.tier, 0, 0), k.in) << k.rating << " tier " << k.tier;
        EXPECT_EQ(Rating_IsTier3(handler.A()), k.rating > 84 ? 1 : 0);
    }
    TEST_ACTOR bare;
    EXPECT_EQ(Rating_IsInTier(&bare.actor, 1, 0, 0), 0) << "no game record";
    // A modulo of 0 or less draws nothing; n = 0 always draws 0.
    Rand_GlobalSeed(3);
    // The draw is taken modulo n + 1, so -1 gives a modulo of 0. The second call's range contains
    // 0 and still answers 0, which shows that no number was drawn, not that one fell outside.
    EXPECT_EQ(Rand_InRange(nullptr, -1, 0, 100), 0);
    EXPECT_EQ(Rand_InRange(nullptr, -7, -100, 100), 0);
    EXPECT_EQ(Rand_InRange(nullptr, 0, 0, 0), 1);
    int32_t hits = 0;
    // With n = 9 the draw is 0 to 9 and five of the ten values lie in 0..4, so about 500 hits are
    // expected. The standard deviation is near 16, which makes 80 a wide margin, and the seed
    // above makes the run repeatable.
    for (int32_t i = 0; i < 1000; ++i) hits += Rand_InRange(nullptr, 9, 0, 4);
    EXPECT_NEAR(hits, 500, 80);
    EXPECT_EQ(Anm_IsChannelFlag1000(nullptr), 0);
    EXPECT_EQ(Anm_IsChannelFlag10000(&bare.actor), 0) << "no channel runs a script";
}

// ---- The state machine in a game ----

class LockOnGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        GAME_STATE* g = Game_GetState();
        ASSERT_NE(g->offence, nullptr);
        ASSERT_NE(g->defence, nullptr);
        handler = g->offence->onCourt;
        defender = g->defence->onCourt;
        // Both players get control records owned by the fixture. TearDown takes them off again
        // before the game stops, so the game is not left with pointers into a destroyed fixture.
        handler->control = &handlerControl;
        defender->control = &defenderControl;
        handlerControl.controllerIndex = -1;
        defenderControl.controllerIndex = 0;
        // Holding the ball is what makes this player the handler the update looks for; a later
        // test releases it to take the handler away.
        Ball_AttachToPlayer(Ball_GetGameBall(), handler);
        LockOn_ResetAll();
        TimerRoot_Advance(0.1f);
    }
    void TearDown() override
    {
        LockOn_ResetAll();
        handler->control = nullptr;
        defender->control = nullptr;
        game.Stop();
        StandIn_Reset();
        PadScript_Install();
        GameSettingsTest_BlankGame();
    }
    // The defender d cm beside the base spot, across the handler's line to the basket.
    void PlaceBeside(float d)
    {
        // The handler has to be placed first because the base spot is worked out from where he
        // stands. The defender is then exactly d cm from it, since only x is shifted.
        Motion_PlaceActor(handler, 1, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * 600.0f);
        const VECTOR4 base = LockOn_GetBaseSpot(handler, 0.0f);
        Motion_PlaceActor(defender, 1, base.x + d, base.z);
    }
    HEADLESS_GAME game;
    COURT_ACTOR* handler = nullptr;
    COURT_ACTOR* defender = nullptr;
    CONTROL_RECORD handlerControl{};
    CONTROL_RECORD defenderControl{};
};

TEST_F(LockOnGame, ANearDefenderStaysNearUntilPast335Centimetres)
{
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    ASSERT_NE(r, nullptr);
    // The button stays down throughout, because being close with the button up leads to the
    // in-range state instead.
    PadScript_SetActionEverywhere(0, true);
    r->state = LOCK_ON_FAR;
    PlaceBeside(300.0f);
    LockOn_Update(defender);
    EXPECT_EQ(r->state, LOCK_ON_NEAR) << "below 304.8";
    // 330 lies between the limit for coming near, 304.8, and the one for leaving, just past 335.
    // The state in this band depends on where it came from, so small movements do not flip it back
    // and forth.
    PlaceBeside(330.0f);
    LockOn_Update(defender);
    EXPECT_EQ(r->state, LOCK_ON_NEAR);
    EXPECT_NEAR(r->distanceToBase, 330.0f, 0.01f);
    EXPECT_GT(r->stateTime, 0.0f) << "the state kept: its time grows";
    PlaceBeside(335.5f);
    LockOn_Update(defender);
    EXPECT_EQ(r->state, LOCK_ON_FAR);
    // A change of state starts its time again from 0.
    EXPECT_EQ(r->stateTime, 0.0f);
}

TEST_F(LockOnGame, ReleasingNearTheSpotThenPressingEngagesUntilTheButtonGoes)
{
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    r->state = LOCK_ON_NEAR;
    PlaceBeside(5.0f);
    LockOn_Update(defender);
    EXPECT_EQ(r->state, LOCK_ON_IN_RANGE) << "within reach with the button up";
    // The button was up during the previous update, which armed the in-range state; going down now
    // is what engages.
    PadScript_SetActionEverywhere(0, true, true);
    LockOn_Update(defender);
    EXPECT_EQ(r->state, LOCK_ON_ENGAGED);
    EXPECT_EQ(Actor_HasControlFlag20(defender), 1);
    EXPECT_EQ(r->depth, 1) << "the base spot was nearest";
    // A further update with the button still down must hold the lock, not start or drop it anew.
    LockOn_Update(defender);
    EXPECT_EQ(r->state, LOCK_ON_ENGAGED);
    PadScript_SetActionEverywhere(0, false);
    LockOn_Update(defender);
    EXPECT_EQ(r->state, LOCK_ON_IDLE);
    EXPECT_EQ(Actor_HasControlFlag20(defender), 0);
    // A computer defender is reset with his side kept; without a handler a user's side goes.
    r->side = 2;
    defenderControl.controllerIndex = -1;
    LockOn_Update(defender);
    EXPECT_EQ(r->side, 2);
    defenderControl.controllerIndex = 0;
    Ball_Release(Ball_GetGameBall(), 0);
    LockOn_Update(defender);
    EXPECT_EQ(r->side, LOCK_ON_SIDE_CENTRE);
}

}  // namespace
