/*
 * Exercises the per-slot motion state of a basketball player: state changes, turning, script
 * switches, stick sectors, walk targets and the locomotion table. Most tests share a fixture that
 * builds one bare actor in slot 2 and keeps a pointer to its live record, so a test writes inputs
 * into the record, actor or globals, makes a call and reads the same record back. Game phase,
 * animation channels, settings and pad script are process-wide, so they are reset around the
 * fixture's tests. The table and band tests need no actor, and the closing test starts a whole
 * headless game because it searches real opponents.
 */
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/standmove.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include <cmath>

#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/actor_fixture.h"
#include "common/code/gamemodes/leaguemode.h"
#include "tests/support/league_teams.h"

namespace {

// Holds one hand-built actor and `r`, the record the motion module keeps for its slot. `r` points
// at module storage rather than a copy, so values written through it are what the next motion call
// reads.
class PlayerMotion : public ::testing::Test {
protected:
    // The slot number must be set before the lookup, because the record is found by slot and
    // player kind. The fatal assertion keeps the test body from running with a null `r`.
    void SetUp() override
    {
        StandIn_Reset();
        PadScript_Install();
        GameMode_Reset();
        GameSettingsTest_BlankGame();
        SetFrameTime(0.1f);
        PlayerMotion_Init();
        Anm_InitChannels();  // other tests' moves may leave scripts on the slot's channels
        t.player.slot = 2;
        r = PlayerMotion_GetSlot(&t.actor);
        ASSERT_NE(r, nullptr);
    }
    // Runs after each fixture test and undoes the global changes a test may make, such as the live
    // phase, game type or pad stick, so that the next test starts from a blank game.
    void TearDown() override
    {
        Game_GetState()->phase = PHASE_NONE;
        TimerRoot_Clear();
        StandIn_Reset();
        PadScript_Install();
        GameMode_Reset();
        GameSettingsTest_BlankGame();
    }
    TEST_ACTOR t;
    PLAYER_MOTION_STATE* r = nullptr;
};

TEST_F(PlayerMotion, EachOnCourtSlotHasItsRecordAndNothingElseHasOne)
{
    TEST_ACTOR other;
    // Slot 9 is the highest one accepted here; 10 and -1 lie just outside and must give null
    // rather than a neighbouring record.
    other.player.slot = 9;
    EXPECT_NE(PlayerMotion_GetSlot(&other.actor), r);
    other.player.slot = 10;
    EXPECT_EQ(PlayerMotion_GetSlot(&other.actor), nullptr);
    other.player.slot = -1;
    EXPECT_EQ(PlayerMotion_GetSlot(&other.actor), nullptr);
    other.actor.kind = ACTOR_KIND_REFEREE;
    other.player.slot = 2;
    EXPECT_EQ(PlayerMotion_GetSlot(&other.actor), nullptr) << "only players have a slot";
    EXPECT_EQ(r->turnRate, PlayerMotion_GetDefaultTurnRate()) << "both turn rates start at the default";
    EXPECT_EQ(r->overrideTurnRate, PlayerMotion_GetDefaultTurnRate());
    // The init clears the dribble model's records with the motion states.
    PlayerMotionDribble_GetRequest(&t.actor)->running = 1;
    // A second init has to undo the running mark set above. The turn-rate index comes back as 1,
    // so the reset writes defaults and doesn't merely zero the record.
    PlayerMotion_Init();
    EXPECT_EQ(PlayerMotionDribble_GetRequest(&t.actor)->running, 0);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(&t.actor)->turnRateIndex, 1);
}

// The last argument of SetState picks between entering the state directly (1) and parking it in
// `stateOverride` while `state` reads pending (0). Both routes are traced here from state 49.
TEST_F(PlayerMotion, SetStateKeepsThePreviousAndRememberedStates)
{
    PlayerMotion_SetState(&t.actor, 49, 1);
    // Non-zero values are planted so the next change can show what it does with them: the time of
    // 2.0 moves to the remembered time, while the flags and the dribble word are cleared.
    r->stateTime = 2.0f;
    r->holdFlag = 1;
    r->scriptFlag = 1;
    r->dribbleWords25[2] = 7;
    PlayerMotion_SetState(&t.actor, 60, 0);
    EXPECT_EQ(r->state, LOCO_STATE_PENDING) << "without the direct flag the override holds the state";
    EXPECT_EQ(r->stateOverride, 60);
    EXPECT_EQ(r->previousState, 49);
    EXPECT_EQ(r->rememberedState, 49);
    EXPECT_EQ(r->rememberedStateTime, 2.0f);
    EXPECT_EQ(r->stateTime, 0.0f);
    EXPECT_EQ(r->holdFlag, 0);
    EXPECT_EQ(r->scriptFlag, 0);
    EXPECT_EQ(r->dribbleWords25[2], 0);
    r->stateTime = 1.0f;
    // State 16 is entered directly while 60 is still parked, so the override must drop to 0. The
    // remembered state stays 49 because the state being left is the pending one.
    PlayerMotion_SetState(&t.actor, 16, 1);
    EXPECT_EQ(r->rememberedState, 49) << "leaving state 1 does not overwrite the remembered state";
    EXPECT_EQ(r->state, 16);
    EXPECT_EQ(r->stateOverride, 0);
    PlayerMotion_SetState(&t.actor, 16, 1);
    EXPECT_EQ(r->previousState, 0) << "the same state twice leaves no previous state";
}

// Two gates stand before the state queries: channel 0 must have a script, and the move must not be
// locked. When either gate is shut the queries answer 0, whatever the record holds.
TEST_F(PlayerMotion, StateQueriesNeedARunningChannelAndAnUnlockedMove)
{
    Anm_InitChannels();  // no script left running on the slot by an earlier test
    PlayerMotion_SetState(&t.actor, 35, 1);
    // Set after SetState, which would otherwise clear it.
    r->holdFlag = 1;
    EXPECT_EQ(PlayerMotion_GetState(&t.actor), 0) << "channel 0 idle";
    Anm_InitChannels();
    ANIM_CHANNEL* channel = Anm_GetPlayerChannel(&t.actor, 0);
    ASSERT_NE(channel, nullptr);
    // A non-null script pointer is enough to make the channel count as running. Nothing steps the
    // script in this test, so its words are never played.
    static const uint32_t kScript[4] = {};
    channel->script = kScript;
    EXPECT_EQ(PlayerMotion_GetState(&t.actor), 35);
    EXPECT_TRUE(PlayerMotion_IsStatePivotMode(&t.actor));
    EXPECT_FALSE(PlayerMotion_IsStateTripleThreatMove(&t.actor));
    EXPECT_EQ(PlayerMotion_GetHoldFlag(&t.actor), 1);
    t.moveState.lock = MOVE_LOCK_LOCKED;
    EXPECT_EQ(PlayerMotion_GetState(&t.actor), 0);
    EXPECT_EQ(PlayerMotion_GetHoldFlag(&t.actor), 0);
    if (channel->rootRecord != nullptr) {
        PlayerMotion_SetStayInBounds(&t.actor, 1, 0, 0);
        EXPECT_NE(channel->rootRecord->stepCallback, nullptr) << "the stay-in-bounds callback on channel 0's root";
        PlayerMotion_SetStayInBounds(&t.actor, 0, 0, 0);
        EXPECT_EQ(channel->rootRecord->stepCallback, nullptr);
    }
    // The channel belongs to the animation layer and outlives this test, so the borrowed script is
    // taken off again.
    channel->script = nullptr;
}

// Headings are 16-bit, with 65536 units to a full circle. A step moves the facing by rate times
// time along the shorter way and stops on the wanted heading instead of passing it.
TEST_F(PlayerMotion, TurnStepTurnsAtTheRateUntilTheWantedHeading)
{
    // Rates are in degrees per second, and `overrideRate` counts only when `overrideOn` is set.
    // Headings are written signed for reading and masked to 16 bits before use. The direction is
    // -1 while the heading grows, 1 while it shrinks and 0 on arrival.
    struct CASE {
        int32_t phase;
        float recordRate;
        int32_t overrideOn;
        float overrideRate;
        int32_t wanted;
        int32_t facing;
        int32_t direction;
    };
    // 360 deg/s is 65536 units/s: 6554 units in 0.1 s (truncated rate, rounded step).
    const int32_t step = static_cast<int32_t>(std::lround(65536.0f * 0.1f));
    // In 0.1 s, a record rate of 0 turns at the full 360 degrees, 6554 units; 90 degrees gives
    // 1638 and an override of 45 gives 819. In a dead ball the record's 90 is ignored. A target of
    // 3000 is nearer than one step, so the facing lands on it. A target of -10000 is stored as
    // 55536 and reached downwards, giving 58982 after one step.
    const CASE cases[] = {
        {PHASE_LIVE, 0.0f, 0, 0.0f, 10000, step, -1},
        {PHASE_LIVE, 90.0f, 0, 0.0f, 10000, static_cast<int32_t>(std::lround(16384.0f * 0.1f)), -1},
        {PHASE_DEAD_BALL, 90.0f, 0, 0.0f, 10000, step, -1},
        {PHASE_LIVE, 90.0f, 1, 45.0f, 10000, static_cast<int32_t>(std::lround(8192.0f * 0.1f)), -1},
        {PHASE_LIVE, 0.0f, 0, 0.0f, 3000, 3000, 0},
        {PHASE_LIVE, 0.0f, 0, 0.0f, -10000, -step, 1},
    };
    for (const CASE& c : cases) {
        Game_GetState()->phase = c.phase;
        r->facingHeading = 0;
        r->wantedHeading = c.wanted & 0xFFFF;
        r->turnRate = c.recordRate;
        r->turnRateOverride = c.overrideOn;
        r->overrideTurnRate = c.overrideRate;
        PlayerMotion_TurnStep(&t.actor, 0.1f);
        EXPECT_EQ(r->facingHeading, c.facing & 0xFFFF) << c.phase << " " << c.recordRate << " " << c.wanted;
        EXPECT_EQ(r->turnDirection, c.direction);
        EXPECT_EQ(Anm_GetActorFacing(&t.actor) & 0xFFFF, c.facing & 0xFFFF) << "handed to the animation layer";
    }
}

// While frozen, the facing and the wanted heading are both pulled to the animation layer's facing,
// so neither the stale values 5 and 20000 nor a full stick towards 30000 turns the player.
TEST_F(PlayerMotion, AFrozenHeadingStaysOnTheFacing)
{
    Anm_SetActorFacing(&t.actor, 1234);
    r->headingFreeze = 1;
    r->wantedHeading = 20000;
    r->facingHeading = 5;
    t.control.desiredSpeed = 1.0f;
    t.control.desiredHeading = 30000;
    PlayerMotion_TurnStep(&t.actor, 0.1f);
    EXPECT_EQ(r->facingHeading, Anm_GetActorFacing(&t.actor) & 0xFFFF);
    EXPECT_EQ(r->wantedHeading, r->facingHeading);
    PlayerMotion_SetHeadingFreeze(&t.actor, 0, 0, 0);
    EXPECT_EQ(r->headingFreeze, 0);
}

// The slowdown depends on both the ball hand and the turn direction. Turning up from 0 towards
// 30000 with the ball in hand 1 scales the step by 0.65, from 6554 units to 4260.
TEST_F(PlayerMotion, ADribblerTurningAgainstHisBallHandTurnsSlower)
{
    BALL_RECORD ball{};
    ball.holder = &t.actor;
    // The game ball is a global pointer and now refers to a local record, so it must be cleared
    // before this test returns.
    Ball_SetGameBall(&ball);
    Game_GetState()->phase = PHASE_LIVE;
    PlayerMotion_SetState(&t.actor, LOCO_STATE_DRIBBLING, 1);
    r->stickMagnitude = 0.95f;
    t.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x1u;  // the ball in hand 1
    r->facingHeading = 0;
    r->wantedHeading = 30000;  // d >= 0: direction -1
    PlayerMotion_TurnStep(&t.actor, 0.1f);
    EXPECT_EQ(r->facingHeading, static_cast<int32_t>(std::lround(65536.0f * 0.1f * 0.65f)));
    // The facing goes back to 0 so that both hands are measured over the same turn; the wanted
    // heading is still 30000.
    r->facingHeading = 0;
    t.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x2u;
    PlayerMotion_TurnStep(&t.actor, 0.1f);
    EXPECT_EQ(r->facingHeading, static_cast<int32_t>(std::lround(65536.0f * 0.1f))) << "the other hand turns at full rate";
    Ball_SetGameBall(nullptr);
}

// The bands meet at 0.4, 0.625 and 0.9. The fraction is the distance into the band over its width:
// 0.5125 is 0.1125 into a band 0.225 wide, so 0.5. An edge belongs to the band above and gives 0,
// except that 1.0, the top of the last band, gives 1.
TEST(PlayerMotionBands, FractionWithinTheBand)
{
    const struct {
        float x, f;
    } cases[] = {{0.0f, 0.0f}, {0.2f, 0.5f}, {0.4f, 0.0f}, {0.5125f, 0.5f}, {0.625f, 0.0f}, {0.7625f, 0.5f}, {0.9f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(PlayerMotion_BandFraction(c.x), c.f, 1e-5f) << c.x;
}

// Compare takes an operator, a value and a source. Source 0 sets the value against the record's
// band, while sources 1 and 2 set the script's threshold register against the stick and the root
// speed.
TEST_F(PlayerMotion, ScriptComparisonsAndSmallSwitches)
{
    r->band = 1;
    EXPECT_TRUE(PlayerMotion_Compare(&t.actor, 0, 0, 0)) << "value < band";
    EXPECT_TRUE(PlayerMotion_Compare(&t.actor, 1, 1, 0)) << "band >= value";
    EXPECT_FALSE(PlayerMotion_Compare(&t.actor, 2, 1, 0));
    EXPECT_TRUE(PlayerMotion_Compare(&t.actor, 4, 1, 0));
    ANIM_CHANNEL* c0 = Anm_GetPlayerChannel(&t.actor, 0);
    ASSERT_NE(c0, nullptr);
    ASSERT_NE(c0->rootRecord, nullptr);
    c0->floatRegisters[ANIM_SPEED_THRESHOLD_REGISTER] = 0.5f;  // the script's threshold
    r->stickMagnitude = 0.6f;
    EXPECT_TRUE(PlayerMotion_Compare(&t.actor, 0, 0, 1)) << "stick above the threshold";
    EXPECT_FALSE(PlayerMotion_Compare(&t.actor, 2, 0, 1));
    // Only x and z count: the root of 1.44 + 2.56 is 2.0. The large vertical velocity would show
    // at once if it were included.
    c0->rootRecord->velocityX = 1.2f;  // 2 ft/s across the floor
    c0->rootRecord->velocityZ = -1.6f;
    c0->rootRecord->velocityY = 9.0f;  // rising counts for nothing
    EXPECT_FLOAT_EQ(Anm_GetChannelRootSpeed(&t.actor, 0), 2.0f);
    EXPECT_TRUE(PlayerMotion_Compare(&t.actor, 0, 0, 2)) << "threshold below the root speed";
    EXPECT_FALSE(PlayerMotion_Compare(&t.actor, 9, 0, 0)) << "an unknown comparison is false";
    EXPECT_FALSE(PlayerMotion_Compare(&t.actor, 0, 0, 7));

    PlayerMotion_SetClipLimit(&t.actor, 30, 0, 0);
    EXPECT_FLOAT_EQ(r->clipLimit, 0.5f);
    c0->floatRegisters[2] = 30.48f;
    EXPECT_EQ(Anm_GetChannelSpeedValue(&t.actor, 0, 8), 0.0f) << "a register past the eight";
    EXPECT_EQ(Anm_GetChannelSpeedValue(&t.actor, 0, -1), 0.0f);
    EXPECT_EQ(Anm_GetChannelSpeedValue(&t.actor, 4, 2), 0.0f) << "no fifth channel";
    // The third argument decides how the 2 is read: with 0 it is a number that becomes a speed of
    // 60, with 1 it is a register index and the speed is the 30.48 stored there.
    PlayerMotion_SetClipSpeed(&t.actor, 2, 0, 0);
    EXPECT_FLOAT_EQ(r->clipSpeed, 60.0f);
    PlayerMotion_SetClipSpeed(&t.actor, 2, 1, 0);
    EXPECT_FLOAT_EQ(r->clipSpeed, 30.48f);
    PlayerMotion_SetTurnRate(&t.actor, 200, 0, 0);
    EXPECT_EQ(r->turnRateOverride, 1);
    EXPECT_EQ(r->overrideTurnRate, 200.0f);
    // A 1 in the third argument drops the override and puts the default rate back, so the 200
    // doesn't linger for a later override.
    PlayerMotion_SetTurnRate(&t.actor, 0, 1, 0);
    EXPECT_EQ(r->turnRateOverride, 0);
    EXPECT_EQ(r->overrideTurnRate, PlayerMotion_GetDefaultTurnRate());
    t.moveState.moveFlags = 0x20;
    EXPECT_FALSE(PlayerMotion_TestDribble(&t.actor, 0, 0, 0)) << "may re-dribble";
    EXPECT_FALSE(PlayerMotion_TestDribble(&t.actor, 1, 0, 0));
    t.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED;
    EXPECT_TRUE(PlayerMotion_TestDribble(&t.actor, 1, 0, 0));
    PlayerMotion_SetScriptFlag(&t.actor, 1, 0, 0);
    PlayerMotion_SetScriptLock(&t.actor, 1, 0, 0);
    EXPECT_EQ(r->scriptFlag, 1);
    EXPECT_EQ(r->scriptLock, 1);
    EXPECT_EQ(PlayerMotion_ScriptRestart(Anm_GetPredictionCopy(), 0, 0, 0), 0) << "never the prediction copy";
}

// ScriptRestart has two routes. Argument 1 restarts through the stand move and returns 0; argument
// 0 clears the sector words, records a restart request, and returns 1.
TEST_F(PlayerMotion, ScriptRestartKeepsTheDribbleFlags)
{
    CONTACT_RECORD contact{};
    contact.flags = CONTACT_FLAG_ANCHORED;
    contact.words[0] = 5;
    t.actor.contact = &contact;
    t.moveState.current = &MoveDesc_Stand;
    // Of these bits, 0x10000070 and 0x100000 survive the restart, while 0x80000 and 0x4 are
    // dropped. The stand-reset flag is masked out of the comparison below, so it may be set or
    // not.
    t.moveState.moveFlags = 0x10000070ull | 0x100000ull | 0x80000ull | 0x4ull;
    EXPECT_EQ(PlayerMotion_ScriptRestart(&t.actor, 1, 0, 0), 0);
    EXPECT_EQ(t.moveState.moveFlags & ~static_cast<uint64_t>(MOVE_FLAG_STAND_RESET), 0x10000070ull | 0x100000ull);
    EXPECT_EQ(contact.flags, CONTACT_FLAG_BALL);
    EXPECT_EQ(contact.words[0], 0);
    EXPECT_EQ(t.moveState.current, &MoveDesc_MotionIdle) << "restarted through the stand move";

    // Filling the sector words with ones proves that the restart writes them: the first must
    // become 0 and the second exactly 0x50000000.
    r->sectors[0] = 0xFFu;
    r->sectors[1] = 0xFFFFFFFFu;
    r->startBand = 2;
    EXPECT_EQ(PlayerMotion_ScriptRestart(&t.actor, 0, 0, 0), 1);
    EXPECT_EQ(r->sectors[0], 0u);
    EXPECT_EQ(r->sectors[1], 0x50000000u);
    EXPECT_EQ(r->startBand, 0);
    EXPECT_EQ(r->restartRequest, 1);
    StandIn_ClearLog();
    EXPECT_EQ(PlayerMotion_ScriptRestart(&t.actor, 0, 0, 0), 1);
    EXPECT_EQ(t.moveState.current, &MoveDesc_OffBallLocomotion)
        << "the locomotion update runs at once and hands a player without the ball over";
    // The contact record is a local, and the fixture's actor outlives it.
    t.actor.contact = nullptr;
}

TEST_F(PlayerMotion, TheStickSectorTestRefusesARestingStick)
{
    t.control.desiredHeading = 0;
    Anm_SetActorFacing(&t.actor, 0);
    // All eight sectors are allowed, so only the stick's magnitude can cause the refusal; 0.4
    // itself is accepted.
    t.control.desiredSpeed = 0.39f;
    EXPECT_FALSE(PlayerMotion_IsStickInSector(&t.actor, 0xFF, 0, 0)) << "below 0.4";
    t.control.desiredSpeed = 0.4f;
    EXPECT_TRUE(PlayerMotion_IsStickInSector(&t.actor, 1 << 4, 0, 0)) << "straight ahead is sector 4";
    // With every bit but 4 set the answer is false, so straight ahead falls in that one sector and
    // no other.
    EXPECT_FALSE(PlayerMotion_IsStickInSector(&t.actor, ~(1u << 4), 0, 0));
    t.control.desiredHeading = 32768;
    EXPECT_TRUE(PlayerMotion_IsStickInSector(&t.actor, 1 << 0, 0, 0)) << "behind is sector 0";
    EXPECT_TRUE(PlayerMotion_IsStickInSector(&t.actor, 1 << 0, 0, 5)) << "quadrant 0 behind";
    // A user's pad stick, turned by the camera, when the source asks for it.
    t.control.controllerIndex = 0;
    // The control's own heading still points behind, so a match in sector 4 can only come from the
    // pad.
    PadScript_SetStickEverywhere(1, 0.8f, 0);
    EXPECT_TRUE(PlayerMotion_IsStickInSector(&t.actor, 1 << 4, 0, 1));
    // The control's desired speed is still 0.4, which would pass; the refusal shows that the pad's
    // 0.1 is what gets tested.
    PadScript_SetStickEverywhere(1, 0.1f, 0);
    EXPECT_FALSE(PlayerMotion_IsStickInSector(&t.actor, 0xFF, 0, 1));
}

TEST_F(PlayerMotion, WalkTargetsHeadingsByTypeAndTheQuad)
{
    const VECTOR4 p = {100.0f, 0.0f, 200.0f, 1.0f};
    // A last argument of 0 stores the point and starts the walk, and 1 calls it off.
    PlayerMotion_SetWalkTarget(&t.actor, &p, 0);
    EXPECT_EQ(r->walkTo, 1);
    EXPECT_EQ(r->walkPoint.z, 200.0f);
    PlayerMotion_SetWalkTarget(&t.actor, &p, 1);
    EXPECT_EQ(r->walkTo, 0);

    t.control.desiredHeading = 1000;
    // The 90 is in degrees and is added to the control's heading as 16384 units, a quarter of
    // 65536.
    PlayerMotion_SetHeadingByType(&t.actor, 1, 90, 1);
    EXPECT_EQ(r->wantedHeading, 1000 + 16384);
    EXPECT_EQ(r->headingSource, 1);
    r->wantedHeading = 77;
    PlayerMotion_SetHeadingByType(&t.actor, 3, 90, 0);
    EXPECT_EQ(r->wantedHeading, 77) << "type 3 leaves the wanted heading";

    // A quad from (0, 0) to (0, 100) along +z, 20 cm wide at the start and 40 at the end.
    const VECTOR4 a = {0.0f, 0.0f, 0.0f, 1.0f}, b = {0.0f, 0.0f, 100.0f, 1.0f};
    // The two widths passed to the call are half widths, blended along the quad. At z = 50 the
    // limit is 15, so x = 14 is inside and 16 is outside; at z = 99 it is 19.9, which splits -19
    // from -21. Points beyond either end are outside even on the centre line.
    const struct {
        float x, z;
        int32_t inside;
    } cases[] = {{0.0f, 50.0f, 1}, {14.0f, 50.0f, 1}, {16.0f, 50.0f, 0}, {-19.0f, 99.0f, 1}, {-21.0f, 99.0f, 0}, {0.0f, 101.0f, 0}, {0.0f, -1.0f, 0}};
    for (const auto& c : cases) {
        t.motion.current.position = VECTOR4{c.x, 0.0f, c.z, 1.0f};
        EXPECT_EQ(PlayerMotion_IsInQuad(&t.actor, &a, &b, 0, 10.0f, 20.0f), c.inside) << c.x << ", " << c.z;
    }
}

TEST_F(PlayerMotion, RatingsSkillAndTheSpecialModes)
{
    EXPECT_FALSE(PlayerMotion_CompareRating(&t.actor, 10, 0, 0)) << "a rating choice past the table";
    EXPECT_FALSE(PlayerMotion_CompareRating(&t.actor, -1, 0, 0));
    GameSettings_GetRecord()->difficulty = 3;
    // Both bounds are inclusive: difficulty 3 lies in 2 to 3 but not in 4 to 4.
    EXPECT_TRUE(PlayerMotion_IsSkillBetween(&t.actor, 2, 3, 0));
    EXPECT_FALSE(PlayerMotion_IsSkillBetween(&t.actor, 4, 4, 0));
    GameSettings_GetRecord()->gameType = 7;
    EXPECT_TRUE(PlayerMotion_IsSpecialMode(&t.actor, 0, 0, 0));
    GameMode_SetType(2);
    EXPECT_FALSE(PlayerMotion_IsSpecialMode(&t.actor, 0, 0, 0)) << "not in the franchise";
    t.control.controllerIndex = 0;
    // Bit 0 alone is set, so the answer turns only on the assist flag added below.
    t.control.stateBits = 0x1;
    EXPECT_FALSE(PlayerMotion_IsManualDrive(&t.actor)) << "a user drives by bit 2 only";
    t.control.flags = 0x40;
    EXPECT_TRUE(PlayerMotion_IsManualDrive(&t.actor)) << "an assisted user by bit 0 or 2";
}

// Runs without the fixture, so it calls the init itself. A state number isn't a row index:
// FindStateRow translates it, giving -1 for a state without a row, and GetStateRow takes the index
// and returns null past the end.
TEST(PlayerMotionTable, SixtySixRowsWithScriptsFromTheNameTable)
{
    PlayerMotion_Init();
    const int32_t walk = PlayerMotion_FindStateRow(LOCO_STATE_MOVING);
    ASSERT_GE(walk, 0);
    const LOCO_STATE_ROW* row = PlayerMotion_GetStateRow(walk);
    EXPECT_FLOAT_EQ(row->clipSpeed[2], 16.1874f);
    EXPECT_FLOAT_EQ(row->ratingFactor[2], 1.06f);
    const LOCO_STATE_ROW* dribble = PlayerMotion_GetStateRow(PlayerMotion_FindStateRow(LOCO_STATE_DRIBBLING));
    EXPECT_EQ(dribble->scriptRow[0], PLAYER_MOTION_NO_SCRIPT) << "the dribble model's own scripts";
    EXPECT_EQ(PlayerMotion_GetStateRow(PLAYER_MOTION_STATES), nullptr);
    EXPECT_EQ(PlayerMotion_FindStateRow(11), -1) << "state 11 has no row";
    // Names resolve against the name table; an unknown name is none.
    EXPECT_EQ(PlayerMotion_ResolveScriptRow("dunk_1_1"), 1);
    EXPECT_EQ(PlayerMotion_ResolveScriptRow("no_such_script"), PLAYER_MOTION_NO_SCRIPT);
    EXPECT_EQ(PlayerMotion_ResolveScriptRow(nullptr), PLAYER_MOTION_NO_SCRIPT);
    // A row's script entry must be either the no-script mark or a valid index into the name table,
    // because anything else would read outside that table.
    for (int32_t i = 0; i < PLAYER_MOTION_STATES; ++i) {
        for (int32_t b = 0; b < PLAYER_MOTION_BANDS; ++b) {
            const int32_t s = PlayerMotion_GetStateRow(i)->scriptRow[b];
            EXPECT_TRUE(s == PLAYER_MOTION_NO_SCRIPT || (s >= 0 && s < ANIM_NAME_ROWS)) << i << "/" << b;
        }
    }
}

}  // namespace

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "tests/support/headless_game.h"

namespace {

// The search weighs three things: the sector mask relative to the searcher's facing, a reach in
// feet against positions in centimetres, and the distance among those left.
TEST(PlayerMotionGame, TheNearestOpponentInAMaskedSectorWithinReach)
{
    StandIn_Reset();
    PadScript_Install();
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* me = Actor_GetOnCourtPlayers();
    ASSERT_NE(me, nullptr);
    ASSERT_NE(me->team->opponent, nullptr);
    COURT_ACTOR* near = me->team->opponent->onCourt;
    COURT_ACTOR* far = Actor_NextSameSide(near);
    ASSERT_NE(far, nullptr);
    // Everyone else well away; me at the origin facing +z, one opponent 100 cm ahead, one 200 cm.
    int32_t k = 0;
    // This parks the opposing side at least 1166 cm from the origin, far beyond the 10 ft (about
    // 305 cm) reach. It moves `near` and `far` too, so their own placing has to come afterwards.
    for (COURT_ACTOR* o = me->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o), ++k)
        Motion_PlaceActor(o, 1, 600.0f + 50.0f * static_cast<float>(k), 1000.0f);
    Motion_PlaceActor(me, 1, 0.0f, 0.0f);
    Anm_SetActorFacing(me, 0);
    Motion_PlaceActor(near, 1, 0.0f, 100.0f);
    Motion_PlaceActor(far, 1, 0.0f, 200.0f);
    EXPECT_EQ(PlayerMotion_FindOpponentInSector(me, 1u << 4, 10.0f, 0), near) << "the nearest ahead";
    // 3 ft is about 91 cm, just short of the opponent at 100 cm.
    EXPECT_EQ(PlayerMotion_FindOpponentInSector(me, 1u << 4, 3.0f, 0), nullptr) << "3 ft reach nobody";
    EXPECT_EQ(PlayerMotion_FindOpponentInSector(me, 1u << 0, 10.0f, 0), nullptr) << "nobody behind";
    Motion_PlaceActor(near, 1, 0.0f, -100.0f);
    EXPECT_EQ(PlayerMotion_FindOpponentInSector(me, 1u << 0, 10.0f, 0), near) << "now behind";
    // With `near` now behind, the opponent at 200 cm, about 6.6 ft, is the closest one left in the
    // sector ahead.
    EXPECT_EQ(PlayerMotion_FindOpponentInSector(me, 1u << 4, 10.0f, 0), far);
    game.Stop();
    StandIn_Reset();
    PadScript_Install();
}

}  // namespace
