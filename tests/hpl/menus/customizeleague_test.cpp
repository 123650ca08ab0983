/*
 * Checks the screen that swaps clubs between league places by calling its functions directly, with
 * a null controller where one is asked for, and reading the result from the game mode's places.
 * The tests set page and cursor in the one state that CustomizeLeague_GetState returns, which the
 * screen's functions share. A swap has a fixed order: StartSwap offers the club under the cursor,
 * StepCandidate moves the offer through the roster's team list, and ApplySwap, or leaving the
 * screen, writes it into the league. The standings pages use the same state under another mode, so
 * the last test checks that each entry sets its own mode.
 */
#include "hpl/code/menus/customizeleague.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/standings.h"
#include "tests/support/league_teams.h"
#include "tests/support/roster_teams.h"

namespace {

// A roster of 32 clubs: the first 30 hold the league's places in order (division = place / 5),
// the last two are free clubs of the team list.
class CustomizeLeagueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The roster comes first, since Club returns records out of it and the loops below write
        // to them.
        ASSERT_TRUE(RosterTest_LoadBlankTeams(kClubs));
        GameMode_Reset();
        GameMode_SetType(LEAGUE_MODE_FRANCHISE);
        // Clears the place of all 32 clubs, so the two that the next loop does not reach stay
        // outside the league.
        for (int32_t i = 0; i < kClubs; ++i) Club(i)->leagueIndex = LEAGUE_NO_INDEX;
        for (int32_t i = 0; i < STANDINGS_TEAMS; ++i) {
            GameMode_SetTeam(i, Club(i));
            // Five clubs to a division: clubs 0 to 4 go to division 0, club 7 to division 1 and
            // clubs 25 to 29 to division 5.
            GameMode_SetTeamGroup(Club(i), i / 5);
        }
        *CustomizeLeague_GetState() = CUSTOMIZE_LEAGUE_STATE{};
        CustomizeLeague_Enter(nullptr);
    }
    void TearDown() override
    {
        *CustomizeLeague_GetState() = CUSTOMIZE_LEAGUE_STATE{};
        // The franchise mode queued its desk package on the default device: it goes with the test.
        GameMode_SetType(LEAGUE_MODE_NONE);
        // The mode is reset while the roster is still loaded, because its places refer to the
        // roster's team records.
        GameMode_Reset();
        Roster_Shutdown();
    }
    static TEAM_RECORD* Club(int32_t i) { return Roster_GetTeam(i); }
    static constexpr int32_t kClubs = 32;
    CUSTOMIZE_LEAGUE_STATE* S() { return CustomizeLeague_GetState(); }
};

TEST_F(CustomizeLeagueTest, TheCursorSitsInThreeColumnsOfFive)
{
    const struct {
        int32_t cursor;
        // Column is cursor / 5 and row is cursor % 5, with columns 165 apart and rows 25 apart.
        // Cursor 7 is column 1, row 2: x = -175 + 165 = -10 and y = 25 - 2 * 25 = -25.
        float x, y;
    } kCases[] = {{0, -175.0f, 25.0f}, {4, -175.0f, -75.0f}, {7, -10.0f, -25.0f}, {14, 155.0f, -75.0f}};
    for (const auto& c : kCases) {
        S()->cursor = c.cursor;
        float x = 0.0f, y = 0.0f;
        CustomizeLeague_CursorPos(&x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.cursor;
        EXPECT_FLOAT_EQ(y, c.y) << c.cursor;
    }
}

TEST_F(CustomizeLeagueTest, SlotsKnowTheirDivisionAndNeighboursAndTheSecondPageHoldsTheOtherConference)
{
    // A neighbour of -1 means the grid ends there. Left and right move by a whole column of five,
    // up and down by one, so slot 0 has 5 on its right and slot 14 has 9 on its left.
    const CUSTOMIZE_SLOT& first = CUSTOMIZE_PAGE_TABLE[0].slots[0];
    EXPECT_EQ(first.division, 0);
    EXPECT_EQ(first.left, -1);
    EXPECT_EQ(first.up, -1);
    EXPECT_EQ(first.right, 5);
    EXPECT_EQ(first.down, 1);
    const CUSTOMIZE_SLOT& last = CUSTOMIZE_PAGE_TABLE[1].slots[14];
    EXPECT_EQ(last.division, 5);
    EXPECT_EQ(last.position, 4);
    EXPECT_EQ(last.right, -1);
    EXPECT_EQ(last.down, -1);
    EXPECT_EQ(last.left, 9);
    EXPECT_EQ(CustomizeLeague_SlotTeam(6), Club(6)) << "page 0, division 1, second place";
    S()->page = 1;
    // A page holds 15 places, so slot 0 of page 1 is place 15. Slots run from 0 to 14, and asking
    // for 15 gives null rather than a place beyond the page.
    EXPECT_EQ(CustomizeLeague_SlotTeam(0), Club(15));
    EXPECT_EQ(CustomizeLeague_SlotTeam(15), nullptr);
}

TEST_F(CustomizeLeagueTest, ACandidateOutsideTheLeagueTakesThePlaceAndTheReplacedClubLeaves)
{
    S()->cursor = 2;
    CustomizeLeague_StartSwap();
    EXPECT_EQ(S()->mode, CUSTOMIZE_MODE_CHOOSE);
    EXPECT_EQ(S()->candidate, Club(2));
    // Direction 0 steps down the team list and 1 steps up. The list covers the whole roster, which
    // is how clubs without a league place can be offered.
    CustomizeLeague_StepCandidate(0);
    CustomizeLeague_StepCandidate(0);
    CustomizeLeague_StepCandidate(0);  // 2 -> 1 -> 0 -> wraps to the list's last club
    ASSERT_EQ(S()->candidate, Club(31));
    EXPECT_FLOAT_EQ(S()->animationTime, 0.01f);
    CustomizeLeague_ApplySwap();
    EXPECT_EQ(S()->mode, CUSTOMIZE_MODE_BROWSE);
    EXPECT_EQ(GameMode_GetTeam(2), Club(31));
    EXPECT_EQ(GameMode_GetTeamIndex(Club(31)), 2);
    EXPECT_EQ(GameMode_GetTeamIndex(Club(2)), LEAGUE_NO_INDEX) << "the replaced club leaves the league";
    EXPECT_EQ(GameMode_GetTeamGroup(Club(31)), 0) << "the place keeps its division";
}

TEST_F(CustomizeLeagueTest, ALeagueCandidateExchangesThePlacesAndTheSlotsOwnClubChangesNothing)
{
    S()->cursor = 0;
    CustomizeLeague_StartSwap();
    // Applied without a step, so the candidate is still the slot's own club and the league must
    // stay as it was.
    CustomizeLeague_ApplySwap();
    EXPECT_EQ(GameMode_GetTeam(0), Club(0));
    CustomizeLeague_StartSwap();
    // Seven steps up from club 0 offer club 7, which already holds a place in division 1.
    for (int32_t i = 0; i < 7; ++i) CustomizeLeague_StepCandidate(1);
    ASSERT_EQ(S()->candidate, Club(7));
    EXPECT_EQ(S()->animationForward, 1);
    // While choosing, the cursor's slot offers the candidate and the candidate's slot its partner.
    uint32_t colour = 0;
    TEXT_HANDLE text;
    CustomizeLeague_SlotText(&text, 0, &colour);
    EXPECT_EQ(colour, CUSTOMIZE_COLOUR_CANDIDATE);
    CustomizeLeague_SlotText(&text, 7, &colour);
    EXPECT_EQ(colour, CUSTOMIZE_COLOUR_PARTNER);
    CustomizeLeague_SlotText(&text, 3, &colour);
    EXPECT_EQ(colour, CUSTOMIZE_COLOUR_PLAIN);
    TextHandle_Release(&text);
    CustomizeLeague_ApplySwap();
    EXPECT_EQ(GameMode_GetTeam(0), Club(7));
    EXPECT_EQ(GameMode_GetTeam(7), Club(0));
    // The division belongs to the place: club 0 now holds place 7, and 7 / 5 is 1.
    EXPECT_EQ(GameMode_GetTeamGroup(Club(0)), 1) << "the exchanged club takes the other place's division";
}

TEST_F(CustomizeLeagueTest, LeavingWhileChoosingAppliesTheOfferedCandidateAndBrowsingLeavesTheLeagueAlone)
{
    CustomizeLeague_Leave(nullptr);
    EXPECT_EQ(GameMode_GetTeam(0), Club(0));
    S()->cursor = 1;
    CustomizeLeague_StartSwap();
    // One step up from club 1 offers club 2, a league member, so leaving has to exchange places 1
    // and 2.
    CustomizeLeague_StepCandidate(1);
    CustomizeLeague_Leave(nullptr);
    EXPECT_EQ(GameMode_GetTeam(1), Club(2));
    EXPECT_EQ(GameMode_GetTeam(2), Club(1));
    EXPECT_EQ(S()->mode, CUSTOMIZE_MODE_BROWSE);
}

TEST_F(CustomizeLeagueTest, TheStandingsPagesEnterInModeZeroWithTheirFlagsAndTheScreenClearsThem)
{
    // Page and cursor start away from zero, so the zeros checked below can come only from entering
    // the standings.
    S()->page = 1;
    S()->cursor = 9;
    Standings_EnterDivision(nullptr);
    EXPECT_EQ(S()->mode, CUSTOMIZE_MODE_STANDINGS);
    EXPECT_EQ(S()->page, 0);
    EXPECT_EQ(S()->cursor, 0);
    EXPECT_EQ(S()->standingsFlags[0], 1);
    EXPECT_EQ(S()->standingsFlags[1], 1);
    CustomizeLeague_Enter(nullptr);
    EXPECT_EQ(S()->mode, CUSTOMIZE_MODE_BROWSE);
    EXPECT_EQ(S()->standingsFlags[1], 0);
}

}  // namespace
