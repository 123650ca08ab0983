/*
 * Runs the page where the user types cheat codes and manages the cheats they unlock. Row 0 is the
 * code-entry row and the rows after it are the unlocked cheats, worked out afresh from the cheat
 * registry whenever they are needed. Input actions and layout text callbacks share g_cheat, which
 * holds the cursor row and a remembered mark for changed settings. CheatCode_Open must run before
 * the other actions and CheatCode_Close after them, because the pair takes that mark out of the
 * user slot and puts it back.
 */
#include "hpl/code/menus/cheatcode.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/userslot.h"
#include "core/strbuf.h"

// The space before the closing quote is a permitted character too; the extra element holds the
// terminator.
const char16_t CHEATCODE_CHARSET[CHEATCODE_CHARSET_SIZE + 1] =
    u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz<.>,?/:;\"'{[}]_-+=@!#$%^&*() ";
static_assert(sizeof(CHEATCODE_CHARSET) / sizeof(CHEATCODE_CHARSET[0]) == CHEATCODE_CHARSET_SIZE + 1);

namespace {

constexpr int32_t kSettingsChanged = 0;  // the user-slot state word of changed settings
constexpr int32_t kVisibleRows = 8;

CHEATCODE_STATE g_cheat = {};

// Releases what the handle held before overwriting it, so a cell that is filled repeatedly does
// not leak its earlier text.
void Plain(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
}

// The message of a format with the cheat's name as its argument.
void ShowWithName(MENU_CONTROLLER* controller, uint32_t formatId, int32_t cheat)
{
    // The name is passed by address in args, so it has to stay alive until the message is
    // formatted; both handles are released once the popup call returns.
    TEXT_HANDLE name;
    Cheats_GetName(&name, cheat);
    const TEXT_HANDLE format(formatId);
    TEXT_HANDLE message;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_AssignFormatted(&message, &format, args);
    Popup_ShowMessage(controller, message, Menu_GetPad(controller));
    TextHandle_Release(&message);
    TextHandle_Release(&name);
}

// Pulls the cursor back after the list shrinks: with 3 rows and the cursor on row 2, removing that
// cheat leaves 2 rows and the cursor moves to 1. The entry row keeps the count at 1 or more, so
// the row cannot become negative here.
void Refresh()
{
    const int32_t rows = CheatCode_RowCount();
    if (g_cheat.row >= rows) g_cheat.row = rows - 1;
}

}  // namespace

const CHEATCODE_STATE* CheatCode_GetState() { return &g_cheat; }

void CheatCode_Reset() { g_cheat = CHEATCODE_STATE{}; }

int32_t CheatCode_RowCount()
{
    // Starts at 1 for the code-entry row, which is there even with no cheat unlocked.
    int32_t n = 1;
    for (int32_t i = 0; i < CHEAT_ENTRIES; ++i) n += Cheats_IsUnlocked(i) != 0 ? 1 : 0;
    return n;
}

// The countdown runs only on unlocked entries: with cheats 2 and 5 unlocked, row 2 drops to 1 at
// entry 2 and to 0 at entry 5, which is returned. The entry row and rows past the list give -1,
// which callers use to tell them from cheat rows.
int32_t CheatCode_NthUnlocked(int32_t row)
{
    if (row <= 0) return -1;
    for (int32_t i = 0; i < CHEAT_ENTRIES; ++i)
        if (Cheats_IsUnlocked(i) != 0 && --row == 0) return i;
    return -1;
}

// The changed-settings mark is cleared while the page is open and kept in remembered. The state is
// reset first, since a later reset would erase the mark.
void CheatCode_Open(MENU_CONTROLLER*)
{
    g_cheat = CHEATCODE_STATE{};
    if (UserSlot_GetState(kSettingsChanged) != 0) {
        UserSlot_SetState(kSettingsChanged, 0);
        g_cheat.remembered = 1;
    }
}

// Raises the mark again if it was set on opening or if a cheat was unlocked or removed meanwhile,
// then clears remembered so that a second call changes nothing.
void CheatCode_Close(MENU_CONTROLLER*)
{
    if (g_cheat.remembered) UserSlot_SetState(kSettingsChanged, 1);
    g_cheat.remembered = 0;
}

int32_t CheatCode_Submit(MENU_CONTROLLER* controller, const char16_t* typed)
{
    // Codes come from the keyboard, but a longer text never reaches past the code's buffer.
    char16_t code[CHEATCODE_MAX_CHARS + 1] = {};
    // Stops at CHEATCODE_MAX_CHARS, which leaves the zeroed last element as the terminator; a null
    // text is submitted as an empty code.
    for (int32_t i = 0; typed != nullptr && i < CHEATCODE_MAX_CHARS && typed[i] != 0; ++i) code[i] = typed[i];
    int32_t cheat = -1;
    const int32_t result = Cheats_EnterCode(code, &cheat);
    switch (result) {
    case CHEAT_ENTER_ALREADY: ShowWithName(controller, CHEATTEXT_MESSAGE_ALREADY, cheat); break;
    case CHEAT_ENTER_UNLOCKED:
        ShowWithName(controller, CHEATTEXT_MESSAGE_UNLOCKED, cheat);
        g_cheat.remembered = 1;
        Refresh();
        break;
    case CHEAT_ENTER_INVALID: Popup_ShowMessage(controller, TEXT_HANDLE(CHEATTEXT_MESSAGE_INVALID), Menu_GetPad(controller)); break;
    default: break;
    }
    return result;
}

void CheatCode_Enter(MENU_CONTROLLER* controller)
{
    // Confirm does nothing on a cheat's row.
    if (g_cheat.row != 0) return;
    char16_t chars[CHEATCODE_MAX_CHARS + 1] = {};
    ZQSTRINGBUFFER buffer(chars, CHEATCODE_MAX_CHARS + 1);
    if (TextEdit_Open(controller, nullptr, &buffer, 0.0f, 1, TEXT_HANDLE(CHEATTEXT_TITLE), CHEATCODE_CHARSET, 0, 0) !=
        TEXTEDIT_CONFIRMED)
        return;
    chars[CHEATCODE_MAX_CHARS] = 0;
    CheatCode_Submit(controller, chars);
}

void CheatCode_Remove(MENU_CONTROLLER* controller)
{
    const int32_t cheat = CheatCode_NthUnlocked(g_cheat.row);
    if (cheat < 0) return;
    if (!Popup_AskYesNo(controller, TEXT_HANDLE(CHEATTEXT_ASK_REMOVE), Menu_GetPad(controller))) return;
    // The toggle is switched off along with the cheat, because CheatCode_Toggle cannot reach it
    // once the cheat has left the list.
    if (cheat == CHEAT_ALT_BALL) Cheats_SetToggle(0);
    Cheats_SetUnlocked(cheat, 0);
    Refresh();
    g_cheat.remembered = 1;
}

// Left and right both land here, and only the row of CHEAT_ALT_BALL reacts.
void CheatCode_Toggle(MENU_CONTROLLER*)
{
    if (CheatCode_NthUnlocked(g_cheat.row) != CHEAT_ALT_BALL) return;
    Cheats_SetToggle(Cheats_GetToggle() != 0 ? 0 : 1);
}

// Acts on the cursor's row, not on the pointer's position, and ignores clicks while the page is
// under an overlay or has a popup.
void CheatCode_Click(MENU_CONTROLLER* controller)
{
    if (Menu_IsUnderOverlay(controller) || Menu_HasPopup(controller)) return;
    if (g_cheat.row == 0) {
        CheatCode_Enter(controller);
    } else {
        CheatCode_Toggle(controller);
    }
}

// The cursor stops at both ends instead of wrapping, and the sound plays only for a move that
// happens.
void CheatCode_MoveRow(int32_t step)
{
    const int32_t row = g_cheat.row + step;
    if (row < 0 || row >= CheatCode_RowCount()) return;
    g_cheat.row = row;
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
}

// Each path releases the old text before refilling out, so the caller can pass the same handle
// again; rows past the last unlocked cheat become empty.
TEXT_HANDLE* CheatCode_NameText(TEXT_HANDLE* out, int32_t row)
{
    if (row == 0) {
        Plain(out, CHEATTEXT_ENTER_ROW);
        return out;
    }
    TextHandle_Release(out);
    const int32_t cheat = CheatCode_NthUnlocked(row);
    if (cheat < 0) {
        *out = TEXT_HANDLE();
        return out;
    }
    return Cheats_GetName(out, cheat);
}

TEXT_HANDLE* CheatCode_StateText(TEXT_HANDLE* out, int32_t row)
{
    const int32_t cheat = CheatCode_NthUnlocked(row);
    if (cheat < 0) {
        Plain(out, 0);
    } else if (cheat == CHEAT_ALT_BALL) {
        Plain(out, Cheats_GetToggle() != 0 ? CHEATTEXT_ON : CHEATTEXT_OFF);
    } else {
        Plain(out, CHEATTEXT_UNLOCKED);
    }
    return out;
}

// ---- The menu record ----

namespace {

constexpr NAME_HASH kRowElements[kVisibleRows] = {
    Hash_NarrowConst("cheat_row0"), Hash_NarrowConst("cheat_row1"), Hash_NarrowConst("cheat_row2"),
    Hash_NarrowConst("cheat_row3"), Hash_NarrowConst("cheat_row4"), Hash_NarrowConst("cheat_row5"),
    Hash_NarrowConst("cheat_row6"), Hash_NarrowConst("cheat_row7")};
constexpr NAME_HASH kPanel = Hash_NarrowConst("cheat_panel");

void NameCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) CheatCode_NameText(c->text, static_cast<int32_t>(c->user.word));
}

void StateCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) CheatCode_StateText(c->text, static_cast<int32_t>(c->user.word));
}

// User word: 0 the description, 1 the help line.
void PanelCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // The panel follows the cursor, while the name and state cells use the fixed row in their user
    // word.
    const int32_t cheat = CheatCode_NthUnlocked(g_cheat.row);
    if (c->user.word == 1) {
        Plain(c->text, cheat >= 0 ? CHEATTEXT_CHEAT_HELP : CHEATTEXT_ENTER_HELP);
        return;
    }
    if (cheat < 0) {
        Plain(c->text, CHEATTEXT_ENTER_DESCRIPTION);
        return;
    }
    TEXT_HANDLE description;
    Cheats_GetDescription(&description, cheat);
    const TEXT_HANDLE format(CHEATTEXT_DESCRIPTION);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&description)}};
    TextHandle_AssignFormatted(c->text, &format, args);
    TextHandle_Release(&description);
}

// Two texts for each visible row, two panel texts and a closing zero entry: 2 x 8 + 3 = 19
// entries.
struct CHEAT_TEXTS {
    LAYOUT_TEXT_ENTRY entries[2 * kVisibleRows + 3];
};
// Row r takes entries 2r and 2r + 1, so row 3 fills 6 and 7; the panel takes 16 and 17 and the
// zero entry 18. The last field becomes the user word that tells the shared cell callbacks which
// row or panel text to produce.
constexpr CHEAT_TEXTS MakeTexts()
{
    CHEAT_TEXTS t{};
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        t.entries[2 * r] = {kRowElements[r], Hash_NarrowConst("NAME"), NameCell, static_cast<uint32_t>(r)};
        t.entries[2 * r + 1] = {kRowElements[r], Hash_NarrowConst("STATE"), StateCell, static_cast<uint32_t>(r)};
    }
    t.entries[2 * kVisibleRows] = {kPanel, Hash_NarrowConst("DESCRIPTION"), PanelCell, 0};
    t.entries[2 * kVisibleRows + 1] = {kPanel, Hash_NarrowConst("HELP"), PanelCell, 1};
    t.entries[2 * kVisibleRows + 2] = {0, 0, nullptr, 0};
    return t;
}
constexpr CHEAT_TEXTS kTexts = MakeTexts();
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void Up(MENU_CONTROLLER*) { CheatCode_MoveRow(-1); }
void Down(MENU_CONTROLLER*) { CheatCode_MoveRow(1); }

const MENU_ACTION kOpen[] = {MenuAction_Call(CheatCode_Open), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(CheatCode_Close), MenuAction_End()};
const MENU_ACTION kEnter[] = {MenuAction_Call(CheatCode_Enter), MenuAction_End()};
const MENU_ACTION kRemove[] = {MenuAction_Call(CheatCode_Remove), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_Call(CheatCode_Toggle), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(CheatCode_Click), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kOpen},       {MENU_EVENT_EXIT, kExit},        {MENU_EVENT_CONFIRM, kEnter},
    {MENU_EVENT_ALTERNATE, kRemove}, {MENU_EVENT_LEFT, kToggle},      {MENU_EVENT_RIGHT, kToggle},
    {MENU_EVENT_POINTER_CLICK, kClick}, {MENU_EVENT_UP, kUp},         {MENU_EVENT_DOWN, kDown},
    {0, nullptr},
};

}  // namespace

const MENU_DEFINITION CheatCodeMenu = Menu_StandardPage(u"CheatCodeMenu", kEvents, u"cheatcode", MENU_DEF_BASE | MENU_DEF_BACK,
                                                       &kCallbacks, &QUICKNAV_BAR_NAVIGATION);
