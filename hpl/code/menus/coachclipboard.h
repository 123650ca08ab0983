// The coach clipboard: each side (0 home, 1 away) has one coaching panel drawn as an overlay over
// the game, with nine page types. On the fly, the gameplay input opens one page of one side's
// panel, which closes after 6 s without input; during a timeout the clipboard's menu shows both
// sides' panels, each driven by the pad of that side's user, and turns the line-ups chosen into
// substitutions when the timeout ends or both users leave. The clipboard's lists hold roster
// players: the side's court players in court order, then the bench players that may play, then
// those that may not.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct COURT_ACTOR;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;

enum : int32_t {
    COACH_SIDES = 2,
    COACH_SETS = 8,
    COACH_LIST_ROWS = 12,
    COACH_COURT_SLOTS = 5,
    COACH_PAGE_TYPES = 9,
    COACH_TIMEOUT_PAGES = 5,  // paging in the timeout clipboard goes over pages 0..4 only
    COACH_STRATEGIES = 6,
    COACH_INPUT_SLOTS = 14,
};

enum : int32_t {
    COACH_PAGE_SUBSTITUTIONS = 0,
    COACH_PAGE_STRATEGY = 1,
    COACH_PAGE_MATCHUPS = 2,
    COACH_PAGE_DEFENCE = 3,
    COACH_PAGE_EMPHASIS = 4,
    COACH_PAGE_INBOUND = 5,
    COACH_PAGE_PLAYER_ACTION = 6,
    COACH_PAGE_EMPTY = 7,
    COACH_PAGE_LINEUPS = 8,
};

// Timeout kinds of a request.
enum : int32_t {
    COACH_TIMEOUT_TWENTY = 0,
    COACH_TIMEOUT_FULL = 1,
    COACH_TIMEOUT_EITHER = 2,
};

constexpr float COACH_PANEL_IDLE_SECONDS = 6.0f;
constexpr float COACH_CHOICE_SECONDS = 8.0f;
constexpr float COACH_NO_USER_TIMEOUT_SECONDS = 5.0f;
constexpr float COACH_BLINK_SECONDS = 0.3f;
constexpr float COACH_STRATEGY_DELAY = 0.3f;  // page 1's input delay on opening
constexpr float COACH_HOLD_REPEAT_SECONDS = 0.35f;
constexpr float COACH_STRATEGY_RATE = 0.913f;  // one step of a strategy value: frame time x this
constexpr float COACH_STRATEGY_MAX = 1.0f;    // strategy values run over 0..this

// The panels' overlay layouts by page type, and the menu's two layout elements that hide while the
// timeout clipboard is shown.
extern const NAME_HASH COACH_AWAY_PANEL_LAYOUTS[COACH_PAGE_TYPES];
extern const NAME_HASH COACH_HOME_PANEL_LAYOUTS[COACH_PAGE_TYPES];
constexpr NAME_HASH COACH_MENU_HIDDEN_ELEMENTS[2] = {0xB6246308u, 0x20564A66u};
// An overlay under which no panel opens on the fly.
constexpr NAME_HASH COACH_BLOCKING_OVERLAY = 0xEFBC4838u;

extern const MENU_DEFINITION CoachClipboard;

// ---- Lifecycle and timeout ----
void CoachClipboard_Reset();
void CoachClipboard_InitGame();
// kind COACH_TIMEOUT_*; controller the input slot that called it (-1 none).
void CoachClipboard_OpenTimeout(TEAM_AI_RECORD* team, int32_t kind, int32_t controller);
void CoachClipboard_EndTimeout();
// Both sides' panels of the timeout: shown (the first time in a timeout with the lists built and
// page 0 for each side with a user; after the choice, each side's page again), and hidden with
// both line-ups applied.
void CoachClipboard_ShowBoth();
void CoachClipboard_HideBoth();
// 1 when a timeout of either kind that the side calls would be chosen on the clipboard: it is set
// up and closed, a user's pad plays the side and both kinds are left.
int32_t CoachClipboard_TakesChoice(const TEAM_AI_RECORD* team);
void CoachClipboard_AssignSlots();
int32_t CoachClipboard_IsOpen();
int32_t CoachClipboard_IsChoiceOpen();
int32_t CoachClipboard_IsEnabled();
int32_t CoachClipboard_HasNoUsers();
int32_t CoachClipboard_GetChoiceToggle();
int32_t CoachClipboard_GetBlink();

// ---- On the fly ----
void CoachClipboard_OpenPanel(int32_t side, int32_t slot, int32_t page);
void CoachClipboard_ClosePanel(int32_t side);
void CoachClipboard_CloseAll();
void CoachClipboard_ShowPage(int32_t side, int32_t slot, int32_t page);
void CoachClipboard_HidePage(int32_t side);
void CoachClipboard_Update(float dt);

// ---- Queries by side (a side outside 0..1 or a row outside the list reads 0 or null) ----
int32_t CoachClipboard_GetTeamState(int32_t side);
int32_t CoachClipboard_GetPage(int32_t side);
int32_t CoachClipboard_GetSlot(int32_t side);
int32_t CoachClipboard_IsSlotActive(int32_t side);
int32_t CoachClipboard_GetOpenIfActive(int32_t side);
int32_t CoachClipboard_IsDone(int32_t side);
int32_t CoachClipboard_GetNotice(int32_t side);
int32_t CoachClipboard_GetCustomMode(int32_t side);
int32_t CoachClipboard_GetSet(int32_t side);
int32_t CoachClipboard_GetChanged(int32_t side);
void CoachClipboard_SetChanged(int32_t side, int32_t flag);  // changed := not flag
void CoachClipboard_SetCustomMode(int32_t side, int32_t value);
int32_t CoachClipboard_GetPlayerCount(int32_t side);
int32_t CoachClipboard_GetEligibleCount(int32_t side);
PLAYER_RECORD* CoachClipboard_GetPlayerAtRow(int32_t side, int32_t row);
int32_t CoachClipboard_GetListIndexAtRow(int32_t side, int32_t row);  // -1 outside
PLAYER_RECORD* CoachClipboard_GetListPlayer(int32_t side, int32_t index);  // of the list in use
PLAYER_RECORD* CoachClipboard_GetSetPlayer(int32_t side, int32_t set, int32_t index);
PLAYER_RECORD* CoachClipboard_GetTeamListEntry(int32_t side, int32_t index);
PLAYER_RECORD* CoachClipboard_GetMatchupPlayer(int32_t side, int32_t slot);
PLAYER_RECORD* CoachClipboard_GetDefenderOf(int32_t side, int32_t index);
int32_t CoachClipboard_GetCursor(int32_t side);
int32_t CoachClipboard_GetColumn(int32_t side);
int32_t CoachClipboard_GetPageValue(int32_t side, int32_t page);
int32_t CoachClipboard_IsRowSelected(int32_t side, int32_t page, int32_t row);
int32_t CoachClipboard_SlidersChanged(int32_t side, int32_t page);
// Strategy values 0..5 of the side's coach settings; value 2 is kept x 100.
float CoachClipboard_GetStrategy(int32_t side, int32_t n);
void CoachClipboard_SetStrategy(int32_t side, int32_t n, float value);
// A player may play: his injury state lets him and he has not fouled out.
int32_t CoachClipboard_MayPlay(const PLAYER_RECORD* player);

// ---- Edits by side ----
void CoachClipboard_SetCursor(int32_t side, int32_t row);
void CoachClipboard_MoveCursor(int32_t side, int32_t up);
void CoachClipboard_Confirm(int32_t side, COURT_ACTOR* player);  // the targeted player, or null
void CoachClipboard_CyclePlayer(int32_t side, int32_t backwards);
void CoachClipboard_ChangeSet(int32_t side, int32_t backwards);
void CoachClipboard_SwapRows(int32_t side, int32_t a, int32_t b);
void CoachClipboard_ApplyLineup(int32_t side);
void CoachClipboard_BuildSideList(int32_t side);
void CoachClipboard_BuildSets(int32_t side);
void CoachClipboard_RefreshTeamLists(int32_t side);
void CoachClipboard_RefreshMatchups(int32_t side);
void CoachClipboard_RebuildAll();
void CoachClipboard_Increase(int32_t side);
void CoachClipboard_Decrease(int32_t side);

// Fills the court's clipboard slots and the kit's clipboard question.
void CoachClipboard_InstallSlots();
