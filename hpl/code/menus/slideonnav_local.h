// What the pause bars and the front-end bars share: the build of one bar entry and the marks a
// state rule sets.
#pragma once

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/popup.h"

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

enum : int32_t { SLIDEONNAV_ANSWER_YES = 2, SLIDEONNAV_ANSWER_NO = 3 };

// A yes/no question that tells a no apart from a cancel: the chosen value, -1 when cancelled.
inline int32_t SlideOnNav_AskYesNoValue(MENU_CONTROLLER* controller, uint32_t textId, uint32_t yesId, uint32_t noId)
{
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const POPUP_OPTION options[] = {{TEXT_HANDLE(yesId), SLIDEONNAV_ANSWER_YES}, {TEXT_HANDLE(noId), SLIDEONNAV_ANSWER_NO}, {TEXT_HANDLE(), 0}};
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(textId), options, nullptr, controller, 1, Menu_GetPad(controller),
                                      nullptr, 0, 0);
    Popup_Release(&popup);
    return answer;
}
