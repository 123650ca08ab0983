/*
 * Checks the single-game bests kept in a player's record: two sets, career and season, with every
 * statistic packed into a bit field of limited width. The first test writes and reads single highs
 * on a bare record, the second feeds one game's figures through PlayerHighs_Raise, which updates
 * both sets. The third needs a loaded roster, because the season roll-over takes no player and
 * works on the roster's own records.
 */
#include "common/code/roster/playerhighs.h"

#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/seasonstats.h"
#include "tests/common/roster/roster_fixture.h"

namespace {

class PlayerHighsTest : public RosterTest {};

// Each high keeps its field's width: a value above it is held at the field's largest, the bits
// above the field stay as they were, and the other set is not touched.
TEST_F(PlayerHighsTest, AHighKeepsItsFieldsWidthAndItsNeighbours)
{
    // The largest values are the all-ones patterns of the field widths: 255 is eight bits, 127
    // seven, 63 six and 31 five. The loop writes 200, so points reads back as 200 while the
    // narrower fields read back as their own largest.
    const struct {
        int32_t high;
        int32_t largest;
    } cases[] = {{PLAYER_HIGH_POINTS, 255},  {PLAYER_HIGH_FIELD_GOALS_MADE, 127}, {PLAYER_HIGH_STEALS, 31},
                 {PLAYER_HIGH_REBOUNDS, 63}, {PLAYER_HIGH_FREE_THROWS_MADE, 63}, {PLAYER_HIGH_MINUTES, 127}};
    for (const auto& c : cases) {
        PLAYER_RECORD p;
        // Starting from all ones gives the bits around the highs a known value, so a write that
        // clears a neighbour shows in the comparison.
        std::memset(&p, 0xFF, sizeof p);
        for (int32_t set : {PLAYER_HIGHS_CAREER, PLAYER_HIGHS_SEASON})
            for (int32_t h = 0; h < PLAYER_HIGHS; ++h) PlayerHighs_Set(&p, set, h, 0);
        // Both sets are now zero and the other bits still one; this is the state that the last
        // check of the round must find again.
        PLAYER_RECORD before = p;
        PlayerHighs_Set(&p, PLAYER_HIGHS_CAREER, c.high, 200);
        EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_CAREER, c.high), c.largest < 200 ? c.largest : 200) << c.high;
        EXPECT_EQ(PlayerHighs_GetLimit(c.high), c.largest);
        EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_SEASON, c.high), 0) << "the other set is its own";
        // Had the 200 spilled past its field, clearing the field alone would leave the spilled
        // bits behind and the bytes would differ from the baseline.
        PlayerHighs_Set(&p, PLAYER_HIGHS_CAREER, c.high, 0);
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << "the bits above the field are untouched: " << c.high;
    }
    EXPECT_EQ(PlayerHighs_Get(nullptr, PLAYER_HIGHS_CAREER, 0), 0);
    PLAYER_RECORD p{};
    EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_CAREER, PLAYER_HIGHS), 0) << "no statistic past the table";
    EXPECT_EQ(PlayerHighs_Get(&p, 2, 0), 0) << "no third set";
}

// A game raises only the highs it beats, in both sets.
TEST_F(PlayerHighsTest, AGameRaisesOnlyTheHighsItBeats)
{
    // The game's 31 points lie between the two stored highs, so the season's 20 must rise and the
    // career's 40 must stay.
    PLAYER_RECORD p{};
    PlayerHighs_Set(&p, PLAYER_HIGHS_CAREER, PLAYER_HIGH_POINTS, 40);
    PlayerHighs_Set(&p, PLAYER_HIGHS_SEASON, PLAYER_HIGH_POINTS, 20);
    int32_t game[PLAYER_HIGHS] = {};
    game[PLAYER_HIGH_POINTS] = 31;
    game[PLAYER_HIGH_ASSISTS] = 9;
    game[PLAYER_HIGH_FIELD_GOALS_MADE] = 130;
    PlayerHighs_Raise(&p, game);
    EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_CAREER, PLAYER_HIGH_POINTS), 40);
    EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_SEASON, PLAYER_HIGH_POINTS), 31);
    EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_CAREER, PLAYER_HIGH_ASSISTS), 9);
    EXPECT_EQ(PlayerHighs_Get(&p, PLAYER_HIGHS_SEASON, PLAYER_HIGH_FIELD_GOALS_MADE), 127) << "held at the field's largest";
    EXPECT_EQ(PlayerHighs_Reached(&p, PLAYER_HIGHS_SEASON, PLAYER_HIGH_POINTS, 31), 1);
    EXPECT_EQ(PlayerHighs_Reached(&p, PLAYER_HIGHS_CAREER, PLAYER_HIGH_POINTS, 31), 0);
    // 140 is more than the field can hold and the stored high is 127, so a plain comparison with
    // 140 would miss it; the game's figure has to be held at the same largest first.
    EXPECT_EQ(PlayerHighs_Reached(&p, PLAYER_HIGHS_SEASON, PLAYER_HIGH_FIELD_GOALS_MADE, 140), 1) << "the kept value counts";
    // The stored steals high is 0 as well, so equality alone must not count as reaching it.
    EXPECT_EQ(PlayerHighs_Reached(&p, PLAYER_HIGHS_CAREER, PLAYER_HIGH_STEALS, 0), 0) << "a game of nothing is no high";
    const struct {
        float seconds;
        int32_t minutes;
    } minutes[] = {{0.0f, 0}, {29.9f, 0}, {30.0f, 1}, {89.0f, 1}, {90.0f, 2}, {2880.0f, 48}};
    for (const auto& m : minutes) EXPECT_EQ(PlayerHighs_MinutesOf(m.seconds), m.minutes) << m.seconds;
}

// The season roll-over clears the season set and keeps the career's; clearing a player's
// statistics clears both.
TEST_F(PlayerHighsTest, ANewSeasonClearsTheSeasonHighsAndKeepsTheCareers)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_PLAYERS, 1);
    PLAYER_RECORD* written = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, 0);
    written->flags = PLAYER_FLAG_IN_USE;
    // -1 is the empty slot value, the same one that PlayerRec_Reset leaves in these slots.
    for (int16_t& slot : written->seasonSlots) slot = -1;
    w.SetCount(ROSTER_TABLE_SEASON_STATS, 4);
    ASSERT_TRUE(LoadSnapshot(w.Write())) << Roster_GetLastError();
    PLAYER_RECORD* p = Roster_GetPlayer(0);
    int32_t game[PLAYER_HIGHS];
    // 200 is above some limits and below others, so the career check expects the smaller of the
    // limit and 200.
    for (int32_t h = 0; h < PLAYER_HIGHS; ++h) game[h] = 200;
    PlayerHighs_Raise(p, game);
    SeasonStats_NewSeason();
    for (int32_t h = 0; h < PLAYER_HIGHS; ++h) {
        EXPECT_EQ(PlayerHighs_Get(p, PLAYER_HIGHS_SEASON, h), 0) << h;
        EXPECT_EQ(PlayerHighs_Get(p, PLAYER_HIGHS_CAREER, h), PlayerHighs_GetLimit(h) < 200 ? PlayerHighs_GetLimit(h) : 200) << h;
    }
    SeasonStats_ClearPlayer(p);
    for (int32_t h = 0; h < PLAYER_HIGHS; ++h) EXPECT_EQ(PlayerHighs_Get(p, PLAYER_HIGHS_CAREER, h), 0) << h;
}

}  // namespace
