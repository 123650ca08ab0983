/*
 * Lets a player type into a borrowed string buffer from a grid of keys, a physical keyboard, a
 * phrase panel or a name list. Build fills the key table once, and the functions share it and one
 * KEYBOARD state through g_osk. The setters come before Keyboard_Open, which reads what they
 * stored to lay out the screen. Keyboard_Update then takes one frame's input, physical keys before
 * pads, and answers enter or cancel. The layout draws by calling back into the functions listed by
 * Callbacks, which read the same state. Keyboard_Finish ends the session and frees the name list;
 * Keyboard_Close restores the input settings.
 */
#include "common/code/shell/keyboard.h"

#include <cstring>
#include <initializer_list>

#include "common/code/content/contentutil.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textedit.h"
#include "common/code/menus/textbox.h"
#include "common/code/shell/padconfig.h"
#include "common/code/online/inputsync.h"
#include "common/code/txt/gametext.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heapmutex.h"
#include "core/maths.h"
#include "core/strbuf.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "platform/controller.h"
#include "platform/keyboard.h"

namespace {

enum : int32_t { ROWS = 4 };

// The grid's rows of key indices (the layout resource places the keys to match).
constexpr int32_t kRowFirst[ROWS] = {0, 15, 29, 42};
// Both ends are inclusive, so the rows hold 15, 14, 13 and 11 keys. Build takes the length of a
// row from these two tables, and a key outside them is no part of the grid.
constexpr int32_t kRowLast[ROWS] = {14, 28, 41, 52};

// The text of the message that ShowTextLimit formats, with the largest length as its one argument.
constexpr uint32_t kTextLimit = 0x2236A4B1u;
constexpr uint32_t kFieldFont = 0x2E0C8695u;
// Measure multiplies by this scale before a width is compared with kFieldWidth: a run 500 wide in
// the font counts as 350 and fits in 382.
constexpr float kFieldScale = 0.7f;
constexpr float kFieldWidth = 382.0f;
constexpr float kCursorWidth = 2.0f;  // the cursor's bar, a line high, this far after the text
constexpr float kCursorGap = 2.0f;
constexpr uint32_t kProposalColour = 0x80406CC0u;  // the mark under a proposed text
constexpr float kFieldWithList = 0.0f;  // the text field item's element time by what is shown
constexpr float kFieldShown = 0.66667f;
constexpr float kFieldHidden = 1.0f;
constexpr int32_t kScrollAxis = 3;  // the right stick's vertical value scrolls the suggestions
constexpr float kScrollPush = 0.5f;
constexpr char16_t kPhysicalUp = 254, kPhysicalDown = 253;  // the characters the arrow keys type

// The items Keyboard_ShiftItems moves up or down together. The text field is not among them and
// stays where it is.
constexpr const char* kMovableItems[] = {KEYBOARD_ITEM_KEYS, KEYBOARD_ITEM_PHRASES, KEYBOARD_ITEM_SUGGESTIONS};

// The labels of the keys without a character.
struct KEY_FIXED_LABEL {
    int32_t key;
    const char16_t* label;
};
constexpr KEY_FIXED_LABEL kFixedLabels[] = {
    {KEYBOARD_KEY_DELETE, u"Delete"}, {KEYBOARD_KEY_ALT, u"Alt"},     {KEYBOARD_KEY_ENTER, u"Enter"},
    {KEYBOARD_KEY_CAPS, u"Caps"},     {KEYBOARD_KEY_SHIFT, u"Shift"}, {KEYBOARD_KEY_SPACE, u"Space"},
};

// Plain, shifted, plain alternate, shifted alternate, for the character keys.
struct KEY_CHARS {
    int32_t key;
    const char16_t* plain;
    const char16_t* shifted;
    const char16_t* plainAlt;
    const char16_t* shiftedAlt;
};

// A null means the key types nothing in that state: key 49 has an alternate character without
// shift and none with it. Numbers left out of the table, such as 14, 15, 28, 29 and 41, have no
// characters at all. KeyOfCharacter searches the same table the other way, from a typed character
// to its key.
constexpr KEY_CHARS kChars[] = {
    {1, u"1", u"!", nullptr, nullptr},   {2, u"2", u"@", nullptr, nullptr},   {3, u"3", u"#", nullptr, nullptr},
    {4, u"4", u"$", nullptr, nullptr},   {5, u"5", u"%", nullptr, nullptr},   {6, u"6", u"^", nullptr, nullptr},
    {7, u"7", u"&", nullptr, nullptr},   {8, u"8", u"*", nullptr, nullptr},   {9, u"9", u"(", nullptr, nullptr},
    {10, u"0", u")", nullptr, nullptr},  {11, u"-", u"_", u"\u00BF", u"\u00BF"}, {12, u"=", u"+", u"\u00A1", u"\u00A1"},
    {16, u"q", u"Q", u"\u00E2", u"\u00C2"}, {17, u"w", u"W", u"\u00EA", u"\u00CA"}, {18, u"e", u"E", u"\u00EE", u"\u00CE"},
    {19, u"r", u"R", u"\u00F4", u"\u00D4"}, {20, u"t", u"T", u"\u00FB", u"\u00DB"}, {21, u"y", u"Y", u"\u00E4", u"\u00C4"},
    {22, u"u", u"U", u"\u00EB", u"\u00CB"}, {23, u"i", u"I", u"\u00EF", u"\u00CF"}, {24, u"o", u"O", u"\u00F6", u"\u00D6"},
    {25, u"p", u"P", u"\u00FC", u"\u00DC"}, {26, u"[", u"\\{", u"\u00E7", u"\u00C7"}, {27, u"]", u"\\}", u"\u00E5", u"\u00C5"},
    {30, u"a", u"A", u"\u00E0", u"\u00C0"}, {31, u"s", u"S", u"\u00E8", u"\u00C8"}, {32, u"d", u"D", u"\u00EC", u"\u00CC"},
    {33, u"f", u"F", u"\u00F2", u"\u00D2"}, {34, u"g", u"G", u"\u00F9", u"\u00D9"}, {35, u"h", u"H", u"\u00E3", u"\u00C3"},
    {36, u"j", u"J", u"\u00F1", u"\u00D1"}, {37, u"k", u"K", u"\u00F5", u"\u00D5"}, {38, u"l", u"L", nullptr, nullptr},
    {39, u";", u":", nullptr, nullptr},  {40, u"'", u"\"", nullptr, nullptr},
    {42, u"z", u"Z", u"\u00E1", u"\u00C1"}, {43, u"x", u"X", u"\u00E9", u"\u00C9"}, {44, u"c", u"C", u"\u00ED", u"\u00CD"},
    {45, u"v", u"V", u"\u00F3", u"\u00D3"}, {46, u"b", u"B", u"\u00FA", u"\u00DA"}, {47, u"n", u"N", u"\u00FD", u"\u00DD"},
    {48, u"m", u"M", u"\u00DF", u"\u00DF"}, {49, u",", u"<", u"\u00B0", nullptr}, {50, u".", u">", nullptr, nullptr},
    {51, u"/", u"?", nullptr, nullptr},  {52, u" ", u" ", u" ", u" "},
};

// The single keyboard of the program. It has static storage, so built starts at 0 and the first
// call of Build sees that the keys are still to be filled.
struct KEYBOARD_MODULE {
    KEYBOARD_KEY keys[KEYBOARD_KEYS];
    KEYBOARD state;
    int32_t built;
    // As long as the work buffers of Keyboard_UpdateWindow and Keyboard_DrawTextField: 511
    // characters and the terminator. The three sizes have to change together.
    char16_t fieldText[512];  // the text field's shown window, which the layout item takes
    int32_t savedKeyboardMode;  // the controllers' keyboard mode before the open
};

KEYBOARD_MODULE g_osk;

// The row a key lies in, or -1 for a key outside the grid, which Build then links as a phrase key
// or leaves linked to itself.
int32_t RowOf(int32_t key) {
    for (int32_t r = 0; r < ROWS; ++r) {
        if (key >= kRowFirst[r] && key <= kRowLast[r]) return r;
    }
    return -1;
}

// The keys of the grid that type nothing and have no label.
bool Blank(int32_t key) { return key == 0 || key == 13; }

// Works out each key's four neighbours and its characters once. Links are computed from the row
// tables, so a change to a row's ends needs no other table changed here, only a layout that
// matches.
void Build() {
    if (g_osk.built) return;
    for (int32_t k = 0; k < KEYBOARD_KEYS; ++k) {
        KEYBOARD_KEY& key = g_osk.keys[k];
        // The four links start as the key itself, so a key that is neither in the grid nor on the
        // phrase panel stays put when a direction is pressed.
        key = KEYBOARD_KEY{k, k, k, k, 0, {nullptr, nullptr, nullptr, nullptr}, {0, 0, 0, 0}};
        const int32_t r = RowOf(k);
        if (r >= 0) {
            const int32_t length = kRowLast[r] - kRowFirst[r] + 1, column = k - kRowFirst[r];
            // Adding the length before the remainder keeps the column from going negative. From
            // key 15, column 0 of a row of 14, left gives 15 + (0 + 13) % 14 = 28, the far end of
            // the same row.
            key.left = kRowFirst[r] + (column + length - 1) % length;
            key.right = kRowFirst[r] + (column + 1) % length;
            for (int32_t step : {-1, 1}) {
                // Rows wrap as well: up from row 0 is (0 - 1 + 4) % 4 = 3, and down from row 3 is
                // row 0.
                const int32_t other = (r + step + ROWS) % ROWS;
                const int32_t otherLength = kRowLast[other] - kRowFirst[other] + 1;
                // Rows differ in length, so the column is cut to the other row's last one. Down
                // from key 14, column 14, gives 15 + 13 = 28. Going up from key 28, column 13,
                // meets blank key 13 and moves on to 14.
                const int32_t target = kRowFirst[other] + (column < otherLength ? column : otherLength - 1);
                (step < 0 ? key.up : key.down) = Blank(target) ? target + 1 : target;
            }
            // The blank keys of the top row are passed over.
            if (Blank(key.left)) key.left = kRowFirst[r] + (key.left - kRowFirst[r] + length - 1) % length;
            // One step more is enough because no two blank keys are neighbours, even around the
            // end of the row. Right of 12 is 13, so it becomes 14; right of 14 wraps to 0, so it
            // becomes 1.
            if (Blank(key.right)) key.right = kRowFirst[r] + (key.right - kRowFirst[r] + 1) % length;
        } else if (k >= KEYBOARD_KEY_PHRASE_FIRST && k <= KEYBOARD_KEY_PHRASE_LAST) {
            // Three rows by four columns, filled a column at a time, wrapping each way.
            const int32_t i = k - KEYBOARD_KEY_PHRASE_FIRST, row = i % 3, column = i / 3;
            // Numbers run down a column first, so a column step is 3 and a row step is 1. The
            // added 4 and 3 let the callers pass -1: left of the first phrase is column 3, row 0,
            // which is phrase 9 counted from 0.
            auto at = [](int32_t rr, int32_t cc) { return KEYBOARD_KEY_PHRASE_FIRST + ((cc + 4) % 4) * 3 + (rr + 3) % 3; };
            key.left = at(row, column - 1);
            key.right = at(row, column + 1);
            key.up = at(row - 1, column);
            key.down = at(row + 1, column);
        }
    }
    // This has to follow the loop above, which sets each whole key record and would wipe the
    // characters.
    for (const KEY_CHARS& c : kChars) {
        KEYBOARD_KEY& key = g_osk.keys[c.key];
        key.characters[KEYBOARD_SHIFTED] = c.shifted;
        key.characters[KEYBOARD_SHIFTED_ALT] = c.shiftedAlt;
        key.characters[KEYBOARD_PLAIN] = c.plain;
        key.characters[KEYBOARD_PLAIN_ALT] = c.plainAlt;
    }
    g_osk.state.textFieldVisible = 1;
    // -1 means no controller holds shift through its button. A plain 0 would name the controller
    // in slot 0.
    g_osk.state.shiftController = -1;
    g_osk.built = 1;
}

// The way to the state that cannot come before Build: whichever public call is first, the keys and
// the starting values are there.
KEYBOARD& K() {
    Build();
    return g_osk.state;
}

int32_t Capacity(const ZQSTRINGBUFFER* b) { return b != nullptr ? b->capacity : 0; }
int32_t Length(const ZQSTRINGBUFFER* b) { return b != nullptr ? b->length : 0; }

// Says how many characters the buffer takes. Typed characters still waiting are dropped first, so
// that a run of them on a full buffer does not raise the message again for each one.
void ShowTextLimit(int32_t maximum) {
    Keyboard_FlushEvents();
    const uint32_t limit = static_cast<uint32_t>(maximum);
    TEXT_HANDLE format = kTextLimit, message = 0;
    // limit is handed over by address, so it has to outlive the formatting call. The message
    // handle is released here once the popup has been given it.
    TEXT_ARGLIST<1> args = {{0, 1}, {{&limit, TextArg_UInt}}};
    TextHandle_MakeFormatted(&message, &format, args);
    Popup_ShowMessage(nullptr, message, -1);
    TextHandle_Release(&message);
}

// The width of n characters in the field's font at the field's scale. Keyboard_UpdateWindow uses
// it to choose what to show; the drawing measures again with the frame's own font.
float Measure(const char16_t* chars, int32_t n) {
    GAMETEXT text;
    GameText_SetFontStyle(&text, kFieldFont);
    int32_t spaces = 0;
    return TextLayout_Measure(&text, chars, n, &spaces) * kFieldScale;
}

// For these three keys pressed is a latch that Keyboard_KeyAction flips, not a sign of a finger on
// the key. Labels and typing both read the state from here.
bool CapsOn() { return g_osk.keys[KEYBOARD_KEY_CAPS].pressed != 0; }
bool ShiftOn() { return g_osk.keys[KEYBOARD_KEY_SHIFT].pressed != 0; }
bool AltOn() { return g_osk.keys[KEYBOARD_KEY_ALT].pressed != 0; }

uint32_t ItemHash(const char* name) { return Hash_Narrow(name); }

// The layout's text callbacks: the text field, and each key's label and colour (the key index
// is the entry's user word).
void FieldText(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    // The draw record goes through GAMETEXT before it becomes a ZQTEXT2, because a cast straight
    // from void* would not adjust the pointer between the two types. A null record stays null, and
    // the drawing then skips the cursor.
    Keyboard_DrawTextField(call->text, static_cast<ZQTEXT2*>(static_cast<GAMETEXT*>(call->drawRecord)));
}

void TitleText(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    TextHandle_Assign(call->text, &K().title, 1);
}

void KeyText(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    uint32_t colour = 0xFFFFFFFFu;
    Keyboard_KeyLabel(call->text, static_cast<int32_t>(call->user.word), &colour);
    if (call->style != nullptr) TextBox_SetColour(call->style, colour);
    // The field's own text takes the colour: the style is only where the layout starts from.
    if (call->drawRecord != nullptr) static_cast<GAMETEXT*>(call->drawRecord)->colour = colour;
}

// The key under the cursor shows its mark, and a toggle key that is on its latch.
void KeyMark(void* arguments) {
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* material = static_cast<MATERIAL*>(call->object);
    if (material == nullptr) return;
    // A mark is hidden by an empty layer mask and shown by a full one; the material itself stays
    // in the layout.
    material->layerMask = Keyboard_IsKeyMarked(static_cast<int32_t>(call->user.word)) ? 0xFFFFFFFFu : 0u;
}

void KeyLatch(void* arguments) {
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* material = static_cast<MATERIAL*>(call->object);
    const KEYBOARD_KEY* key = Keyboard_GetKey(static_cast<int32_t>(call->user.word));
    if (material == nullptr || key == nullptr) return;
    // Keyboard_Finish leaves the latches as they are, so the test of open is what hides them once
    // the keyboard is closed.
    material->layerMask = K().open && key->pressed ? 0xFFFFFFFFu : 0u;
}

constexpr int32_t kLatchKeys[] = {KEYBOARD_KEY_ALT, KEYBOARD_KEY_CAPS, KEYBOARD_KEY_SHIFT};

// Whether there is a name list to draw, which differs from listActive: after a pick the list loses
// the input but its rows are still filled until Keyboard_Finish.
bool NameListShown() {
    const KEYBOARD& k = K();
    return (k.mode == 1 || k.mode == 2) && k.suggestions != nullptr;
}

// The name list keeps its position once a frame, before its rows read it.
void NameListPanel(void*) {
    if (NameListShown()) TextEdit_UpdateListPosition();
}

// Row r of the name list shows entry (first visible + r); while the list has the focus the
// selected entry's row is dark on its highlight.
void NameListLine(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (!NameListShown()) return;
    const KEYBOARD& k = K();
    // The row number comes from the entry's user word. With the list scrolled to 3, row 2 shows
    // suggestion 5; a row past the last suggestion returns before its text is set.
    const int32_t index = k.suggestionFirst + static_cast<int32_t>(call->user.word);
    if (index < 0 || index >= k.suggestionCount || k.suggestions[index] == nullptr) return;
    ZQSTRINGBUFFER* name = k.suggestions[index];
    TextHandle_InitFromString(call->text, name->GetWide(), name->length);
    if (k.listActive && index == k.suggestionSelected) {
        if (call->style != nullptr) TextBox_SetColour(call->style, KEYBOARD_LIST_SELECTED_COLOUR);
        if (call->drawRecord != nullptr) static_cast<GAMETEXT*>(call->drawRecord)->colour = KEYBOARD_LIST_SELECTED_COLOUR;
    }
}

void NameListHighlight(void* arguments) {
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* material = static_cast<MATERIAL*>(call->object);
    if (material == nullptr) return;
    const KEYBOARD& k = K();
    // suggestionSelected counts within the whole list and the user word within the rows shown, so
    // the first visible index is taken off: suggestion 5 in a list scrolled to 3 lights row 2.
    const bool shown = NameListShown() && k.listActive &&
                       k.suggestionSelected - k.suggestionFirst == static_cast<int32_t>(call->user.word);
    material->layerMask = shown ? 0xFFFFFFFFu : 0u;
}

// The text field's entry, one entry per key and the end of the list; each key's mark and the
// toggle keys' latches.
const LAYOUT_CALLBACK_TABLE* Callbacks() {
    // Room for the field, the keys, the title, the visible names and one entry left zero that ends
    // the list. A new callback needs the size and the offsets below to grow together. The marks
    // likewise hold the keys, three latches, the highlights and a zero entry.
    static LAYOUT_TEXT_ENTRY text[KEYBOARD_KEYS + 3 + KEYBOARD_SUGGESTIONS_VISIBLE] = {};
    static LAYOUT_OBJECT_ENTRY marks[KEYBOARD_KEYS + 4 + KEYBOARD_SUGGESTIONS_VISIBLE] = {};
    static LAYOUT_ELEMENT_ENTRY panel[2] = {};
    // The entries are built from the addresses of these names, so the names are static like the
    // tables and last as long as the layout may use them.
    static char16_t highlightNames[KEYBOARD_SUGGESTIONS_VISIBLE][KEYBOARD_MARK_NAME_CHARS] = {};
    static char16_t markNames[KEYBOARD_KEYS][KEYBOARD_MARK_NAME_CHARS] = {};
    static char16_t latchNames[3][KEYBOARD_MARK_NAME_CHARS] = {};
    static LAYOUT_CALLBACK_TABLE table = {};
    // The tables are filled on the first call only. text is set at the end, so it tells a filled
    // table from an empty one.
    if (table.text == nullptr) {
        const NAME_HASH keys = ItemHash(KEYBOARD_ITEM_KEYS);
        text[0] = LAYOUT_TEXT_ENTRY{ItemHash(KEYBOARD_ITEM_TEXT_FIELD), 0, FieldText, 0};
        for (int32_t key = 0; key < KEYBOARD_KEYS; ++key) {
            text[key + 1] = LAYOUT_TEXT_ENTRY{keys, Keyboard_KeyFieldName(key), KeyText, static_cast<uint32_t>(key)};
            Keyboard_MarkName(markNames[key], KEYBOARD_MARK_PREFIX, key);
            marks[key] = LAYOUT_OBJECT_ENTRY{keys, markNames[key], KeyMark, static_cast<uint32_t>(key)};
        }
        text[KEYBOARD_KEYS + 1] = LAYOUT_TEXT_ENTRY{keys, Hash_WideNoCase(KEYBOARD_TITLE_FIELD), TitleText, 0};
        for (int32_t i = 0; i < 3; ++i) {
            Keyboard_MarkName(latchNames[i], KEYBOARD_LATCH_PREFIX, kLatchKeys[i]);
            marks[KEYBOARD_KEYS + i] = LAYOUT_OBJECT_ENTRY{keys, latchNames[i], KeyLatch, static_cast<uint32_t>(kLatchKeys[i])};
        }
        const NAME_HASH list = ItemHash(KEYBOARD_ITEM_SUGGESTIONS);
        for (int32_t row = 0; row < KEYBOARD_SUGGESTIONS_VISIBLE; ++row) {
            text[KEYBOARD_KEYS + 2 + row] =
                LAYOUT_TEXT_ENTRY{list, Keyboard_ListLineName(row), NameListLine, static_cast<uint32_t>(row)};
            Keyboard_ListHighlightName(highlightNames[row], row);
            marks[KEYBOARD_KEYS + 3 + row] =
                LAYOUT_OBJECT_ENTRY{list, highlightNames[row], NameListHighlight, static_cast<uint32_t>(row)};
        }
        panel[0] = LAYOUT_ELEMENT_ENTRY{list, NameListPanel, 0};
        table.objects = marks;
        table.text = text;
        table.before = panel;
    }
    return &table;
}

}  // namespace

// Writes the prefix and a number of two digits, so key 7 ends in 07. A long prefix is cut to leave
// room for both digits and the terminator. Negative keys count as 0, and only the last two digits
// of larger ones are kept. The layout's object names have to follow the same form.
void Keyboard_MarkName(char16_t* out, const char16_t* prefix, int32_t key) {
    int32_t n = 0;
    while (prefix[n] != 0 && n < KEYBOARD_MARK_NAME_CHARS - 3) {
        out[n] = prefix[n];
        ++n;
    }
    const int32_t k = key < 0 ? 0 : key % 100;
    out[n++] = static_cast<char16_t>(u'0' + k / 10);
    out[n++] = static_cast<char16_t>(u'0' + k % 10);
    out[n] = 0;
}

int32_t Keyboard_IsKeyMarked(int32_t key) {
    const KEYBOARD& k = K();
    // While the name list has the input no key is marked, so there is one highlight on the screen
    // at a time.
    return k.open && !k.listActive && key == k.selected ? 1 : 0;
}

void Keyboard_ListHighlightName(char16_t* out, int32_t row) {
    // The highlights count their rows from 1.
    const char16_t prefix[] = u"kb_highlight";
    // The length is not checked: out needs 14 characters, 12 for the prefix, one digit and the
    // terminator. Row 0 gives kb_highlight1.
    int32_t n = 0;
    for (; prefix[n] != 0; ++n) out[n] = prefix[n];
    out[n++] = static_cast<char16_t>(u'1' + row % 9);
    out[n] = 0;
}

// Unlike the highlights, these fields count from 0, so row 0 is osk_name_0 here. The name is
// hashed without regard to case.
uint32_t Keyboard_ListLineName(int32_t row) {
    char16_t name[] = u"osk_name_0";
    name[9] = static_cast<char16_t>(u'0' + row % 10);
    return Hash_WideNoCase(name);
}

uint32_t Keyboard_KeyFieldName(int32_t key) {
    char16_t name[] = u"osk_key_00";
    name[8] = static_cast<char16_t>(u'0' + (key / 10) % 10);
    name[9] = static_cast<char16_t>(u'0' + key % 10);
    return Hash_WideNoCase(name);
}

// Null for an index out of range, which lets callers pass a key number from a layout entry or the
// selection without testing it first.
const KEYBOARD_KEY* Keyboard_GetKey(int32_t index) {
    Build();
    return index >= 0 && index < KEYBOARD_KEYS ? &g_osk.keys[index] : nullptr;
}

KEYBOARD* Keyboard_GetState() { return &K(); }

// The buffer stays the caller's: its address is kept and Keyboard_Finish does not free it. The
// cursor goes to the end, and text already there becomes a proposal, which the first typed
// character replaces as a whole.
void Keyboard_SetEditBuffer(ZQSTRINGBUFFER* buffer) {
    K().edit = buffer;
    K().cursor = Length(buffer);
    K().proposal = Length(buffer) > 0 ? 1 : 0;
    Keyboard_UpdateWindow();
}
// The string is not copied, so it has to live as long as the keyboard uses it. Null allows any
// character.
void Keyboard_SetAllowed(const char16_t* allowed) { K().allowed = allowed; }
void Keyboard_SetMasked(int32_t masked) { K().masked = masked; }
void Keyboard_SetPhraseProvider(KEYBOARD_PHRASE_PROVIDER provider) {
    K().provider = provider;
    // The panel exists only with a provider. Keyboard_Finish clears both, so the provider has to
    // be set again for the next session.
    K().phraseEnabled = provider != nullptr;
}
// In modes 1 and 2 the list changes owner: Keyboard_Finish destroys each buffer and frees it and
// the array on the game heap, so all of them must have been allocated there. With any other mode
// they are left to the caller. A list with entries takes the input at once.
void Keyboard_SetSuggestions(int32_t mode, ZQSTRINGBUFFER** buffers, int32_t count) {
    K().mode = mode;
    K().suggestions = buffers;
    K().suggestionCount = buffers != nullptr ? count : 0;
    K().suggestionSelected = 0;
    K().suggestionFirst = 0;
    K().listActive = K().suggestionCount > 0;
}

void Keyboard_Open(int32_t controller) {
    KEYBOARD& k = K();
    k.open = 1;
    k.controller = controller;
    k.pendingExit = 0;
    // The start is the q key.
    k.selected = 16;
    k.shiftController = -1;
    k.fieldScroll = 0.0f;
    // With the latches cleared, a stick already pushed when the keyboard opens counts as a fresh
    // push.
    for (int32_t& side : k.axisLatch) side = 0;
    // The screen's layout: its two text callbacks and the items this open shows.
    k.layout = Osk_GetLayoutResource();
    Layout_Bind(k.layout, Callbacks(), 1);
    // What the setters stored is read here and not again, so a list, a provider or a hidden field
    // set after the open would not change which items are shown.
    const bool list = k.suggestions != nullptr && k.suggestionCount > 0;
    Layout_SetElementTime(k.layout, ItemHash(KEYBOARD_ITEM_TEXT_FIELD),
                          list ? kFieldWithList : k.textFieldVisible ? kFieldShown : kFieldHidden);
    Layout_SetElementVisible(k.layout, k.phraseEnabled, ItemHash(KEYBOARD_ITEM_PHRASES));
    Layout_SetElementVisible(k.layout, list ? 1 : 0, ItemHash(KEYBOARD_ITEM_SUGGESTIONS));
    // Read before the text entry keys are put in, so that Keyboard_Close can bring back the mode
    // from before the open.
    g_osk.savedKeyboardMode = Controller_GetKeyboardMode();
    PadConfig_UseTextEntryKeys();
}

void Keyboard_SetTitle(TEXT_HANDLE title) { TextHandle_Assign(&K().title, &title, 1); }
void Keyboard_SetTextFieldVisible(int32_t visible) { K().textFieldVisible = visible != 0 ? 1 : 0; }

// Adds to the items' present offsets and keeps the sum. Shifts of 10 and 5 leave 15 in itemOffset,
// and Keyboard_Finish moves everything back by that sum.
void Keyboard_ShiftItems(float offset) {
    KEYBOARD& k = K();
    for (const char* name : kMovableItems) {
        if (VECTOR4* values = Layout_GetElementOffset(k.layout, ItemHash(name))) values->y += offset;
    }
    k.itemOffset += offset;
}

// Gives back only the menu keys and the controllers' keyboard mode. The session itself, with its
// name list, is ended by Keyboard_Finish.
void Keyboard_Close() {
    PadConfig_UseMenuKeys();
    Controller_SetKeyboardMode(g_osk.savedKeyboardMode);
}

int32_t Keyboard_Finish() {
    KEYBOARD& k = K();
    // A second call stops here and returns 0, so the name list is not freed twice and the sound
    // does not play again.
    if (!k.open) return 0;
    k.open = 0;
    k.listActive = 0;
    k.phraseShown = k.sliding = 0;
    k.provider = nullptr;
    k.phraseEnabled = 0;
    if ((k.mode == 1 || k.mode == 2) && k.suggestions != nullptr) {
        for (int32_t i = 0; i < k.suggestionCount; ++i) {
            if (k.suggestions[i] != nullptr) {
                // The heap only takes back memory, so the destructor is run by hand first. This
                // block also has to come before mode, suggestions and the count are reset, since
                // it depends on all three.
                k.suggestions[i]->~ZQSTRINGBUFFER();
                Main_GetGameHeap()->Free(k.suggestions[i], u"keyboard", __LINE__);
            }
        }
        Main_GetGameHeap()->Free(k.suggestions, u"keyboard", __LINE__);
    }
    k.suggestions = nullptr;
    k.suggestionCount = 0;
    k.mode = 0;
    k.textFieldVisible = 1;
    Cue_PlayByName(u"Ambient: Menu Disappear");
    // The offset is undone through the same function that made it, while the layout is still bound
    // to the state.
    if (k.itemOffset != 0.0f) Keyboard_ShiftItems(-k.itemOffset);
    k.itemOffset = 0.0f;
    return 1;
}

int32_t Keyboard_IsAllowed(char16_t ch) {
    const char16_t* a = K().allowed;
    if (a == nullptr) return 1;
    for (; *a != 0; ++a) {
        if (*a == ch) return 1;
    }
    return 0;
}

// A proposal gives way to what is typed in its place.
static void TakeProposal(KEYBOARD& k) {
    if (!k.proposal) return;
    k.proposal = 0;
    if (k.edit == nullptr) return;
    while (Length(k.edit) > 0) StringBuffer_DeleteChar(k.edit, Length(k.edit) - 1);
    k.cursor = 0;
    k.windowFirst = k.windowLast = 0;
}

void Keyboard_InsertChar(char16_t ch) {
    KEYBOARD& k = K();
    // Refused characters leave before the proposal is touched, so a key that types nothing or is
    // not allowed does not erase a proposed text.
    if (ch == 0 || !Keyboard_IsAllowed(ch) || k.edit == nullptr) return;
    TakeProposal(k);
    // Tested after the proposal is gone, so a proposal that fills the buffer can still be
    // replaced. One place is kept for the terminator: a capacity of 16 takes 15 characters.
    if (Length(k.edit) >= Capacity(k.edit) - 1) return;
    StringBuffer_InsertChar(k.edit, ch, k.cursor);
    ++k.cursor;
    Keyboard_UpdateWindow();
}

// The character a key types in one of the four states, or 0 where there is none;
// Keyboard_InsertChar ignores a 0. For the text \{ the answer is the brace.
char16_t Keyboard_KeyCharacter(int32_t key, int32_t state) {
    const KEYBOARD_KEY* k = Keyboard_GetKey(key);
    if (k == nullptr || state < 0 || state > 3 || k->characters[state] == nullptr) return 0;
    const char16_t* text = k->characters[state];
    // A backslash only keeps the formatter from reading the brace after it.
    if (text[0] == u'\\' && text[1] != 0) return text[1];
    return text[0];
}

// Types one key with the state given in flags, without looking at the latches; Keyboard_KeyAction
// works that state out for the grid. Phrase keys are refused because their text comes from the
// provider.
void Keyboard_PressKey(int32_t flags, int32_t, int32_t key) {
    KEYBOARD& k = K();
    if (key < 0 || key >= KEYBOARD_KEYS || (key >= KEYBOARD_KEY_PHRASE_FIRST && key <= KEYBOARD_KEY_PHRASE_LAST)) return;
    Cue_PlayByName(u"Ambient: Type Key");
    g_osk.keys[key].pressed = 1;
    if (k.edit == nullptr) return;
    // A full buffer is reported here, since Keyboard_InsertChar would drop the character silently.
    // A proposal is let through because it is about to be cleared.
    if (!k.proposal && Length(k.edit) >= Capacity(k.edit) - 1) {
        ShowTextLimit(Capacity(k.edit) - 1);
        return;
    }
    if (key == KEYBOARD_KEY_SPACE) {
        Keyboard_InsertChar(u' ');
        return;
    }
    const bool shifted = (flags & KEYBOARD_PRESS_SHIFTED) != 0, alt = (flags & KEYBOARD_PRESS_ALTERNATE) != 0;
    const int32_t state = shifted ? (alt ? KEYBOARD_SHIFTED_ALT : KEYBOARD_SHIFTED) : (alt ? KEYBOARD_PLAIN_ALT : KEYBOARD_PLAIN);
    Keyboard_InsertChar(Keyboard_KeyCharacter(key, state));
}

int32_t Keyboard_KeyAction(int32_t key, int32_t controller, MENU_CONTROLLER*, int32_t flags) {
    KEYBOARD& k = K();
    switch (key) {
        case KEYBOARD_KEY_CANCEL:
            Cue_PlayByName(u"Ambient: Menu Select");
            return KEYBOARD_CANCEL;
        case KEYBOARD_KEY_DELETE:
            // Deleting accepts the proposal: the text stays and loses only the character before
            // the cursor, where typing would replace it all.
            k.proposal = 0;
            if (k.cursor > 0 && k.edit != nullptr) {
                StringBuffer_DeleteChar(k.edit, k.cursor - 1);
                --k.cursor;
                g_osk.keys[KEYBOARD_KEY_DELETE].pressed = 1;
                Keyboard_UpdateWindow();
            }
            Cue_PlayByName(u"Ambient: Type Key");
            return KEYBOARD_GO_ON;
        case KEYBOARD_KEY_ALT:
        case KEYBOARD_KEY_CAPS:
        case KEYBOARD_KEY_SHIFT:
            g_osk.keys[key].pressed = !g_osk.keys[key].pressed;
            Cue_PlayByName(u"Ambient: Type Key");
            return KEYBOARD_GO_ON;
        case KEYBOARD_KEY_ENTER:
            // Enter is held back while the phrase panel moves, so the session does not end in the
            // middle of the slide.
            if (k.sliding) return KEYBOARD_GO_ON;
            Cue_PlayByName(u"Ambient: Menu Select");
            return KEYBOARD_ENTER;
        case KEYBOARD_KEY_NONE:
            return KEYBOARD_GO_ON;
        default: {
            // Caps never changes the digit row: there only shift counts.
            int32_t shifted = (CapsOn() != ShiftOn()) ? 1 : 0;
            // The range ends at key 10, so keys 11 and 12 still follow caps. With caps on and
            // shift off, key 2 types 2, key 30 types A and key 11 types an underscore. Caps and
            // shift together give a small a, but @ on key 2.
            if (key >= 1 && key <= 10 && CapsOn()) shifted = ShiftOn() ? 1 : 0;
            // shifted goes in as 0 or 1 and is read back through KEYBOARD_PRESS_SHIFTED, so that
            // constant has to be the lowest bit.
            Keyboard_PressKey((flags & KEYBOARD_PRESS_ALTERNATE) | shifted | (AltOn() ? KEYBOARD_PRESS_ALTERNATE : 0),
                              controller, key);
            // Shift set by its grid key lasts for one character. It stays on only for the
            // controller that holds its shift button, which PadButtons records. Caps and alt are
            // not cleared.
            if (k.shiftController != controller) g_osk.keys[KEYBOARD_KEY_SHIFT].pressed = 0;
            return KEYBOARD_GO_ON;
        }
    }
}

// Inserts without testing for room, so the caller compares length and capacity first. A missing
// buffer or a source that is not wide gives 0.
int32_t Keyboard_InsertBufferText(ZQSTRINGBUFFER* buffer, const ZQSTRINGBUFFER* source, int32_t position, int32_t count) {
    if (buffer == nullptr || source == nullptr || !source->wide) return 0;
    StringBuffer_InsertText(buffer, static_cast<const char16_t*>(source->buffer), position, count);
    return count;
}

int32_t Keyboard_PhraseAction(int32_t controller, MENU_CONTROLLER* screen, int32_t key) {
    KEYBOARD& k = K();
    if (key == KEYBOARD_KEY_CANCEL) return Keyboard_KeyAction(key, controller, screen, 0);
    if (key == KEYBOARD_KEY_ENTER) return k.sliding ? KEYBOARD_GO_ON : Keyboard_KeyAction(key, controller, screen, 0);
    if (key < KEYBOARD_KEY_PHRASE_FIRST || key > KEYBOARD_KEY_PHRASE_LAST || k.provider == nullptr) return KEYBOARD_GO_ON;
    ZQSTRINGBUFFER* phrase = k.provider(key - KEYBOARD_KEY_PHRASE_FIRST);
    if (phrase == nullptr || k.edit == nullptr) return KEYBOARD_GO_ON;
    const int32_t n = Length(phrase);
    // The proposal gives way only if the phrase could fit in an empty buffer. With capacity 16, a
    // phrase of 20 leaves the proposal and brings the limit message; one of 6 replaces a proposal
    // of 12, though 12 + 6 would be too long.
    if (n <= Capacity(k.edit) - 1) TakeProposal(k);
    if (Length(k.edit) + n > Capacity(k.edit) - 1) {
        ShowTextLimit(Capacity(k.edit) - 1);
    } else {
        Keyboard_InsertBufferText(k.edit, phrase, k.cursor, n);
        k.cursor += n;
        Keyboard_UpdateWindow();
    }
    // The panel slides away whether the phrase went in or was too long.
    k.sliding = 1;
    k.slideDirection = -1;
    return KEYBOARD_GO_ON;
}

void Keyboard_PickSuggestion(int32_t key) {
    KEYBOARD& k = K();
    if (key == KEYBOARD_KEY_ENTER && k.edit != nullptr && k.suggestionSelected >= 0 &&
        k.suggestionSelected < k.suggestionCount && k.suggestions[k.suggestionSelected] != nullptr) {
        StringBuffer_Copy(k.edit, k.suggestions[k.suggestionSelected]);
        k.cursor = Length(k.edit);
        k.proposal = 0;
        // Puts the grid's cursor on Enter, so that the next confirm accepts the picked name.
        k.selected = KEYBOARD_KEY_ENTER;
        Keyboard_UpdateWindow();
    }
    // Any other key, or a selection that cannot be copied, only hands the input back to the grid
    // and leaves the text alone.
    k.listActive = 0;
}

void Keyboard_SlidePanel() {
    KEYBOARD& k = K();
    if (!k.sliding) return;
    // slide is a time from 0 to 0.5 seconds, so the motion takes the same time at any frame rate.
    // phraseShown changes only at an end: until the panel is fully open, keys still act on the
    // grid.
    k.slide += k.slideDirection >= 0 ? k.dt : -k.dt;
    if (k.slide >= 0.5f) {
        k.slide = 0.5f;
        k.sliding = 0;
        k.phraseShown = 1;
    } else if (k.slide <= 0.0f) {
        k.slide = 0.0f;
        k.sliding = 0;
        k.phraseShown = 0;
    }
}

// Picks the part of the text the field shows, from windowFirst up to but not including windowLast.
// It has to run after each change of text or cursor. A hidden field or a buffer that is not wide
// keeps the old window, which the drawing cuts to the text's length.
void Keyboard_UpdateWindow() {
    KEYBOARD& k = K();
    if (!k.textFieldVisible || k.edit == nullptr || !k.edit->wide) return;
    const int32_t n = Length(k.edit);
    char16_t shown[512];
    const int32_t count = n < 511 ? n : 511;
    const char16_t* chars = static_cast<const char16_t*>(k.edit->buffer);
    // Masked text is measured as stars because stars are what is drawn, and their widths differ
    // from the real characters'.
    for (int32_t i = 0; i < count; ++i) shown[i] = k.masked ? u'*' : chars[i];
    shown[count] = 0;
    if (Measure(shown, count) <= kFieldWidth) {
        k.windowFirst = 0;
        k.windowLast = count;
        return;
    }
    // The window ends at the cursor's side.
    int32_t last = k.cursor < count ? k.cursor : count, first = last;
    while (first > 0 && Measure(shown + first - 1, last - first + 1) <= kFieldWidth) --first;
    while (last > first && Measure(shown + first, last - first) > kFieldWidth) --last;
    // When the whole text is too wide, characters are added backwards from the cursor for as long
    // as they fit. With the cursor at 40 and room for 25 characters, the window is 15 to 40 and
    // what follows the cursor is not shown.
    k.windowFirst = first;
    k.windowLast = last;
}

// Looks for a label in order: the phrase, the fixed word, the key's text id, then its character.
// An empty text is the answer when none applies. The layout calls this for each key, so it also
// decides the colour: dark under the cursor, grey for a character not allowed, otherwise white.
TEXT_HANDLE* Keyboard_KeyLabel(TEXT_HANDLE* out, int32_t key, uint32_t* colour) {
    KEYBOARD& k = K();
    const bool shifted = CapsOn() != ShiftOn();
    const int32_t state = shifted ? (AltOn() ? KEYBOARD_SHIFTED_ALT : KEYBOARD_SHIFTED)
                                  : (AltOn() ? KEYBOARD_PLAIN_ALT : KEYBOARD_PLAIN);
    // Space is given no character here, so it is not turned grey when the allowed set lacks it.
    const char16_t ch = key == KEYBOARD_KEY_SPACE ? 0 : Keyboard_KeyCharacter(key, state);
    if (colour != nullptr) {
        *colour = key == k.selected ? 0xFF101010u : (ch != 0 && !Keyboard_IsAllowed(ch)) ? 0xFF404040u : 0xFFFFFFFFu;
    }
    if (key >= KEYBOARD_KEY_PHRASE_FIRST && key <= KEYBOARD_KEY_PHRASE_LAST) {
        const ZQSTRINGBUFFER* phrase = k.provider != nullptr ? k.provider(key - KEYBOARD_KEY_PHRASE_FIRST) : nullptr;
        if (phrase != nullptr && phrase->wide && phrase->length > 0)
            return TextHandle_MakeFromString(out, static_cast<const char16_t*>(phrase->buffer), phrase->length);
        return TextHandle_MakeFromString(out, u"", 0);
    }
    for (const KEY_FIXED_LABEL& fixed : kFixedLabels) {
        if (fixed.key != key) continue;
        int32_t n = 0;
        while (fixed.label[n] != 0) ++n;
        return TextHandle_MakeFromString(out, fixed.label, n);
    }
    const KEYBOARD_KEY* record = Keyboard_GetKey(key);
    if (record != nullptr && record->labels[state] != 0) {
        *out = 0;
        TextHandle_SetStaticId(out, record->labels[state]);
        return out;
    }
    // This return also covers an unknown key, whose character is 0. Past it, record and its text
    // for this state are not null and can be read.
    if (ch == 0) return TextHandle_MakeFromString(out, u"", 0);
    // A literal keeps its characters where they are: the label points into the key's own text, so
    // it still reads when the layout draws it after this returns.
    const char16_t* text = record->characters[state];
    return TextHandle_MakeFromString(out, text[0] == u'\\' && text[1] != 0 ? text + 1 : text, 1);
}

namespace {

bool Has(uint32_t buttons, int32_t role) {
    const uint32_t mask = Menu_GetKeyboardButtonMask(role);
    // A role without a button has the mask 0 and never counts as pressed.
    return mask != 0 && (buttons & mask) != 0;
}

void MoveCursor(int32_t by) {
    KEYBOARD& k = K();
    const int32_t length = k.edit != nullptr ? Length(k.edit) : 0;
    const int32_t to = k.cursor + by;
    // A step past either end is ignored and leaves a proposal as it was. On a new proposal, whose
    // cursor is at the end, right does nothing, while left keeps the text for editing.
    if (to < 0 || to > length) return;
    k.proposal = 0;
    k.cursor = to;
    Keyboard_UpdateWindow();
}

void MoveSuggestion(int32_t by) {
    KEYBOARD& k = K();
    const int32_t to = k.suggestionSelected + by;
    if (to >= 0 && to < k.suggestionCount) k.suggestionSelected = to;
}

// The selection stays among the rows shown.
void KeepSelectionShown() {
    KEYBOARD& k = K();
    if (k.suggestionSelected < k.suggestionFirst) k.suggestionFirst = k.suggestionSelected;
    // Moves the list by the least that brings the selection back. With eight rows and the list at
    // 0, selecting entry 8 makes entry 1 the first shown.
    if (k.suggestionSelected >= k.suggestionFirst + KEYBOARD_SUGGESTIONS_VISIBLE)
        k.suggestionFirst = k.suggestionSelected - KEYBOARD_SUGGESTIONS_VISIBLE + 1;
}

void Scroll(int32_t by) {
    KEYBOARD& k = K();
    // The last position that still fills every row: 20 names in eight rows give 12, and a list
    // that fits gives 0 and does not scroll.
    const int32_t lastFirst = k.suggestionCount > KEYBOARD_SUGGESTIONS_VISIBLE ? k.suggestionCount - KEYBOARD_SUGGESTIONS_VISIBLE : 0;
    const int32_t to = k.suggestionFirst + by;
    if (to >= 0 && to <= lastFirst) k.suggestionFirst = to;
}

// The scroll axis scrolls once each time it is pushed past the threshold.
int32_t AxisScroll(int32_t slot) {
    KEYBOARD& k = K();
    if (!InputSync_IsPadConnected(slot, INPUT_LAYER_APPLIED)) {
        // A pad that goes away forgets its push, so its stick starts from the middle when it comes
        // back.
        k.axisLatch[slot] = 0;
        return 0;
    }
    const float v = InputSync_GetAnalogButton(slot, INPUT_LAYER_APPLIED, kScrollAxis);
    const int32_t side = v > kScrollPush ? 1 : v < -kScrollPush ? -1 : 0;
    const int32_t was = k.axisLatch[slot];
    k.axisLatch[slot] = side;
    // Only a change of side counts. Values 0.2, 0.6, 0.9, 0.3 and 0.6 give 0, 1, 0, 0 and 1; a
    // jump straight from up to down also scrolls.
    return side != was ? side : 0;
}

// List mode: the cursor, the selected suggestion, scrolling by one of the eight rows shown, the
// pick and leaving the list. The keyboard-and-mouse port has a button for each row shown.
int32_t ListButtons(int32_t slot, uint32_t pressed) {
    KEYBOARD& k = K();
    if (Has(pressed, MENU_KEYBOARD_CURSOR_LEFT)) MoveCursor(-1);
    if (Has(pressed, MENU_KEYBOARD_CURSOR_RIGHT)) MoveCursor(1);
    if (Has(pressed, MENU_KEYBOARD_UP)) MoveSuggestion(-1);
    if (Has(pressed, MENU_KEYBOARD_DOWN)) MoveSuggestion(1);
    // Positive is the stick pushed up.
    const int32_t axis = AxisScroll(slot);
    if (Has(pressed, MENU_KEYBOARD_SCROLL_UP) || axis > 0) Scroll(-1);
    if (Has(pressed, MENU_KEYBOARD_SCROLL_DOWN) || axis < 0) Scroll(1);
    // Follows the moves and comes before the pick, so a selection moved in this frame is the one
    // confirmed.
    KeepSelectionShown();
    if (Has(pressed, MENU_KEYBOARD_CONFIRM)) {
        Keyboard_PickSuggestion(KEYBOARD_KEY_ENTER);
    } else if (Has(pressed, MENU_KEYBOARD_CANCEL)) {
        // Cancel leaves the list for the grid and does not cancel the keyboard.
        k.listActive = 0;
    }
    return KEYBOARD_GO_ON;
}

// The key a typed character stands for, and whether it is the shifted character; -1 for none.
int32_t KeyOfCharacter(char16_t ch, bool* shifted) {
    for (const KEY_CHARS& c : kChars) {
        const bool plain = c.plain != nullptr && c.plain[0] == ch;
        // The shifted text is compared through Keyboard_KeyCharacter because a brace is stored
        // behind a backslash. Alternate characters are not searched, so a typed accented letter
        // gives -1. Space is the same in both states and counts as plain.
        const bool isShifted = c.shifted != nullptr && Keyboard_KeyCharacter(c.key, KEYBOARD_SHIFTED) == ch;
        if (!plain && !isShifted) continue;
        *shifted = isShifted && !plain;
        return c.key;
    }
    return -1;
}

// The physical keyboard in list mode: the arrow keys move the selected suggestion, other keys
// select their key of the grid.
void ListKeys() {
    KEYBOARD& k = K();
    char16_t ch;
    int32_t code;
    uint8_t modifiers;
    while (Keyboard_PopEvent(&ch, &code, &modifiers, 0)) {
        int32_t index = KEY_NONE;
        const bool known = Keyboard_KeyFromScanCode(code, &index) != 0;
        // When the scan code is known it alone decides, and the character is looked at only
        // without one. Characters 254 and 253 are also letters, which a known key could type.
        if (known ? index == KEY_UP : ch == kPhysicalUp) {
            MoveSuggestion(-1);
        } else if (known ? index == KEY_DOWN : ch == kPhysicalDown) {
            MoveSuggestion(1);
        } else if (ch >= u'1' && ch < u'1' + KEYBOARD_SUGGESTIONS_VISIBLE &&
                   k.suggestionFirst + (ch - u'1') < k.suggestionCount) {
            // The keys named 1 to 8 pick the row shown at that place.
            k.suggestionSelected = k.suggestionFirst + (ch - u'1');
            // With the list at 3, typing 2 picks entry 4. The loop ends here because the list has
            // given up the input; events still waiting are read by the next update as typing.
            Keyboard_PickSuggestion(KEYBOARD_KEY_ENTER);
            return;
        } else {
            bool shifted = false;
            const int32_t key = KeyOfCharacter(ch, &shifted);
            // Only moves the grid's cursor for later; nothing is typed while the list has the
            // input.
            if (key >= 0) k.selected = key;
        }
    }
    KeepSelectionShown();
}

// The key grid: the cursor, moving between keys, the key buttons, shift while held and the
// phrase panel.
int32_t PadButtons(int32_t slot, uint32_t pressed, uint32_t held, MENU_CONTROLLER* screen) {
    KEYBOARD& k = K();
    if (Has(pressed, MENU_KEYBOARD_CURSOR_LEFT)) MoveCursor(-1);
    if (Has(pressed, MENU_KEYBOARD_CURSOR_RIGHT)) MoveCursor(1);
    const KEYBOARD_KEY* key = Keyboard_GetKey(k.selected);
    if (key != nullptr) {
        int32_t to = k.selected;
        if (Has(pressed, MENU_KEYBOARD_UP)) to = key->up;
        else if (Has(pressed, MENU_KEYBOARD_DOWN)) to = key->down;
        else if (Has(pressed, MENU_KEYBOARD_LEFT)) to = key->left;
        else if (Has(pressed, MENU_KEYBOARD_RIGHT)) to = key->right;
        // A single direction counts per frame, with up before down, left and right. Confirm
        // further down reads selected again, so it acts on the key just reached.
        if (to >= 0 && to < KEYBOARD_KEYS && to != KEYBOARD_KEY_NONE) k.selected = to;
    }
    // Shift follows its button while held: a press toggles it, the release clears it.
    if (Has(pressed, MENU_KEYBOARD_SHIFT)) {
        g_osk.keys[KEYBOARD_KEY_SHIFT].pressed = !g_osk.keys[KEYBOARD_KEY_SHIFT].pressed;
        // Remembers whose button it was, so that only that controller's release clears shift, and
        // so that shift lasts for more than one character while held.
        k.shiftController = slot;
        Cue_PlayByName(u"Ambient: Type Key");
    } else if (k.shiftController == slot && !Has(held, MENU_KEYBOARD_SHIFT)) {
        g_osk.keys[KEYBOARD_KEY_SHIFT].pressed = 0;
        k.shiftController = -1;
    }
    // A slide under way cannot be turned round; the button works again once the panel has reached
    // an end.
    if (k.phraseEnabled && Has(pressed, MENU_KEYBOARD_PHRASES) && !k.sliding) {
        k.sliding = 1;
        k.slideDirection = k.phraseShown ? -1 : 1;
    }
    auto act = [&](int32_t which) {
        return k.phraseShown ? Keyboard_PhraseAction(slot, screen, which) : Keyboard_KeyAction(which, slot, screen, 0);
    };
    if (Has(pressed, MENU_KEYBOARD_CONFIRM)) return act(k.selected);
    if (Has(pressed, MENU_KEYBOARD_CANCEL)) return act(KEYBOARD_KEY_CANCEL);
    // Delete, space and start go to the grid's action even with the phrase panel open, where
    // confirm and cancel go through act. At most one of these five acts in a frame.
    if (Has(pressed, MENU_KEYBOARD_DELETE)) return Keyboard_KeyAction(KEYBOARD_KEY_DELETE, slot, screen, 0);
    if (Has(pressed, MENU_KEYBOARD_SPACE)) return Keyboard_KeyAction(KEYBOARD_KEY_SPACE, slot, screen, 0);
    if (Has(pressed, MENU_KEYBOARD_START)) return Keyboard_KeyAction(KEYBOARD_KEY_ENTER, slot, screen, 0);
    return KEYBOARD_GO_ON;
}

}  // namespace

// One frame of input. Any result but KEYBOARD_GO_ON returns at once, so the remaining events and
// controllers and the layout's update are skipped for that frame.
int32_t Keyboard_Update(MENU_CONTROLLER* screen, float dt) {
    KEYBOARD& k = K();
    k.dt = dt;
    // The drawing takes the blink time by 512 as a byte for the cursor's opacity: 0.25 seconds
    // gives 128, and 0.5 gives 256, which is 0 again. The cursor so brightens over half a second
    // and then goes out.
    k.blink += dt;
    if (k.blink >= 255.0f) k.blink = 0.0f;
    if (k.phraseEnabled) Keyboard_SlidePanel();
    if (k.listActive) {
        ListKeys();
    } else {
        // The physical keyboard: typed characters find their key, typed with the case they have.
        char16_t ch;
        int32_t code;
        uint8_t modifiers;
        while (Keyboard_PopEvent(&ch, &code, &modifiers, 0)) {
            if (ch == 8) {
                Keyboard_KeyAction(KEYBOARD_KEY_DELETE, k.controller, screen, 0);
                continue;
            }
            if (ch == 13) return Keyboard_KeyAction(KEYBOARD_KEY_ENTER, k.controller, screen, 0);
            if (ch == 27) return Keyboard_KeyAction(KEYBOARD_KEY_CANCEL, k.controller, screen, 0);
            bool shifted = false;
            const int32_t key = KeyOfCharacter(ch, &shifted);
            if (key < 0) continue;
            k.selected = key;
            // Goes past Keyboard_KeyAction on purpose: the character already has its case, so the
            // grid's caps, shift and alt must not change it.
            Keyboard_PressKey(shifted ? KEYBOARD_PRESS_SHIFTED : 0, k.controller, key);
        }
    }
    // Then the pads of the controllers that may act (the opening one only, when it has a slot).
    const int32_t selectedBefore = k.selected, suggestionBefore = k.suggestionSelected;
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        // A controller number outside the slots, such as -1, lets every slot type.
        if (k.controller >= 0 && k.controller < INPUT_SLOT_COUNT && slot != k.controller) continue;
        const uint32_t pressed = InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED);
        const uint32_t held = InputSync_GetHeldButtons(slot, INPUT_LAYER_APPLIED);
        // listActive is read for each slot, because one controller may leave the list and the next
        // then acts on the grid in the same frame.
        const int32_t result = k.listActive ? ListButtons(slot, pressed) : PadButtons(slot, pressed, held, screen);
        if (result != KEYBOARD_GO_ON) return result;
    }
    Layout_UpdateBy(k.layout, screen, dt);
    // The values compared were taken after the physical keys were read, so typing does not play
    // the sound of a moving cursor, only the pads do.
    if (!k.listActive && (k.selected != selectedBefore || k.suggestionSelected != suggestionBefore))
        Cue_PlayByName(u"Ambient: Menu Move Cursor");
    return KEYBOARD_GO_ON;
}

namespace {

// A rectangle of the text's own space (x to the right, y down from the line's top) through the
// text's transform into the element's, where the quads draw.
void AddFrameQuad(PRIM_QUADS* quads, const ZQTEXT2* frame, float x0, float y0, float x1, float y1, uint32_t colour) {
    // Just two opposite corners are transformed, which suits a transform that scales, moves or
    // flips but does not turn. The smaller and larger values are sorted out below, because a
    // flipped axis swaps the corners. The depth is the first corner's.
    alignas(16) VECTOR4 a = {x0, y0, 0.0f, 1.0f}, b = {x1, y1, 0.0f, 1.0f}, ta, tb;
    Math_Vec4MulMatrix(&frame->transform, &a, &ta);
    Math_Vec4MulMatrix(&frame->transform, &b, &tb);
    PrimQuads_Add(quads, ta.x < tb.x ? ta.x : tb.x, ta.y < tb.y ? ta.y : tb.y, ta.x < tb.x ? tb.x : ta.x,
                  ta.y < tb.y ? tb.y : ta.y, ta.z, colour, 0, 0, 0, 0);
}

}  // namespace

// Called from the layout's text callback: draws the cursor and the proposal's mark itself and
// hands back the visible characters for the layout to print. The text starts as 0, so it stays
// empty on an early return.
void Keyboard_DrawTextField(TEXT_HANDLE* text, ZQTEXT2* frame) {
    KEYBOARD& k = K();
    if (text != nullptr) *text = 0;
    if (!k.open || !k.textFieldVisible || k.listActive || k.edit == nullptr || !k.edit->wide) return;
    k.fieldScroll += k.dt;
    if (k.fieldScroll >= 255.0f) k.fieldScroll = 0.0f;
    char16_t shown[512];
    const int32_t length = Length(k.edit) < 511 ? Length(k.edit) : 511;
    const char16_t* chars = static_cast<const char16_t*>(k.edit->buffer);
    for (int32_t i = 0; i < length; ++i) shown[i] = k.masked ? u'*' : chars[i];
    shown[length] = 0;
    // The window may be older than the text, so both ends are cut to the present length and the
    // cursor is kept at or after the window's start. No count passed on below can then be
    // negative.
    const int32_t first = k.windowFirst < length ? k.windowFirst : length;
    const int32_t last = k.windowLast < length ? k.windowLast : length;
    const int32_t cursor = k.cursor < first ? first : (k.cursor > length ? length : k.cursor);
    if (frame != nullptr && frame->font != nullptr) {
        // The cursor stands where the field's own text puts the cursor's character: the window's
        // line is placed by the field's alignment, in its font, squeezed as the print squeezes it.
        int32_t spaces = 0;
        const float lineWidth = last > first ? TextLayout_Measure(frame, shown + first, last - first, &spaces) : 0.0f;
        const float available = frame->right - frame->pen[0];
        const float squeeze = lineWidth > available && lineWidth > 0.0f ? available / lineWidth : 1.0f;
        float left = frame->pen[0];
        if (frame->alignment == 1) left = frame->right - lineWidth * squeeze;
        if (frame->alignment == 2) left = (frame->left + frame->right - lineWidth * squeeze) / 2.0f;
        const float x = left + TextLayout_Measure(frame, shown + first, cursor - first, &spaces) * squeeze;
        const float top = frame->pen[1], bottom = top + TextLayout_LineHeight(frame);
        // The cursor blinks with the blink time taken as a byte.
        const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(k.blink * 512.0f)) & 0xFFu;
        PRIM_QUADS quads;
        PRIM_DESC desc = Prim_OverlayDesc(nullptr);
        PrimQuads_Begin(&quads, Prim_GetMaterial(&desc, 0), nullptr);
        // The proposal is marked as a whole, under its text.
        if (k.proposal) AddFrameQuad(&quads, frame, left - kCursorGap, top, left + lineWidth * squeeze + kCursorGap, bottom, kProposalColour);
        AddFrameQuad(&quads, frame, x + kCursorGap, top, x + kCursorGap + kCursorWidth, bottom, alpha << 24 | 0xFFFFFFu);
        PrimQuads_End(&quads);
    }
    if (text != nullptr && last > first) {
        // shown is gone when this returns, but the layout prints the text later, so the characters
        // move to the module's own buffer. At most 511 are copied, which leaves room for the
        // terminator.
        std::memcpy(g_osk.fieldText, shown + first, 2 * static_cast<size_t>(last - first));
        g_osk.fieldText[last - first] = 0;
        TextHandle_MakeFromString(text, g_osk.fieldText, last - first);
    }
}

// Caps and shift together cancel out and give 0. This is the test the labels use to choose shifted
// characters.
int32_t Keyboard_IsCapsDifferentFromShift() { Build(); return CapsOn() != ShiftOn() ? 1 : 0; }
int32_t Keyboard_IsAlternate() { Build(); return AltOn() ? 1 : 0; }
int32_t Keyboard_IsCaps() { Build(); return CapsOn() ? 1 : 0; }
// A place between characters: 0 is before the first and the text's length is after the last.
int32_t Keyboard_GetCursor() { return K().cursor; }
