/*
 * Runs a list overlay that ten input slots share: each slot has its own open flag and cursor in
 * g_select, while a single overlay element draws the list. Opening a slot picks the row table and
 * layout, finds or creates the element and binds the cell callbacks, which read the session's
 * users when the layout calls them. Each update steps the open slots' buttons, then sets the
 * element's visibility from the flags that are left. While the slot select overlay is open, it
 * takes over the update and the cursors here stand still.
 */
#include "hpl/code/overlay/pregameselect.h"

#include <algorithm>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/online/onlinegame.h"
#include "common/code/online/onlinenames.h"
#include "common/code/online/onlinesession.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "gfx/material.h"
#include "hpl/code/game/game.h"
#include "hpl/code/overlay/onlinepregame.h"

namespace {

// Indexed by cursor row. The host's list is the guest's list with one more row on top, so user
// segment 0 is row 1 here and row 0 in kGuestRows, and the last segment is row 11 here and row 10
// there.
constexpr NAME_HASH kHostRows[PREGAMESELECT_HOST_ROWS] = {
    PREGAMESELECT_HOST_SEGMENT,       PREGAMESELECT_USER_SEGMENTS[0], PREGAMESELECT_USER_SEGMENTS[1],
    PREGAMESELECT_USER_SEGMENTS[2],   PREGAMESELECT_USER_SEGMENTS[3], PREGAMESELECT_USER_SEGMENTS[4],
    PREGAMESELECT_USER_SEGMENTS[5],   PREGAMESELECT_USER_SEGMENTS[6], PREGAMESELECT_USER_SEGMENTS[7],
    PREGAMESELECT_USER_SEGMENTS[8],   PREGAMESELECT_USER_SEGMENTS[9], PREGAMESELECT_LAST_SEGMENT};
constexpr NAME_HASH kGuestRows[PREGAMESELECT_GUEST_ROWS] = {
    PREGAMESELECT_USER_SEGMENTS[0], PREGAMESELECT_USER_SEGMENTS[1], PREGAMESELECT_USER_SEGMENTS[2],
    PREGAMESELECT_USER_SEGMENTS[3], PREGAMESELECT_USER_SEGMENTS[4], PREGAMESELECT_USER_SEGMENTS[5],
    PREGAMESELECT_USER_SEGMENTS[6], PREGAMESELECT_USER_SEGMENTS[7], PREGAMESELECT_USER_SEGMENTS[8],
    PREGAMESELECT_USER_SEGMENTS[9], PREGAMESELECT_LAST_SEGMENT};

// Zeroed state means not initialised: Update and Close return at once on it.
PREGAMESELECT_STATE g_select = {};

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < PREGAMESELECT_SLOTS; }
bool Online() { return OnlineGame_IsActive() != 0; }

// ---- The cells ----

ZQTEXT2* Target(void* a) { return static_cast<ZQTEXT2*>(static_cast<LAYOUT_TEXT_CONTEXT*>(a)->drawRecord); }
// The word is the fourth value of the cell's table entry, which lets one callback serve ten rows.
uint32_t Row(void* a) { return static_cast<LAYOUT_TEXT_CONTEXT*>(a)->user.word; }

void Show(ZQTEXT2* text, uint32_t id)
{
    FORMAT_ARGLIST<1> none = {{0, 0}, {}};
    OverlayText_Format(text, none, id);
}

// The row's user while the row lies below the session's user count.
const ONLINEUSER* RowUser(uint32_t row)
{
    // The count is checked before the fetch because the tables name ten rows whatever the session
    // holds: with four users, rows 4 to 9 get null and their name cells print nothing.
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    if (row >= static_cast<uint32_t>(OnlineSession_GetUserCount(session))) return nullptr;
    return OnlineSession_GetUserAt(session, static_cast<int32_t>(row));
}

void UserName(void* a)
{
    const ONLINEUSER* user = RowUser(Row(a));
    if (user == nullptr) return;
    // A missing entry and an entry with an empty name are treated alike: both show the unnamed
    // text.
    const ONLINE_NAME_ENTRY* entry = OnlineClient_GetNameEntry(user);
    if (entry == nullptr || entry->name[0] == 0) return Show(Target(a), PREGAMESELECT_TEXT_UNNAMED);
    const char16_t* name = entry->name;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&name)}};
    OverlayText_Format(Target(a), args, PREGAMESELECT_TEXT_NAMED);
}

void SelectionCaption(void* a)
{
    if (PlayerSelect_IsRunning()) Show(Target(a), PREGAMESELECT_TEXT_SELECTION);
}
void TitleCaption(void* a) { Show(Target(a), PREGAMESELECT_TEXT_TITLE); }
void HostCaption(void* a)
{
    if (PreGameSelect_IsHost()) Show(Target(a), PREGAMESELECT_TEXT_HOST);
}
void ColumnCaption(void* a)
{
    // Three cells share this callback, but just the one with word 0 prints.
    if (Row(a) == 0) Show(Target(a), PREGAMESELECT_TEXT_COLUMN);
}

void CheckMark(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<const LAYOUT_NODE_CONTEXT*>(a);
    auto* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    const ONLINEUSER* user = RowUser(c->user.word);
    const ONLINE_NAME_ENTRY* entry = user != nullptr ? OnlineClient_GetNameEntry(user) : nullptr;
    // The mask is written on every call that has a material, so a row whose user has left or lost
    // the flag goes back to no layers instead of keeping an old mark.
    m->layerMask = entry != nullptr && entry->flag != 0 ? 0xFFFFFFFFu : 0u;
}

#define NAME_CELL(r) {PREGAMESELECT_GROUP, PREGAMESELECT_NAME_FIELDS[r], UserName, r}
// The all-zero entry closes the table and has to stay last.
const LAYOUT_TEXT_ENTRY kTexts[] = {
    NAME_CELL(0), NAME_CELL(1), NAME_CELL(2), NAME_CELL(3), NAME_CELL(4),
    NAME_CELL(5), NAME_CELL(6), NAME_CELL(7), NAME_CELL(8), NAME_CELL(9),
    {PREGAMESELECT_GROUP, PREGAMESELECT_SELECTION_CAPTION, SelectionCaption, 0},
    {PREGAMESELECT_GROUP, PREGAMESELECT_TITLE_CAPTION, TitleCaption, 0},
    {PREGAMESELECT_GROUP, PREGAMESELECT_HOST_CAPTION, HostCaption, 0},
    {PREGAMESELECT_GROUP, PREGAMESELECT_COLUMN_CAPTIONS[0], ColumnCaption, 0},
    {PREGAMESELECT_GROUP, PREGAMESELECT_COLUMN_CAPTIONS[1], ColumnCaption, 1},
    {PREGAMESELECT_GROUP, PREGAMESELECT_COLUMN_CAPTIONS[2], ColumnCaption, 2},
    {0, 0, nullptr, 0}};
#undef NAME_CELL
const LAYOUT_OBJECT_ENTRY kObjects[] = {
    {PREGAMESELECT_GROUP, u"check_mark_mat", CheckMark, 0},  {PREGAMESELECT_GROUP, u"check_mark_mat1", CheckMark, 1},
    {PREGAMESELECT_GROUP, u"check_mark_mat2", CheckMark, 2}, {PREGAMESELECT_GROUP, u"check_mark_mat3", CheckMark, 3},
    {PREGAMESELECT_GROUP, u"check_mark_mat4", CheckMark, 4}, {PREGAMESELECT_GROUP, u"check_mark_mat5", CheckMark, 5},
    {PREGAMESELECT_GROUP, u"check_mark_mat6", CheckMark, 6}, {PREGAMESELECT_GROUP, u"check_mark_mat7", CheckMark, 7},
    {PREGAMESELECT_GROUP, u"check_mark_mat8", CheckMark, 8}, {PREGAMESELECT_GROUP, u"check_mark_mat9", CheckMark, 9},
    {0, nullptr, nullptr, 0}};
static_assert(sizeof kObjects / sizeof kObjects[0] == PREGAMESELECT_USER_ROWS + 1, "a check mark a user row");
// Both layouts carry the same cells; the row cells' second and third columns show nothing.
const LAYOUT_CALLBACK_TABLE kBindTable = {kTexts, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- The element and its highlight ----

void SetIdentity()
{
    // The layout id follows the online state, and Element looks the overlay up by this id, so it
    // has to be set before any lookup.
    g_select.online = Online() ? 1 : 0;
    g_select.overlayId = g_select.online ? PREGAMESELECT_ONLINE_LAYOUT : PREGAMESELECT_OFFLINE_LAYOUT;
    g_select.bindTable = &kBindTable;
}

void ChooseRows() { g_select.rowTable = PreGameSelect_IsHost() ? kHostRows : kGuestRows; }
// The size is told from which table the pointer names. Null would count as the guest table, so
// Highlight tests for null first.
int32_t RowTableSize() { return g_select.rowTable == kHostRows ? PREGAMESELECT_HOST_ROWS : PREGAMESELECT_GUEST_ROWS; }

// Null before the overlay system is up or while the element does not exist; callers have to test
// it.
OVERLAY_ELEMENT* Element()
{
    return Overlay_IsInitialised() ? Overlay_Find(0, g_select.overlayId) : nullptr;
}

void SetDrawn(int32_t on)
{
    if (OVERLAY_ELEMENT* e = Element()) OverlayElem_SetVisible(e, on);
}

void Highlight(int32_t row)
{
    OVERLAY_ELEMENT* e = Element();
    LAYOUT_INSTANCE* layout = e != nullptr ? OverlayElem_GetLayout(e) : nullptr;
    LAYOUT_SCENE_ELEMENT* scene = layout != nullptr ? Layout_GetFirstSceneElement(layout) : nullptr;
    // The row is checked against the table in use, since a cursor valid for the host's 12 rows can
    // lie outside the guest's 11.
    if (scene == nullptr || g_select.rowTable == nullptr || row < 0 || row >= RowTableSize()) return;
    const LAYOUT_CLIP_ELEMENT* segment = Layout_FindClip(layout, g_select.rowTable[row]);
    if (segment == nullptr) return;
    LayoutElem_PlayClip(scene, segment);
    LayoutElem_Stop(scene);  // at the segment's end
}

bool AnyOpenInUse()
{
    for (int32_t s = 0; s < PREGAMESELECT_SLOTS; ++s)
        if (g_select.open[s] && InputSync_IsSlotActive(s)) return true;
    return false;
}

// The cursor is stored for a slot that is not in use too, but the shared highlight moves just for
// one in use, so an idle slot cannot shift what is on screen.
void MoveCursor(int32_t slot, int32_t row, bool inUse)
{
    g_select.cursor[slot] = row;
    if (inUse) Highlight(row);
}

// Handles one frame of one open slot. The button tests form a single chain, so at most one of them
// acts per frame: up wins over down, and both win over the primary and secondary buttons.
void StepSlot(int32_t slot)
{
    const bool inUse = InputSync_IsSlotActive(slot) != 0;
    const uint32_t pressed = InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED);
    // A reference into g_select, so the row shift below and MoveCursor work on the same value.
    int32_t& cursor = g_select.cursor[slot];
    if (inUse) {
        const int32_t host = PreGameSelect_IsHost();
        if (host != g_select.host) {
            // Hosting adds the host's row at the top: the cursor keeps the row it was on.
            g_select.host = host;
            ChooseRows();
            // Becoming host moves row 3 to row 4, the same user's place in the longer table;
            // losing the role moves 4 back to 3. Row 0 stays at 0, as the host's own row has no
            // counterpart.
            cursor = host ? cursor + 1 : std::max(0, cursor - 1);
        }
        if ((pressed & PREGAMESELECT_BUTTON_OPEN_SLOTS) && PlayerSelect_IsRunning()) SlotSelect_Open(0);
    }
    // For a host with four users, last is 11 and lastUser is 4: down from row 4 jumps to 11 and up
    // from 11 returns to 4, skipping the empty rows between.
    const int32_t last = PreGameSelect_RowCount() - 1;
    const int32_t lastUser = PreGameSelect_LastUserRow();
    if (pressed & PREGAMESELECT_BUTTON_UP) {
        if (cursor == last)
            MoveCursor(slot, lastUser, inUse);
        else if (cursor >= 1)
            MoveCursor(slot, cursor - 1, inUse);
    } else if (pressed & PREGAMESELECT_BUTTON_DOWN) {
        // A cursor left between lastUser and last, for instance after users have gone, does not
        // move down; up walks it back one row at a time.
        if (cursor < lastUser)
            MoveCursor(slot, cursor + 1, inUse);
        else if (cursor == lastUser)
            MoveCursor(slot, last, inUse);
    } else if (pressed & 0x3000u) {
        // The side buttons do nothing in an online game.
    } else if (pressed & Menu_GetPrimaryButtonMask()) {
        // The primary button counts on the last row alone; on a user row the press does nothing
        // and is consumed below.
        if (inUse && cursor == last) {
            PreGameSelect_Close(slot);
            Game_SetEndRequest(0);
        }
    } else if (pressed & (Menu_GetSecondaryButtonMask() | PREGAMESELECT_BUTTON_CLOSE)) {
        // Works from any row, and for a slot that is not in use as well; Close then clears the
        // flag without touching the screen.
        PreGameSelect_Close(slot);
    }
    // Takes the slot's whole applied layer, including presses that did nothing here, so that the
    // same press is not acted on again by a later reader of that layer.
    InputSync_ConsumeButtons(slot, INPUT_LAYER_APPLIED, 0xFFFFFFFFu);
}

}  // namespace

int32_t PreGameSelect_IsHost()
{
    if (!Online()) return 0;
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    const ONLINECONSOLE* host = OnlineSession_GetHostConsole(session);
    // The null test keeps two missing consoles from comparing equal and passing for a host.
    return host != nullptr && host == OnlineSession_GetLocalConsole(session) ? 1 : 0;
}

int32_t PreGameSelect_RowCount()
{
    if (!Online()) return PREGAMESELECT_OFFLINE_ROWS;
    return PreGameSelect_IsHost() ? PREGAMESELECT_HOST_ROWS : PREGAMESELECT_GUEST_ROWS;
}

int32_t PreGameSelect_LastUserRow()
{
    const int32_t users = OnlineSession_GetUserCount(OnlineSession_GetCurrentGame());
    // a = users + 1 rows (lock-step input is on in an online game); a session with more users
    // than the list has rows keeps the cursor off the last row and inside the row table.
    return std::clamp(users, 0, PreGameSelect_RowCount() - 2);
}

void PreGameSelect_Init()
{
    g_select = PREGAMESELECT_STATE{};
    g_select.initialised = 1;
    SetIdentity();
}

void PreGameSelect_Shutdown()
{
    // The element has to be stopped before the state is cleared, because the lookup needs
    // overlayId.
    if (g_select.initialised && Overlay_IsInitialised()) {
        if (OVERLAY_ELEMENT* e = Overlay_Find(0, g_select.overlayId)) OverlayElem_Stop(e);
    }
    g_select = PREGAMESELECT_STATE{};
}

// The flag and cursor are set for every valid slot; the rest, from the row table to the highlight,
// runs just for a slot in use. Opening a slot again puts its cursor back on row 0.
void PreGameSelect_Open(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    g_select.open[slot] = 1;
    g_select.cursor[slot] = 0;
    if (!InputSync_IsSlotActive(slot)) return;
    ChooseRows();
    if (Online()) PreGameInfo_Hide();
    // Set again here because the game may have gone online or offline since Init, and the lookup
    // below uses the id.
    SetIdentity();
    OVERLAY_ELEMENT* e = Overlay_IsInitialised() ? Overlay_Find(0, g_select.overlayId) : nullptr;
    if (e == nullptr && Overlay_IsInitialised()) {
        e = Overlay_Add(3, g_select.overlayId);
        if (e != nullptr) {
            // The bind table goes on before the first update, so that update already has the cell
            // callbacks. Without a menu controller the update runs with a time step of zero.
            OverlayElem_SetBindTable(e, g_select.bindTable);
            MENU_CONTROLLER* controller = Menu_GetControllerById(0);
            OverlayElem_Update(e, controller, controller != nullptr ? controller->frameTime : 0.0f);
        }
    }
    if (e != nullptr) {
        OverlayElem_SetLifetime(e, OVERLAY_UNLIMITED);
        // Close merely hides the element. Keeping it alive lets the next Open find it again
        // instead of adding a second one.
        OverlayElem_SetFreeWhenFinished(e, 0);
        OverlayElem_SetVisible(e, 1);
    }
    Highlight(0);
    // The baseline for StepSlot's role check. Left stale, the first step would take it for a
    // change of host and shift the cursor off row 0.
    g_select.host = PreGameSelect_IsHost();
}

void PreGameSelect_Close(int32_t slot)
{
    if (!g_select.initialised || !ValidSlot(slot)) return;
    g_select.open[slot] = 0;
    if (!InputSync_IsSlotActive(slot)) return;
    // Hides the element at once, even if another slot still has the list open; the end of the next
    // Update shows it again in that case.
    SetDrawn(0);
    if (Online()) PreGameInfo_Show();
}

void PreGameSelect_Update()
{
    if (!g_select.initialised) return;
    if (SlotSelect_IsOpen()) {
        SlotSelect_Update();
        return;
    }
    for (int32_t s = 0; s < PREGAMESELECT_SLOTS; ++s)
        if (g_select.open[s]) StepSlot(s);
    // Worked out after the stepping, since a step can close a slot or open the slot select overlay
    // in the same frame.
    if (OVERLAY_ELEMENT* e = Element()) OverlayElem_SetVisible(e, AnyOpenInUse() && !SlotSelect_IsOpen() ? 1 : 0);
}

// Changes drawing alone: open flags and cursors stay, so PreGameSelect_ShowForSlotSelect resumes
// the list where it was.
void PreGameSelect_HideForSlotSelect()
{
    SetDrawn(0);
    if (Online()) PreGameInfo_Show();
}

void PreGameSelect_ShowForSlotSelect()
{
    SetDrawn(1);
    if (Online()) PreGameInfo_Hide();
}

COURT_ACTOR* PreGameSelect_PlayerOfPad(int32_t pad)
{
    // Refused before the scan, so that a player whose controller index is -1 cannot match pad -1.
    if (pad < 0) return nullptr;
    for (const TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a))
            if (a->control != nullptr && a->control->controllerIndex == pad) return a;
    }
    return nullptr;
}

const PREGAMESELECT_STATE* PreGameSelect_Get() { return &g_select; }
const LAYOUT_CALLBACK_TABLE* PreGameSelect_GetBindTable() { return &kBindTable; }

void Text_SetValueClassText(ZQTEXT2* text, float value)
{
    int32_t count = 0;
    const ONLINE_VALUE_CLASS* classes = OnlineClient_GetValueClasses(&count);
    for (int32_t i = 0; classes != nullptr && i < count; ++i) {
        // The comparison is strict and the first hit wins, so the classes need ascending bounds.
        // With bounds 10, 20 and 30, a value of 20 takes the third class, and 30 takes none and
        // leaves the text alone.
        if (classes[i].upperBound > value) return Show(text, classes[i].text);
    }
}
