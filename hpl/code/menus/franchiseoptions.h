// The franchise and season option screens: rows over words of the game settings' options block
// (trade override, computer trades, morale effects, season fatigue, the played and the simulated
// quarter lengths, computer signings). While a screen is open it holds back the user slots' save
// requests and raises them again on leaving, with the settings' own request when a value changed.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// The options-block words the rows edit.
enum : uint32_t {
    FRANCHISE_OPTION_QUARTER_LENGTH = 0xE4,      // minutes 1..12
    FRANCHISE_OPTION_SIM_QUARTER_LENGTH = 0xE8,  // minutes 1..12
    FRANCHISE_OPTION_COMPUTER_TRADES = 0x210,
    FRANCHISE_OPTION_COMPUTER_SIGNINGS = 0x218,
    FRANCHISE_OPTION_TRADE_OVERRIDE = 0x24C,
    FRANCHISE_OPTION_MORALE = 0x290,
    FRANCHISE_OPTION_SEASON_FATIGUE = 0x2A4,
};

enum : int32_t {
    FRANCHISE_OPTIONS_ROWS = 6,
    SEASON_OPTIONS_ROWS = 4,
    OPTIONS_SLOT_WORDS = 8,
    OPTIONS_SAVE_WORD = 4,  // the user-slot word a change raises
    OPTIONS_QUARTER_MINUTES = 12,
};

// Row labels.
enum : uint32_t {
    OPTIONS_TEXT_TRADE_OVERRIDE = 0x3D7A1001u,
    OPTIONS_TEXT_COMPUTER_TRADES = 0x3D7A1003u,
    OPTIONS_TEXT_MORALE = 0x3D7A1005u,
    OPTIONS_TEXT_SEASON_FATIGUE = 0x3D7A1007u,
    OPTIONS_TEXT_QUARTER_LENGTH = 0x3D7A1009u,
    OPTIONS_TEXT_SIM_QUARTER_LENGTH = 0x3D7A100Bu,
    OPTIONS_TEXT_COMPUTER_SIGNINGS = 0x3D7A100Du,
};

struct OPTIONS_SCREEN_STATE {
    int32_t changed;
    uint8_t held[OPTIONS_SLOT_WORDS];  // the user-slot words that were set when the screen opened
};

// Event 1: the set user-slot words are cleared and kept; a word that was set counts as a change.
void Options_OnOpen(MENU_CONTROLLER* menu);
// Events 12, 13, 21 and 22: a value was stepped.
void Options_MarkChanged(MENU_CONTROLLER* menu);
// Event 2: the kept words are set again, and word 4 when something changed.
void Options_OnExit(MENU_CONTROLLER* menu);
const OPTIONS_SCREEN_STATE* Options_GetState();

// A quarter-length row's step: 1..12 with wrap.
int32_t Options_StepMinutes(int32_t minutes, int32_t up);

extern const MENU_DEFINITION FranchiseMenu_FranchiseOptions;
extern const MENU_DEFINITION FranchiseMenu_SeasonOptions;
