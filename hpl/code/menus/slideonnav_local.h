// What the pause bars and the front-end bars share: the build of one bar entry and the marks a
// state rule sets.
#pragma once

#include "common/code/menus/menudefinition.h"

// One bar entry: kind 11 runs the action, 12 opens the target bar (its confirm is the leave hook),
// 13 opens the target screen (its confirm is the pre-select check).
inline MENU_ENTRY SlideOnNav_Entry(int32_t kind, TEXT_HANDLE* label, const MENU_DEFINITION* target, MENU_ENTRY_FN state,
                                   MENU_ENTRY_FN action, MENU_ENTRY_FN confirm, MENU_ENTRY_FN open)
{
    MENU_ENTRY e{};
    e.kind = kind;
    e.label = label;
    e.target = target;
    e.action = action;
    e.stateCallback = state;
    e.confirm = confirm;
    e.open = open;
    e.leaf = 1;
    return e;
}

inline int32_t SlideOnNav_Mark(MENU_ENTRY_STATE* state, bool hide, bool grey = false)
{
    if (hide) state->flags |= MENU_ENTRY_HIDDEN;
    if (grey) state->flags |= MENU_ENTRY_DISABLED;
    return 1;
}
