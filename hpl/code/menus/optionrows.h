// The option rows of the coaching and controller screens: one value 0..maximum a row, read and
// written through the row's own functions and shown through its table of texts. Right past the
// maximum gives 0 and left below 0 gives the maximum; a toggle row flips 0 <-> 1.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"

struct OPTION_ROW {
    int32_t (*get)();
    void (*set)(int32_t value);
    int32_t maximum;
    const uint32_t* texts;  // maximum + 1 text ids
    int32_t specialEventCheck;  // disabled in the special-event game types 7 and 8
    void (*changed)();          // run after every change; may be null
};

// Kinds the rows use: the engine's on/off toggle and its value list.
enum : int32_t {
    OPTION_ROW_TOGGLE = 6,
    OPTION_ROW_LIST = 8,
};

// The entry that runs the row; its first value word points at the row, which must outlive it.
MENU_ENTRY OptionRow_Entry(int32_t kind, TEXT_HANDLE* label, const OPTION_ROW* row);
int32_t OptionRow_Step(int32_t value, int32_t maximum, int32_t up);
// The value column's width for the entry's row in a font: the widest of its value texts, so the
// column fits every value; 0 for an entry that runs no row.
float OptionRow_ValueWidth(const MENU_ENTRY_STATE* state, uint32_t fontId);
// 1 in game types 7 and 8.
int32_t OptionRow_IsSpecialEvent();
