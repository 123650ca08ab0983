/*
 * Holds one pending request that game code posts and a later call turns into menu pushes and pops,
 * an end of the game or a restart. Posting only writes the shared state, so the menu stack changes
 * when the request is processed. The replay flag in that state outlives the request that set it,
 * until a close request or a full clear. The remaining functions leave a league mode, putting
 * mode, roster, options and menus back together.
 */
#include "hpl/code/game/gamerequest.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/shell/memorycard.h"

#include "hpl/code/game/actionreplay.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/leaguemenutexts.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

GAME_REQUEST_STATE g_request;

}  // namespace

void GameRequest_Post(int32_t code, int32_t argument)
{
    // One slot, not a queue: a restart posted after an unprocessed replay open replaces it, but
    // after an end of the game it is dropped.
    if (g_request.code == GAME_REQUEST_END_GAME) return;
    g_request.code = code;
    g_request.argument = argument;
}

void GameRequest_Process(MENU_CONTROLLER* controller)
{
    switch (g_request.code) {
        case GAME_REQUEST_OPEN_REPLAY:
            g_request.replayMenuOpen = 1;
            if (controller != nullptr) Menu_Push(controller, &ActionReplay_Menu);
            g_request.code = GAME_REQUEST_NONE;
            break;
        case GAME_REQUEST_CLOSE_REPLAY:
            g_request.replayMenuOpen = 0;
            if (controller != nullptr) Menu_Pop(controller);
            g_request.code = GAME_REQUEST_NONE;
            break;
        case GAME_REQUEST_END_GAME:
            Game_SetEndRequest(GAME_END_FINISHED);
            // The attract game and the street game's growth run leave the request pending:
            // nothing else is posted over their end.
            if (Demo_IsRunning()) return;
            if (GameSettings_GetRecord()->gameType == 8) {
                if (controller != nullptr) Menu_Pop(controller);
                return;
            }
            if (controller != nullptr) Game_PushEndOfGame(controller);
            // This resets the replay flag and the argument too, where the replay cases reset only
            // the code.
            GameRequest_Clear();
            break;
        case GAME_REQUEST_RESTART:
            Game_Restart();
            break;
        default: break;
    }
}

int32_t GameRequest_IsReplayMenuOpen() { return g_request.replayMenuOpen; }

int32_t GameRequest_IsPending() { return g_request.code != GAME_REQUEST_NONE ? 1 : 0; }

void GameRequest_CancelReplayOpen()
{
    // The replay flag needs no undoing here, as it is set only when the open is processed.
    if (g_request.code != GAME_REQUEST_OPEN_REPLAY) return;
    g_request.code = GAME_REQUEST_NONE;
    g_request.argument = 0;
}

void GameRequest_Clear() { g_request = GAME_REQUEST_STATE{}; }

const GAME_REQUEST_STATE* GameRequest_Get() { return &g_request; }

namespace {

// The league modes' quit also refreshes the menus and gives up the playoffs' own user slot.
void QuitToTitle(MENU_CONTROLLER* controller, bool leagueMode)
{
    GameSettings_GetRecord()->modeContext = 0;
    GameMode_SetType(LEAGUE_MODE_NONE);
    SlideOnNav_ClearExitMode();
    if (controller != nullptr) QuickNav_Close(controller);
    if (leagueMode) {
        GameMode_RefreshMenus(controller);
        UserSlot_Clear(GAMEREQUEST_PLAYOFFS_USER_SLOT);
    }
    if (controller != nullptr) {
        Menu_GotoRoot(controller, &TitlePage_Menu);
        // The title is level 0 and the quit screen level 1, so with 1 as the base a pop to base
        // stops at the quit screen.
        Menu_Push(controller, &SlideOnNav_GameModeMenu_Quit);
        Menu_SetBaseLevel(controller, 1);
    }
    GameMode_RestoreRoster(controller);
    // A code entered while the mode ran stays entered; every other option goes back.
    GameSettings_BackupUnlocks();
    // The order matters: the unlock flags are backed up before the options go back and restored
    // after, so the older snapshot cannot undo them.
    GameSettings_RestoreOptions();
    GameSettings_RestoreUnlocks();
    UserSlot_Refresh();
}

}  // namespace

void GameMode_QuitToMenu(MENU_CONTROLLER* controller) { QuitToTitle(controller, false); }

void LeagueMode_QuitToTitle(MENU_CONTROLLER* controller) { QuitToTitle(controller, true); }

void GameMode_RestoreRoster(MENU_CONTROLLER* controller)
{
    // The null test comes first, so no load is tried without a controller; a load that returns 0
    // also ends at the default roster.
    if (controller == nullptr || MemoryCard_LoadUserTableEntry(controller) == 0) Roster_ReloadDefault();
}

// Mode, roster and exit mode are reset before the early return, so a call with pop 0 still leaves
// the mode.
void GameMode_Abandon(MENU_CONTROLLER* controller, int32_t pop)
{
    GameMode_SetType(LEAGUE_MODE_NONE);
    GameMode_RestoreRoster(controller);
    SlideOnNav_ClearExitMode();
    // A nested flow unwinds itself; popping under it would strand its caller.
    if (pop == 0 || controller == nullptr || Menu_IsNestedFlow(controller)) return;
    QuickNav_Close(controller);
    Menu_PopToBase(controller);
}

int32_t GameMode_ConfirmAbandonStep(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return 1;
    // Only an answer of 1 gives 0; every other answer counts as staying.
    return Popup_AskYesNo(controller, TEXT_HANDLE(LMTEXT_ASK_ABANDON_SEASON), Menu_GetPad(controller)) == 1 ? 0 : 1;
}

void GameRequest_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->postRequest = GameRequest_Post;
    q->isReplayMenuOpen = GameRequest_IsReplayMenuOpen;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (GameRequest_InstallQueries(), true);

}  // namespace
