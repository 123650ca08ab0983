/*
 * Exercises the roster browsing screens by sending pad events to a menu controller and reading
 * back the shared browse state, the team rosters and the free-agent pool. The header cursor picks
 * a team, or the pool at index teamCount, and the state's row picks a player within it. Actions
 * are answered by a popup script, which has to be started before the confirm that opens the popup.
 * The later tests call the rule and formatting functions directly and check their results without
 * sending events.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

constexpr int32_t kYes = 2;
constexpr uint32_t kTooSmallText = 0x3E275193u;
constexpr uint32_t kTeamFullText = 0x81228C4Bu;

// The roster screens over the four-team writer league, outside any league mode.
class RosterBrowseTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        // The league mode is cleared before the push, and the first test expects the screen to
        // have come up in ROSTER_MODE_FRONT_END.
        GameMode_SetType(LEAGUE_MODE_NONE);
        Menu_Push(Controller(), &RosterMenu_TeamRostersMenu);
    }
    void TearDown() override
    {
        // The browse state is shared between tests, so a move left half done would otherwise keep
        // a pointer to a player of the finished test's league.
        RosterBrowse_GetState()->movingPlayer = nullptr;
        TradeMenuTest::TearDown();
    }
    static void Send(MENU_CONTROLLER* c, int32_t event) { Menu_SendEvent(c, 0, event); }
    // Brings the team to `count` players with players of the last team.
    static void Fill(TEAM_RECORD* team, int32_t count)
    {
        // Players come off the end of the last team's roster until the count is reached or the
        // donor is empty, which is why callers assert the count afterwards. The team passed in
        // must not be the donor itself, and a team already above the count is not cut down.
        TEAM_RECORD* donor = Team(TEAMS - 1);
        while (team->playerCount < count && donor->playerCount > 0) Move(donor->players[donor->playerCount - 1], team);
    }
    static void ShowTeam(TEAM_RECORD* team)
    {
        // Looks the team up by header index instead of assuming an order; if no index shows it,
        // the cursor stays where it was.
        for (int32_t i = 0; i < RosterHeader_Count(); ++i)
            if (RosterBrowse_GetTeam(i) == team) RosterHeader_SetCursor(i);
    }
};

TEST_F(RosterBrowseTest, SteppingPastTheLastTeamShowsThePoolThenWrapsToTeamZero)
{
    const RosterBrowseState* s = RosterBrowse_GetState();
    ASSERT_EQ(s->mode, ROSTER_MODE_FRONT_END);
    ASSERT_EQ(s->teamCount, TEAMS);
    EXPECT_EQ(RosterHeader_Count(), TEAMS + 1);
    EXPECT_EQ(s->cursor, 0);
    // Indices 0 to TEAMS - 1 are teams and index TEAMS is the pool, so TEAMS steps from 0 land on
    // the pool and one more wraps to 0.
    for (int32_t i = 0; i < TEAMS; ++i) Send(Controller(), MENU_EVENT_INCREASE);
    EXPECT_TRUE(RosterBrowse_IsPool());
    EXPECT_EQ(RosterHeader_Title().word, 0x777AA6C7u | 1u);
    EXPECT_EQ(RosterBrowse_GetShownTeam(), nullptr);
    Send(Controller(), MENU_EVENT_INCREASE);
    EXPECT_EQ(s->cursor, 0);
    Send(Controller(), MENU_EVENT_DECREASE);
    EXPECT_TRUE(RosterBrowse_IsPool()) << "back from team 0 to the pool";
}

TEST_F(RosterBrowseTest, EnterHandlersSetModeCountAndCursor)
{
    // Team 2 is made active so that the franchise's cursor can be told from the 0 that the front
    // end starts on.
    Franchise_SetActiveTeam(Team(2));
    RosterBrowse_EnterFreeAgents(Controller());
    EXPECT_EQ(RosterBrowse_GetState()->mode, ROSTER_MODE_FREE_AGENTS);
    EXPECT_EQ(RosterBrowse_GetState()->teamMask, 0u);
    EXPECT_TRUE(RosterBrowse_IsPool()) << "the freeAgent-agent screens start on the pool";
    RosterBrowse_EnterFranchise(Controller());
    EXPECT_EQ(RosterBrowse_GetState()->cursor, 2) << "the franchise's active team";
    RosterBrowse_EnterSeason(Controller());
    // The season's count is 31 here, while the front end counts TEAMS + 1 over the same fixture
    // league.
    EXPECT_EQ(RosterHeader_Count(), 31);
    RosterBrowse_EnterFrontEnd(Controller());
    EXPECT_EQ(RosterBrowse_GetState()->cursor, 0);
}

TEST_F(RosterBrowseTest, AReleaseLeavesThirteenHealthyPlayersOrIsRefused)
{
    TEAM_RECORD* team = Team(0);
    // Thirteen is the smallest roster that still allows a release: the first one takes the team
    // from 13 to 12, and from 12 the next is refused.
    Fill(team, 13);
    ASSERT_EQ(team->playerCount, 13);
    PLAYER_RECORD* first = team->players[0];
    ASSERT_EQ(RosterBrowse_GetShownTeam(), team);
    ASSERT_EQ(RosterBrowse_GetSelectedPlayer(), first);
    PopupScript_Start({ROSTER_ACTION_RELEASE});
    Send(Controller(), MENU_EVENT_CONFIRM);
    EXPECT_FALSE(RosterTeam_HasPlayer(team, first));
    EXPECT_TRUE(Roster_IsInPool(first)) << "a released player goes to the pool";
    EXPECT_EQ(RosterBrowse_GetState()->changed, 1);
    // Slot 0 holds another player once the first has gone, so it is read again.
    PLAYER_RECORD* second = team->players[0];
    // The extra answer is for the message that refuses the release, which follows the action
    // popup.
    PopupScript_Start({ROSTER_ACTION_RELEASE, 0});
    Send(Controller(), MENU_EVENT_CONFIRM);
    EXPECT_TRUE(RosterTeam_HasPlayer(team, second)) << "twelve healthy players: refused";
    EXPECT_TRUE(Saw(kTooSmallText));
}

TEST_F(RosterBrowseTest, SigningToAFullTeamBecomesAnExchange)
{
    TEAM_RECORD* full = Team(1);
    Fill(full, ROSTER_FULL);
    ASSERT_EQ(full->playerCount, ROSTER_FULL);
    PLAYER_RECORD* freeAgent = Team(0)->players[0];
    // He leaves the team before he joins the pool, so he is not held in both places. The pool
    // takes him at its end, which is why the row selected below is the pool count less one.
    RosterTeam_RemovePlayer(Team(0), freeAgent);
    Roster_AddPoolPlayer(freeAgent);
    RosterHeader_SetCursor(RosterBrowse_GetState()->teamCount);
    ASSERT_TRUE(RosterBrowse_IsPool());
    RosterBrowse_GetState()->row = Roster_GetPoolCount() - 1;
    ASSERT_EQ(RosterBrowse_GetSelectedPlayer(), freeAgent);

    PopupScript_Start({ROSTER_ACTION_MOVE});
    Send(Controller(), MENU_EVENT_CONFIRM);
    ASSERT_EQ(Menu_GetTop(Controller()), &RosterMenu_SelectTeam);
    // The search has no upper bound: it relies on a full team still being listed as a target.
    int32_t row = 0;
    while (RosterTargets_Get(row) != full) ++row;
    RosterBrowse_GetState()->targetRow = row;
    PopupScript_Start({kYes});
    Send(Controller(), MENU_EVENT_CONFIRM);
    EXPECT_TRUE(Saw(kTeamFullText));
    ASSERT_EQ(Menu_GetTop(Controller()), &RosterMenu_Trade_SelectPlayer) << "the full team's players to exchange";
    // Read before the confirm, because the exchange takes the player in slot 0 off the roster.
    PLAYER_RECORD* leaving = full->players[0];
    PopupScript_Start({kYes});
    Send(Controller(), MENU_EVENT_CONFIRM);
    PopupScript_Stop();
    EXPECT_EQ(Menu_GetTop(Controller()), &RosterMenu_TeamRostersMenu);
    EXPECT_TRUE(RosterTeam_HasPlayer(full, freeAgent));
    EXPECT_FALSE(RosterTeam_HasPlayer(full, leaving));
    EXPECT_TRUE(Roster_IsInPool(leaving));
    EXPECT_FALSE(Roster_IsInPool(freeAgent));
    // One player in and one out leaves the count at ROSTER_FULL.
    EXPECT_EQ(full->playerCount, ROSTER_FULL);
}

TEST_F(RosterBrowseTest, TradingWithTheSameTeamPopsBackUnchanged)
{
    TEAM_RECORD* team = Team(2);
    ShowTeam(team);
    PLAYER_RECORD* p = team->players[1];
    RosterBrowse_GetState()->row = 1;
    PopupScript_Start({ROSTER_ACTION_TRADE});
    Send(Controller(), MENU_EVENT_CONFIRM);
    ASSERT_EQ(Menu_GetTop(Controller()), &RosterMenu_Trade_SelectTeam);
    // Calling the trade steps directly lets the test name the player's own team as the partner,
    // whatever the target list offers.
    Roster_ChooseTradeTeam(Controller(), team);
    ASSERT_EQ(Menu_GetTop(Controller()), &RosterMenu_Trade_SelectPlayer);
    Roster_TradePlayers(Controller(), team->players[0]);
    EXPECT_EQ(Menu_GetTop(Controller()), &RosterMenu_TeamRostersMenu);
    // The partner was players[0], so a swap would have shown up here as a different player in slot
    // 1.
    EXPECT_EQ(team->players[1], p);
}

TEST_F(RosterBrowseTest, ChoicesFollowTheShownTeam)
{
    int32_t values[7];
    EXPECT_EQ(RosterList_Choices(values), 6) << "a league team: cancel, card, edit, release, move, trade";
    RosterHeader_SetCursor(RosterBrowse_GetState()->teamCount);
    // Asserted because the next check reads values[3], the last of the four entries.
    ASSERT_EQ(RosterList_Choices(values), 4);
    EXPECT_EQ(values[3], ROSTER_ACTION_MOVE) << "the pool signs to a team";
}

TEST_F(RosterBrowseTest, TheFranchiseActionTableFollowsPhaseAndTeam)
{
    // Many rows change one input of a neighbouring row. Release in phase 3 is offered on the own
    // team but not on another; a trade with another team in phase 12 goes from 1 to 0 when trades
    // is 0; and in phase 8 the pool offers FRANCHISE_ACTION_OFFER_FREE_AGENCY in place of
    // FRANCHISE_ACTION_OFFER.
    const struct {
        int32_t value, phase, column, trades, offered;
    } cases[] = {
        {FRANCHISE_ACTION_RELEASE, 3, ROSTER_COLUMN_OWN, 1, 1},
        {FRANCHISE_ACTION_RELEASE, 3, ROSTER_COLUMN_OTHER, 1, 0},
        {FRANCHISE_ACTION_RELEASE, 4, ROSTER_COLUMN_OWN, 1, 0},
        {FRANCHISE_ACTION_CARD, 4, ROSTER_COLUMN_OTHER, 1, 1},
        {FRANCHISE_ACTION_CARD, 20, ROSTER_COLUMN_POOL, 1, 1},
        {FRANCHISE_ACTION_BLOCK, 5, ROSTER_COLUMN_OWN, 1, 1},
        {FRANCHISE_ACTION_BLOCK, 6, ROSTER_COLUMN_OWN, 1, 0},
        {FRANCHISE_ACTION_TRADE, 12, ROSTER_COLUMN_OTHER, 1, 1},
        {FRANCHISE_ACTION_TRADE, 12, ROSTER_COLUMN_OTHER, 0, 0},
        {FRANCHISE_ACTION_TRADE, 7, ROSTER_COLUMN_OTHER, 1, 0},
        {FRANCHISE_ACTION_TRADE, 7, ROSTER_COLUMN_OWN, 1, 1},
        {FRANCHISE_ACTION_OFFER, 5, ROSTER_COLUMN_POOL, 1, 1},
        {FRANCHISE_ACTION_OFFER_FREE_AGENCY, 8, ROSTER_COLUMN_POOL, 1, 1},
        {FRANCHISE_ACTION_OFFER, 8, ROSTER_COLUMN_POOL, 1, 0},
        {FRANCHISE_ACTION_VIEW_OFFERS, 8, ROSTER_COLUMN_POOL, 1, 1},
        {FRANCHISE_ACTION_EXTEND, 8, ROSTER_COLUMN_OWN, 1, 0},
        {FRANCHISE_ACTION_NEVER, 5, ROSTER_COLUMN_OWN, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RosterList_FranchiseOffers(c.value, c.phase, c.column, c.trades), c.offered)
            << "value " << c.value << " phase " << c.phase << " column " << c.column;
}

TEST_F(RosterBrowseTest, InjuredPlayersRowsAreColouredByWhetherTheyMayPlay)
{
    PLAYER_RECORD* p = Player(0, 3);
    EXPECT_EQ(RosterCell_InjuryColour(p), 0u);
    PlayerInjury_Set(p, 3, 8, 0);
    const uint32_t colour = RosterCell_InjuryColour(p);
    // Whether this injury lets him play is left open: either colour is accepted, and the next
    // check then ties 0xFFC0C000 to an available player and the other colour to an unavailable
    // one.
    EXPECT_TRUE(colour == 0xFFC0C000u || colour == 0xFFC04040u);
    EXPECT_EQ(colour == 0xFFC0C000u, PlayerInjury_IsPlayerAvailable(p) != 0);
    // Starts at 1 so that the 0 read afterwards proves the call wrote the colour for a null
    // player.
    uint32_t none = 1;
    EXPECT_EQ(RosterCell_ShortName(nullptr, &none).word, 0x3CA98FA5u | 1u);
    EXPECT_EQ(none, 0u);
    // Zero, a positive and a negative difference each have a text of their own.
    EXPECT_EQ(RosterCell_DifferenceText(0), 0x6FEB3C4Du | 1u);
    EXPECT_EQ(RosterCell_DifferenceText(3), 0x40D04249u | 1u);
    EXPECT_EQ(RosterCell_DifferenceText(-2), 0x29D1D439u | 1u);
    // A negative result puts the first argument's row ahead: 5 goes before 4, and with equal keys
    // row 3 goes before row 1.
    EXPECT_LT(RosterSort_Compare(5.0f, 4.0f, 0, 1), 0) << "larger keys first";
    EXPECT_LT(RosterSort_Compare(5.0f, 5.0f, 3, 1), 0) << "on a tie the later row first";
}

}  // namespace
