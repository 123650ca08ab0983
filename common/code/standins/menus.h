// Stand-ins: popups and the user-text filter of the menu engine.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct POPUP_OPTION {
    uint32_t textId;  // 0 ends a table
    int32_t result;
};

typedef int32_t (*POPUP_FRAME_CALLBACK)(void* user);

// Records (title, message, callback). Runs the callback once when one is given, as the first
// frame of the popup would.
int32_t Popup_Show(void* popupSystem, TEXT_HANDLE title, const POPUP_OPTION* options, POPUP_FRAME_CALLBACK callback,
                   int32_t a4, int32_t a5, int32_t a6, TEXT_HANDLE message, void* user, int32_t a9, int32_t a10);
// Records (message, first option's text id, menu context, title) and answers from the script:
// each call takes the next scripted result; with the script used up, the set answer.
int32_t Popup_ShowOptions(void* popupSystem, TEXT_HANDLE message, const POPUP_OPTION* options, int32_t a3,
                          void* menuContext, int32_t a5, int32_t a6, TEXT_HANDLE title);
void PopupStandIn_SetScript(const int32_t* results, uint32_t count);
// Identity; records the string.
void Text_FilterUserString(char16_t* text);
