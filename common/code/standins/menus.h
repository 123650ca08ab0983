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
// frame of the popup would; answers from the script (below), then the set answer.
int32_t Popup_Show(void* popupSystem, TEXT_HANDLE title, const POPUP_OPTION* options, POPUP_FRAME_CALLBACK callback,
                   int32_t a4, int32_t a5, int32_t a6, TEXT_HANDLE message, void* user, int32_t a9, int32_t a10);
// Records (message, first option's text id, menu context, title) and answers from the script:
// each call takes the next scripted result; with the script used up, the set answer.
int32_t Popup_ShowOptions(void* popupSystem, TEXT_HANDLE message, const POPUP_OPTION* options, int32_t a3,
                          void* menuContext, int32_t a5, int32_t a6, TEXT_HANDLE title);
void PopupStandIn_SetScript(const int32_t* results, uint32_t count);
// Identity; not recorded (see menus.cpp).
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
    int32_t fitMode;  // 2: shrink to fitWidth
    float fitWidth;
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
// Fit settings: records (box, mode) and sets the fields.
void TextBox_SetFit(TEXT_BOX* box, int32_t mode, float width);
// The menu engine's one shared text box, shared text and shared matrix (plain storage).
TEXT_BOX* Menu_GetSharedTextBox();
TEXT_HANDLE* Menu_GetSharedText();
MATRIX4* Menu_GetSharedMatrix();
// The engine's draw of a text item through the shared box and text: records (item, shared text).
void Menu_DrawTextItem(void* item);

// What the shell's init sequence and frame loop call.
struct MENU_CONTROLLER;
struct MENU_REQUIREMENT_HANDLER;
struct POPUP_DIALOG;

// Asked before a menu is left; 1 lets the navigation go on.
typedef int32_t (*MENU_BACK_HOOK)();

int32_t Menu_CreateController(const char* rootMenu, uint32_t ownerHash);
MENU_CONTROLLER* Menu_GetControllerById(int32_t id);
int32_t Menu_GetControllerId(MENU_CONTROLLER* controller);
void Menu_SetMainControllerFlag(MENU_CONTROLLER* controller, int32_t flag);
void Menu_UpdateController(int32_t id, float dt);
void Menu_DrawController(int32_t id);
int32_t Menu_HasPopup(MENU_CONTROLLER* controller);
float Menu_GetFrameTime(MENU_CONTROLLER* controller);
void MenuCore_Init();
void MenuCore_Hook();
void MenuPopups_Init();
void MenuWidgets_Init();
void GuiEvent_Init();
void GuiHighlight_Update(float dt);
void Osk_Init();
void Osk_Update(float dt);
void Osk_Draw();
void DisplayEvent_Dispatch();
void FrontEndGraphics_Init();
void FrontEnd_LoadSyncArchives();
void FrontEnd_LoadArchive();
void MenuNav_SetBackHookA(MENU_BACK_HOOK hook);
void MenuNav_SetBackHookB(MENU_BACK_HOOK hook);
int32_t MenuRequirement_Register(int32_t id, MENU_REQUIREMENT_HANDLER* handler);
void Fsm_RegisterHandler();
void MarkScene_RegisterHandler();
void Manual_RegisterHandler();
void Layout_RegisterHandlers();

// ---- Layouts: a bound instance with material enable words and one element callback ----
typedef void (*LAYOUT_ELEMENT_CALLBACK)(float clock, void* user);

struct LAYOUT_MATERIAL_BINDING {
    const char* material;
    uint32_t enableWord;
};

struct LAYOUT_BINDING_TABLE {
    const LAYOUT_MATERIAL_BINDING* materials;
    int32_t materialCount;
    LAYOUT_ELEMENT_CALLBACK element;  // given the layout's clock in seconds
    void* user;
};

// The drawing state a layout is advanced and drawn with.
struct LAYOUT_DRAW_STATE {
    float frameTime;
    MENU_CONTROLLER* controller;
};

// Records (layout, table, flag) and answers the set answer as the bound instance (the layout
// itself when none is set); the table is kept for Layout_Update.
void* Layout_Bind(void* layout, const LAYOUT_BINDING_TABLE* table, int32_t flag);
void Layout_Unbind(void* instance);
// Records (instance, frame time) and calls the kept table's element callback with the clock
// the answer "Layout_Clock" holds (a float word).
void Layout_Update(void* instance, const LAYOUT_DRAW_STATE* state);
void Layout_Draw(void* instance, const LAYOUT_DRAW_STATE* state);
// 1 once the layout (or a nested one) reached its end state: the answer a test sets.
int32_t Layout_IsComplete(void* instance);
// The table the last bind kept (tests read its enable words).
const LAYOUT_BINDING_TABLE* LayoutStandIn_GetBinding();
// Records (controller, definition name).
void Menu_GotoRoot(MENU_CONTROLLER* controller, const char* definition);
void KeyColor_RegisterHandler();
void FgControl_RegisterHandler();
void FgSliders_RegisterHandler();
void MenuAsync_RegisterHandler();
void FrameBufferEffect_Init();
void FrameBufferEffect_BeginScene();
void FrameBufferEffect_EndScene();
// 1 while the pause menu's instant replay runs (the answer a test sets).
int32_t InstantReplay_IsActive();

// A list widget of a menu page: its items (record pointers), their count and the cursor row.
struct MENU_PAGE;
struct MENU_LIST {
    void** items;
    int32_t count;
    int32_t cursor;
};
// The page's focused list: the set answer for a page, null for no page.
MENU_LIST* Menu_GetFocusedList(MENU_PAGE* page);
// The list's cursor row.
int32_t MenuList_GetCursor(const MENU_LIST* list);

// ---- Keyboard, messages, cues and notices of the menu engine (the saves and profiles use them) ----
class ZQSTRINGBUFFER;
// One scripted keyboard answer: the result (1 accepted, 2 backed out) and the text the user left
// in the buffer (null: the buffer as it was).
struct TEXTEDIT_ANSWER {
    int32_t result;
    const char16_t* text;
};
// The modal keyboard over a string buffer: records (owner, title) and takes the next scripted
// answer; with the script used up it answers 2 and leaves the buffer.
int32_t TextEdit_Open(MENU_CONTROLLER* owner, int32_t a1, ZQSTRINGBUFFER* buffer, int32_t a3, int32_t a4,
                      TEXT_HANDLE title, const char16_t* characterSet, int32_t a7, int32_t flag);
// The keyboard of the save flows (the same script); its callback is not run.
typedef int32_t (*TEXT_EDIT_CALLBACK)(void* user);
int32_t TEXT_EDIT(MENU_CONTROLLER* owner, ZQSTRINGBUFFER* buffer, int32_t a2, TEXT_HANDLE title,
                  const char16_t* characterSet, TEXT_EDIT_CALLBACK callback, int32_t a6);
// Non-zero while a text entry is open (the answer a test sets).
int32_t TextEdit_GetResult();
void TextEditStandIn_SetScript(const TEXTEDIT_ANSWER* answers, uint32_t count);
// Records (owner, text, pad).
void Popup_ShowMessage(MENU_CONTROLLER* owner, TEXT_HANDLE text, int32_t pad);
// Records the cue's address.
void Menu_PlaySound(const char* cue);
// Records the notice's text.
void NOTICE(TEXT_HANDLE text);
// The autosave display mode word: records, stores and returns the new value.
int32_t Menu_SetAutosaveDisplayMode(int32_t mode);
// Menu stack operations: each records (controller, definition name).
void Menu_Push(MENU_CONTROLLER* controller, const char* definition);
void Menu_Pop(MENU_CONTROLLER* controller);
// 1 when the controller's flow is nested (the answer); the input lock (stored, read back).
int32_t Menu_IsNestedFlow(MENU_CONTROLLER* controller);
int32_t Menu_IsInputLocked(MENU_CONTROLLER* controller);
void Menu_SetInputLock(MENU_CONTROLLER* controller, int32_t locked);
// Text box draw of a text handle with a background colour: records (box, text, background).
void TextBox_DrawHandle(TEXT_BOX* box, TEXT_HANDLE text, uint32_t background);
// The notice popup: open with a text id at a rectangle, change its text, close. Each records.
void MessageBox_OpenNotice(uint32_t textId, int32_t x, int32_t y, int32_t width, int32_t height);
void MessageBox_SetNoticeText(uint32_t textId);
void MessageBox_CloseNotice();
// The confirm button's mask (the answer; 0 unless set).
uint32_t Menu_GetPrimaryButtonMask();
// Text slot N of the top page: records (menu, slot, text).
void Menu_SetPageText(MENU_CONTROLLER* menu, int32_t slot, TEXT_HANDLE text);
// A refresh of the top page's focused list: records.
void MenuList_RefreshFocused(MENU_CONTROLLER* menu);

// The controller's top page (the answer; null unless set).
MENU_PAGE* Menu_GetTop(MENU_CONTROLLER* controller);
// Pushes a page built elsewhere back onto the controller: records (controller, page).
void Menu_PushPage(MENU_CONTROLLER* controller, MENU_PAGE* page);
// Unwinds the stack to its base and replaces it with the definition: records (controller, definition).
void Menu_PopToBaseAndReplace(MENU_CONTROLLER* controller, const char* definition);
// A list's cursor row (records, sets it), bit 1 of its flags (records), its text from a static
// text id (records). Nothing for a null list.
void MenuList_SetCursor(MENU_LIST* list, int32_t row);
void MenuList_SetFlag(MENU_LIST* list, int32_t flag);
void MenuList_SetFocusedText(MENU_LIST* list, uint32_t textId);
// The popup of a popup system: whether one shows (the answer) and its draw (records).
int32_t Popup_IsShowing(void* popupSystem);
void Popup_Draw(void* popupSystem);
