/*
 * Checks the motivation values packed into a player record: how they are stored and clamped, and
 * how rating changes and the end of a season move them, along with the growth and drill figures.
 * Most tests need no league and work on a zeroed record of their own. The season-end test also
 * reads the shared settings and the bracket, so it clears the bracket first and puts the season
 * length back afterwards.
 */
#include "hpl/code/gamemodes/motivation.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerhighs.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

TEST(Motivation, ARatingChangeMovesMotivationOneByItsSizeAndTheRating)
{
    struct CASE {
        int32_t previous, overall, expected;
    };
    // The new overall, not the previous one, decides which side of 75 applies: 78 to 72 counts as
    // 75 or less although it began above.
    const CASE cases[] = {
        {72, 75, 1},   // +3 at 75 or less
        {70, 82, 5},   // +12 above 75
        {50, 80, 8},   // +30 above 75: the largest step
        {80, 80, 0},   // unchanged
        {78, 72, -3},  // -6 at 75 or less
        {99, 77, -6},  // -22 above 75
    };
    for (const CASE& c : cases) {
        PLAYER_RECORD p{};
        PlayerMotivation_Set(&p, MOTIVATION_1, 50);
        // The setter takes the current overall first, the reverse of the order in CASE; swapped,
        // 72 to 75 would become a drop.
        PlayerMotivation_SetOverall(&p, c.overall, c.previous);
        PlayerMotivation_ApplyRatingChange(&p);
        EXPECT_EQ(PlayerMotivation_Get(&p, MOTIVATION_1), 50 + c.expected) << c.previous << " -> " << c.overall;
    }
}

TEST(Motivation, ValuesAreStoredClampedAndKeepTheTopBit)
{
    PLAYER_RECORD p{};
    // Set beforehand so that a store writing the whole byte would be caught. The value needs only
    // the low seven bits, as 100 is below 128.
    p.bytes404[1] = 0x80;
    struct CASE {
        int32_t set, stored;
    };
    for (const CASE c : {CASE{-4, 0}, CASE{99, 99}, CASE{100, 100}, CASE{140, 100}}) {
        PlayerMotivation_Set(&p, MOTIVATION_2, c.set);
        EXPECT_EQ(PlayerMotivation_Get(&p, MOTIVATION_2), c.stored) << c.set;
        EXPECT_EQ(p.bytes404[1] & 0x80, 0x80) << "the byte's top bit is another field's";
    }
    PLAYER_RECORD none{};
    EXPECT_EQ(PlayerMotivation_HasLargeShare(&none, 0), 0) << "no motivation at all has no large share";
    // The three values add up to 100, so the number passed in is its own percentage: 35 is exactly
    // 0.35 and 36 is just above it.
    PlayerMotivation_Set(&none, MOTIVATION_1, 35);
    PlayerMotivation_Set(&none, MOTIVATION_2, 35);
    PlayerMotivation_Set(&none, MOTIVATION_3, 30);
    EXPECT_EQ(PlayerMotivation_HasLargeShare(&none, 35), 0) << "exactly 0.35 is not large";
    EXPECT_EQ(PlayerMotivation_HasLargeShare(&none, 36), 1);
}

TEST(Motivation, GrowthByPotentialAgeAndOverall)
{
    struct CASE {
        int32_t potential, overall, age;
        float expected;
    };
    // Potential gives the base, which age and overall then scale. Potential 99 gives 60: age 25
    // makes it 60 x 0.83 = 49.8, age 29 makes it 6, and overall 99 at age 23 makes it 9.
    const CASE cases[] = {
        {99, 80, 25, 49.8f},     // 60 x 0.83
        {99, 80, 29, 6.0f},      // 0.1 from 29 on
        {99, 80, 40, 6.0f},
        {75, 70, 23, 15.0f},     // 75 - 60
        {60, 70, 22, 4.5f},      // (60 - 50) x 10 / 20 x 0.9
        {40, 70, 23, 0.0f},      // below 50 counts as 50
        {99, 99, 23, 60.0f * 0.15f},  // the best players grow least
    };
    for (const CASE& c : cases)
        EXPECT_NEAR(PlayerDev_GetExpectedGrowth(c.potential, c.overall, c.age), c.expected, 1e-3f)
            << c.potential << "/" << c.overall << "/" << c.age;
    // Expected growth for these arguments is 49.8; four tenths either way is 29.88 to 69.72, hence
    // the bounds 30 and 70.
    for (int32_t i = 0; i < 50; ++i) {
        const int32_t points = PlayerDev_GetGrowthPoints(99, 80, 25);
        EXPECT_GE(points, 30);
        EXPECT_LE(points, 70) << "the spread stays within four tenths";
    }
    struct GAIN {
        int32_t rating, gain;
    };
    for (const GAIN g : {GAIN{10, 5}, GAIN{50, 5}, GAIN{60, 4}, GAIN{75, 3}, GAIN{98, 1}, GAIN{99, 1}, GAIN{120, 1}})
        EXPECT_EQ(PlayerDev_GetDrillGain(g.rating), g.gain) << g.rating;
}

TEST(Motivation, TheSeasonEndStepByWinsAndThePlayoffs)
{
    StandIn_Reset();
    Bracket_Clear();  // no playoff bracket left by an earlier league
    TEAM_RECORD team{};
    PLAYER_RECORD p{};
    team.playerCount = 1;
    team.players[0] = &p;
    for (int16_t& slot : p.seasonSlots) slot = -1;
    // An age without a milestone of its own.
    for (uint32_t year = 1980; year < 2000; ++year) {
        // The birth year sits above the low five bits. Ages differ by one from year to year and
        // only four are skipped, so the loop ends at the break with a usable year left in the
        // record.
        p.word56 = (year << 5) | 1u;
        const int32_t age = RosterPlayer_GetAge(&p);
        if (age != 30 && age != 33 && age != 35 && age != 37) break;
    }
    struct CASE {
        int32_t seasonLength, wins;  // the option: 0 29 games, 1 58, 2 82
        int32_t change;  // no team of this league is in the bracket: +7 besides the wins
    };
    // Without the 7, the wins alone give +10 for 24 of 82, +5 for 25 and -6 for 60. In 58 games
    // the first step falls between 16 and 17 wins.
    const CASE cases[] = {
        {2, 24, 17}, {2, 25, 12}, {2, 60, 1}, {1, 16, 17}, {1, 17, 12}, {0, 8, 17}, {0, 29, 1},
    };
    const int32_t seasonLength = GameSettings_GetRecord()->seasonLength;
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->seasonLength = c.seasonLength;
        team.seasonCounters[0] = static_cast<uint16_t>(c.wins);
        PlayerMotivation_Set(&p, MOTIVATION_2, 50);
        Team_EndOfSeasonMotivation(&team);
        EXPECT_EQ(PlayerMotivation_Get(&p, MOTIVATION_2), 50 + c.change) << c.wins << " of " << Season_GetGameCount();
    }
    // These checks depend on their order: 95 goes to the top of the range, and the lowering to 80
    // starts from that 100.
    PlayerMotivation_Set(&p, MOTIVATION_2, 95);
    Team_BoostEliminatedPlayers(&team);
    EXPECT_EQ(PlayerMotivation_Get(&p, MOTIVATION_2), 100);
    Team_LowerMotivation2(&team);
    EXPECT_EQ(PlayerMotivation_Get(&p, MOTIVATION_2), 80);
    GameSettings_GetRecord()->seasonLength = seasonLength;  // later checks play the full season
    StandIn_Reset();
}

}  // namespace

namespace {

// The overall ratings the motivation keeps share the player record with his single-game highs:
// a game that raises every high to its largest changes neither.
TEST(Motivation, TheOverallRatingsStayWhenAGameRaisesEveryHigh)
{
    PLAYER_RECORD p{};
    PlayerMotivation_SetOverall(&p, 81, 77);
    int32_t game[PLAYER_HIGHS];
    // 255 needs eight bits, while the minutes high reads back as 127, seven bits full; a high
    // stored without a limit would spill into neighbouring bits.
    for (int32_t& v : game) v = 255;
    PlayerHighs_Raise(&p, game);
    EXPECT_EQ(PlayerMotivation_GetOverall(&p), 81);
    EXPECT_EQ(PlayerMotivation_GetPreviousOverall(&p), 77);
    EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_SEASON, PLAYER_HIGH_MINUTES), 127);
}

}  // namespace
