/*
 * Keeps a table of slots that can each name one save file, and a list of the slots waiting to be
 * saved. UserSlot_SetState notes a request by kind, UserSlot_QueueRequests finds the slot for each
 * request through UserSlot_RequestSlot, and UserSlot_Activate puts it on the list, provided that
 * autosave is on and the slot holds a file. The game mode decides which request word and which
 * slot a kind means, so a mode change between these steps changes the outcome. Clearing a single
 * slot leaves the list alone; UserSlot_Refresh then drops entries without a file.
 */
#include "common/code/shell/userslot.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/strbuf.h"
#include "core/wstr.h"
#include "common/code/shell/gamequeries.h"

namespace {

struct USER_SLOT_KIND {
    int32_t type;  // the save-record type
    uint32_t textId;
};

// One row a slot, the last for slot 17 (no slot).
constexpr USER_SLOT_KIND kKinds[USER_SLOT_COUNT + 1] = {
    {1, 0x099F3133u},  {2, 0xBB7A598Fu},  {5, 0xB15E6593u},  {6, 0xA5F869C3u},  {10, 0x7222BAF9u},
    {12, 0x181ABB6Bu}, {9, 0xAC25A3B3u},  {8, 0x54F4ACADu},  {3, 0x4CB2423Du},  {3, 0x4CB2423Du},
    {3, 0x4CB2423Du},  {3, 0x4CB2423Du},  {3, 0x4CB2423Du},  {16, 0x7B5ADF53u}, {17, 0x407CECF7u},
    {20, 0xF6802873u}, {28, 0x1FA5FCB7u}, {0, 0xE736DCC5u},
};
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == USER_SLOT_COUNT + 1);

// Slots of the request kinds outside the league modes (mode 0); online modes keep only options.
constexpr int32_t kMode0Slots[USER_SLOT_REQUEST_KINDS] = {0, 1, 2, 3, 17, 15, 14, 16};
static_assert(sizeof(kMode0Slots) / sizeof(kMode0Slots[0]) == USER_SLOT_REQUEST_KINDS);

struct USER_PENDING {
    int32_t slot;
    USER_SAVE_SLOT* record;
};

struct USER_SLOT_MODULE {
    USER_SAVE_SLOT slots[USER_SLOT_COUNT];
    // A slot is listed at most once, so one place a slot is enough and the list cannot overflow.
    USER_PENDING pending[USER_SLOT_COUNT];
    int32_t pendingCount;
    int32_t requests[USER_SLOT_REQUEST_KINDS];
    int32_t autosaving;
    USER_SLOT_COMPLETION completion;
    int32_t recheck;
    int32_t hasRawSave;
    USER_RAW_SAVE rawSave;
    char16_t rawName[USER_SLOT_NAME_LENGTH];
    // One view shared by all callers; each UserSlot_GetView overwrites it.
    USER_SLOT_VIEW view;
};

USER_SLOT_MODULE g_user;

bool IsSlot(int32_t slot) { return slot >= 0 && slot < USER_SLOT_COUNT; }

void CopyName(char16_t* dst, const char16_t* src)
{
    // A null name becomes an empty one, and a name handed back from its own buffer is left as it
    // is.
    if (src == nullptr) {
        dst[0] = 0;
    } else if (src != dst) {
        Str_CopyBounded(dst, src, USER_SLOT_NAME_LENGTH);
    }
}

bool HoldsFile(int32_t slot)
{
    if (!IsSlot(slot)) return false;
    const USER_SAVE_SLOT& s = g_user.slots[slot];
    // All three parts are needed: both words set and a name. The zeroed table at load has words of
    // 0 but empty names, so it counts as holding nothing.
    return s.wordA != -1 && s.wordB != -1 && s.baseName[0] != 0;
}

bool IsLeagueMode(int32_t mode) { return mode == 1 || mode == 2 || mode == 5; }

// Meant for modes 1, 2 and 5 only: whatever is neither 1 nor 5 is taken as mode 2, where the
// franchise variant picks slot 5 over slot 4.
int32_t LeagueSlot(int32_t mode)
{
    if (mode == 1) return 7;
    if (mode == 5) return 6;
    return UserSlot_GetFranchiseVariant() ? 5 : 4;
}

// In the league modes all kinds share word 4, since they all lead to the same slot. In mode 1,
// setting kind 0 writes requests[4], and reading kind 7 returns that value.
int32_t MappedWord(int32_t kind) { return IsLeagueMode(GameMode_GetType()) ? 4 : kind; }

// While this holds, UserSlot_SetState drops new requests and UserSlot_ClearRequests keeps the
// standing ones. Reading and queueing do not ask it.
bool RequestsRefused() { return GameMode_GetType() == 2 && GameQuery_IsGameTrackActive(); }

}  // namespace

void UserSlot_Set(int32_t slot, int32_t wordA, int32_t wordB, const char16_t* baseName, const char16_t* displayName,
                  int32_t state)
{
    if (!IsSlot(slot)) return;
    USER_SAVE_SLOT& s = g_user.slots[slot];
    s.state = state;
    s.wordA = wordA;
    s.wordB = wordB;
    CopyName(s.baseName, baseName);
    CopyName(s.displayName, displayName);
}

void UserSlot_SetFrom(int32_t slot, const USER_SLOT_DESCRIPTION* d)
{
    if (d != nullptr) UserSlot_Set(slot, d->wordA, d->wordB, d->baseName, d->displayName, d->state);
}

void UserSlot_SetFromText(int32_t slot, int32_t wordA, const USER_SLOT_TEXT_DESCRIPTION* d)
{
    if (d == nullptr || !IsSlot(slot)) return;
    // The text is resolved into a local buffer and terminated before UserSlot_Set copies it, so
    // the slot keeps plain characters and no handle.
    char16_t display[USER_SLOT_NAME_LENGTH];
    ZQSTRINGBUFFER sb(display, USER_SLOT_NAME_LENGTH);
    TextHandle_Resolve(&d->displayName, &sb);
    StringBuffer_Terminate(&sb);
    UserSlot_Set(slot, wordA, d->wordB, d->baseName, display, d->state);
}

// Does not touch the pending list: a listed slot stays there with an empty record until
// UserSlot_Refresh or UserSlot_Deactivate removes it.
void UserSlot_Clear(int32_t slot)
{
    if (!IsSlot(slot)) return;
    USER_SAVE_SLOT& s = g_user.slots[slot];
    s.state = 0;
    s.wordA = s.wordB = -1;
    s.baseName[0] = s.displayName[0] = 0;
}

void UserSlot_ClearAll()
{
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i) UserSlot_Clear(i);
    g_user.pendingCount = 0;
}

void UserSlot_ForgetFile(int32_t wordA)
{
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i)
        if (g_user.slots[i].wordA == wordA) UserSlot_Clear(i);
}

void UserSlot_ForgetFileByB(int32_t wordB)
{
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i)
        if (g_user.slots[i].wordB == wordB) UserSlot_Clear(i);
}

// Clears at most one slot, the first that matches both words and the name, and returns 0 whether
// or not one did.
int32_t UserSlot_ForgetNamed(int32_t wordA, int32_t wordB, const char16_t* name)
{
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i) {
        USER_SAVE_SLOT& s = g_user.slots[i];
        if (s.wordA == wordA && s.wordB == wordB && name != nullptr && Str_Equal(s.baseName, name)) {
            UserSlot_Clear(i);
            break;
        }
    }
    return 0;
}

// Clears every slot with this name and takes each off the pending list as well. An empty name is
// refused, because it would match all the empty slots.
void UserSlot_ForgetName(const char16_t* name)
{
    if (name == nullptr || name[0] == 0) return;
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i)
        if (Str_Equal(g_user.slots[i].baseName, name)) {
            UserSlot_Deactivate(i);
            UserSlot_Clear(i);
        }
}

// Signed in means here that the slot holds a file.
int32_t UserSlot_IsSignedIn(int32_t slot) { return HoldsFile(slot); }
// An empty slot is not clean: it takes a file and a state of 0.
int32_t UserSlot_IsClean(int32_t slot) { return HoldsFile(slot) && g_user.slots[slot].state == 0; }

void UserSlot_ClearState(int32_t slot)
{
    if (HoldsFile(slot)) g_user.slots[slot].state = 0;
}

void UserSlot_SetSlotState(int32_t slot, int32_t value)
{
    if (HoldsFile(slot)) g_user.slots[slot].state = value;
}

// A slot without a file reads 1, so it does not pass for one with nothing to save.
int32_t UserSlot_GetSlotState(int32_t slot) { return HoldsFile(slot) ? g_user.slots[slot].state : 1; }

// Never null: a bad slot gives state 0, words of -1 and null names. The names point into the slot
// itself, so they change with it, and a caller that needs two views at once has to copy the first.
const USER_SLOT_VIEW* UserSlot_GetView(int32_t slot)
{
    USER_SLOT_VIEW& v = g_user.view;
    v = USER_SLOT_VIEW{0, -1, -1, nullptr, nullptr};
    if (!IsSlot(slot)) return &v;
    const USER_SAVE_SLOT& s = g_user.slots[slot];
    v.state = s.state;
    v.wordA = s.wordA;
    v.wordB = s.wordB;
    v.baseName = s.baseName[0] != 0 ? s.baseName : nullptr;
    v.displayName = s.displayName[0] != 0 ? s.displayName : nullptr;
    return &v;
}

const USER_SAVE_SLOT* UserSlot_GetRecord(int32_t slot) { return IsSlot(slot) ? &g_user.slots[slot] : nullptr; }

int32_t UserSlot_FromPort(int32_t port) { return port >= 0 && port <= 4 ? USER_SLOT_FIRST_PROFILE + port : USER_SLOT_NONE; }
int32_t UserSlot_ToPort(int32_t slot) { return slot >= 8 && slot <= 12 ? slot - USER_SLOT_FIRST_PROFILE : -1; }

int32_t UserSlot_FromType(int32_t type, int32_t port)
{
    // Slots 8 to 12 all have type 3, so the port has to choose; the search below would stop at
    // slot 8 each time.
    if (type == 3) return UserSlot_FromPort(port);
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i)
        if (kKinds[i].type == type) return i;
    return USER_SLOT_NONE;
}

int32_t UserSlot_GetType(int32_t slot) { return slot >= 0 && slot <= USER_SLOT_COUNT ? kKinds[slot].type : 0; }

TEXT_HANDLE* UserSlot_GetText(TEXT_HANDLE* out, int32_t slot)
{
    // Anything out of range takes the text of the last row, the one for no slot.
    if (slot < 0 || slot > USER_SLOT_COUNT) slot = USER_SLOT_NONE;
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, kKinds[slot].textId);
    return TextHandle_Assign(out, &h, 1);
}

// Returns 0 when autosave is off or the slot is out of range, -1 when it holds no file, its place
// in the list when it is already waiting, and the record's address when it was added now.
intptr_t UserSlot_Activate(int32_t slot)
{
    if (!UserSlot_GetAutosaveOption() || !IsSlot(slot)) return 0;
    if (!HoldsFile(slot)) return -1;
    for (int32_t i = 0; i < g_user.pendingCount; ++i)
        if (g_user.pending[i].slot == slot) return i;
    g_user.pending[g_user.pendingCount++] = {slot, &g_user.slots[slot]};
    return reinterpret_cast<intptr_t>(&g_user.slots[slot]);
}

int32_t UserSlot_Deactivate(int32_t slot)
{
    for (int32_t i = 0; i < g_user.pendingCount; ++i) {
        if (g_user.pending[i].slot != slot) continue;
        // The later entries move up one place, so the order of the rest is kept.
        for (int32_t j = i + 1; j < g_user.pendingCount; ++j) g_user.pending[j - 1] = g_user.pending[j];
        --g_user.pendingCount;
        return 1;
    }
    return 0;
}

int32_t UserSlot_IsActive(int32_t slot)
{
    for (int32_t i = 0; i < g_user.pendingCount; ++i)
        if (g_user.pending[i].slot == slot) return 1;
    return 0;
}

int32_t UserSlot_ActiveCount() { return g_user.pendingCount; }

int32_t UserSlot_ActiveSlot(int32_t i)
{
    return i >= 0 && i < g_user.pendingCount ? g_user.pending[i].slot : USER_SLOT_NONE;
}

// Null past the end of the list, unlike UserSlot_GetView; the result is the same shared view.
const USER_SLOT_VIEW* UserSlot_ActiveView(int32_t i)
{
    return i >= 0 && i < g_user.pendingCount ? UserSlot_GetView(g_user.pending[i].slot) : nullptr;
}

void UserSlot_ClearActive() { g_user.pendingCount = 0; }

void UserSlot_Refresh()
{
    // A mode change may have cleared slots (the mode's own files): what the autosave pass would
    // write for them is gone, so they leave the pending list, which keeps its order.
    int32_t kept = 0;
    for (int32_t i = 0; i < g_user.pendingCount; ++i)
        if (HoldsFile(g_user.pending[i].slot)) g_user.pending[kept++] = g_user.pending[i];
    g_user.pendingCount = kept;
}

// Slots already waiting keep their place, and the others are added behind them in slot order. With
// autosave off nothing is added.
void UserSlot_ActivateAllDirty()
{
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i)
        if (HoldsFile(i) && g_user.slots[i].state != 0) UserSlot_Activate(i);
}

void UserSlot_ActivateAll()
{
    for (int32_t i = 0; i < USER_SLOT_COUNT; ++i)
        if (HoldsFile(i)) UserSlot_Activate(i);
}

void UserSlot_SetState(int32_t kind, int32_t value)
{
    if (kind < 0 || kind >= USER_SLOT_REQUEST_KINDS) return;
    if (RequestsRefused() || !UserSlot_GetAutosaveOption()) return;
    g_user.requests[MappedWord(kind)] = value;
}

int32_t UserSlot_GetState(int32_t kind)
{
    if (kind < 0 || kind >= USER_SLOT_REQUEST_KINDS) return 0;
    return g_user.requests[MappedWord(kind)];
}

void UserSlot_ClearRequests()
{
    // In a league mode the loop clears word 4 over and over and leaves the other words as they
    // are. The pending list is emptied below even when requests are refused.
    if (!RequestsRefused() && UserSlot_GetAutosaveOption())
        for (int32_t kind = 0; kind < USER_SLOT_REQUEST_KINDS; ++kind) g_user.requests[MappedWord(kind)] = 0;
    g_user.pendingCount = 0;
}

int32_t UserSlot_AnyPending()
{
    for (int32_t kind = 0; kind < USER_SLOT_REQUEST_KINDS; ++kind)
        if (g_user.requests[MappedWord(kind)] != 0) return 1;
    return g_user.pendingCount != 0;
}

void UserSlot_QueueRequests()
{
    for (int32_t kind = 0; kind < USER_SLOT_REQUEST_KINDS; ++kind) {
        if (g_user.requests[MappedWord(kind)] == 0) continue;
        // In a league mode a set word 4 is seen by kinds 0 to 4; each activates the same slot,
        // which is listed once, and kind 4 then clears the word, so kinds 5 to 7 find nothing. A
        // request is cleared even when the activation is refused.
        UserSlot_Activate(UserSlot_RequestSlot(kind));
        g_user.requests[kind] = 0;
    }
}

int32_t UserSlot_RequestSlot(int32_t kind)
{
    if (kind < 0 || kind >= USER_SLOT_REQUEST_KINDS) return USER_SLOT_NONE;
    int32_t mode = GameMode_GetType();
    if (IsLeagueMode(mode)) return LeagueSlot(mode);
    // In modes 3 and 4 only kind 1 has a slot; the other kinds give USER_SLOT_NONE, which
    // UserSlot_Activate turns away.
    if (mode == 3 || mode == 4) return kind == 1 ? 1 : USER_SLOT_NONE;
    return kMode0Slots[kind];
}

void UserSlot_SetAutosaving(int32_t flag) { g_user.autosaving = flag; }
int32_t UserSlot_IsAutosaving() { return g_user.autosaving; }
void UserSlot_SetCompletion(USER_SLOT_COMPLETION function) { g_user.completion = function; }
USER_SLOT_COMPLETION UserSlot_GetCompletion() { return g_user.completion; }

void UserSlot_SetRawSave(const USER_RAW_SAVE* record)
{
    if (record == nullptr) {
        g_user.hasRawSave = 0;
        return;
    }
    g_user.rawSave = *record;
    // The name is copied and the pointer moved to the copy, so the record does not depend on the
    // caller's buffer. A null name turns into a pointer to an empty string.
    CopyName(g_user.rawName, record->baseName);
    g_user.rawSave.baseName = g_user.rawName;
    g_user.hasRawSave = 1;
}

const USER_RAW_SAVE* UserSlot_GetRawSave() { return g_user.hasRawSave ? &g_user.rawSave : nullptr; }

void UserSlot_RequestConflictCheck() { g_user.recheck = 1; }

int32_t UserSlot_CheckConflict()
{
    if (!g_user.recheck) return 0;
    // One request gives one check: the flag is dropped first, and later calls return at once until
    // it is set again.
    g_user.recheck = 0;
    // The distinct list-refresh words of the slots that hold files. Every slot's file lives on
    // the one save device here, so no two pending saves can disagree about where they go.
    int32_t words[20];
    int32_t n = 0;
    for (int32_t i = 0; i < USER_SLOT_COUNT && n < 20; ++i) {
        if (!HoldsFile(i)) continue;
        bool seen = false;
        for (int32_t j = 0; j < n; ++j) seen = seen || words[j] == g_user.slots[i].wordB;
        if (!seen) words[n++] = g_user.slots[i].wordB;
    }
    (void)words;
    return 0;
}

int32_t UserSlot_GetAutosaveOption() { return GameSettings_GetAutosaveOption(); }
int32_t UserSlot_GetFranchiseVariant() { return GameSettings_GetFranchiseVariant(); }

// Empties the slots, the pending list and the request words. The completion function, the raw save
// and the autosaving flag stay as they were.
void UserSlot_Init()
{
    UserSlot_ClearAll();
    std::memset(g_user.requests, 0, sizeof g_user.requests);
}

void UserSlot_Shutdown() { UserSlot_Init(); }
