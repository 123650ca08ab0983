/*
 * Drives the scouting of players and of draft prospects through the menu controller, with scripted
 * answers standing in for the user's replies to popups. The fixture turns three rostered players
 * into the prospect class, and the tests then call the scouting functions directly or send menu
 * events. Results are read back from the top menu, the recorded popup messages and the franchise
 * state. The game phase, the prospect list and the franchise state are shared, so each test sets
 * what it depends on before it acts.
 */
#include <gtest/gtest.h>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/prospectscreens.h"
#include "hpl/code/menus/scoutingscreens.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class ScoutingScreenTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        ProspectList_Reset();
        // Each removal brings another player to the front of team 3, so asking for the first one
        // three times yields three different prospects. They are taken off the roster and lose
        // their team before they are registered.
        for (int32_t k = 0; k < 3; ++k) {
            PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(Team(3));
            RosterTeam_RemovePlayer(Team(3), p);
            PlayerRec_SetTeam(p, nullptr);
            ProspectList_Register(p, k);
        }
    }
    void TearDown() override
    {
        ProspectList_Reset();
        TradeMenuTest::TearDown();
    }
    // Counts how often a message was shown. The script records text ids with the low bit set, so
    // the id gets that bit before the comparison.
    static int32_t Seen(uint32_t id)
    {
        int32_t n = 0;
        for (uint32_t m : PopupScript().messages) n += m == (id | 1u) ? 1 : 0;
        return n;
    }
};

TEST_F(ScoutingScreenTest, AScoutedPlayerCostsNothingAgainAndWithNoPointsTheQuestionStillComes)
{
    // A single point: the first scouting takes it from 1 to 0, which leaves none for `q`.
    Franchise_GetState()->scoutingTrips[0] = 1;
    PLAYER_RECORD* p = Player(1, 0);
    PLAYER_RECORD* q = Player(1, 1);
    PopupScript_Start({2});
    PlayerScouting_Scout(Controller(), p);
    EXPECT_TRUE(PlayerScouting_IsScouted(p));
    EXPECT_EQ(Scouting_GetTrips(0), 0);
    PopupScript_Start({0});
    PlayerScouting_Scout(Controller(), p);
    EXPECT_EQ(Seen(SCOUTING_TEXT_ALREADY_SCOUTED), 1);
    EXPECT_EQ(Scouting_GetTrips(0), 0);
    // Two answers are needed: 2 accepts the question, then 0 closes the message that no points are
    // left.
    PopupScript_Start({2, 0});
    PlayerScouting_Scout(Controller(), q);
    EXPECT_EQ(Seen(SCOUTING_TEXT_ASK_SCOUT), 1) << "the question comes";
    EXPECT_EQ(Seen(SCOUTING_TEXT_NO_POINTS), 1) << "and the no-points message follows";
    EXPECT_FALSE(PlayerScouting_IsScouted(q));
    // The scouted list holds the other teams' scouted players.
    PlayerScouting_SetList(SCOUTING_LIST_SCOUTED);
    EXPECT_EQ(PlayerScouting_CountRows(), 1);
    EXPECT_EQ(PlayerScouting_GetRow(0), p);
}

TEST_F(ScoutingScreenTest, ScoutsGoOnlyInSeasonAndNeverTwoToOneProspect)
{
    PROSPECT_ENTRY* e = ProspectList_GetEntry(0);
    GameMode_SetPhase(6);
    Scouting_SendScout(Controller(), e);
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_ScoutAvailability) << "outside phases 12 and 13 nothing happens";
    GameMode_SetPhase(12);
    Scouting_SendScout(Controller(), e);
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_ScoutAvailability);
    const int32_t scout = ScoutAvailability_GetSelected();
    // The selected scout need not be free. If he is not, the test ends in this branch, and the
    // refusal of a second scout is checked only when the first can really be sent.
    if (!ScoutTrip_IsScoutFree(scout)) {
        EXPECT_FALSE(ScoutAvailability_IsCursorShown()) << "no scout: no cursor";
        ScoutAvailability_Assign(Controller());
        EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_ScoutAvailability) << "and confirm does nothing";
        return;
    }
    ScoutAvailability_Assign(Controller());
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_ScoutAvailability);
    PopupScript_Start({0});
    Scouting_SendScout(Controller(), e);
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_ScoutAvailability) << "a second scout is refused";
    EXPECT_EQ(Seen(SCOUT_TEXT_ALREADY_TRAVELLING), 1);
}

TEST_F(ScoutingScreenTest, BackFromTheScoutsLeavesForTheCallingListAndForgetsTheProspect)
{
    GameMode_SetPhase(13);
    // The board goes on the stack first, so that back has a list to return to.
    Menu_Push(Controller(), &FranchiseMenu_Scout_ProspectBoard);
    Scouting_SendScout(Controller(), ProspectList_GetEntry(1));
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_ScoutAvailability);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BACK);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_ProspectBoard) << "one screen back, to the list";
    EXPECT_FALSE(ScoutAvailability_IsCursorShown()) << "no prospect waits for a scout";
    ScoutAvailability_Assign(Controller());
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_ProspectBoard) << "and nothing is assigned";
}

TEST_F(ScoutingScreenTest, TheClassEditRanksTheBoardAndItsSelectEndsTheEdit)
{
    // Tier 4 is a value the ranking must overwrite. With three prospects, all fall within the top
    // five, so each ends at 0.
    for (int32_t i = 0; i < 3; ++i) ProspectList_GetEntry(i)->tier = 4;
    Franchise_GetState()->draftClassEdit = 1;
    Menu_Push(Controller(), &FranchiseMenu_Scout_ProspectBoard);
    Menu_Push(Controller(), &FranchiseMenu_Scout_InitialEditMenu);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_READY);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(ProspectList_GetEntry(i)->tier, 0) << "the top five of a ranking are tier 0";
    EXPECT_NE(ProspectList_GetBoardEntry(0), nullptr);
    PopupScript_Start({3});  // no to editing
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_InitialEditMenu);
    News_StartFranchise();
    NEWS_ITEM* story = News_AllocItem(NEWS_LEAGUE_LIST);
    ASSERT_NE(story, nullptr);
    story->type = 20;
    News_Commit(story, NEWS_LEAGUE_LIST);
    ASSERT_GT(News_GetPendingCount(NEWS_LEAGUE_LIST), 0);
    // Taken while the story is still pending, so the rise after the select event shows it was
    // published and not merely dropped.
    const int32_t published = News_GetPublishedCount(NEWS_LEAGUE_LIST);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(Franchise_GetState()->draftClassEdit, 0);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_ProspectBoard);
    EXPECT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 0) << "the waiting news went out";
    EXPECT_GT(News_GetPublishedCount(NEWS_LEAGUE_LIST), published);
}

TEST_F(ScoutingScreenTest, AClickOnTheHelpZoneShowsTheHelpAndOneElsewhereAsksToScoutTheRow)
{
    Menu_Push(Controller(), &FranchiseMenu_PlayerScouting);
    PlayerScouting_SetList(1);
    ASSERT_NE(PlayerScouting_GetRow(0), nullptr);
    // A bare element with just a name hash is enough to stand for the hovered help zone. It lives
    // on the stack, so the controller's pointer to it is cleared before the test ends.
    LAYOUT_ELEMENT help{};
    help.name = Hash_NarrowConst("help_zone");
    // One script serves both clicks in order, so the message counts below add up across them.
    PopupScript_Start({0, 3});  // the help; no to scouting
    Controller()->hovered.element = &help;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(Seen(SCOUTING_TEXT_HELP), 1);
    EXPECT_EQ(Seen(SCOUTING_TEXT_ASK_SCOUT), 0);
    Controller()->hovered.element = nullptr;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(Seen(SCOUTING_TEXT_ASK_SCOUT), 1) << "a click elsewhere confirms the row";
    EXPECT_FALSE(PlayerScouting_IsScouted(PlayerScouting_GetRow(0)));
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_EQ(PlayerCard_GetPlayer(), PlayerScouting_GetRow(0)) << "the card button opens the row's player card";
}

}  // namespace
