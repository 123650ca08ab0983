/*
 * Keeps a fixed table of profile records, with an in-use flag for each slot held beside the table,
 * and runs the creation, import, statistics, playlist and notice services on it. A record does not
 * know whether it is in use, so code that fills a slot must also set its flag. The active profile
 * is a pointer held by the game settings, and it has to be taken off a record before that record
 * is reset or moved. Imports put the displaced record into a high slot and note the indices, from
 * which Profile_UndoPendingImport restores it.
 */
#include "common/code/shell/profile.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/menupage.h"

#include <cstring>

#include "common/code/menus/textedit.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/main.h"
#include "common/code/shell/demo.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/gameloop.h"
#include "core/format.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/numfmt.h"
#include "core/random.h"
#include "core/strbuf.h"
#include "core/wstr.h"

namespace {

constexpr uint32_t kTextNoProfile = 0x07F3A63Bu;
constexpr uint32_t kTextDefaultName = 0x6FB7EBB9u;
constexpr uint32_t kTextNewTitle = 0x4070EBDFu;
constexpr uint32_t kTextRenameTitleA = 0xBF68BA5Bu;
constexpr uint32_t kTextRenameTitleB = 0x38EE080Bu;
constexpr uint32_t kTextBlankName = 0x7693E377u;
constexpr uint32_t kTextNameInUse = 0x48E7B441u;
constexpr uint32_t kTextPlayTime = 0x1EC2F045u;
constexpr uint32_t kTextNotice = 0x4F31F161u;
constexpr uint32_t kTextInteger = 0x80F7390Du;
constexpr uint32_t kTextPercent = 0x92802DFDu;
constexpr uint32_t kTextNoNotice = 0xCE5D935Du;
constexpr uint32_t kTextChoiceTitle = 0x67216CF5u;
constexpr uint32_t kTextChoiceMessage = 0xAEDC0797u;
constexpr uint32_t kTextBanner = 0x4A02938Du;

constexpr char16_t kNameCharacters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
// The scratch slots follow the user slots directly. With 14 user slots they are 14 to 17, so
// scratch numbers 2 and 3 are the same records as the stage and parking slots.
constexpr int32_t kScratchFirst = PROFILE_USER_SLOTS;
constexpr int32_t kParkingSlot = 17;
constexpr int32_t kStageSlot = 16;
constexpr int32_t kAvatarCount = 64;  // avatar numbers a record may hold

// The eleven music ids of the default playlist.
constexpr int32_t kDefaultMusic[] = {6, 17, 19, 20, 24, 25, 26, 28, 29, 33, 34};
static_assert(sizeof(kDefaultMusic) / sizeof(kDefaultMusic[0]) == 11);

// The buttons last seen on an input slot and the profile's play time when they last changed.
struct PROFILE_IDLE {
    uint32_t held;
    int32_t seconds;
};

// The table and its in-use flags, then the rest of the module's state.
struct PROFILE_MODULE {
    PROFILE_SLOT slots[PROFILE_SLOT_COUNT];
    int32_t inUse[PROFILE_SLOT_COUNT];
    // Held for callers: nothing here reads through it, and closing the notice clears it.
    PROFILE_SLOT* saveTarget;
    // The four indices describe a pending import, with -1 for none. The origin is the slot the
    // import is placed at or after; the stage and parking indices tell where a displaced record
    // waits.
    int32_t importedIndex = -1;
    int32_t originIndex = -1;
    int32_t stageIndex = -1;
    int32_t parkingIndex = -1;
    int32_t chosenIndex;
    int32_t initialised;
    // -1 with no notice, 0 once it is open, 1 after the first button press.
    int32_t noticeState = -1;
    PROFILE_IDLE idle[PROFILE_USER_SLOTS];
    char16_t noProfileName[PROFILE_NAME_LENGTH];
    POPUP_DIALOG choicePopup;
};

PROFILE_MODULE g_profile;

bool IsUserIndex(int32_t index) { return index >= 0 && index < PROFILE_USER_SLOTS; }
bool IsAnyIndex(int32_t index) { return index >= 0 && index < PROFILE_SLOT_COUNT; }

// The record's slot for reads and writes of a record pointer; outside the table none.
bool IsTableRecord(const PROFILE_SLOT* record) { return Profile_GetSlotIndex(record) < PROFILE_NOT_A_SLOT; }

void ResetBookkeeping()
{
    g_profile.importedIndex = g_profile.originIndex = g_profile.stageIndex = g_profile.parkingIndex = -1;
}

uint32_t g_fallbackId;

// A generator that keeps answering 0 (never seeded) cannot hold the caller: after a few draws
// the ids come from a counter instead.
uint32_t DrawId()
{
    for (int32_t tries = 0; tries < 16; ++tries) {
        uint32_t id = static_cast<uint32_t>(Rand_GlobalNext64());
        if (id != 0) return id;
    }
    if (++g_fallbackId == 0) ++g_fallbackId;
    return g_fallbackId;
}

// The count leaves out the terminator, so the destination needs room for one character more. A
// null source gives an empty string.
void CopyName(char16_t* dst, const char16_t* src, int32_t characters)
{
    if (src == nullptr) src = u"";
    Str_CopyBounded(dst, src, characters + 1);
}

TEXT_HANDLE StaticText(uint32_t id)
{
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, id);
    return h;
}

// The text of a static id resolved into a buffer (a missing text resolves to the registry's
// placeholder).
void ResolveText(uint32_t id, char16_t* out, int32_t capacity)
{
    TEXT_HANDLE h = StaticText(id);
    ZQSTRINGBUFFER sb(out, capacity);
    TextHandle_Resolve(&h, &sb);
    StringBuffer_Terminate(&sb);
}

// The pattern is itself a text resolved at run time, so the words around the number are not fixed
// here.
void FormatDefaultName(char16_t* out, int32_t n)
{
    char16_t format[32];
    ResolveText(kTextDefaultName, format, 32);
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&n)}};
    Fmt_Compose(out, PROFILE_NAME_LENGTH, format, args);
}

TEXT_HANDLE* IntText(TEXT_HANDLE* out, uint32_t format, int32_t value)
{
    TEXT_HANDLE f = StaticText(format);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    return TextHandle_MakeFormatted(out, &f, args);
}

// Turns a statistic number into the address of its word, so that reading and writing share one
// mapping. The range tests subtract the first number of a group to get the array index, which
// needs the constants to stay in this order. A number outside gives null, which the getter reads
// as 0 and the setter ignores.
int32_t* StatWord(PROFILE_SLOT* r, int32_t stat)
{
    if (stat == PROFILE_STAT_WINS) return &r->wins;
    if (stat == PROFILE_STAT_LOSSES) return &r->losses;
    if (stat == PROFILE_STAT_WIN_STREAK) return &r->winStreak;
    if (stat == PROFILE_STAT_LOSS_STREAK) return &r->lossStreak;
    if (stat == PROFILE_STAT_WINS_TYPE0) return &r->winsType0;
    if (stat >= PROFILE_STAT_WINS_BY_KIND && stat < PROFILE_STAT_TEAM) return &r->winsByKind[stat - PROFILE_STAT_WINS_BY_KIND];
    if (stat >= PROFILE_STAT_TEAM && stat < PROFILE_STAT_GAMES_TYPE7) return &r->teamStats[stat - PROFILE_STAT_TEAM];
    if (stat == PROFILE_STAT_GAMES_TYPE7) return &r->gamesType7;
    if (stat >= PROFILE_STAT_SPARE && stat < PROFILE_STAT_COUNT) return &r->spare[stat - PROFILE_STAT_SPARE];
    return nullptr;
}

// Readers of the active profile's playlist and flags use this and so always have a record. The
// matching setters ask for the active profile itself and do nothing without one.
PROFILE_SLOT* ActiveOrSlot0()
{
    PROFILE_SLOT* a = GameSettings_GetActiveProfile();
    return a != nullptr ? a : &g_profile.slots[0];
}

}  // namespace

// ---- Slot queries ----

void Profile_InitModule()
{
    // The guard matters because a second run would wipe the VIP statistics of profiles already
    // loaded.
    if (g_profile.initialised) return;
    g_profile.initialised = 1;
    ResetBookkeeping();
    for (PROFILE_SLOT& s : g_profile.slots) Vip_ResetStats(&s.vip);
}

// Null for an unused slot as well as for an index outside the table, so one null test covers both.
PROFILE_SLOT* Profile_GetSlot(int32_t index)
{
    return IsAnyIndex(index) && g_profile.inUse[index] ? &g_profile.slots[index] : nullptr;
}

int32_t Profile_IsSlotActive(int32_t index) { return IsAnyIndex(index) ? g_profile.inUse[index] : 0; }

// Works by address alone. A pointer into the middle of a record gives that record's index, since
// the division drops the remainder; the highest address accepted is the start of slot 17. The
// answer does not tell whether the slot is in use. The record size constant has to equal the real
// size of the structure, or the division would name the wrong slot.
int32_t Profile_GetSlotIndex(const PROFILE_SLOT* record)
{
    const auto* base = reinterpret_cast<const uint8_t*>(&g_profile.slots[0]);
    const auto* p = reinterpret_cast<const uint8_t*>(record);
    if (record == nullptr || p < base || p > reinterpret_cast<const uint8_t*>(&g_profile.slots[17])) return PROFILE_NOT_A_SLOT;
    return static_cast<int32_t>((p - base) / PROFILE_RECORD_SIZE);
}

// Gives 0 with no active profile, the same as when slot 0 is active. A caller that must tell the
// two apart has to look at the active pointer, as Profile_Swap does.
int32_t Profile_GetCurrentSlotIndex()
{
    PROFILE_SLOT* a = GameSettings_GetActiveProfile();
    return a == nullptr ? 0 : Profile_GetSlotIndex(a);
}

PROFILE_SLOT* Profile_GetFirstActiveSlot()
{
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i)
        if (g_profile.inUse[i]) return &g_profile.slots[i];
    return nullptr;
}

PROFILE_SLOT* Profile_GetLastActiveSlot()
{
    for (int32_t i = PROFILE_USER_SLOTS - 1; i >= 0; --i)
        if (g_profile.inUse[i]) return &g_profile.slots[i];
    return nullptr;
}

// Walks the user slots upwards without wrapping. The record passed in need not be in use, so the
// walk can go on after it has been deleted; null or a scratch record ends it.
PROFILE_SLOT* Profile_GetNextActiveSlot(const PROFILE_SLOT* record)
{
    int32_t from = Profile_GetSlotIndex(record);
    if (from >= PROFILE_USER_SLOTS) return nullptr;
    for (int32_t i = from + 1; i < PROFILE_USER_SLOTS; ++i)
        if (g_profile.inUse[i]) return &g_profile.slots[i];
    return nullptr;
}

PROFILE_SLOT* Profile_GetPreviousActiveSlot(const PROFILE_SLOT* record)
{
    int32_t from = Profile_GetSlotIndex(record);
    if (from >= PROFILE_USER_SLOTS) return nullptr;
    for (int32_t i = from - 1; i >= 0; --i)
        if (g_profile.inUse[i]) return &g_profile.slots[i];
    return nullptr;
}

int32_t Profile_GetCount()
{
    int32_t n = 0;
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) n += g_profile.inUse[i] != 0;
    return n;
}

int32_t Profile_GetUserSlotCount() { return PROFILE_USER_SLOTS; }
int32_t Profile_GetRecordSize() { return PROFILE_RECORD_SIZE; }
uint32_t Profile_GetId(const PROFILE_SLOT* record) { return record != nullptr ? record->id : 0; }

PROFILE_SLOT* Profile_FindById(uint32_t id)
{
    // A reset record has the id 0, so 0 can never name a profile.
    if (id == 0) return nullptr;
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i)
        if (g_profile.inUse[i] && g_profile.slots[i].id == id) return &g_profile.slots[i];
    return nullptr;
}

// The excepted slot is passed over so that a record just imported there does not clash with
// itself.
int32_t Profile_IdInUse(uint32_t id, int32_t except)
{
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i)
        if (i != except && g_profile.inUse[i] && g_profile.slots[i].id == id) return 1;
    return 0;
}

const char16_t* Profile_GetName(const PROFILE_SLOT* record)
{
    if (record != nullptr) return record->name;
    // Resolved on first use and kept in the module, because the caller gets a pointer that must
    // outlive this call.
    if (g_profile.noProfileName[0] == 0) ResolveText(kTextNoProfile, g_profile.noProfileName, PROFILE_NAME_LENGTH);
    return g_profile.noProfileName;
}

// Filters a copy in the record's display name and makes the text from that, so the name as typed
// stays untouched. This is why a getter needs a record it can write to.
TEXT_HANDLE* Profile_GetNameText(TEXT_HANDLE* out, PROFILE_SLOT* record)
{
    if (record == nullptr) {
        *out = StaticText(kTextNoProfile);
        return out;
    }
    CopyName(record->displayName, record->name, PROFILE_NAME_LENGTH - 1);
    Text_FilterUserString(record->displayName);
    return TextHandle_MakeFromString(out, record->displayName, -1);
}

void Profile_SetName(PROFILE_SLOT* record, const char16_t* name)
{
    if (record != nullptr) CopyName(record->name, name, PROFILE_NAME_LENGTH - 1);
}

int32_t Profile_NameExists(const char16_t* name)
{
    if (name == nullptr) return 0;
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i)
        if (g_profile.inUse[i] && Str_Equal(g_profile.slots[i].name, name)) return 1;
    return 0;
}

// Only the space character counts as blank; null and the empty string answer 0.
int32_t Profile_IsNameNonBlank(const char16_t* name)
{
    if (name == nullptr) return 0;
    for (const char16_t* c = name; *c != 0; ++c)
        if (*c != u' ') return 1;
    return 0;
}

VIP_BLOCK* Profile_GetVipBlock(int32_t index) { return IsAnyIndex(index) ? &g_profile.slots[index].vip : nullptr; }
VIP_BLOCK* Profile_GetRecordVipBlock(PROFILE_SLOT* record) { return record != nullptr ? &record->vip : nullptr; }
void VipProfile_SetTracking(PROFILE_SLOT* profile, int32_t word)
{
    VIP_BLOCK* block = Profile_GetRecordVipBlock(profile);
    // Takes just two mode values. Any other word leaves the mode as it was.
    if (block != nullptr && (word == 0 || word == VIP_MODE_PLAYBACK)) block->mode = word;
}
PROFILE_SLOT* Profile_GetSaveTarget() { return g_profile.saveTarget; }
void Profile_SetSaveTarget(PROFILE_SLOT* record) { g_profile.saveTarget = record; }
int32_t Profile_GetImportedSlotIndex() { return g_profile.importedIndex; }
int32_t Profile_GetImportOriginIndex() { return g_profile.originIndex; }
PROFILE_SLOT* Profile_GetImportedSlot() { return Profile_GetSlot(g_profile.importedIndex); }
PROFILE_SLOT* Profile_GetImportOriginSlot() { return Profile_GetSlot(g_profile.originIndex); }

// Sets the flag and nothing else. The record still holds what was last in the slot, and a slot
// already claimed is handed out again, so the caller has to fill or reset it.
PROFILE_SLOT* Profile_ClaimScratch(int32_t n)
{
    if (n < 0 || n > 3) return nullptr;
    g_profile.inUse[kScratchFirst + n] = 1;
    return &g_profile.slots[kScratchFirst + n];
}

void Profile_ReleaseScratch(int32_t n)
{
    if (n >= 0 && n <= 3) g_profile.inUse[kScratchFirst + n] = 0;
}

int32_t Game_AllowsProfileStats()
{
    // A demo changes no statistics, whatever game type it plays.
    if (Demo_IsRunning()) return 0;
    int32_t type = GameSettings_GetGameType();
    return type == 0 || type == 1 || type == 2 || type == 5 || type == 6;
}

int32_t Game_AllowsProfileStatsAlt() { return 0; }

// ---- Life cycle ----

void Profile_Reset(PROFILE_SLOT* record)
{
    if (record == nullptr) return;
    // Clears the whole record, id and notice mark included, but not the in-use flag, which lies
    // outside it. Callers set or clear the flag themselves.
    std::memset(record, 0, sizeof *record);
    record->pair[0] = record->pair[1] = 0;
    Vip_ResetStats(&record->vip);
    int32_t index = Profile_GetSlotIndex(record);
    // Written after the clearing. A scratch slot or a record outside the table, such as a heap
    // copy, has no home and gets -1.
    record->fields[PROFILE_FIELD_HOME_SLOT] = IsUserIndex(index) ? index : -1;
    Profile_SetDefaults(record);
}

void Profile_SetDefaults(PROFILE_SLOT* record)
{
    if (record == nullptr) return;
    // Keeps the top six bits and clears bits 0 to 25: the two flags, the current entry and the two
    // 8-bit values.
    record->playlistWord &= 0xFC000000u;
    record->defaultPlaylistDone = 0;
    const int32_t defaults[5] = {0, 0, 1, 0, 0};
    for (int32_t i = 0; i < 5; ++i) record->controller[i] = defaults[i];
    CopyName(record->vip.name, Profile_GetName(record), 15);
    record->vip.size = VIP_BLOCK_SIZE;
    int32_t index = Profile_GetSlotIndex(record);
    if (IsUserIndex(index)) {
        // A user slot's index doubles as a pad number. The defaults reach the running game only
        // when the local console has an input slot for that pad.
        int32_t slot = InputSync_GetConsolePadSlot(InputSync_GetLocalConsole(), index);
        if (slot >= 0 && slot < PROFILE_USER_SLOTS) {
            GameSettings_SetControllerOptionB(slot, record->controller[0]);
            GameSettings_SetControllerOptionA(slot, record->controller[1]);
            GameSettings_SetControllerToggle(slot, record->controller[2]);
            GameSettings_SetPlayerLock(slot, record->controller[3]);
            GameSettings_SetStickReference(slot, record->controller[4]);
        }
    }
}

static void ActivateIfOnly(int32_t index)
{
    // Call this after the in-use flag is set, because the count has to include the new profile.
    // The first profile gives 1 and becomes active; a second gives 2 and leaves the active one
    // alone.
    if (Profile_GetCount() == 1) GameSettings_SetActiveProfile(&g_profile.slots[index]);
}

int32_t Profile_Create(int32_t index, const char16_t* name, int32_t team, int32_t checkName)
{
    if (!IsUserIndex(index)) return 0;
    // Tested before anything is written, so a refused name leaves the slot as it was.
    if (checkName && !Profile_IsNameNonBlank(name)) return 0;
    // The team is chosen by its place in the league list; the record keeps its number, as the
    // favourite-team screen stores it and the favourite-team lookup reads it.
    const TEAM_RECORD* listed = team != 0 ? TeamList_GetNth(1, team) : nullptr;
    team = listed != nullptr ? listed->teamNumber : 0;
    PROFILE_SLOT* r = &g_profile.slots[index];
    Profile_Reset(r);
    g_profile.inUse[index] = 1;
    Profile_SetDefaults(r);
    Profile_SetName(r, name);
    // The id, like the name and the favourite team, has to be written after Profile_Reset, which
    // would clear it.
    r->id = DrawId();
    ActivateIfOnly(index);
    r->fields[PROFILE_FIELD_FAVOURITE] = team;
    return 1;
}

void Profile_MakeDefaultName(char16_t* out)
{
    // At most 14 names are in use, so one of the first 15 numbers is free whenever the format
    // shows its number; a format that does not stops the search there.
    for (int32_t n = 1; n <= PROFILE_USER_SLOTS + 1; ++n) {
        FormatDefaultName(out, n);
        if (!Profile_NameExists(out)) return;
    }
}

// Loops until a name is accepted or the player gives up; 1 means that the record was made. The
// editor answers 2 for a back-out. Without the keyboard the result stays 1 and the default name is
// used as it is. A blank name shows a message, then ends the call if cancelling is allowed or the
// keyboard is skipped, and otherwise opens the editor again. A name already in use always ends the
// call with 0.
int32_t Profile_CreateWithKeyboard(int32_t index, MENU_CONTROLLER* owner, int32_t skipKeyboard, int32_t allowCancel)
{
    if (index < 0 || index >= PROFILE_USER_SLOTS) return 0;
    char16_t edit[PROFILE_NAME_LENGTH] = {};
    // With other profiles present the first free number is used. In an empty table the number
    // follows the slot: slot 3 is offered number 4.
    if (Profile_GetCount() > 0) {
        Profile_MakeDefaultName(edit);
    } else {
        FormatDefaultName(edit, index + 1);
    }
    // Bounded: a script of answers that never settles ends as a back-out.
    for (int32_t round = 0; round < 64; ++round) {
        int32_t result = 1;
        if (!skipKeyboard) {
            // The buffer is told the present length, so that the editor starts with the proposed
            // name in place.
            ZQSTRINGBUFFER sb(edit, PROFILE_NAME_LENGTH, Str_Length(edit));
            result = TextEdit_Open(owner, nullptr, &sb, 0.0f, 0, StaticText(kTextNewTitle), kNameCharacters, 0, 0);
        }
        if (!Profile_IsNameNonBlank(edit)) {
            Popup_ShowMessage(owner, StaticText(kTextBlankName), -1);
            if (allowCancel || skipKeyboard) return 0;
            continue;
        }
        // Backing out is not allowed here, so the editor opens again with the text as it was left.
        if (result == 2 && !skipKeyboard && !allowCancel) continue;
        if (Profile_NameExists(edit)) {
            Popup_ShowMessage(owner, StaticText(kTextNameInUse), -1);
            return 0;
        }
        // Comes after the name tests, so a back-out over a blank or taken name still shows its
        // message first.
        if (result == 2) return 0;
        PROFILE_SLOT* r = &g_profile.slots[index];
        Profile_Reset(r);
        g_profile.inUse[index] = 1;
        Profile_SetDefaults(r);
        Profile_SetName(r, edit);
        r->id = DrawId();
        ActivateIfOnly(index);
        return 1;
    }
    return 0;
}

// Edits a copy, so that any answer other than 1 leaves the record's name unchanged. The two public
// forms differ only in the title shown.
static int32_t RenameWith(int32_t index, MENU_CONTROLLER* owner, uint32_t title)
{
    PROFILE_SLOT* r = Profile_GetSlot(index);
    if (r == nullptr) return 0;
    char16_t edit[PROFILE_NAME_LENGTH];
    CopyName(edit, r->name, PROFILE_NAME_LENGTH - 1);
    ZQSTRINGBUFFER sb(edit, PROFILE_NAME_LENGTH, Str_Length(edit));
    if (TextEdit_Open(owner, nullptr, &sb, 0.0f, 0, StaticText(title), kNameCharacters, 0, 0) != 1) return 0;
    Profile_SetName(r, edit);
    return 1;
}

int32_t Profile_Rename(int32_t index, MENU_CONTROLLER* owner) { return RenameWith(index, owner, kTextRenameTitleA); }
int32_t Profile_RenameAlt(int32_t index, MENU_CONTROLLER* owner) { return RenameWith(index, owner, kTextRenameTitleB); }

static void CreatePadProfile(int32_t index)
{
    // Fills empty slots only: an existing profile is never replaced by the name of the user on the
    // pad.
    if (!IsUserIndex(index) || g_profile.inUse[index]) return;
    const char16_t* name = Main_GetPadUserName(index);
    if (Profile_IsNameNonBlank(name)) Profile_Create(index, name, 0, 0);
}

void Profile_EnsurePadProfile(int32_t index)
{
    if (!IsUserIndex(index)) return;
    CreatePadProfile(index);
    // With no profile in the slot this clears the active profile, and does not leave the previous
    // one in place.
    GameSettings_SetActiveProfile(g_profile.inUse[index] ? &g_profile.slots[index] : nullptr);
}

void Profile_EnsurePadProfiles()
{
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) CreatePadProfile(i);
}

void Profile_SetDefaultName(int32_t index)
{
    PROFILE_SLOT* r = Profile_GetSlot(index);
    if (r == nullptr || !IsUserIndex(index)) return;
    // Resets the whole record and not just the name, so statistics are cleared and the id becomes
    // 0. Slot 2 then gets the name Player 3.
    Profile_Reset(r);
    int32_t n = index + 1;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&n)}};
    Fmt_Print(r->name, PROFILE_NAME_LENGTH, u"Player %d", args);
}

// Returns the slot that was current before the call, so that a caller can go back to it. An unused
// slot or an index outside the table changes nothing.
int32_t Profile_SelectCurrent(int32_t index)
{
    int32_t previous = Profile_GetCurrentSlotIndex();
    if (Profile_GetSlot(index) != nullptr && index != previous) GameSettings_SetActiveProfile(&g_profile.slots[index]);
    return previous;
}

static void ActivateFirstIfNone()
{
    if (GameSettings_GetActiveProfile() == nullptr) {
        PROFILE_SLOT* first = Profile_GetFirstActiveSlot();
        if (first != nullptr) GameSettings_SetActiveProfile(first);
    }
}

// Without force the active profile is protected and the call does nothing. With force it is
// deleted, and the first user slot still in use becomes active in its place.
void Profile_Delete(int32_t index, int32_t force)
{
    if (!IsAnyIndex(index)) return;
    PROFILE_SLOT* r = &g_profile.slots[index];
    if (GameSettings_GetActiveProfile() == r) {
        if (!force) return;
        // The pointer goes first, so that the game settings never refer to a record that is being
        // cleared.
        GameSettings_SetActiveProfile(nullptr);
    }
    if (!g_profile.inUse[index]) return;
    Profile_Reset(r);
    g_profile.inUse[index] = 0;
    // The flag has to be cleared before this, or the search could pick the deleted slot again.
    ActivateFirstIfNone();
}

// Differs from Profile_Delete in two ways: the active profile is not protected, and no other
// profile is made active in its place.
void Profile_ReleaseSlot(PROFILE_SLOT* record)
{
    const int32_t index = Profile_GetSlotIndex(record);
    if (!IsAnyIndex(index)) return;
    if (GameSettings_GetActiveProfile() == record) GameSettings_SetActiveProfile(nullptr);
    if (!g_profile.inUse[index]) return;
    Profile_Reset(record);
    g_profile.inUse[index] = 0;
}

// Moves only from a slot in use to a free one and otherwise does nothing, with no result to tell.
// Callers that mean to overwrite the destination clear its in-use flag first.
void Profile_Move(int32_t from, int32_t to)
{
    if (!IsAnyIndex(from) || !IsAnyIndex(to) || from == to) return;
    if (g_profile.inUse[to] || !g_profile.inUse[from]) return;
    Profile_Copy(&g_profile.slots[to], &g_profile.slots[from]);
    g_profile.inUse[to] = 1;
    // The active pointer does not follow the record. Profile_Delete then activates the first user
    // slot in use, which may be another profile, so a caller that wants the moved one active must
    // set it afterwards.
    if (GameSettings_GetActiveProfile() == &g_profile.slots[from]) GameSettings_SetActiveProfile(nullptr);
    Profile_Delete(from, 1);
}

void Profile_Copy(PROFILE_SLOT* d, const PROFILE_SLOT* s)
{
    if (d == nullptr || s == nullptr || d == s) return;
    d->id = s->id;
    std::memcpy(d->name, s->name, sizeof d->name);
    std::memcpy(d->displayName, s->displayName, sizeof d->displayName);
    // This copy and the one from pair run past the member they name, over 20 and 184 bytes. The
    // fields declared after these two members have to stay contiguous and in order, or the copies
    // would take the wrong ones.
    std::memcpy(&d->playFraction, &s->playFraction, 5 * 4);
    std::memcpy(d->bitSets, s->bitSets, sizeof d->bitSets);
    std::memcpy(d->pair, s->pair, 46 * 4);
    std::memcpy(d->achievements, s->achievements, sizeof d->achievements);
    std::memcpy(d->unlocks, s->unlocks, sizeof d->unlocks);
    std::memcpy(d->controller, s->controller, sizeof d->controller);
    std::memcpy(&d->playlistWord, &s->playlistWord, PROFILE_PLAYLIST_BYTES);
    Vip_CopyBlock(&d->vip, &s->vip);
    d->flags = s->flags;
    d->defaultPlaylistDone = s->defaultPlaylistDone;
}

int32_t Profile_ExportRecord(PROFILE_SLOT* destination, int32_t index, int32_t allowScratch)
{
    // An index of -1 stands for the current profile. Scratch slots are refused unless asked for,
    // and the in-use flag is not looked at.
    if (index == -1) index = Profile_GetCurrentSlotIndex();
    int32_t limit = allowScratch ? PROFILE_SLOT_COUNT : PROFILE_USER_SLOTS;
    if (destination == nullptr || index < 0 || index >= limit) return 0;
    destination->pair[0] = destination->pair[1] = 0;
    Vip_ResetStats(&destination->vip);
    // Writes the live controller options of this input slot back into its pad's record before the
    // copy, so that an export of that record carries what the player has set now.
    Profile_StoreControllerSettings(index);
    Profile_Copy(destination, &g_profile.slots[index]);
    return 1;
}

// Copies a record into a slot, or into the first free user slot for -1. It does not set the in-use
// flag, which is left to the caller. The VIP statistics and the pair words are cleared before the
// copy.
int32_t Profile_ImportRecord(int32_t index, const PROFILE_SLOT* source)
{
    if (index == -1) {
        for (int32_t i = 0; i < PROFILE_USER_SLOTS && index == -1; ++i)
            if (!g_profile.inUse[i]) index = i;
        if (index == -1) return 0;
    }
    if (source == nullptr || !IsAnyIndex(index)) return 0;
    PROFILE_SLOT* r = &g_profile.slots[index];
    r->pair[0] = r->pair[1] = 0;
    Vip_ResetStats(&r->vip);
    Profile_Copy(r, source);
    Profile_ApplyControllerSettings(index);
    return 1;
}

// Looks at what later code could run past: the three strings must end inside their arrays and the
// avatar number must lie in its range, so 63 passes and 64 does not. The other fields are not
// examined.
int32_t Profile_IsRecordSound(const PROFILE_SLOT* record)
{
    if (record == nullptr) return 0;
    auto terminated = [](const char16_t* s, int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            if (s[i] == 0) return true;
        return false;
    };
    if (!terminated(record->name, PROFILE_NAME_LENGTH) || !terminated(record->displayName, PROFILE_NAME_LENGTH)) return 0;
    if (!terminated(record->vip.name, 16)) return 0;
    if (record->avatar < 0 || record->avatar >= kAvatarCount) return 0;
    return 1;
}

// Returns the slot used, or -1 when the source is null, the index lies outside the table or no
// user slot is free. The given name replaces the one in the source.
int32_t Profile_ImportNamed(const PROFILE_SLOT* source, int32_t index, const char16_t* name)
{
    if (index == -1) {
        for (int32_t i = 0; i < PROFILE_USER_SLOTS && index == -1; ++i)
            if (!g_profile.inUse[i]) index = i;
    }
    if (!IsAnyIndex(index) || source == nullptr) return -1;
    int32_t wasInUse = g_profile.inUse[index];
    // Set before the import because the controller settings are applied through Profile_GetSlot,
    // which gives null for an unused slot. A failed import puts the old flag back.
    g_profile.inUse[index] = 1;
    if (!Profile_ImportRecord(index, source)) {
        g_profile.inUse[index] = wasInUse;
        return -1;
    }
    PROFILE_SLOT* r = &g_profile.slots[index];
    // An imported id is kept if no other user slot has it. Importing the same record twice
    // therefore gives the second copy a new id, and Profile_FindById stays unambiguous.
    if (r->id == 0 || Profile_IdInUse(r->id, index)) {
        uint32_t id = 0;
        while (id == 0 || Profile_IdInUse(id, index)) id = DrawId();
        r->id = id;
    }
    Profile_SetName(r, name);
    return index;
}

int32_t Profile_ImportKeepName(const PROFILE_SLOT* source, int32_t index, const char16_t* name)
{
    if (!Profile_ImportRecord(index, source)) return 0;
    // The slot picked for -1 is not reported back, so the record keeps the name it came with.
    if (index == -1) return 1;
    Profile_SetName(&g_profile.slots[index], name);
    return 1;
}

PROFILE_SLOT* Profile_ImportAfterCurrent(const PROFILE_SLOT* source, const char16_t* name, int32_t wins, int32_t losses)
{
    // Takes the slot after the origin and wraps at the end. With 14 user slots an origin of 13
    // gives 0, and so does the -1 that stands for no origin.
    int32_t target = (g_profile.originIndex + 1) % PROFILE_USER_SLOTS;
    if (target < 0) target += PROFILE_USER_SLOTS;
    g_profile.importedIndex = target;
    if (g_profile.inUse[target]) {
        // Frees the parking slot so that the move is accepted; a record parked earlier is
        // overwritten.
        g_profile.inUse[kParkingSlot] = 0;
        Profile_Move(target, kParkingSlot);
        g_profile.parkingIndex = kParkingSlot;
    }
    if (Profile_ImportNamed(source, target, name) < 0) return nullptr;
    PROFILE_SLOT* r = &g_profile.slots[target];
    // A negative count means that the imported record keeps its own number.
    if (wins >= 0) r->wins = wins;
    if (losses >= 0) r->losses = losses;
    return r;
}

// Puts an imported profile in the place of the player's own. The own record moves to the stage
// slot, the source is imported at the origin, and the own playlist and achievements are copied
// over the imported ones, so that the player goes on with them. The indices are noted as the steps
// succeed, and a failed import returns with the stage index still set, from which
// Profile_UndoPendingImport can bring the own record back.
void Profile_BeginStagedImport(const PROFILE_SLOT* source, const char16_t* name, int32_t wins, int32_t losses)
{
    ResetBookkeeping();
    GameSettings_SetActiveProfile(g_profile.inUse[0] ? &g_profile.slots[0] : nullptr);
    PROFILE_SLOT* active = GameSettings_GetActiveProfile();
    int32_t origin = active == nullptr ? 0 : Profile_GetSlotIndex(active);
    if (!IsUserIndex(origin)) return;
    g_profile.originIndex = origin;
    g_profile.stageIndex = kStageSlot;
    // The move refuses a destination in use, so whatever was staged before is given up here.
    g_profile.inUse[kStageSlot] = 0;
    int32_t hadOrigin = g_profile.inUse[origin];
    Profile_Move(origin, kStageSlot);
    if (g_profile.inUse[origin]) GameSettings_SetActiveProfile(&g_profile.slots[origin]);
    if (Profile_ImportNamed(source, origin, name) < 0) return;
    g_profile.importedIndex = origin;
    PROFILE_SLOT* r = &g_profile.slots[origin];
    // Copied straight from the stage record's bytes, before its flag is cleared below.
    std::memcpy(&r->playlistWord, &g_profile.slots[kStageSlot].playlistWord, PROFILE_PLAYLIST_BYTES);
    if (hadOrigin && g_profile.inUse[kStageSlot])
        std::memcpy(r->achievements, g_profile.slots[kStageSlot].achievements, PROFILE_ACHIEVEMENTS);
    // Clears the flag alone. The record stays readable in the stage slot, and the undo sets the
    // flag again to bring it back.
    g_profile.inUse[kStageSlot] = 0;
    if (wins >= 0) r->wins = wins;
    if (losses >= 0) r->losses = losses;
    ActivateFirstIfNone();
}

void Profile_UndoPendingImport()
{
    // A stage index means a staged import. Without one the imported slot is emptied and the parked
    // record returned. Both ways end with no import pending and, if there is a profile at all, an
    // active one.
    if (g_profile.stageIndex >= 0 && IsUserIndex(g_profile.originIndex)) {
        PROFILE_SLOT* stage = &g_profile.slots[g_profile.stageIndex];
        PROFILE_SLOT* origin = &g_profile.slots[g_profile.originIndex];
        // What was achieved while the imported profile was in use is carried back to the player's
        // own record before that replaces it.
        std::memcpy(stage->achievements, origin->achievements, PROFILE_ACHIEVEMENTS);
        // An id of 0 marks a cleared record, with no profile to bring back.
        if (stage->id != 0) {
            // The staged profile goes back over the imported one.
            if (GameSettings_GetActiveProfile() == origin) GameSettings_SetActiveProfile(nullptr);
            // Both flags are set by hand because the move needs a free destination and a source in
            // use.
            g_profile.inUse[g_profile.originIndex] = 0;
            g_profile.inUse[g_profile.stageIndex] = 1;
            Profile_Move(g_profile.stageIndex, g_profile.originIndex);
        }
        g_profile.inUse[g_profile.stageIndex] = 0;
    } else if (IsUserIndex(g_profile.importedIndex)) {
        int32_t imported = g_profile.importedIndex;
        // An imported profile that is active is kept. Its slot then stays in use, so the parked
        // record is not moved back over it.
        if (GameSettings_GetActiveProfile() != &g_profile.slots[imported]) Profile_Delete(imported, 0);
        if (g_profile.parkingIndex >= 0 && g_profile.inUse[g_profile.parkingIndex] && !g_profile.inUse[imported])
            Profile_Move(g_profile.parkingIndex, imported);
    }
    ResetBookkeeping();
    ActivateFirstIfNone();
}

// Exchanges two slots through a heap copy: a is exported and deleted, b moves into a, and the copy
// is imported into b. Either slot may be empty. The in-use flags are exchanged with the records,
// so a profile swapped with an empty slot simply changes place.
int32_t Profile_Swap(int32_t a, int32_t b)
{
    if (!IsAnyIndex(a) || !IsAnyIndex(b) || a == b) return 0;
    PROFILE_SLOT* active = GameSettings_GetActiveProfile();
    // Taken as an index before anything moves, since the steps below change the active pointer.
    // Here -1 stands for none.
    int32_t current = active == nullptr ? -1 : Profile_GetSlotIndex(active);
    auto* temp = static_cast<PROFILE_SLOT*>(
        Main_GetGameHeap()->Alloc(PROFILE_RECORD_SIZE, 4, HEAP_MODE_DEFAULT, u"profile.cpp", __LINE__));
    // Nothing has been changed yet, so a failed allocation leaves both slots as they were.
    if (temp == nullptr) return 0;
    std::memset(temp, 0, sizeof *temp);
    int32_t usedA = g_profile.inUse[a];
    int32_t usedB = g_profile.inUse[b];
    char16_t nameA[PROFILE_NAME_LENGTH];
    CopyName(nameA, g_profile.slots[a].name, PROFILE_NAME_LENGTH - 1);
    Profile_ExportRecord(temp, a, 1);
    Profile_Delete(a, 1);
    Profile_Move(b, a);
    // Set explicitly because the move does nothing when b was empty, and the flag of a must then
    // be 0.
    g_profile.inUse[a] = usedB;
    g_profile.inUse[b] = usedA;
    if (usedA) {
        Profile_ImportNamed(temp, b, nameA);
    } else {
        Profile_Reset(&g_profile.slots[b]);
    }
    g_profile.inUse[b] = usedA;
    // The player's active profile is followed to its new slot, undoing any choice that the delete
    // or move made on the way.
    if (current == a && g_profile.inUse[b]) GameSettings_SetActiveProfile(&g_profile.slots[b]);
    if (current == b && g_profile.inUse[a]) GameSettings_SetActiveProfile(&g_profile.slots[a]);
    Main_GetGameHeap()->Free(temp, u"profile.cpp", __LINE__);
    return 1;
}

// Offers at most the first five profiles. With none the answer is -1; a single one is returned
// without a popup and without being made active. A negative popup result is passed on and leaves
// the selection unchanged.
int32_t Profile_ChooseWithPopup(MENU_CONTROLLER* owner)
{
    int32_t indices[5];
    int32_t n = 0;
    for (int32_t i = 0; i < PROFILE_USER_SLOTS && n < 5; ++i)
        if (g_profile.inUse[i]) indices[n++] = i;
    if (n == 0) return g_profile.chosenIndex = -1;
    if (n == 1) return g_profile.chosenIndex = indices[0];
    // One entry more than can be filled, so a zero entry always follows the last option; the popup
    // is given no count.
    POPUP_OPTION options[6] = {};
    for (int32_t i = 0; i < n; ++i) options[i] = {StaticText(kTextChoiceMessage), indices[i]};
    int32_t chosen = Popup_Show(&g_profile.choicePopup, StaticText(kTextChoiceTitle), options, nullptr, owner, 0, -1,
                                nullptr, 0, 0);
    g_profile.chosenIndex = chosen;
    if (chosen < 0) return chosen;
    Profile_SelectCurrent(chosen);
    return chosen;
}

// ---- Per-record services ----

void Profile_AddPlayTime(PROFILE_SLOT* record, float seconds)
{
    if (record == nullptr) return;
    // Meant for frame times below a second, as at most one second is carried for each call: 0.75
    // plus 0.5 gives one second and 0.25 left. After a longer step the rest stays in the fraction,
    // and later calls carry it.
    record->playFraction += seconds;
    if (record->playFraction >= 1.0f) {
        record->playSeconds += 1;
        record->playFraction -= 1.0f;
    }
}

TEXT_HANDLE* Profile_FormatPlayTime(TEXT_HANDLE* out, const PROFILE_SLOT* record)
{
    if (record == nullptr) {
        *out = StaticText(kTextNotice);
        return out;
    }
    int32_t s = record->playSeconds;
    // 3725 seconds give 1 hour, 2 minutes and 5 seconds.
    int32_t h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    TEXT_HANDLE f = StaticText(kTextPlayTime);
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&h), TextArg(&m), TextArg(&sec)}};
    return TextHandle_MakeFormatted(out, &f, args);
}

int32_t Profile_IsPadIdle(int32_t inputSlot, const PROFILE_SLOT* record)
{
    // A bad slot, a missing record and a pad that is not connected all count as idle.
    if (inputSlot < 0 || inputSlot >= PROFILE_USER_SLOTS || record == nullptr) return 1;
    if (!InputSync_IsPadConnected(inputSlot, 0)) return 1;
    uint32_t held = InputSync_GetHeldButtons(inputSlot, 0);
    PROFILE_IDLE& idle = g_profile.idle[inputSlot];
    // A change in either direction counts as activity, so a button held down without a break
    // becomes idle in time.
    if (held != idle.held) {
        idle.held = held;
        idle.seconds = record->playSeconds;
    }
    // Measured in the profile's play time and not by the clock: after a change at second 100 the
    // pad is idle from second 160, so time that is not being counted does not make it idle.
    return idle.seconds + 59 < record->playSeconds;
}

void Profile_StoreControllerSettings(int32_t inputSlot)
{
    // Goes from input slot to pad to record. Word 0 holds option B and word 1 option A, an order
    // that Profile_SetDefaults and WriteControllerWords share; a change here has to be made in all
    // three.
    int32_t pad = InputSync_GetSlotPad(inputSlot);
    PROFILE_SLOT* r = Profile_GetSlot(pad);
    if (r == nullptr || !IsUserIndex(pad)) return;
    r->controller[0] = GameSettings_GetControllerOptionB(inputSlot);
    r->controller[1] = GameSettings_GetControllerOptionA(inputSlot);
    r->controller[2] = GameSettings_GetControllerToggle(inputSlot);
    r->controller[3] = GameSettings_GetPlayerLock(inputSlot);
    r->controller[4] = GameSettings_GetStickReference(inputSlot);
}

static void WriteControllerWords(int32_t inputSlot, const PROFILE_SLOT* r)
{
    GameSettings_SetControllerOptionB(inputSlot, r->controller[0]);
    GameSettings_SetControllerOptionA(inputSlot, r->controller[1]);
    GameSettings_SetControllerToggle(inputSlot, r->controller[2]);
    GameSettings_SetPlayerLock(inputSlot, r->controller[3]);
    GameSettings_SetStickReference(inputSlot, r->controller[4]);
}

void Profile_ApplyControllerSettings(int32_t inputSlot)
{
    if (inputSlot < 0 || inputSlot >= PROFILE_USER_SLOTS) return;
    int32_t pad = InputSync_GetSlotPad(inputSlot);
    PROFILE_SLOT* r = Profile_GetSlot(pad);
    if (r == nullptr || !IsUserIndex(pad)) return;
    WriteControllerWords(inputSlot, r);
}

void Profile_ApplyControllerSettingsOf(int32_t index)
{
    if (!IsUserIndex(index) || !g_profile.inUse[index]) return;
    // The opposite direction to Profile_ApplyControllerSettings: it starts from the record and
    // looks for the input slot its pad has on this console.
    int32_t slot = InputSync_GetConsolePadSlot(InputSync_GetLocalConsole(), index);
    if (slot >= 0 && slot < PROFILE_USER_SLOTS) WriteControllerWords(slot, &g_profile.slots[index]);
}

void Profile_ApplyAllControllerSettings()
{
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) Profile_ApplyControllerSettingsOf(i);
}

int32_t Profile_GetAchievement(const PROFILE_SLOT* record, int32_t n)
{
    return record != nullptr && n >= 0 && n < PROFILE_ACHIEVEMENTS ? record->achievements[n] : 0;
}

void Profile_SetAchievement(PROFILE_SLOT* record, int32_t n, int32_t value)
{
    // Stored as 0 or 1, whatever non-zero value is passed.
    if (record != nullptr && n >= 0 && n < PROFILE_ACHIEVEMENTS) record->achievements[n] = value != 0;
}

int32_t Profile_CountAchievements(const PROFILE_SLOT* record)
{
    int32_t n = 0;
    if (record != nullptr)
        for (uint8_t a : record->achievements) n += a != 0;
    return n;
}

int32_t Profile_GetUnlock(const PROFILE_SLOT* record, int32_t n)
{
    return record != nullptr && n >= 0 && n < PROFILE_UNLOCKS ? record->unlocks[n] : 0;
}

void Profile_SetUnlock(PROFILE_SLOT* record, int32_t n, int32_t value)
{
    if (record != nullptr && n >= 0 && n < PROFILE_UNLOCKS) record->unlocks[n] = value;
}

void Profile_MakeDefaultPlaylist(int32_t index)
{
    PROFILE_SLOT* r = Profile_GetSlot(index);
    if (r == nullptr || !IsUserIndex(index) || r->defaultPlaylistDone != 0) return;
    // Set before any stream is found, so the list is built once at most, even if none of the ids
    // is known.
    r->defaultPlaylistDone = 1;
    // Bit 16 of an entry marks it as used. Clearing that bit empties the list.
    for (PROFILE_PLAYLIST_ENTRY& e : r->playlist) e.word &= ~0x10000u;
    int32_t count = 0;
    for (int32_t id : kDefaultMusic) {
        int32_t row = 0, entry = 0;
        uint32_t value = 0;
        // An unknown id is skipped without leaving a gap, so the entries found fill the list from
        // 0 and the count is also its length.
        if (!Jukebox_FindStream(id, &row, &entry)) continue;
        value = Jukebox_GetCheckWord(row, entry);
        PROFILE_PLAYLIST_ENTRY& e = r->playlist[count++];
        // Row in the low byte, entry in the next, then the used bit: row 2 and entry 5 give
        // 0x10502.
        e.word = (static_cast<uint32_t>(row) & 0xFFu) | ((static_cast<uint32_t>(entry) & 0xFFu) << 8) | 0x10000u;
        e.value = value;
    }
    if (count > 0) {
        // Picks a random starting entry. The count has to be above 0, or the remainder would
        // divide by zero.
        uint32_t current = static_cast<uint32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(count));
        // Sets the value in bits 10 to 17 to 1, then bit 0, then the current entry in bits 2 to 9.
        // Entry 4 adds 16, so these parts together give 0x411.
        r->playlistWord = (r->playlistWord & ~0x3FC00u) | (1u << 10);
        r->playlistWord |= 1u;
        r->playlistWord = (r->playlistWord & ~0x3FCu) | ((current & 0xFFu) << 2);
    }
}

int32_t Profile_GetStat(const PROFILE_SLOT* record, int32_t stat)
{
    // Records outside the table, such as heap copies, read as 0 here and are ignored by the
    // matching setters.
    if (!IsTableRecord(record)) return 0;
    const int32_t* w = StatWord(const_cast<PROFILE_SLOT*>(record), stat);
    return w != nullptr ? *w : 0;
}

void Profile_SetStat(PROFILE_SLOT* record, int32_t stat, int32_t value)
{
    if (!IsTableRecord(record)) return;
    int32_t* w = StatWord(record, stat);
    if (w != nullptr) *w = value;
}

TEXT_HANDLE* Profile_GetStatText(TEXT_HANDLE* out, const PROFILE_SLOT* record, int32_t stat)
{
    return IntText(out, kTextInteger, Profile_GetStat(record, stat));
}

float Profile_GetWinRatio(const PROFILE_SLOT* record) { return IsTableRecord(record) ? record->winRatio : 0.0f; }

void Profile_SetWinRatio(PROFILE_SLOT* record, float ratio)
{
    if (IsTableRecord(record)) record->winRatio = ratio;
}

TEXT_HANDLE* Profile_GetWinRatioText(TEXT_HANDLE* out, const PROFILE_SLOT* record)
{
    float percent = Profile_GetWinRatio(record) * 100.0f;
    TEXT_HANDLE f = StaticText(kTextPercent);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&percent)}};
    return TextHandle_MakeFormatted(out, &f, args);
}

void Profile_UpdateWinRatio(PROFILE_SLOT* record)
{
    if (!IsTableRecord(record)) return;
    int32_t games = record->wins + record->losses;
    // With no games played the old ratio stays, which avoids a division by zero. Three wins and
    // one loss give 0.75.
    if (games != 0) record->winRatio = static_cast<float>(record->wins) / static_cast<float>(games);
}

int32_t Profile_GetField(const PROFILE_SLOT* record, int32_t field)
{
    return IsTableRecord(record) && field >= 0 && field < 14 ? record->fields[field] : 0;
}

void Profile_SetField(PROFILE_SLOT* record, int32_t field, int32_t value)
{
    if (IsTableRecord(record) && field >= 0 && field < 14) record->fields[field] = value;
}

int32_t Profile_GetControllerSetting(const PROFILE_SLOT* record, int32_t n)
{
    return IsTableRecord(record) && n >= 0 && n < 5 ? record->controller[n] : 0;
}

void Profile_SetControllerSetting(PROFILE_SLOT* record, int32_t n, int32_t value)
{
    if (IsTableRecord(record) && n >= 0 && n < 5) record->controller[n] = value;
}

int32_t Profile_GetPair(const PROFILE_SLOT* record, int32_t pair, int32_t n)
{
    // Two pairs of two words lie one after the other: pair 1, word 0 is element 2.
    return IsTableRecord(record) && pair >= 0 && pair < 2 && n >= 0 && n < 2 ? record->pair[pair * 2 + n] : 0;
}

void Profile_SetPair(PROFILE_SLOT* record, int32_t pair, int32_t n, int32_t value)
{
    if (IsTableRecord(record) && pair >= 0 && pair < 2 && n >= 0 && n < 2) record->pair[pair * 2 + n] = value;
}

int32_t Profile_IsImported(const PROFILE_SLOT* record) { return IsTableRecord(record) && record->imported == 1; }

// ---- Playlist of the active profile ----

void ProfilePlaylist_ClearAll()
{
    PROFILE_SLOT* r = GameSettings_GetActiveProfile();
    if (r != nullptr)
        for (PROFILE_PLAYLIST_ENTRY& e : r->playlist) e.word &= ~0x10000u;
}

int32_t ProfilePlaylist_Count()
{
    int32_t n = 0;
    for (const PROFILE_PLAYLIST_ENTRY& e : ActiveOrSlot0()->playlist) n += (e.word & 0x10000u) != 0;
    return n;
}

int32_t ProfilePlaylist_GetEntry(int32_t n, int32_t* row, int32_t* entry, uint32_t* value)
{
    if (n < 0 || n >= PROFILE_PLAYLIST_ENTRIES) return 0;
    const PROFILE_PLAYLIST_ENTRY& e = ActiveOrSlot0()->playlist[n];
    if (row != nullptr) *row = static_cast<int32_t>(e.word & 0xFFu);
    if (entry != nullptr) *entry = static_cast<int32_t>((e.word >> 8) & 0xFFu);
    if (value != nullptr) *value = e.value;
    // The outputs are filled for an unused entry as well. The result tells whether they count.
    return (e.word >> 16) & 1u;
}

void ProfilePlaylist_SetEntry(int32_t n, int32_t row, int32_t entry, int32_t used, uint32_t value)
{
    PROFILE_SLOT* r = GameSettings_GetActiveProfile();
    if (r == nullptr || n < 0 || n >= PROFILE_PLAYLIST_ENTRIES) return;
    PROFILE_PLAYLIST_ENTRY& e = r->playlist[n];
    // Replaces the low 17 bits and keeps the rest. Row and entry are cut to a byte each, so a row
    // of 300 would be stored as 44.
    e.word = (e.word & ~0x1FFFFu) | (static_cast<uint32_t>(row) & 0xFFu) | ((static_cast<uint32_t>(entry) & 0xFFu) << 8) |
             (used ? 0x10000u : 0u);
    e.value = value;
}

static void SetPlaylistBits(uint32_t mask, int32_t shift, int32_t value)
{
    PROFILE_SLOT* r = GameSettings_GetActiveProfile();
    // The shifted value is cut to the mask, so it cannot spill into the neighbouring fields: 5 in
    // bits 2 to 9 is stored as 20, while 256 is stored as 0. The mask and the shift must describe
    // the same field.
    if (r != nullptr) r->playlistWord = (r->playlistWord & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
}

int32_t ProfilePlaylist_GetCurrent() { return static_cast<int32_t>((ActiveOrSlot0()->playlistWord >> 2) & 0xFFu); }
void ProfilePlaylist_SetCurrent(int32_t value) { SetPlaylistBits(0x3FCu, 2, value); }
void ProfilePlaylist_SetValueA(int32_t value) { SetPlaylistBits(0x3FC00u, 10, value); }
void ProfilePlaylist_SetValueB(int32_t value) { SetPlaylistBits(0x3FC0000u, 18, value); }
void ProfilePlaylist_SetFlag0(int32_t value) { SetPlaylistBits(1u, 0, value); }
void ProfilePlaylist_SetFlag1(int32_t value) { SetPlaylistBits(2u, 1, value); }
// Returns everything from bit 10 upwards. A caller that wants the 8-bit value A alone has to mask
// off value B and the bits above it; the form from bit 18 likewise carries the top six bits.
uint32_t ProfilePlaylist_GetFrom10() { return ActiveOrSlot0()->playlistWord >> 10; }
uint32_t ProfilePlaylist_GetFrom18() { return ActiveOrSlot0()->playlistWord >> 18; }

void ProfilePlaylist_CopyOut(void* out, const PROFILE_SLOT* record)
{
    // The destination must hold PROFILE_PLAYLIST_BYTES, as no size is passed in.
    if (out != nullptr && record != nullptr) std::memcpy(out, &record->playlistWord, PROFILE_PLAYLIST_BYTES);
}

void Profile_SetFlag(int32_t n, int32_t value)
{
    PROFILE_SLOT* r = GameSettings_GetActiveProfile();
    if (r == nullptr || n < 0 || n >= 32) return;
    if (value) {
        r->flags |= 1u << n;
    } else {
        r->flags &= ~(1u << n);
    }
}

int32_t Profile_TestFlag(int32_t n) { return n >= 0 && n < 32 ? (ActiveOrSlot0()->flags >> n) & 1u : 0; }

int32_t Profile_TestBit(const PROFILE_SLOT* record, int32_t set, int32_t bit)
{
    if (record == nullptr || set < 0 || set > 1 || bit < 0 || bit >= 1600) return 0;
    // The two sets are interleaved word by word. Bit 70 of set 1 lies in word 2 * 2 + 1 = 5, at
    // bit 6; 1600 bits make 50 words for each set.
    return (record->bitSets[(bit / 32) * 2 + set] >> (bit % 32)) & 1u;
}

void Profile_SetBit(PROFILE_SLOT* record, int32_t set, int32_t bit, int32_t value)
{
    if (record == nullptr || set < 0 || set > 1 || bit < 0 || bit >= 1600) return;
    uint32_t& w = record->bitSets[(bit / 32) * 2 + set];
    if (value) {
        w |= 1u << (bit % 32);
    } else {
        w &= ~(1u << (bit % 32));
    }
}

int32_t Profile_GetDunkBookEntry(const PROFILE_SLOT* record, int32_t entry)
{
    // Needs its own limit, because Profile_TestBit would accept any bit below 1600.
    if (entry < 0 || entry >= PROFILE_DUNK_BOOK_ENTRIES) return 0;
    return Profile_TestBit(record, PROFILE_DUNK_BOOK_SET, entry);
}

void Profile_SetDunkBookEntry(PROFILE_SLOT* record, int32_t entry, int32_t value)
{
    if (entry < 0 || entry >= PROFILE_DUNK_BOOK_ENTRIES) return;
    Profile_SetBit(record, PROFILE_DUNK_BOOK_SET, entry, value != 0);
}

int32_t Profile_GetPlayEditorHint(const PROFILE_SLOT* record)
{
    return record != nullptr ? record->fields[PROFILE_FIELD_PLAY_EDITOR_HINT] : 0;
}

void Profile_SetPlayEditorHint(PROFILE_SLOT* record, int32_t word)
{
    if (record != nullptr) record->fields[PROFILE_FIELD_PLAY_EDITOR_HINT] = word;
}

TEAM_RECORD* Profile_GetFavouriteTeam(const PROFILE_SLOT* record)
{
    if (record == nullptr) return nullptr;
    // The favourite is the team's number, not its place in the list, so the list is searched. The
    // low 16 bits are compared, and 0 means that no favourite is set.
    const uint32_t number = static_cast<uint32_t>(record->fields[PROFILE_FIELD_FAVOURITE]) & 0xFFFFu;
    if (number == 0) return nullptr;
    TEAM_RECORD* team = nullptr;
    for (int32_t n = 0; (team = TeamList_GetNth(1, n)) != nullptr; ++n)
        if (team->teamNumber == number) return team;
    return nullptr;
}

// ---- Banner and notice ----

void Profile_DrawNameBanner()
{
    PROFILE_SLOT* r = GameSettings_GetActiveProfile();
    TEXT_HANDLE name = 0, banner = 0;
    Profile_GetNameText(&name, r);
    TEXT_HANDLE f = StaticText(kTextBanner);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&banner, &f, args);
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetColour(&box, 0xFFC0C0C0u);
    // A text box has no background: the dark colour goes under the text as its shadow.
    TextBox_SetShadowColour(&box, 0xFF101010u);
    TextBox_SetPosition(&box, 48.0f, 102.0f, 20.0f);
    TextBox_DrawHandle(&box, banner);
    // Released after the drawing, the formatted banner before the name it was built from.
    TextHandle_Release(&banner);
    TextHandle_Release(&name);
}

void ProfileNotice_Open()
{
    g_profile.noticeState = -1;
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) {
        // One profile that has not seen the notice is enough to open it. Profile_Reset clears this
        // mark, so a newly made profile brings the notice up again.
        if (g_profile.inUse[i] && g_profile.slots[i].noticeShown == 0) {
            g_profile.noticeState = 0;
            MessageBox_OpenNotice(kTextNotice, 70, 115, 500, 268);
            return;
        }
    }
}

void ProfileNotice_Update(MENU_CONTROLLER* menu)
{
    if (g_profile.noticeState != 0 && g_profile.noticeState != 1) return;
    for (int32_t slot = 0; slot < PROFILE_USER_SLOTS; ++slot) {
        uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
        // Either the primary button or bit 0 counts, on any of the slots.
        if ((pressed & (Menu_GetPrimaryButtonMask() | 1u)) == 0) continue;
        // The first press changes the text and keeps the notice open; the next one closes it.
        if (g_profile.noticeState == 0) {
            MessageBox_SetNoticeText(kTextNotice);
            g_profile.noticeState = 1;
        } else {
            Menu_SetPageText(menu, 8, StaticText(kTextNoNotice));
            // The buttons of every input slot are consumed, so that the press that closes the
            // notice does not also act on the menu behind it.
            for (int32_t s = 0; s < PROFILE_USER_SLOTS; ++s) InputSync_ConsumeButtons(s, 0, 0xFFFFFFFFu);
            MessageBox_CloseNotice();
            g_profile.noticeState = -1;
        }
        Menu_PlaySound(u"Ambient: Menu Select");
        // One press is handled for each update. Without this, two players pressing together would
        // go through both steps at once.
        break;
    }
    // Marks all user slots, used or not, on every update while the notice is open, even if no
    // button was pressed.
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) g_profile.slots[i].noticeShown = 1;
}

void ProfileNotice_Close()
{
    // Closes the box only if one is open, so the call can be repeated.
    if (g_profile.noticeState >= 0) MessageBox_CloseNotice();
    g_profile.noticeState = -1;
    g_profile.saveTarget = nullptr;
}

void ProfileNotice_UpdatePageText(MENU_CONTROLLER* menu)
{
    if (g_profile.noticeState < 0) {
        Menu_SetPageText(menu, 8, StaticText(kTextNoNotice));
    } else {
        MenuList_RefreshFocused(menu);
    }
}

int32_t ProfileNotice_GetState() { return g_profile.noticeState; }

void Profile_ResetModuleForTest()
{
    std::memset(g_profile.slots, 0, sizeof g_profile.slots);
    std::memset(g_profile.inUse, 0, sizeof g_profile.inUse);
    std::memset(g_profile.idle, 0, sizeof g_profile.idle);
    std::memset(g_profile.noProfileName, 0, sizeof g_profile.noProfileName);
    g_profile.saveTarget = nullptr;
    g_profile.chosenIndex = 0;
    ResetBookkeeping();
    g_profile.noticeState = -1;
    // Repeats the work of Profile_InitModule, which would return at once because its initialised
    // flag is not cleared here.
    for (PROFILE_SLOT& s : g_profile.slots) Vip_ResetStats(&s.vip);
    GameSettings_SetActiveProfile(nullptr);
}
