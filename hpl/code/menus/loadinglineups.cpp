// The loading screen's line-up form: while the game loads, each side with a pad edits its own
// team's seven line-ups (the starters and the six situations) in its own list; the load may end
// only once no side is still editing.
#include <cstdio>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/portrait.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/lineupedit.h"
#include "common/code/menus/loadinganimation.h"
#include "hpl/code/menus/loadingscreen.h"
#include "common/code/menus/recordfields.h"

namespace {

// PADS is the number of pad slots scanned for a side. TITLE_ROW shares the 8-bit row field of a
// list's user word with the real rows, so it must stay within 0xFF and above the last list row,
// 17.
enum : int32_t {
    SIDES = 2,
    PADS = 14,
    COLUMNS = 4,
    COLUMN_NUMBER = 0,
    COLUMN_NAME = 1,
    COLUMN_LABEL = 2,
    COLUMN_POSITION = 3,
    TITLE_ROW = 0x7F,
};
enum : uint32_t {
    TEXT_NO_PAD = 0x546D06D2u,
    TEXT_STATE_CLOSED = 0x50DE48CBu,
    TEXT_STATE_EDITING = 0xA11A7AACu,
    TEXT_STATE_DONE = 0x392669BDu,
    TEXT_PLAYER_NAME = 0xB669FD8Cu,
    TEXT_PLAYER_DETAIL = 0x80AA6304u,
    TEXT_STARTERS = 0x65F7D1B7u,
    TEXT_NUMBER = 0x00A1D1D6u,
};
constexpr uint32_t kCursorColour = 0xFFC0C000u, kTickedColour = 0xFF40C040u, kRowColour = 0xFFC0C0C0u;
constexpr NAME_HASH kListElements[SIDES] = {LOADING_LINEUP_LIST_ELEMENTS[0], LOADING_LINEUP_LIST_ELEMENTS[1]};

// One side's own page, cursor and tick, apart from the single set, cursor and tick in
// LineupEditState, so that both teams can be edited at the same time. The tick is a row number on
// the current page and means nothing on another one.
struct SIDE_LIST {
    int32_t set;  // 0 the starters, 1..6 the situational line-ups
    int32_t cursor;
    int32_t ticked;
};
SIDE_LIST g_lists[SIDES];

LOADING_ANIMATION_STATE& A() { return *LoadingAnimation_GetState(); }

// The side (0 home, 1 away) of the pad that sent the event, -1 for a pad without one.
int32_t PadSide(MENU_CONTROLLER* c)
{
    // The game settings count sides from 1 (1 home, 2 away, 0 none), while the arrays here start
    // at 0. A null controller reads as side 0 and so gives -1.
    const int32_t side = c != nullptr ? GameSettings_GetControllerSide(Menu_GetPad(c)) : 0;
    return side == 1 || side == 2 ? side - 1 : -1;
}

// lineupState is 0 for a closed list, 1 while the side edits and 2 once it is done. The range
// check comes first because PadSide may answer -1, which must not index the array.
bool Editing(int32_t side) { return side >= 0 && side < SIDES && A().lineupState[side] == 1; }

// Brings the cursor back into the current page. With 12 rows a cursor of 14 becomes 11, and an
// empty page gives 0, so the cursor is never negative even when there is no row under it.
void Clamp(int32_t side)
{
    SIDE_LIST& l = g_lists[side];
    const int32_t n = LineupList_RowCount(side, l.set);
    if (l.cursor >= n) l.cursor = n > 0 ? n - 1 : 0;
    if (l.cursor < 0) l.cursor = 0;
}

PLAYER_RECORD* CursorPlayer(int32_t side)
{
    return side >= 0 && side < SIDES ? LineupList_Entry(side, g_lists[side].set, g_lists[side].cursor) : nullptr;
}

void BindLogos()
{
    Logo_SetSlotImage(0, 0, u"HOME", u"logo");
    Logo_SetSlotImage(1, 0, u"AWAY", u"logo");
}

// Events of the editing side's pad.
void Move(MENU_CONTROLLER* c, int32_t rows, int32_t pages)
{
    // The pad that sent the event picks the list, so one side cannot move the other's cursor, and
    // a side that is closed or done ignores the input.
    const int32_t side = PadSide(c);
    if (!Editing(side)) return;
    SIDE_LIST& l = g_lists[side];
    if (pages != 0) {
        // Adding LINEUP_SETS before the remainder keeps the value from going negative: left from
        // set 0 gives (0 - 1 + 7) % 7 = 6, and right from set 6 gives 14 % 7 = 0.
        l.set = (l.set + pages + LINEUP_SETS) % LINEUP_SETS;
        // A tick left over from the old page would exchange whichever player stands on that row of
        // the new one.
        l.ticked = LINEUP_NO_TICK;
    }
    // Rows stop at the ends instead of wrapping: up from row 0 gives -1, which Clamp returns to 0.
    // The call is needed after a page change too, since the new page may be shorter.
    l.cursor += rows;
    Clamp(side);
}
void Up(MENU_CONTROLLER* c) { Move(c, -1, 0); }
void Down(MENU_CONTROLLER* c) { Move(c, 1, 0); }
void Left(MENU_CONTROLLER* c) { Move(c, 0, -1); }
void Right(MENU_CONTROLLER* c) { Move(c, 0, 1); }

void Accept(MENU_CONTROLLER* c)
{
    const int32_t side = PadSide(c);
    if (!Editing(side)) return;
    SIDE_LIST& l = g_lists[side];
    // The side's own tick is passed by address, so the first press on one list cannot pair with a
    // second press on the other. A message that comes back is shown for the pad that pressed.
    const uint32_t message = LineupEdit_SwapRowsOf(side, l.set, l.cursor, &l.ticked);
    if (message != 0) Popup_ShowMessage(c, TEXT_HANDLE(message | 1u), Menu_GetPad(c));
}

void Enter(MENU_CONTROLLER*)
{
    // The edit state is rebuilt from the two teams before the lists are reset, since their row
    // counts and entries are read from it. Home goes to row 0 and away to row 1, the same numbers
    // used as side indices here.
    LineupEdit_EnterInGame(Game_GetHomeTeam(), Game_GetAwayTeam());
    for (SIDE_LIST& l : g_lists) l = SIDE_LIST{0, 0, LINEUP_NO_TICK};
}

void Frame(MENU_CONTROLLER*)
{
    // Runs after LoadingScreen_Update in the frame event, and covers both sides whether or not
    // they are editing, because the fields drawn for the cursor player read the row in either
    // case.
    for (int32_t side = 0; side < SIDES; ++side) Clamp(side);
}

void BeforeDraw(MENU_CONTROLLER*) { BindLogos(); }

// ---- Layout ----

uint32_t User(void* a) { return FranchiseScreen_LayoutUser(a); }
void Put(void* a, TEXT_HANDLE text) { FranchiseScreen_SetLayoutText(a, text); }

// Set 0 has no entry in the title array, so set 1 reads entry 0 and set 6 entry 5. Anything
// outside 1..6 falls back to the starters' title.
TEXT_HANDLE Title(int32_t side)
{
    const int32_t set = g_lists[side].set;
    return TEXT_HANDLE((set >= 1 && set < LINEUP_SETS ? LINEUP_TEXT_SET_TITLES[set - 1] : uint32_t(TEXT_STARTERS)) | 1u);
}

// Fills one text of a list. The user word packs the side in bits 0..7, the row in bits 8..15 and
// the column above them: 0x20301 is the away side, row 3, the label column. MakeTexts must pack it
// in the same way.
void ListField(void* a)
{
    const uint32_t user = User(a);
    const int32_t side = static_cast<int32_t>(user & 0xFFu), row = static_cast<int32_t>((user >> 8) & 0xFFu);
    const int32_t column = static_cast<int32_t>(user >> 16);
    if (side < 0 || side >= SIDES) return;
    // The title has to be answered before the entry look-up, as its row number is a marker and not
    // a place in the list.
    if (row == TITLE_ROW) return Put(a, Title(side));
    const SIDE_LIST& l = g_lists[side];
    const PLAYER_RECORD* p = LineupList_Entry(side, l.set, row);
    if (p == nullptr) return;
    // The cursor colour wins when the cursor stands on the ticked row. It needs the side to be
    // editing, so a list that is done shows its rows without a cursor.
    FranchiseScreen_SetLayoutColour(a, Editing(side) && row == l.cursor ? kCursorColour : row == l.ticked ? kTickedColour : kRowColour);
    switch (column) {
    case COLUMN_NUMBER: Put(a, FranchiseScreen_TextWithInt(TEXT_NUMBER, row + 1)); break;
    case COLUMN_NAME: Put(a, FranchiseScreen_PlayerName(p)); break;
    case COLUMN_LABEL: Put(a, TEXT_HANDLE(LineupList_StatusText(row, p) | 1u)); break;
    case COLUMN_POSITION: Put(a, RosterPlayer_GetPositionText(p)); break;
    default: break;
    }
}

void StatusField(void* a)
{
    const int32_t side = static_cast<int32_t>(User(a));
    if (side >= 0 && side < SIDES) Put(a, TEXT_HANDLE(LineupLoading_SideStatusText(side) | 1u));
}

void TitleField(void* a)
{
    const int32_t side = static_cast<int32_t>(User(a));
    if (side >= 0 && side < SIDES) Put(a, Title(side));
}

void PlayerField(void* a)
{
    const uint32_t user = User(a);
    PLAYER_RECORD* p = CursorPlayer(static_cast<int32_t>(user & 0xFFu));
    if (p != nullptr) Put(a, RecordFields_MakeText(user >> 8, TextArg_Player(&p)));
}

void PortraitMaterial(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m != nullptr) LineupLoading_PlayerPortrait(m, static_cast<int32_t>(c->user.word));
}

void LogoMaterial(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (c->object != nullptr) Logo_BindMaterial(static_cast<MATERIAL*>(c->object), c->user.word, 0);
}

// Follows the flag that LoadingScreen_Draw sets in phases 2 and 3 and clears in the others, so the
// loading element goes away while the screen waits for an editing side or fades.
void LoadingElement(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    if (c->element == nullptr) return;
    const int32_t shown = (LoadingScreen_GetState()->flags.load() & LOADING_ELEMENT_SHOWN) != 0 ? 1 : 0;
    Layout_SetElementVisible(c->layout, shown, c->element->name);
}

const char* const kColumns[COLUMNS] = {"NUMBER", "NAME", "LABEL", "POSITION"};

struct LIST_TEXTS {
    // Two lists of 18 * 4 + 1 texts make 146, and the eleven further places hold the eight side
    // fields and a zeroed tail that ends the table. A new column, row or field must keep at least
    // one zeroed entry at the end.
    LAYOUT_TEXT_ENTRY entries[SIDES * (int32_t(LINEUP_LIST_ROWS) * COLUMNS + 1) + 10 + 1];
};
LIST_TEXTS MakeTexts()
{
    LIST_TEXTS t{};
    int32_t n = 0;
    char name[32];
    for (uint32_t side = 0; side < SIDES; ++side) {
        for (uint32_t row = 0; row < uint32_t(LINEUP_LIST_ROWS); ++row)
            for (uint32_t column = 0; column < uint32_t(COLUMNS); ++column) {
                // Node names count rows from 0, so the first is ROW0_NUMBER, though the number
                // drawn there is 1. The name is hashed at once, which lets one buffer serve all
                // the entries.
                std::snprintf(name, sizeof name, "ROW%u_%s", row, kColumns[column]);
                t.entries[n++] = {kListElements[side], Hash_Narrow(name), ListField, side | row << 8 | column << 16};
            }
        t.entries[n++] = {kListElements[side], Hash_NarrowConst("TITLE"), ListField, side | uint32_t(TITLE_ROW) << 8};
    }
    const NAME_HASH status[SIDES] = {0xCE4FA051u, 0x7385CC9Fu}, titles[SIDES] = {0xA613039Du, 0xDA722646u};
    const NAME_HASH names[SIDES] = {0xF682675Fu, 0x780D60BCu}, details[SIDES] = {0x55ECA048u, 0xBEDB1B4Bu};
    for (uint32_t side = 0; side < SIDES; ++side) {
        t.entries[n++] = {status[side], 0, StatusField, side};
        t.entries[n++] = {titles[side], 0, TitleField, side};
        t.entries[n++] = {names[side], 0, PlayerField, side | TEXT_PLAYER_NAME << 8};
        t.entries[n++] = {details[side], 0, PlayerField, side | TEXT_PLAYER_DETAIL << 8};
    }
    return t;
}
// The layout callbacks keep a pointer into this table, so it has to live as long as the program
// does.
const LIST_TEXTS g_texts = MakeTexts();

const LAYOUT_OBJECT_ENTRY kMaterials[] = {
    {0, u"player_portrait_team2", PortraitMaterial, 0}, {0, u"player_portrait_team1", PortraitMaterial, 1},
    {0, u"team2_logo", LogoMaterial, 0},                {0, u"team1_logo", LogoMaterial, 1},
    {0, nullptr, nullptr, 0},
};
const LAYOUT_ELEMENT_ENTRY kTimed[] = {{LOADING_LINEUP_ELEMENT, LoadingElement, 0}, {0, nullptr, 0}};

// The pointer's targets: the start and cursor fields of each side.
struct CLICK_ACTION {
    NAME_HASH action;
    int32_t side;
    int32_t event;
};
// The select entries open or close a side's list; previous and next reach the same handlers as up
// and down through kEvents. The count of six is repeated in LineupLoading_PageSetUp and must
// change with it.
constexpr CLICK_ACTION kClicks[6] = {
    {0x27308CB4u, 0, MENU_EVENT_SELECT},   {0x9AFAE07Au, 1, MENU_EVENT_SELECT}, {0xEBAB0B4Du, 0, MENU_EVENT_PREVIOUS},
    {0xFAD66134u, 1, MENU_EVENT_PREVIOUS}, {0x19A7B271u, 0, MENU_EVENT_NEXT},   {0x65C697AAu, 1, MENU_EVENT_NEXT},
};

// The last connected pad with the side, -1 for none.
int32_t PadOfSide(int32_t side)
{
    int32_t pad = -1;
    for (int32_t slot = 0; slot < PADS; ++slot)
        if (GameSettings_GetControllerSide(slot) == side + 1 && InputSync_IsPadConnected(slot, 0)) pad = slot;
    return pad;
}

}  // namespace

const LAYOUT_CALLBACK_TABLE LineupLoadingLayout_Callbacks = {g_texts.entries, nullptr, kMaterials, kTimed, nullptr, nullptr, nullptr, nullptr};

uint32_t LineupLoading_SideStatusText(int32_t side)
{
    bool padded = false;
    // Only the assignment to a side is tested, not the connection: a side whose pad has been
    // unplugged still shows its editing state, while a side with no pad assigned shows the no-pad
    // text whatever its state.
    for (int32_t slot = 0; slot < PADS; ++slot) padded = padded || GameSettings_GetControllerSide(slot) == side + 1;
    if (!padded) return TEXT_NO_PAD;
    switch (LoadingScreen_GetLineupState(side)) {
    case 1: return TEXT_STATE_EDITING;
    case 2: return TEXT_STATE_DONE;
    default: return TEXT_STATE_CLOSED;
    }
}

int32_t LineupLoading_PlayerPortrait(MATERIAL* material, int32_t list)
{
    if (material == nullptr) return 0;
    TEXTURE_RECORD* texture = Portrait_GetTexture(u"PORTRAIT", CursorPlayer(list));
    if (texture != nullptr) Material_BindTexture(material, texture, Hash_Wide(u"BaseSampler"));
    // Without a texture nothing is bound and the mask is cleared, so a portrait bound earlier does
    // not stay up for a different player. The mask is set again as soon as a texture is found.
    material->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
    return texture != nullptr ? 1 : 0;
}

void LoadingLineups_PageSetup(MENU_CONTROLLER*)
{
    // Each list takes the input of the pads on its side; only the side being edited moves.
    for (int32_t side = 0; side < SIDES; ++side) {
        Logo_SetSmallSlot(static_cast<uint32_t>(side), LineupList_GetTeam(side));
        Clamp(side);
    }
}

void LineupLoading_PageSetUp(MENU_CONTROLLER* controller)
{
    BindLogos();
    LAYOUT_INSTANCE* layout = controller != nullptr ? Menu_GetLayout(controller) : nullptr;
    if (layout == nullptr) return;
    LAYOUT_NODE_REF refs[6];
    // Marks the click nodes on the layout with the same names that LineupLoading_PointerClick
    // later compares with the hovered element.
    for (int32_t i = 0; i < 6; ++i) refs[i] = {kClicks[i].action, LOADING_LINEUP_CLICK_FIELD};
    Layout_MarkNodes(layout, refs, 6);
}

void LineupLoading_StartPressed(MENU_CONTROLLER* controller)
{
    const int32_t phase = LoadingScreen_GetState()->phase;
    // Phase 5 is already fading to black and phase 6 ends the run, so a press is ignored there. In
    // phase 4 a side may still open its list, and the run then waits until it is done.
    if (phase == 5 || phase == 6) return;
    const int32_t side = PadSide(controller);
    if (side < 0) return;
    // Held by reference so that the press toggles the state: 0 or 2 becomes 1, and 1 becomes 2. A
    // side that is done can therefore reopen its list, and LoadingScreen_IsAnimationDone holds the
    // run while either side is at 1.
    int32_t& state = A().lineupState[side];
    if (state == 1) {
        // Done: back to the starters' page, without the cursor.
        g_lists[side].set = 0;
        g_lists[side].ticked = LINEUP_NO_TICK;
        // The set has just changed under the cursor, so the row must be checked against the
        // starters' page.
        Clamp(side);
        state = 2;
    } else {
        state = 1;
    }
}

// Back while a side edits is its done: the list closes as with start (back does nothing else here,
// the game loads behind the form).
void LineupLoading_BackPressed(MENU_CONTROLLER* controller)
{
    // Start toggles, so without this test back would open a closed list. A pad without a side
    // gives -1, which Editing refuses.
    if (Editing(PadSide(controller))) LineupLoading_StartPressed(controller);
}

void LineupLoading_PointerClick(MENU_CONTROLLER* controller)
{
    if (controller == nullptr || Menu_IsUnderOverlay(controller) || Popup_IsShowing(controller)) return;
    if (controller->hovered.element == nullptr) return;
    const NAME_HASH action = static_cast<const LAYOUT_ELEMENT*>(controller->hovered.element)->name;
    for (const CLICK_ACTION& k : kClicks) {
        if (k.action != action) continue;
        // The handlers find their list from the pad of the event, so a click borrows a connected
        // pad of the side it was made on. With none connected the click is dropped. Example: the
        // away start field takes an away pad, then sends select.
        const int32_t pad = PadOfSide(k.side);
        if (pad < 0) return;
        Menu_SetPad(controller, pad);
        Menu_SendEvent(controller, 0, k.event);
        return;
    }
}

// ---- The screen ----

namespace {

const MENU_ACTION kNothing[] = {MenuAction_End()};
// LoadingScreen_Enter clears the line-up request that kept the music playing through the previous
// screen's exit. Past phase 1 it returns there, so the music is not started again. Clearing it
// also lets this screen's own exit stop the music and the fade.
const MENU_ACTION kEnter[] = {MenuAction_Call(LoadingScreen_Enter), MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(LoadingScreen_Exit), MenuAction_Call(Lineup_Exit), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(LoadingLineups_PageSetup), MenuAction_Call(LineupLoading_PageSetUp), MenuAction_End()};
// The shared update steps the load and its phases and must stay in this list: without it the
// finished flag is never set and the form does not close.
const MENU_ACTION kFrame[] = {MenuAction_Call(LoadingScreen_Update), MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(LoadingScreen_Draw), MenuAction_End()};
const MENU_ACTION kBeforeDraw[] = {MenuAction_Call(BeforeDraw), MenuAction_End()};
const MENU_ACTION kStart[] = {MenuAction_Call(LineupLoading_StartPressed), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(LineupLoading_BackPressed), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(LineupLoading_PointerClick), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(Left), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(Right), MenuAction_End()};
const MENU_ACTION kAccept[] = {MenuAction_Call(Accept), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(Lineup_OpenPlayerCard), MenuAction_End()};
// Start sends select, which opens this form from the other loading screens and here toggles the
// list of the pad's side. The pair with a null action list ends the table.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},         {MENU_EVENT_EXIT, kExit},           {MENU_EVENT_READY, kSetUp},
    {MENU_EVENT_LEAVE, kNothing},       {MENU_EVENT_FRAME, kFrame},         {MENU_EVENT_AFTER_DRAW, kDraw},
    {MENU_EVENT_BEFORE_DRAW, kBeforeDraw}, {MENU_EVENT_SELECT, kStart},     {MENU_EVENT_POINTER_CLICK, kClick},
    {MENU_EVENT_UP, kUp},               {MENU_EVENT_DOWN, kDown},           {MENU_EVENT_PREVIOUS, kUp},
    {MENU_EVENT_NEXT, kDown},           {MENU_EVENT_LEFT, kLeft},           {MENU_EVENT_RIGHT, kRight},
    {MENU_EVENT_CONFIRM, kAccept},      {MENU_EVENT_BUTTON_8000, kCard},    {MENU_EVENT_BACK, kBack},
    {0, nullptr},
};

}  // namespace

// The loading code recognises this screen by the address of this definition, for the reconnect
// prompt and for the wait on editing sides, so a copy of it would not be treated as the line-up
// form.
const MENU_DEFINITION LoadingAnimationMenu_TeamLineups = {
    nullptr, u"LoadingAnimationMenu_TeamLineups", kEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"loading_lineup", &LineupLoadingLayout_Callbacks, nullptr, 0, 0,
    MENU_DEF_SELECT | MENU_DEF_SELECT_SOUND | MENU_DEF_BASE, 0,
};
