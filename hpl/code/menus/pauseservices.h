// Pause services: the pause owner pad (the pad that paused drives the menus while paused and says
// whose team the in-game menus act for; it outlives the pause), the begin and end of a pause
// around the pause screens, the menu input filter installed while paused and the reset of the
// two game teams for a restart.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct TEAM_RECORD;

enum : int32_t { PAUSE_PAD_SLOTS = 14 };

// A slot outside 0..13 is refused and the owner kept.
void Pause_SetPad(int32_t slot);
int32_t Pause_GetPad();
// The home team when the owner pad plays at home, the away team when away, else null.
TEAM_RECORD* Pause_GetPadTeam();
int32_t Pause_PadHasSide();
// 1 when the owner pad's side may call a timeout now; 0 without a side.
int32_t PauseMenu_SideCanCallTimeout();
int32_t Pause_CheckPadSideFoul();
// Returns the pad the pause was begun for.
int32_t Pause_Begin(MENU_CONTROLLER* controller);
int32_t Pause_BeginEndOfGame(MENU_CONTROLLER* controller);
void Pause_End(MENU_CONTROLLER* controller);
int32_t Pause_InputFilter(MENU_CONTROLLER* controller, int32_t zero, int32_t slot);
void Game_ResetTeamsForRestart();
// The keys the people playing hold, for the prompts that name a key: the slots that play for a
// side (every active slot when none does) on pads only (or nobody), on the keyboard alone, or both.
enum : int32_t { PLAYER_KEYS_PAD = 0, PLAYER_KEYS_KEYBOARD = 1, PLAYER_KEYS_BOTH = 2 };
int32_t Players_KeyKind();
// Start-up state: owner pad 0.
void Pause_Reset();
