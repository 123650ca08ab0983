// The franchise trade screen: a grid of three team columns with four item rows each, on which the
// active user team puts together a trade with one or two other teams. Items are added through
// the add list of one team's players and draft picks, removed on the grid, their receivers turned
// in a three-team trade, and the whole proposal is handed to the franchise's trade model.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "hpl/code/gamemodes/franchise.h"

struct LAYOUT_CALLBACK_TABLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    TRADE_SCREEN_COLUMNS = 3,
    TRADE_SCREEN_ROWS = 4,
    TRADE_SCREEN_CELLS = 12,
    TRADE_ADD_ROWS = 60,
    PICK_LIST_NEXT_YEAR = 500,  // a pick row's value: slot + 30 x (round - 1), plus this for next year
    PICK_LIST_PLAYER_FLOOR = 999,  // row values above it are players
    // A cell's information lines by their codes, and its label kinds 1..5.
    TRADE_INFO_PICK_ROUND = 13,
    TRADE_INFO_DATED = 29,
    TRADE_INFO_PLAYER = 30,
    TRADE_CELL_INFO_LINES = 3,
    TRADE_CELL_TEXT_KINDS = 5,
    // The text fields the pointer picks: each cell's three lines and its labels but the empty one.
    TRADE_SCREEN_NODE_MARKS = 84,
    // Front-end slots: portrait team t and logo 12 + t show column t; portrait player 4t + r and
    // logo 4t + r the r-th item team t gives and that item's receiver.
    TRADE_SCREEN_COLUMN_LOGOS = 12,
    TRADE_CELL_TEXT_GIVES = 1,
    TRADE_CELL_TEXT_EMPTY = 2,
    TRADE_CELL_TEXT_NONE = 3,
    TRADE_CELL_TEXT_PREVIOUS = 4,
    TRADE_CELL_TEXT_NEXT = 5,
    // The pointer zones of a cell: the cell itself and its two receiver arrows.
    TRADE_ZONE_CELL = 0,
    TRADE_ZONE_PREVIOUS = 1,
    TRADE_ZONE_NEXT = 2,
};

struct TRADE_SCREEN_STATE {
    int32_t cursor;   // cell 0..11: column = cursor mod 3, row = cursor div 3
    int32_t addTeam;  // league index of the team the add list shows
    TEAM_RECORD* teams[TRADE_SCREEN_COLUMNS];
    TRADE_RECORD* proposal;
    TRADE_RECORD saved;  // an opened proposal as it was
    int32_t edit;
    int32_t view;
    // The add list: its rows (a player record's address, or a pick row value) and cursor.
    int32_t addRows[TRADE_ADD_ROWS];
    int32_t addCount;
    int32_t addCursor;
};

TRADE_SCREEN_STATE* TradeScreen_GetState();
// Opens an existing proposal for editing (restored when the screen is left) or for viewing.
void TradeScreen_OpenProposal(TRADE_RECORD* proposal);
void TradeScreen_ViewProposal(TRADE_RECORD* proposal);
// A fresh working proposal (record 0) with the active team in column 0, or the columns filled
// from the proposal's teams.
void TradeScreen_Begin(int32_t fresh);

// The screen's events.
void TradeScreen_OnOpen(MENU_CONTROLLER* menu);
void TradeScreen_OnExit(MENU_CONTROLLER* menu);
// Every change: the columns' and items' front-end slots and the pointer's node marks.
void TradeScreen_Refresh(MENU_CONTROLLER* menu);
// Each frame the grid's animation holds at half a second.
void TradeScreen_OnFrame(MENU_CONTROLLER* menu);
void TradeScreen_Propose(MENU_CONTROLLER* menu);
void TradeScreen_EditCell(MENU_CONTROLLER* menu);
void TradeScreen_NextDestination(MENU_CONTROLLER* menu);
void TradeScreen_PrevDestination(MENU_CONTROLLER* menu);
void TradeScreen_MoveCursor(int32_t step);
// 1 when the cursor item's receiver may be changed.
int32_t TradeScreen_CanRedirect();
// The item of a cell, null when it has none.
TRADE_ITEM* TradeScreen_CellItem(int32_t cell);
// Mode 1: the column team's cap room after the trade; mode 0: its roster size after it.
int32_t TradeScreen_TeamSummary(int32_t mode, int32_t column);
// The summary as the column shows it: the roster size, or the cap room as money.
TEXT_HANDLE TradeScreen_TeamSummaryText(int32_t mode, int32_t column);
// A line of the cell's item: for a player his name and position (line 30), this season's salary
// (29) or his rating (any other); for a pick (part 0 only) its draft and round (13) and its number
// once the draft order is known (29).
TEXT_HANDLE TradeScreen_ItemInfoText(int32_t line, int32_t part, int32_t cell);
// The same line of any trade item (empty for none).
TEXT_HANDLE TradeItem_InfoText(const TRADE_ITEM* item, int32_t line, int32_t part);
// A cell's label: 1 fixed, 2 while it is empty, 3 none, 4 and 5 the receiver arrows' hints on the
// cursor cell of a three-team trade, any other a second fixed one.
TEXT_HANDLE TradeScreen_CellText(int32_t kind, int32_t cell);
// 1 when the column's side of the trade passes the model's checks.
int32_t TradeScreen_TeamValidBox(int32_t column);
// The layout element of a cell's zone, and the cell and zone kind of a hovered element (-1: none).
NAME_HASH TradeScreen_ZoneName(int32_t cell, int32_t kind);
int32_t TradeScreen_ZoneCell(NAME_HASH zone, int32_t* kind);
// The pointer: over a cell's zone the cursor goes there; a click on a receiver arrow turns the
// receiver, anywhere else edits the cell. The card of the cursor cell's player.
void TradeScreen_OnHover(MENU_CONTROLLER* menu);
void TradeScreen_OnClick(MENU_CONTROLLER* menu);
void TradeScreen_PlayerCard(MENU_CONTROLLER* menu);

// The add list: the team shown, the number of teams it offers, stepping through them, its rows.
int32_t TradeAdd_TeamCount();
void TradeAdd_StepTeam(int32_t step);
void TradeAdd_BuildRows();
// Adds the row's player or pick to the proposal; the add list then closes.
void TradeAdd_Select(MENU_CONTROLLER* menu, int32_t value);
// The pick code of a pick row value, and the row value of a pick code.
uint8_t TradeAdd_PickCode(int32_t value);
int32_t TradeAdd_PickRow(uint8_t pick);
// 0 for this season's picks the draft has reached (in the draft phase); 1 otherwise.
int32_t TradeAdd_PickOffered(uint8_t pick);

// What the "trade_screen" layout shows: per column its roster size and cap room after the trade
// (fields TEAM_SUMMARY<column>_<0 size, 1 room>) and its red or green box, per cell the cursor
// window and the logo of an empty cell; the red bar stays hidden.
extern const LAYOUT_CALLBACK_TABLE TradeScreen_LayoutCallbacks;
// The grid element whose animation the screen holds.
constexpr NAME_HASH TRADE_SCREEN_GRID_ELEMENT = Hash_NarrowConst("trade_grid");

extern const MENU_DEFINITION FranchiseMenu_Trade;
extern const MENU_DEFINITION FranchiseMenu_ThreeTeamTrade_TradeAdd;

// Opens the screen on the working record, left as it is (an incoming computer offer).
void TradeScreen_OpenOffer(MENU_CONTROLLER* menu);
