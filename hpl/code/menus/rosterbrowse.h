// The roster screens and the roster list handlers they share with the franchise screens: the
// program-wide browse state (which team of which mode is shown, the player being signed, moved or
// traded), the team header that steps from team to team with the free-agent pool after the last,
// the rows of a team by position, the shared cells, the list view switch, and the row action's
// popup of what may be done with the player (release, sign or move, trade, edit, player card, and
// in a franchise the contract and trade actions of the phase).
#pragma once

#include <cstdint>

#include "common/code/menus/menupage.h"
#include "common/code/txt/texthandle.h"

// The texts the roster screens and their popups show.
enum : uint32_t {
    ROSTER_TEXT_POOL = 0x777AA6C7u,
    ROSTER_TEXT_NO_PLAYER = 0x3CA98FA5u,
    ROSTER_TEXT_RATING_SAME = 0x6FEB3C4Du,
    ROSTER_TEXT_RATING_UP = 0x40D04249u,
    ROSTER_TEXT_RATING_DOWN = 0x29D1D439u,
    ROSTER_TEXT_STATUS_SET = 0x2418221Du,
    ROSTER_TEXT_STATUS_CLEAR = 0xE10F66D3u,
    ROSTER_TEXT_TEAM_TOO_SMALL = 0x3E275193u,
    ROSTER_TEXT_NO_PHASE = 0x079C83CFu,
    ROSTER_TEXT_ACTION_TITLE = 0x67216CF5u,
    ROSTER_TEXT_INJURED_NO_RELEASE = 0x5E3B9149u,
    ROSTER_TEXT_BLOCK_FULL = 0x820F9A25u,
    ROSTER_TEXT_BLOCK_TWICE = 0x7E9D812Du,
    ROSTER_TEXT_NO_EXTENSION = 0x09C52201u,
    ROSTER_TEXT_TYPE3_NO_EXTENSION = 0x9289B685u,
    ROSTER_TEXT_TYPE4_NO_EXTENSION = 0x508520F5u,
    ROSTER_TEXT_CANCEL = 0xE42AAEEDu,
    ROSTER_TEXT_CARD = 0x8D4D81B7u,
    ROSTER_TEXT_EDIT = 0x5148D913u,
    ROSTER_TEXT_SIGN = 0x86FD4A5Fu,
    ROSTER_TEXT_RELEASE_CREATED = 0x4EC39D0Bu,
    ROSTER_TEXT_RELEASE = 0x4195D9ABu,
    ROSTER_TEXT_MOVE = 0x817133F7u,
    ROSTER_TEXT_TRADE = 0x51E1AEF7u,
    ROSTER_TEXT_INJURED_NO_TRADE = 0x1E947D3Du,
    ROSTER_TEXT_NO_PLAYERS_TAKEN = 0x4EEAD067u,
    ROSTER_TEXT_TEAM_FULL = 0x81228C4Bu,
    ROSTER_TEXT_GO_TO_ROTATION = 0xD2ACDF31u,
    ROSTER_TEXT_NO_TRADES = 0x03A81C55u,
    ROSTER_TEXT_TRADE_ASK = 0xB433979Bu,
    ROSTER_TEXT_HINT = 0x4BCBB777u,
    // The lists' column headings and the titles of their pages (every player, then positions 0..4).
    ROSTER_TEXT_COLUMN_NAME = 0x524F5300u,
    ROSTER_TEXT_COLUMN_POSITION = 0x524F5302u,
    ROSTER_TEXT_PAGE_ALL = 0x661E05E9u,
};
inline constexpr uint32_t ROSTER_TEXT_PAGE_POSITIONS[5] = {0x5582BC9Au, 0x8C026404u, 0x624F66C0u, 0xC1A9707Fu, 0xF7D43F81u};

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum ROSTER_BROWSE_MODE : int32_t {
    ROSTER_MODE_NONE = 0,
    ROSTER_MODE_IN_GAME = 1,
    ROSTER_MODE_FRONT_END = 2,
    ROSTER_MODE_FRANCHISE = 3,
    ROSTER_MODE_SEASON = 4,
    ROSTER_MODE_FREE_AGENTS = 5,
};

enum : int32_t {
    ROSTER_ANY_POSITION = 5,
    ROSTER_PAGES = 6,             // all players, then positions 0..4
    ROSTER_KEEP_HEALTHY = 13,     // a team keeps this many healthy players before a release or move
    ROSTER_FULL = 15,             // outside a franchise
    ROSTER_FULL_FRANCHISE = 18,   // the team's list slots
};

// The row action popup's values (roster screens).
enum : int32_t {
    ROSTER_ACTION_RELEASE = 1,
    ROSTER_ACTION_MOVE = 2,
    ROSTER_ACTION_CANCEL = 4,
    ROSTER_ACTION_TRADE = 5,
    ROSTER_ACTION_EDIT = 6,
    ROSTER_ACTION_CARD = 8,
};

// The franchise action table's values.
enum : int32_t {
    FRANCHISE_ACTION_RELEASE = 0,
    FRANCHISE_ACTION_TRADE = 1,
    FRANCHISE_ACTION_BLOCK = 2,
    FRANCHISE_ACTION_EXTEND = 3,
    FRANCHISE_ACTION_NEVER = 4,
    FRANCHISE_ACTION_OFFER = 5,
    FRANCHISE_ACTION_OFFER_FREE_AGENCY = 6,
    FRANCHISE_ACTION_CANCEL = 7,
    FRANCHISE_ACTION_EDIT = 9,
    FRANCHISE_ACTION_VIEW_OFFERS = 11,
    FRANCHISE_ACTION_CARD = 12,
    FRANCHISE_ACTIONS = 11,
};

// Which column of the franchise action table a row uses.
enum ROSTER_TEAM_COLUMN : int32_t {
    ROSTER_COLUMN_OWN = 0,
    ROSTER_COLUMN_OTHER = 1,
    ROSTER_COLUMN_POOL = 2,
};

struct RosterBrowseState {
    MENU_CONTROLLER* controller;
    int32_t mode;      // ROSTER_BROWSE_MODE
    uint32_t teamMask;  // team kinds of mode 2's roster teams
    int32_t cursor;    // the shown team; teamCount stands for the pool
    int32_t teamCount;
    PLAYER_RECORD* movingPlayer;
    TEAM_RECORD* sourceTeam;  // null for the pool
    TEAM_RECORD* targetTeam;
    int32_t changed;
    PAGE_SNAPSHOT savedPosition;
    int32_t browseOnly;
    int32_t hintPending;
    // The screens' own list: the page (0 all players, 1..5 positions 0..4) and the row cursor, and
    // the team list row of the selection screens.
    int32_t page;
    int32_t row;
    int32_t targetRow;
    int32_t listView;  // which of the two lists shows (the options block's roster view switch)
};

RosterBrowseState* RosterBrowse_GetState();

// Enter handlers; each sets the controller and mode, clears the changed mark and the saved
// position and computes mask, count and cursor.
void RosterBrowse_EnterFrontEnd(MENU_CONTROLLER* controller);
void RosterBrowse_EnterInGame(MENU_CONTROLLER* controller);
void RosterBrowse_EnterSeason(MENU_CONTROLLER* controller);
void RosterBrowse_EnterFranchise(MENU_CONTROLLER* controller);
void RosterBrowse_EnterFreeAgents(MENU_CONTROLLER* controller);
void RosterBrowse_ResetCursor(MENU_CONTROLLER* controller);
void RosterBrowse_SetFlag(int32_t browseOnly);
// Arms the one-time rosters hint.
void RosterHint_Arm(int32_t on);

// The team at the cursor (null for the pool) and the team of a mode's index.
TEAM_RECORD* RosterBrowse_GetShownTeam();
TEAM_RECORD* RosterBrowse_GetTeam(int32_t index);
int32_t RosterBrowse_IsPool();
// 1 while a move, sign or trade waits for its team or player.
int32_t RosterBrowse_HasPendingSelection();

// Team header of the roster lists ("Multiple_Use").
int32_t RosterHeader_GetCursor();
void RosterHeader_SetCursor(int32_t cursor);
TEXT_HANDLE RosterHeader_Title();
int32_t RosterHeader_Count();
void RosterHeader_Next();
void RosterHeader_Previous();

// Rows: page 0 every player, pages 1..5 positions 0..4; the pool's players for the pool.
int32_t RosterRows_Count(int32_t page);
PLAYER_RECORD* RosterRows_Get(int32_t page, int32_t row);
PLAYER_RECORD* RosterBrowse_GetSelectedPlayer();

// Shared cells.
TEXT_HANDLE RosterCell_ShortName(const PLAYER_RECORD* player, uint32_t* rowColour);
TEXT_HANDLE RosterCell_ListName(const PLAYER_RECORD* player, uint32_t* rowColour);
TEXT_HANDLE RosterCell_FullName(const PLAYER_RECORD* player);
// The colour of an injured player's row: 0 when he is not injured.
uint32_t RosterCell_InjuryColour(const PLAYER_RECORD* player);
uint32_t RosterCell_StatusText(const PLAYER_RECORD* player);
uint32_t RosterCell_ContractKindText(const PLAYER_RECORD* player);
int32_t RosterCell_Years(const PLAYER_RECORD* player);
// The rating difference text's id for a difference d.
uint32_t RosterCell_DifferenceText(int32_t difference);
// Larger keys first; equal keys keep the later row first, as the name cells do.
int32_t RosterSort_Compare(float keyA, float keyB, int32_t rowA, int32_t rowB);

// List set-up (event 4) and the list view switch (event 29).
void RosterList_Setup(MENU_CONTROLLER* controller);
void RosterList_SwitchView(MENU_CONTROLLER* controller);
// The lists follow the shown team, page and row: rebuilt (a new team or page) or only their cursor.
void RosterList_Follow(MENU_CONTROLLER* controller, int32_t rebuild);
// The rosters hint of the front-end roster screen.
void RosterList_ShowHint(MENU_CONTROLLER* controller);

// The row action on the player (the list's accept).
void RosterList_RowAction(MENU_CONTROLLER* controller, PLAYER_RECORD* player, int32_t listMode);
// The franchise table: 1 when the entry of that value is offered in the phase for the column.
int32_t RosterList_FranchiseOffers(int32_t value, int32_t phase, int32_t column, int32_t tradesAllowed);
// The roster screens' popup choices for the shown team (values ROSTER_ACTION_*), ended by 0.
int32_t RosterList_Choices(int32_t out[7]);

// Taking a player off a team (13 healthy players stay) into the pool, or back to the created list.
int32_t Roster_ReleasePlayer(MENU_CONTROLLER* controller, TEAM_RECORD* team, PLAYER_RECORD* player);
void Roster_SignToTeam(MENU_CONTROLLER* controller, TEAM_RECORD* team);
void Roster_ChooseTradeTeam(MENU_CONTROLLER* controller, TEAM_RECORD* team);
void Roster_TradePlayers(MENU_CONTROLLER* controller, PLAYER_RECORD* player);
// The target teams of the signing and trade team lists.
int32_t RosterTargets_Count();
TEAM_RECORD* RosterTargets_Get(int32_t row);

void Menu_SaveListPosition(MENU_CONTROLLER* controller);
void Menu_RestoreListPosition();

extern const MENU_DEFINITION RosterMenu_TeamRostersMenu;
extern const MENU_DEFINITION RosterMenu_TeamRostersInGameMenu;
extern const MENU_DEFINITION RosterMenu_TeamRostersSeasonMenu;
extern const MENU_DEFINITION RosterMenu_SelectTeam;
extern const MENU_DEFINITION RosterMenu_Trade_SelectTeam;
extern const MENU_DEFINITION RosterMenu_Trade_SelectPlayer;
