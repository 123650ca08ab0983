/*
 * Plays the draft, scouted-list and lottery screens by calling their functions and sending menu
 * events, then reads back the top menu, the pick counts, the popup log and the players' teams. A
 * test that runs a draft keeps one order: Users builds the franchise and its prospect class, Order
 * may then rewrite the pick owners, PopupScript_Start queues the answers, and Start opens the
 * draft, which can already raise a notice. Draft time passes only through explicit ticks, so each
 * expiry or computer pick falls at a computed moment. The franchise state, prospect list and
 * settings record are shared between tests, so what a test changes there must be rebuilt or put
 * back.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "common/code/menus/quicknav.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/prospectscreens.h"
#include "common/code/shell/saveslots.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/layout_text.h"

namespace {

// Bit 4 of a player's flags, value 16. Users sets it with an OR, so the other flags of the record
// stay as they were.
constexpr uint16_t kProspectMark = 1u << 4;

// Adds a prospect class and a table of pick owners to the trade menu fixture. Team 3 supplies the
// class, so a test that makes team 3 a user team drafts with an empty roster.
class DraftScreenTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
    }
    // The franchise restarted with these user teams; team 3's nine players are the class and
    // team 3 stays in the league with nobody.
    void Users(std::initializer_list<int32_t> users)
    {
        // Every team loses its user mark before the new list is applied; otherwise a team marked
        // earlier would stay a user team beside the ones asked for.
        for (int32_t t = 0; t < TEAMS; ++t) GameMode_SetUserTeam(Team(t), 0);
        StartWithUsers(users);
        ProspectList_Reset();
        // Asks for the first player again on each pass, because the previous first one has just
        // been removed; stepping an index through a shrinking roster would skip players. The null
        // check ends the loop early if the team has fewer than PLAYERS.
        for (int32_t k = 0; k < PLAYERS; ++k) {
            PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(Team(3));
            if (p == nullptr) break;
            RosterTeam_RemovePlayer(Team(3), p);
            // The record's own team pointer is cleared too, so a later check that it equals the
            // drafting team can only pass through a pick.
            PlayerRec_SetTeam(p, nullptr);
            p->flags = static_cast<uint16_t>(p->flags | kProspectMark);
            ProspectList_Register(p, k);
        }
        // The draft is played in phase 6; closing a finished draft moves it on to 7.
        GameMode_SetPhase(6);
        // A default of one pick per team. A test that wants other owners calls Order after Users,
        // since this call would overwrite an earlier table.
        Order({0, 1, 2, 3});
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        // Goes before the base fixture's teardown because the list's entries point at player
        // records.
        ProspectList_Reset();
        TradeMenuTest::TearDown();
    }
    // The owners of the first picks of round 1; every other pick belongs to no league team.
    static void Order(std::initializer_list<int32_t> owners)
    {
        FRANCHISE_STATE* s = Franchise_GetState();
        // Every slot is overwritten first, so no owner survives from an earlier call: Order({3,
        // 0}) after Users leaves two owned picks, not four. The value 200 fits the owner byte but
        // is no team of the league.
        for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
            for (int32_t pick = 0; pick < DRAFT_PICKS_PER_ROUND; ++pick) s->pickOwnership[0][round][pick][0] = 200;
        // The position in the list is the pick's index in round 1. The list may not be longer than
        // DRAFT_PICKS_PER_ROUND, as the index is used unchecked.
        int32_t pick = 0;
        for (int32_t t : owners) s->pickOwnership[0][0][pick++][0] = static_cast<uint8_t>(t);
    }
    // Needs Users and a popup script beforehand. The calendar menu is pushed first so that the
    // draft has a screen beneath it. Afterwards the board is on top if a user team picks first,
    // and the summary if a computer team does.
    void Start()
    {
        Menu_Push(Controller(), &FranchiseMenu_Calendar_DefaultMenu);
        Draft_Start(Controller(), 0.0f);
    }
    // Compares with bit 0 of the id set, because that is the form looked for in the log: for id
    // 0x10 it counts entries equal to 0x11.
    static int32_t Seen(uint32_t id)
    {
        int32_t n = 0;
        for (uint32_t m : PopupScript().messages) n += (m == (id | 1u)) ? 1 : 0;
        return n;
    }
};

TEST_F(DraftScreenTest, TwoUserTeamsBackToBackEachGetTheMessageAndTheBoard)
{
    Users({0, 1});
    // One script serves both Start and the later Draft_ConfirmPick, so the answers must stand in
    // the order in which the popups appear.
    PopupScript_Start({0, 2, 0});  // the first team's notice, yes to the pick, the second's notice
    Start();
    EXPECT_EQ(QuickNav_IsOpen(Controller()), 1) << "the draft's bar opens over the board";
    QuickNav_Close(Controller());
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Draft);
    EXPECT_EQ(Franchise_GetActiveTeam(), Team(0));
    EXPECT_EQ(Seen(DRAFT_TEXT_ON_CLOCK), 1);
    // Row 2 rather than row 0, so that a confirm which took the top prospect instead of the player
    // passed in would be noticed.
    PLAYER_RECORD* chosen = DraftBoard_GetRow(2);
    ASSERT_NE(chosen, nullptr);
    Draft_ConfirmPick(Controller(), chosen);
    EXPECT_EQ(Draft_FindOverallPick(chosen), 1);
    EXPECT_EQ(chosen->team, Team(0));
    EXPECT_EQ(QuickNav_IsOpen(Controller()), 1) << "the bar again for the next user team";
    QuickNav_Close(Controller());
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Draft) << "the next user team is on the clock";
    EXPECT_EQ(Franchise_GetActiveTeam(), Team(1));
    EXPECT_EQ(Seen(DRAFT_TEXT_ON_CLOCK), 2);
    EXPECT_EQ(Draft_GetClock(), DRAFT_CLOCK_START);
}

TEST_F(DraftScreenTest, TheClockWarnsOncePerPickAndTheComputerPicksAtZero)
{
    Users({0});
    PopupScript_Start({0, 0, 0, 0, 0, 0});
    Start();
    ASSERT_TRUE(Draft_IsUserOnClock());
    for (int32_t i = 0; i < 18; ++i) Draft_Tick(Controller(), 10.0f);  // 30.5 s left
    EXPECT_EQ(Seen(DRAFT_TEXT_CLOCK_WARNING), 1);
    // From 30.5 s these two ticks leave 20.5 and then 10.5 s, still without a pick. The 11 s tick
    // below brings the clock to -0.5 s, and that is what triggers the computer's pick.
    Draft_Tick(Controller(), 10.0f);
    Draft_Tick(Controller(), 10.0f);
    EXPECT_EQ(Seen(DRAFT_TEXT_CLOCK_WARNING), 1) << "once per pick";
    EXPECT_EQ(Draft_CountPicksMade(0), 0);
    Draft_Tick(Controller(), 11.0f);  // below 0
    EXPECT_EQ(Seen(DRAFT_TEXT_TIME_UP), 1);
    EXPECT_EQ(Draft_CountPicksMade(0), 1);
    // Round and pick count from 0 here, while Draft_FindOverallPick counts from 1 and gives 0 for
    // an undrafted player.
    ASSERT_NE(Draft_GetPickedPlayer(0, 0), nullptr);
    EXPECT_EQ(Draft_GetPickedPlayer(0, 0)->team, Team(0)) << "the computer picked for the user";
}

TEST_F(DraftScreenTest, ComputerPicksComeAtTheirPaceAndFinishingMakesEveryPickInOneFrame)
{
    Users({3});
    // Replaces the default order from Users. Computer teams own picks 1 to 3, so the summary comes
    // up first, and the user team's pick is number 4 of the six owned ones.
    Order({0, 1, 2, 3, 0, 1});
    PopupScript_Start({2, 0, 0, 0});  // yes to the hand-over; the notices of a roster too small
    Start();
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_DraftSummary);
    // The wait adds up over ticks: 2.4 s is not yet enough, and 0.1 s more reaches the 2.5 s pace.
    Draft_Tick(Controller(), 2.4f);
    EXPECT_EQ(Draft_CountPicksMade(DRAFT_ROUND_BOTH), 0);
    Draft_Tick(Controller(), 0.1f);
    EXPECT_EQ(Draft_CountPicksMade(DRAFT_ROUND_BOTH), 1) << "2.5 s after the pick came up";
    Draft_FinishOrHandOver(Controller());  // yes: the computer finishes
    EXPECT_EQ(Draft_IsComputerFinishing(), 1);
    // One frame is far shorter than the 2.5 s pace, yet it makes the five owned picks that remain
    // of the six.
    Draft_Tick(Controller(), 1.0f / 60.0f);
    EXPECT_TRUE(Draft_IsOver());
    EXPECT_EQ(Draft_CountPicksMade(DRAFT_ROUND_BOTH), 6) << "the user team's pick too; unowned picks are passed";
    // The same call that asked for the hand-over during the draft closes it once it is over,
    // moving the phase from 6 to 7.
    Draft_FinishOrHandOver(Controller());
    EXPECT_EQ(GameMode_GetPhase(), 7);
    EXPECT_EQ(Menu_GetTop(Controller()), FranchiseHub_ForPhase(GameMode_GetPhase())) << "back on the phase's hub";
}

TEST_F(DraftScreenTest, TheSummarysNavigationOpensTheDraftBarOnlyWithAUserOnTheClockOrTheDraftOver)
{
    Users({3});
    // The user team owns the very first pick, so it is on the clock at once, and a single computer
    // pick follows before the draft can end.
    Order({3, 0});
    PopupScript_Start({0, 2, 0, 0, 0});  // the notice; yes to the hand-over; notices of the computer's picks
    Start();
    // Whether the navigation opened the draft's bar; it is closed again for the next look.
    const auto opened = [this] {
        const int32_t open = QuickNav_IsOpen(Controller());
        if (open) QuickNav_Close(Controller());
        return open;
    };
    // Start has already opened the bar. It is closed here so that the next look shows only what
    // the navigation call did.
    QuickNav_Close(Controller());
    DraftSummary_OnNavigate(Controller());
    EXPECT_EQ(opened(), 1) << "the user team is on the clock";
    Draft_FinishOrHandOver(Controller());
    ASSERT_EQ(Draft_IsComputerFinishing(), 1);
    // Must come before the next tick, since that tick makes the remaining picks and ends the
    // finishing state.
    DraftSummary_OnNavigate(Controller());
    EXPECT_EQ(opened(), 0) << "not while the computer finishes";
    Draft_Tick(Controller(), 1.0f / 60.0f);
    ASSERT_TRUE(Draft_IsOver());
    DraftSummary_OnNavigate(Controller());
    EXPECT_EQ(opened(), 1) << "the draft is over";
}

TEST_F(DraftScreenTest, OnlyAClassProspectCanBeConfirmedWhileAUserTeamIsOnTheClock)
{
    Users({0});
    PopupScript_Start({0});
    Start();
    // Both queued answers are yes, so a question wrongly asked would lead to a pick and fail the
    // count as well. The popup total is taken after this, which leaves the draft's opening notice
    // out of the comparison.
    PopupScript_Start({2, 2});
    const size_t popups = PopupScript().messages.size();
    Draft_ConfirmPick(Controller(), Player(1, 0));  // a league player
    Draft_ConfirmPick(Controller(), nullptr);
    EXPECT_EQ(PopupScript().messages.size(), popups) << "no question is asked";
    EXPECT_EQ(Draft_CountPicksMade(DRAFT_ROUND_BOTH), 0);
}

TEST_F(DraftScreenTest, TheScoutedListOffersTheUndraftedProspectsTheTeamHasScoutedAndDraftsOneOnYes)
{
    Users({1});
    Order({0, 1, 2});
    PROSPECT_ENTRY* scouted[2] = {ProspectList_GetEntry(2), ProspectList_GetEntry(5)};
    // Points are held per team; these two entries are the only ones given any for team 1 here.
    for (PROSPECT_ENTRY* e : scouted) ProspectList_AddPoints(e, Team(1), 10);
    PopupScript_Start({0});
    Start();
    Draft_Tick(Controller(), 2.5f);  // team 0's computer pick
    QuickNav_Close(Controller());      // the draft's bar, as the user's back closes it
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Draft);
    ASSERT_EQ(Franchise_GetActiveTeam(), Team(1));
    Menu_Replace(Controller(), &FranchiseMenu_ScoutedProspects);
    // Team 0's computer pick may have taken one of the two scouted prospects, so one or two rows
    // are both correct.
    const int32_t rows = DraftScouted_CountRows();
    ASSERT_GE(rows, 1);
    EXPECT_LE(rows, 2);
    for (int32_t r = 0; r < rows; ++r)
        EXPECT_TRUE(DraftScouted_GetRow(r) == scouted[0]->player || DraftScouted_GetRow(r) == scouted[1]->player)
            << "only the scouted prospects";
    // The last row exists whether there are one or two. The player is kept in a variable because
    // the row is gone once he is drafted.
    PLAYER_RECORD* last = DraftScouted_GetRow(rows - 1);
    DraftScouted_SetCursor(rows - 1);
    // A no leaves the pick open and the cursor in place, so the same confirm event can be sent
    // again with a yes.
    PopupScript_Start({3});  // no
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Draft_FindOverallPick(last), 0);
    PopupScript_Start({2});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(Draft_FindOverallPick(last), 2);
    EXPECT_EQ(last->team, Team(1));
    EXPECT_EQ(DraftScouted_CountRows(), rows - 1) << "a drafted prospect leaves the list";
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_DraftSummary) << "team 2's computer pick comes next";
}

TEST_F(DraftScreenTest, APickTableFromSaveDataNeverReadsOutsideTheLeagueOrTheRounds)
{
    Users({0});
    FRANCHISE_STATE* s = Franchise_GetState();
    // Each case gives round, pick, stored owner and expected team, where -1 means no team. {1, 29,
    // 1, 1} is the last valid slot of 2 rounds by 30 picks; {2, 0}, {-1, 0}, {0, 30} and {0, -3}
    // lie outside it, and owners 29 and 255 are not in this league.
    const struct {
        int32_t round, pick, owner, team;
    } cases[] = {
        {0, 0, 2, 2}, {0, 0, 29, -1}, {0, 0, 255, -1}, {1, 29, 1, 1}, {2, 0, 1, -1}, {-1, 0, 1, -1}, {0, 30, 1, -1}, {0, -3, 1, -1},
    };
    for (const auto& c : cases) {
        Order({});
        // The owner is stored only where the slot exists, so the test itself never writes outside
        // the table. For the other cases just the current round and pick are set.
        if (c.round >= 0 && c.round < 2 && c.pick >= 0 && c.pick < 30) s->pickOwnership[0][c.round][c.pick][0] = static_cast<uint8_t>(c.owner);
        s->draftRound = c.round;
        s->draftPick = c.pick;
        EXPECT_EQ(Draft_GetPickTeamIndex(), c.team) << c.round << "/" << c.pick << " owner " << c.owner;
    }
    // Index 60 is one past the last of 2 x 30 picks.
    EXPECT_EQ(Draft_GetPickedPlayer(DRAFT_ROUND_BOTH, 60), nullptr);
    EXPECT_EQ(Draft_GetPickedPlayer(3, 0), nullptr);
    EXPECT_EQ(Draft_GetPickedPlayer(0, -1), nullptr);
}

TEST_F(DraftScreenTest, TheLayoutsRosterFunctionsCountAndNameATeamsPlayersAtAPositionWithinTheLeague)
{
    Users({0});
    // Three players at position 2 and the rest at 4, which leaves position 0 valid but empty.
    for (int32_t k = 0; k < PLAYERS; ++k) Player(1, k)->position = static_cast<uint8_t>(k < 3 ? 2 : 4);
    // Runs a layout callback as a layout would, with team, position and n as its three words in
    // that order. The words and the text handle are locals, so the text is taken before the lambda
    // returns.
    const auto call = [](MENU_CALLBACK f, uint32_t team, uint32_t position, uint32_t n) {
        uint32_t words[3] = {team, position, n};
        TEXT_HANDLE text;
        LAYOUT_TEXT_CONTEXT c{0, {0}, nullptr, &text, nullptr, nullptr, nullptr, nullptr};
        c.user.words = words;
        f(&c);
        return LayoutText_Take(text);
    };
    const MENU_CALLBACK count = MenuCallback_Find(Hash_Wide(u"RosterPosition_CountText"));
    const MENU_CALLBACK player = MenuCallback_Find(Hash_Wide(u"RosterPosition_PlayerText"));
    ASSERT_EQ(count, &RosterPosition_CountText) << "registered under its name for the layouts";
    ASSERT_EQ(player, &RosterPosition_PlayerText);
    EXPECT_EQ(call(count, 1, 2, 0), u"3");
    EXPECT_EQ(call(count, 1, 0, 0), u"0");
    // The argument order differs: the callback takes position 2 and then n 1, while
    // RosterTeam_GetNthAtPosition takes n first.
    EXPECT_EQ(call(player, 1, 2, 1), std::u16string(RosterPlayer_GetDisplayNameString(RosterTeam_GetNthAtPosition(Team(1), 1, 2))));
    // n 3 is the first index past the three players. 0xFFFFFFFF and 0x80000000 become negative if
    // read as signed, so a check of the upper bound alone would let them through.
    const struct {
        uint32_t team, position, n;
    } outside[] = {{1, 2, 3}, {1, 5, 0}, {30, 2, 0}, {0xFFFFFFFFu, 2, 0}, {1, 0xFFFFFFFFu, 0}, {1, 2, 0x80000000u}};
    for (const auto& o : outside) {
        EXPECT_EQ(call(player, o.team, o.position, o.n), u"") << o.team << "/" << o.position << "/" << o.n;
        // The count ignores n, so {1, 2, 3} would rightly give "3". The entries with n 0 have a
        // bad team or position, for which the text is empty rather than the "0" of an empty
        // position.
        if (o.n == 0) {
            EXPECT_EQ(call(count, o.team, o.position, 0), u"") << o.team << "/" << o.position;
        }
    }
}

TEST_F(DraftScreenTest, TheLotteryRevealsFromTheLastPickAndTheButtonShowsAll)
{
    Users({0});
    FRANCHISE_STATE* s = Franchise_GetState();
    // The ranking comes from save data: indices outside the league show empty rows.
    for (int32_t i = 0; i < DRAFT_LOTTERY_ROWS; ++i) s->standingsOrder[i] = i < 4 ? 3 - i : 40 + i;
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t pick = 0; pick < DRAFT_PICKS_PER_ROUND; ++pick) s->pickOwnership[0][round][pick][0] = static_cast<uint8_t>(pick % 4);
    Menu_Push(Controller(), &FranchiseMenu_Calendar_DefaultMenu);
    Menu_Push(Controller(), &FranchiseMenu_DraftLottery_Odds);
    // Row 0 holds 3 - 0 = 3, row 5 holds 40 + 5 = 45, which is no team, and row 14 is past the
    // last row.
    EXPECT_EQ(DraftLottery_GetRowTeam(0), Team(3));
    EXPECT_EQ(DraftLottery_GetRowTeam(5), nullptr);
    EXPECT_EQ(DraftLottery_GetRowTeam(14), nullptr);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_DraftLottery_CountDown);
    for (int32_t row = 0; row < DRAFT_LOTTERY_ROWS; ++row) EXPECT_EQ(DraftLottery_GetRowTeam(row), nullptr) << "nothing shows yet";
    // One row is revealed per second from the bottom up: after 11 seconds rows 13 down to 3 are
    // shown and row 2 is still hidden.
    for (int32_t i = 0; i < 11; ++i) DraftLottery_Tick(1.0f);
    EXPECT_EQ(DraftLottery_GetRevealed(), 11);
    EXPECT_NE(DraftLottery_GetRowTeam(3), nullptr) << "pick 4 shows after pick 14 to 5";
    EXPECT_EQ(DraftLottery_GetRowTeam(2), nullptr);
    // The first select only reveals the remaining rows and stays on the screen; a second one is
    // needed to go on to the results.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(DraftLottery_GetRevealed(), DRAFT_LOTTERY_ROWS);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_DraftLottery_CountDown);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_DraftLottery_Results);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
    EXPECT_EQ(GameMode_GetPhase(), 5);
    EXPECT_EQ(Menu_GetTop(Controller()), FranchiseHub_ForPhase(GameMode_GetPhase())) << "back on the phase's hub";
}

// A draft class loaded from a save file is followed up as a generated one is: with the
// franchise's edit option on, the save data's load opens the scouts' edit screen over its owner;
// with it off, the screen stays.
TEST_F(DraftScreenTest, ALoadedDraftClassOpensTheScoutsEditScreenWhenTheEditOptionIsOn)
{
    Users({0});
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    // The settings record outlives the test, so the value is put back at the end. The loop uses
    // EXPECT throughout, because a failed ASSERT would return before that.
    const int32_t was = settings->franchise524[2];
    for (int32_t option : {0, 1}) {
        settings->franchise524[2] = option;
        // Cleared on each pass, so that a 1 afterwards can only come from this follow-up.
        Franchise_GetState()->draftClassEdit = 0;
        const MENU_DEFINITION* top = Menu_GetTop(Controller());
        FRANCHISE_SCOUT_FOLLOWUP(Controller());
        if (option != 0) {
            EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Scout_InitialEditMenu);
            EXPECT_EQ(Franchise_GetState()->draftClassEdit, 1);
            Menu_Pop(Controller());
        } else {
            EXPECT_EQ(Menu_GetTop(Controller()), top) << "the edit option is off";
            EXPECT_EQ(Franchise_GetState()->draftClassEdit, 0);
        }
    }
    settings->franchise524[2] = was;
}

}  // namespace
