// In-game requests: code inside a game frame never changes the menu stack itself; it posts one
// request, which the game module carries out once a frame on the menu controller. A pending
// end of the game blocks every other request. Beside them, the way out of a league mode.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

enum : int32_t {
    GAME_REQUEST_NONE = 0,
    GAME_REQUEST_OPEN_REPLAY = 1,
    GAME_REQUEST_CLOSE_REPLAY = 2,
    GAME_REQUEST_END_GAME = 3,
    GAME_REQUEST_RESTART = 4,
};

struct GAME_REQUEST_STATE {
    int32_t code;
    int32_t replayMenuOpen;
    int32_t argument;
};

void GameRequest_Post(int32_t code, int32_t argument);
void GameRequest_Process(MENU_CONTROLLER* controller);
int32_t GameRequest_IsReplayMenuOpen();
int32_t GameRequest_IsPending();
void GameRequest_CancelReplayOpen();
void GameRequest_Clear();
const GAME_REQUEST_STATE* GameRequest_Get();

// The mode screens' quit: the mode and its exit cleared, the menus back to the title with the
// quit screen as their base, the user's roster back, and the options of the snapshot taken when the
// mode started (the unlock flags as they stand now).
void GameMode_QuitToMenu(MENU_CONTROLLER* controller);
// The league modes' quit to the title page: the same, with the menus refreshed and the playoffs'
// user slot cleared.
enum : int32_t { GAMEREQUEST_PLAYOFFS_USER_SLOT = 6 };
void LeagueMode_QuitToTitle(MENU_CONTROLLER* controller);
// The roster of the user's storage slot, or without one (or no controller) "roster.iff" again.
void GameMode_RestoreRoster(MENU_CONTROLLER* controller);
// Leaves the league mode: the mode and the exit mode go to 0 and the roster is put back; with pop
// set (and outside a nested flow) the bar closes and the menus pop to their base level.
void GameMode_Abandon(MENU_CONTROLLER* controller, int32_t pop);
// The season flow's leave question on the controller's pad: 0 when the user chose to abandon the
// step, 1 to stay.
int32_t GameMode_ConfirmAbandonStep(MENU_CONTROLLER* controller);

// Fills the kit's game request slots.
void GameRequest_InstallQueries();
