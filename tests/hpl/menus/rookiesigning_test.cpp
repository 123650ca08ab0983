/*
 * Checks the rookie signing and upcoming free agent lists twice over: directly through their count
 * and row functions, and through menus pushed on the fixture's controller. Every test starts with
 * team 0 active and the season in phase 7, then sets up offers or contract years of its own before
 * it opens a screen. Events sent to that screen change an offer's state, the season phase or the
 * list cursor, and the tests read those back.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/contractlists.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class RookieSigningTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        GameMode_SetPhase(7);
    }
    // A drafted rookie of the team waiting for his scale contract (draft slot 3).
    CONTRACT_OFFER* Drafted(int32_t team, int32_t k)
    {
        CONTRACT_OFFER* o = Contract_OpenOffer(Player(team, k), Team(team), OFFER_ROOKIE, 3, 0, nullptr);
        // A failed EXPECT does not stop the helper, so a null offer is still returned; the tests
        // assert on it before they read its state.
        EXPECT_NE(o, nullptr);
        return o;
    }
};

TEST_F(RookieSigningTest, TheListHoldsTheTeamsUnsignedRookiesAndSigningOneTakesItOff)
{
    // With one offer on each of two teams, a list that ignored the active team would count 2
    // instead of 1.
    CONTRACT_OFFER* mine = Drafted(0, 2);
    CONTRACT_OFFER* theirs = Drafted(1, 4);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(RookieList_CountRows(), 1) << "only the active team's rookies";
    EXPECT_EQ(RookieList_GetRow(0), mine);
    EXPECT_EQ(RookieList_GetRow(1), nullptr);
    EXPECT_EQ(RookieList_GetRow(-1), nullptr);

    Menu_Push(Controller(), &FranchiseMenu_SignRookieRoster);
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_SignRookieRoster);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(mine->state, OFFER_SIGNED) << "the rookie signs his scale contract";
    EXPECT_EQ(RookieList_CountRows(), 0);
    EXPECT_EQ(RookieList_AnyUserTeamWaits(), 0) << "the computer team's rookie is not a user's";
}

TEST_F(RookieSigningTest, LeavingMovesTheSeasonToFreeAgencyOnlyOnceNoUserRookieWaits)
{
    CONTRACT_OFFER* mine = Drafted(0, 2);
    ASSERT_NE(mine, nullptr);
    Menu_Push(Controller(), &FranchiseMenu_SignRookieRoster);
    // The same event is sent again after the signing, so the open offer is what separates staying
    // in phase 7 from moving on to 8.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(GameMode_GetPhase(), 7) << "a rookie still waits";
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    ASSERT_EQ(mine->state, OFFER_SIGNED);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(GameMode_GetPhase(), 8) << "every rookie signed: free agency";
}

TEST_F(RookieSigningTest, TheUpcomingFreeAgentsAreTheLeaguesPlayersInTheirContractsLastYear)
{
    EXPECT_EQ(UpcomingList_CountRows(CONTRACT_ANY_POSITION), 0) << "every contract runs three years";
    PLAYER_RECORD* a = Player(0, 1);
    PLAYER_RECORD* b = Player(2, 5);
    SetContract(a, 1, 1000000);
    SetContract(b, 1, 1000000);
    SetContract(Player(1, 0), 0, 0);  // expired already: not coming up
    EXPECT_EQ(UpcomingList_CountRows(CONTRACT_ANY_POSITION), 2);
    EXPECT_EQ(UpcomingList_GetRow(0, CONTRACT_ANY_POSITION), a);
    EXPECT_EQ(UpcomingList_GetRow(1, CONTRACT_ANY_POSITION), b);
    EXPECT_EQ(UpcomingList_GetRow(2, CONTRACT_ANY_POSITION), nullptr);
    // The fixture decides the positions, so the expected count allows for both players sharing
    // one.
    EXPECT_EQ(UpcomingList_CountRows(a->position), a->position == b->position ? 2 : 1) << "by position";
    Menu_Push(Controller(), &FranchiseMenu_UpcomingFreeAgents);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_UpcomingFreeAgents);
    // Two rows make index 1 the last, so the second press has nowhere to go.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_DOWN);
    EXPECT_EQ(ContractList_GetCursor(), 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_DOWN);
    EXPECT_EQ(ContractList_GetCursor(), 1) << "the cursor stays on the list";
}

}  // namespace
