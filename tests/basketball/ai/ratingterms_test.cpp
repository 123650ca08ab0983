#include "basketball/code/ai/ratingterms.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/teamboost.h"
#include "tests/support/headless_game.h"
#include "tests/support/stat_blocks.h"

namespace {

constexpr uint32_t kClutchOption = 396;  // the options block's "ClutchFactor"

// A computer-versus-computer headless game in live play.
class RatingTerms : public ::testing::Test {
protected:
    STAT_BLOCKS statBlocks;
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        // Kept so that TearDown can put the option back, since the word outlives the game.
        clutchOption = GameSettings_GetOptionWord(kClutchOption);
        GameSettings_SetOptionWord(kClutchOption, 1);
        player = Actor_GetGamePlayer(TeamAI_GetHomeRecord()->onCourt);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override
    {
        game.Stop();
        GameSettings_SetOptionWord(kClutchOption, clutchOption);
        Sliders_Reset();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Sets the three values that clutch time is judged by: the period, the seconds left in it and
    // the seconds on the shot clock.
    static void SetClocks(int32_t period, float clock, float shot)
    {
        Game_GetState()->period = period;
        Game_SetGameClock(clock);
        Game_GetState()->shotClock.time = shot;
    }
    HEADLESS_GAME game;
    PLAYER_GAME_RECORD* player = nullptr;
    int32_t clutchOption = 0;
};

}  // namespace

// The situations overlap, and the lowest number that fits wins. Period 4 with 100 seconds left is
// 0 even when the shot clock shows 1.0. The last seconds of an earlier period are 1, again ahead
// of a short shot clock. A short shot clock by itself is 2, and 3 means no clutch time. At 130
// seconds left period 4 is not yet situation 0, so the shot clock decides there.
TEST_F(RatingTerms, ClutchSituationsAreTestedInOrder)
{
    const struct {
        int32_t period;
        float clock;
        float shot;
        int32_t situation;
    } cases[] = {
        {4, 100.0f, 1.0f, 0}, {5, 119.0f, 20.0f, 0}, {3, 100.0f, 20.0f, 3},
        {3, 100.0f, 2.5f, 2}, {2, 3.5f, 1.0f, 1},    {4, 130.0f, 2.7f, 2},
    };
    for (const auto& c : cases) {
        SetClocks(c.period, c.clock, c.shot);
        EXPECT_EQ(Rating_GetClutchSituation(), c.situation)
            << "period " << c.period << " clock " << c.clock << " shot " << c.shot;
    }
}

// The bonus grows from nothing at a rating of 50 to the ceiling at 99.
TEST_F(RatingTerms, ClutchBonusRunsFromNothingAtFiftyToTheCeilingAtNinetyNine)
{
    // Situation 0, which has the highest ceilings: 15 for the types that follow the clutch rating
    // and 20 for type 11.
    SetClocks(4, 100.0f, 20.0f);
    PLAYER_RECORD* p = player->rosterPlayer;
    const struct {
        int32_t clutch;
        int32_t byte449;
        int32_t type;
        // A clutch rating of 74 is 24 of the 49 steps from 50 to 99, and 24 / 49 x 15 = 7.3 gives
        // 7. Type 11 ignores a clutch rating of 99 and follows the other byte. Type 5 gets nothing
        // from either, and a rating of 40 gives 0, not a penalty.
        int32_t bonus;
    } cases[] = {
        {50, 50, 0, 0},  {99, 50, 0, 15},  {99, 50, 19, 15}, {74, 50, 13, 7},
        {99, 50, 11, 0}, {50, 99, 11, 20}, {99, 99, 5, 0},   {40, 99, 2, 0},
    };
    for (const auto& c : cases) {
        p->ratings[12] = static_cast<uint8_t>(c.clutch);
        // The field is known by its byte offset in the roster record. The ratings array starts at
        // 436, so byte 449 is element 13.
        p->ratings[449 - 436] = static_cast<uint8_t>(c.byte449);
        EXPECT_EQ(Rating_GetClutchBonus(player, c.type), c.bonus) << "type " << c.type << " clutch " << c.clutch;
    }
    // The table's last row left the rating at 40, which would give 0 in any situation. At 99 the
    // checks below show the ceiling itself.
    p->ratings[12] = 99;
    SetClocks(2, 3.0f, 20.0f);
    EXPECT_EQ(Rating_GetClutchBonus(player, 0), 10) << "the period's last seconds";
    SetClocks(2, 300.0f, 20.0f);
    EXPECT_EQ(Rating_GetClutchBonus(player, 0), 0) << "no clutch time";
    // Back to full clutch time, so that the zero that follows comes from the option and not from
    // the clock.
    SetClocks(4, 100.0f, 20.0f);
    GameSettings_SetOptionWord(kClutchOption, 0);
    EXPECT_EQ(Rating_GetClutchBonus(player, 0), 0) << "the clutch option is off";
    EXPECT_EQ(Rating_GetClutchBonus(player, 38), 0) << "no such rating type";
}

// A player is in trouble when his fouls are too many for the limit and the period. Two are too
// many in the first period with a limit of six, but not in the second. Late in a period a side
// trailing by five or more is forgiven one foul, and the last four minutes of period 4 forgive
// them all.
TEST_F(RatingTerms, FoulTroubleFollowsTheLimitThePeriodAndTheClock)
{
    // A quarter of 720 is 180 seconds, which is why 150 seconds left counts as late in the period
    // and 200 does not.
    Game_GetState()->periodLength = 720.0f;
    const struct {
        int32_t limit;
        int32_t period;
        float clock;
        int32_t fouls;
        // The home side's lead, negative when it trails. The player under test is a home player.
        int32_t margin;
        int32_t trouble;
        const char* why;
    } cases[] = {
        {6, 4, 240.0f, 5, 0, 0, "the last four minutes forgive everything"},
        {6, 4, 241.0f, 5, 0, 1, "4:01 left"},
        {6, 1, 600.0f, 2, 0, 1, "two in the first period"},
        {6, 2, 600.0f, 2, 0, 0, "two in the second"},
        {6, 3, 150.0f, 4, -5, 0, "trailing late in a period, one is forgiven"},
        {6, 3, 150.0f, 4, -4, 1, "four behind is not trailing enough"},
        {6, 3, 200.0f, 4, -5, 1, "more than a quarter of the period left"},
        {3, 2, 600.0f, 2, 0, 1, "a limit of three"},
        {2, 3, 600.0f, 1, 0, 1, "below three"},
        {0, 1, 600.0f, 5, 0, 0, "without fouling out there is no trouble"},
    };
    for (const auto& c : cases) {
        GameSettings_GetRecord()->foulOut = c.limit;
        SetClocks(c.period, c.clock, 20.0f);
        // Splits the margin into two scores that are never negative: -5 becomes 0 for home and 5
        // for away.
        statBlocks.SetTeam(Game_GetHomeTeam(), 29, static_cast<float>(c.margin < 0 ? 0 : c.margin));
        statBlocks.SetTeam(Game_GetAwayTeam(), 29, static_cast<float>(c.margin < 0 ? -c.margin : 0));
        player->fouls = c.fouls;
        EXPECT_EQ(Player_IsInFoulTrouble(player), c.trouble) << c.why;
    }
    player->fouls = 0;
}

// The adjustment is the slider of the rating type plus a difficulty term for the skill level. Type
// 12 reads slider 0. For the computer at level 0 its 7 and the row's -10 make -3, while at level 4
// the person's untouched slider leaves the row's 30 alone. Type 27 takes its slider's -12 and
// nothing from difficulty, even when that is asked for.
TEST_F(RatingTerms, SliderAdjustmentAddsTheDifficultyRowOfTheSkillLevel)
{
    Sliders_SetValue(0, 1, 7.0f);
    Sliders_SetValue(20, 0, -12.0f);
    const struct {
        int32_t type;
        int32_t side;
        // Nonzero asks for the difficulty term to be added. At 0 the slider stands alone, as in
        // the row that gives 7.
        int32_t difficulty;
        // Written to the settings record before the call, because the function reads the skill
        // level from there and not from an argument.
        int32_t level;
        float value;
    } cases[] = {
        {9, 0, 1, 2, 15.0f},    // row A alone
        {12, 1, 1, 0, -3.0f},   // slider 0 of the computer, row B
        {12, 0, 1, 4, 30.0f},   // the person's slider is 0
        {12, 1, 0, 4, 7.0f},    // without difficulty
        {27, 0, 1, 4, -12.0f},  // the slider alone
        {0, 1, 1, 4, 0.0f},     // no term
        {37, 0, 1, 3, 8.0f},    // row C
        {38, 0, 1, 3, 0.0f},    // no such type
    };
    for (const auto& c : cases) {
        GameSettings_GetRecord()->difficulty = c.level;
        EXPECT_FLOAT_EQ(Rating_GetSliderAdjustment(c.type, c.side, c.difficulty), c.value) << "type " << c.type;
    }
}

TEST_F(RatingTerms, ASideBoostsTwiceARegulationPeriodAndOnceInOvertime)
{
    game.Run(2);  // the gameplay clock has started
    // The argument is the period: 1 gives two uses, and 5, an overtime, gives one.
    TeamBoost_ResetAll(1);
    EXPECT_EQ(TeamBoost_GetUsesLeft(0), 2);
    TeamBoost_Activate(0, 1);
    EXPECT_GT(TeamBoost_GetTimeLeft(0), 0.0f);
    // Asks for a different kind on purpose. Had the second call taken effect, both the kind and
    // the uses left would show it.
    TeamBoost_Activate(0, 2);
    EXPECT_EQ(TeamBoost_GetKind(0), 1) << "a boost while one runs does nothing";
    EXPECT_EQ(TeamBoost_GetUsesLeft(0), 1) << "and spends no use";
    COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt;
    // 0.17 x 80 = 13.6, rounded to 14.
    EXPECT_EQ(TeamBoost_GetRatingBonus(a, 17, 80), 14) << "0.17 of the value in a regular game";
    EXPECT_EQ(TeamBoost_GetRatingBonus(a, 19, 80), 0) << "kind 1 does not cover type 19";
    EXPECT_EQ(TeamBoost_GetRatingBonus(TeamAI_GetAwayRecord()->onCourt, 17, 80), 0) << "the other side";
    // One second more than the full duration, so the boost has run out whatever its length is.
    TeamBoost_Update(TeamBoost_GetDuration() + 1.0f);
    EXPECT_EQ(TeamBoost_GetTimeLeft(0), 0.0f);
    EXPECT_EQ(TeamBoost_GetRatingBonus(a, 17, 80), 0) << "over";
    TeamBoost_ResetAll(5);
    EXPECT_EQ(TeamBoost_GetUsesLeft(1), 1) << "overtime";
    TeamBoost_Activate(1, 3);
    // The first boost is still running, so this call changes nothing. The single overtime use went
    // to the first.
    TeamBoost_Activate(1, 3);
    EXPECT_EQ(TeamBoost_GetUsesLeft(1), 0);
    EXPECT_EQ(TeamBoost_IsKind3Running(TeamAI_GetAwayRecord()->onCourt), 1);
}

TEST_F(RatingTerms, ShootingZonesRingTheAttackedBasket)
{
    const float d = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    const float basket = d * 1272.54f;
    // Gives a point by its sideways offset and its distance from the basket towards the middle of
    // the court. With d at 1 and a distance of 300 the z is 972.54. With d at -1 it is the mirror
    // image, so the table holds at either end.
    auto at = [&](float x, float towardCourt) { return VECTOR4{x, 0.0f, basket - d * towardCourt, 1.0f}; };
    const struct {
        VECTOR4 p;
        // The lowest and highest zone allowed. The ring sets the range and the sector picks the
        // zone inside it: 1 to 3 near the basket, 4 to 8 inside the arc and 9 to 13 beyond it.
        // Zero means no zone, both right under the basket and too far out.
        int32_t low;
        int32_t high;
        const char* why;
    } cases[] = {
        {at(0.0f, 182.0f), 0, 0, "182 cm from the basket"},
        {at(0.0f, 300.0f), 1, 3, "near"},
        {at(0.0f, 430.0f), 4, 8, "430 cm inside the arc"},
        {at(0.0f, 800.0f), 9, 13, "beyond the arc"},
        {at(0.0f, 900.0f), 0, 0, "too far"},
        {at(0.0f, 300.0f), 2, 2, "straight on is the middle sector"},
    };
    for (const auto& c : cases) {
        const int32_t zone = ShotZone_Get(&c.p);
        EXPECT_GE(zone, c.low) << c.why;
        EXPECT_LE(zone, c.high) << c.why;
    }
    // Points 300 to either side and 10 out lie about 300 from the basket, in the near ring, so
    // only the sector can tell them apart.
    VECTOR4 left = at(300.0f, 10.0f);
    VECTOR4 right = at(-300.0f, 10.0f);
    EXPECT_NE(ShotZone_Get(&left), ShotZone_Get(&right)) << "the two baselines are different sectors";
    EXPECT_EQ(ShotZone_ZoneOfCode(20), 7);
    EXPECT_EQ(ShotZone_IsHot(13), 1);
    EXPECT_EQ(ShotZone_IsHot(14), 0);
}

TEST_F(RatingTerms, EffectiveRatings24And31StartFromTheirRosterBytes)
{
    PLAYER_RECORD* p = player->rosterPlayer;
    const struct {
        int32_t byte457, byte475;
    } cases[] = {{120, 45}, {70, 88}, {30, 60}, {99, 0}};
    // Below any rating, though the comparison that uses it is made in the second row alone, where
    // the byte rises from 45 to 88.
    int32_t previous31 = -1;
    for (const auto& c : cases) {
        p->ratings[457 - 436] = static_cast<uint8_t>(c.byte457);
        p->ratings[475 - 436] = static_cast<uint8_t>(c.byte475);
        // A cached value would hide the new bytes, so both entries are cleared after every change.
        player->ratingCache[24] = player->ratingCache[31] = 0;
        const int32_t r24 = Player_GetEffectiveRating24(player), r31 = Player_GetEffectiveRating31(player);
        // Cleared again so that the direct calls below cannot simply hand back what the effective
        // ratings may have stored.
        player->ratingCache[24] = player->ratingCache[31] = 0;
        EXPECT_EQ(r24, AI_GetRating24(player)) << "the byte at 457, clamped, seeds type 24: " << c.byte457;
        EXPECT_EQ(r31, AI_GetRating31(player)) << "the byte at 475 as stored seeds type 31: " << c.byte475;
        if (c.byte457 == 70) {
            EXPECT_GT(r31, previous31) << "a higher byte at 475 raises type 31";
        }
        previous31 = r31;
    }
    // Having no player is allowed and gives a rating of 0.
    EXPECT_EQ(Player_GetEffectiveRating24(nullptr), 0);
    EXPECT_EQ(Player_GetEffectiveRating31(nullptr), 0);
}

// The score is pounds x 99 / 300. 150 gives 49.5, which rounds up to 50, 220 gives 72.6 and so 73,
// and 101 gives 33.3 and so 33. Weights above 300 stay at 99, and negative ones give 0.
TEST(RatingWeightScore, PoundsScaleToNinetyNineAtThreeHundredRoundedHalfAway)
{
    const struct {
        float pounds;
        int32_t score;
    } cases[] = {
        {0.0f, 0}, {150.0f, 50}, {220.0f, 73}, {101.0f, 33}, {300.0f, 99}, {450.0f, 99}, {-20.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Rating_WeightScore(c.pounds), c.score) << c.pounds << " lb";
}
