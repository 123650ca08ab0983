/*
 * Drives the energy model with one home player on court and one on the bench, and compares the
 * stored energy with figures worked out in the tests. The fixture builds a small game, gives both
 * players the same roster data and lends the court actor an animation instance whose flags the
 * tests set. A test writes energies, sliders, phase or settings directly. Run then advances the
 * root timer before each energy update, because the update works from the last frame's time.
 * Period ends, breaks and timeouts are called directly, with no frame passing.
 */
#include "basketball/code/ai/energy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/sliders.h"
#include "common/code/animation/anminstance.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/game_team_fixture.h"

namespace {

// One player on court and one on the bench for the home side; periods of 180 s (rate factor 1).
class Energy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSidesAndSliders();
        GameSettings_GetRecord()->fatigue = 1;
        TimerRoot_Init();
        Game_Reset();
        Game_GetState()->periodLength = 180.0f;
        Actor_ClearAllActors();
        Actor_CreatePlayers(1, 0);
        Actor_CreateBench(0, 0);
        players.resize(2);
        for (PLAYER_RECORD& p : players) {
            std::memset(&p, 0, sizeof(p));
            // Stamina is ratings[20], so it is 70 unless a test overrides it. That gives the 20/30
            // in the expected values further down.
            for (uint8_t& r : p.ratings) r = 70;
            p.word48 = 24;  // 24 minutes a game
        }
        // The list ends with a null pointer and holds addresses inside players, so that vector
        // must not be resized once this line has run.
        list = {&players[0], &players[1], nullptr};
        SetGameTeamPlayers(0, list.data());
        SetGameTeamPlayers(1, nullptr);
        TeamAI_SetUpRecords(1, 0, 0, 0);
        GamePlayer_CreateRecords();
        court = Actor_GetOnCourtPlayers();
        ASSERT_NE(court, nullptr);
        std::memset(&instance, 0, sizeof(instance));
        savedInstance = court->instance;
        // The actor borrows the fixture's zeroed instance, so a test sets his animation flags
        // through clipAttribute. TearDown puts the old pointer back before the fixture and its
        // instance are gone.
        court->instance = &instance;
        Energy_SetRateFactor(1.0f);
        Game_SetPhase(PHASE_LIVE);
    }
    void TearDown() override
    {
        court->instance = savedInstance;
        Game_SetPhase(PHASE_NONE);
        ReleaseGameSidesAndSliders();
    }
    PLAYER_GAME_RECORD* OnCourt() { return static_cast<PLAYER_GAME_RECORD*>(players[0].gameRecord); }
    PLAYER_GAME_RECORD* Bench() { return static_cast<PLAYER_GAME_RECORD*>(players[1].gameRecord); }
    // Whole seconds in steps of 0.05 s.
    void Run(float seconds)
    {
        // Adding 0.5 rounds to the nearest step count: Run(10.0f) makes 200 steps and Run(0.05f)
        // makes one.
        for (int32_t i = 0; i < static_cast<int32_t>(seconds * 20.0f + 0.5f); ++i) {
            TimerRoot_Advance(0.05f);
            Energy_Update();
        }
    }
    std::vector<PLAYER_RECORD> players;
    std::vector<PLAYER_RECORD*> list;
    COURT_ACTOR* court = nullptr;
    ANM_INSTANCE instance;
    ANM_INSTANCE* savedInstance = nullptr;
};

TEST_F(Energy, LivePlayDrainFollowsStaminaIntensityAndSlider)
{
    ASSERT_TRUE(GamePlayer_IsOnCourt(OnCourt()));
    // Stamina 80 is the middle point of the drain curve, factor 1.3, and intensity index 0 costs
    // 0.0022 a second. Ten seconds take 0.0286, so 0.9 falls to 0.8714. At slider -1 they take
    // 0.143 and leave 0.757.
    players[0].ratings[20] = 80;
    instance.clipAttribute = ENERGY_ANIM_FLAG_200;
    ASSERT_EQ(Energy_GetIntensityIndex(court), 0);
    OnCourt()->energy = 0.9f;
    Run(10.0f);
    EXPECT_NEAR(OnCourt()->energy, 0.9f - 10 * 1.3f * 0.0022f, 1e-4f) << "0.00286 a second";
    Sliders_SetValue(ENERGY_SLIDER_DRAIN, 0, -1.0f);
    OnCourt()->energy = 0.9f;
    Run(10.0f);
    EXPECT_NEAR(OnCourt()->energy, 0.9f - 5 * 10 * 1.3f * 0.0022f, 1e-4f) << "five times that at slider -1";
}

// One frame's drain and recovery at every stamina rating and at sliders changed between frames:
// the curves' answers, to the bit, with the same products in the same order.
TEST_F(Energy, EachFramesChangeIsTheCurvesAtEveryRatingAndSlider)
{
    // Each curve lists three input points, then the factors at those points.
    const RESPONSE_CURVE benchRecovery = {50, 75, 100, 0.00035f, 0.0003f, 0.00025f};
    const RESPONSE_CURVE recoverySlider = {-1, 0, 1, 0.5f, 1.0f, 5.0f};
    const RESPONSE_CURVE drainByStamina = {55, 80, 100, 2.0999999f, 1.3f, 0.7f};
    const RESPONSE_CURVE drainSlider = {-1, 0, 1, 5.0f, 1.0f, 0.5f};
    instance.clipAttribute = ENERGY_ANIM_FLAG_200;  // intensity 0.0022
    Energy_SetRateFactor(0.75f);
    // Drain gets the negated value, so at 1.0 both slider factors are 5.0 and at -1.0 both are
    // 0.5. The second 0.6 sets the sliders to the values they already have.
    const float sliders[] = {0.0f, -0.35f, 1.0f, 0.6f, 0.6f, -1.0f};
    for (const float slider : sliders) {
        Sliders_SetValue(ENERGY_SLIDER_RECOVERY, 0, slider);
        Sliders_SetValue(ENERGY_SLIDER_DRAIN, 0, -slider);
        for (int32_t rating = 40; rating <= 110; ++rating) {
            players[0].ratings[20] = players[1].ratings[20] = static_cast<uint8_t>(rating);
            // Both energies are put back for each rating, so a comparison covers exactly one frame
            // and no rounding carries over.
            OnCourt()->energy = 0.7f;
            Bench()->energy = 0.2f;
            TimerRoot_Advance(1.0f / 60.0f);
            Energy_Update();
            const float c = TimerRoot_LastFrameTime() * 0.75f;
            // Stamina is held to 50..99 before the curves are read: rating 40 counts as 50 and
            // rating 110 as 99.
            const float stamina = static_cast<float>(rating < 50 ? 50 : (rating > 99 ? 99 : rating));
            // Float products depend on the order of their factors and EXPECT_EQ allows no
            // tolerance, so regrouping these terms can fail the test by one bit.
            const float gain = AI_EvalCurve(&benchRecovery, stamina) * c * AI_EvalCurve(&recoverySlider, slider);
            const float drain = AI_EvalCurve(&drainByStamina, stamina) * c * 0.0022f * AI_EvalCurve(&drainSlider, -slider);
            EXPECT_EQ(Bench()->energy, 0.2f + gain) << "rating " << rating << ", slider " << slider;
            EXPECT_EQ(OnCourt()->energy, 0.7f - drain) << "rating " << rating << ", slider " << slider;
        }
    }
}

TEST_F(Energy, IntensityIndexByAnimationFlags)
{
    // Where two flags are set, the lower bit decides: 0x100 with 0x200 gives 1, not 0. No flag at
    // all gives the same index as 0x80.
    struct CASE {
        uint32_t flags;
        int32_t index;
    } cases[] = {
        {0, 2}, {0x200, 0}, {0x100 | 0x200, 1}, {0x80, 2}, {0x40 | 0x80, 3}, {0x10 | 0x40, 4},
    };
    for (const CASE& c : cases) {
        instance.clipAttribute = c.flags;
        EXPECT_EQ(Energy_GetIntensityIndex(court), c.index) << std::hex << c.flags;
    }
    // The instance still carries the flags of the last case, 0x10 | 0x40.
    EXPECT_TRUE(Anm_HasFlag40(court));
    EXPECT_FLOAT_EQ(Energy_GetIntensity(4), 0.0002f);
    // Index 5 lies past the last intensity and reads as 0, so it would cost nothing.
    EXPECT_EQ(Energy_GetIntensity(5), 0.0f);
}

TEST_F(Energy, BenchRecoversAndStoppagesLeaveCourtEnergyAlone)
{
    players[1].ratings[20] = 75;
    Bench()->energy = 0.5f;
    OnCourt()->energy = 0.8f;
    const GAME_PHASE stoppages[] = {PHASE_FREE_THROWS, PHASE_TIMEOUT, PHASE_DEAD_BALL};
    for (GAME_PHASE phase : stoppages) {
        Game_SetPhase(phase);
        // The bench player keeps his gains from phase to phase, so each phase is measured from its
        // own start. Stamina 75 is the curve's middle point, which gives 0.003 in ten seconds.
        float bench = Bench()->energy;
        Run(10.0f);
        EXPECT_EQ(OnCourt()->energy, 0.8f) << "phase " << phase;
        EXPECT_NEAR(Bench()->energy, bench + 10 * 0.0003f, 1e-5f) << "0.0003 a second on the bench";
    }
    Bench()->energy = 1.0f;
    Run(1.0f);
    EXPECT_EQ(Bench()->energy, 1.0f) << "nothing above full";
}

TEST_F(Energy, FatigueOffOrPracticeKeepsEveryoneFresh)
{
    OnCourt()->energy = 0.3f;
    Bench()->energy = 0.4f;
    GameSettings_GetRecord()->fatigue = 0;
    Run(0.05f);
    EXPECT_EQ(OnCourt()->energy, 1.0f);
    EXPECT_EQ(Bench()->energy, 1.0f);
    // Fatigue is switched on again first, so that the game type alone accounts for the results
    // that follow.
    GameSettings_GetRecord()->fatigue = 1;
    GameSettings_SetGameType(4);
    OnCourt()->energy = 0.3f;
    Actor_SpendEnergy(court, 0.2f);
    EXPECT_EQ(OnCourt()->energy, 0.3f) << "no action cost in practice";
    Run(0.05f);
    EXPECT_EQ(OnCourt()->energy, 1.0f);
    GameSettings_SetGameType(0);
    // The cost is 0.2 x 1.1667 = 0.2333, which leaves 0.7667 of the full energy the practice frame
    // restored.
    Actor_SpendEnergy(court, 0.2f);
    EXPECT_NEAR(OnCourt()->energy, 1.0f - 0.2f * (1.5f - 0.5f * 20 / 30), 1e-5f) << "stamina 70: cost 1.5 + (1 - 1.5) x 20/30";
}

TEST_F(Energy, BreaksAndTimeouts)
{
    OnCourt()->energy = 0.1f;
    Bench()->energy = 0.9f;
    Energy_AfterPeriod(2);
    EXPECT_GE(OnCourt()->energy, 0.5f) << "after halftime everyone has at least 0.5";
    EXPECT_EQ(Bench()->energy, 1.0f) << "held to 1";

    OnCourt()->energy = 0.2f;
    Energy_AfterPeriod(4);
    EXPECT_EQ(OnCourt()->energy, 0.2f) << "no recovery before overtime";
    // word48 is 24, so the share is 180 x 24 / 12 = 360 s, half of four 180 s periods.
    EXPECT_FLOAT_EQ(OnCourt()->expectedTimeLeft, 180.0f * 24 / 12) << "the full-game share again";

    Energy_OnBreak(1);
    EXPECT_NEAR(OnCourt()->energy, 0.2f + 0.11f * (0.5f + 0.3f * 20 / 30), 1e-5f);

    OnCourt()->energy = 0.2f;
    Game_GetState()->timeoutKind = 1;
    Energy_OnTimeout();
    const float share = 0.5f + 0.3f * 20 / 30;  // stamina 70
    EXPECT_NEAR(OnCourt()->energy, 0.2f + 0.05f * share, 1e-5f);
    Game_GetState()->timeoutKind = 0;
    // Energy is not put back between the two timeouts. The first lifts 0.2 to 0.235 (0.05 x 0.7),
    // and this one adds 0.02 x 0.7 to reach 0.249.
    Energy_OnTimeout();
    EXPECT_NEAR(OnCourt()->energy, 0.2f + 0.07f * share, 1e-5f);
}

TEST_F(Energy, SubstitutionValuesMoveOnlyWhileTheClockRuns)
{
    PLAYER_GAME_RECORD* on = OnCourt();
    PLAYER_GAME_RECORD* off = Bench();
    on->substitutionValue = 0.9f;
    // Less than one 0.05 s frame, so his time runs out within the first step.
    on->expectedTimeLeft = 0.02f;
    off->substitutionValue = 0.5f;
    off->expectedTimeLeft = 100.0f;
    Run(0.05f);
    // About -0.0049 a second: the first frame cuts 0.9 to 0.4 and drains it to 0.39975, the second
    // reaches 0.39951.
    const float onRate = -0.39999998f / (180.0f * 0.5f * 0.9f);
    EXPECT_FLOAT_EQ(on->substitutionValue, 0.40000004f + 0.05f * onRate) << "cut once when his time runs out";
    float m = 0.5f;
    EXPECT_NEAR(off->substitutionValue, 0.5f + 0.05f * 0.39999998f / (180.0f * m * 0.5f), 1e-6f);
    Run(0.05f);
    EXPECT_NEAR(on->substitutionValue, 0.40000004f + 0.1f * onRate, 1e-6f) << "then it drains on, not cut again";
    Game_SetPhase(PHASE_WHISTLE);  // the whistle stops the game clock
    Game_SetPhase(PHASE_DEAD_BALL);
    float held = on->substitutionValue;
    Run(1.0f);
    EXPECT_EQ(on->substitutionValue, held) << "the clock stands";
    EXPECT_EQ(off->benchTime > 0.0f, true);
}

}  // namespace
