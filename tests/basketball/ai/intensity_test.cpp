/*
 * Tests the game intensity: the period curve, score bands and side factors that form it, the
 * boosts and override laid over it, and related values such as momentum, mood code, crowd flags
 * and arena cue. Tests on the fixture start a headless game, write score, period and clock into
 * the shared state and read the result back. Several functions carry state from call to call, so
 * the order and number of calls matter. The last two tests run without a game and put back the
 * global state they change.
 */
#include "basketball/code/ai/intensity.h"

#include <gtest/gtest.h>

#include "common/code/arena/arenalight.h"

#include <cmath>
#include <string>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/menus/eventstore.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/headless_game.h"
#include "tests/support/league_teams.h"
#include "common/code/gamemodes/leaguemode.h"
#include "tests/support/stat_blocks.h"

namespace {

// The intensity and its inputs over a headless game's state: the score is set on the statistic
// store, the period and clock on the game state.
class GameIntensity : public ::testing::Test {
protected:
    STAT_BLOCKS statBlocks;
    void Begin(int32_t gameType = 0)
    {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = gameType;
        ASSERT_TRUE(game.Start(o));
    }
    void TearDown() override
    {
        // Flow inputs, scoring runs and the director's queue are kept outside the game object, so
        // they are cleared by hand or the next test would inherit them.
        game.Stop();
        GameFlowInputs_Init();
        GameStats_ClearRuns();
        GameDirector_Init();
    }
    void Score(int32_t home, int32_t away)
    {
        statBlocks.SetTeam(Game_GetHomeTeam(), 29, static_cast<float>(home));
        statBlocks.SetTeam(Game_GetAwayTeam(), 29, static_cast<float>(away));
    }
    static void At(int32_t period, float clock)
    {
        Game_GetState()->period = period;
        Game_SetGameClock(clock);
    }
    static void Now(float t) { GameplayClock_Set(t); }
    HEADLESS_GAME game;
};

TEST_F(GameIntensity, ATieLateInTheFourthIsFullIntensityWhateverThePeriodCurve)
{
    struct CASE {
        int32_t gameType;
        int32_t period;
        float clock;
        float expected;  // -1: the period curve decides
    };
    // A tie counts in full within the last three minutes of the fourth (179 s yes, 181 s no), but
    // in overtime already at 250 s. Game type 5 gets 1.3 instead of 1, and a tie in the third
    // stays on the curve even at 60 s.
    const CASE cases[] = {
        {0, 4, 179.0f, 1.0f}, {5, 4, 10.0f, 1.3f}, {0, 5, 250.0f, 1.0f}, {0, 4, 181.0f, -1.0f}, {0, 3, 60.0f, -1.0f},
    };
    for (const CASE& c : cases) {
        // The game type is fixed at the start, so each case needs a game of its own.
        Begin(c.gameType);
        Score(50, 50);
        At(c.period, c.clock);
        GameFlow_ComputeBase();
        const GAME_FLOW_STATE* s = GameFlow_GetState();
        if (c.expected > 0.0f) {
            EXPECT_FLOAT_EQ(s->intensity, c.expected) << c.gameType << " " << c.period;
            EXPECT_FLOAT_EQ(s->home, c.expected);
            EXPECT_FLOAT_EQ(s->away, c.expected);
        } else {
            // The curve, times the leading factor of band 0 (cut to 1 before the fourth).
            const float curve = GameFlow_GetPeriodCurve(c.gameType, c.period, GameFlow_GetPeriodFraction());
            EXPECT_FLOAT_EQ(s->intensity, curve * (c.period >= 4 ? 1.2f : 1.0f)) << "the curve of period " << c.period;
        }
        game.Stop();
    }
}

// The situation flag word the crowd reads: the home crowd cheers a home basket for four seconds of
// the event clock, not an away one; the last two minutes of the fourth or an overtime within five
// points are a close finish.
TEST_F(GameIntensity, TheSituationFlagsCheerAHomeBasketForAWhileAndMarkACloseFinish)
{
    Begin();
    Score(40, 50);
    At(2, 300.0f);
    EXPECT_EQ(GameFlow_GetFlags(), 0u);
    EventLog_Reset();
    EventLog_StartPossession();
    const VECTOR4 at{0.0f, 0.0f, 1000.0f, 1.0f};
    EventLog_Post(EVENT_BASKET, &at, Actor_GetRosterPlayer(TeamAI_GetHomeRecord()->onCourt), nullptr, 2);
    EXPECT_EQ(GameFlow_GetFlags(), GAME_FLOW_FLAG_HOME_BASKET);
    GameClock_Advance(1, GAME_FLOW_BASKET_CHEER_SECONDS - 0.5f);
    EXPECT_EQ(GameFlow_GetFlags(), GAME_FLOW_FLAG_HOME_BASKET) << "still cheering";
    GameClock_Advance(1, 1.0f);
    EXPECT_EQ(GameFlow_GetFlags(), 0u) << "the cheer is over";
    EventLog_Post(EVENT_BASKET, &at, Actor_GetRosterPlayer(TeamAI_GetAwayRecord()->onCourt), nullptr, 2);
    EXPECT_EQ(GameFlow_GetFlags(), 0u) << "the home crowd does not cheer the visitors";
    GameClock_Advance(1, GAME_FLOW_BASKET_CHEER_SECONDS + 1.0f);
    struct CASE {
        int32_t period;
        float clock;
        int32_t home, away;
        uint32_t flags;
    };
    // The edges: a margin of five still counts and six does not, 100 s is inside the last two
    // minutes and 130 s outside, and a tie at the end of the third sets nothing.
    const CASE cases[] = {{4, 100.0f, 60, 57, GAME_FLOW_FLAG_CLOSE_FINISH}, {4, 100.0f, 55, 60, GAME_FLOW_FLAG_CLOSE_FINISH},
                          {4, 130.0f, 60, 57, 0u}, {4, 100.0f, 60, 54, 0u}, {3, 10.0f, 60, 60, 0u},
                          {5, 30.0f, 70, 70, GAME_FLOW_FLAG_CLOSE_FINISH}};
    for (const CASE& c : cases) {
        Score(c.home, c.away);
        At(c.period, c.clock);
        EXPECT_EQ(GameFlow_GetFlags(), c.flags) << "period " << c.period << " at " << c.clock << ", " << c.home << "-" << c.away;
    }
}

TEST_F(GameIntensity, PracticeStaysAtZeroApartFromBoosts)
{
    Begin(4);
    At(2, 100.0f);
    GameFlow_Update(0.1f);
    EXPECT_EQ(GameFlow_GetIntensity(), 0.0f);
    // Up to 0.5 at 1 s, flat to 2 s, down to 0 at 3 s.
    GameFlow_StartBoost(10, 50, 20, 50, 25, 25, 30, 0);
    GameFlow_Update(0.5f);
    EXPECT_NEAR(GameFlow_GetIntensity(), 0.25f, 1e-5f);
    GameFlow_Update(1.0f);
    EXPECT_NEAR(GameFlow_GetIntensity(), 0.5f, 1e-5f);
    // The steps add up: 0.5 + 1.0 + 1.6 is 3.1 s, just past the last key at 3 s.
    GameFlow_Update(1.6f);
    EXPECT_EQ(GameFlow_GetIntensity(), 0.0f) << "past its last key the boost is gone";
    EXPECT_EQ(GameFlow_GetState()->boosts[0].active, 0);
    for (int32_t i = 0; i < GAME_FLOW_BOOSTS + 1; ++i) GameFlow_StartBoost(10, 10, 20, 10, 30, 10, 40, 0);
    int32_t active = 0;
    for (const INTENSITY_BOOST& b : GameFlow_GetState()->boosts) active += b.active;
    EXPECT_EQ(active, GAME_FLOW_BOOSTS) << "an eleventh boost finds no room";
}

TEST_F(GameIntensity, TheScoreBandFollowsTheMarginForThePossessionsLeft)
{
    Begin();
    struct CASE {
        int32_t period;
        float clock;
        int32_t margin;
        int32_t possessions;
        int32_t band;
    };
    // Thirty seconds left are 2 possessions in the fourth but 6 in the second, so the count looks
    // to the end of the game and not of the period. The fewer remain, the less a lead needs to
    // weigh: 5 points are band 0 with six possessions, while 4 points are band 4 with one. Bands
    // can be skipped, as with one possession 3 points are band 1 and 4 are band 4.
    const CASE cases[] = {
        {4, 30.0f, 7, 2, 4},  {4, 30.0f, 20, 2, 6}, {4, 30.0f, 0, 2, 0},  {4, 30.0f, 2, 2, 0},
        {4, 30.0f, 3, 2, 1},  {4, 5.0f, 1, 1, 0},   {4, 5.0f, 3, 1, 1},   {4, 5.0f, 4, 1, 4},
        {2, 30.0f, 5, 6, 0},  {2, 30.0f, 6, 6, 1},  {2, 30.0f, 24, 6, 3}, {2, 30.0f, 25, 6, 6},
        {4, 500.0f, 12, 6, 2}, {4, 100.0f, 13, 5, 3},
    };
    for (const CASE& c : cases) {
        At(c.period, c.clock);
        Score(60 + c.margin, 60);
        EXPECT_EQ(GameFlow_GetPossessionsLeft(), c.possessions) << c.period << " " << c.clock;
        EXPECT_EQ(GameFlow_GetScoreBand(), c.band) << c.margin << " with " << c.possessions << " possessions";
        Score(60, 60 + c.margin);
        EXPECT_EQ(GameFlow_GetScoreBand(), c.band) << "either side's lead";
    }
}

TEST_F(GameIntensity, SideFactorsGoByTheBandAndALateBlowoutUsesBandOne)
{
    Begin();
    struct CASE {
        int32_t period;
        float clock;
        int32_t home, away;
        float homeFactor, awayFactor;
    };
    // In band 1 the leader has 1.0 and the trailing side 0.8; in band 6 it is 0.3 and 0.1. The
    // late rule swaps band 6 for band 1 only when the home team leads, so 130-100 gives 1.0 and
    // 0.8 but 100-130 gives 0.1 and 0.3.
    const CASE cases[] = {
        {4, 20.0f, 130, 100, 1.0f, 0.8f},   // band 6 late: band 1
        {4, 20.0f, 101, 100, 1.2f, 1.2f},   // band 0 late
        {4, 20.0f, 100, 130, 0.1f, 0.3f},   // home trails: no late rule
        {2, 200.0f, 100, 100, 1.0f, 1.0f},  // cut to 1 before the fourth
        {2, 200.0f, 100, 110, 0.8f, 1.0f},   // band 1, home trails
        {2, 200.0f, 100, 111, 0.65f, 0.9f},  // band 2
    };
    for (const CASE& c : cases) {
        At(c.period, c.clock);
        Score(c.home, c.away);
        float home = 0.0f, away = 0.0f;
        GameFlow_GetSideFactors(&home, &away);
        EXPECT_FLOAT_EQ(home, c.homeFactor) << c.home << "-" << c.away << " period " << c.period;
        EXPECT_FLOAT_EQ(away, c.awayFactor) << c.home << "-" << c.away << " period " << c.period;
    }
}

TEST_F(GameIntensity, TheSmoothedChannelsMoveAtMostFivePercentAnUpdate)
{
    Begin();
    At(2, 300.0f);
    VECTOR4 at{};
    Ball_GetGameBallPosition(&at);
    // Distance over the floor, height left out, from the ball to the basket at the end the offence
    // direction points to. The target is 1 at 723.9 and falls in a straight line to its floor of
    // 0.1 at about 2596.
    const float dz = at.z - static_cast<float>(Game_GetOffenseDirection()) * 1272.54f;
    const float d = std::sqrt(at.x * at.x + dz * dz);
    const float target = std::fmax((2080.26f - (d - 723.9f)) / 2080.26f, 0.1f);
    // From 1.0, three steps of 5% reach 0.857, so a target below 0.85 makes sure that at least
    // these three are held back by the limit.
    ASSERT_LT(target, 0.85f) << "the ball stands away from the basket at the start";
    float previous = GameFlow_GetChannel(8);
    ASSERT_EQ(previous, 1.0f);
    for (int32_t i = 0; i < 6; ++i) {
        // Reading the factor is what moves the channel, so it is called once per step.
        const float v = GameFlow_GetBallDistanceFactor();
        EXPECT_FLOAT_EQ(v, std::fmax(target, 0.95f * previous)) << "the factor falls by 5% at most";
        previous = v;
    }
    // A 12-2 run of the home team lifts the momentum, a step at a time.
    Score(12, 2);
    GameStats_ClearRuns();
    GameStats_AddRun(Game_GetHomeTeam(), 6);
    GameStats_AddRun(Game_GetAwayTeam(), 2);
    GameStats_AddRun(Game_GetHomeTeam(), 6);
    Momentum_UpdateRun(nullptr);
    ASSERT_NEAR(Momentum_GetRun(), 0.65f, 1e-6f);
    previous = GameFlow_GetChannel(9);
    for (int32_t i = 0; i < 3; ++i) {
        const float v = GameFlow_GetMomentumFactor();
        EXPECT_FLOAT_EQ(v, 1.05f * previous);
        previous = v;
    }
    GameStats_ClearRuns();
}

TEST_F(GameIntensity, ARunOfTwelveToTwoIsWorthPointSixFivePlusItsBonusAndNothingInABlowout)
{
    Begin();
    GameStats_ClearRuns();
    // The run is entered as it was scored, 6, 2 and 6, and counts as twelve to two: the two points
    // in between do not break it.
    GameStats_AddRun(Game_GetHomeTeam(), 6);
    GameStats_AddRun(Game_GetAwayTeam(), 2);
    GameStats_AddRun(Game_GetHomeTeam(), 6);
    Score(12, 2);
    Momentum_UpdateRun(nullptr);
    EXPECT_NEAR(Momentum_GetRun(), 0.65f, 1e-6f);
    EXPECT_TRUE(Team_IsOnScoringRun(TeamAI_GetHomeRecord()));
    EXPECT_FALSE(Team_IsOnScoringRun(TeamAI_GetAwayRecord()));
    // The possession bonus carries over between updates: 0.65 + 0.05 is 0.70, and the away
    // possession then takes 0.075 from that, not from 0.65. Leaving one of these calls out changes
    // the next number.
    Momentum_UpdateRun(TeamAI_GetHomeRecord());
    EXPECT_NEAR(Momentum_GetRun(), 0.70f, 1e-6f) << "the home team's possession adds 0.05";
    Momentum_UpdateRun(TeamAI_GetAwayRecord());
    EXPECT_NEAR(Momentum_GetRun(), 0.625f, 1e-6f) << "the away team's takes 0.075";
    // The runs are still stored; the margin alone brings the momentum to 0 and wipes the bonus
    // gathered above.
    Score(32, 12);
    Momentum_UpdateRun(nullptr);
    EXPECT_EQ(Momentum_GetRun(), 0.0f) << "a 20-point game has no momentum";
    EXPECT_EQ(Momentum_Get()->runBonus, 0.0f);
    GameStats_ClearRuns();
}

TEST_F(GameIntensity, TheMoodCodeNeverChangesTwiceWithinSixTenthsOfASecond)
{
    Begin();
    At(2, 300.0f);
    Score(40, 40);
    GAME_FLOW_STATE* s = GameFlow_GetState();
    s->intensity = 1.0f;  // level 3
    Now(10.0f);
    GameFlow_UpdateMood(2);
    ASSERT_EQ(GameFlow_GetMoodCode(), 256);
    Now(10.5f);
    GameFlow_UpdateMood(0);
    EXPECT_EQ(GameFlow_GetMoodCode(), 256) << "0.5 s after the last change";
    // The wait runs from the last change, not the last request: this is 0.11 s after the refused
    // one but 0.61 s after the change at 10.0.
    Now(10.61f);
    GameFlow_UpdateMood(0);
    EXPECT_EQ(GameFlow_GetMoodCode(), 64);
    Now(11.0f);
    GameFlow_UpdateMood(11);
    EXPECT_EQ(GameFlow_GetMoodCode(), 64);
    s->intensity = 0.0f;
    Now(11.3f);
    GameFlow_UpdateMood(5);
    EXPECT_EQ(GameFlow_GetMoodCode(), 32) << "level 0 of flow mood 5";
}

TEST_F(GameIntensity, TheShapedChannelSoftensValuesAboveOneHalf)
{
    Begin();
    GAME_FLOW_STATE* s = GameFlow_GetState();
    const float in[] = {0.2f, 0.5f, 0.75f, 1.0f};
    // From one half up the expected points lie on 1 - 1 / (16v - 6): 0.5 gives 1 - 1/2, 0.75 gives
    // 1 - 1/6 and 1.0 gives 1 - 1/10. So 0.75 is raised to 0.833 while 1.0 comes down to 0.9.
    const float out[] = {0.2f, 0.5f, 1.0f - 1.0f / 6.0f, 0.9f};
    for (int32_t i = 0; i < 4; ++i) {
        s->channels[6] = in[i];
        EXPECT_NEAR(GameFlow_GetChannelShaped(6), out[i], 1e-6f) << in[i];
    }
    EXPECT_EQ(GameFlow_GetChannel(10), 0.0f);
    EXPECT_EQ(GameFlow_GetChannel(-1), 0.0f);
}

TEST_F(GameIntensity, TheArenaCueHoldsForSixSecondsAndFadesOverTwo)
{
    Begin();
    EXPECT_EQ(GameFlow_GetCues()->cueTimer, 1000.0f);
    EXPECT_EQ(GameFlow_GetCueValue(), 0.0f) << "idle without a cue event";
    ArenaCue_RestartLong();
    // Half seconds add up without rounding, so the twelfth step is exactly 6 s and still has the
    // full value; 7 s is the middle of the fade and 8 s its end.
    for (int32_t i = 0; i < 12; ++i) {
        GameFlowInputs_Update(0.5f);
        EXPECT_EQ(GameFlow_GetCueValue(), 1.0f) << "at " << 0.5f * (i + 1) << " s";
        EXPECT_EQ(ArenaLight_GetState()->flash, 1.0f) << "the flash level follows the cue every update";
    }
    GameFlowInputs_Update(1.0f);
    EXPECT_NEAR(GameFlow_GetCueValue(), 0.5f, 1e-6f);
    GameFlowInputs_Update(1.0f);
    EXPECT_EQ(GameFlow_GetCueValue(), 0.0f);
    EXPECT_EQ(ArenaLight_GetState()->flash, 0.0f);
}

TEST_F(GameIntensity, ThePeakEventIsQueuedOncePerCrossingAboveOne)
{
    Begin();
    At(2, 300.0f);
    Score(40, 40);
    auto peaks = [] {
        int32_t n = 0;
        for (int32_t i = 0; i < GameDirector_GetPendingCount(); ++i) n += GameDirector_GetPending()[i].type == 189u ? 1 : 0;
        return n;
    };
    GameDirector_Init();
    const int32_t before = peaks();
    // The boost stays at 1.0 from 0.1 s to 10 s. Twenty updates of 0.05 s cover one second, so the
    // home value remains on the plateau and crosses 1 only once.
    GameFlow_StartBoost(1, 100, 100, 100, 100, 100, 200, 0);
    for (int32_t i = 0; i < 20; ++i) GameFlowInputs_Update(0.05f);
    ASSERT_GT(GameFlow_GetChannel(0), 1.0f);
    EXPECT_EQ(peaks(), before + 1) << "once while the home value stays above 1";
    // Without the boosts the home value falls back and the peak mark clears; only then can a
    // second crossing queue the event again.
    for (INTENSITY_BOOST& b : GameFlow_GetState()->boosts) b = INTENSITY_BOOST{};
    for (int32_t i = 0; i < 5; ++i) GameFlowInputs_Update(0.05f);
    EXPECT_EQ(GameFlow_GetCues()->peak, 0);
    GameFlow_StartBoost(1, 100, 100, 100, 100, 100, 200, 0);
    for (int32_t i = 0; i < 20; ++i) GameFlowInputs_Update(0.05f);
    EXPECT_EQ(peaks(), before + 2) << "a second crossing queues it again";
}

TEST_F(GameIntensity, AnOverrideRampsFromItsStartAndOnlyTheClearEntriesEndIt)
{
    Begin();
    At(4, 200.0f);
    Score(40, 40);
    // The override takes the intensity of the moment it starts as its start value, so this has to
    // be written first.
    GameFlow_GetState()->intensity = 0.6f;
    GameFlowOverride_RestartCountdown();
    GameFlowOverride_Start();
    EXPECT_EQ(GameFlowOverride_IsActive(), 1);
    EXPECT_FLOAT_EQ(GameFlowOverride_GetStartValue(), 0.6f);
    GameFlowOverride_Update(1.0f);
    EXPECT_FLOAT_EQ(GameFlowOverride_GetValue(), 0.6f) << "the target factor 1 keeps the start value";
    GameFlow_Update(0.1f);
    EXPECT_FLOAT_EQ(GameFlow_GetIntensity(), GameFlowOverride_GetValue()) << "the override sets the intensity";
    for (int32_t i = 0; i < 100; ++i) GameFlowOverride_Update(0.1f);
    EXPECT_EQ(GameFlowOverride_IsActive(), 1) << "never finished: still active";
    // An early clear is not remembered: the override is still active after the finish below, so
    // ending it takes the finish first and a clear after it.
    GameFlowOverride_ClearHold();
    EXPECT_EQ(GameFlowOverride_IsActive(), 1) << "a clear before the finish keeps it";
    GameFlowOverride_Finish();
    EXPECT_EQ(GameFlowOverride_IsActive(), 1) << "finished, it waits for a clear";
    GameFlowOverride_ClearHold();
    EXPECT_EQ(GameFlowOverride_IsActive(), 0);
}

}  // namespace

namespace {

// One player with a record of the season table, his game record by hand, the fourth period
// half gone: a scorer well above a game's expected points is hot; in franchise mode the
// expectation is his own season's scoring over a game's length, and a season without minutes
// keeps the plain one.
TEST(HotFactor, MeasuresAScorerAgainstTheGameOrHisFranchiseSeason)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_PLAYERS, 1);
    PLAYER_RECORD* written = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, 0);
    written->flags = PLAYER_FLAG_IN_USE;
    written->playerId = 1;
    // Zero would be a valid index into the season table of two records, so the slots are set to -1
    // by hand.
    for (int16_t& slot : written->seasonSlots) slot = -1;
    w.SetCount(ROSTER_TABLE_SEASON_STATS, 2);
    const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
    Roster_Init();
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
    PLAYER_RECORD* p = Roster_GetPlayer(0);
    // Static storage keeps the player's pointer valid even if an ASSERT leaves the test early; it
    // also keeps old values, hence the reset on the next line.
    static PLAYER_GAME_RECORD record;
    record = PLAYER_GAME_RECORD{};
    p->gameRecord = &record;
    GAME_STATE* g = Game_GetState();
    const GAME_STATE saved = *g;
    g->period = 4;
    g->periodLength = 720.0f;
    g->gameClock.time = 360.0f;  // g = (0.5 + 3) / 4
    const int32_t savedMode = GameMode_GetType();
    // Sixteen points are expected of a whole game, 14 by now (16 * 0.875). Twenty are 1.429 times
    // that, and half of the excess counts, which gives about 1.214.
    const float plain = 1.0f + (20.0f / (16.0f * 0.875f) - 1.0f) * 0.5f;
    // The season minutes are held in seconds: 80 points in 7200 s over a game of 4 * 720 = 2880 s
    // make 32 a game, or 28 by now, so 20 points are not hot. With 20 season points it is 8 a
    // game, 7 by now; 1 + (20/7 - 1) / 2 would be 1.93 and is cut to 1.5. Below the expectation
    // the factor stops at 1, as for 10 points against 14.
    const struct {
        int32_t mode;
        int32_t points;
        int32_t seasonPoints;
        int32_t seasonMinutes;
        float expected;
        const char* why;
    } cases[] = {
        {0, 20, 0, 0, plain, "twenty points against sixteen"},
        {0, 10, 0, 0, 1.0f, "ten points are never hot"},
        {2, 20, 80, 7200, 1.0f, "a season scorer of thirty-two a game"},
        {2, 20, 20, 7200, 1.5f, "of eight a game: at most half as hot again"},
        {2, 20, 80, 0, plain, "a season without minutes"},
    };
    for (const auto& c : cases) {
        GameMode_SetType(c.mode);
        ASSERT_EQ(SeasonStats_SetField(p, nullptr, 16, c.seasonPoints), 1);
        ASSERT_EQ(SeasonStats_SetField(p, nullptr, 2, c.seasonMinutes), 1);
        record.stats.rows[1][0] = c.points;
        EXPECT_NEAR(GameFlow_GetHotFactor(p), c.expected, 1e-4f) << c.why;
    }
    // The last case left a factor above 1 in place, so the 1.0 here comes from the period alone:
    // with 360 of 720 s left, the second period is only half gone.
    g->period = 2;
    EXPECT_EQ(GameFlow_GetHotFactor(p), 1.0f) << "not before three quarters of the second period";
    *g = saved;
    GameMode_SetType(savedMode);  // a franchise mode left behind changes the ratings of later games
    p->gameRecord = nullptr;
    StandIn_Reset();
    Roster_Shutdown();
}

TEST(GameFlowRivals, ARivalryNeedsTheAwayTeamAmongTheHomeTeamsRivals)
{
    // The settings point at these stack records, so the saved teams must go back before the test
    // returns. An ASSERT here could leave early and skip that.
    TEAM_RECORD home{}, away{}, other{};
    home.teamId = 1;
    away.teamId = 2;
    other.teamId = 3;
    TEAM_RECORD* savedHome = GameSettings_GetHomeTeam();
    TEAM_RECORD* savedAway = GameSettings_GetAwayTeam();
    GameSettings_SetHomeTeam(&home);
    GameSettings_SetAwayTeam(&away);
    EXPECT_EQ(GameFlow_IsRivalry(), 0) << "no rivals";
    // Entries 0 and 1 are still null, so the search has to go on past empty ones to find the
    // third.
    home.rivals[2] = &other;
    EXPECT_EQ(GameFlow_IsRivalry(), 0);
    EXPECT_EQ(GameFlow_IsRival(&home, 3), 1);
    EXPECT_EQ(GameFlow_IsRival(&home, 2), 0);
    home.rivals[1] = &away;
    EXPECT_EQ(GameFlow_IsRivalry(), 1) << "the away team's own list does not matter";
    EXPECT_EQ(GameFlow_IsRival(&home, 2), 1);
    EXPECT_EQ(GameFlow_IsRival(&away, 1), 0);
    EXPECT_EQ(GameFlow_IsRival(nullptr, 1), 0);
    GameSettings_SetAwayTeam(nullptr);
    EXPECT_EQ(GameFlow_IsRivalry(), 0);
    EXPECT_EQ(GameFlow_IsDirectorCondition(), 0);
    GameSettings_SetHomeTeam(savedHome);
    GameSettings_SetAwayTeam(savedAway);
}

}  // namespace
