/*
 * Lets each user team of a franchise choose, duty by duty, whether the computer or the user
 * handles it. The state is just a cursor and a team slot: input events move them or flip the
 * setting they point at, and the layout's text callbacks read them back along with the franchise
 * settings. Changes go straight into those settings, with no copy to confirm or discard. Two page
 * definitions share all of this and differ in their events and flags.
 */
#include "hpl/code/menus/automationscreen.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "core/hash.h"
#include "common/code/roster/rostertext.h"
#include "common/code/menus/menusequence.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/franchisescreens_local.h"

namespace {

// The cursor stays within the items and the slot below UserTeams(); the resets and steps below
// keep both so.
struct AUTOMATION_STATE {
    int32_t cursor;
    int32_t slot;
};
AUTOMATION_STATE g_automation;

// Held between 1 and FRANCHISE_SLOTS, so it can serve as a divisor: with no user team it gives 1
// and team stepping stays on slot 0.
int32_t UserTeams()
{
    const int32_t n = Franchise_CountUserTeams();
    return n < 1 ? 1 : n > FRANCHISE_SLOTS ? FRANCHISE_SLOTS : n;
}

// More than a display update: the shown team also becomes the franchise's active team. Must follow
// every change of the slot. Without a menu only the banner is left out.
void ShowSlot(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* team = Franchise_GetUserSlotTeam(g_automation.slot);
    Franchise_SetActiveTeam(team);
    Logo_SetSlot(0, team);
    Portrait_SetTeam(0, team);
    if (menu == nullptr) return;
    Menu_SetBannerText(menu, RosterTeam_GetNameText1(team));
    Menu_SetBannerMode(menu, Franchise_CountUserTeams());
}

void Step(int32_t direction)
{
    int32_t next = g_automation.cursor + direction;
    if (next < 0 || next >= AUTOMATION_ITEMS) return;
    // One extra step is enough, because the roles item is the only one that can be unavailable. If
    // it is item 4, moving down from 3 lands on 5 and moving up from 5 lands on 3.
    if (!Automation_IsItemAvailable(next)) next += direction;
    // Checked again because the skip may have left the list; the cursor then stays put, as there
    // is no wrapping.
    if (next < 0 || next >= AUTOMATION_ITEMS) return;
    g_automation.cursor = next;
}

}  // namespace

int32_t Automation_GetCursor() { return g_automation.cursor; }
int32_t Automation_GetShownSlot() { return g_automation.slot; }
int32_t Automation_IsRolesOptionOn() { return GameSettings_GetRecord()->franchise524[1] != 0 ? 1 : 0; }

// Refuses any number outside the items, so callers can pass one unchecked. The roles option is
// read anew on each call, so a change to it counts at once.
int32_t Automation_IsItemAvailable(int32_t item)
{
    if (item < 0 || item >= AUTOMATION_ITEMS) return 0;
    return item != AUTOMATION_ITEM_ROLES || Automation_IsRolesOptionOn() ? 1 : 0;
}

// Bound to the ready event, so whenever that event comes the page starts over at the first item
// and the first team.
void Automation_Enter(MENU_CONTROLLER* menu)
{
    g_automation = AUTOMATION_STATE{};
    ShowSlot(menu);
    if (menu != nullptr) Menu_MarkStandardNodes(menu);
}

void Automation_Up() { Step(-1); }
void Automation_Down() { Step(1); }

void Automation_MoveTo(int32_t item)
{
    if (Automation_IsItemAvailable(item)) g_automation.cursor = item;
}

void Automation_Toggle()
{
    const int32_t item = g_automation.cursor, slot = g_automation.slot;
    // The roles option can have been switched off since the cursor reached the item.
    if (!Automation_IsItemAvailable(item)) return;
    // Any nonzero setting becomes 0, and 0 becomes 1, for the shown team only.
    Franchise_SetSetting(item, slot, Franchise_GetSetting(item, slot) != 0 ? 0 : 1);
}

void Automation_NextTeam(MENU_CONTROLLER* menu)
{
    // Wraps round: with three teams, slot 2 is followed by 0.
    g_automation.slot = (g_automation.slot + 1) % UserTeams();
    ShowSlot(menu);
}

void Automation_PreviousTeam(MENU_CONTROLLER* menu)
{
    // The count is added before subtracting because % keeps the sign in C++, and -1 would be no
    // slot. With three teams, slot 0 gives (0 + 3 - 1) % 3 = 2.
    g_automation.slot = (g_automation.slot + UserTeams() - 1) % UserTeams();
    ShowSlot(menu);
}

namespace {

// These wrappers exist because a menu action passes the controller, which the functions behind
// them do not take.
void Up(MENU_CONTROLLER*) { Automation_Up(); }
void Down(MENU_CONTROLLER*) { Automation_Down(); }
void Toggle(MENU_CONTROLLER*) { Automation_Toggle(); }

#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kEnter, Automation_Enter);
ACTION(kContinue, MenuSequence_Continue);
ACTION(kToggle, Toggle);
ACTION(kNext, Automation_NextTeam);
ACTION(kPrevious, Automation_PreviousTeam);
ACTION(kUp, Up);
ACTION(kDown, Down);
#undef ACTION

const MENU_EVENT_PAIR kModeStartEvents[] = {
    {MENU_EVENT_READY, kEnter},    {MENU_EVENT_SELECT, kContinue}, {MENU_EVENT_CONFIRM, kToggle},
    {MENU_EVENT_PREVIOUS, kNext},  {MENU_EVENT_NEXT, kPrevious},   {MENU_EVENT_UP, kUp},
    {MENU_EVENT_DOWN, kDown},      {MENU_EVENT_POINTER_CLICK, kToggle}, {0, nullptr},
};
// The same bindings without the select event, so this page cannot continue a menu sequence.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_READY, kEnter},   {MENU_EVENT_CONFIRM, kToggle}, {MENU_EVENT_PREVIOUS, kNext},
    {MENU_EVENT_NEXT, kPrevious}, {MENU_EVENT_UP, kUp},          {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_POINTER_CLICK, kToggle}, {0, nullptr},
};

}  // namespace

namespace {

// ---- The layout's texts ----
void SetText(void* arguments, TEXT_HANDLE text)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call->text != nullptr) TextHandle_Assign(call->text, &text, 1);
}
void Colour(void* arguments, int32_t item)
{
    FranchiseScreen_SetLayoutColour(arguments, item == g_automation.cursor ? AUTOMATION_CURSOR_COLOUR : AUTOMATION_PLAIN_COLOUR);
}
// The comparison is unsigned, so one test covers the whole range. An entry numbered at or beyond
// AUTOMATION_ITEMS gives -1, and its label and value callbacks then set nothing.
int32_t Item(void* arguments)
{
    const uint32_t item = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments)->user.word;
    return item < static_cast<uint32_t>(AUTOMATION_ITEMS) ? static_cast<int32_t>(item) : -1;
}
void TeamText(void* arguments)
{
    if (TEAM_RECORD* team = Franchise_GetUserSlotTeam(g_automation.slot)) SetText(arguments, RosterTeam_GetNameText1(team));
}
void HeadingText(void* arguments) { SetText(arguments, TEXT_HANDLE(AUTOMATION_TEXT_HEADING)); }
// An unavailable duty (the roles without their option) shows no row.
void LabelText(void* arguments)
{
    const int32_t item = Item(arguments);
    if (item < 0 || !Automation_IsItemAvailable(item)) return;
    Colour(arguments, item);
    // Label ids lie two apart: item 3 uses the first id plus 6.
    SetText(arguments, TEXT_HANDLE(AUTOMATION_TEXT_ITEM_FIRST + 2u * static_cast<uint32_t>(item)));
}
// Reads the setting on every call, so a toggle or a change of team needs no refresh of its own
// here.
void ValueText(void* arguments)
{
    const int32_t item = Item(arguments);
    if (item < 0 || !Automation_IsItemAvailable(item)) return;
    Colour(arguments, item);
    SetText(arguments, TEXT_HANDLE(Franchise_GetSetting(item, g_automation.slot) != 0 ? AUTOMATION_TEXT_COMPUTER : AUTOMATION_TEXT_USER));
}

constexpr NAME_HASH kPanel = Hash_NarrowConst("automation_items");
// Entries are keyed by the hashes of panel and text name, so the strings must match the layout's
// exactly. The last value is the item number that Item reads; a label and its value must carry the
// same one. The zero entry ends the table.
const LAYOUT_TEXT_ENTRY kTextEntries[] = {
    {kPanel, Hash_NarrowConst("AUTOMATION_TEAM"), TeamText, 0},
    {kPanel, Hash_NarrowConst("AUTOMATION_HEADING"), HeadingText, 0},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL0"), LabelText, 0}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE0"), ValueText, 0},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL1"), LabelText, 1}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE1"), ValueText, 1},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL2"), LabelText, 2}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE2"), ValueText, 2},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL3"), LabelText, 3}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE3"), ValueText, 3},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL4"), LabelText, 4}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE4"), ValueText, 4},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL5"), LabelText, 5}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE5"), ValueText, 5},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL6"), LabelText, 6}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE6"), ValueText, 6},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL7"), LabelText, 7}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE7"), ValueText, 7},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL8"), LabelText, 8}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE8"), ValueText, 8},
    {kPanel, Hash_NarrowConst("AUTOMATION_LABEL9"), LabelText, 9}, {kPanel, Hash_NarrowConst("AUTOMATION_VALUE9"), ValueText, 9},
    {0, 0, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kTextTable = {kTextEntries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE* const kTexts = &kTextTable;

}  // namespace

// Both pages use the same layout and texts; this one takes the select flag and the events that can
// continue the sequence, the other the back flag.
const MENU_DEFINITION FranchiseMenu_Automation_ModeStart = Menu_StandardPage(
    u"FranchiseMenu_Automation_ModeStart", kModeStartEvents, u"franchise_customization", MENU_DEF_SELECT, kTexts);
const MENU_DEFINITION FranchiseMenu_Automation =
    Menu_StandardPage(u"FranchiseMenu_Automation", kEvents, u"franchise_customization", MENU_DEF_BACK, kTexts);
