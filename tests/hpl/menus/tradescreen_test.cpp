/*
 * Drives the trade screen through its own functions over the teams and players of the shared trade
 * fixture. Most tests set the cursor to a cell, let TradeScreen_EditCell open the add list there,
 * pick a row with TradeAdd_Select, then read the shared screen state, the trade items or the text
 * that the layout callbacks produce. Cells are numbered row by row over three columns, one column
 * per team, so cell 4 is column 1 in the second row. TradeScreen_Begin has to run before a test
 * edits and TradeScreen_OnExit closes the trade afterwards. The second fixture pushes the menu
 * itself and sends it pointer and button events.
 */
#include "hpl/code/menus/tradescreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/ratings/playerratings.h"

#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/layout_text.h"
#include "hpl/code/menus/franchisescreens_local.h"

namespace {

class TradeScreenTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // The active team has to be set before the screen begins, because column 0 takes it as its
        // team. The argument 1 starts an empty trade; the restore test passes 0 to keep the
        // proposal it has just opened.
        Franchise_SetActiveTeam(Team(0));
        TradeScreen_Begin(1);
    }
    void TearDown() override
    {
        // Leaving the screen can put back a changed proposal, so it happens before the base
        // fixture takes its teams and players down.
        TradeScreen_OnExit(nullptr);
        TradeTest::TearDown();
    }
    static TRADE_SCREEN_STATE& S() { return *TradeScreen_GetState(); }
    // Edits the cursor cell and picks the add list's row of `value`.
    static void AddAt(int32_t cell, int32_t value)
    {
        // EditCell and Select both work on the cursor's cell, so the cursor is set first and stays
        // on `cell` afterwards. The cell must be empty: editing a filled one removes its item
        // instead of opening the list.
        S().cursor = cell;
        TradeScreen_EditCell(nullptr);
        TradeAdd_Select(nullptr, value);
    }
    // A player's row value is the address of the record as a 32-bit number, whereas picks use
    // small numbers such as 1, 31 or 559.
    static int32_t Row(const PLAYER_RECORD* p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); }
};

TEST_F(TradeScreenTest, AFreshScreenHoldsTheActiveTeamAloneAndAnEmptyColumnOpensTheNextTeam)
{
    EXPECT_EQ(S().teams[0], Team(0));
    EXPECT_EQ(S().teams[1], nullptr);
    EXPECT_EQ(S().teams[2], nullptr);
    for (int32_t cell = 0; cell < TRADE_SCREEN_CELLS; ++cell) EXPECT_EQ(TradeScreen_CellItem(cell), nullptr);
    // Column 1 has no team yet, so the edit has to choose one itself; team 0 is passed over
    // because it already holds column 0.
    S().cursor = 1;
    TradeScreen_EditCell(nullptr);
    EXPECT_EQ(S().addTeam, 1) << "the first other team not in the trade";
    EXPECT_GT(S().addCount, 0);
    EXPECT_EQ(S().addRows[0], Row(Player(1, 0)));
}

TEST_F(TradeScreenTest, TheCursorWrapsOverTheTwelveCells)
{
    struct CASE {
        int32_t from, step, to;
    };
    // A step of 3 moves one row and a step of 1 one cell, both modulo 12. From 10, three more
    // gives 13, which wraps to 1: the same column in the top row. From 0, three back gives -3,
    // which wraps to 9.
    for (const CASE c : {CASE{0, -3, 9}, CASE{10, 3, 1}, CASE{0, -1, 11}, CASE{11, 1, 0}, CASE{4, 3, 7}}) {
        S().cursor = c.from;
        TradeScreen_MoveCursor(c.step);
        EXPECT_EQ(S().cursor, c.to) << c.from << " by " << c.step;
    }
}

TEST_F(TradeScreenTest, AFilledColumnOffersItsTeamAloneAndOthersSkipTheTeamsInTheTrade)
{
    // Each add into an empty column brings in the next team outside the trade, so the order of
    // these two calls is what gives column 1 team 1 and column 2 team 2.
    AddAt(1, Row(Player(1, 0)));
    AddAt(2, Row(Player(2, 0)));
    ASSERT_EQ(S().teams[1], Team(1));
    ASSERT_EQ(S().teams[2], Team(2));
    S().cursor = 4;  // column 1, second row: empty
    TradeScreen_EditCell(nullptr);
    EXPECT_EQ(S().addTeam, 1);
    EXPECT_EQ(TradeAdd_TeamCount(), 1);
    TradeAdd_StepTeam(1);
    EXPECT_EQ(S().addTeam, 1) << "the selector stays on the column's team";
    for (int32_t i = 0; i < S().addCount; ++i) EXPECT_NE(S().addRows[i], Row(Player(1, 0))) << "already in the trade";
}

TEST_F(TradeScreenTest, InTheDraftThisYearsPicksAtOrBeforeTheCurrentPickAreNotOffered)
{
    GameMode_SetPhase(6);
    // Round and pick count from 0, so the current pick is slot 0 * 30 + 1 = 1. Team 1's
    // second-round pick is slot 31, still to come, and next year's picks are not measured against
    // the current one.
    Franchise_GetState()->draftRound = 0;
    Franchise_GetState()->draftPick = 1;
    // The team is set by hand so that BuildRows can be tested without a cursor cell or an edit.
    S().addTeam = 1;
    TradeAdd_BuildRows();
    bool firstThisYear = false, secondThisYear = false, firstNext = false;
    for (int32_t i = 0; i < S().addCount; ++i) {
        const int32_t v = S().addRows[i];
        firstThisYear |= v == 1;
        secondThisYear |= v == 31;
        firstNext |= v == PICK_LIST_NEXT_YEAR + 1;
    }
    EXPECT_FALSE(firstThisYear) << "team 1's first-round pick is slot 1, the current pick";
    EXPECT_TRUE(secondThisYear);
    EXPECT_TRUE(firstNext);
}

TEST_F(TradeScreenTest, APickRowMakesItsCodeWithTheSlotKeptBelowThirty)
{
    struct CASE {
        int32_t value;
        uint8_t code;
    };
    // A row value is the team plus 30 for the second round, plus 500 for next year. So 31 is team
    // 1 in round 2, and 559 is 500 + 30 + 29: team 29, round 2, next year.
    for (const CASE c : {CASE{1, Pick_Make(1, 1, 0)}, CASE{31, Pick_Make(1, 2, 0)}, CASE{559, Pick_Make(29, 2, 1)}})
        EXPECT_EQ(TradeAdd_PickCode(c.value), c.code) << c.value;
    // 59 is 30 + 29, the highest value of this year's two rounds, so it checks the edge of the
    // year split.
    EXPECT_EQ(TradeAdd_PickCode(59) & PICK_NEXT_YEAR, 0) << "this year's second round stays this year";
}

TEST_F(TradeScreenTest, InATwoTeamTradeTheArrowsLeaveAnItemWithAReceiver)
{
    // Team 1 enters the trade first, so when team 0's player is added there is exactly one other
    // team and the item gets its receiver at once.
    AddAt(1, Row(Player(1, 0)));
    AddAt(0, Row(Player(0, 0)));
    S().cursor = 0;
    ASSERT_NE(TradeScreen_CellItem(0), nullptr);
    ASSERT_EQ(TradeScreen_CellItem(0)->receiver, Team(1));
    EXPECT_EQ(TradeScreen_CanRedirect(), 0);
    TradeScreen_NextDestination(nullptr);
    EXPECT_EQ(TradeScreen_CellItem(0)->receiver, Team(1));

    AddAt(2, Row(Player(2, 0)));  // a third team: now the arrows turn the receiver
    // AddAt left the cursor on cell 2, so it goes back to the item whose receiver is to be turned.
    S().cursor = 0;
    EXPECT_EQ(TradeScreen_CanRedirect(), 1);
    TradeScreen_NextDestination(nullptr);
    EXPECT_EQ(TradeScreen_CellItem(0)->receiver, Team(2));
}

TEST_F(TradeScreenTest, LeavingAnOpenedOfferAfterRemovingItemsRestoresItExactly)
{
    TRADE_RECORD* offer = Trade_GetRecord(6);
    Trade_Reset(offer);
    offer->state = TRADE_STATE_COMPUTER_OFFER;
    offer->computerOffer = 1;
    Trade_AddPlayerItem(offer, Team(1), Team(0), Player(1, 2));
    Trade_AddPlayerItem(offer, Team(0), Team(1), Player(0, 3));
    // The copy is taken before the screen touches the offer. The comparison at the end covers the
    // whole record, so the state and the computerOffer flag have to come back along with the
    // items.
    const TRADE_RECORD before = *offer;
    TradeScreen_OpenProposal(offer);
    TradeScreen_Begin(0);
    S().cursor = 0;
    TradeScreen_EditCell(nullptr);  // removes the item team 0 gives
    EXPECT_EQ(Trade_CountItems(offer), 1);
    // Exiting without sending the trade is what triggers the restore; up to here the removal was
    // made in the offer's own record.
    TradeScreen_OnExit(nullptr);
    EXPECT_EQ(std::memcmp(offer, &before, sizeof before), 0);
    // The screen has already been left once, so a new empty trade is begun for the OnExit call in
    // TearDown.
    TradeScreen_Begin(1);
}

TEST_F(TradeScreenTest, SummariesCountEveryPlayerATeamGives)
{
    AddAt(1, Row(Player(1, 0)));
    // Six items are more than the four cells of a column can hold, so they go straight into the
    // proposal. A summary that only walked the cells would miss two of them.
    for (int32_t k = 0; k < 6; ++k) Trade_AddPlayerItem(S().proposal, Team(0), Team(1), Player(0, k));  // a counter-offer's size
    // The first argument is the kind of summary, 0 for roster size and 1 for cap room; the second
    // is the column.
    EXPECT_EQ(TradeScreen_TeamSummary(0, 0), PLAYERS - 6 + 1);
    // Sending six salaries frees 12,000,000 and receiving one takes 2,000,000, which leaves
    // 10,000,000 more room than before the trade.
    EXPECT_EQ(TradeScreen_TeamSummary(1, 0) - Finance_GetCapRoom(Team(0), 0, 1.0f), 5 * 2000000)
        << "six sent at 2,000,000, one received: all six count";
}


TEST_F(TradeScreenTest, TheLayoutShowsEachColumnsRosterSizeAndCapRoomAfterTheTrade)
{
    AddAt(1, Row(Player(1, 0)));
    AddAt(0, Row(Player(0, 0)));
    AddAt(3, Row(Player(0, 1)));  // the user gives two, takes one
    struct CASE {
        const char16_t* field;
        std::u16string text;
    };
    const int32_t room = TradeScreen_TeamSummary(1, 0);
    TEXT_HANDLE money{};
    Money_FormatText(room, &money);
    const std::u16string roomText = u"Cap room " + Resolve(money);  // as money
    TextHandle_Release(&money);
    // Field names put the column first and the kind second, the reverse of
    // TradeScreen_TeamSummary's arguments. Team 0 gives two and takes one, ending at 8, and team 1
    // goes the other way to 10, so both started with 9.
    const CASE cases[] = {
        {u"TEAM_SUMMARY0_0", u"8 players"}, {u"TEAM_SUMMARY1_0", u"10 players"}, {u"TEAM_SUMMARY0_1", roomText}, {u"TEAM_SUMMARY2_0", u""},
    };
    for (const CASE& c : cases) {
        const LAYOUT_TEXT_ENTRY* entry = LayoutCallbacks_FindTextEntry(TradeScreen_LayoutCallbacks.text, Hash_Wide(u"trade_grid"),
                                                                       Hash_WideNoCase(c.field));
        ASSERT_NE(entry, nullptr) << "the screen fills the scene's field " << (&c - cases);
        TEXT_HANDLE text;
        LAYOUT_TEXT_CONTEXT call{};
        // The callback writes its result into `text`, which the test then owns and releases, also
        // when the text is empty.
        call.text = &text;
        LayoutCallbacks_FillText(entry, &call);
        EXPECT_EQ(Resolve(text), c.text) << "field " << (&c - cases) << " (an empty column shows nothing)";
        TextHandle_Release(&text);
    }
}

// What a field of the trade screen's layout shows.
std::u16string TradeField(const char* field)
{
    return LayoutText_TableField(TradeScreen_LayoutCallbacks, Hash_Wide(u"trade_grid"), field);
}

// Takes over the handle: the text is copied out before the release, so a caller must not use or
// release the handle again.
std::u16string Formatted(TEXT_HANDLE h)
{
    std::u16string s = LayoutText_Resolve(h);
    TextHandle_Release(&h);
    return s;
}

TEST_F(TradeScreenTest, EachCellShowsItsItemsLinesAndItsLabels)
{
    PLAYER_RECORD* given = Player(0, 0);
    AddAt(1, Row(Player(1, 0)));
    AddAt(0, Row(given));
    uint8_t pick = 0;
    ASSERT_TRUE(Trade_GetOwnedPick(&pick, Team(1), 0));
    // PickRow turns a pick's code into the row value that the add list's Select expects. Cell 4
    // lies under team 1's player, in the column of the pick's owner.
    AddAt(4, TradeAdd_PickRow(pick));
    const int32_t pickCell = 4;
    ASSERT_NE(TradeScreen_CellItem(pickCell), nullptr);
    TEXT_HANDLE name = FranchiseScreen_PlayerName(given), season{}, salary{};
    const std::u16string playerLine = LayoutText_Resolve(name) + u", " + Formatted(RosterPlayer_GetPositionText(given));
    TextHandle_Release(&name);
    Franchise_SeasonLabel(&season);
    Money_FormatText(RosterPlayer_GetCurrentSalary(given), &salary);
    const std::u16string salaryLine = LayoutText_Resolve(season) + u": " + LayoutText_Resolve(salary);
    TextHandle_Release(&season);
    TextHandle_Release(&salary);
    // The wording follows the pick that was actually found, so the test does not depend on which
    // year the team's first owned pick belongs to.
    const std::u16string round = Pick_NextYear(pick) ? u"Next year's round " : u"This year's round ";
    const struct {
        const char* field;
        std::u16string text;
    } cases[] = {
        {"CELL00_INFO0", playerLine},
        {"CELL00_INFO1", salaryLine},
        {"CELL00_INFO2", u"Overall " + TextTest_Widen(std::to_string(RosterPlayer_GetOverallRating(given)))},
        {"CELL04_INFO0", u""},  // a pick has no player line
        {"CELL04_INFO1", u"Pick to be decided"},  // outside the draft's phases
        {"CELL04_INFO2", round + TextTest_Widen(std::to_string(Pick_Round(pick))) + u" pick"},
        {"CELL07_INFO0", u""},  // an empty cell
        {"CELL00_TEXT1", u"Gives"},
        {"CELL00_TEXT2", u""},
        {"CELL07_TEXT2", u"Add a player or pick"},
        {"CELL07_TEXT3", u""},
        {"CELL00_TEXT4", u""},  // the arrows' hints need three teams
        {"CELL07_TEXT5", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(TradeField(c.field), c.text) << c.field;
    EXPECT_EQ(Formatted(TradeScreen_CellText(6, 7)), u"To") << "any other kind: the second fixed label";
    AddAt(2, Row(Player(2, 0)));
    // The third team's add moved the cursor to cell 2, and the arrow hints appear only where the
    // cursor is.
    S().cursor = 0;
    EXPECT_EQ(TradeField("CELL00_TEXT4"), u"Previous team") << "three teams: the cursor cell's arrows";
    EXPECT_EQ(TradeField("CELL00_TEXT5"), u"Next team");
    EXPECT_EQ(TradeField("CELL01_TEXT5"), u"") << "only on the cursor cell";
}

TEST_F(TradeScreenTest, APickNumberShowsOnceTheDraftOrderIsKnown)
{
    uint8_t pick = 0;
    ASSERT_TRUE(Trade_GetOwnedPick(&pick, Team(1), 0));
    // The pick must be one of this year's, since the cases expect its number to appear in phases 5
    // and 6. That number is the pick's zero-based team plus 1.
    ASSERT_FALSE(Pick_NextYear(pick));
    AddAt(1, TradeAdd_PickRow(pick));
    const struct {
        int32_t phase;
        std::u16string text;
    } cases[] = {{1, u"Pick to be decided"}, {5, u"Pick " + TextTest_Widen(std::to_string(Pick_Team(pick) + 1))},
                 {6, u"Pick " + TextTest_Widen(std::to_string(Pick_Team(pick) + 1))}, {7, u"Pick to be decided"}};
    for (const auto& c : cases) {
        GameMode_SetPhase(c.phase);
        EXPECT_EQ(Formatted(TradeScreen_ItemInfoText(TRADE_INFO_DATED, 0, 1)), c.text) << "phase " << c.phase;
        EXPECT_EQ(Formatted(TradeScreen_ItemInfoText(TRADE_INFO_DATED, 1, 1)), u"") << "a pick's lines are part 0's";
    }
}

TEST_F(TradeScreenTest, EveryZoneNamesItsCellAndKind)
{
    for (int32_t cell = 0; cell < TRADE_SCREEN_CELLS; ++cell)
        for (int32_t kind = TRADE_ZONE_CELL; kind <= TRADE_ZONE_NEXT; ++kind) {
            // Reset on each pass, so a call that failed to write the kind could not pass on the
            // value left by the one before.
            int32_t found = -1;
            EXPECT_EQ(TradeScreen_ZoneCell(TradeScreen_ZoneName(cell, kind), &found), cell);
            EXPECT_EQ(found, kind);
        }
    // The round trip alone would also pass if both functions agreed on wrong names, so one name is
    // checked as written out, with its two-digit cell.
    EXPECT_EQ(TradeScreen_ZoneName(3, TRADE_ZONE_NEXT), Hash_Narrow("trade_cell03_next"));
    EXPECT_EQ(TradeScreen_ZoneCell(Hash_Narrow("trade_grid"), nullptr), -1);
    EXPECT_EQ(TradeScreen_ZoneCell(0, nullptr), -1);
}

class TradeScreenPointerTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        Menu_Push(Controller(), &FranchiseMenu_Trade);
    }
    static TRADE_SCREEN_STATE& S() { return *TradeScreen_GetState(); }
    static void AddAt(int32_t cell, const PLAYER_RECORD* p)
    {
        S().cursor = cell;
        TradeScreen_EditCell(nullptr);
        TradeAdd_Select(nullptr, static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)));
    }
};

TEST_F(TradeScreenPointerTest, ThePointerMovesTheCursorTurnsReceiversOnTheArrowsAndOpensTheCard)
{
    // Team 0's player goes in last, when three teams are already in the trade. With two possible
    // receivers none is chosen, and the item starts with a null receiver.
    AddAt(1, Player(1, 0));
    AddAt(2, Player(2, 0));
    AddAt(0, Player(0, 0));
    ASSERT_EQ(Trade_CountTeams(S().proposal), 3);
    LAYOUT_ELEMENT zone{};
    Controller()->hovered.element = &zone;
    zone.name = TradeScreen_ZoneName(7, TRADE_ZONE_CELL);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_OVER);
    EXPECT_EQ(S().cursor, 7);
    TRADE_ITEM* item = TradeScreen_CellItem(0);
    ASSERT_NE(item, nullptr);
    TEAM_RECORD* before = item->receiver;
    zone.name = TradeScreen_ZoneName(0, TRADE_ZONE_NEXT);
    // The cursor is still on cell 7, so the click has to move it to the arrow's cell before it
    // turns that cell's item.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(S().cursor, 0);
    EXPECT_EQ(before, nullptr) << "among three teams an item waits for its receiver";
    EXPECT_EQ(item->receiver, Team(1)) << "the arrow turned the receiver to the next column";
    zone.name = TradeScreen_ZoneName(0, TRADE_ZONE_PREVIOUS);
    // One step back from column 1 is column 0, the giver's own, which is skipped; the step wraps
    // on to column 2.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_POINTER_CLICK);
    EXPECT_EQ(item->receiver, Team(2)) << "back past the giver's own column";
    // `zone` is a local, so the controller must not keep pointing at it after the test. The button
    // then acts on the cursor, still on cell 0.
    Controller()->hovered.element = nullptr;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_Trade) << "the card of the cursor's player";
    EXPECT_EQ(PlayerCard_GetTeam(), Team(0)) << "with the giving team";
}

}  // namespace
