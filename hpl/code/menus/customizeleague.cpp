/*
 * Shows one conference at a time as fifteen slots, three divisions of five, and lets the user
 * exchange a slot's team with one from the team list. Input and drawing meet in one state block:
 * browse mode moves the cursor, accepting a slot opens a choice, and choose mode steps a candidate
 * until it is applied or cancelled. The league is changed only in CustomizeLeague_ApplySwap, which
 * also runs when the pointer goes to another slot or the screen is left. The layout callbacks read
 * the state and never change it. In standings mode the page switch is the only input taken.
 */
#include "hpl/code/menus/customizeleague.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/menus/menusequence.h"
#include "common/code/txt/localize.h"
#include "core/strbuf.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/menus/kepttext.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/menus/standings.h"
#include "hpl/code/menus/standingstexts.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kLayoutType = 0x86A1AC9Eu;
constexpr const char16_t* kCueMove = u"Ambient: Menu Move Cursor";
constexpr uint32_t kPageButtons = MENU_BUTTON_PAIR1_INCREASE | MENU_BUTTON_PAIR1_DECREASE;
constexpr uint32_t kAcceptExtra = MENU_BUTTON_ALTERNATE;
constexpr float kForwardAnimation = 1.0f, kBackAnimation = 0.5f;

CUSTOMIZE_LEAGUE_STATE g_state;

// Numbers run down the columns, five places of one division and then the next. Slot 7 of the first
// page is division 1, position 2, with 2 to its left, 12 to its right, 6 above and 8 below. Slot 0
// has nothing above and slot 4 nothing below, so the cursor stops at an edge rather than wrap.
constexpr CUSTOMIZE_SLOT Slot(int32_t firstDivision, int32_t k)
{
    return CUSTOMIZE_SLOT{firstDivision + k / 5, k % 5, k >= 5 ? k - 5 : -1, k < 10 ? k + 5 : -1,
                          k % 5 != 0 ? k - 1 : -1, k % 5 != 4 ? k + 1 : -1};
}
// Both pages use the same grid and differ in the number of their first division: slot 0 of the
// second page is division 3.
constexpr CUSTOMIZE_PAGE Page(uint32_t conference, uint32_t d0, uint32_t d1, uint32_t d2, int32_t firstDivision)
{
    CUSTOMIZE_PAGE p{conference, {d0, d1, d2}, {}};
    for (int32_t k = 0; k < CUSTOMIZE_SLOTS; ++k) p.slots[k] = Slot(firstDivision, k);
    return p;
}

// A page number other than 1 counts as 0, so a stray value in the shared state cannot index past
// the two-page table.
int32_t Page() { return g_state.page == 1 ? 1 : 0; }
const CUSTOMIZE_PAGE& ShownPage() { return CUSTOMIZE_PAGE_TABLE[Page()]; }
bool ValidSlot(int32_t k) { return k >= 0 && k < CUSTOMIZE_SLOTS; }

TEAM_RECORD* ListTeam(int32_t position) { return TeamList_GetNth(CUSTOMIZE_TEAM_KINDS, position); }

TEXT_HANDLE* Plain(TEXT_HANDLE* out, uint32_t id)
{
    // The old text is let go before the handle is overwritten, or its reference would be lost.
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
    return out;
}

// The element names of the layout, as "customizeleague" is written.
constexpr NAME_HASH kSlotElements[CUSTOMIZE_SLOTS] = {
    Hash_NarrowConst("customize_slot0"),  Hash_NarrowConst("customize_slot1"),  Hash_NarrowConst("customize_slot2"),
    Hash_NarrowConst("customize_slot3"),  Hash_NarrowConst("customize_slot4"),  Hash_NarrowConst("customize_slot5"),
    Hash_NarrowConst("customize_slot6"),  Hash_NarrowConst("customize_slot7"),  Hash_NarrowConst("customize_slot8"),
    Hash_NarrowConst("customize_slot9"),  Hash_NarrowConst("customize_slot10"), Hash_NarrowConst("customize_slot11"),
    Hash_NarrowConst("customize_slot12"), Hash_NarrowConst("customize_slot13"), Hash_NarrowConst("customize_slot14")};
constexpr NAME_HASH kHeaderElement = Hash_NarrowConst("customize_header");
constexpr NAME_HASH kCursorElement = Hash_NarrowConst("customize_cursor");
constexpr NAME_HASH kArrowsElement = Hash_NarrowConst("customize_arrows");
constexpr NAME_HASH kChoiceElement = Hash_NarrowConst("customize_choice");
constexpr NAME_HASH kTabElements[2] = {Hash_NarrowConst("customize_tab0"), Hash_NarrowConst("customize_tab1")};

// A neighbour of -1 leaves both the cursor and the flag alone, so no move sound follows at the
// edge of the grid.
void MoveCursor(int32_t to, bool* moved)
{
    if (to < 0 || to == g_state.cursor) return;
    g_state.cursor = to;
    *moved = true;
}

// The pointer's element: a slot's number, or -1.
int32_t HoveredSlot(NAME_HASH element)
{
    for (int32_t k = 0; k < CUSTOMIZE_SLOTS; ++k)
        if (kSlotElements[k] == element) return k;
    return -1;
}

// The pointer counts only over an element with a node, with nothing covering the screen.
bool PointerReady(MENU_CONTROLLER* menu, NAME_HASH* element)
{
    // The element name is written only when the result is true, so callers test the result before
    // they read it.
    if (menu == nullptr || menu->hovered.element == nullptr || menu->hovered.object == nullptr) return false;
    if (menu->popup != nullptr || Menu_IsUnderOverlay(menu)) return false;
    *element = static_cast<const LAYOUT_ELEMENT*>(menu->hovered.element)->name;
    return true;
}

}  // namespace

const CUSTOMIZE_PAGE CUSTOMIZE_PAGE_TABLE[CUSTOMIZE_PAGES] = {
    Page(STANDINGS_TEXT_CONFERENCE_0, STANDINGS_TEXT_DIVISION_0, STANDINGS_TEXT_DIVISION_1, STANDINGS_TEXT_DIVISION_2, 0),
    Page(STANDINGS_TEXT_CONFERENCE_1, STANDINGS_TEXT_DIVISION_3, STANDINGS_TEXT_DIVISION_4, STANDINGS_TEXT_DIVISION_5, 3),
};

CUSTOMIZE_LEAGUE_STATE* CustomizeLeague_GetState() { return &g_state; }

// The replaced and candidate teams are left as they stand: they matter only in choose mode, and
// StartSwap sets them anew.
void CustomizeLeague_EnterStandings()
{
    g_state.mode = CUSTOMIZE_MODE_STANDINGS;
    g_state.page = 0;
    g_state.cursor = 0;
    g_state.animationTime = 0.0f;
    g_state.standingsFlags[0] = g_state.standingsFlags[1] = 1;
}

// The page is not reset, so the screen opens on the one the state still holds. The standings flags
// must be cleared, or the slots would go on reading the sorted division lists.
void CustomizeLeague_Enter(MENU_CONTROLLER*)
{
    g_state.animationTime = 0.0f;
    g_state.cursor = 0;
    g_state.animationForward = 0;
    g_state.mode = CUSTOMIZE_MODE_BROWSE;
    g_state.standingsFlags[0] = g_state.standingsFlags[1] = 0;
    ZQRESOURCE_GLOBAL* global = Resource_GetGlobal();
    // Without the resource system there is no layout; Frame and SetUp both allow for a null one.
    g_state.layout = global != nullptr ? static_cast<LAYOUT_INSTANCE*>(Resource_Query(
                                             global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(u"customizeleague"), kLayoutType, nullptr, 0}))
                                       : nullptr;
}

void CustomizeLeague_Leave(MENU_CONTROLLER*)
{
    // Leaving in the middle of a choice confirms it; the cancel button is what drops it.
    if (g_state.mode == CUSTOMIZE_MODE_CHOOSE) CustomizeLeague_ApplySwap();
}

TEAM_RECORD* CustomizeLeague_SlotTeam(int32_t slot)
{
    if (!ValidSlot(slot)) return nullptr;
    const CUSTOMIZE_SLOT& s = ShownPage().slots[slot];
    return Standings_GetDivisionSlotTeam(s.division, s.position, g_state.standingsFlags[1]);
}

void CustomizeLeague_StartSwap()
{
    g_state.mode = CUSTOMIZE_MODE_CHOOSE;
    // The choice begins on the slot's own team, so confirming without a step puts that team back
    // in its own place. An empty slot leaves the replaced team null, and ApplySwap then changes
    // nothing.
    g_state.replaced = g_state.candidate = CustomizeLeague_SlotTeam(g_state.cursor);
    g_state.replacedPosition = g_state.candidatePosition = TeamList_IndexOf(CUSTOMIZE_TEAM_KINDS, g_state.replaced);
}

void CustomizeLeague_StepCandidate(int32_t forward)
{
    const int32_t n = TeamList_Count(CUSTOMIZE_TEAM_KINDS);
    if (n <= 0) return;
    int32_t p = g_state.candidatePosition;
    if (forward != 0) {
        // Wraps, and recovers from a position outside the list: with 35 teams, 34 goes on to 0,
        // and so does -1; stepping back, 0 and -1 both go to 34.
        p = p + 1 >= n || p < 0 ? 0 : p + 1;
        // Both directions share one time line: forward plays from 0.5 to 1.0, back from 0.01 to
        // 0.5. Back cannot start at 0, because 0 means that nothing is playing.
        g_state.animationTime = 0.5f;
        g_state.animationForward = 1;
    } else {
        p = p - 1 < 0 || p > n - 1 ? n - 1 : p - 1;
        g_state.animationTime = 0.01f;
        g_state.animationForward = 0;
    }
    g_state.candidatePosition = p;
    g_state.candidate = ListTeam(p);
}

// With the replaced team at place 3 and the candidate at 17, the replaced team goes to 17 and the
// candidate to 3. A candidate from outside the league takes place 3, and the replaced team is
// marked as not in the league.
void CustomizeLeague_ApplySwap()
{
    TEAM_RECORD* replaced = g_state.replaced;
    TEAM_RECORD* candidate = g_state.candidate;
    // Choose mode ends before the checks, so an exchange that cannot be made is dropped rather
    // than left pending.
    g_state.mode = CUSTOMIZE_MODE_BROWSE;
    if (replaced == nullptr || candidate == nullptr) return;
    // Both places are read before either is written, since the writes below move the teams.
    const int32_t a = GameMode_GetTeamIndex(replaced), b = GameMode_GetTeamIndex(candidate);
    if (a < 0 || a >= STANDINGS_TEAMS) return;  // the slot's team is no longer a league place
    if (b == CUSTOMIZE_NOT_IN_LEAGUE || b < 0 || b >= STANDINGS_TEAMS)
        replaced->leagueIndex = CUSTOMIZE_NOT_IN_LEAGUE;  // it leaves the league
    else
        GameMode_SetTeam(b, replaced);
    GameMode_SetTeam(a, candidate);
}

void CustomizeLeague_SwitchPage()
{
    g_state.page = 1 - Page();
    Menu_PlaySound(kCueMove);
    g_state.cursor = 0;
}

void CustomizeLeague_Frame(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return;
    const int32_t cursorBefore = g_state.cursor;
    TEAM_RECORD* candidateBefore = g_state.candidate;
    bool moved = false;
    const uint32_t accept = Menu_GetPrimaryButtonMask() | kAcceptExtra;
    const uint32_t cancel = Menu_GetSecondaryButtonMask();
    // The lock is asked again before each slot, so a press that locks the input also ends the loop
    // for the remaining pads.
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS && !Menu_IsInputLocked(menu); ++slot) {
        if (!Menu_AcceptsSlot(menu, slot)) continue;
        // Repeats count as presses, so a held direction keeps moving the cursor or the candidate.
        const uint32_t pressed = Menu_GetPadButtons(menu, slot, 0) | Menu_GetRepeatButtons(menu, slot, 0);
        if (pressed == 0) continue;
        if (g_state.mode == CUSTOMIZE_MODE_CHOOSE) {
            // One press does one thing, tested in this order. Cancel returns to browsing without
            // touching the league.
            if (pressed & MENU_BUTTON_LEFT) CustomizeLeague_StepCandidate(0);
            else if (pressed & MENU_BUTTON_RIGHT) CustomizeLeague_StepCandidate(1);
            else if (pressed & accept) CustomizeLeague_ApplySwap();
            else if (pressed & cancel) g_state.mode = CUSTOMIZE_MODE_BROWSE;
            // The page buttons are passed over here, so a pad cannot change the page under a
            // pending choice.
            continue;
        }
        if (g_state.mode == CUSTOMIZE_MODE_BROWSE) {
            // The state can be written from outside through CustomizeLeague_GetState, so a cursor
            // out of range is read as slot 0.
            const CUSTOMIZE_SLOT& s = ShownPage().slots[ValidSlot(g_state.cursor) ? g_state.cursor : 0];
            if (pressed & MENU_BUTTON_UP) MoveCursor(s.up, &moved);
            else if (pressed & MENU_BUTTON_DOWN) MoveCursor(s.down, &moved);
            else if (pressed & MENU_BUTTON_LEFT) MoveCursor(s.left, &moved);
            else if (pressed & MENU_BUTTON_RIGHT) MoveCursor(s.right, &moved);
            else if (pressed & accept) {
                CustomizeLeague_StartSwap();
                // Without this, a page button held together with accept would switch the page just
                // after the choice was opened.
                continue;
            }
        }
        if (pressed & kPageButtons) CustomizeLeague_SwitchPage();
    }
    // Reaching the end puts the time back to 0, which both stops the counting and rests the
    // arrows.
    if (g_state.animationTime > 0.0f) {
        g_state.animationTime += Menu_GetFrameTime(menu);
        if (g_state.animationTime >= (g_state.animationForward != 0 ? kForwardAnimation : kBackAnimation)) g_state.animationTime = 0.0f;
    }
    Menu_SetBannerText(menu, TEXT_HANDLE(ShownPage().conferenceText));
    Menu_SetBannerMode(menu, 2);
    if (g_state.layout != nullptr) Layout_SetElementTime(g_state.layout, kArrowsElement, g_state.animationTime);
    if (moved || g_state.cursor != cursorBefore) Menu_PlaySound(kCueMove);
    // This also sounds when a choice is opened on a team other than the last candidate, since
    // StartSwap sets the candidate too.
    if (g_state.candidate != candidateBefore) Menu_PlaySound(kCueMove);
}

void CustomizeLeague_PointerMoved(MENU_CONTROLLER* menu)
{
    NAME_HASH element = 0;
    if (!PointerReady(menu, &element) || g_state.mode == CUSTOMIZE_MODE_STANDINGS) return;
    const int32_t k = HoveredSlot(element);
    // Staying on the same slot does nothing, so a choice is not confirmed by small movements over
    // its own slot.
    if (k < 0 || k == g_state.cursor) return;
    // Going to another slot confirms the pending exchange. ApplySwap works from the stored teams,
    // not from the cursor.
    if (g_state.mode == CUSTOMIZE_MODE_CHOOSE) CustomizeLeague_ApplySwap();
    g_state.cursor = k;
    Menu_PlaySound(kCueMove);
}

void CustomizeLeague_PointerClick(MENU_CONTROLLER* menu)
{
    NAME_HASH element = 0;
    if (!PointerReady(menu, &element)) return;
    // The tabs are tested before the mode, so they work in standings mode as well. Either one
    // flips to the other page.
    if (element == kTabElements[0] || element == kTabElements[1]) {
        if (g_state.mode == CUSTOMIZE_MODE_CHOOSE) CustomizeLeague_ApplySwap();
        CustomizeLeague_SwitchPage();
        return;
    }
    if (g_state.mode == CUSTOMIZE_MODE_STANDINGS) return;
    if (element == kChoiceElement) {
        // From browse mode the choice is opened first, so that a step has a team to start from.
        if (g_state.mode == CUSTOMIZE_MODE_BROWSE) CustomizeLeague_StartSwap();
        const float x = menu->hoverFraction;
        // The place across the element decides: 0.1 steps back, 0.9 steps forward and 0.5
        // confirms.
        if (x < 0.25f) CustomizeLeague_StepCandidate(0);
        else if (x > 0.75f) CustomizeLeague_StepCandidate(1);
        else CustomizeLeague_ApplySwap();
        return;
    }
    if (g_state.mode == CUSTOMIZE_MODE_CHOOSE) CustomizeLeague_ApplySwap();
}

TEXT_HANDLE* CustomizeLeague_SlotText(TEXT_HANDLE* out, int32_t slot, uint32_t* colour)
{
    TEAM_RECORD* t = CustomizeLeague_SlotTeam(slot);
    TEAM_RECORD* shown = t;
    uint32_t c = CUSTOMIZE_COLOUR_PLAIN;
    if (g_state.mode == CUSTOMIZE_MODE_CHOOSE) {
        // Previews the exchange before it is made: with the cursor on slot 7 and the candidate
        // standing in slot 2, slot 7 shows the candidate and slot 2 the replaced team. The cursor
        // is tested first because at the start the candidate is the cursor slot's own team.
        if (slot == g_state.cursor) {
            c = CUSTOMIZE_COLOUR_CANDIDATE;
            shown = g_state.candidate;
        } else if (t != nullptr && t == g_state.candidate) {
            c = CUSTOMIZE_COLOUR_PARTNER;
            shown = g_state.replaced;
        }
    }
    if (colour != nullptr) *colour = c;
    TextHandle_Release(out);
    *out = TEXT_HANDLE();
    // The text was emptied above, so a slot without a team shows nothing.
    if (shown == nullptr) return out;
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Team(&shown)}};
    return KeptText_Format(out, g_state.standingsFlags[0] != 0 ? CUSTOMIZE_TEXT_STANDINGS_SLOT : CUSTOMIZE_TEXT_SLOT, args);
}

void CustomizeLeague_CursorPos(float* x, float* y)
{
    // Columns stand 165 apart from -175 and rows 25 apart downwards from 25: slot 7, in column 1
    // and row 2, gives -10 and -25.
    if (x != nullptr) *x = static_cast<float>(g_state.cursor / 5) * 165.0f - 175.0f;
    if (y != nullptr) *y = 25.0f - static_cast<float>(g_state.cursor % 5) * 25.0f;
}

// ---------------------------------------------------------------------------------------------
// Layout bindings and the menu record

namespace {

// User: 0..2 the header texts, 3..5 the division names.
void HeaderText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const uint32_t u = c->user.word;
    const uint32_t kFixed[3] = {ShownPage().conferenceText, CUSTOMIZE_TEXT_HEADER1, CUSTOMIZE_TEXT_HEADER2};
    // Words 3..5 become divisions 0..2; the remainder keeps a larger word inside the table.
    Plain(c->text, u < 3 ? kFixed[u] : ShownPage().divisionTexts[(u - 3) % 3]);
}

void SlotTextCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    uint32_t colour = CUSTOMIZE_COLOUR_PLAIN;
    CustomizeLeague_SlotText(c->text, static_cast<int32_t>(c->user.word), &colour);
    if (c->style != nullptr) c->style->colour = colour;
}

// The offset is worked out from the state here, so code that moves the cursor need not touch the
// layout.
void CursorElement(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    if (c->element == nullptr) return;
    CustomizeLeague_CursorPos(&c->element->offset.x, &c->element->offset.y);
}

struct TEXT_TABLE {
    // Six header fields, fifteen slots and the empty entry that ends the list, 22 in all.
    LAYOUT_TEXT_ENTRY entries[6 + CUSTOMIZE_SLOTS + 1];
};
constexpr TEXT_TABLE MakeTexts()
{
    constexpr NAME_HASH kHeaderFields[6] = {Hash_NarrowConst("HEADER0"),   Hash_NarrowConst("HEADER1"),
                                            Hash_NarrowConst("HEADER2"),   Hash_NarrowConst("DIVISION0"),
                                            Hash_NarrowConst("DIVISION1"), Hash_NarrowConst("DIVISION2")};
    TEXT_TABLE t{};
    for (int32_t i = 0; i < 6; ++i) t.entries[i] = {kHeaderElement, kHeaderFields[i], HeaderText, static_cast<uint32_t>(i)};
    // The slot number travels as the user word, which SlotTextCell hands on to
    // CustomizeLeague_SlotText.
    for (int32_t k = 0; k < CUSTOMIZE_SLOTS; ++k)
        t.entries[6 + k] = {kSlotElements[k], Hash_NarrowConst("SLOT"), SlotTextCell, static_cast<uint32_t>(k)};
    t.entries[6 + CUSTOMIZE_SLOTS] = {0, 0, nullptr, 0};
    return t;
}
constexpr TEXT_TABLE kTexts = MakeTexts();
const LAYOUT_ELEMENT_ENTRY kBefore[] = {{kCursorElement, CursorElement, 0}, {0, nullptr, 0}};

// The three pointer targets: the slots' column, the choice and the page tabs.
const LAYOUT_NODE_REF kPointerNodes[3] = {
    {kSlotElements[0], Hash_NarrowConst("SLOT")}, {kChoiceElement, Hash_NarrowConst("CHOICE")}, {kTabElements[0], Hash_NarrowConst("TAB")}};
void SetUp(MENU_CONTROLLER* menu)
{
    // Prefers the layout that Enter looked up and falls back on the menu's own.
    LAYOUT_INSTANCE* layout = g_state.layout != nullptr ? g_state.layout : Menu_GetLayout(menu);
    if (layout != nullptr) Layout_MarkNodes(layout, kPointerNodes, 3);
}

const MENU_ACTION kEnter[] = {MenuAction_Call(CustomizeLeague_Enter), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(SetUp), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(CustomizeLeague_Leave), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(CustomizeLeague_Frame), MenuAction_End()};
const MENU_ACTION kSelect[] = {MenuAction_Call(MenuSequence_Continue), MenuAction_End()};
const MENU_ACTION kMoved[] = {MenuAction_Call(CustomizeLeague_PointerMoved), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(CustomizeLeague_PointerClick), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},          {MENU_EVENT_READY, kReady},          {MENU_EVENT_LEAVE, kLeave},
    {MENU_EVENT_FRAME, kFrame},          {MENU_EVENT_SELECT, kSelect},        {MENU_EVENT_POINTER_OVER, kMoved},
    {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};

}  // namespace

const LAYOUT_CALLBACK_TABLE CustomizeLeague_LayoutCallbacks = {kTexts.entries, nullptr, nullptr, kBefore, nullptr, nullptr, nullptr, nullptr};

const MENU_DEFINITION FranchiseMenu_CustomizeLeague =
    Menu_StandardPage(u"FranchiseMenu_CustomizeLeague", kEvents, u"customizeleague", MENU_DEF_BACK, &CustomizeLeague_LayoutCallbacks);
