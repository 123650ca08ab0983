// The drill challenges' trained ratings and line-ups: the ratings table with its empty row for a
// challenge outside, the court rows before the leader, and the two line-ups built from the
// participant's team by position, with the leader's role and a second participant.
#include "hpl/code/gamemodes/drilllineup.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/practiceslots.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Checks the lookups for drill challenges and the step that turns the participant's team into two
// line-ups. The plain tests run tables of cases through the rating, lead-row and two-player
// functions. The fixture tests load a sample roster, name a participant, arrange the line-ups and
// read the result back from the sides, practice slots, game settings and session. All of these are
// global state, so the fixture resets them around its tests.
TEST(DrillChallengeRatings, EachChallengeTrainsItsRatingsAndOneOutsideTheTableNone)
{
    // A missing rating is -1 and its has-flag 0: challenge 11 trains 18 and 26 but no third, while
    // 15 and -1 give no rating at all.
    struct CASE {
        int32_t challenge;
        int32_t primary, hasSecond, second, hasThird, third;
    } cases[] = {
        {0, 19, 0, -1, 0, -1}, {2, 10, 1, 19, 1, 31}, {11, 18, 1, 26, 0, -1}, {14, 15, 1, 26, 0, -1},
        {15, -1, 0, -1, 0, -1}, {-1, -1, 0, -1, 0, -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.challenge);
        EXPECT_EQ(DrillChal_GetTrainedRating(c.challenge), c.primary);
        EXPECT_EQ(DrillChal_HasSecondRating(c.challenge), c.hasSecond);
        EXPECT_EQ(DrillChal_GetSecondRating(c.challenge), c.second);
        EXPECT_EQ(DrillChal_HasThirdRating(c.challenge), c.hasThird);
        EXPECT_EQ(DrillChal_GetThirdRating(c.challenge), c.third);
    }
}

TEST(DrillChallengeRatings, TheLeadRowsAreTheCourtRowsBeforeTheLeader)
{
    struct CASE {
        int32_t challenge, lead;
    } cases[] = {{0, 0}, {3, 0}, {7, 0}, {9, 1}, {10, 1}, {11, 0}, {20, 0}};
    for (const CASE& c : cases) EXPECT_EQ(DrillChal_CountLeadRows(c.challenge), c.lead) << "challenge " << c.challenge;
}

// A team of eight whose positions are 0, 1, 2, 3, 4, 0, 1, 2; its first player takes part.
class DrillLineupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSettings_Init();
        PracticeSlots_Clear();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        team = Roster_GetTeam(0);
        // The loop below writes to players 0 to 7, so a shorter team must stop the test first.
        ASSERT_GE(team->playerCount, 8);
        team->playerCount = 8;
        // Positions 0, 1 and 2 occur twice and 3 and 4 once, so a choice by position can meet a
        // second candidate: players 0 and 5 both have position 0.
        for (int32_t i = 0; i < 8; ++i) team->players[i]->position = static_cast<uint8_t>(i % 5);
        DrillChal_Reset();
        DrillChal_SetParticipantPlayerId(0, team->players[0]->playerId);
    }
    void TearDown() override
    {
        DrillChal_Reset();
        PracticeSlots_Clear();
        Roster_Shutdown();
        GameSettings_Init();
    }
    PLAYER_RECORD* P(int32_t i) const { return team->players[i]; }
    // Copies the player pointers, so the comparisons are about the same records in the same order,
    // and a later arrangement cannot change a list already taken.
    std::vector<PLAYER_RECORD*> Side(int32_t side) const
    {
        const TEAM_RECORD* t = DrillChal_GetLineupTeam(side);
        return std::vector<PLAYER_RECORD*>(t->players, t->players + t->playerCount);
    }
    // Points into the loaded roster, so it is valid only until Roster_Shutdown.
    TEAM_RECORD* team = nullptr;
};

TEST_F(DrillLineupTest, ChallengeThreePutsTheRowsPlayersIntoTheirSlotsAndTheLeaderBecomesTheParticipant)
{
    ASSERT_EQ(DrillChal_ArrangeLineups(3, DrillChal_GetSession()), 1);
    EXPECT_EQ(Side(0), (std::vector<PLAYER_RECORD*>{P(2), P(1)})) << "the two court rows of the first line-up";
    // Against the roster's order only players 0 and 3 have changed places: the position 3 player
    // leads and all eight remain on the side.
    EXPECT_EQ(Side(1), (std::vector<PLAYER_RECORD*>{P(3), P(1), P(2), P(0), P(4), P(5), P(6), P(7)}));
    // SetUp named player 0 as participant, so the arrangement itself must have replaced him with
    // player 2.
    EXPECT_EQ(DrillChal_GetParticipantPlayerId(DrillChal_GetSession(), 0), P(2)->playerId) << "the leader plays the challenge";
    EXPECT_EQ(PracticeSlots_GetFirst(0), P(2));
    EXPECT_EQ(PracticeSlots_GetFirst(2), nullptr);
    EXPECT_EQ(PracticeSlots_GetSecond(0), P(3));
    EXPECT_EQ(GameSettings_GetHomeTeam(), DrillChal_GetLineupTeam(0));
    EXPECT_EQ(GameSettings_GetAwayTeam(), DrillChal_GetLineupTeam(1));
}

TEST_F(DrillLineupTest, InASessionModeTheParticipantTakesTheLeadersSlot)
{
    DrillChal_SetMode(3);
    DrillChal_SetParticipantPlayerId(0, P(0)->playerId);
    ASSERT_EQ(DrillChal_ArrangeLineups(3, DrillChal_GetSession()), 1);
    // Without the session mode this slot went to player 2; now player 0 holds it and the second
    // row still gives player 1.
    EXPECT_EQ(Side(0), (std::vector<PLAYER_RECORD*>{P(0), P(1)}));
    EXPECT_EQ(DrillChal_GetParticipantPlayerId(DrillChal_GetSession(), 0), P(0)->playerId);
}

TEST_F(DrillLineupTest, AnEmptyListKeepsTheRostersOrderAndChallengeElevenFillsTheSecondSideFirst)
{
    ASSERT_EQ(DrillChal_ArrangeLineups(0, DrillChal_GetSession()), 1);
    const std::vector<PLAYER_RECORD*> roster(team->players, team->players + 8);
    EXPECT_EQ(Side(0), roster);
    EXPECT_EQ(Side(1), roster);
    // Named again because arranging can replace the participant, as challenge three does.
    DrillChal_SetParticipantPlayerId(0, P(0)->playerId);
    ASSERT_EQ(DrillChal_ArrangeLineups(11, DrillChal_GetSession()), 1);
    const std::vector<PLAYER_RECORD*> second = Side(1);
    // The participant (position 0) is skipped: the other player of position 0 comes first.
    EXPECT_EQ((std::vector<PLAYER_RECORD*>{second[0], second[1], second[2]}), (std::vector<PLAYER_RECORD*>{P(5), P(1), P(3)}));
    EXPECT_EQ(Side(0), (std::vector<PLAYER_RECORD*>{P(2)}));
}

TEST(DrillChallengeRun, OnlyAModeThreeSessionOfTwoIsFlaggedTwoPlayer)
{
    const struct {
        int32_t mode;
        int32_t party;  // 0: the mode's own count
        int32_t sessionMode;
        uint32_t flagged;
    } cases[] = {
        {3, 0, 3, 0},                            // mode 3 has one participant
        {2, 2, 3, CHALLENGE_OPTION_TWO_PLAYER},  // a stored session of two read back in mode 3
        {2, 2, 2, 0},
        {1, 0, 1, 0},
        {2, 3, 3, 0},
    };
    for (const auto& c : cases) {
        DrillChal_Reset();
        DrillChal_SetMode(c.mode);
        if (c.party != 0) DrillChal_SetPartyCount(c.party);
        // Written straight into the session, since SetMode would bring mode 3's own count of one
        // and the stored party of two would be lost.
        DrillChal_GetSession()->mode = c.sessionMode;
        CHALLENGE_RUN run{};
        // Both options start set, so a case expecting 0 proves that the two-player flag is removed
        // and the one-score option is kept.
        run.options = CHALLENGE_OPTION_ONE_SCORE | CHALLENGE_OPTION_TWO_PLAYER;
        DrillChal_MarkTwoPlayerMode(&run);
        EXPECT_EQ(run.options, CHALLENGE_OPTION_ONE_SCORE | c.flagged) << "mode " << c.mode << ", session mode " << c.sessionMode;
    }
    DrillChal_Reset();
    // Passes if the call merely returns: a null run must be tolerated.
    DrillChal_MarkTwoPlayerMode(nullptr);
}

TEST_F(DrillLineupTest, AParticipantWithoutATeamChangesNothing)
{
    // Read before the call so that a refused arrangement can be shown to leave the home team
    // alone.
    TEAM_RECORD* home = GameSettings_GetHomeTeam();
    DrillChal_SetParticipantPlayerId(0, 65000);
    EXPECT_EQ(DrillChal_ArrangeLineups(3, DrillChal_GetSession()), 0);
    EXPECT_EQ(GameSettings_GetHomeTeam(), home);
}

}  // namespace
