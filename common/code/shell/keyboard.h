// The on-screen keyboard engine: a grid of 67 keys with their characters in four states (plain,
// shifted, and the alternate layer of each), moving between keys, typing into the menu's edit
// buffer at a cursor with caps, shift and the alternate layer, twelve phrase keys, a list of
// suggestions, the visible window of a long text and masked entries. The text-entry menus open
// it, run its per-frame handler and draw its layout.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

class ZQSTRINGBUFFER;
class ZQTEXT2;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;

enum : int32_t {
    KEYBOARD_KEYS = 67,
    KEYBOARD_KEY_CANCEL = 0,
    KEYBOARD_KEY_DELETE = 14,
    KEYBOARD_KEY_ALT = 15,
    KEYBOARD_KEY_ENTER = 28,
    KEYBOARD_KEY_CAPS = 29,
    KEYBOARD_KEY_SHIFT = 41,
    KEYBOARD_KEY_SPACE = 52,
    KEYBOARD_KEY_PHRASE_FIRST = 53,
    KEYBOARD_KEY_PHRASE_LAST = 64,
    KEYBOARD_KEY_NONE = 65,
    KEYBOARD_SUGGESTIONS_VISIBLE = 8,

    KEYBOARD_PRESS_SHIFTED = 0x1,
    KEYBOARD_PRESS_ALTERNATE = 0x2,

    KEYBOARD_SLOTS = 14,  // the input slots that may act

    KEYBOARD_GO_ON = 0,
    KEYBOARD_ENTER = 1,
    KEYBOARD_CANCEL = 2,
};

enum KEYBOARD_STATE_INDEX : int32_t {
    KEYBOARD_SHIFTED = 0,
    KEYBOARD_SHIFTED_ALT = 1,
    KEYBOARD_PLAIN = 2,
    KEYBOARD_PLAIN_ALT = 3,
};

// The keyboard screen's layout items, by name: the text field (its element time 0 with a
// suggestion list, 0.66667 with the text field, else 1), the key grid (its text items' role is
// the key index), the phrase panel and the suggestion list. The key grid, the phrase panel and the
// suggestion list are the items that move.
#define KEYBOARD_ITEM_TEXT_FIELD "osk_textfield"
#define KEYBOARD_ITEM_KEYS "osk_keys"
#define KEYBOARD_ITEM_PHRASES "osk_phrases"
#define KEYBOARD_ITEM_SUGGESTIONS "osk_suggestions"
// The key grid's field that shows the entry's title over the keys.
#define KEYBOARD_TITLE_FIELD u"osk_title"

struct KEYBOARD_KEY {
    int32_t up, down, left, right;
    int32_t pressed;  // latch of toggle keys and the highlight
    const char16_t* characters[4];  // shifted, shifted alternate, plain, plain alternate
    uint32_t labels[4];
};

// Buffer number (0-11) of a phrase key, or null.
typedef ZQSTRINGBUFFER* (*KEYBOARD_PHRASE_PROVIDER)(int32_t index);

struct KEYBOARD {
    int32_t open;
    int32_t mode;  // 1 and 2 own the suggestion buffers
    ZQSTRINGBUFFER* edit;
    int32_t cursor;
    int32_t windowFirst;
    int32_t windowLast;
    const char16_t* allowed;  // zero-terminated, or null for every character
    int32_t masked;
    int32_t selected;
    int32_t shiftController;  // the controller whose button set shift, -1 none
    ZQSTRINGBUFFER** suggestions;
    int32_t suggestionCount;
    int32_t suggestionSelected;
    int32_t suggestionFirst;
    int32_t listActive;
    int32_t phraseEnabled;
    KEYBOARD_PHRASE_PROVIDER provider;
    int32_t phraseShown;
    int32_t sliding;
    int32_t slideDirection;
    float slide;  // 0 to 0.5 seconds
    int32_t textFieldVisible;
    float blink;
    float fieldScroll;  // the text field's scroll timer, seconds
    float dt;
    int32_t controller;
    int32_t pendingExit;
    LAYOUT_INSTANCE* layout;  // the keyboard screen's layout instance
    float itemOffset;  // how far the movable items were shifted down
    int32_t axisLatch[KEYBOARD_SLOTS];  // the scroll axis' side at the last frame, per slot
    // The text the entry opened with is a proposal, shown marked: the first character typed
    // replaces it whole; delete, a cursor move or a pick makes it ordinary text to edit.
    int32_t proposal;
    TEXT_HANDLE title;  // what the entry asks for, shown over the keys; 0 for none
};

const KEYBOARD_KEY* Keyboard_GetKey(int32_t index);  // null above 66
KEYBOARD* Keyboard_GetState();
// The menu's side of an open: its edit buffer, the allowed characters, masking, the phrase
// provider and the suggestion list (buffers from the game heap, freed by Keyboard_Finish).
void Keyboard_SetEditBuffer(ZQSTRINGBUFFER* buffer);
void Keyboard_SetAllowed(const char16_t* allowed);
void Keyboard_SetMasked(int32_t masked);
void Keyboard_SetPhraseProvider(KEYBOARD_PHRASE_PROVIDER provider);
void Keyboard_SetSuggestions(int32_t mode, ZQSTRINGBUFFER** buffers, int32_t count);
// Shown unless the menu hides it for an open; back to shown after Keyboard_Finish.
void Keyboard_SetTextFieldVisible(int32_t visible);
// The title over the keys for this open (a copy is kept; 0 clears it).
void Keyboard_SetTitle(TEXT_HANDLE title);
// Moves the layout's movable items down by the offset (up when negative) and adds it to the stored
// offset, which Keyboard_Finish takes back.
void Keyboard_ShiftItems(float offset);

void Keyboard_Open(int32_t controller);
void Keyboard_Close();
int32_t Keyboard_Finish();
int32_t Keyboard_Update(MENU_CONTROLLER* screen, float dt);
void Keyboard_UpdateWindow();
void Keyboard_InsertChar(char16_t ch);
void Keyboard_PressKey(int32_t flags, int32_t controller, int32_t key);
int32_t Keyboard_KeyAction(int32_t key, int32_t controller, MENU_CONTROLLER* screen, int32_t flags);
int32_t Keyboard_PhraseAction(int32_t controller, MENU_CONTROLLER* screen, int32_t key);
void Keyboard_PickSuggestion(int32_t key);
int32_t Keyboard_IsAllowed(char16_t ch);
void Keyboard_SlidePanel();
int32_t Keyboard_InsertBufferText(ZQSTRINGBUFFER* buffer, const ZQSTRINGBUFFER* source, int32_t position, int32_t count);
// The character a key types in a state: its text's first character, a backslash escape
// skipped ("\{" types "{"); 0 for none.
char16_t Keyboard_KeyCharacter(int32_t key, int32_t state);
// The label text of a key for the current states, and whether its character is allowed.
TEXT_HANDLE* Keyboard_KeyLabel(TEXT_HANDLE* out, int32_t key, uint32_t* colour);
// The text name of a key's field in the keys element of the keyboard layout ("osk_key_NN").
uint32_t Keyboard_KeyFieldName(int32_t key);
// The name list beside the keys: the field of row 0..7 ("osk_name_0" ..) and the material of its
// highlight ("kb_highlight1" .., at least 14 characters), and the text colour of the selected row
// while the list has the focus.
uint32_t Keyboard_ListLineName(int32_t row);
void Keyboard_ListHighlightName(char16_t* out, int32_t row);
constexpr uint32_t KEYBOARD_LIST_SELECTED_COLOUR = 0xFF101010u;
// The keys element's materials of a key's marks: the mark under the cursor ("osk_mark_NN") and,
// for the alternate, caps and shift keys, the latch shown while the key is on ("osk_latch_NN").
#define KEYBOARD_MARK_PREFIX u"osk_mark_"
#define KEYBOARD_LATCH_PREFIX u"osk_latch_"
enum : int32_t { KEYBOARD_MARK_NAME_CHARS = 16 };
void Keyboard_MarkName(char16_t* out, const char16_t* prefix, int32_t key);
// 1 for the key under the cursor while the keyboard is open and the keys have the focus.
int32_t Keyboard_IsKeyMarked(int32_t key);
// The text field's layout callback: gives the window's text (masked when set) for the layout item
// (empty when the field is not shown) and, given the text object that prints it (placed, with its
// font and alignment), draws the blinking cursor and the proposal's mark where that text stands.
void Keyboard_DrawTextField(TEXT_HANDLE* text, ZQTEXT2* frame = nullptr);

int32_t Keyboard_IsCapsDifferentFromShift();
int32_t Keyboard_IsAlternate();
int32_t Keyboard_IsCaps();
int32_t Keyboard_GetCursor();
