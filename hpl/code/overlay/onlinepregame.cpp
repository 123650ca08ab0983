/*
 * Two overlay elements share one pattern: a bind table gives each field a callback and a user word
 * saying which record, side or row it shows, and the callbacks read g_info, g_slots and the teams
 * when they run. Joining consoles reach g_info through the session monitor, which Start attaches
 * and Stop detaches. For slot select, Open clears g_slots before anything is queued; Update then
 * plays one queued animation a call and turns buttons into cursor moves, a choice or Close. Cursor
 * moves push their animations into the ring that later updates empty.
 */
#include "hpl/code/overlay/onlinepregame.h"

#include <cstring>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/portrait.h"
#include "common/code/online/inputsync.h"
#include "common/code/online/onlinesession.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/online/onlinegame.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "gfx/material.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/overlay/pregameselect.h"
#include "hpl/code/overlay/teamcallbacks.h"

namespace {

constexpr NAME_HASH kPortraitSampler = 0xA3FB6EF9u;

struct INFO {
    PREGAMEINFO_RECORD records[2];
    int32_t active;
};
INFO g_info = {};
PREGAMEINFO_SESSIONMONITOR g_monitor;
SLOTSELECT_STATE g_slots = {};

// Target and User read the context of text table callbacks, Material and MaterialUser that of
// object table callbacks. Both arrive as void*, so a callback in the wrong kind of table would
// cast to the wrong type unnoticed.
ZQTEXT2* Target(void* a) { return static_cast<ZQTEXT2*>(static_cast<LAYOUT_TEXT_CONTEXT*>(a)->drawRecord); }
uint32_t User(void* a) { return static_cast<LAYOUT_TEXT_CONTEXT*>(a)->user.word; }
MATERIAL* Material(void* a) { return static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(a)->object); }
uint32_t MaterialUser(void* a) { return static_cast<LAYOUT_NODE_CONTEXT*>(a)->user.word; }
void SetShown(MATERIAL* m, bool on)
{
    if (m != nullptr) m->layerMask = on ? 0xFFFFFFFFu : 0u;
}

void Show(ZQTEXT2* text, uint32_t id)
{
    FORMAT_ARGLIST<1> none = {{0, 0}, {}};
    OverlayText_Format(text, none, id);
}
void ShowName(ZQTEXT2* text, const char16_t* name)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&name)}};
    OverlayText_Format(text, args, PREGAMEINFO_TEXT_NAME);
}
void ShowInt(ZQTEXT2* text, uint32_t id, int32_t value)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&value)}};
    OverlayText_Format(text, args, id);
}

// The running element of the id: one still playing out after a stop is on its way back to the pool.
OVERLAY_ELEMENT* Find(NAME_HASH id) { return Overlay_IsInitialised() ? Overlay_Find(1, id) : nullptr; }

// ---- Pre-game info cells: the user word holds the record in its high byte, the kind in its low ----

void UserCell(void* a)
{
    // 0x102 splits into record 1 and kind 2, its rating band.
    const uint32_t record = User(a) >> 8, kind = User(a) & 0xFFu;
    const PREGAMEINFO_RECORD* r = PreGameInfo_GetRecord(static_cast<int32_t>(record));
    if (r == nullptr || !r->valid) return;
    if (kind == 0) return ShowName(Target(a), r->name);
    if (kind == 1) return Show(Target(a), PREGAMEINFO_TEXT_LABEL);
    Text_SetValueClassText(Target(a), r->rating);
}

void SessionCell(void* a)
{
    const uint32_t kind = User(a);
    if (kind == 0) {
        return ShowInt(Target(a), PREGAMEINFO_TEXT_CONSOLES, OnlineSession_GetConsoleCount(OnlineSession_GetCurrentGame()));
    }
    Show(Target(a), kind == 1 ? PREGAMEINFO_TEXT_LABEL : PREGAMEINFO_TEXT_SESSION);
}

const LAYOUT_TEXT_ENTRY kInfoTexts[] = {
    {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[0], UserCell, 0x000},  {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[1], UserCell, 0x001},
    {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[2], UserCell, 0x002},  {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[3], UserCell, 0x100},
    {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[4], UserCell, 0x101},  {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[5], UserCell, 0x102},
    {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[6], SessionCell, 2},   {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[7], SessionCell, 0},
    {PREGAMEINFO_GROUP, PREGAMEINFO_FIELDS[8], SessionCell, 1},   {0, 0, nullptr, 0}};
static_assert(sizeof kInfoTexts / sizeof kInfoTexts[0] == PREGAMEINFO_FIELD_COUNT + 1, "nine bound texts");
const LAYOUT_CALLBACK_TABLE kInfoBind = {kInfoTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- Slot select cells: the user word holds the side in its high byte, the slot row in its low ----

int32_t SideOf(uint32_t user) { return static_cast<int32_t>(user >> 8) & 1; }
// 0x104 gives side 1, row 4. SideOf keeps one bit, so a side is 0 or 1 whatever the word holds,
// while a row can reach 255 and has to be checked before it indexes anything.
int32_t RowOf(uint32_t user) { return static_cast<int32_t>(user & 0xFFu); }

PLAYER_RECORD* LineupPlayer(uint32_t user)
{
    const TEAM_RECORD* team = OverlayTeam_OfSide(static_cast<uint32_t>(SideOf(user)));
    const int32_t row = RowOf(user);
    // Null comes back without a team or with a row past 4, so callers test the result before using
    // the player.
    return team != nullptr && row < SLOTSELECT_ROWS ? team->lineup[0][row] : nullptr;
}

const ONLINEUSER* SlotUser(uint32_t user, int32_t group)
{
    return PlayerSelect_GetTakerUser(SideOf(user), RowOf(user), group);
}

void TeamName(void* a)
{
    TEAM_RECORD* team = OverlayTeam_OfSide(static_cast<uint32_t>(SideOf(User(a))));
    if (team == nullptr) return;
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Team(&team)}};
    OverlayText_Format(Target(a), args, TEAM_TEXT_NAME);
}

void GroupZeroName(void* a)
{
    // An online user who took the slot replaces the line-up player's name; with neither, the text
    // is left alone.
    if (const ONLINEUSER* u = SlotUser(User(a), 0)) {
        ShowName(Target(a), u->GetName());
        return;
    }
    if (const PLAYER_RECORD* p = LineupPlayer(User(a))) ShowName(Target(a), PlayerName_FormatFullPlain(p));
}

void PositionLabel(void* a)
{
    const int32_t row = RowOf(User(a));
    if (row < SLOTSELECT_ROWS) Show(Target(a), SLOTSELECT_TEXT_POSITIONS[row]);
}

void GroupOneName(void* a)
{
    if (const ONLINEUSER* u = SlotUser(User(a), 1)) {
        ShowName(Target(a), u->GetName());
        return;
    }
    ShowInt(Target(a), SLOTSELECT_TEXT_NUMBER, RowOf(User(a)) + 1);
}

void Portrait(void* a)
{
    MATERIAL* m = Material(a);
    if (m == nullptr) return;
    const PLAYER_RECORD* p = LineupPlayer(MaterialUser(a));
    TEXTURE_RECORD* texture = p != nullptr ? Portrait_GetTexture(u"PORTRAIT", p) : nullptr;
    // Visibility is set both ways, so an icon hidden for want of a portrait comes back once one is
    // found.
    SetShown(m, texture != nullptr);
    if (texture == nullptr) return;
    Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
    Material_BindTexture(m, texture, kPortraitSampler);
}

// The left markers carry user word 1 and the right ones 0, matching the cursor's side, so one pair
// shows at a time. After Open, with side 0, that is the right pair.
void SideMarker(void* a) { SetShown(Material(a), g_slots.side == static_cast<int32_t>(MaterialUser(a))); }
void TeamLogo(void* a)
{
    if (MATERIAL* m = Material(a)) OverlayTeam_SetLogo(m, OverlayTeam_OfSide(MaterialUser(a)));
}

// Side and row are pasted into the string, so SLOT_NAME with side 1, row 0 hashes "SLOT_NAME_1_0".
// SlotSelect_FieldName spells the same names at run time; a change of pattern must be made in
// both.
#define SLOT_FIELD(kind, side, row) Hash_NarrowConst(kind "_" #side "_" #row)
#define SIDE_TEXTS(side, row)                                                                           \
    {SLOTSELECT_ELEMENT, SLOT_FIELD("SLOT_NAME", side, row), GroupZeroName, (side << 8) | row},         \
        {SLOTSELECT_ELEMENT, SLOT_FIELD("SLOT_LABEL", side, row), PositionLabel, (side << 8) | row},    \
        {SLOTSELECT_ELEMENT, SLOT_FIELD("SLOT_NUMBER", side, row), GroupOneName, (side << 8) | row}
const LAYOUT_TEXT_ENTRY kSlotTexts[] = {
    {SLOTSELECT_ELEMENT, SLOTSELECT_TEAM_FIELDS[1], TeamName, 1 << 8},
    {SLOTSELECT_ELEMENT, SLOTSELECT_TEAM_FIELDS[0], TeamName, 0},
    SIDE_TEXTS(1, 0), SIDE_TEXTS(1, 1), SIDE_TEXTS(1, 2), SIDE_TEXTS(1, 3), SIDE_TEXTS(1, 4),
    SIDE_TEXTS(0, 0), SIDE_TEXTS(0, 1), SIDE_TEXTS(0, 2), SIDE_TEXTS(0, 3), SIDE_TEXTS(0, 4),
    {0, 0, nullptr, 0}};
#undef SIDE_TEXTS
#undef SLOT_FIELD
static_assert(sizeof kSlotTexts / sizeof kSlotTexts[0] == 2 + 3 * SLOTSELECT_POSITIONS + 1, "two team names, three texts a slot");

// Icons count through the left side first: n is row + 1 for side 1 and row + 6 for side 0, so
// player_icon8 is side 0, row 2.
#define ICON(n, side, row) {SLOTSELECT_ELEMENT, u"player_icon" #n, Portrait, (side << 8) | row}
const LAYOUT_OBJECT_ENTRY kSlotObjects[] = {
    ICON(1, 1, 0), ICON(2, 1, 1), ICON(3, 1, 2), ICON(4, 1, 3), ICON(5, 1, 4),
    ICON(6, 0, 0), ICON(7, 0, 1), ICON(8, 0, 2), ICON(9, 0, 3), ICON(10, 0, 4),
    {SLOTSELECT_ELEMENT, u"selection_borderL_mat", SideMarker, 1}, {SLOTSELECT_ELEMENT, u"selection_windowL_mat", SideMarker, 1},
    {SLOTSELECT_ELEMENT, u"selection_borderR_mat", SideMarker, 0}, {SLOTSELECT_ELEMENT, u"selection_windowR_mat", SideMarker, 0},
    {SLOTSELECT_ELEMENT, u"team_logo_mat", TeamLogo, 1},           {SLOTSELECT_ELEMENT, u"team_logo_mat1", TeamLogo, 0},
    {0, nullptr, nullptr, 0}};
#undef ICON
const LAYOUT_CALLBACK_TABLE kSlotBind = {kSlotTexts, nullptr, kSlotObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- Slot select steps ----

void Append(char16_t* out, int32_t* n, int32_t cap, const char16_t* s)
{
    while (*s != 0 && *n < cap - 1) out[(*n)++] = *s++;
    out[*n] = 0;
}
void AppendNumber(char16_t* out, int32_t* n, int32_t cap, int32_t v)
{
    char16_t digits[12] = {};
    int32_t k = 0;
    // Digits come out lowest first and are copied back in reverse: 10 is stored as '0', '1' and
    // written "10". Testing after the body lets 0 produce one digit. v must not be negative.
    do {
        digits[k++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v > 0 && k < 11);
    while (k > 0 && *n < cap - 1) out[(*n)++] = digits[--k];
    out[*n] = 0;
}

void PlayNext()
{
    if (g_slots.count == 0) return;
    // The entry leaves the ring whether or not the element and its layout are found, so an
    // animation with nothing to play on does not block those behind it.
    const NAME_HASH animation = g_slots.queue[g_slots.read];
    g_slots.read = static_cast<uint8_t>((g_slots.read + 1) % SLOTSELECT_QUEUE);
    --g_slots.count;
    OVERLAY_ELEMENT* e = Find(SLOTSELECT_LAYOUT);
    if (LAYOUT_INSTANCE* layout = e != nullptr ? OverlayElem_GetLayout(e) : nullptr)
        Layout_PlayElementAnim(layout, SLOTSELECT_ELEMENT, animation);
}

void Move(bool forward)
{
    const int32_t oldRow = g_slots.row, oldGroup = g_slots.group;
    if (forward ? g_slots.row < SLOTSELECT_ROWS - 1 : g_slots.row > 0) {
        g_slots.row += forward ? 1 : -1;
    } else {
        // Past the end of a group the cursor enters the other one at its opposite end, making a
        // loop of ten. Forward from row 4 of group 0 lands on row 0 of group 1.
        g_slots.row = forward ? 0 : SLOTSELECT_ROWS - 1;
        g_slots.group = 1 - g_slots.group;
    }
    SlotSelect_PushAnimation(SlotSelect_MoveAnimation(oldRow, oldGroup, g_slots.row, g_slots.group));
}

}  // namespace

void PREGAMEINFO_SESSIONMONITOR::OnNotify(uint32_t event, uintptr_t argument)
{
    // Only a joining console changes the records. Nothing here reacts to one leaving, so its name
    // stays listed until later joins push it out.
    if (event != CONSOLE_ADDED || argument == 0) return;
    // The console's user record: its primary user, else its first.
    ONLINECONSOLE* console = reinterpret_cast<ONLINECONSOLE*>(argument);
    const ONLINEUSER* user = ONLINECONSOLE_GetPrimaryUser(console);
    if (user == nullptr) user = console->GetUser(0);
    if (user == nullptr) return;
    // The shift comes before the new joiner is written, or both records would hold the same user.
    g_info.records[1] = g_info.records[0];
    PREGAMEINFO_RECORD& r = g_info.records[0];
    // The copy stops after 31 characters and writes no terminator itself; the zeroes put here
    // supply it and wipe the rest of a longer earlier name.
    std::memset(r.name, 0, sizeof r.name);
    const char16_t* name = user->GetName();
    for (int32_t i = 0; name[i] != 0 && i < PREGAMEINFO_NAME_CHARS - 1; ++i) r.name[i] = name[i];
    r.rating = user->GetRating();
    r.valid = 1;
}

void PreGameInfo_Start()
{
    // Emptying both records clears valid, so UserCell writes nothing for them until a console
    // joins.
    g_info.records[0] = g_info.records[1] = PREGAMEINFO_RECORD{};
    g_info.active = 1;
    if (Overlay_IsInitialised()) {
        if (OVERLAY_ELEMENT* running = Find(PREGAMEINFO_LAYOUT)) OverlayElem_Stop(running);
        if (OVERLAY_ELEMENT* e = Overlay_Add(1, PREGAMEINFO_LAYOUT)) {
            OverlayElem_SetBindTable(e, &kInfoBind);
            OverlayElem_SetLifetime(e, OVERLAY_UNLIMITED);
            OverlayElem_SetFreeWhenFinished(e, 0);
        }
    }
    if (ONLINESESSION* session = OnlineSession_GetCurrentGame()) session->Attach(&g_monitor);
}

// The records are not cleared, so PreGameInfo_GetRecord still returns the last joiners until the
// next Start.
void PreGameInfo_Stop()
{
    g_info.active = 0;
    if (Overlay_IsInitialised()) Overlay_StopById(PREGAMEINFO_LAYOUT);
    if (ONLINESESSION* session = OnlineSession_GetCurrentGame()) session->Detach(&g_monitor);
}

void PreGameInfo_Refresh()
{
    // Start attaches the monitor: off first, so a second refresh does not watch twice.
    if (ONLINESESSION* session = OnlineSession_GetCurrentGame()) session->Detach(&g_monitor);
    PreGameInfo_Start();
}

void PreGameInfo_Show()
{
    if (OVERLAY_ELEMENT* e = Find(PREGAMEINFO_LAYOUT)) OverlayElem_SetVisible(e, 1);
}

void PreGameInfo_Hide()
{
    if (OVERLAY_ELEMENT* e = Find(PREGAMEINFO_LAYOUT)) OverlayElem_SetVisible(e, 0);
}

int32_t PreGameInfo_IsActive() { return g_info.active; }
const PREGAMEINFO_RECORD* PreGameInfo_GetRecord(int32_t n) { return n >= 0 && n < 2 ? &g_info.records[n] : nullptr; }
PREGAMEINFO_SESSIONMONITOR* PreGameInfo_GetMonitor() { return &g_monitor; }
const LAYOUT_CALLBACK_TABLE* PreGameInfo_GetBindTable() { return &kInfoBind; }

void SlotSelect_Open(int32_t argument)
{
    // The reset puts the cursor on side 0, row 0, group 0 and empties the ring. It has to precede
    // the push and the storing of the argument, or both would be lost.
    g_slots = SLOTSELECT_STATE{};
    if (Overlay_IsInitialised()) {
        OVERLAY_ELEMENT* e = Find(SLOTSELECT_LAYOUT);
        if (e == nullptr && (e = Overlay_Add(1, SLOTSELECT_LAYOUT)) != nullptr) OverlayElem_SetBindTable(e, &kSlotBind);
        if (e != nullptr) {
            OverlayElem_SetLifetime(e, OVERLAY_UNLIMITED);
            OverlayElem_SetFreeWhenFinished(e, 0);
        }
    }
    SlotSelect_PushAnimation(SLOTSELECT_OPEN_ANIMATION);
    PreGameSelect_HideForSlotSelect();
    PreGameInfo_Hide();
    g_slots.argument = argument;
    g_slots.open = 1;
}

void SlotSelect_Close()
{
    if (Overlay_IsInitialised()) {
        if (OVERLAY_ELEMENT* e = Find(SLOTSELECT_LAYOUT)) OverlayElem_Stop(e);
        PreGameInfo_Show();
        // The argument given to Open decides what returns: 0 brings back the pre-game select
        // overlay, any other value does not. The info overlay is shown in either case.
        if (g_slots.argument == 0) PreGameSelect_ShowForSlotSelect();
    }
    g_slots.open = 0;
}

int32_t SlotSelect_IsOpen() { return g_slots.open; }

void SlotSelect_Update()
{
    if (!g_slots.open) return;
    // Playing comes before input, so an animation pushed by a move in this call starts in the next
    // one at the earliest, later if others wait ahead of it.
    PlayNext();
    const uint32_t pressed = InputSync_GetPressedButtons(0, INPUT_LAYER_APPLIED);
    // One branch at most runs in a call, in this order: a choice pressed together with a direction
    // sends the choice and the cursor stays.
    if (pressed & Menu_GetPrimaryButtonMask()) {
        PlayerSelect_SendChoice(g_slots.side, g_slots.row, g_slots.group, 1);
    } else if (pressed & 0x400u) {
        Move(false);
    } else if (pressed & 0x800u) {
        Move(true);
    } else if (pressed & 0x3000u) {
        g_slots.side = 1 - g_slots.side;
    } else if (pressed & (PREGAMESELECT_BUTTON_CLOSE | Menu_GetSecondaryButtonMask())) {
        // The close button is the pre-game list's own 0x1: the menu engine's button table holds
        // other buttons in its third entry.
        SlotSelect_Close();
    }
    // Every button is consumed whichever branch ran, also when the slot select has just closed.
    InputSync_ConsumeButtons(0, INPUT_LAYER_APPLIED, 0xFFFFFFFFu);
}

const SLOTSELECT_STATE* SlotSelect_Get() { return &g_slots; }

int32_t SlotSelect_PushAnimation(NAME_HASH animation)
{
    // The count tells full from empty, since the read and write indexes are equal in both cases.
    // Both run from 0 to 11 and wrap.
    if (g_slots.count >= SLOTSELECT_QUEUE) return 0;
    g_slots.queue[g_slots.write] = animation;
    g_slots.write = static_cast<uint8_t>((g_slots.write + 1) % SLOTSELECT_QUEUE);
    ++g_slots.count;
    return 1;
}

int32_t SlotSelect_Position(int32_t row, int32_t group) { return group * SLOTSELECT_ROWS + row + 1; }

NAME_HASH SlotSelect_MoveAnimation(int32_t oldRow, int32_t oldGroup, int32_t newRow, int32_t newGroup)
{
    // The two wraps have animations of their own because comparing positions would take 10 to 1
    // for an upward move and 1 to 10 for a downward one.
    if (oldGroup == 1 && oldRow == SLOTSELECT_ROWS - 1 && newRow == 0) return SLOTSELECT_WRAP_FORWARD;
    if (oldGroup == 0 && oldRow == 0 && newRow == SLOTSELECT_ROWS - 1) return SLOTSELECT_WRAP_BACK;
    const int32_t from = SlotSelect_Position(oldRow, oldGroup), to = SlotSelect_Position(newRow, newGroup);
    char16_t name[32] = {};
    int32_t n = 0;
    // From row 4 of group 0 to row 0 of group 1 the positions are 5 and 6, giving "down_5_6"; the
    // way back gives "up_6_5". Equal positions count as down.
    Append(name, &n, 32, to >= from ? u"down" : u"up");
    Append(name, &n, 32, u"_");
    AppendNumber(name, &n, 32, from);
    Append(name, &n, 32, u"_");
    AppendNumber(name, &n, 32, to);
    return Hash_WideNoCase(name);
}

NAME_HASH SlotSelect_FieldName(int32_t kind, int32_t side, int32_t row)
{
    // The check keeps the index inside the three field kinds. Kind 1, side 0, row 3 gives
    // "SLOT_LABEL_0_3".
    if (kind < 0 || kind > 2) return 0;
    char16_t name[32] = {};
    int32_t n = 0;
    Append(name, &n, 32, SLOTSELECT_FIELD_KINDS[kind]);
    Append(name, &n, 32, u"_");
    AppendNumber(name, &n, 32, side);
    Append(name, &n, 32, u"_");
    AppendNumber(name, &n, 32, row);
    return Hash_WideNoCase(name);
}

const LAYOUT_CALLBACK_TABLE* SlotSelect_GetBindTable() { return &kSlotBind; }
