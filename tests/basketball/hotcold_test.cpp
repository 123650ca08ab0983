/*
 * Drives the hot/cold streak state kept in a player's game record and checks how shot, foul,
 * rebound and clock events move it. A fixture builds one player a side, sets a value on the home
 * record, applies an event or advances the root timer, then reads back value, level, rating bonus
 * or colour. The streak, timer, settings and actor state is global, so setup and teardown both put
 * it back to a known start.
 */
#include "basketball/code/hotcold.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gametimer.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/game_team_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

class HotCold : public ::testing::Test {
protected:
    PLAYER_RECORD home{};
    PLAYER_RECORD away{};
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        TimerRoot_Init();
        Actor_ClearAllActors();
        Actor_CreatePlayers(2, 0);
        Actor_CreateBench(0, 0);
        SetGameTeamLeads(&home, &away);
        TeamAI_SetUpRecords(1, 0, 1, 0);
        GamePlayer_CreateRecords();
        // Runs last because the streak state lives inside the game records, which the calls above
        // create and attach to home and away.
        HotCold_Init();
    }
    void TearDown() override
    {
        // home and away die with the fixture while the records are reached through global lookups,
        // so the pointers to them are cleared before anything else is released.
        for (int32_t i = 0; i < GAME_PLAYER_RECORDS; ++i) GamePlayer_GetRecord(i)->rosterPlayer = nullptr;
        GamePlayer_ReleaseModels();
        SetGameTeamPlayers(0, nullptr);
        SetGameTeamPlayers(1, nullptr);
        Actor_CreatePlayers(0, 0);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    PLAYER_GAME_RECORD* Rec() { return static_cast<PLAYER_GAME_RECORD*>(home.gameRecord); }
    // Sets value and level together: the level is stored, not worked out on reading, so a value
    // written alone would leave the old level beside it.
    void SetValue(float v)
    {
        Rec()->hotCold.value = v;
        Rec()->hotCold.level = HotCold_LevelOf(v);
    }
    void Apply(int32_t type) { HotCold_ApplyEventToRecord(Rec(), type); }
};

TEST_F(HotCold, LevelsByThreshold)
{
    struct CASE {
        float value;
        int32_t level;
    };
    // The bounds belong to the outer level on both sides: -7 is already 0 and -5 already 1, while
    // 5 is already 3 and 7 already 4.
    const CASE cases[] = {{-11, 0}, {-7, 0}, {-6.9f, 1}, {-5, 1}, {-4.9f, 2}, {0, 2}, {4.9f, 2}, {5, 3}, {6.9f, 3}, {7, 4}, {11, 4}};
    for (const CASE& c : cases) EXPECT_EQ(HotCold_LevelOf(c.value), c.level) << c.value;
}

TEST_F(HotCold, InitStartsNeutralWithADecayAhead)
{
    ASSERT_NE(Rec(), nullptr);
    EXPECT_EQ(Rec()->hotCold.level, HOTCOLD_NEUTRAL);
    EXPECT_EQ(Rec()->hotCold.value, 0.0f);
    EXPECT_EQ(Rec()->hotCold.pulseDirection, 1.0f);
    EXPECT_FLOAT_EQ(Rec()->hotCold.nextDecayTime, 180.0f);
    EXPECT_EQ(HotCold_GetLevel(&home), HOTCOLD_NEUTRAL);
    EXPECT_EQ(HotCold_GetLevel(nullptr), HOTCOLD_NEUTRAL);
}

TEST_F(HotCold, MissedThreeFromSixAndAHalfCoolsToNeutral)
{
    SetValue(6.5f);
    EXPECT_EQ(Rec()->hotCold.level, HOTCOLD_WARM);
    ASSERT_NE(TeamAI_GetHomeRecord()->onCourt, nullptr);
    // Goes in through the actor on court, so the step from actor to game record is covered too. A
    // missed three costs 3: 6.5 - 3 = 3.5, which is under the warm bound of 5.
    HotCold_ApplyEvent(TeamAI_GetHomeRecord()->onCourt, HOTCOLD_EVENT_THREE_MISSED);
    EXPECT_FLOAT_EQ(Rec()->hotCold.value, 3.5f);
    EXPECT_EQ(Rec()->hotCold.level, HOTCOLD_NEUTRAL);
}

TEST_F(HotCold, ThreeMadeThreesClampAtElevenThenDecayEveryInterval)
{
    // Each made three adds 4, so three of them would reach 12 without the limit of 11.
    for (int i = 0; i < 3; ++i) Apply(HOTCOLD_EVENT_THREE_MADE);
    EXPECT_FLOAT_EQ(Rec()->hotCold.value, 11.0f);
    EXPECT_EQ(HotCold_GetLevel(&home), HOTCOLD_ON_FIRE);
    GAME_TIMER* root = TimerRoot_Get();
    root->time = 179.9f;
    HotCold_Update();
    EXPECT_FLOAT_EQ(Rec()->hotCold.value, 11.0f) << "not before the decay time";
    root->time = 180.1f;
    HotCold_Update();
    EXPECT_FLOAT_EQ(Rec()->hotCold.value, 10.0f);
    HotCold_Update();
    EXPECT_FLOAT_EQ(Rec()->hotCold.value, 10.0f) << "one step an interval";
    // Past both 360 and 180.1 + 180 = 360.1, so the second decay is due whether the interval
    // counts from the planned time or from the update.
    root->time = 360.2f;
    HotCold_Update();
    EXPECT_FLOAT_EQ(Rec()->hotCold.value, 9.0f);
}

TEST_F(HotCold, TimeoutsAndPeriodEndsMoveTowardZeroWithoutCrossing)
{
    struct CASE {
        float from;
        int32_t type;
        float to;
    };
    // A timeout takes up to 3 off the distance to zero and a period end up to 5, so -4 becomes -1
    // but 2 stops at 0. A step is a plain -1 that does cross zero, a rebound adds 0.3, and the
    // foul row ends at the lower limit of -11.
    const CASE cases[] = {
        {2, HOTCOLD_EVENT_TIMEOUT, 0},   {-4, HOTCOLD_EVENT_TIMEOUT, -1}, {-2, HOTCOLD_EVENT_TIMEOUT, 0},  {8, HOTCOLD_EVENT_PERIOD_END, 3},
        {-8, HOTCOLD_EVENT_PERIOD_END, -3}, {0, HOTCOLD_EVENT_STEP, -1},   {0.5f, HOTCOLD_EVENT_STEP, -0.5f},
        {-10.5f, HOTCOLD_EVENT_FOUL, -11},  {3, HOTCOLD_EVENT_REBOUND, 3.3f},
    };
    for (const CASE& c : cases) {
        SetValue(c.from);
        Apply(c.type);
        EXPECT_FLOAT_EQ(Rec()->hotCold.value, c.to) << c.from << " type " << c.type;
    }
}

TEST_F(HotCold, HalfEndAndResetClearTheState)
{
    SetValue(9.0f);
    Apply(HOTCOLD_EVENT_HALF_END);
    EXPECT_EQ(Rec()->hotCold.value, 0.0f);
    EXPECT_EQ(Rec()->hotCold.level, HOTCOLD_NEUTRAL);
    // An infinite decay time can't be reached by the timer, so no decay follows until the time is
    // set again.
    EXPECT_TRUE(std::isinf(Rec()->hotCold.nextDecayTime));
    SetValue(-9.0f);
    GameSettings_SetGameType(7);
    GameSettings_GetRecord()->subType = 5;
    Apply(HOTCOLD_EVENT_TWO_MADE);
    EXPECT_EQ(Rec()->hotCold.value, -9.0f) << "no events in the dunk contest's replay";
    Apply(HOTCOLD_EVENT_RESET);
    EXPECT_EQ(Rec()->hotCold.value, 0.0f) << "but the reset still runs";
}

TEST_F(HotCold, BadTypesAndNullPlayersChangeNothing)
{
    SetValue(4.0f);
    Apply(-1);
    Apply(17);
    HotCold_ApplyEvent(nullptr, HOTCOLD_EVENT_TWO_MADE);
    HotCold_ApplyEventToRecord(nullptr, HOTCOLD_EVENT_TWO_MADE);
    EXPECT_EQ(Rec()->hotCold.value, 4.0f);
    EXPECT_EQ(HotCold_GetRatingBonus(nullptr, 0), 0);
    EXPECT_EQ(HotCold_GetRatingBonus(Rec(), 38), 0);
    // Levels run from 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(HotCold_IsShown(5), 0);
}

TEST_F(HotCold, EventToAllReachesBothSides)
{
    HotCold_ApplyEventToAll(HOTCOLD_EVENT_THREE_MADE);
    EXPECT_FLOAT_EQ(Rec()->hotCold.value, 4.0f);
    EXPECT_FLOAT_EQ(static_cast<PLAYER_GAME_RECORD*>(away.gameRecord)->hotCold.value, 4.0f);
}

TEST_F(HotCold, RatingBonusTruncatesAndIsOffInStreetGames)
{
    SetValue(-5.0f);  // cold
    EXPECT_EQ(HotCold_GetRatingBonus(Rec(), 3), -2);
    SetValue(8.0f);  // on fire
    EXPECT_EQ(HotCold_GetRatingBonus(Rec(), 0), 7);
    EXPECT_EQ(HotCold_GetRatingBonus(Rec(), 27), 12);
    GameSettings_SetGameType(8);
    EXPECT_EQ(HotCold_GetRatingBonus(Rec(), 0), 0);
    // The foul starts from 8 and must land in the warm range, from 5 up to but not including 7.
    Apply(HOTCOLD_EVENT_FOUL);
    EXPECT_EQ(Rec()->hotCold.level, HOTCOLD_WARM) << "the level still moves in street games";
}

TEST_F(HotCold, PulseBouncesAndOnFireBlendsTheColours)
{
    SetValue(9.0f);
    EXPECT_EQ(HotCold_GetColor(&home), 0xFFFF5500u);
    // The timer stays short of the first decay, so these updates move only the pulse and the value
    // remains 9. The pulse must stop at exactly 1 before it turns round.
    for (int i = 0; i < 23; ++i) HotCold_Update();
    EXPECT_EQ(Rec()->hotCold.pulse, 1.0f);
    EXPECT_EQ(Rec()->hotCold.pulseDirection, -1.0f);
    EXPECT_EQ(HotCold_GetColor(&home), 0xFFFF0000u);
    Rec()->hotCold.pulse = 0.5f;
    EXPECT_EQ(HotCold_GetColor(&home), 0xFFFF2B00u);  // 0x55 + trunc(0.5 x -85 + 0.5) = 85 - 42
    SetValue(-8.0f);
    EXPECT_EQ(HotCold_GetColor(&home), 0xFF0000FFu);
    EXPECT_EQ(HotCold_IsShown(HOTCOLD_NEUTRAL), 0);
    EXPECT_EQ(HotCold_IsShown(HOTCOLD_ON_FIRE), 1);
}

TEST_F(HotCold, DrillsFreezeThePulseAndTheDecay)
{
    SetValue(3.0f);
    DrillProbe_Set(1);
    // Well past the first decay at 180, so an update outside a drill would have lowered the value.
    TimerRoot_Get()->time = 500.0f;
    HotCold_Update();
    EXPECT_EQ(Rec()->hotCold.value, 3.0f);
    EXPECT_EQ(Rec()->hotCold.pulse, 0.0f);
}

}  // namespace
