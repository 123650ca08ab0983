/*
 * Lets users create, load, save and sign out profiles slot by slot, and lists the saved user
 * records a load can pick from. Menu events run small action arrays that change two shared states,
 * one for the selected slot and one for the record list. Confirming a slot opens a popup; its load
 * choice stores the target slot and pushes a list page, and the record chosen there is loaded into
 * that slot. A second list does the same for a VIP bind key. The layout callbacks at the end draw
 * the cards from the selected slot and the live profile and controller state.
 */
#include "hpl/code/menus/profilescreen.h"

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "core/wstr.h"
#include "gfx/material.h"
#include "hpl/code/menus/controllerconfig.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "platform/controller.h"

namespace {

// UserRecordPick_OnFrame polls all of these, so back works from any input slot and not just from
// the pad that owns the menu.
enum : int32_t { INPUT_SLOTS = 14 };

// up, down, left, right; -1: no move.
constexpr int8_t kMoves[PROFILE_SCREEN_SLOTS][4] = {{2, 1, -1, 3}, {0, 2, -1, 4}, {1, 0, -1, -1}, {4, 4, 0, -1}, {3, 3, 1, -1}};

PROFILE_SCREEN_STATE g_screen = {};
// The target slot, bind key and autoLoad are written before a list page is pushed and read when a
// record is chosen, so nothing that runs on entering the page may clear them.
USER_RECORD_PICK_STATE g_pick = {};

// Turns a text id into a handle by setting the low bit. ProfileScreen_TextCallback compares
// against the same form to recognise the empty label.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// The range is tested first, so Profile_IsSlotActive is not asked about a slot outside the screen.
bool Held(int32_t slot) { return slot >= 0 && slot < PROFILE_SCREEN_SLOTS && Profile_IsSlotActive(slot) != 0; }

// The listed name with its type extension, against a profile's name.
bool SameName(const char16_t* listed, const char16_t* profile)
{
    // Counts the leading characters that agree, case included. A listed name shorter than the
    // profile's stops the loop early and fails the test below.
    int32_t k = 0;
    while (profile[k] != 0 && listed[k] == profile[k]) ++k;
    // The rest of the listed name may be nothing or one extension. For profile "Ann", "Ann" and
    // "Ann.x" match; "Anna" does not, nor does "Ann.b.x", where a second dot follows the first.
    return profile[k] == 0 && (listed[k] == 0 || (listed[k] == u'.' && Str_FindChar(listed + k + 1, u'.') == nullptr));
}

// A record named like a signed-in profile is that profile's own and is not offered for a slot.
bool NamedLikeSignedIn(const char16_t* name)
{
    if (name == nullptr) return false;
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) {
        if (!Profile_IsSlotActive(i)) continue;
        const char16_t* own = Profile_GetName(Profile_GetSlot(i));
        // An empty profile name is skipped, because SameName would match it with any listed name
        // that is empty or has its one dot in front.
        if (own != nullptr && own[0] != 0 && SameName(name, own)) return true;
    }
    return false;
}

// Maps a row number to its card entry by filtering the list afresh on each call, so a row number
// holds only while the card list and the signed-in profiles stay the same. With user records A, B
// and C and B signed in, row 1 is C in the plain list but B in the VIP list. A row past the end,
// or a negative one, gives null.
const SAVE_ENTRY* Offered(int32_t vip, int32_t n)
{
    int32_t seen = 0;
    const int32_t count = MemoryCard_GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const SAVE_ENTRY* e = MemoryCard_GetEntry(i);
        if (e == nullptr || e->type != SAVE_USR || e->fileName == nullptr) continue;
        if (!vip && NamedLikeSignedIn(e->name)) continue;
        // Only entries that passed the filters are counted, and the count is compared before it is
        // raised, so n starts at 0.
        if (seen++ == n) return e;
    }
    return nullptr;
}

// Judged by the top menu, so the answer holds only while the list page itself is on top.
bool ListIsVip(MENU_CONTROLLER* menu) { return Menu_GetTop(menu) == &VIPMemoryMenu_SelectVIP; }

// Leaves targetSlot, bindKey and autoLoad alone: the caller set them just before pushing the page.
void StartListing(MENU_CONTROLLER*)
{
    g_pick.cursor = 0;
    g_pick.offered = 0;
    MemoryCard_SelectDevice();
    MemoryCard_Refresh();
}
// Puts the bind key and autoLoad back to their defaults, so an automatic load asked for by one
// opening does not carry over to the next list.
void LeaveList(MENU_CONTROLLER*)
{
    g_pick.bindKey = LOADED_PROFILE_VIEWER;
    g_pick.autoLoad = 0;
    g_pick.cursor = 0;
    g_pick.offered = 0;
}

// The VIP list's rows follow the offered records.
void RefreshRows(MENU_CONTROLLER* menu)
{
    // Does nothing for the plain record list, whose cursor is kept in g_pick instead of in a menu
    // list.
    if (MENU_LIST* list = menu != nullptr && ListIsVip(menu) ? Menu_GetList(menu, 0) : nullptr) MenuList_Refresh(list);
}

// Common to both lists. It ends in one of three ways: a message and a pop when nothing is offered,
// an immediate load when one record is offered and autoLoad is set, or the list left open.
void Fill(MENU_CONTROLLER* menu, int32_t vip)
{
    MemoryCard_RefreshIfAllowed();
    g_pick.listed = MemoryCard_GetCount();
    g_pick.offered = UserRecordPick_CountOffered(vip);
    RefreshRows(menu);
    if (g_pick.cursor >= g_pick.offered) g_pick.cursor = 0;
    if (g_pick.offered == 0) {
        Popup_ShowMessage(menu, Static(vip ? PROFILE_TEXT_NO_VIP : PROFILE_TEXT_NO_RECORD), Menu_GetPad(menu));
        Menu_Pop(menu);
        return;
    }
    // autoLoad is still set during this call, so UserRecordPick_Choose closes the page even if the
    // load fails.
    if (g_pick.offered == 1 && g_pick.autoLoad) {
        UserRecordPick_Choose(menu, 0);
        return;
    }
    // With several records the user picks by hand. Clearing the flag keeps the page open after a
    // failed load, so another record can be tried.
    g_pick.autoLoad = 0;
}

void PickUp(MENU_CONTROLLER*)
{
    if (g_pick.cursor > 0) --g_pick.cursor;
}
void PickDown(MENU_CONTROLLER*)
{
    // Comparing cursor + 1 stops at the last row and also keeps the cursor at 0 when nothing is
    // offered.
    if (g_pick.cursor + 1 < g_pick.offered) ++g_pick.cursor;
}
void PickConfirm(MENU_CONTROLLER* menu) { UserRecordPick_Choose(menu, g_pick.cursor); }

// ---- The profiles screen ----

void Open(MENU_CONTROLLER*) { g_screen.selected = 0; }
void Ready(MENU_CONTROLLER* menu)
{
    static const LAYOUT_NODE_REF kMarks[] = {{PROFILE_SLOT_ELEMENTS[0], 0xDD425356u}, {PROFILE_SLOT_ELEMENTS[0], 0xC7286898u}};
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kMarks, 2);
}
// The direction is a column of kMoves, so the four wrappers below must keep its order: 0 up, 1
// down, 2 left, 3 right.
void Step(MENU_CONTROLLER*, int32_t direction) { g_screen.selected = ProfileScreen_Move(g_screen.selected, direction); }
void Up(MENU_CONTROLLER* m) { Step(m, 0); }
void Down(MENU_CONTROLLER* m) { Step(m, 1); }
void Left(MENU_CONTROLLER* m) { Step(m, 2); }
void Right(MENU_CONTROLLER* m) { Step(m, 3); }
// Pointer events are ignored under an overlay or popup; otherwise a click could open a second
// popup behind the first.
bool PointerFree(MENU_CONTROLLER* menu) { return !Menu_IsUnderOverlay(menu) && !Popup_IsShowing(menu); }
// Finds the slot by the hovered element's name. Any other element leaves the selection where it
// was.
void PointerOver(MENU_CONTROLLER* menu)
{
    if (!PointerFree(menu)) return;
    const auto* element = static_cast<const LAYOUT_ELEMENT*>(menu->hovered.element);
    if (element == nullptr) return;
    for (int32_t s = 0; s < PROFILE_SCREEN_SLOTS; ++s)
        if (element->name == PROFILE_SLOT_ELEMENTS[s]) g_screen.selected = s;
}
// The click acts on the selected slot, so it relies on PointerOver having moved the selection to
// the card under the pointer.
void PointerClick(MENU_CONTROLLER* menu)
{
    if (PointerFree(menu)) ProfileScreen_Actions(menu);
}

// Each array holds one call and the end marker that closes it.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kOpen, Open);
ACTION(kReady, Ready);
ACTION(kActions, ProfileScreen_Actions);
ACTION(kUp, Up);
ACTION(kDown, Down);
ACTION(kLeft, Left);
ACTION(kRight, Right);
ACTION(kPointerOver, PointerOver);
ACTION(kPointerClick, PointerClick);
ACTION(kStartListing, StartListing);
ACTION(kLeaveList, LeaveList);
ACTION(kUserFill, UserRecordPick_Fill);
ACTION(kVipFill, VipPick_Fill);
ACTION(kPickFrame, UserRecordPick_OnFrame);
ACTION(kPickUp, PickUp);
ACTION(kPickDown, PickDown);
ACTION(kPickConfirm, PickConfirm);
#undef ACTION

const MENU_EVENT_PAIR kProfileEvents[] = {
    {MENU_EVENT_ENTER, kOpen},       {MENU_EVENT_READY, kReady},           {MENU_EVENT_CONFIRM, kActions},
    {MENU_EVENT_UP, kUp},            {MENU_EVENT_DOWN, kDown},             {MENU_EVENT_LEFT, kLeft},
    {MENU_EVENT_RIGHT, kRight},      {MENU_EVENT_POINTER_OVER, kPointerOver}, {MENU_EVENT_POINTER_CLICK, kPointerClick},
    {0, nullptr},
};
// ENTER starts the listing, READY counts what may be offered, and FRAME compares those counts
// again and handles back.
const MENU_EVENT_PAIR kUserRecordEvents[] = {
    {MENU_EVENT_ENTER, kStartListing}, {MENU_EVENT_EXIT, kLeaveList}, {MENU_EVENT_READY, kUserFill},
    {MENU_EVENT_FRAME, kPickFrame},    {MENU_EVENT_UP, kPickUp},      {MENU_EVENT_DOWN, kPickDown},
    {MENU_EVENT_CONFIRM, kPickConfirm}, {0, nullptr},
};
// The VIP list's own cursor and choice are its list's.
const MENU_EVENT_PAIR kVipEvents[] = {
    {MENU_EVENT_ENTER, kStartListing}, {MENU_EVENT_EXIT, kLeaveList}, {MENU_EVENT_READY, kVipFill},
    {MENU_EVENT_FRAME, kPickFrame},    {0, nullptr},
};

// ---- The VIP list: one row an offered record, by its display name ----
TEXT_HANDLE VipNameCell(uint32_t row)
{
    // A row whose record has gone since the list was last refreshed is drawn blank.
    const SAVE_ENTRY* e = Offered(1, static_cast<int32_t>(row));
    if (e == nullptr || e->name == nullptr) return MenuList_TextBlank(0);
    TEXT_HANDLE h{};
    MemoryCard_BaseNameText(&h, e->name);
    return h;
}
int32_t VipRows() { return UserRecordPick_CountOffered(1); }
uint32_t VipRowId(uint32_t row) { return row; }
void VipChoose(uint32_t owner, uint32_t row)
{
    UserRecordPick_Choose(reinterpret_cast<MENU_CONTROLLER*>(static_cast<uintptr_t>(owner)), static_cast<int32_t>(row));
}

// The cell receives the row's id, which VipRowId makes equal to the row, so it can serve as an
// index for Offered.
const LIST_BINDING kVipName = {ListFn(&VipNameCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kVipColumn = {ListFormat(LIST_KIND_TEXT, 0, 0), &kVipName, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN* const kVipColumns[] = {&kVipColumn, nullptr};
const LIST_BINDING kVipCount = {ListFn(&VipRows), ListArgs(0), {}};
const LIST_BINDING kVipId = {ListFn(&VipRowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET kVipSet = {nullptr, nullptr, &kVipCount, &kVipId, 0, nullptr, nullptr, nullptr, nullptr, 0, kVipColumns};
const LIST_COLUMN_SET* const kVipSets[] = {&kVipSet, nullptr};
const LIST_BINDING kVipSelect = {ListFn(&VipChoose), ListArgs(2, LIST_ARG_OWNER, LIST_ARG_ROW), {}};
const LIST_DESCRIPTOR kVipList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                                  0,       nullptr, &kVipSelect, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kVipSets};
const LIST_PLACEMENT kVipPlacement[] = {{&kVipList, 120.0f, 520.0f, 110.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};

}  // namespace

const PROFILE_SCREEN_STATE* ProfileScreen_GetState() { return &g_screen; }
const USER_RECORD_PICK_STATE* UserRecordPick_GetState() { return &g_pick; }
void ProfileScreen_Reset()
{
    g_screen = PROFILE_SCREEN_STATE{};
    g_pick = USER_RECORD_PICK_STATE{};
}

// Returns the slot itself when there is no move that way or an argument is out of range. Slots 0
// to 2 form a column that wraps, with 3 and 4 beside it: right from 0 gives 3, left from 3 gives
// 0, and right from 3 stays at 3.
int32_t ProfileScreen_Move(int32_t slot, int32_t direction)
{
    if (slot < 0 || slot >= PROFILE_SCREEN_SLOTS || direction < 0 || direction > 3) return slot;
    const int32_t to = kMoves[slot][direction];
    return to >= 0 ? to : slot;
}

void ProfileScreen_Select(int32_t slot)
{
    if (slot >= 0 && slot < PROFILE_SCREEN_SLOTS) g_screen.selected = slot;
}

// Needs room for five options and the end entry. For pad 1 on its own held slot 1 with two
// profiles signed in, it writes load, save, sign out, controller and back, and returns 5.
int32_t ProfileScreen_BuildOptions(int32_t slot, int32_t pad, POPUP_OPTION* out)
{
    int32_t n = 0;
    const bool held = Held(slot);
    if (!held) out[n++] = {Static(PROFILE_TEXT_CREATE), PROFILE_ACTION_CREATE};
    out[n++] = {Static(PROFILE_TEXT_LOAD), PROFILE_ACTION_LOAD};
    if (held) {
        out[n++] = {Static(PROFILE_TEXT_SAVE), PROFILE_ACTION_SAVE};
        // Sign out is offered only while another profile would remain.
        if (Profile_GetCount() > 1) out[n++] = {Static(PROFILE_TEXT_SIGN_OUT), PROFILE_ACTION_SIGN_OUT};
    }
    // Controller settings are offered only to the pad whose number is the slot's.
    if (pad == slot) out[n++] = {Static(PROFILE_TEXT_CONTROLLER), PROFILE_ACTION_CONTROLLER};
    out[n++] = {Static(PROFILE_TEXT_BACK), PROFILE_ACTION_BACK};
    // The empty entry ends the list for the popup and is not part of the returned count.
    out[n] = POPUP_OPTION{};
    return n;
}

void ProfileScreen_Actions(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return;
    // Taken once before the popup, so the choice is applied to the slot whose options were shown
    // even if the selection changes meanwhile.
    const int32_t s = g_screen.selected;
    const int32_t pad = Menu_GetPad(menu);
    POPUP_OPTION options[PROFILE_ACTION_OPTIONS + 1] = {};
    ProfileScreen_BuildOptions(s, pad, options);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t choice = Popup_Show(&popup, Static(PROFILE_TEXT_TITLE), options, nullptr, menu, 1, pad, nullptr, 0, 0);
    // Released before the choice is carried out, since several branches open further popups or
    // other pages.
    Popup_Release(&popup);
    switch (choice) {
    case PROFILE_ACTION_CREATE:
        if (Profile_CreateWithKeyboard(s, menu, 0, 1)) Popup_ShowMessage(menu, Static(PROFILE_TEXT_CREATED), pad);
        break;
    case PROFILE_ACTION_LOAD:
        // Loading replaces the profile in a held slot, so the user must agree first; an empty slot
        // goes straight to the list.
        if (Held(s) && !Popup_AskYesNo(menu, Static(PROFILE_TEXT_ASK_OVERWRITE), pad)) break;
        VIPMemory_SelectUserRecord(menu, s);
        break;
    case PROFILE_ACTION_SIGN_OUT: {
        // The conditions of ProfileScreen_BuildOptions are tested again, because the popup ran
        // between building the options and acting on the choice.
        if (!Held(s) || Profile_GetCount() <= 1) break;
        if (!Popup_AskYesNo(menu, Static(PROFILE_TEXT_ASK_SIGN_OUT), pad)) break;
        // The user slot signed in on this port is cleared while the profile still exists; the
        // profile is deleted afterwards.
        const int32_t user = UserSlot_FromPort(s);
        if (UserSlot_IsSignedIn(user)) UserSlot_Clear(user);
        Profile_Delete(s, 1);
        break;
    }
    case PROFILE_ACTION_SAVE:
        if (!Held(s)) break;
        // The save page is given no slot when it opens, so the target has to be set first.
        Profile_SetSaveTarget(Profile_GetSlot(s));
        Menu_PopToBaseAndReplace(menu, &MemoryCardMenu_SaveUserRecord);
        break;
    case PROFILE_ACTION_CONTROLLER: ControllerConfig_OpenFor(s, menu); break;
    default: break;
    }
}

TEXT_HANDLE ProfileScreen_SlotNumberText(int32_t slot)
{
    TEXT_HANDLE format = Static(PROFILE_TEXT_SLOT_NUMBER), out{};
    // Slots count from 0 but labels from 1, so slot 0 is shown as 1.
    const int32_t number = slot + 1;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE ProfileScreen_NameText(int32_t slot)
{
    if (!Held(slot)) return Static(PROFILE_TEXT_EMPTY);
    TEXT_HANDLE name{}, out{}, format = Static(PROFILE_TEXT_NAME);
    Profile_GetNameText(&name, Profile_GetSlot(slot));
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    // The name was only needed for the formatting. The returned handle passes to the caller, which
    // releases it as ProfileScreen_TextCallback does.
    TextHandle_Release(&name);
    return out;
}

int32_t ProfileScreen_IsPadAttached(int32_t slot) { return Controller_IsConnected(slot) ? 1 : 0; }

int32_t ProfileScreen_IsMarkShown(int32_t slot, int32_t mark)
{
    if (slot < 0 || slot >= PROFILE_SCREEN_SLOTS) return 0;
    switch (mark) {
    case PROFILE_MARK_CURSOR: return slot == g_screen.selected ? 1 : 0;
    case PROFILE_MARK_ATTACHED: return ProfileScreen_IsPadAttached(slot);
    // The complement of the attached mark, so exactly one of the two shows on a card.
    case PROFILE_MARK_DETACHED: return 1 - ProfileScreen_IsPadAttached(slot);
    default: return 0;
    }
}

void ProfileScreen_TextCallback(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // Undoes the packing of MakeBindings, 2 * slot + field: word 7 is slot 3, field 1, the name.
    const int32_t slot = static_cast<int32_t>(c->user.word / 2u), field = static_cast<int32_t>(c->user.word % 2u);
    if (slot >= PROFILE_SCREEN_SLOTS) return;
    TEXT_HANDLE t = field == 0 ? ProfileScreen_SlotNumberText(slot) : ProfileScreen_NameText(slot);
    // Notes whether the empty label was drawn, by comparing the handle with the one Static makes
    // for that id.
    if (field == 1) g_screen.drawnEmpty[slot] = t.word == (PROFILE_TEXT_EMPTY | 1u) ? 1 : 0;
    TextHandle_Assign(c->text, &t, 1);
    TextHandle_Release(&t);
}

void ProfileScreen_MarkCallback(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* material = static_cast<MATERIAL*>(c->object);
    // Packed as 3 * slot + mark: word 11 is slot 3, mark 2.
    const int32_t slot = static_cast<int32_t>(c->user.word / 3u), mark = static_cast<int32_t>(c->user.word % 3u);
    if (material == nullptr || slot >= PROFILE_SCREEN_SLOTS) return;
    const int32_t shown = ProfileScreen_IsMarkShown(slot, mark);
    // The cards share their scene: each card's marks are set as it is drawn.
    material->layerMask = shown ? 0xFFFFFFFFu : 0u;
    // Stored one higher than the shown flag, so that 0 means not drawn yet, 1 drawn hidden and 2
    // drawn visible.
    g_screen.drawnMarks[slot][mark] = static_cast<uint8_t>(shown + 1);
}

void VIPMemory_SelectUserRecord(MENU_CONTROLLER* menu, int32_t profileSlot)
{
    if (profileSlot < 0 || profileSlot >= PROFILE_SCREEN_SLOTS) return;
    // Must be set before the push, since UserRecordPick_Choose reads it to know where to load. A
    // slot out of range opens nothing and keeps the earlier target.
    g_pick.targetSlot = profileSlot;
    if (menu != nullptr) Menu_Push(menu, &VIPMemoryMenu_SelectUserRecord);
}

// A key outside the home to viewer range is refused before anything changes. With a null menu the
// choice is stored but no page opens.
void VIPMemory_SelectVIP(MENU_CONTROLLER* menu, int32_t key, int32_t autoLoad)
{
    if (key < LOADED_PROFILE_HOME || key > LOADED_PROFILE_VIEWER) return;
    g_pick.bindKey = key;
    g_pick.autoLoad = autoLoad;
    if (menu != nullptr) Menu_Push(menu, &VIPMemoryMenu_SelectVIP);
}

void UserRecordPick_Fill(MENU_CONTROLLER* menu) { Fill(menu, 0); }
void VipPick_Fill(MENU_CONTROLLER* menu) { Fill(menu, 1); }

// Counts by asking Offered until it runs out, so the count and the rows follow the same filter.
int32_t UserRecordPick_CountOffered(int32_t vip)
{
    int32_t n = 0;
    while (Offered(vip, n) != nullptr) ++n;
    return n;
}

const char16_t* UserRecordPick_OfferedFile(int32_t vip, int32_t n)
{
    const SAVE_ENTRY* e = Offered(vip, n);
    return e != nullptr ? e->fileName : nullptr;
}

// Returns 1 only when a record was loaded; a row that no longer exists gives 0 and leaves the page
// open.
int32_t UserRecordPick_Choose(MENU_CONTROLLER* menu, int32_t n)
{
    const int32_t vip = ListIsVip(menu) ? 1 : 0;
    const SAVE_ENTRY* e = Offered(vip, n);
    if (e == nullptr) return 0;
    // The VIP list loads by bind key with port -1, while the plain list loads into the profile
    // slot stored when it was opened.
    const int32_t result = vip ? MemoryCard_LoadProfileByPort(menu, -1, e->fileName, g_pick.bindKey)
                               : MemoryCard_LoadProfileRecord(menu, g_pick.targetSlot, e->fileName);
    // Success closes the page. Failure keeps it open for another try, except during an automatic
    // load, where the user had no choice to make.
    if ((result == 1 || g_pick.autoLoad) && menu != nullptr) Menu_Pop(menu);
    return result == 1 ? 1 : 0;
}

void UserRecordPick_OnFrame(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return;
    const int32_t vip = ListIsVip(menu) ? 1 : 0;
    // Both counts are compared, because a sign-in can change what is offered while the number of
    // entries on the card stays the same.
    if (MemoryCard_GetCount() != g_pick.listed || UserRecordPick_CountOffered(vip) != g_pick.offered) {
        g_pick.listed = MemoryCard_GetCount();
        g_pick.offered = UserRecordPick_CountOffered(vip);
        // Here the cursor moves to the new last row instead of the top: with the cursor on row 2,
        // a drop from three records to two puts it on row 1.
        if (g_pick.cursor >= g_pick.offered) g_pick.cursor = g_pick.offered > 0 ? g_pick.offered - 1 : 0;
        RefreshRows(menu);
    }
    bool back = false;
    // The loop does not stop at the first press: each slot's press is consumed, so none is left
    // over for the page beneath.
    for (int32_t slot = 0; slot < INPUT_SLOTS; ++slot) {
        if ((InputSync_GetPressedButtons(slot, 0) & MENU_BUTTON_SECONDARY) == 0) continue;
        InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_SECONDARY);
        back = true;
    }
    if (!back) return;
    // Set before the question, so the press counts as handled even when the user decides to stay.
    menu->backHandled = 1;
    // Leaving while the device is there may lose the choice: the user is asked first.
    if (MemoryCard_GetDevice() != nullptr &&
        !Popup_AskYesNo(menu, Static(vip ? PROFILE_TEXT_ASK_LEAVE_VIP : PROFILE_TEXT_ASK_LEAVE_RECORD), Menu_GetPad(menu)))
        return;
    Menu_Pop(menu);
}

namespace {

// Each array has one entry more than is filled; it stays zeroed and ends the table.
struct PROFILE_BINDINGS {
    LAYOUT_TEXT_ENTRY texts[2 * PROFILE_SCREEN_SLOTS + 1];
    LAYOUT_OBJECT_ENTRY marks[3 * PROFILE_SCREEN_SLOTS + 1];
};
constexpr PROFILE_BINDINGS MakeBindings()
{
    constexpr NAME_HASH kFields[2] = {PROFILE_NODE_SLOT_NUMBER, PROFILE_NODE_NAME};
    // The position here becomes the mark number given to ProfileScreen_IsMarkShown, so this order
    // must match the PROFILE_MARK values.
    constexpr const char16_t* kMarks[3] = {u"mat_cursor", u"mat_icon_attached", u"mat_icon_detached"};
    PROFILE_BINDINGS b{};
    for (uint32_t s = 0; s < PROFILE_SCREEN_SLOTS; ++s) {
        for (uint32_t f = 0; f < 2; ++f) b.texts[2 * s + f] = {PROFILE_SLOT_ELEMENTS[s], kFields[f], ProfileScreen_TextCallback, 2 * s + f};
        for (uint32_t m = 0; m < 3; ++m) b.marks[3 * s + m] = {PROFILE_SLOT_ELEMENTS[s], kMarks[m], ProfileScreen_MarkCallback, 3 * s + m};
    }
    return b;
}
constexpr PROFILE_BINDINGS kBindings = MakeBindings();

}  // namespace

const LAYOUT_CALLBACK_TABLE ProfileScreen_LayoutCallbacks = {kBindings.texts, nullptr, kBindings.marks, nullptr,
                                                             nullptr,         nullptr, nullptr,         nullptr};
// Reached from the main bar as a base screen: back opens the bar again, where a pop would have
// left the front end for the title page.
const MENU_NAVIGATION kProfileNavigation = {SlideOnNav_NavButton, &SlideOnNav_MainMenu};
const MENU_DEFINITION UserDataMenu_ManageUserProfile =
    Menu_StandardPage(u"UserDataMenu_ManageUserProfile", kProfileEvents, u"player_profiles", MENU_DEF_BASE | MENU_DEF_BACK,
                      &ProfileScreen_LayoutCallbacks, &kProfileNavigation);
// Has no MENU_DEF_BACK flag, unlike the profiles page: UserRecordPick_OnFrame handles back itself
// so that it can ask first.
const MENU_DEFINITION VIPMemoryMenu_SelectUserRecord =
    Menu_StandardPage(u"VIPMemoryMenu_SelectUserRecord", kUserRecordEvents, u"memorycard", 0);
// Its rows come from kVipPlacement, whose single list is the one RefreshRows fetches as index 0.
const MENU_DEFINITION VIPMemoryMenu_SelectVIP = {
    nullptr, u"VIPMemoryMenu_SelectVIP", kVipEvents, Menu_ListMenuHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, kVipPlacement, u"memorycard", nullptr, nullptr, 0, 0, 0, 0};
