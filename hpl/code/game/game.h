// The game module: the life of one game from the front end's choice to the return to a menu.
// The start runs every game subsystem's init in one fixed order on the init-module thread while
// the main thread presents a few cleared frames; the game menu's frame runs the game update and
// watches the pads; the unload tears everything down in a second fixed order.
#pragma once

#include <atomic>
#include <cstdint>

#include "common/code/shell/gamequeries.h"
#include "core/thread.h"

struct MENU_CONTROLLER;
struct POPUP_DIALOG;
struct MENU_DEFINITION;

// The menu the whole game lives in.
extern const MENU_DEFINITION Game_Menu;
struct TEAM_RECORD;
struct PLAYER_GAME_RECORD;

enum : int32_t {
    GAME_INIT_STACK_BYTES = 1048576,
    GAME_LOADING_FRAMES = 5,
    GAME_REPLAY_BUFFER_BYTES = 4194304,
};

struct GAME_MODULE_STATE {
    int32_t loaded;
    int32_t starting;
    int32_t pauseDepth;
    int32_t endRequest;
    int32_t busy;
    const MENU_DEFINITION* returnMenu;
    int32_t savedOptions[2];
    int32_t simulated;
    TEAM_RECORD* winnerTeam;
    PLAYER_GAME_RECORD* winnerPlayer;
    int32_t frameCallback;
    int32_t framesSinceStart;
    int32_t mediaMisses;  // consecutive frames the medium was missing
};

// The run record the init thread shares with Game_Start: the done flag is its last write.
struct GAME_INIT_RUN {
    int32_t restart;
    std::atomic<int32_t> done;
};

class GAME_INITMODULE_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t firstArgument, uint32_t secondArgument) override;  // Game_InitModules
};

GAME_MODULE_STATE* Game_GetModuleState();

// ---- Starting and ending ----
// The callback gets the frame time and answers non-zero while it wants more loading frames.
typedef int32_t (*GAME_START_CALLBACK)(float frameTime);
void Game_Start(int32_t firstStart, GAME_START_CALLBACK callback);
// 0 when the init thread could not be created (the game is then not loaded).
int32_t Game_LastStartSucceeded();
uint32_t Game_InitModules(GAME_INIT_RUN* run);
void Game_Unload();
// After a saved replay's game was unloaded: what its load built for it (players, portraits, the
// loader's items) is released. The highlight editor's archive stays with the editor, whose
// playback the replay was, until the editor ends.
void Game_ResetModuleState();
int32_t Game_Restart();
void Game_EnterMenu(MENU_CONTROLLER* controller);
void Game_ExitMenu(MENU_CONTROLLER* controller);
void Game_MenuEntered(MENU_CONTROLLER* controller);
void Game_MenuLeave(MENU_CONTROLLER* controller);
void Game_MenuUpdate(MENU_CONTROLLER* controller);
int32_t Game_ReturnToFrontEnd();
void Game_PushEndOfGame(MENU_CONTROLLER* controller);
void Game_Update(MENU_CONTROLLER* controller);
// The frame time of an update without a menu controller (0 unless set): a headless driver (the
// sample writers, the game checks) steps the game that way. Not a number or below 0 reads as 0,
// above a second as a second.
void Game_SetHeadlessStep(float seconds);
void Game_MenuBack(MENU_CONTROLLER* controller);
void Game_MenuClose(MENU_CONTROLLER* controller);

// ---- Lifecycle flags ----
int32_t Game_IsLoaded();
int32_t Game_IsStarting();
void Game_PauseOnce();
void Game_UnpauseOnce();
int32_t Game_IsPaused();
// Steps the cameras behind an in-game menu while it holds the game paused (1/60 s without a controller).
void Game_UpdateMenuCamera(MENU_CONTROLLER* controller);
int32_t Game_IsActive();  // 1 while a game is loaded
void Game_SetEndRequest(int32_t code);
int32_t Game_GetEndRequest();
void Game_SetReturnMenu(const MENU_DEFINITION* definition);
const MENU_DEFINITION* Game_GetReturnMenu();
void Game_SetWinner(TEAM_RECORD* team, PLAYER_GAME_RECORD* player);
TEAM_RECORD* Game_GetWinnerTeam();
PLAYER_GAME_RECORD* Game_GetWinnerPlayer();
void Game_SetFinishedBySimulation(int32_t flag);
int32_t Game_WasFinishedBySimulation();
int32_t Game_IsOverInOvertime();
int32_t Game_IsBusy();
void Game_SetBusy(int32_t busy);
// 1 when the game medium is there: a mounted override device stands for it, else the game-folder
// device's own answer.
int32_t Game_IsMediaPresent();
// The presentation held for a pause: the pads' feedback stops.
void Game_PausePresentation();
int32_t Game_MediaMissingCallback(POPUP_DIALOG* popup, float frameTime);

// Fills the kit's game query slots with this module's answers.
void Game_InstallQueries();
// Fills the game set-up's rule slots (basketball/code/gamedata.h) with the league's rules.
void Game_InstallDataRules();
