/*
 * Checks a player's steal exposure record: a value set by type that fades against the game clock
 * down to 0, an attempt count that expires, and three counters. The fixture hangs pooled record 0
 * on a test actor, opens live play and puts the clock at 10.0. Most tests then call the setters
 * and step StealExposure_Update, which depends on both the clock and the frame time. The last one
 * goes through Mvs_Init instead and checks which actors receive a record.
 */
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/standmove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/twopsteal.h"
#include "basketball/code/gamestate.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

class StealExposure : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Game_GetState()->phase = PHASE_LIVE;
        // The record is borrowed from the shared pool, so it is cleared here of whatever an
        // earlier test left in it.
        record = StealExposure_Clear(StealExposure_GetRecord(0));
        t.moveState.stealExposure = record;
        t.moveState.current = &MoveDesc_Stand;
        SetTime(10.0f);
    }
    void TearDown() override
    {
        Game_GetState()->phase = PHASE_NONE;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    void SetTime(float now) { GameplayClock_Set(now); }
    // n frames at 60 fps from `from`; returns the time reached.
    float Run(float from, int32_t n)
    {
        SetFrameTime(1.0f / 60.0f);
        float now = from;
        for (int32_t i = 0; i < n; ++i) {
            // The clock moves before the update, so the update of frame n sees the time n/60 s
            // after `from`.
            now += 1.0f / 60.0f;
            SetTime(now);
            StealExposure_Update(&t.actor);
        }
        return now;
    }
    TEST_ACTOR t;
    STEAL_EXPOSURE* record = nullptr;
};

TEST_F(StealExposure, TypeTwoFadesToZeroWithinItsDuration)
{
    StealExposure_Set(&t.actor, 2, 0);
    EXPECT_FLOAT_EQ(StealExposure_GetValue(&t.actor), 0.65f);
    float now = Run(10.0f, 24);
    EXPECT_NEAR(StealExposure_GetValue(&t.actor), 0.325f, 0.01f) << "about half at 0.4 s";
    now = Run(now, 24);
    EXPECT_EQ(StealExposure_GetValue(&t.actor), 0.0f) << "0 from 0.8 s";
    EXPECT_EQ(record->type, 0);
    Run(now, 5);
    EXPECT_EQ(StealExposure_GetValue(&t.actor), 0.0f);
}

TEST_F(StealExposure, FixedTypesAndTheirDurations)
{
    const struct {
        int32_t type;
        float value, duration;
    } cases[] = {{2, 0.65f, 0.8f}, {3, 0.65f, 1.0f}, {4, 0.55f, 1.0f}, {5, 0.65f, 1.0f}};
    for (const auto& c : cases) {
        StealExposure_Clear(record);
        StealExposure_Set(&t.actor, c.type, 3);
        EXPECT_FLOAT_EQ(record->value, c.value) << "type " << c.type;
        EXPECT_FLOAT_EQ(record->endTime, 10.0f + c.duration) << "type " << c.type;
        EXPECT_EQ(record->type, c.type);
    }
}

TEST_F(StealExposure, TypeOneAddsToWhatIsLeft)
{
    record->value = 0.3f;
    StealExposure_Set(&t.actor, 1, 0);
    // The 0.3 that is left plus 1.0 gives 1.3, and the end lies 1.75 s after the clock's 10.0.
    EXPECT_FLOAT_EQ(record->value, 1.3f);
    EXPECT_FLOAT_EQ(record->endTime, 11.75f);
    record->value = -0.5f;
    StealExposure_Set(&t.actor, 1, 7);
    EXPECT_FLOAT_EQ(record->value, 1.0f) << "a negative value left counts as none";
}

TEST_F(StealExposure, NothingIsSetOutsideItsTablesOrLivePlay)
{
    record->value = 0.3f;
    // Type 1 takes index 7 but neither 8 nor -1, and 1 << 30 would overflow a 32-bit offset if it
    // were scaled before the range check. The two phase 7 rows carry arguments that live play
    // accepts, so only the phase can refuse them.
    const struct {
        int32_t phase, type, index;
    } cases[] = {{9, 1, 8}, {9, 1, 9}, {9, 1, -1}, {9, 1, 1 << 30}, {9, 0, 0}, {9, 6, 0}, {9, -2, 0}, {7, 2, 0}, {7, 1, 0}};
    for (const auto& c : cases) {
        Game_GetState()->phase = c.phase;
        StealExposure_Set(&t.actor, c.type, c.index);
        EXPECT_FLOAT_EQ(record->value, 0.3f) << c.phase << " " << c.type << " " << c.index;
        EXPECT_EQ(record->type, 0);
    }
}

TEST_F(StealExposure, BadFrameTimesChangeNothingAndNeverDivideByZero)
{
    StealExposure_Set(&t.actor, 3, 0);
    // NaN slips past a guard written as dt <= 0, so it needs a case of its own.
    for (float dt : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        SetFrameTime(dt);
        StealExposure_Update(&t.actor);
        EXPECT_FLOAT_EQ(record->value, 0.65f) << dt;
    }
    SetFrameTime(1.0f / 60.0f);
    SetTime(11.0f);  // exactly at the end: no time left to fade over
    StealExposure_Update(&t.actor);
    EXPECT_EQ(record->value, 0.0f);
    EXPECT_TRUE(std::isfinite(record->value));
}

TEST_F(StealExposure, AttemptsDropAfterTwoAndAHalfSecondsUnlessStealing)
{
    StealExposure_CountAttempt(record);
    StealExposure_CountAttempt(record);
    EXPECT_EQ(StealExposure_GetAttempts(record), 2);
    SetFrameTime(1.0f / 60.0f);
    // 2.4 s after the attempts at 10.0, just inside the 2.5 s they are kept.
    SetTime(12.4f);
    StealExposure_Update(&t.actor);
    EXPECT_EQ(record->attempts, 2);
    t.moveState.current = &MoveDesc_TwoPStealer;
    // At 3.0 s the attempts would be gone, but the running steal move renews attemptTime to 13.0.
    // The count then lasts until 15.5: still there at 15.4, dropped at 15.6.
    SetTime(13.0f);
    StealExposure_Update(&t.actor);
    EXPECT_EQ(record->attempts, 2) << "kept while the defender's steal move runs";
    EXPECT_EQ(record->attemptTime, 13.0f);
    t.moveState.current = &MoveDesc_Stand;
    SetTime(15.4f);
    StealExposure_Update(&t.actor);
    EXPECT_EQ(record->attempts, 2);
    SetTime(15.6f);
    StealExposure_Update(&t.actor);
    EXPECT_EQ(record->attempts, 0);
}

TEST_F(StealExposure, Counters)
{
    StealExposure_BumpAB(&t.actor);
    StealExposure_BumpAB(&t.actor);
    StealExposure_BumpC(&t.actor);
    EXPECT_EQ(record->counterA, 2);
    EXPECT_EQ(record->counterB, 2);
    EXPECT_EQ(record->counterC, 1);
    // The clear resets A and C but leaves B, so A and B part here although one call raises both.
    StealExposure_ClearCounters(&t.actor);
    EXPECT_EQ(record->counterA, 0);
    EXPECT_EQ(record->counterB, 2);
    EXPECT_EQ(record->counterC, 0);
}

TEST_F(StealExposure, AnActorWithoutARecordReadsNone)
{
    t.moveState.stealExposure = nullptr;
    StealExposure_Set(&t.actor, 2, 0);
    StealExposure_Update(&t.actor);
    StealExposure_BumpAB(&t.actor);
    EXPECT_EQ(StealExposure_GetValue(&t.actor), 0.0f);
    EXPECT_EQ(StealExposure_GetRecord(10), nullptr);
    EXPECT_EQ(StealExposure_GetRecord(-1), nullptr);
}

TEST_F(StealExposure, AssignAllHandsOutClearedRecordsInListOrder)
{
    // With the mascot unavailable, Mvs_Init counts 13 actors: ten players and three referees.
    StandIn_SetAnswer("Mascot_IsAvailable", 0);
    Actor_ClearAllActors();
    Actor_CreatePlayers(10, 0);
    Actor_CreateReferees(3, 10);
    // Every record is dirtied first, so a 0 later proves that handing it out cleared it.
    for (int32_t i = 0; i < STEAL_EXPOSURE_RECORDS; ++i) StealExposure_GetRecord(i)->attempts = 5;
    ASSERT_EQ(Mvs_Init(), 13);
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), ++n) {
        ASSERT_EQ(a->moveState->stealExposure, StealExposure_GetRecord(n));
        EXPECT_EQ(a->moveState->stealExposure->attempts, 0);
    }
    EXPECT_EQ(n, 10);
    EXPECT_EQ(Actor_GetLeadReferee()->moveState->stealExposure, nullptr);
    Actor_ClearAllActors();
}

}  // namespace
