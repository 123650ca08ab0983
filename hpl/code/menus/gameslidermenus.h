// The game slider screens: the per-side gameplay tuning of the slider table, one group of rows at
// a time (offense, defense, attributes, tendencies) on the main screen or on a group's own screen,
// for the side the table has selected. Rating rows run -55..55 by 1, rate rows -1..1 by 0.02 and
// tendency rows -99..99 by 1; a front-end change asks for the sliders' save on leaving.
#pragma once

#include <cstdint>

#include "hpl/code/menus/optionfields.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    GAMESLIDER_GROUPS = 4,
    GAMESLIDER_OFFENSE_ROWS = 7,
    GAMESLIDER_DEFENSE_ROWS = 2,
    GAMESLIDER_ATTRIBUTE_ROWS = 19,
    GAMESLIDER_TENDENCY_ROWS = 16,
    GAMESLIDER_SAVE_WORD = 6,  // the user-slot state word that asks for the sliders' save
};

enum : uint32_t {
    GAMESLIDER_TEXT_LABEL0 = 0x47534C00u,  // + 2 * slot + 1
    GAMESLIDER_TEXT_GROUP0 = 0x47534D01u,  // + 2 * group
    GAMESLIDER_TEXT_USER_SIDE = 0x47534E01u,
    GAMESLIDER_TEXT_CPU_SIDE = 0x47534E03u,
    GAMESLIDER_TEXT_HOME_SIDE = 0x47534E05u,
    GAMESLIDER_TEXT_AWAY_SIDE = 0x47534E07u,
    GAMESLIDER_TEXT_CAPTION = 0x47534E09u,
};
constexpr uint32_t GameSlider_Label(int32_t slot) { return GAMESLIDER_TEXT_LABEL0 + 2u * static_cast<uint32_t>(slot) + 1u; }

extern const OPTION_FIELD GAMESLIDER_OFFENSE[GAMESLIDER_OFFENSE_ROWS];
extern const OPTION_FIELD GAMESLIDER_DEFENSE[GAMESLIDER_DEFENSE_ROWS];
extern const OPTION_FIELD GAMESLIDER_ATTRIBUTES[GAMESLIDER_ATTRIBUTE_ROWS];
extern const OPTION_FIELD GAMESLIDER_TENDENCIES[GAMESLIDER_TENDENCY_ROWS];

struct GAMESLIDER_STATE {
    int32_t group;    // 0 offense, 1 defense, 2 attributes, 3 tendencies
    int32_t side;     // the table's side shown
    int32_t changed;  // a front-end change waits for the save request
};
const GAMESLIDER_STATE* GameSliders_GetState();

// The side a screen opens on: in a game with both teams played by people, the pad's own side.
void GameSliders_SetupSide(MENU_CONTROLLER* controller);
// The next (1) or previous (-1) group, round the four.
void GameSliders_StepGroup(MENU_CONTROLLER* controller, int32_t by);
void GameSliders_SwitchSide(MENU_CONTROLLER* controller);
// The title of the side shown: the user's or the computer's with one team (or none) played by
// people, home or away otherwise.
uint32_t GameSliders_SideTitle();
// Save tracking on word 6: entering takes over a waiting request, a pad's step outside a game
// marks a change, leaving with auto-save on asks for the save.
void GameSliders_TrackingStart();
void GameSliders_NoteChange();
void GameSliders_TrackingEnd();
const MENU_DEFINITION* GameSliders_GetSetupMenu();
// The definition the main screen runs as: its rows are the current group's.
const MENU_DEFINITION* GameSliders_GetMainCopy();

extern const MENU_DEFINITION GameSliderMenu_Setup;
extern const MENU_DEFINITION GameSliderMenu_Main;
extern const MENU_DEFINITION GameSliderMenu_Offense;
extern const MENU_DEFINITION GameSliderMenu_Defense;
extern const MENU_DEFINITION GameSliderMenu_Attributes;
extern const MENU_DEFINITION GameSliderMenu_Tendencies;
