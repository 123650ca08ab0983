// The road out of a running game and back into it: the pause screen with its slide-on bar, the
// end-of-game screen and bar that take its place after the final buzzer, the program-wide
// navigation exit mode (which flow the user would leave by choosing a bar entry) with the leave
// check and leave action every bar choice passes through, and the navigation-button handlers the
// menu screens name, each opening the bar that suits the current game and league mode.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY_STATE;

// Exit modes (9 is never used).
enum : int32_t {
    SLIDEONNAV_EXIT_NONE = 0,
    SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE = 1,
    SLIDEONNAV_EXIT_IN_GAME = 2,
    SLIDEONNAV_EXIT_FRANCHISE_SETUP = 3,
    SLIDEONNAV_EXIT_TOURNAMENT_SETUP = 4,
    SLIDEONNAV_EXIT_PLAYOFFS_SETUP = 5,
    SLIDEONNAV_EXIT_SEASON_FLOW = 6,
    SLIDEONNAV_EXIT_NAV_OFF = 7,
    SLIDEONNAV_EXIT_HIGHLIGHT_EDITOR = 8,
    SLIDEONNAV_EXIT_PLAYER_CREATE = 10,
    SLIDEONNAV_EXIT_TEAM_CREATE = 11,
    SLIDEONNAV_EXIT_MODES = 12,  // rows of the leave tables
    SLIDEONNAV_PAUSE_ENTRIES = 20,
    SLIDEONNAV_QUIT_ENTRIES = 3,
    SLIDEONNAV_END_ENTRIES = 10,
    SLIDEONNAV_COACHING_ENTRIES = 9,
    SLIDEONNAV_GAMESTATS_ENTRIES = 4,
    SLIDEONNAV_TOOLS_ENTRIES = 2,
    SLIDEONNAV_ONLINE_ENTRIES = 2,
    SLIDEONNAV_QUIT_SCREEN_FRAMES = 4,
};

// What a leave table row does for one league mode.
enum : int32_t {
    SLIDEONNAV_LEAVE_ALLOW = 0,
    SLIDEONNAV_LEAVE_ASK = 1,             // the mode's quit question, then leave the mode
    SLIDEONNAV_LEAVE_ASK_CLEAR = 2,       // ... and clear the league mode
    SLIDEONNAV_LEAVE_SEASON_FLOW = 3,     // the abandon question, then abandon the step
};

// The pause screens' program-wide state (not saved).
struct SLIDEONNAV_STATE {
    int32_t exitMode;
    int32_t barOpened;
    int32_t progressCommitted;
    int32_t highlightsPending;
    int32_t quitFrames;
    // The pause bar's row plus one that a screen replacing the stack left from (0 none): the bar
    // the back reopens puts its cursor there again.
    int32_t barRowBack;
};

const SLIDEONNAV_STATE* SlideOnNav_GetState();
// The leave table of a league mode (1, 2 or 5; null for the others) and its row for an exit mode
// (SLIDEONNAV_LEAVE_ALLOW outside 0..11).
const int32_t* SlideOnNav_GetLeaveTable(int32_t leagueMode);
int32_t SlideOnNav_LeaveRule(int32_t leagueMode, int32_t exitMode);

// ---- The exit mode ----
int32_t SlideOnNav_GetExitMode();
// A mode outside 0..11 is refused and the mode kept.
void SlideOnNav_SetExitMode(int32_t mode);
// Fills the highlight editor's slots (the exit mode, the loading screen, the replay drawing).
void SlideOnNav_InstallEditorSlots();
void SlideOnNav_ClearExitMode();
// The same as a bar leave hook: returns 1.
int32_t SlideOnNav_ClearExitModeHook(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
// The app shell's start-up and shutdown: exit mode 0 and the pause screens' state cleared.
void SlideOnNav_Reset();
int32_t SlideOnNav_EnterMainBarFromMode(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
void SlideOnNav_SetExitModeInGame();
// Gives the kit's game queries the pause bar's quit page and its label (the play editor's bar
// offers them).
void SlideOnNav_InstallQueries();

// ---- The program-wide bar hooks (the shell registers them) ----
int32_t SlideOnNav_CanLeave(MENU_CONTROLLER* controller);
int32_t SlideOnNav_OnLeave(MENU_CONTROLLER* controller);
int32_t SlideOnNav_ConfirmQuitGame(MENU_CONTROLLER* controller);

// ---- Pause and its way out ----
void SlideOnNav_OpenPause(MENU_CONTROLLER* controller);
void SlideOnNav_ResumeGame(MENU_CONTROLLER* controller);
void SlideOnNav_StopGame(MENU_CONTROLLER* controller, int32_t endCode);
void SlideOnNav_OpenPauseBar(MENU_CONTROLLER* controller);
// A franchise bar (the draft's) opened over the screen on top, unless a bar is open already. The
// level word names the screen level the bar belongs to; the bar's own columns start from it.
void SlideOnNav_OpenFranchiseBar(MENU_CONTROLLER* controller, const MENU_DEFINITION* bar, int32_t level);
void SlideOnNav_QuitToMenus(MENU_CONTROLLER* controller);
void SlideOnNav_StandardBack(MENU_CONTROLLER* controller);
// Back on a screen a bar may open in the base screen's place: there it brings the bars back (a pop
// left the front end for the title page); pushed over another screen it leaves the pop to it.
void SlideOnNav_BarScreenBack(MENU_CONTROLLER* controller);

// ---- Navigation-button handlers ----
void SlideOnNav_NavButton_InGame(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_PlayerCreate(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_Online(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_Plain(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_Jukebox(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_FranchiseOnly(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_Stats(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_Modes(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_Street(MENU_CONTROLLER* controller);
void SlideOnNav_NavButton_OnlineOnly(MENU_CONTROLLER* controller);
// The default bar the handlers open when their form leaves it to the screen (its help-bar bar).
const MENU_DEFINITION* SlideOnNav_DefaultBar(MENU_CONTROLLER* controller);

// ---- Screens and bars ----
extern const MENU_DEFINITION SlideOnNav_PauseMenu_MainBase;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_EndOfGameBase;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_Main;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_Main_Quit;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_EndOfGame;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_OnlineMultiConsoleMain;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_Coaching;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_GameStats;
extern const MENU_DEFINITION SlideOnNav_PauseMenu_Tools;
extern const MENU_DEFINITION SlideOnNav_GameModeMenu_Quit;
