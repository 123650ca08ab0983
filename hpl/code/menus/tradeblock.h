// The franchise trade block: the user lists players and draft picks of his team with up to three
// wishes, looks at other teams' listings, reads the offers computer teams make for his listings
// and opens an offer, or another team's listing, on the trade screen. Listings and offers are
// trade records of the franchise: a listing holds its asset as its first item, an offer for it
// starts with the same asset.
#pragma once

#include <cstdint>

#include "hpl/code/gamemodes/franchise.h"

struct LAYOUT_CALLBACK_TABLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    TRADE_BLOCK_CELLS = 4,       // listings shown in the block view
    TRADE_BLOCK_OFFER_CELLS = 8,  // the offer view: 0..3 the active team's side, 4..7 the other team's
    TRADE_BLOCK_ADD_ROWS = 60,
    TRADE_BLOCK_WANTS = 3,
    TRADE_STATE_USER_COPY = 3,  // a copy of another team's listing the user is answering
    // The entry popup's answers.
    TRADE_BLOCK_CHOICE_CANCEL = 1,
    TRADE_BLOCK_CHOICE_REMOVE = 11,
    TRADE_BLOCK_CHOICE_VIEW_OFFER = 12,
    // The wish popup's answers.
    TRADE_BLOCK_WANT_NOTHING = 0,
    TRADE_BLOCK_WANT_PLAYER = 1,
    TRADE_BLOCK_WANT_PICK = 2,
};

struct TRADE_BLOCK_STATE {
    int32_t team;       // league index of the team whose block is shown
    int32_t cursor;     // block cell 0..3 (0..7 in the offer view)
    int32_t blockView;  // 1 the block's listings, 0 one offer
    TRADE_RECORD* current;
    TRADE_RECORD* lastCopied;
    int32_t offerCursor;  // the offer list's row
    // The add list: its rows (a player record's address, or a pick row value) and cursor.
    int32_t addTeam;
    int32_t addRows[TRADE_BLOCK_ADD_ROWS];
    int32_t addCount;
    int32_t addCursor;
};

TRADE_BLOCK_STATE* TradeBlock_GetState();
// The team's n-th listing (state 1, among records 1..39), or null.
TRADE_RECORD* TradeBlock_GetEntry(const TEAM_RECORD* team, int32_t n);
// The offers (state 2) made for a listing's asset, in record order.
int32_t TradeBlock_CountOffers(const TRADE_RECORD* entry);
TRADE_RECORD* TradeBlock_GetOffer(const TRADE_RECORD* entry, int32_t n);
// A record for a new listing: the first free one, else a listing of no team or of a computer team,
// cleared; null when every record is the user's.
TRADE_RECORD* TradeBlock_FindFreeProposal();
// The item a cell shows, or null.
TRADE_ITEM* TradeBlock_GetCell(int32_t cell);
void TradeBlock_OnShown(MENU_CONTROLLER* menu);
void TradeBlock_MoveCursor(int32_t step);
// The accept button on the cursor cell: the listing's popup, a new listing, or another team's
// listing opened on the trade screen.
void TradeBlock_Act(MENU_CONTROLLER* menu);
// Asks the three wishes of a new listing; a cancelled position, rating or round asks the same wish
// again, a cancelled first question ends them.
void TradeBlock_AskWants(TRADE_RECORD* record, MENU_CONTROLLER* menu);
// Shows one offer (the working record when reset is set).
void TradeBlock_SetOfferView(int32_t reset);
// The fairness meter: the other team's satisfaction with the current proposal, -1 when hidden.
float TradeBlock_GetFairness();
// Want i as text (empty for none).
TEXT_HANDLE* TradeBlock_WantText(TEXT_HANDLE* out, int32_t want);
// Block view: the listed player's salary (0 for a pick). Offer view: the side's cap room this
// season, and after the trade.
int32_t TradeBlock_CapFigures(int32_t side, int32_t* after);
// The same as the cap line shows it, as money: nothing for a listed pick or without a proposal.
TEXT_HANDLE TradeBlock_CapText(int32_t side);
// A cell's three lines (0..2): a player's name and position, salary and rating; a pick's draft and
// round on the first.
TEXT_HANDLE TradeBlock_CellText(int32_t line, int32_t cell);
// The card of the cursor cell's player, with his team.
void TradeBlock_PlayerCard(MENU_CONTROLLER* menu);

// The add list of a new listing: rows, choosing one, backing out.
void TradeBlockAdd_BuildRows();
void TradeBlockAdd_Select(MENU_CONTROLLER* menu, int32_t value);
void TradeBlockAdd_OnBack(MENU_CONTROLLER* menu);

// What the "trade_wants_layout" layout shows: the three wishes (fields WANT0..2), the cap lines of
// the active team and the other team (CAP0, CAP1), and the inner box, red while the current
// proposal fails the model's checks and green while it passes (neither without a proposal).
extern const LAYOUT_CALLBACK_TABLE TradeBlock_LayoutCallbacks;

extern const MENU_DEFINITION FranchiseMenu_Trade_Block;
extern const MENU_DEFINITION FranchiseMenu_TradeAdd;
