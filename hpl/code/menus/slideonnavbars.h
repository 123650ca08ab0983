// The front end's slide-on bars: the main bar, game modes, practice, options, settings, features,
// personal settings, memory card, playbooks, rosters, the online-league bars and the bars of the
// tournament and playoffs modes, each entry with the state rule that hides or greys it for the
// current game, league mode and exit mode, and the entry actions that belong to the bars (trophy
// room, jukebox, quit, save a user record, the auto-save toggle, practice and the roster reset).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    SLIDEONNAV_MAIN_ENTRIES = 9,
    SLIDEONNAV_GAMEMODE_ENTRIES = 6,
    SLIDEONNAV_PRACTICE_ENTRIES = 3,
    SLIDEONNAV_OPTIONS_ENTRIES = 12,
    SLIDEONNAV_SETTINGS_ENTRIES = 2,
    SLIDEONNAV_FEATURES_ENTRIES = 8,
    SLIDEONNAV_MYHPL_ENTRIES = 7,
    SLIDEONNAV_MEMORYCARD_ENTRIES = 7,
    SLIDEONNAV_MEMORYCARD_MODE_ENTRIES = 4,
    SLIDEONNAV_PLAYBOOK_ENTRIES = 2,
    SLIDEONNAV_ROSTER_ENTRIES = 8,
    SLIDEONNAV_ROSTER_SHARE_ENTRIES = 7,
    SLIDEONNAV_SLIDERS_SHARE_ENTRIES = 6,
    SLIDEONNAV_USER_RECORD_ROWS = 16,
    SLIDEONNAV_PRACTICE_HOME_TEAM = 5,
    SLIDEONNAV_PRACTICE_AWAY_TEAM = 15,
};

// The bars' program-wide values (not saved).
struct SLIDEONNAV_BARS_STATE {
    int32_t practiceKind;                    // the kind the last practice entry chose
    const MENU_DEFINITION* resetRosterReturn;  // the screen the roster reset comes back to
};
const SLIDEONNAV_BARS_STATE* SlideOnNav_GetBarsState();
void SlideOnNav_ResetBars();

struct POPUP_OPTION;
// The user-record popup's rows: one per pad with a profile, in pad order, the pad as the value, at
// most as many as the popup holds and the rest empty; returns how many pads have a profile and
// gives the first of them.
int32_t SlideOnNav_UserRecordRows(POPUP_OPTION (&rows)[SLIDEONNAV_USER_RECORD_ROWS], int32_t* firstPad);
// The enter handler of the practice team select.
void SlideOnNav_EnterPracticeSelect(MENU_CONTROLLER* controller);
// The franchise bar the franchise form opens (its simple variant by the franchise option).
const MENU_DEFINITION* FranchiseBar();

extern const MENU_DEFINITION SlideOnNav_MainMenu;
extern const MENU_DEFINITION SlideOnNav_GameModeMenu;
extern const MENU_DEFINITION SlideOnNav_PracticeMenu;
extern const MENU_DEFINITION SlideOnNav_OptionsMenu;
extern const MENU_DEFINITION SlideOnNav_SettingsMenu;
extern const MENU_DEFINITION SlideOnNav_FeaturesMenu;
extern const MENU_DEFINITION SlideOnNav_MyHPLMenu;
extern const MENU_DEFINITION SlideOnNav_MemoryCardMenu;
extern const MENU_DEFINITION SlideOnNav_MemoryCardMenu_GameMode;
extern const MENU_DEFINITION SlideOnNav_PlaybookMenu;
extern const MENU_DEFINITION SlideOnNav_RosterMenu;
// The content service's download bars of rosters and game sliders.
extern const MENU_DEFINITION SlideOnNav_M4ShareMenu_RosterDownload;
extern const MENU_DEFINITION SlideOnNav_M4ShareMenu_GameSlidersDownload;
extern const MENU_DEFINITION SlideOnNav_OnlineGameSettingsMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeagueCoachingMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeagueManageRosterMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeagueTradeMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeaguePlaybookMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeagueStatsMenu;
extern const MENU_DEFINITION SlideOnNav_TournamentMenu_Main;
extern const MENU_DEFINITION SlideOnNav_TournamentMenu_Stats;
extern const MENU_DEFINITION SlideOnNav_TournamentMenu_GamePlan;
extern const MENU_DEFINITION SlideOnNav_PlayoffModeMenu_Main;
extern const MENU_DEFINITION SlideOnNav_PlayoffModeMenu_Stats;
extern const MENU_DEFINITION SlideOnNav_PlayoffModeMenu_Coaching;
extern const MENU_DEFINITION SlideOnNav_ResetRosterMenu;
