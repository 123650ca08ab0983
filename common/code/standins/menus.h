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

// ---- The menu engine's text boxes (TEXT_BOX) and its shared text box, text and item draw ----
struct MATRIX4;

struct TEXT_BOX {
    float position[4];
    int16_t clip[4];        // left, right, top, bottom
    const MATRIX4* matrix;  // the auxiliary matrix, or null
    uint32_t colour;
    int32_t lineMode;       // 0-7
    int32_t modeWord2;
    int32_t shadowMode;     // 0-4
    float shadowOffset[4];
    uint32_t shadowColour;
    uint32_t fontId;
    float width;
};

// Each records its call and sets the field it names.
void TextBox_Init(TEXT_BOX* box);
void TextBox_SetColour(TEXT_BOX* box, uint32_t colour);
void TextBox_SetAux(TEXT_BOX* box, const MATRIX4* matrix);
void TextBox_SetFont(TEXT_BOX* box, uint32_t fontId);
void TextBox_SetMaxLines(TEXT_BOX* box, int32_t lineMode);
void TextBox_SetModeWord2(TEXT_BOX* box, int32_t mode);
void TextBox_SetPosition(TEXT_BOX* box, float x, float y, float z);
// A text box for a font and width: records, then the box holds the font and width.
void TextBox_InitForFont(TEXT_BOX* box, uint32_t fontId, float width);
// The menu engine's one shared text box, shared text and shared matrix (plain storage).
TEXT_BOX* Menu_GetSharedTextBox();
TEXT_HANDLE* Menu_GetSharedText();
MATRIX4* Menu_GetSharedMatrix();
// The engine's draw of a text item through the shared box and text: records (item, shared text).
void Menu_DrawTextItem(void* item);
