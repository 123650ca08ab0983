#include <gtest/gtest.h>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/ratings/contract.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class DraftTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({1});
        ProspectList_Reset();
        GameMode_SetCurrentDate(Date_Make(2009, 6, 10, 12, 0));
    }
    void TearDown() override
    {
        ProspectList_Reset();
        FranchiseTest::TearDown();
    }
    // Players of team 3 (then team 2) become the prospects of the league's draft class.
    void MakeProspects(int32_t count)
    {
        for (int32_t k = 0; k < count; ++k) {
            TEAM_RECORD* from = Franchise_GetTeamPlayerCount(Team(3)) > 0 ? Team(3) : Team(2);
            PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(from);
            RosterTeam_RemovePlayer(from, p);
            PlayerRec_SetTeam(p, nullptr);
            ProspectList_Register(p, k);
        }
    }
};

TEST_F(DraftTest, NoTeamRankedFifteenthOrLowerWinsATopThreePick)
{
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Rand_GlobalSeed(seed);
        Franchise_Start();
        FRANCHISE_STATE* s = Franchise_GetState();
        // The standings order from worst to best: league index 29 first.
        for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) s->standingsOrder[i] = FRANCHISE_TEAMS - 1 - i;
        Draft_RunLottery();
        bool seen[FRANCHISE_TEAMS] = {};
        for (int32_t place = 0; place < FRANCHISE_TEAMS; ++place) {
            const int32_t origin = s->pickOwnership[0][0][place][1];
            ASSERT_LT(origin, FRANCHISE_TEAMS);
            EXPECT_FALSE(seen[origin]) << "each team picks once";
            seen[origin] = true;
            if (place < DRAFT_LOTTERY_PICKS) {
                int32_t rank = 0;
                while (s->standingsOrder[rank] != origin) ++rank;
                ASSERT_LT(rank, DRAFT_LOTTERY_TEAMS) << "seed " << seed << " place " << place;
            } else if (place >= DRAFT_LOTTERY_TEAMS) {
                EXPECT_EQ(origin, s->standingsOrder[place]) << "outside the lottery the standings order holds";
            }
        }
    }
}

TEST_F(DraftTest, TheDraftPlacesEveryProspectAndNextYearsPicksMoveIn)
{
    MakeProspects(10);
    Draft_RunAll();
    // Four league teams, two rounds: eight picks for ten prospects.
    int32_t drafted = 0;
    for (int32_t t = 0; t < TEAMS; ++t)
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(Team(t)); p != nullptr; p = RosterTeam_GetNextPlayer(Team(t), p))
            if (PlayerRec_GetDraftRound(p) != 0) {
                ++drafted;
                EXPECT_GT(Player_GetContractYearsLeft(p), 0) << "a drafted player signs his rookie contract";
            }
    EXPECT_EQ(drafted, 8);
    EXPECT_EQ(Roster_GetPoolCount(), 2) << "every undrafted prospect is a free agent";
    FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
            const uint8_t* next = s->pickOwnership[1][round][t];
            EXPECT_EQ(next[0], t);
            EXPECT_EQ(next[1], t);
            EXPECT_EQ(next[2], 0x80 | round) << "next year's own pick, flagged as next year's";
        }
    EXPECT_EQ(ProspectList_IsReady(), 0);
}

TEST_F(DraftTest, APickForAFullRosterGoesToTheFreeAgentsInsteadOfBeingLost)
{
    MakeProspects(1);
    TEAM_RECORD* team = Team(0);
    for (int32_t k = 0; Franchise_GetTeamPlayerCount(team) < FRANCHISE_ROSTER_MAX; ++k) {
        PLAYER_RECORD* p = Player(2, 0);
        RosterTeam_RemovePlayer(Team(2), p);
        RosterTeam_AddPlayer(team, p);
    }
    PLAYER_RECORD* rookie = ProspectList_GetPlayer(0);
    Draft_ResetCursor();
    Draft_TakeProspect(team, ProspectList_GetEntry(0), nullptr);
    EXPECT_EQ(Franchise_GetTeamPlayerCount(team), FRANCHISE_ROSTER_MAX);
    EXPECT_TRUE(Roster_IsInPool(rookie));
    EXPECT_EQ(ProspectList_GetEntry(0)->draftedBy, 0) << "the pick is used all the same";
}

TEST_F(DraftTest, RookieContractsFollowTheScaleAndTheSecondRoundMinimum)
{
    Franchise_GetState()->finance[FINANCE_INFLATION_YEARS] = 1;  // the first offseason: no growth yet
    PLAYER_RECORD* p = Player(0, 0);
    const struct {
        int32_t slot, years, first, second;
    } cases[] = {
        {0, 2, Finance_Grow(4152900, 0), Finance_Grow(4464400, 0)},
        {24, 2, Finance_Grow(962000, 0), Finance_Grow(634000, 0)},
        {30, 1, Finance_Grow(442114, 0), Contract_RaiseStep(Finance_Grow(442114, 0), 110)},
        {59, 1, Finance_Grow(442114, 0), Contract_RaiseStep(Finance_Grow(442114, 0), 110)},
    };
    for (const auto& c : cases) {
        Contract_MakeRookieContract(p, c.slot, Team(0));
        EXPECT_EQ(Player_GetContractYearsLeft(p), c.years) << "slot " << c.slot;
        EXPECT_EQ(RosterPlayer_GetContractSalary(p, 0), c.first) << "slot " << c.slot;
        EXPECT_EQ(RosterPlayer_GetContractSalary(p, 1), c.second) << "slot " << c.slot;
    }
}

}  // namespace
