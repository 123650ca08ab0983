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

// Text ids the street screens show: pool page titles, the banners and page texts of the player
// selection and the set-ups, the quit question and the options' labels and values.
enum : uint32_t {
    STREET_TEXT_STREET_PLAYERS = 0x9B8471B3u,
    // The screens' titles on their plates.
    STREET_TEXT_MENU_TITLE = 0x5A3C11E4u,
    STREET_TEXT_PLAYER_SELECT = 0x6B72C0A8u,
    STREET_TEXT_CONTROLLER_SETUP_TITLE = 0x1E9D4F36u,
    STREET_TEXT_ALL_STARS = 0xE838F779u,
    STREET_TEXT_TOP_PLAYERS = 0xB4C7FA39u,
    STREET_TEXT_LEGENDS = 0x876DE249u,
    STREET_TEXT_PICK_GAME_OF_21 = 0x52A3A145u,
    STREET_TEXT_PICK_TYPE_3 = 0x63248EEFu,
    STREET_TEXT_PICK_TYPE_4 = 0xF0D68D9Du,
    STREET_TEXT_PICK_TYPE_5 = 0x2CA82759u,
    STREET_TEXT_PICKS_COMPLETE = 0x84CE9F5Fu,
    STREET_TEXT_PICKS_GO_ON = 0xD0ABC4FDu,
    STREET_TEXT_PAGE_HELP = 0xD5E14A9Fu,
    STREET_TEXT_UNDO_HELP = 0xE0CEC06Fu,
    STREET_TEXT_CHOOSE_HELP = 0x48C0BD7Bu,
    STREET_TEXT_SELECT = 0xA91583A9u,
    STREET_TEXT_SIDES_HELP = 0xB39C7F43u,
    STREET_TEXT_CHOOSE_SIDES = 0x903E9CD9u,
    STREET_TEXT_CONTROLLER_SETUP = 0x207A03F7u,
    STREET_TEXT_SETUP_READY = 0xF140D82Fu,
    STREET_TEXT_START_GAME = 0x385F8F0Fu,
    STREET_TEXT_QUIT_QUESTION = 0x6DE4C135u,
    STREET_TEXT_COURT_MODE = 0x86A138E7u,
    STREET_TEXT_COURT_HALF = 0x5D388D3Bu,
    STREET_TEXT_COURT_FULL = 0x8BFFA4E1u,
    STREET_TEXT_GAME_POINT = 0x503A6BBBu,
    STREET_TEXT_WIN_BY = 0xCBF340B1u,
    STREET_TEXT_OVER_THE_POINT = 0x875A1D61u,
    STREET_TEXT_WINNERS_OUT = 0xF63943DDu,
    STREET_TEXT_STARTING_POSSESSION = 0xD94A5A93u,
    STREET_TEXT_POSSESSION_COIN_TOSS = 0x60531A61u,
    STREET_TEXT_POSSESSION_HOME = 0x06E2B919u,
    STREET_TEXT_POSSESSION_AWAY = 0xC41566E9u,
    STREET_TEXT_POSSESSION_LOSER = 0x4D13817Bu,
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
