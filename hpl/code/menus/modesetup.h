// The league modes' set-up screens: one options screen a mode (tournament, franchise, season,
// playoffs), its rows fields of the options block. Entering writes the mode's starting values over
// the player's (the settings as they were are kept aside first and put back when he leaves without
// starting); start asks, then opens the mode's league customisation or runs its start sequence.
#pragma once

#include <cstdint>

#include "hpl/code/menus/optionfields.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_SEQUENCE_STEP;

enum : int32_t {
    MODESETUP_TOURNAMENT_ROWS = 5,
    MODESETUP_FRANCHISE_ROWS = 21,
    MODESETUP_SEASON_ROWS = 15,
    MODESETUP_PLAYOFFS_ROWS = 10,
    MODESETUP_GAME_TYPE_SEASON = 1,
    MODESETUP_GAME_TYPE_PLAYOFFS = 2,
    MODESETUP_GAME_TYPE_FRANCHISE = 6,
    MODESETUP_FRANCHISE_STEPS = 7,
    MODESETUP_SEASON_STEPS = 5,
};

enum : uint32_t {
    MODESETUP_TEXT_START = 0x5A417A15u,
    MODESETUP_TEXT_OFF = 0xDB85985Fu,
    MODESETUP_TEXT_ON = 0xD79CCB59u,
    MODESETUP_TOURNAMENT_MASK = 1u,  // the team kinds a tournament is drawn from
    // Options block offsets of the rows.
    MODESETUP_TOURNAMENT_TEAMS = 0x058,
    MODESETUP_AUTO_SAVE = 0x070,
    MODESETUP_FANTASY_DRAFT = 0x208,
    MODESETUP_QUARTER_LENGTH = 0x0E4,
    MODESETUP_SIM_QUARTER_LENGTH = 0x0E8,
    MODESETUP_USER_TEAM_COUNT = 0x248,
    MODESETUP_SEASON_LENGTH = 0x114,
    MODESETUP_FRANCHISE_ROLES = 0x290,
    MODESETUP_PRESEASON = 0x0F8,
    MODESETUP_CUSTOMIZE_LEAGUE = 0x204,
    MODESETUP_SERIES_LENGTH1 = 0x104,
    MODESETUP_INJURIES = 0x018,
    MODESETUP_COACH_SETTING7 = 0x2CC,
};

// The rows of each screen, in row order.
extern const OPTION_FIELD MODESETUP_TOURNAMENT[MODESETUP_TOURNAMENT_ROWS];
extern const OPTION_FIELD MODESETUP_FRANCHISE[MODESETUP_FRANCHISE_ROWS];
extern const OPTION_FIELD MODESETUP_SEASON[MODESETUP_SEASON_ROWS];
extern const OPTION_FIELD MODESETUP_PLAYOFFS[MODESETUP_PLAYOFFS_ROWS];
// The start sequences, each ended by an empty step.
extern const MENU_SEQUENCE_STEP MODESETUP_FRANCHISE_SEQUENCE[MODESETUP_FRANCHISE_STEPS + 1];
extern const MENU_SEQUENCE_STEP MODESETUP_SEASON_SEQUENCE[MODESETUP_SEASON_STEPS + 1];

// 1 while the settings kept aside on entering wait to be put back.
int32_t ModeSetup_IsStashed();
// The franchise start's roles step: the roles option on and a user team's roles still incomplete.
int32_t ModeSetup_RolesWanted(MENU_CONTROLLER* controller);

void ModeSetup_TournamentEnter(MENU_CONTROLLER* controller);
void ModeSetup_FranchiseEnter(MENU_CONTROLLER* controller);
void ModeSetup_SeasonEnter(MENU_CONTROLLER* controller);
void ModeSetup_PlayoffsEnter(MENU_CONTROLLER* controller);
void ModeSetup_TournamentExit(MENU_CONTROLLER* controller);
void ModeSetup_Leave(MENU_CONTROLLER* controller);
void ModeSetup_TournamentStart(MENU_CONTROLLER* controller);
void ModeSetup_FranchiseStart(MENU_CONTROLLER* controller);
void ModeSetup_SeasonStart(MENU_CONTROLLER* controller);
void ModeSetup_PlayoffsStart(MENU_CONTROLLER* controller);

extern const MENU_DEFINITION GameModeMenu_TournamentMenu;
extern const MENU_DEFINITION GameModeMenu_FranchiseMenu;
extern const MENU_DEFINITION GameModeMenu_Season;
extern const MENU_DEFINITION GameModeMenu_PlayoffsMenu;
