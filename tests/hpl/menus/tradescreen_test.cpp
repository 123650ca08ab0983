#include "hpl/code/menus/tradescreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/menus/menucallback.h"

#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class TradeScreenTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        TradeScreen_Begin(1);
    }
    void TearDown() override
    {
        TradeScreen_OnExit(nullptr);
        TradeTest::TearDown();
    }
    static TRADE_SCREEN_STATE& S() { return *TradeScreen_GetState(); }
    // Edits the cursor cell and picks the add list's row of `value`.
    static void AddAt(int32_t cell, int32_t value)
    {
        S().cursor = cell;
        TradeScreen_EditCell(nullptr);
        TradeAdd_Select(nullptr, value);
    }
    static int32_t Row(const PLAYER_RECORD* p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); }
};

TEST_F(TradeScreenTest, AFreshScreenHoldsTheActiveTeamAloneAndAnEmptyColumnOpensTheNextTeam)
{
    EXPECT_EQ(S().teams[0], Team(0));
    EXPECT_EQ(S().teams[1], nullptr);
    EXPECT_EQ(S().teams[2], nullptr);
    for (int32_t cell = 0; cell < TRADE_SCREEN_CELLS; ++cell) EXPECT_EQ(TradeScreen_CellItem(cell), nullptr);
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
    for (const CASE c : {CASE{0, -3, 9}, CASE{10, 3, 1}, CASE{0, -1, 11}, CASE{11, 1, 0}, CASE{4, 3, 7}}) {
        S().cursor = c.from;
        TradeScreen_MoveCursor(c.step);
        EXPECT_EQ(S().cursor, c.to) << c.from << " by " << c.step;
    }
}

TEST_F(TradeScreenTest, AFilledColumnOffersItsTeamAloneAndOthersSkipTheTeamsInTheTrade)
{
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
    Franchise_GetState()->draftRound = 0;
    Franchise_GetState()->draftPick = 1;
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
    for (const CASE c : {CASE{1, Pick_Make(1, 1, 0)}, CASE{31, Pick_Make(1, 2, 0)}, CASE{559, Pick_Make(29, 2, 1)}})
        EXPECT_EQ(TradeAdd_PickCode(c.value), c.code) << c.value;
    EXPECT_EQ(TradeAdd_PickCode(59) & PICK_NEXT_YEAR, 0) << "this year's second round stays this year";
}

TEST_F(TradeScreenTest, InATwoTeamTradeTheArrowsLeaveAnItemWithAReceiver)
{
    AddAt(1, Row(Player(1, 0)));
    AddAt(0, Row(Player(0, 0)));
    S().cursor = 0;
    ASSERT_NE(TradeScreen_CellItem(0), nullptr);
    ASSERT_EQ(TradeScreen_CellItem(0)->receiver, Team(1));
    EXPECT_EQ(TradeScreen_CanRedirect(), 0);
    TradeScreen_NextDestination(nullptr);
    EXPECT_EQ(TradeScreen_CellItem(0)->receiver, Team(1));

    AddAt(2, Row(Player(2, 0)));  // a third team: now the arrows turn the receiver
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
    const TRADE_RECORD before = *offer;
    TradeScreen_OpenProposal(offer);
    TradeScreen_Begin(0);
    S().cursor = 0;
    TradeScreen_EditCell(nullptr);  // removes the item team 0 gives
    EXPECT_EQ(Trade_CountItems(offer), 1);
    TradeScreen_OnExit(nullptr);
    EXPECT_EQ(std::memcmp(offer, &before, sizeof before), 0);
    TradeScreen_Begin(1);
}

TEST_F(TradeScreenTest, SummariesCountEveryPlayerATeamGives)
{
    AddAt(1, Row(Player(1, 0)));
    for (int32_t k = 0; k < 6; ++k) Trade_AddPlayerItem(S().proposal, Team(0), Team(1), Player(0, k));  // a counter-offer's size
    EXPECT_EQ(TradeScreen_TeamSummary(0, 0), PLAYERS - 6 + 1);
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
    const std::u16string roomText = u"Cap room " + std::u16string(TextTest_Widen(std::to_string(room)));
    const CASE cases[] = {
        {u"TEAM_SUMMARY0_0", u"8 players"}, {u"TEAM_SUMMARY1_0", u"10 players"}, {u"TEAM_SUMMARY0_1", roomText}, {u"TEAM_SUMMARY2_0", u""},
    };
    for (const CASE& c : cases) {
        const LAYOUT_TEXT_ENTRY* entry = LayoutCallbacks_FindTextEntry(TradeScreen_LayoutCallbacks.text, Hash_Wide(u"trade_grid"),
                                                                       Hash_WideNoCase(c.field));
        ASSERT_NE(entry, nullptr) << "the screen fills the scene's field " << (&c - cases);
        TEXT_HANDLE text;
        LAYOUT_TEXT_CONTEXT call{};
        call.text = &text;
        LayoutCallbacks_FillText(entry, &call);
        EXPECT_EQ(Resolve(text), c.text) << "field " << (&c - cases) << " (an empty column shows nothing)";
        TextHandle_Release(&text);
    }
}

}  // namespace
