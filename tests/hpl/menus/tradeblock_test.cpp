/*
 * Drives the trade block's handlers directly, with a script answering the popups they open.
 * Listings and offers are records of one shared pool, told apart by their state; showing the
 * screen picks the current listing, and acting on it opens the popups, the add list or the trade
 * screen. The tests place records in the pool by number, call a handler and then look at the
 * record states, the top menu and the texts. As the pool and the screen state outlive a test, both
 * ends of the fixture reset the records.
 */
#include "hpl/code/menus/tradeblock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/code/menus/menucallback.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/menus/tradescreen.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/layout_text.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchisescreens_local.h"

namespace {

constexpr int32_t kBack = -9;  // no option has it: the script cancels the popup

class TradeBlockTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_SetActiveTeam(Team(0));
        // The records are emptied before the screen is shown, so that it starts without a listing
        // left by an earlier test.
        for (int32_t k = 0; k < TRADE_RECORDS; ++k) Trade_Reset(Trade_GetRecord(k));
        TradeBlock_OnShown(nullptr);
    }
    void TearDown() override
    {
        // Leaving the trade screen comes first, while the proposal it may still hold is intact;
        // the records are wiped after that.
        TradeScreen_OnExit(nullptr);
        for (int32_t k = 0; k < TRADE_RECORDS; ++k) Trade_Reset(Trade_GetRecord(k));
        TradeMenuTest::TearDown();
    }
    static TRADE_BLOCK_STATE& S() { return *TradeBlock_GetState(); }
    // Puts a player up for trade in the numbered record. His own team is the sender and there is
    // no receiver yet, which is what tells a bare listing from an offer's items.
    static TRADE_RECORD* Listing(int32_t record, PLAYER_RECORD* player)
    {
        TRADE_RECORD* r = Trade_GetRecord(record);
        Trade_AddPlayerItem(r, player->team, nullptr, player);
        r->state = TRADE_STATE_LISTING;
        return r;
    }
    // A computer team's offer for a listing: the listed asset and a player of its own.
    static TRADE_RECORD* Offer(int32_t record, const TRADE_RECORD* listing, PLAYER_RECORD* given)
    {
        TRADE_RECORD* r = Trade_GetRecord(record);
        Trade_Copy(r, listing);
        // The copied item has no receiver, so the offering team is filled in here; the second item
        // then goes the other way, to the team that listed the first.
        r->items[0].receiver = given->team;
        Trade_AddPlayerItem(r, given->team, listing->items[0].sender, given);
        r->state = TRADE_STATE_COMPUTER_OFFER;
        return r;
    }
    // The script records messages with the low bit set, so the id is given that bit before it is
    // compared.
    static int32_t Seen(uint32_t id) { return static_cast<int32_t>(std::count(PopupScript().messages.begin(), PopupScript().messages.end(), id | 1u)); }
};

TEST_F(TradeBlockTest, ACancelledPositionRatingOrRoundAsksTheSameWishAgainAndACancelledFirstQuestionEndsThem)
{
    struct CASE {
        const char* what;
        std::vector<int32_t> answers;
        uint8_t positions[3];
        uint8_t ratings[3];
        int32_t wishQuestions;
    };
    // In the first case the wish question comes up six times: 1 then back at the position, 1 and 2
    // then back at the rating, 1, 3, 80 stored, 2 then back at the round, 2, 2 stored, and a last
    // cancel. Going back costs one more question but no wish slot. In the last case three stored
    // wishes fill the record, so no fourth question follows.
    const CASE cases[] = {
        {"player (position cancelled, then rating cancelled), pick (round cancelled), then cancel",
         {1, kBack, 1, 2, kBack, 1, 3, 80, 2, kBack, 2, 2, kBack},
         {3, TRADE_WANT_PICK, TRADE_WANT_END},
         {80, 2, 0},
         6},
        {"the first question cancelled", {kBack}, {TRADE_WANT_END, TRADE_WANT_END, TRADE_WANT_END}, {0, 0, 0}, 1},
        {"nothing more, then nothing is asked", {0}, {TRADE_WANT_END, TRADE_WANT_END, TRADE_WANT_END}, {0, 0, 0}, 1},
        {"three wishes, any rating", {1, 0, 0, 2, 1, 1, 4, 50}, {0, TRADE_WANT_PICK, 4}, {0, 1, 50}, 3},
    };
    for (const CASE& c : cases) {
        TRADE_RECORD r;
        Trade_InitEmpty(&r);
        PopupScript_Start(c.answers);
        TradeBlock_AskWants(&r, Controller());
        EXPECT_EQ(Seen(TRADE_BLOCK_TEXT_ASK_WANT), c.wishQuestions) << c.what;
        PopupScript_Stop();
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(r.wantedPositions[i], c.positions[i]) << c.what << ": wish " << i;
            EXPECT_EQ(r.wantedRatings[i], c.ratings[i]) << c.what << ": wish " << i;
        }
    }
}

TEST_F(TradeBlockTest, RemovingAListingRemovesEveryOfferMadeForIt)
{
    TRADE_RECORD* listing = Listing(5, Player(0, 2));
    TRADE_RECORD* first = Offer(6, listing, Player(1, 3));
    TRADE_RECORD* second = Offer(7, listing, Player(2, 3));
    TRADE_RECORD* other = Listing(8, Player(0, 3));
    // This offer also runs between teams 0 and 1, as the first one does. Matching offers by their
    // teams alone would free it too, so removal has to go by the listing.
    TRADE_RECORD* otherOffer = Offer(9, other, Player(1, 4));
    // The screen was last shown with no records in use; showing it again makes it find the
    // listings added since.
    TradeBlock_OnShown(nullptr);
    ASSERT_EQ(S().current, listing);
    ASSERT_EQ(TradeBlock_CountOffers(listing), 2);
    PopupScript_Start({TRADE_BLOCK_CHOICE_REMOVE});
    TradeBlock_Act(Controller());
    PopupScript_Stop();
    for (const TRADE_RECORD* r : {listing, first, second}) EXPECT_EQ(r->state, TRADE_STATE_FREE);
    EXPECT_EQ(other->state, TRADE_STATE_LISTING) << "another listing and its offer stay";
    EXPECT_EQ(otherOffer->state, TRADE_STATE_COMPUTER_OFFER);
    EXPECT_EQ(S().current, other) << "the cursor's listing is chosen again";
}

TEST_F(TradeBlockTest, ViewingAnOfferIsOfferedOnlyWhenTheListingHasOffers)
{
    TRADE_RECORD* listing = Listing(5, Player(0, 2));
    Menu_Push(Controller(), &FranchiseMenu_Trade_Block);
    TradeBlock_OnShown(Controller());
    PopupScript_Start({TRADE_BLOCK_CHOICE_VIEW_OFFER});
    TradeBlock_Act(Controller());
    PopupScript_Stop();
    EXPECT_EQ(listing->state, TRADE_STATE_LISTING) << "without offers the choice is not there: the popup is cancelled";
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_Trade);

    // The screen is not shown again after the offer is added, so the popup's choices must come
    // from the records as they are when it opens.
    TRADE_RECORD* offer = Offer(6, listing, Player(1, 3));
    PopupScript_Start({TRADE_BLOCK_CHOICE_VIEW_OFFER});
    TradeBlock_Act(Controller());
    PopupScript_Stop();
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Trade) << "the offer opens on the trade screen";
    EXPECT_EQ(TradeScreen_GetState()->proposal, offer);
    EXPECT_EQ(TradeScreen_GetState()->teams[1], Team(1));
}

TEST_F(TradeBlockTest, ANewListingWhoseAssetIsNeverChosenDoesNotStay)
{
    Menu_Push(Controller(), &FranchiseMenu_Trade_Block);
    // With no listing to act on, the action starts a new one, and its first question is what the
    // team wants in return.
    PopupScript_Start({TRADE_BLOCK_WANT_NOTHING});
    TradeBlock_Act(Controller());
    PopupScript_Stop();
    ASSERT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_TradeAdd) << "the add list opens for the new listing's asset";
    // Kept in a local because the screen's current record may change once the add list is left.
    TRADE_RECORD* fresh = S().current;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->state, TRADE_STATE_LISTING);
    ASSERT_GT(S().addCount, 0);
    TradeBlockAdd_OnBack(Controller());
    Menu_Pop(Controller());
    EXPECT_EQ(fresh->state, TRADE_STATE_FREE) << "backing out leaves no empty listing";
    EXPECT_EQ(TradeBlock_GetEntry(Team(0), 0), nullptr);

    // Chosen, the asset makes the listing; the list then skips players on another listing.
    PopupScript_Start({TRADE_BLOCK_WANT_NOTHING});
    TradeBlock_Act(Controller());
    PopupScript_Stop();
    TradeBlockAdd_Select(Controller(), S().addRows[0]);
    TRADE_RECORD* entry = TradeBlock_GetEntry(Team(0), 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->items[0].player, Player(0, 0));
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_TradeAdd);
    // The current record is moved off the new listing, so that the listing counts as another one
    // when the rows are built.
    S().current = Trade_GetRecord(20);
    TradeBlockAdd_BuildRows();
    // A row holds a player's address cut to 32 bits, so the player is put in the same form for the
    // comparison.
    for (int32_t i = 0; i < S().addCount; ++i)
        EXPECT_NE(S().addRows[i], static_cast<int32_t>(reinterpret_cast<uintptr_t>(Player(0, 0)))) << "already listed";
}

TEST_F(TradeBlockTest, AnotherTeamsListingOpensAsACopyTheScreenDropsOnLeaving)
{
    TRADE_RECORD* theirs = Listing(5, Player(1, 2));
    Menu_Push(Controller(), &FranchiseMenu_Trade_Block);
    S().team = 1;
    // A step of zero leaves the cursor in place but chooses the current listing again, now from
    // team 1.
    TradeBlock_MoveCursor(0);
    ASSERT_EQ(S().current, theirs);
    TradeBlock_Act(Controller());
    TRADE_RECORD* copy = S().lastCopied;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, theirs);
    EXPECT_EQ(copy->state, TRADE_STATE_USER_COPY);
    EXPECT_EQ(Menu_GetTop(Controller()), &FranchiseMenu_Trade);
    EXPECT_EQ(TradeScreen_GetState()->proposal, copy);
    TradeScreen_OnExit(Controller());
    EXPECT_EQ(copy->state, TRADE_STATE_FREE);
    EXPECT_EQ(theirs->state, TRADE_STATE_LISTING) << "their listing is untouched";
}

TEST_F(TradeBlockTest, WithEveryRecordTakenANewListingIsRefusedWithAMessage)
{
    // Record 0 is left free on purpose: the search still finds nothing, so it is not handed out
    // for listings. Computer offers are not given up either.
    for (int32_t k = 1; k < TRADE_RECORDS; ++k) Trade_GetRecord(k)->state = TRADE_STATE_COMPUTER_OFFER;
    ASSERT_EQ(TradeBlock_FindFreeProposal(), nullptr);
    PopupScript_Start({1});
    TradeBlock_Act(Controller());
    EXPECT_TRUE(Saw(TRADE_BLOCK_TEXT_FULL));
    EXPECT_FALSE(Saw(TRADE_BLOCK_TEXT_ASK_WANT)) << "no wishes are asked for a listing that cannot be made";
    PopupScript_Stop();

    // A computer team's listing is given up for the user's.
    TRADE_RECORD* theirs = Trade_GetRecord(9);
    Trade_Reset(theirs);
    Trade_AddPlayerItem(theirs, Team(1), nullptr, Player(1, 1));
    theirs->state = TRADE_STATE_LISTING;
    // The search does more than look: it empties the listing it gives up, so the caller gets a
    // record without items.
    EXPECT_EQ(TradeBlock_FindFreeProposal(), theirs);
    EXPECT_EQ(Trade_CountItems(theirs), 0);
}


TEST_F(TradeBlockTest, AnOfferShowsBothSidesCapRoomBeforeAndAfterAndTheOtherTeamsFairness)
{
    TRADE_RECORD* listing = Listing(5, Player(0, 2));
    TRADE_RECORD* offer = Offer(6, listing, Player(1, 3));
    // Team 0 gives 3,000,000 and takes on 1,000,000, so its room grows by 2,000,000, and team 1's
    // shrinks by as much.
    SetContract(Player(0, 2), 3, 3000000);
    SetContract(Player(1, 3), 3, 1000000);
    S().current = offer;
    // The cells are filled from the current record, so it has to be set before the view is.
    TradeBlock_SetOfferView(0);
    EXPECT_EQ(TradeBlock_GetCell(0)->player, Player(0, 2)) << "cells 0..3: what the active team gives";
    EXPECT_EQ(TradeBlock_GetCell(4)->player, Player(1, 3)) << "cells 4..7: what the other team gives";
    int32_t after = 0;
    // The return value is the room before the trade, and the room after it comes back through the
    // pointer. Side 0 is the active team, side 1 the other.
    const int32_t mine = TradeBlock_CapFigures(0, &after);
    EXPECT_EQ(after, mine + 3000000 - 1000000);
    const int32_t theirs = TradeBlock_CapFigures(1, &after);
    EXPECT_EQ(after, theirs + 1000000 - 3000000);
    EXPECT_FLOAT_EQ(TradeBlock_GetFairness(), Trade_GetSatisfaction(offer, Team(1)));
    S().current = listing;
    EXPECT_LT(TradeBlock_GetFairness(), 0.0f) << "a listing of one team shows no meter";

    listing->wantedPositions[0] = TRADE_WANT_PICK;
    // For a pick the rating slot holds the round, so 2 here reads as the second round and not as a
    // rating.
    listing->wantedRatings[0] = 2;
    listing->wantedPositions[1] = 1;
    listing->wantedRatings[1] = 0;
    TEXT_HANDLE text;
    EXPECT_EQ(TradeBlock_WantText(&text, 0)->word, TRADE_BLOCK_TEXT_ROUND_2 | 1u);
    EXPECT_EQ(TradeBlock_WantText(&text, 1)->word, Position_GetText(1).word) << "any rating: the position alone";
    EXPECT_EQ(TradeBlock_WantText(&text, 2)->word, 0u) << "no wish, no text";
    TextHandle_Release(&text);
}


TEST_F(TradeBlockTest, TheWantsLayoutShowsTheWishesTheCapLinesAndWhetherTheOfferPasses)
{
    TRADE_RECORD* listing = Listing(5, Player(0, 2));
    listing->wantedPositions[0] = 2;
    listing->wantedRatings[0] = 0;
    TRADE_RECORD* offer = Offer(6, listing, Player(1, 3));
    S().current = offer;
    TradeBlock_SetOfferView(0);
    // The offer carries the same wish as its listing, so the expected text is the same whichever
    // of the two is read.
    offer->wantedPositions[0] = 2;
    offer->wantedRatings[0] = 0;
    // Fills a text field through the layout's callback table, as the page would. The field hash
    // ignores case. A missing entry fails the check but does not stop the test, hence the second
    // test for null; the text is resolved before its handle is released.
    auto text = [](const char16_t* field) {
        const LAYOUT_TEXT_ENTRY* e = LayoutCallbacks_FindTextEntry(TradeBlock_LayoutCallbacks.text, Hash_Wide(u"trade_wants"),
                                                                   Hash_WideNoCase(field));
        EXPECT_NE(e, nullptr);
        TEXT_HANDLE out;
        LAYOUT_TEXT_CONTEXT call{};
        call.text = &out;
        if (e != nullptr) LayoutCallbacks_FillText(e, &call);
        const std::u16string s = Resolve(out);
        TextHandle_Release(&out);
        return s;
    };
    int32_t after = 0;
    const int32_t room = TradeBlock_CapFigures(0, &after);
    EXPECT_EQ(text(u"WANT0"), Resolve(Position_GetText(2))) << "a position wished at any rating";
    EXPECT_EQ(text(u"WANT1"), u"") << "no second wish";
    TEXT_HANDLE roomMoney{}, afterMoney{};
    Money_FormatText(room, &roomMoney);
    Money_FormatText(after, &afterMoney);
    EXPECT_EQ(text(u"CAP0"), u"Cap room " + Resolve(roomMoney) + u", after the trade " + Resolve(afterMoney)) << "as money";
    TextHandle_Release(&roomMoney);
    TextHandle_Release(&afterMoney);
    // Runs the entries registered for a material on a stand-alone one. The mask starts non-zero
    // because a callback hides the material by clearing it. A name without an entry would
    // therefore read as shown, which the two checks without a proposal rule out.
    auto shown = [](const char16_t* material) {
        MATERIAL m{};
        m.layerMask = 0x5u;
        for (const LAYOUT_OBJECT_ENTRY* e = TradeBlock_LayoutCallbacks.objects; e->function != nullptr; ++e)
            if (std::u16string(e->object) == material) {
                LAYOUT_NODE_CONTEXT call{0, {e->user}, nullptr, &m};
                e->function(&call);
            }
        return m.layerMask != 0;
    };
    // The verdict is asked of the validation itself, so the test holds for either result: one box
    // shows and the other does not.
    const bool valid = Trade_Validate(offer, 0, nullptr) != 0;
    EXPECT_EQ(shown(u"inner_green_mat"), valid);
    EXPECT_EQ(shown(u"inner_red_mat"), !valid);
    S().current = nullptr;
    EXPECT_FALSE(shown(u"inner_green_mat")) << "no proposal, no box";
    EXPECT_FALSE(shown(u"inner_red_mat"));
}

TEST_F(TradeBlockTest, TheCellsAndCapLinesShowTheListingAsMoneyAndTheCardOpensOnAPlayer)
{
    PLAYER_RECORD* listed = Player(0, 2);
    Listing(5, listed);
    Menu_Push(Controller(), &FranchiseMenu_Trade_Block);
    TradeBlock_OnShown(Controller());
    // The block view means that a listing is current and not an offer, which is why the cap line
    // below gives a salary instead of cap room.
    ASSERT_TRUE(S().blockView);
    TEXT_HANDLE salary{};
    Money_FormatText(RosterPlayer_GetCurrentSalary(listed), &salary);
    TEXT_HANDLE cap = TradeBlock_CapText(0);
    EXPECT_EQ(LayoutText_Resolve(cap), u"Salary " + LayoutText_Resolve(salary)) << "the listed player's salary, as money";
    TextHandle_Release(&cap);
    TextHandle_Release(&salary);
    TEXT_HANDLE line = TradeBlock_CellText(0, 0), name = FranchiseScreen_PlayerName(listed);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the name.
    EXPECT_EQ(LayoutText_Resolve(line).rfind(LayoutText_Resolve(name), 0), 0u) << "the first line names the player";
    TextHandle_Release(&line);
    TextHandle_Release(&name);
    line = TradeBlock_CellText(0, 1);
    EXPECT_TRUE(LayoutText_Resolve(line).empty()) << "an empty cell";
    TextHandle_Release(&line);
    // The first argument is the line and the second the cell; a line past the last gives an empty
    // text.
    line = TradeBlock_CellText(5, 0);
    EXPECT_TRUE(LayoutText_Resolve(line).empty()) << "no such line";
    TextHandle_Release(&line);
    // Cell 0 is the one filled by the listing, so the button has a player whose card it can open.
    S().cursor = 0;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_NE(Menu_GetTop(Controller()), &FranchiseMenu_Trade_Block) << "the player card";
}

}  // namespace
