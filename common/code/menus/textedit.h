// Modal text entry on the on-screen keyboard: a screen hands over a string buffer, and the call
// runs its own frames (engine update, input, the caller's menu, drawing) until the user confirms
// (1) or cancels (2). The keyboard core types into the buffer; this module starts and ends the
// edit, the optional list of roster names beside the keys and the key animation.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

class ZQSTRINGBUFFER;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    TEXTEDIT_CONFIRMED = 1,
    TEXTEDIT_CANCELLED = 2,
    TEXTEDIT_LIST_ROWS = 8,
};
constexpr float TEXTEDIT_NAME_LIST_SHIFT = 60.0f;  // the keys move right to make room for the name list

// Asked once a frame; non-zero ends the edit as cancelled.
typedef int32_t (*TEXTEDIT_EXIT_CHECK)(MENU_CONTROLLER* controller, float frameTime);
// A shortcut key's text (index 0 to 11), or null.
typedef ZQSTRINGBUFFER* (*TEXTEDIT_SHORTCUT)(int32_t index);
// The cursor-key edits: direction 0 (left) or 1 (right) to the new cursor position.
typedef int32_t (*TEXTEDIT_CURSOR_MOVE)(int32_t direction);
// Shown the focused shortcut key's text while the shortcut panel is up, else null.
typedef void (*TEXTEDIT_SHORTCUT_PREVIEW)(ZQSTRINGBUFFER* text);

// The pad buttons of the cursor-key edits.
enum : uint32_t {
    TEXTEDIT_BUTTON_CURSOR_LEFT = 0x400000,
    TEXTEDIT_BUTTON_CURSOR_RIGHT = 0x800000,
};

int32_t TextEdit_Open(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                      float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed, int32_t textStyle,
                      int32_t emptyCancels);
// With roster name list 1 or 2 beside the keys (type-ahead or picked from the list).
int32_t TextEdit_OpenNameList1(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                               float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed,
                               int32_t textStyle, int32_t emptyCancels);
int32_t TextEdit_OpenNameList2(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                               float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed,
                               int32_t textStyle, int32_t emptyCancels);
int32_t TextEdit_OpenWithShortcuts(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                   ZQSTRINGBUFFER* buffer, float xOffset, int32_t clear, TEXT_HANDLE title,
                                   const char16_t* allowed, int32_t textStyle, int32_t emptyCancels,
                                   TEXTEDIT_SHORTCUT shortcuts);
// The message bar runs with the keyboard; an empty text always counts as cancelled.
int32_t TextEdit_OpenWithMessageBar(MENU_CONTROLLER* controller, ZQSTRINGBUFFER* buffer, int32_t clear,
                                    TEXT_HANDLE title, const char16_t* allowed, TEXTEDIT_EXIT_CHECK exitCheck,
                                    int32_t textStyle);
// Over a menu that stays on screen without being updated: a temporary controller runs the
// keyboard's menu while the front end's backdrop and menu layouts are drawn behind the keys.
int32_t TextEdit_OpenOverMenu(MENU_CONTROLLER* controller, ZQSTRINGBUFFER* buffer, int32_t clear, TEXT_HANDLE title,
                              const char16_t* allowed, int32_t textStyle, int32_t emptyCancels);
// Editing in place of a text shown elsewhere: no title, no text window, and two pad buttons move
// the cursor through the given function.
int32_t TextEdit_OpenCursorKeys(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                                TEXTEDIT_CURSOR_MOVE cursorMove, float xOffset, int32_t clear,
                                const char16_t* allowed);
int32_t TextEdit_OpenCursorKeysDefault(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                       ZQSTRINGBUFFER* buffer, float xOffset, int32_t clear, const char16_t* allowed);
int32_t TextEdit_OpenCursorKeysShortcuts(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                         ZQSTRINGBUFFER* buffer, TEXTEDIT_CURSOR_MOVE cursorMove, float xOffset,
                                         int32_t clear, const char16_t* allowed, TEXTEDIT_SHORTCUT shortcuts,
                                         TEXTEDIT_SHORTCUT_PREVIEW preview);
int32_t TextEdit_OpenCursorKeysShortcutsDefault(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                                ZQSTRINGBUFFER* buffer, float xOffset, int32_t clear,
                                                const char16_t* allowed, TEXTEDIT_SHORTCUT shortcuts,
                                                TEXTEDIT_SHORTCUT_PREVIEW preview);

// The menu the over-menu edit runs on its temporary controller.
extern const MENU_DEFINITION TextEditMenu;

// 1 while an edit runs (screens and the game's update keep out of its way).
int32_t TextEdit_GetResult();
int32_t TextEdit_GetCursor();
// The edit's start on an open keyboard; 0 when the buffer has no room for a character.
int32_t TextEdit_Begin(ZQSTRINGBUFFER* buffer, TEXT_HANDLE title, int32_t clear, const char16_t* allowed,
                       int32_t textStyle, float xOffset);
// The name list of modes 1 and 2: every used roster name that fits the edited buffer.
void TextEdit_BuildNameList();
// The list's first visible row and, while the keys have the focus, the type-ahead selection:
// the first name at or after the typed text, compared on its length without regard to case.
void TextEdit_UpdateListPosition();
// A key's element time for this frame (0 idle to 1 focused); clears the pressed flag when its
// press flash has run.
float TextEdit_KeyTime(int32_t key, float time, int32_t* pressed);

// The keyboard's part of the frame: the start-up's reset (closed, no latch on), the key animations
// of an open keyboard, and its layout drawn over the frame while it is open.
// No text entry left open (a screen entered over one closes it).
void TextEntry_Reset();
void Osk_Init();
void Osk_Update(float dt);
void Osk_Draw();

// The keyboard screen's layout ("osk_layout" in the front end's package), or null while not loaded.
LAYOUT_INSTANCE* Osk_GetLayoutResource();
