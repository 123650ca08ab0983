// The street mode's screens: the main street screen with its two levels of entries, the options,
// the choose-sides and controller set-up screens, the street user list the special modes fill, the
// court choice over the street court lists, the quit confirmation and both game starts.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct ARENA_RECORD;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TEXTURE_RECORD;

enum : int32_t {
    STREET_USERS = 14,
    STREET_COURTS_FULL = 31208,  // the court lists by court mode, as arena kind masks
    STREET_COURTS_HALF = 31720,
    STREET_ARENA_RECORD = 604,
    STREET_ARENA_RECORD_TYPE4 = 611,
    STREET_POOL_ROWS = 8,
};

extern const MENU_DEFINITION StreetMenu_MainStreet;
extern const MENU_DEFINITION StreetMenu_OptionsMenu;
extern const MENU_DEFINITION StreetMenu_ChooseSidesMenu;
extern const MENU_DEFINITION StreetMenu_ControllerPlayerSetupMenu;
extern const MENU_DEFINITION StreetMenu_ControllerPlayerSetupMenu_GameOf21;
extern const MENU_DEFINITION StreetMenu_PlayerSelectMenu;

// The street user list: up to 14 ports of signed-in users, each once.
void StreetUsers_Reset();
void StreetUsers_Add(int32_t port);
int32_t StreetUsers_GetCount();
int32_t StreetUsers_GetPort(int32_t index);

// The court choice. SelectList takes the list of the current court mode and its first court.
void StreetCourt_SelectList(int32_t playCue);
ARENA_RECORD* StreetCourt_GetCurrent();
void StreetCourt_SetOverride(int32_t flag);
void StreetCourt_ChooseRandom();
void StreetCourt_Next();
void StreetCourt_Previous();
int32_t StreetCourt_GetIndex();
int32_t StreetCourt_GetCount();
// A court's screenshot number and style byte (0 to 5).
int32_t StreetCourt_GetNumber(const ARENA_RECORD* court);
int32_t StreetCourt_GetStyle(const ARENA_RECORD* court);

// The street words' defaults the main street screen sets at page set-up.
void Street_SetDefaults();
// The main screen's entry actions by level (0 main, 1 pick-up) and cursor; 1 when the entry
// leads to the player selection.
int32_t Street_ChooseEntry(int32_t level, int32_t cursor);
// The options' game-point steps: 7 to 21, 31, 41, wrapping both ways.
int32_t Street_StepGamePoint(int32_t gamePoint, int32_t by);
// Which options items show for a street type: a bit per item in the order court mode, game
// point, win by, over-the-point rule, winners out, half-court possession.
uint32_t Street_VisibleOptions(int32_t type);
// The pick a controller set-up row (0 to 3) shows: 1 with its side and place when the row holds one.
int32_t Street_SetupRowPlace(int32_t row, int32_t* side, int32_t* place);
// The controller set-up's next candidate pad of a row after `pad` (-1 the computer), stepping by
// +1 or -1: unconnected pads are skipped, and in a game of 21 pads of the other rows too.
int32_t Street_NextSetupPad(int32_t row, int32_t pad, int32_t by);
// The pick a portrait slot of the side choice shows (slots 0 to 4 the first side, 5 to 9 the
// second), by the players per side; null for a slot that shows none.
PLAYER_RECORD* Street_SidesPortrait(int32_t slot);
// The player selection's pool list: the pool index shown on a visible row (0 to 7) of the window
// that follows the cursor, -1 past the pool; and the cursor's pool index.
int32_t Street_PoolRowIndex(int32_t shown);
int32_t Street_GetPoolCursor();
// The player selection's page title: the fixed, top and flagged lists' titles or the page's team.
TEXT_HANDLE Street_PageTitle();
// What a controller set-up row (0 to 3) shows beside its player: the small logo of the league team
// holding him (among the teams of kinds 0 and 2), the team's colour (its linear primary colour,
// the secondary one for a team of kind 15; 0xFF404040 without a team) and his pad's picture
// (marker 2 tinted with the pad's colour, marker 1 for a pad without one; none for the computer).
const TEAM_RECORD* Street_TeamOfPlayer(const PLAYER_RECORD* player);
TEXTURE_RECORD* Street_SetupRowLogo(int32_t row);
uint32_t Street_SetupRowColour(int32_t row);
TEXTURE_RECORD* Street_SetupRowPadIcon(int32_t row, uint32_t* tint);
// The side choice's logo of the home (1) or the away (0) side; null when absent.
TEXTURE_RECORD* Street_SidesLogo(int32_t home);
// The controller set-up is ready: type 5, or a shown player has a pad.
int32_t Street_IsSetupReady();
// The two game starts; 1 when the game menu was pushed (the set-up refuses until it is ready).
int32_t Street_StartFromChooseSides(MENU_CONTROLLER* controller);
int32_t Street_StartFromSetup(MENU_CONTROLLER* controller);

// The state the main street screen shows (tests read it).
struct STREET_MENU_STATE {
    int32_t menuState;  // 0 opening, 1 main level, 2 opening pick-up, 3 pick-up, 4 closing it, 5 reopening it
    int32_t cursor;
    int32_t setupRow;
    int32_t lastCourt;
};
const STREET_MENU_STATE* StreetMenu_GetState();
// The options screen's picture of the current court ("sshot<number>" of "streetshots.iff"); null
// while the archive is not loaded or has no picture of the court.
TEXTURE_RECORD* StreetMenu_GetCourtShot();
void StreetMenu_ResetForTest();
