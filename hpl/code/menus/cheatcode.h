// Cheat-code entry: a list screen where the user types codes on the on-screen keyboard. A code
// that matches unlocks its cheat, which is then listed; a listed cheat can be removed again, and
// the alternative ball's row switches its on/off state.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    CHEATCODE_MAX_CHARS = 32,  // the longest code; the buffer keeps one more for the terminator
    CHEATCODE_CHARSET_SIZE = 91,
};

enum : uint32_t {
    CHEATTEXT_ENTER_ROW = 0x5A3E0301u,
    CHEATTEXT_ENTER_HELP = 0x5A3E0303u,
    CHEATTEXT_CHEAT_HELP = 0x5A3E0305u,
    CHEATTEXT_ENTER_DESCRIPTION = 0x5A3E0307u,
    CHEATTEXT_DESCRIPTION = 0x5A3E0309u,  // {0}: the cheat's own description
    CHEATTEXT_ON = 0x5A3E030Bu,
    CHEATTEXT_OFF = 0x5A3E030Du,
    CHEATTEXT_UNLOCKED = 0x5A3E030Fu,
    CHEATTEXT_TITLE = 0x5A3E0311u,
    CHEATTEXT_MESSAGE_UNLOCKED = 0x5A3E0313u,  // {0}: the cheat's name
    CHEATTEXT_MESSAGE_ALREADY = 0x5A3E0315u,   // {0}: the cheat's name
    CHEATTEXT_MESSAGE_INVALID = 0x5A3E0317u,
    CHEATTEXT_ASK_REMOVE = 0x5A3E0319u,
};

// The keyboard's characters: digits, capitals, small letters, 28 signs and the space.
extern const char16_t CHEATCODE_CHARSET[CHEATCODE_CHARSET_SIZE + 1];

extern const MENU_DEFINITION CheatCodeMenu;

struct CHEATCODE_STATE {
    int32_t remembered;  // user-slot state word 0 is set again when the screen closes
    int32_t row;
};
const CHEATCODE_STATE* CheatCode_GetState();
void CheatCode_Reset();

// Rows: the enter-code row, then the unlocked cheats in table order.
int32_t CheatCode_RowCount();
// The cheat of row r > 0 (-1 for row 0 or past the list).
int32_t CheatCode_NthUnlocked(int32_t row);
void CheatCode_Open(MENU_CONTROLLER* controller);
void CheatCode_Close(MENU_CONTROLLER* controller);
// Row 0: the keyboard; the typed text is then tested as a code.
void CheatCode_Enter(MENU_CONTROLLER* controller);
// A typed code (cut to 32 characters): the first cheat it matches is unlocked or reported as
// unlocked already; an empty text shows nothing. The result is a CHEAT_ENTER_RESULT.
int32_t CheatCode_Submit(MENU_CONTROLLER* controller, const char16_t* typed);
void CheatCode_Remove(MENU_CONTROLLER* controller);
void CheatCode_Toggle(MENU_CONTROLLER* controller);
void CheatCode_Click(MENU_CONTROLLER* controller);
void CheatCode_MoveRow(int32_t step);
// The columns of a row: the name and the state.
TEXT_HANDLE* CheatCode_NameText(TEXT_HANDLE* out, int32_t row);
TEXT_HANDLE* CheatCode_StateText(TEXT_HANDLE* out, int32_t row);
