/*
 * Checks how a player's rating bytes become position ratings, from the weighted sums to the 50..99
 * integer. Tests on hand-built records alone run under the identity map, so their expected numbers
 * follow from the column weights. Others load a small league first, which fits a scale and offset
 * per formula and position to its reference players. The last test feeds the overall formula from
 * simulation entries held in a shared context.
 */
#include "hpl/code/ratings/formulas.h"

#include <cstring>

#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/sim.h"
#include "hpl/code/gamemodes/simseason.h"
#include "hpl/code/ratings/playergen.h"
#include "tests/hpl/ratings/ratings_fixture.h"

namespace {

TEST_F(RatingsTest, IdentityOverallOfAll70sFollowsTheColumnSums)
{
    PLAYER_RECORD p = Player_With(0, 70);
    // Each value is the column's weight sum times 70. Column 2 adds up to 102 percent, so 70 *
    // 1.02 = 71.4, or 0.714 on the 0..1 scale; the other four add up to 100.
    const float expected[5] = {0.70f, 0.70f, 0.714f, 0.70f, 0.70f};
    for (int32_t pos = 0; pos < 5; ++pos) {
        EXPECT_NEAR(RosterPlayer_GetOverallAtPosition(&p, pos), expected[pos], 1e-5f) << "position " << pos;
    }
    EXPECT_NEAR(RosterPlayer_GetOffenseRating(&p), 70.0f, 1e-4f);
    EXPECT_NEAR(RosterPlayer_GetDefenseRating(&p), 70.0f, 1e-4f);
    EXPECT_EQ(RosterPlayer_GetOverallAtPosition(&p, 5), 0.0f) << "no column for position 5";
}

TEST_F(RatingsTest, ABytePast99CountsAs99AndBelow50As50InEveryFormula)
{
    PLAYER_RECORD high = Player_With(1, 120), top = Player_With(1, 99);
    PLAYER_RECORD low = Player_With(1, 10), bottom = Player_With(1, 50);
    // Exact equality is right for these floats: the bytes are held to 50..99 before the
    // arithmetic, so 120 and 99 enter the sum as the same number.
    EXPECT_EQ(RosterPlayer_GetOffenseRating(&high), RosterPlayer_GetOffenseRating(&top));
    EXPECT_EQ(RosterPlayer_GetDefenseRating(&high), RosterPlayer_GetDefenseRating(&top));
    EXPECT_EQ(RosterPlayer_GetOverallRatingRaw(&high), RosterPlayer_GetOverallRatingRaw(&top));
    EXPECT_EQ(RosterPlayer_GetThirdRatingRaw(&high), RosterPlayer_GetThirdRatingRaw(&top));
    EXPECT_EQ(RosterPlayer_GetOverallRatingRaw(&low), RosterPlayer_GetOverallRatingRaw(&bottom));
    EXPECT_EQ(RosterPlayer_GetOffenseRatingAdjusted(&high), RosterPlayer_GetOffenseRatingAdjusted(&top));
}

TEST_F(RatingsTest, OnePlayerJudgedAtTwoPositionsDiffers)
{
    PLAYER_RECORD p = Player_With(0, 60);
    p.ratings[1] = 95;   // shooting weighs more for guards
    p.ratings[16] = 55;  // and this one for centres
    EXPECT_GT(RosterPlayer_GetOverallAtPosition(&p, 0), RosterPlayer_GetOverallAtPosition(&p, 4));
}

TEST_F(RatingsTest, IntegerOverallRoundsHalfAwayFromZeroAndClamps)
{
    struct {
        float value;
        // The value is scaled by 100, rounded, then held to 50..99: 0.745 gives 74.5 and rounds up
        // to 75, while 1.2 gives 120 and stops at 99. Zero and negative values land on 50.
        int32_t expected;
    } cases[] = {{0.745f, 75}, {0.7449f, 74}, {1.2f, 99}, {-0.3f, 50}, {0.0f, 50}, {0.99f, 99}, {0.5f, 50}};
    for (auto c : cases) EXPECT_EQ(Rating_ToInteger(c.value), c.expected) << c.value;
}

TEST_F(RatingsTest, InjuryLowersTheAdjustedInputsNotTheResult)
{
    PLAYER_RECORD p = Player_With(0, 80);
    float healthy = RosterPlayer_GetOverallRatingRawAdjustedNoTeam(&p);
    p.injuryType = 25;  // kind 1: ids 11 and 12 lose 40%, id 15 nothing
    float hurt = RosterPlayer_GetOverallRatingRawAdjustedNoTeam(&p);
    EXPECT_LT(hurt, healthy);
    // healthy came from the adjusted form, so this also shows that the two forms agree when there
    // is no injury to apply.
    EXPECT_EQ(RosterPlayer_GetOverallRatingRaw(&p), healthy) << "the raw form ignores the injury";
    // Position 0 overall: every input but 15, 16, 19, 26, 27 (kind-1 delta 0) and 10 is reduced.
    float sum = 0.0f;
    const int32_t ids[] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 14, 15, 16, 18, 13, 23, 24, 19, 27, 26};
    // Paired by index with ids. The weights add up to 100, so a player with one value everywhere
    // gets that value back; an 80 under weight 14 adds 11.2.
    const int32_t w[] = {2, 14, 4, 2, 0, 0, 10, 12, 4, 2, 2, 0, 6, 4, 2, 2, 4, 16, 14};
    for (int32_t i = 0; i < 19; ++i) {
        int32_t r = RosterPlayer_GetAdjustedRatingOfId(&p, ids[i], nullptr, 0);
        // Each term is added in double and the running sum is cut back to float, so the order of
        // ids can affect the last bits.
        sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(w[i] * r) * 0.01);
    }
    EXPECT_FLOAT_EQ(hurt, static_cast<float>(static_cast<double>(sum) * 0.01));
}

TEST_F(RatingsTest, TheFitGivesEachPositionsBestReference99AndItsWeakest50)
{
    ASSERT_TRUE(Load(League(15)));
    for (int32_t pos = 0; pos < 5; ++pos) {
        int32_t best = 0, worst = 100;
        for (int32_t i = 0; i < Roster_GetSecondPlayerCount(); ++i) {
            PLAYER_RECORD* p = Roster_GetSecondPlayer(i);
            if (p->position != pos) continue;
            int32_t v = RosterPlayer_GetOverallRating(p);
            best = v > best ? v : best;
            worst = v < worst ? v : worst;
        }
        EXPECT_EQ(best, 99) << "position " << pos;
        EXPECT_EQ(worst, 50) << "position " << pos;
        EXPECT_NE(RosterRatings_GetScale(FORMULA_OFFENSE, pos), 1.0f);
    }
    EXPECT_GE(Template_GetCount(), 1) << "the player tables are built from the references";
    EXPECT_EQ(League_GetRatingTablesDirty(), 0) << "the load rebuilds the league tables";
}

TEST_F(RatingsTest, AnEmptyOrFlatPositionKeepsTheIdentityMap)
{
    // Five reference players: one per position, so every position has max = min.
    ASSERT_TRUE(Load(League(5)));
    for (int32_t f = 0; f < FORMULA_COUNT; ++f) {
        for (int32_t pos = 0; pos < 5; ++pos) {
            EXPECT_EQ(RosterRatings_GetScale(f, pos), 1.0f);
            EXPECT_EQ(RosterRatings_GetOffset(f, pos), 0.0f);
        }
    }
    // Twelve reference players over positions 0..3: position 4 has none and keeps the identity.
    ASSERT_TRUE(Load(League(12, 4)));
    // Position 0 has three players to fit, so a changed scale proves that this load ran the fit;
    // without that, the identity at position 4 would say little.
    EXPECT_NE(RosterRatings_GetScale(FORMULA_OVERALL, 0), 1.0f);
    for (int32_t f = 0; f < FORMULA_COUNT; ++f) {
        EXPECT_EQ(RosterRatings_GetScale(f, 4), 1.0f);
        EXPECT_EQ(RosterRatings_GetOffset(f, 4), 0.0f);
    }
}

TEST_F(RatingsTest, ReferencePlayersWithoutAPositionColumnAreLeftOutOfTheFit)
{
    // Positions 0..6, three players each: 5 and 6 have no column and must not be fitted.
    ASSERT_TRUE(Load(League(21, 7)));
    for (int32_t pos = 0; pos < 5; ++pos) EXPECT_NE(RosterRatings_GetScale(FORMULA_OVERALL, pos), 1.0f) << pos;
    PLAYER_RECORD* odd = Roster_GetSecondPlayer(5);
    ASSERT_EQ(odd->position, 5);
    // With no column the rating is 0, which the integer form raises to 50, while the float form
    // below leaves it at 0.
    EXPECT_EQ(RosterPlayer_GetOverallRating(odd), 50);
    EXPECT_EQ(RosterPlayer_GetOffenseRating(odd), 0.0f);
}

// The simulation's rating inputs of an entry are the bytes it loaded (the away side's shooting
// bytes 3 lower), or the player's own rating where it keeps none; they go through the overall
// formula as the record's ratings do.
TEST_F(RatingsTest, SimulationInputsGoThroughTheSameOverallFormula)
{
    PLAYER_RECORD player{};
    std::memset(player.ratings, 70, sizeof player.ratings);
    SIM_CONTEXT* c = Sim_GetContext();
    SIM_TEAM& away = c->team[1];
    std::memset(&away, 0, sizeof away);
    Sim_LoadPlayer(&player, &away, c, 0);
    ASSERT_EQ(away.entry_count, 1);
    EXPECT_EQ(SimPlayer_GetRatingInput(0, 0, 1, 0), 67) << "a shooting byte, lowered for the away side";
    EXPECT_EQ(SimPlayer_GetRatingInput(10, 0, 1, 0), 70) << "the byte loaded from rating 10";
    player.ratings[12] = 81;
    EXPECT_EQ(SimPlayer_GetRatingInput(12, 0, 1, 0), 81) << "no byte of rating 12: the player's own";
    EXPECT_EQ(SimPlayer_GetRatingInput(10, 1, 1, 0), 0) << "no second entry";
    EXPECT_EQ(SimPlayer_GetRatingInput(10, 0, 0, 0), 0) << "nor any on the home side";
    // Both sources go back to 70: the record for ids the entry keeps no byte of, the entry for the
    // rest. This also undoes the 3 points taken off shooting.
    player.ratings[12] = 70;
    std::memset(away.entries[0].ratings, 70, sizeof away.entries[0].ratings);
    EXPECT_EQ(RosterPlayer_GetSimOverallRating(0, 1, 0, 2), 71) << "0.714 at position 2, not clamped";
    std::memset(player.ratings, 20, sizeof player.ratings);
    std::memset(away.entries[0].ratings, 20, sizeof away.entries[0].ratings);
    EXPECT_EQ(RosterPlayer_GetSimOverallRating(0, 1, 0, 0), 20);
    // The entry still reads the local player record, as the 81 above shows, so it must be cleared
    // from the shared context before that record goes out of scope.
    std::memset(&away, 0, sizeof away);
}

}  // namespace
