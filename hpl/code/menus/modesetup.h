// The league modes' set-up screens: one options screen a mode, its rows fields of the options
// block. Entering writes the mode's starting values over the player's (the settings as they were
// are kept aside first and put back when he leaves without starting); start asks, then opens the
// mode's league customisation.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY;

enum : int32_t {
    MODESETUP_PLAYOFFS_ROWS = 10,
    MODESETUP_GAME_TYPE_PLAYOFFS = 2,
};

enum : uint32_t {
    MODESETUP_TEXT_START = 0x5A417A15u,
    MODESETUP_TEXT_OFF = 0xDB85985Fu,
    MODESETUP_TEXT_ON = 0xD79CCB59u,
    // Options block offsets of the rows.
    MODESETUP_AUTO_SAVE = 0x070,
    MODESETUP_FANTASY_DRAFT = 0x208,
    MODESETUP_QUARTER_LENGTH = 0x0E4,
    MODESETUP_SIM_QUARTER_LENGTH = 0x0E8,
    MODESETUP_SERIES_LENGTH1 = 0x104,
    MODESETUP_INJURIES = 0x018,
    MODESETUP_COACH_SETTING7 = 0x2CC,
};

// A row's field, range and stepping; rows name their values from a text table.
struct MODESETUP_ROW {
    uint32_t label;
    uint32_t offset;
    int32_t lowest, highest;
    int32_t wraps;           // 0: stops at its ends
    const uint32_t* texts;   // by value minus the lowest; null: the on/off texts
};

// The rows of the playoffs screen, in row order.
extern const MODESETUP_ROW MODESETUP_PLAYOFFS[MODESETUP_PLAYOFFS_ROWS];

int32_t ModeSetup_GetValue(const MODESETUP_ROW* row);
// One step up (1) or down (-1); 1 when the value changed.
int32_t ModeSetup_Step(const MODESETUP_ROW* row, int32_t by);
// 1 while the settings kept aside on entering wait to be put back.
int32_t ModeSetup_IsStashed();

void ModeSetup_PlayoffsEnter(MENU_CONTROLLER* controller);
void ModeSetup_Leave(MENU_CONTROLLER* controller);
void ModeSetup_PlayoffsStart(MENU_CONTROLLER* controller);

extern const MENU_DEFINITION GameModeMenu_PlayoffsMenu;
