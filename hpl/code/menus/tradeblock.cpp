/*
 * Runs the franchise trade block: browsing the listings of each team, listing an asset of the
 * user's own, and opening offers on the trade screen. Listings and offers live in the shared trade
 * records and are found by scanning for state, team and asset, while one state object holds the
 * view, the cursors and the current record for both pages here. Record 0 is a working record that
 * these scans skip. A new listing is made in steps: a record is found, the wants are asked, and
 * the add page then puts in the asset; a listing left empty is reset again.
 */
#include "hpl/code/menus/tradeblock.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/txt/texthandle.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/tradescreen.h"
#include "common/code/roster/contract.h"
#include "core/maths.h"

namespace {

enum : int32_t { LEAGUE_TEAMS = FRANCHISE_TEAMS, POSITIONS = 5 };

// Shared by the block page and the add page; the add page relies on the team and current record
// set before it is pushed.
TRADE_BLOCK_STATE g_block;

TRADE_BLOCK_STATE& S() { return g_block; }

TEAM_RECORD* SelectedTeam() { return GameMode_GetTeam(S().team); }

// Whether the record starts with the same asset as the listing: the same player, or the same pick.
bool SameAsset(const TRADE_RECORD* record, const TRADE_ITEM& asset)
{
    // The first item means nothing in an empty record, so such a record matches no asset.
    if (Trade_CountItems(record) == 0) return false;
    const TRADE_ITEM& first = record->items[0];
    if (asset.player != nullptr) return first.player == asset.player;
    // A pick code without a round is no real pick, so two records without a pick do not count as
    // equal.
    return first.player == nullptr && Pick_Round(asset.pick) != 0 && Trade_PickCodesEqual(first.pick, asset.pick);
}

// In the block view the current record follows the cursor and becomes null on an empty cell; in
// the offer view it stays. The offer cursor restarts because it counts the offers of one listing.
void Reselect()
{
    if (S().blockView) S().current = TradeBlock_GetEntry(SelectedTeam(), S().cursor);
    S().offerCursor = 0;
}

// Shows one question and returns the chosen option's value. Without a menu the pad is given as -1.
int32_t Ask(TEXT_HANDLE question, const POPUP_OPTION* options, MENU_CONTROLLER* menu)
{
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t choice = Popup_Show(&popup, question, options, nullptr, menu, 1, menu != nullptr ? Menu_GetPad(menu) : -1,
                                      nullptr, 0, 0);
    Popup_Release(&popup);
    return choice;
}

TEXT_HANDLE Id(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// Opens a record on the trade screen in place of the franchise menus.
void OpenOnTradeScreen(TRADE_RECORD* record, MENU_CONTROLLER* menu)
{
    TradeScreen_OpenProposal(record);
    TradeScreen_Begin(0);
    if (menu != nullptr) Menu_PopToBaseAndReplace(menu, &FranchiseMenu_Trade);
}

// The listing and every offer made for its asset go.
void RemoveListing(TRADE_RECORD* entry)
{
    // Taken by value, because the loop also resets the entry itself and the comparison still needs
    // the asset for the records after it.
    const TRADE_ITEM asset = entry->items[0];
    for (int32_t k = 0; k < TRADE_RECORDS; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state != TRADE_STATE_FREE && SameAsset(r, asset)) Trade_Reset(r);
    }
    // The record may be reused for something else, so the state must not keep pointing at it.
    if (S().current == entry) S().current = nullptr;
}

// Walks the team's listings until the first null. The current listing is left out, since the
// caller checks that one itself.
bool InOtherListing(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    for (int32_t n = 0;; ++n) {
        const TRADE_RECORD* entry = TradeBlock_GetEntry(team, n);
        if (entry == nullptr) return false;
        if (entry != S().current && Trade_HasPlayer(entry, player)) return true;
    }
}

}  // namespace

TRADE_BLOCK_STATE* TradeBlock_GetState() { return &g_block; }

// Returns the team's n-th listing in record order, or null past the end. The countdown stands last
// in the condition, so it moves only on a match: for n = 1 the first match lowers n to 0 and the
// second is returned.
TRADE_RECORD* TradeBlock_GetEntry(const TEAM_RECORD* team, int32_t n)
{
    if (team == nullptr || n < 0) return nullptr;
    for (int32_t k = 1; k < TRADE_RECORDS; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state == TRADE_STATE_LISTING && Trade_HasTeam(r, team) && n-- == 0) return r;
    }
    return nullptr;
}

// Counts by asking for offers until none is left. A null or empty entry has 0 offers.
int32_t TradeBlock_CountOffers(const TRADE_RECORD* entry)
{
    int32_t n = 0;
    while (TradeBlock_GetOffer(entry, n) != nullptr) ++n;
    return n;
}

// Offers are not linked to a listing; they belong to it because their first item is the same
// asset. An offer therefore has to keep the listed asset in item 0 to be found.
TRADE_RECORD* TradeBlock_GetOffer(const TRADE_RECORD* entry, int32_t n)
{
    if (entry == nullptr || Trade_CountItems(entry) == 0 || n < 0) return nullptr;
    for (int32_t k = 1; k < TRADE_RECORDS; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if (r != entry && r->state == TRADE_STATE_COMPUTER_OFFER && SameAsset(r, entry->items[0]) && n-- == 0) return r;
    }
    return nullptr;
}

// Gives a free record if there is one. Otherwise it takes over a listing, but not one whose first
// team is a user's; null means that nothing may be taken.
TRADE_RECORD* TradeBlock_FindFreeProposal()
{
    for (int32_t k = 1; k < TRADE_RECORDS; ++k)
        if (Trade_GetRecord(k)->state == TRADE_STATE_FREE) return Trade_GetRecord(k);
    for (int32_t k = 1; k < TRADE_RECORDS; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state != TRADE_STATE_LISTING) continue;
        const TEAM_RECORD* first = Trade_GetTeam(r, 0);
        // A listing without any team was never completed, so it may be taken over too.
        if (Trade_CountTeams(r) == 0 || first == nullptr || !GameMode_IsUserTeam(first)) {
            Trade_Reset(r);
            return r;
        }
    }
    return nullptr;
}

// In the block view a cell is a listing, shown by the first item its team sends. In the offer view
// the first TRADE_BLOCK_CELLS cells are the active team's items and the rest the other side's,
// counted from 0 again.
TRADE_ITEM* TradeBlock_GetCell(int32_t cell)
{
    TEAM_RECORD* team = SelectedTeam();
    if (S().blockView) {
        if (cell < 0 || cell >= TRADE_BLOCK_CELLS) return nullptr;
        TRADE_RECORD* entry = TradeBlock_GetEntry(team, cell);
        return entry != nullptr ? Trade_FindItemSentBy(entry, team, 0) : nullptr;
    }
    TRADE_RECORD* r = S().current;
    if (r == nullptr || cell < 0 || cell >= TRADE_BLOCK_OFFER_CELLS) return nullptr;
    TEAM_RECORD* active = Franchise_GetActiveTeam();
    if (cell < TRADE_BLOCK_CELLS) return Trade_FindItemSentBy(r, active, cell);
    // There is a clear other team only in a trade of two that includes the active one; in all
    // other cases the record's first team stands in.
    TEAM_RECORD* other = Trade_CountTeams(r) == 2 && Trade_HasTeam(r, active) ? Trade_GetOtherTeam(r, active) : Trade_GetTeam(r, 0);
    return Trade_FindItemSentBy(r, other, cell - TRADE_BLOCK_CELLS);
}

// Runs on each activation, so coming back from another page returns to the active team's block.
// The cursor is kept here; entering the page is what clears it.
void TradeBlock_OnShown(MENU_CONTROLLER*)
{
    S().team = GameMode_GetTeamIndex(Franchise_GetActiveTeam());
    S().blockView = 1;
    // A record without teams is an unfinished one. It is reset before the pointer is dropped, or
    // it would stay in use with nothing pointing to it.
    if (S().current != nullptr && Trade_CountTeams(S().current) == 0) Trade_Reset(S().current);
    S().current = nullptr;
    Reselect();
}

// The cursor stops at both ends, 0 and 3, instead of wrapping.
void TradeBlock_MoveCursor(int32_t step)
{
    if (step < 0 && S().cursor >= 1 && S().cursor <= 4) --S().cursor;
    if (step > 0 && S().cursor < 3) ++S().cursor;
    Reselect();
}

// Asks for the wanted assets one slot at a time and writes them into the record. A want is a
// position with a lowest rating, or the pick mark with a round.
void TradeBlock_AskWants(TRADE_RECORD* record, MENU_CONTROLLER* menu)
{
    if (record == nullptr) return;
    const POPUP_OPTION kWant[] = {{Id(TRADE_BLOCK_TEXT_NOTHING_MORE), TRADE_BLOCK_WANT_NOTHING},
                                  {Id(TRADE_BLOCK_TEXT_A_PLAYER), TRADE_BLOCK_WANT_PLAYER},
                                  {Id(TRADE_BLOCK_TEXT_A_PICK), TRADE_BLOCK_WANT_PICK},
                                  {}};
    POPUP_OPTION positions[POSITIONS + 1] = {};
    for (int32_t p = 0; p < POSITIONS; ++p) positions[p] = {Position_GetText(static_cast<uint32_t>(p)), p};
    // The rating options carry their number; the last takes any rating.
    static const int32_t kRatings[] = {90, 80, 70, 60, 50};
    TEXT_HANDLE ratingTexts[5];
    // Five rated options, one for any rating, and a zero entry that ends the list.
    POPUP_OPTION ratings[7] = {};
    for (int32_t i = 0; i < 5; ++i) {
        const TEXT_HANDLE format = Id(TRADE_BLOCK_TEXT_RATING);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&kRatings[i])}};
        TextHandle_MakeFormatted(&ratingTexts[i], &format, args);
        ratings[i] = {ratingTexts[i], kRatings[i]};
    }
    ratings[5] = {Id(TRADE_BLOCK_TEXT_ANY_RATING), 0};
    const POPUP_OPTION kRounds[] = {{Id(TRADE_BLOCK_TEXT_ROUND_1), 1}, {Id(TRADE_BLOCK_TEXT_ROUND_2), 2}, {}};

    // The index moves on only when a want has been answered in full, so backing out of a follow-up
    // question asks the same slot again.
    for (int32_t i = 0; i < TRADE_BLOCK_WANTS;) {
        const int32_t want = Ask(Id(TRADE_BLOCK_TEXT_ASK_WANT), kWant, menu);
        if (want == TRADE_BLOCK_WANT_PLAYER) {
            const int32_t position = Ask(Id(TRADE_BLOCK_TEXT_ASK_POSITION), positions, menu);
            // Position 0 and rating 0 are real answers, so only values outside the range count as
            // no answer.
            if (position < 0 || position >= POSITIONS) continue;
            const int32_t rating = Ask(Id(TRADE_BLOCK_TEXT_ASK_RATING), ratings, menu);
            if (rating < 0) continue;
            record->wantedPositions[i] = static_cast<uint8_t>(position);
            record->wantedRatings[i] = static_cast<uint8_t>(rating);
            ++i;
        } else if (want == TRADE_BLOCK_WANT_PICK) {
            const int32_t round = Ask(Id(TRADE_BLOCK_TEXT_ASK_ROUND), kRounds, menu);
            if (round != 1 && round != 2) continue;
            record->wantedPositions[i] = TRADE_WANT_PICK;
            record->wantedRatings[i] = static_cast<uint8_t>(round);
            ++i;
        } else {
            // Any answer other than a player or a pick ends the list. After one stored want i is
            // 1, so slot 0 stands and the slots from 1 on are marked as ended, clearing what an
            // earlier use left there.
            for (int32_t j = i; j < TRADE_BLOCK_WANTS; ++j) {
                record->wantedPositions[j] = TRADE_WANT_END;
                record->wantedRatings[j] = 0;
            }
            break;
        }
    }
    // Released only after the last question, because the rating options use these handles in every
    // pass.
    for (TEXT_HANDLE& t : ratingTexts) TextHandle_Release(&t);
}

void TradeBlock_Act(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* team = SelectedTeam();
    if (team == nullptr) return;
    // Outside the block view there is no listing under the cursor, so acting on another team's
    // page then does nothing.
    TRADE_RECORD* entry = S().blockView ? TradeBlock_GetEntry(team, S().cursor) : nullptr;
    if (team == Franchise_GetActiveTeam()) {
        if (entry != nullptr) {
            const int32_t offers = TradeBlock_CountOffers(entry);
            // Up to three choices; the remaining zero entry ends the list.
            POPUP_OPTION options[4] = {};
            int32_t n = 0;
            if (offers > 0) options[n++] = {Id(TRADE_BLOCK_TEXT_VIEW_OFFER), TRADE_BLOCK_CHOICE_VIEW_OFFER};
            options[n++] = {Id(TRADE_BLOCK_TEXT_REMOVE), TRADE_BLOCK_CHOICE_REMOVE};
            options[n++] = {Id(TRADE_BLOCK_TEXT_CANCEL), TRADE_BLOCK_CHOICE_CANCEL};
            const int32_t choice = Ask(Id(TRADE_BLOCK_TEXT_ENTRY), options, menu);
            if (choice == TRADE_BLOCK_CHOICE_REMOVE) {
                RemoveListing(entry);
                Reselect();
            } else if (choice == TRADE_BLOCK_CHOICE_VIEW_OFFER && offers > 0) {
                // The offer cursor is held to the offers there are: with 2 offers a cursor of 3
                // opens offer 1.
                OpenOnTradeScreen(TradeBlock_GetOffer(entry, Math_ClampInt(S().offerCursor, 0, offers - 1)), menu);
            }
            return;
        }
        TRADE_RECORD* record = TradeBlock_FindFreeProposal();
        if (record == nullptr) {
            // Every record holds the user's listings and offers: nothing is taken over.
            Popup_ShowMessage(menu, Id(TRADE_BLOCK_TEXT_FULL), menu != nullptr ? Menu_GetPad(menu) : -1);
            return;
        }
        TradeBlock_AskWants(record, menu);
        if (record->state == TRADE_STATE_FREE) record->state = TRADE_STATE_LISTING;
        // The current record and the add team must be set before the rows are built, because the
        // builder reads both.
        S().current = record;
        S().addTeam = S().team;
        TradeBlockAdd_BuildRows();
        if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_TradeAdd);
        return;
    }
    if (entry == nullptr) return;
    TRADE_RECORD* record = TradeBlock_FindFreeProposal();
    if (record == nullptr) {
        Popup_ShowMessage(menu, Id(TRADE_BLOCK_TEXT_FULL), menu != nullptr ? Menu_GetPad(menu) : -1);
        return;
    }
    Trade_Copy(record, entry);
    record->state = TRADE_STATE_USER_COPY;
    S().current = S().lastCopied = record;
    OpenOnTradeScreen(record, menu);
}

// Without the reset just the view changes and the current record stays. With it an unfinished
// record is given up and the working record 0 becomes current.
void TradeBlock_SetOfferView(int32_t reset)
{
    S().blockView = 0;
    if (!reset) return;
    if (S().current != nullptr && Trade_CountTeams(S().current) == 0) Trade_Reset(S().current);
    S().current = Trade_GetRecord(0);
}

// The value is the other team's satisfaction with the trade, as the user already knows his own
// side. Below two teams there is nothing to judge, and -1 says so.
float TradeBlock_GetFairness()
{
    const TRADE_RECORD* r = S().current;
    if (r == nullptr || Trade_CountTeams(r) <= 1) return -1.0f;
    TEAM_RECORD* active = Franchise_GetActiveTeam();
    TEAM_RECORD* other = Trade_GetOtherTeam(r, active);
    return Trade_GetSatisfaction(r, other != nullptr ? other : Trade_GetTeam(r, 0));
}

// The old text is released first, so each early way out leaves an empty handle. A kind that is
// neither a pick nor a position below 5 also stays empty.
TEXT_HANDLE* TradeBlock_WantText(TEXT_HANDLE* out, int32_t want)
{
    TextHandle_Release(out);
    const TRADE_RECORD* r = S().current;
    if (r == nullptr || want < 0 || want >= TRADE_BLOCK_WANTS) return out;
    const uint8_t kind = r->wantedPositions[want];
    const int32_t value = r->wantedRatings[want];
    if (kind == TRADE_WANT_PICK) {
        *out = Id(value == 2 ? TRADE_BLOCK_TEXT_ROUND_2 : TRADE_BLOCK_TEXT_ROUND_1);
    } else if (kind < POSITIONS && value == 0) {
        *out = Position_GetText(kind);
    } else if (kind < POSITIONS) {
        TEXT_HANDLE position = Position_GetText(kind);
        const TEXT_HANDLE format = Id(TRADE_BLOCK_TEXT_WANT_RATED);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&position), TextArg(&value)}};
        TextHandle_AssignFormatted(out, &format, args);
    }
    return out;
}

// In the block view the figure is the listed player's salary, and 0 for a pick or an empty cell.
// In the offer view it is the side's cap room, with the room after the trade in the second result.
int32_t TradeBlock_CapFigures(int32_t side, int32_t* after)
{
    if (after != nullptr) *after = 0;
    if (S().blockView) {
        const TRADE_RECORD* entry = TradeBlock_GetEntry(SelectedTeam(), S().cursor);
        const PLAYER_RECORD* p = entry != nullptr ? entry->items[0].player : nullptr;
        return p != nullptr ? RosterPlayer_GetCurrentSalary(p) : 0;
    }
    const TRADE_RECORD* r = S().current;
    TEAM_RECORD* active = Franchise_GetActiveTeam();
    const TEAM_RECORD* team = side == 0 ? active : (r != nullptr ? Trade_GetOtherTeam(r, active) : nullptr);
    if (team == nullptr) return 0;
    const int32_t room = Finance_GetCapRoom(team, 0, 1.0f);
    int32_t received = 0, sent = 0;
    if (r != nullptr) Trade_SumSalaries(r, team, &received, &sent);
    // Salaries sent away free room and those received use it up: room 5, sent 8 and received 10
    // leave 3.
    if (after != nullptr) *after = room + sent - received;
    return room;
}

// ---------------------------------------------------------------------------------------------
// The add list of a new listing

void TradeBlockAdd_BuildRows()
{
    // Cleared before the checks, so a missing team or record gives an empty list and not the rows
    // of the last one.
    S().addCount = 0;
    S().addCursor = 0;
    TEAM_RECORD* team = GameMode_GetTeam(S().addTeam);
    const TRADE_RECORD* r = S().current;
    if (team == nullptr || r == nullptr) return;
    // Players come first and picks fill what is left, both within the same row limit.
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && S().addCount < TRADE_BLOCK_ADD_ROWS;
         p = RosterTeam_GetNextPlayer(team, p)) {
        if (Trade_HasPlayer(r, p) || (S().blockView && InOtherListing(p, team))) continue;
        // A row is one 32-bit word, either a player's address or a pick row value, so the address
        // has to fit in 32 bits.
        S().addRows[S().addCount++] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(p));
    }
    uint8_t pick = 0;
    for (int32_t n = 0; S().addCount < TRADE_BLOCK_ADD_ROWS && Trade_GetOwnedPick(&pick, team, n); ++n)
        if (!Trade_HasPick(r, pick) && TradeAdd_PickOffered(pick))
            S().addRows[S().addCount++] = TradeAdd_PickRow(pick);
}

void TradeBlockAdd_Select(MENU_CONTROLLER* menu, int32_t value)
{
    TEAM_RECORD* team = GameMode_GetTeam(S().addTeam);
    TRADE_RECORD* r = S().current;
    if (team == nullptr || r == nullptr) return;
    int32_t added;
    // Tells the two kinds of row apart. Pick rows lie from 0 up to the floor; an address above
    // 0x7FFFFFFF turns negative as a signed word, so negative values are players too.
    if (value > PICK_LIST_PLAYER_FLOOR || value < 0) {
        // Going through the unsigned type keeps a negative word from being sign-extended when it
        // becomes an address again.
        PLAYER_RECORD* p = reinterpret_cast<PLAYER_RECORD*>(static_cast<uintptr_t>(static_cast<uint32_t>(value)));
        added = Trade_AddPlayerFromMenu(r, team, nullptr, p, menu);
        if (!added) return;  // the model's refusal keeps the list open
    } else {
        Trade_AddPickFromMenu(r, team, nullptr, TradeAdd_PickCode(value));
    }
    // Popped only while the add page is still on top, so a page opened during the add is not
    // closed in its place.
    if (menu != nullptr && Menu_GetTop(menu) == &FranchiseMenu_TradeAdd) Menu_Pop(menu);
}

void TradeBlockAdd_OnBack(MENU_CONTROLLER*)
{
    // A new listing whose asset was never chosen does not stay on the block.
    TRADE_RECORD* r = S().current;
    if (r != nullptr && r->state == TRADE_STATE_LISTING && Trade_CountItems(r) == 0) {
        Trade_Reset(r);
        S().current = nullptr;
    }
}

// Gives the salary alone in the block view, and the cap room now and after the trade in the offer
// view.
TEXT_HANDLE TradeBlock_CapText(int32_t side)
{
    int32_t after = 0;
    const int32_t figure = TradeBlock_CapFigures(side, &after);
    TEXT_HANDLE first{}, second{}, out{};
    if (S().blockView) {
        if (figure == 0) return TEXT_HANDLE();  // a pick has no salary
        Money_FormatText(figure, &first);
        out = FranchiseScreen_TextWithText(TRADE_BLOCK_TEXT_SALARY, &first);
        TextHandle_Release(&first);
        return out;
    }
    if (S().current == nullptr) return TEXT_HANDLE();
    Money_FormatText(figure, &first);
    Money_FormatText(after, &second);
    const TEXT_HANDLE format(TRADE_BLOCK_TEXT_CAP_AFTER | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&second)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&first);
    TextHandle_Release(&second);
    return out;
}

TEXT_HANDLE TradeBlock_CellText(int32_t line, int32_t cell)
{
    static constexpr int32_t kPlayerLines[3] = {TRADE_INFO_PLAYER, TRADE_INFO_DATED, TRADE_INFO_PICK_ROUND};
    const TRADE_ITEM* item = TradeBlock_GetCell(cell);
    if (item == nullptr || line < 0 || line > 2) return TEXT_HANDLE();
    if (item->player != nullptr) return TradeItem_InfoText(item, kPlayerLines[line], 0);
    return line == 0 ? TradeItem_InfoText(item, TRADE_INFO_PICK_ROUND, 0) : TEXT_HANDLE();
}

// The cursor is used as the cell number. A pick or an empty cell has no card, so nothing opens.
void TradeBlock_PlayerCard(MENU_CONTROLLER* menu)
{
    const TRADE_ITEM* item = TradeBlock_GetCell(S().cursor);
    if (item != nullptr && item->player != nullptr && menu != nullptr) PlayerCard_Open(menu, item->player, item->sender);
}

// ---------------------------------------------------------------------------------------------
// The layout's callbacks

namespace {

void WantText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) TradeBlock_WantText(c->text, static_cast<int32_t>(c->user.word));
}

// User word: the side, 0 the active team.
void CapText(void* arguments)
{
    FranchiseScreen_SetLayoutText(arguments, TradeBlock_CapText(static_cast<int32_t>(FranchiseScreen_LayoutUser(arguments))));
}

// User word: cell x 4 + line.
void CellLine(void* arguments)
{
    const uint32_t user = FranchiseScreen_LayoutUser(arguments);
    FranchiseScreen_SetLayoutText(arguments, TradeBlock_CellText(static_cast<int32_t>(user % 4), static_cast<int32_t>(user / 4)));
}

// User word: 1 for the green box.
void ValidBox(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    // Both boxes stay hidden while there is nothing to judge. With items in the record one of the
    // two shows, since each tests the same result the opposite way.
    bool shown = false;
    if (S().current != nullptr && Trade_CountItems(S().current) > 0) {
        const bool valid = Trade_Validate(S().current, 0, nullptr) != 0;
        shown = c->user.word != 0 ? valid : !valid;
    }
    Material_SetLayerMask(m, shown ? 0xFFFFFFFFu : 0u);
}

// The macro writes three entries for a cell with the user words c * 4 to c * 4 + 2, which CellLine
// takes apart again. The zero entry ends the table.
const LAYOUT_TEXT_ENTRY kTexts[] = {
    {0, Hash_NarrowConst("WANT0"), WantText, 0}, {0, Hash_NarrowConst("WANT1"), WantText, 1},
    {0, Hash_NarrowConst("WANT2"), WantText, 2}, {0, Hash_NarrowConst("CAP0"), CapText, 0},
    {0, Hash_NarrowConst("CAP1"), CapText, 1},
#define CELL(c) {0, Hash_NarrowConst("CELL" #c "_0"), CellLine, c * 4}, {0, Hash_NarrowConst("CELL" #c "_1"), CellLine, c * 4 + 1}, \
                {0, Hash_NarrowConst("CELL" #c "_2"), CellLine, c * 4 + 2}
    CELL(0), CELL(1), CELL(2), CELL(3), CELL(4), CELL(5), CELL(6), CELL(7),
#undef CELL
    {0, 0, nullptr, 0},
};
const LAYOUT_OBJECT_ENTRY kObjects[] = {
    {0, u"inner_red_mat", ValidBox, 0}, {0, u"inner_green_mat", ValidBox, 1}, {0, nullptr, nullptr, 0},
};

}  // namespace

const LAYOUT_CALLBACK_TABLE TradeBlock_LayoutCallbacks = {kTexts, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---------------------------------------------------------------------------------------------
// Menu records

namespace {

// A fresh visit starts on the first cell and forgets the record copied on an earlier one.
void OnEnter(MENU_CONTROLLER*)
{
    S().cursor = 0;
    S().lastCopied = nullptr;
}
// The working record is emptied for the next visit; listings and offers in the other records stay.
void OnExit(MENU_CONTROLLER*)
{
    Trade_Reset(Trade_GetRecord(0));
    S().current = nullptr;
}
// Goes round the league in the given direction and skips indices without a team. At the last k it
// is back at the starting team, so the loop ends even if no other team exists.
void StepTeam(int32_t step)
{
    for (int32_t k = 1; k <= LEAGUE_TEAMS; ++k) {
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again: with 30 teams, a step of -1 from 0 gives -1, then 29.
        const int32_t i = ((S().team + step * k) % LEAGUE_TEAMS + LEAGUE_TEAMS) % LEAGUE_TEAMS;
        if (GameMode_GetTeam(i) != nullptr) {
            S().team = i;
            break;
        }
    }
    Reselect();
}
void Left(MENU_CONTROLLER*) { TradeBlock_MoveCursor(-1); }
void Right(MENU_CONTROLLER*) { TradeBlock_MoveCursor(1); }
void PrevTeam(MENU_CONTROLLER*) { StepTeam(-1); }
void NextTeam(MENU_CONTROLLER*) { StepTeam(1); }
// Wraps round the offers for the current listing. Adding n - 1 steps back without going negative:
// with 3 offers, 0 becomes 2. The count is checked first, since a remainder by 0 is undefined.
void OfferUp(MENU_CONTROLLER*)
{
    const int32_t n = TradeBlock_CountOffers(S().current);
    if (n > 0) S().offerCursor = (S().offerCursor + n - 1) % n;
}
void OfferDown(MENU_CONTROLLER*)
{
    const int32_t n = TradeBlock_CountOffers(S().current);
    if (n > 0) S().offerCursor = (S().offerCursor + 1) % n;
}

// Wraps like the offer cursor, and an empty list leaves the cursor alone.
void AddUp(MENU_CONTROLLER*)
{
    if (S().addCount > 0) S().addCursor = (S().addCursor + S().addCount - 1) % S().addCount;
}
void AddDown(MENU_CONTROLLER*)
{
    if (S().addCount > 0) S().addCursor = (S().addCursor + 1) % S().addCount;
}
// The range check makes choosing in an empty list do nothing.
void AddChoose(MENU_CONTROLLER* menu)
{
    if (S().addCursor >= 0 && S().addCursor < S().addCount) TradeBlockAdd_Select(menu, S().addRows[S().addCursor]);
}

const MENU_ACTION kEnter[] = {MenuAction_Call(OnEnter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(OnExit), MenuAction_End()};
const MENU_ACTION kShown[] = {MenuAction_Call(TradeBlock_OnShown), MenuAction_End()};
const MENU_ACTION kAct[] = {MenuAction_Call(TradeBlock_Act), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(Left), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(Right), MenuAction_End()};
const MENU_ACTION kPrevTeam[] = {MenuAction_Call(PrevTeam), MenuAction_End()};
const MENU_ACTION kNextTeam[] = {MenuAction_Call(NextTeam), MenuAction_End()};
const MENU_ACTION kOfferUp[] = {MenuAction_Call(OfferUp), MenuAction_End()};
const MENU_ACTION kOfferDown[] = {MenuAction_Call(OfferDown), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(TradeBlock_PlayerCard), MenuAction_End()};
// Up and down step through offers while left and right move between cells, so the two cursors do
// not disturb each other except that a cell move restarts the offer cursor.
const MENU_EVENT_PAIR kBlockEvents[] = {
    {MENU_EVENT_ENTER, kEnter},    {MENU_EVENT_EXIT, kExit},        {MENU_EVENT_ACTIVATE, kShown},
    {MENU_EVENT_CONFIRM, kAct},    {MENU_EVENT_LEFT, kLeft},        {MENU_EVENT_RIGHT, kRight},
    {MENU_EVENT_PREVIOUS, kPrevTeam}, {MENU_EVENT_NEXT, kNextTeam}, {MENU_EVENT_UP, kOfferUp},
    {MENU_EVENT_DOWN, kOfferDown}, {MENU_EVENT_BUTTON_8000, kCard}, {0, nullptr},
};

const MENU_ACTION kAddBack[] = {MenuAction_Call(TradeBlockAdd_OnBack), MenuAction_End()};
const MENU_ACTION kAddUp[] = {MenuAction_Call(AddUp), MenuAction_End()};
const MENU_ACTION kAddDown[] = {MenuAction_Call(AddDown), MenuAction_End()};
const MENU_ACTION kAddChoose[] = {MenuAction_Call(AddChoose), MenuAction_End()};
// Confirm and select both choose the row, and back runs the clean-up of an empty listing.
const MENU_EVENT_PAIR kAddEvents[] = {
    {MENU_EVENT_BACK, kAddBack}, {MENU_EVENT_UP, kAddUp},         {MENU_EVENT_DOWN, kAddDown},
    {MENU_EVENT_CONFIRM, kAddChoose}, {MENU_EVENT_SELECT, kAddChoose}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_Trade_Block =
    Menu_StandardPage(u"FranchiseMenu_Trade_Block", kBlockEvents, u"trade_wants_layout", MENU_DEF_BACK, &TradeBlock_LayoutCallbacks);
// No layout callbacks are passed here, unlike on the block page.
const MENU_DEFINITION FranchiseMenu_TradeAdd = Menu_StandardPage(u"FranchiseMenu_TradeAdd", kAddEvents, u"teamroster", MENU_DEF_BACK);
