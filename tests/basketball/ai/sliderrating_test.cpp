/*
 * Checks how sliders, team tuning bytes and difficulty bend a player's ratings and the shot
 * probabilities, without running a game. The fixture links a blank actor to a blank player record
 * and to the home side, with the tuning at its neutral value. A test then sets a rating, moves a
 * slider or byte and compares the result with a value worked out by hand. The settings are shared
 * state, so tests restore them, and within a test the later checks build on what earlier lines
 * set.
 */
#include "basketball/code/ai/sliderrating.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/sliders.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "tests/basketball/ai/game_team_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

// The actor and player are plain zeroed records, so a rating that a test does not set counts as 0.
class SliderRatings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSidesAndSliders();
        std::memset(Game_GetHomeTeam(), 0, sizeof(TEAM_RECORD));
        std::memset(Game_GetAwayTeam(), 0, sizeof(TEAM_RECORD));
        // A tuning is its byte less 50 plus the slider's value, so 50 in all twelve bytes leaves
        // the ratings unchanged.
        for (int32_t n = 0; n < 12; ++n) {
            TeamRec_SetField(Game_GetHomeTeam(), static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + n), 50);
            TeamRec_SetField(Game_GetAwayTeam(), static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + n), 50);
        }
        std::memset(&player, 0, sizeof(player));
        std::memset(&actor, 0, sizeof(actor));
        actor.kind = ACTOR_KIND_PLAYER;
        // The actor reaches his ratings through owner, which holds the player record's address as
        // an integer.
        actor.owner = reinterpret_cast<intptr_t>(&player);
        actor.team = TeamAI_GetHomeRecord();
    }
    void TearDown() override
    {
        Sliders_Reset();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    PLAYER_RECORD player;
    COURT_ACTOR actor;
};

TEST_F(SliderRatings, ApplySliderAndBias)
{
    // A positive tuning adds t / 27 of the rating and a negative one takes off t / 54, held to 0
    // to 100. So 13.5 turns 40 into 40 * 1.5 = 60, and -27 turns 80 into 40.
    struct CASE {
        float t, r, expected;
    } cases[] = {
        {-54, 80, 0}, {0, 80, 80}, {27, 80, 100}, {-100, 80, 0}, {-27, 80, 40}, {13.5f, 40, 60}, {54, 30, 90},
    };
    for (const CASE& c : cases) EXPECT_FLOAT_EQ(AI_ApplySliderToRating(c.t, c.r), c.expected) << c.t << ", " << c.r;
    // A positive bias closes that share of the gap to 1, as in 0.4 + 0.5 * 0.6 = 0.7. A negative
    // one scales the probability down, as in 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(AI_BiasProbability(0.4f, 0.5f), 0.7f);
    EXPECT_FLOAT_EQ(AI_BiasProbability(0.4f, -0.5f), 0.2f);
    EXPECT_FLOAT_EQ(AI_BiasProbability(1.7f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(AI_BiasProbability(0.5f, 3.0f), 1.0f) << "bias held to 1";
    EXPECT_FLOAT_EQ(AI_BiasProbability(0.5f, -3.0f), 0.0f);
}

TEST_F(SliderRatings, FrequencySliderMembers)
{
    // S1 and S3 to S8 are 0 at 0.5; S2 and S9 -0.075; S10 -0.08.
    for (float s : {-1.0f, 0.0f, 0.5f, 1.0f}) {
        Sliders_SetValue(SLIDER_ENTRY_FREQUENCY, 0, s);
        // Maps the slider's range of -1 to 1 onto 0 to 1, so the middle position gives half of the
        // full effect.
        float half = (s + 1.0f) / 2.0f;
        EXPECT_FLOAT_EQ(AI_AdjShotBias1(&actor, 0.6f), 0.6f);
        EXPECT_FLOAT_EQ(AI_AdjShotBias3(&actor, 1.4f), 1.0f) << "p clamped";
        EXPECT_FLOAT_EQ(AI_AdjShotBias2(&actor, 0.6f), (1.0f - 0.075f * half) * 0.6f);
        EXPECT_NEAR(AI_AdjSlider26E(&actor), -0.075f * half, 1e-6f);
        EXPECT_NEAR(AI_AdjSlider26F(&actor), -0.08f * half, 1e-6f);
        EXPECT_EQ(AI_AdjSlider26A(&actor), 0.0f);
        EXPECT_EQ(AI_AdjSlider26D(&actor), 0.0f);
    }
    // The computer's side reads its own column.
    Sliders_SetValue(SLIDER_ENTRY_FREQUENCY, 0, 1.0f);
    Sliders_SetValue(SLIDER_ENTRY_FREQUENCY, 1, -1.0f);
    TEAM_CONTROL_RECORD human = {};
    human.flags = TEAM_CONTROL_HUMAN;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    TEAM_CONTROL_RECORD* oldHome = home->control;
    TEAM_AI_RECORD* oldOpponent = home->opponent;
    // With a human on the home side and none on the away side, the away actor counts as the
    // computer's and reads column 1. Its -1 gives no effect, while column 0 at 1 gives the full
    // -0.075.
    home->control = &human;
    home->opponent = away;
    actor.team = away;
    EXPECT_EQ(AI_GetSliderSide(&actor), 1);
    EXPECT_FLOAT_EQ(AI_AdjSlider26E(&actor), 0.0f);
    actor.team = home;
    EXPECT_FLOAT_EQ(AI_AdjSlider26E(&actor), -0.075f);
    // The control record is a local, so the shared team record must get its old pointers back
    // before the test returns.
    home->control = oldHome;
    home->opponent = oldOpponent;
}

TEST_F(SliderRatings, WeightedRatingsAndTheFlaggedDrill)
{
    EXPECT_FLOAT_EQ(AI_AdjWeightedFive(&actor), 1.0f) << "never below 1, even with all ratings 0";
    player.ratings[35] = 50;
    player.ratings[38] = 80;
    player.ratings[40] = 60;
    Sliders_SetValue(23, 0, 99.0f);  // C99 (99) = 3
    Sliders_SetValue(25, 0, -99.0f);  // C99 (-99) = 0
    EXPECT_FLOAT_EQ(AI_AdjRating38(&actor), 0.22f * 3.0f * 80.0f);
    EXPECT_FLOAT_EQ(AI_AdjRating40(&actor), 0.0f);
    // The sum is 5 + 48 = 53. Rating 40 adds nothing because its slider factor is 0.
    EXPECT_NEAR(AI_AdjWeightedFive(&actor), 0.1f * 50 + 0.2f * 3 * 80, 1e-4f);
    DrillProbe_Set(1);
    DrillProbe_Set(1);
    EXPECT_FLOAT_EQ(AI_AdjRating38(&actor), 0.22f * 80.0f) << "C99 (0) = 1: the plain weight";
    EXPECT_FLOAT_EQ(AI_AdjRating40(&actor), 0.44f * 60.0f);
    EXPECT_NEAR(AI_AdjWeightedFive(&actor), 0.1f * 50 + 0.2f * 80 + 0.4f * 60, 1e-4f);
}

TEST_F(SliderRatings, TunedRatingsFollowTheirTuningAndCurve)
{
    player.ratings[40] = 60;
    EXPECT_FLOAT_EQ(AI_TuneRating40(&actor), 60.0f) << "neutral tuning (byte 257 at 50)";
    TeamRec_SetField(Game_GetHomeTeam(), static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + 1), 77);  // T2 = 27
    EXPECT_FLOAT_EQ(AI_TuneRating40(&actor), 100.0f) << "doubled, then held to 100";
    // The byte still gives 27 from above, so the slider's -54 brings the tuning to -27 and halves
    // 60 to 30.
    Sliders_SetValue(25, 0, -54.0f);  // T2 = -27
    EXPECT_FLOAT_EQ(AI_TuneRating40(&actor), 30.0f);

    player.ratings[42] = 90;  // T5 neutral: K1 (90) = 0.9
    EXPECT_FLOAT_EQ(AI_TuneRating42Curve(&actor), 0.9f);
    player.ratings[10] = 20;  // held to 50 first: K2 (50) = 0
    EXPECT_FLOAT_EQ(AI_TuneRating10Curve(&actor), 0.0f);
    player.ratings[10] = 85;  // K2 (85) = 0.25
    EXPECT_FLOAT_EQ(AI_TuneRating10Curve(&actor), 0.25f);
    player.ratings[49] = 50;
    EXPECT_FLOAT_EQ(AI_TuneRating49Flat(&actor), 1.0f);
    EXPECT_FLOAT_EQ(AI_TuneRating49Curve(&actor), 0.85f);
    GameSettings_GetRecord()->difficulty = 0;
    EXPECT_FLOAT_EQ(AI_TuneRating49Skill1(&actor), 0.5f + 0.2f * 5 / 25) << "K8 (50 - 20)";
    GameSettings_GetRecord()->difficulty = 9;
    EXPECT_FLOAT_EQ(AI_TuneRating49Skill2(&actor), 0.4f + 0.2f * 20 / 25) << "skill held to 4: K10 (50 + 20)";

    player.ratings[38] = 70;
    EXPECT_FLOAT_EQ(AI_TuneRating38(&actor), 70.0f) << "only actor id 1 takes the O3 offset";
    // The difficulty of 9 set above is still in force and is held to 4, which is where the -10
    // comes from.
    actor.id = 1;
    EXPECT_FLOAT_EQ(AI_TuneRating38(&actor), 60.0f) << "skill 4: -10";
    EXPECT_NEAR(AI_TuneRating38Scaled(&actor), 0.0f, 1e-6f) << "T0 = 0 scales the curve to nothing";

    EXPECT_FLOAT_EQ(AI_TuneBias10(&actor, 0.5f), 0.5f);
    TeamRec_SetField(Game_GetHomeTeam(), static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + 9), 105);  // T10 = 55
    // The tuning adds a flat 0.1 here and is no share of the gap to 1: 0.95 would then become
    // 0.96, but it reaches 1.05 and is held to 1.
    EXPECT_FLOAT_EQ(AI_TuneBias10(&actor, 0.5f), 0.6f);
    EXPECT_FLOAT_EQ(AI_TuneBias10(&actor, 0.95f), 1.0f);
}

TEST_F(SliderRatings, TuneRating46WithoutAnActorKeepsTheRating)
{
    PLAYER_GAME_RECORD record = {};
    record.rosterPlayer = &player;
    player.ratings[46] = 40;
    TeamRec_SetField(Game_GetHomeTeam(), static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + 8), 77);
    EXPECT_FLOAT_EQ(AI_TuneRating46(&record), 40.0f) << "no actor: tuning 0";
    // The tuning is found through the actor's team, so the same record gives 40 without him and 80
    // with him.
    record.actor = &actor;
    EXPECT_FLOAT_EQ(AI_TuneRating46(&record), 80.0f) << "T9 = 27 doubles it";
    EXPECT_FLOAT_EQ(AI_TuneRating46(nullptr), 0.0f);
}

}  // namespace
