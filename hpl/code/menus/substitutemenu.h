// In-game substitutions: while the game is paused the user changes the players on the court of the
// side his pad plays for. Page 0 lists the five on the court, then the usable bench, then the
// unusable players (not available or fouled out); pages 1 to 7 are the side's seven line-up sets,
// cleaned of players who cannot play and filled again. Two marked rows of page 0 exchange places;
// on leaving, each place of the page last shown that differs from the starting five is queued as a
// substitution for the side, carried out at the next stoppage.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;

enum : int32_t {
    SUBST_PAGES = 8,
    SUBST_PAGE_PLAYERS = 12,
    SUBST_PLACES = 5,
};

struct SUBSTITUTION_STATE {
    int32_t open;
    int32_t side;  // 0 home, 1 away
    PLAYER_RECORD* startingFive[SUBST_PLACES];
    int32_t availableCount;
    int32_t warned;
    int32_t page;
    int32_t playerCount;
    PLAYER_RECORD* pages[SUBST_PAGES][SUBST_PAGE_PLAYERS];
    int32_t marked[SUBST_PAGE_PLAYERS];  // page 0's marked rows
    int32_t cursor;                      // the row the user is on
};

const SUBSTITUTION_STATE* SubstituteMenu_GetState();
// Builds the state and the pages for the pausing pad's side (the enter step).
void SubstituteMenu_Build(MENU_CONTROLLER* controller);
// The list's select step on a row of page 0.
void SubstituteMenu_SelectRow(MENU_CONTROLLER* controller, int32_t row);
// Makes a page current (0..7; others refused).
void SubstituteMenu_ShowPage(int32_t page);
// Queues the changes of the page last shown (the exit step); returns how many were queued.
int32_t SubstituteMenu_QueueChanges();
// The warning step before leaving: once, outside practice, when a place changed.
void SubstituteMenu_Warn(MENU_CONTROLLER* controller);
// 1 when the player may be used: available (states 0 and 3) and not fouled out.
int32_t SubstituteMenu_IsUsable(const PLAYER_RECORD* player);
int32_t SubstituteMenu_IsFouledOut(const PLAYER_RECORD* player);

// List cells.
PLAYER_RECORD* SubstituteMenu_CellPlayer(int32_t row);
int32_t SubstituteMenu_CellEnergy(int32_t row);  // percent
int32_t SubstituteMenu_CellFouls(int32_t row);
uint32_t SubstituteMenu_PlaceText(int32_t row);  // a static text id

// The practice screen the pause bar opens for the current practice kind.
const MENU_DEFINITION* SubstituteMenu_ForPractice();

extern const MENU_DEFINITION SubstituteMenu;
extern const MENU_DEFINITION SubstituteMenu_PlayPractice;
extern const MENU_DEFINITION PracticeSubstituteMenu;
extern const MENU_DEFINITION PracticeFreestyleSubstituteMenu;
