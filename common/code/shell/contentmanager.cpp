/*
 * Keeps the download history as one block, newest entry first, that is saved and loaded as plain
 * bytes. Tables of categories give each history entry a filter bit, and the count and lookup
 * functions use those bits to show a part of the list. The last part replaces the loaded roster:
 * the image is served as a file by a temporary memory device, loaded through the loading manager,
 * and waited for before the call returns. The history, the category names and their built flag
 * share the global g_content.
 */
#include "common/code/shell/contentmanager.h"

#include <cstring>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertransfer.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/saverecord.h"
#include "core/calendar.h"
#include "core/systime.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "zqresource/context.h"

namespace {

struct CONTENT_STATE {
    CONTENT_HISTORY history;
    TEXT_HANDLE names[CONTENT_CATEGORY_COUNT];
    int32_t namesBuilt;
};

CONTENT_STATE g_content;

// Indexed by category. Entries 0 and 4 share a save kind but differ in online type and filter bit,
// so the mask 0x11 picks both and 0x01 only the first.
constexpr CONTENT_CATEGORY kCategories[CONTENT_CATEGORY_COUNT] = {
    // online type, save kind, filter mask
    {11, 5, 0x01u},  // roster
    {18, 17, 0x02u},  // tuning block
    {19, 0, 0x04u},
    {16, 18, 0x08u},  // custom playbook
    {5, 5, 0x10u},    // roster
    {0, 0, 0xFFFFFFFFu},
};
static_assert(sizeof(kCategories) / sizeof(kCategories[0]) == CONTENT_CATEGORY_COUNT);

constexpr uint32_t kCategoryNames[CONTENT_CATEGORY_COUNT] = {0x835633C3u, 0xF289195Fu, 0x46FCFF7Bu,
                                                             0xC7213BD7u, 0x835633C3u, 0x9444A3F1u};

// USR, REP, ROS, EXG to HCR, DHL, CPB, DCL.
constexpr uint8_t kListedTypes[CONTENT_SAVE_TYPE_COUNT] = {0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0,
                                                           1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static_assert(sizeof(kListedTypes) == CONTENT_SAVE_TYPE_COUNT);

constexpr const char16_t* kSourceFile = u"common/code/contentmanager";

// Copies at most `room` - 1 characters and always terminates.
void CopyText(char16_t* out, const char16_t* in, int32_t room) {
    // The rest of the field is filled with zeros too, so no stale characters reach the saved
    // block. A null text becomes an empty one.
    int32_t n = 0;
    if (in != nullptr) {
        while (n < room - 1 && in[n] != 0) {
            out[n] = in[n];
            ++n;
        }
    }
    for (int32_t i = n; i < room; ++i) out[i] = 0;
}

void Terminate(char16_t* text, int32_t room) { text[room - 1] = 0; }

// Writes the local time, the system time plus the zone offset, into the entry.
void StampNow(CONTENT_HISTORY_ENTRY* e) {
    TIME_MS now = 0, zone = 0;
    ZQSYSTEM* system = Sys_GetSettings();
    system->GetSystemTime(&now);
    system->GetTimeZoneOffset(&zone);
    int32_t year, month, day, hour, minute, second;
    Time_ToCalendar(now + zone, &year, &month, &day, &hour, &minute, &second, nullptr, nullptr);
    e->year = static_cast<uint16_t>(year);
    // The calendar call counts months and days from 0, while the entry stores them from 1.
    e->month = static_cast<uint8_t>(month + 1);
    e->day = static_cast<uint8_t>(day + 1);
    e->hour = static_cast<uint8_t>(hour);
    e->minute = static_cast<uint8_t>(minute);
    e->second = static_cast<uint8_t>(second);
    e->zero = 0;
}

struct ROSTER_LOAD_RESULT {
    int32_t done;
    int32_t success;
};

// Load callback: copies the outcome into the result record on ReplaceRoster's stack, which
// therefore has to outlive the load.
int32_t OnRosterLoaded(int32_t success, void* data) {
    auto* result = static_cast<ROSTER_LOAD_RESULT*>(data);
    result->done = 1;
    result->success = success;
    return 0;
}

}  // namespace

void ContentHistory_Reset() { std::memset(&g_content.history, 0, sizeof(g_content.history)); }

int32_t ContentHistory_Add(int32_t category, const char16_t* ownerName, uint32_t idLow, uint32_t idHigh,
                           uint32_t valueLow, uint32_t valueHigh, const char16_t* title, const char16_t* description) {
    CONTENT_HISTORY_ENTRY e;
    // Clears the padding and unused fields as well, since entries are later saved byte for byte.
    std::memset(&e, 0, sizeof(e));
    e.idLow = idLow;
    e.idHigh = idHigh;
    e.category = category;
    e.valueLow = valueLow;
    e.valueHigh = valueHigh;
    CopyText(e.owner, ownerName, CONTENT_OWNER_CHARS);
    CopyText(e.title, title, CONTENT_TITLE_CHARS);
    CopyText(e.description, description, CONTENT_DESCRIPTION_CHARS);
    return ContentHistory_Insert(&e);
}

// Puts the entry at the front and returns the new count. The caller's status and time are not
// kept: the status becomes 0 and the time is the moment of insertion.
int32_t ContentHistory_Insert(const CONTENT_HISTORY_ENTRY* entry) {
    CONTENT_HISTORY& h = g_content.history;
    // The oldest entry falls off a full list.
    const int32_t kept = h.count < CONTENT_HISTORY_CAPACITY ? h.count : CONTENT_HISTORY_CAPACITY - 1;
    // With 50 entries, kept is 49: entries 0 to 48 move to 1 to 49 and the former last one is
    // overwritten. With 3, all three move and the count becomes 4.
    std::memmove(&h.entries[1], &h.entries[0], static_cast<size_t>(kept) * sizeof(CONTENT_HISTORY_ENTRY));
    std::memmove(&h.entries[0], entry, sizeof(CONTENT_HISTORY_ENTRY));
    h.entries[0].status = 0;
    StampNow(&h.entries[0]);
    h.count = kept + 1;
    return h.count;
}

int32_t ContentHistory_RemoveAt(int32_t index) {
    CONTENT_HISTORY& h = g_content.history;
    if (index < 0 || index >= h.count) return h.count;
    // Closes the gap so that the entries stay contiguous and newest first; for the last index the
    // length is 0 and nothing moves.
    std::memmove(&h.entries[index], &h.entries[index + 1],
                 static_cast<size_t>(h.count - index - 1) * sizeof(CONTENT_HISTORY_ENTRY));
    // The last slot still holds a copy of its old entry after the move, and the whole array is
    // saved, so it is cleared.
    std::memset(&h.entries[h.count - 1], 0, sizeof(CONTENT_HISTORY_ENTRY));
    return --h.count;
}

// Removes only the first match, which is the newest entry with that id. The returned count is
// unchanged when none matches.
int32_t ContentHistory_RemoveById(const uint32_t* idRecord) {
    CONTENT_HISTORY& h = g_content.history;
    if (idRecord == nullptr) return h.count;
    for (int32_t i = 0; i < h.count; ++i) {
        if (h.entries[i].idLow == idRecord[0] && h.entries[i].idHigh == idRecord[1]) return ContentHistory_RemoveAt(i);
    }
    return h.count;
}

int32_t ContentHistory_Count(uint32_t mask) {
    int32_t n = 0;
    for (int32_t i = 0; i < g_content.history.count; ++i) {
        if (Content_CategoryMatches(g_content.history.entries[i].category, mask)) ++n;
    }
    return n;
}

// Finds the n-th matching entry, counted from 0 and from the newest. The pointer leads into the
// list itself, so an insert, removal or load can put another entry behind it.
CONTENT_HISTORY_ENTRY* ContentHistory_Get(uint32_t mask, int32_t n) {
    if (n < 0) return nullptr;
    for (int32_t i = 0; i < g_content.history.count; ++i) {
        CONTENT_HISTORY_ENTRY* e = &g_content.history.entries[i];
        // The countdown runs only for entries that match, because the left side is tested first.
        // For mask 0x02 and n = 1, the first tuning entry lowers n to 0 and the second is
        // returned.
        if (Content_CategoryMatches(e->category, mask) && n-- == 0) return e;
    }
    return nullptr;
}

const CONTENT_HISTORY* ContentHistory_GetBlock() { return &g_content.history; }

uint32_t ContentHistory_GetSaveSize() { return sizeof(CONTENT_HISTORY); }

void ContentHistory_Save(void* destination) {
    if (destination != nullptr) std::memcpy(destination, &g_content.history, sizeof(CONTENT_HISTORY));
}

int32_t ContentHistory_Load(const void* source) {
    if (source == nullptr) return 0;
    int32_t count;
    std::memcpy(&count, source, sizeof(count));
    // The count is checked before the global block is touched, because the other functions use it
    // as their loop bound.
    if (count < 0 || count > CONTENT_HISTORY_CAPACITY) return 0;
    // Copies the full block whatever the count, so the source must hold
    // ContentHistory_GetSaveSize() bytes.
    std::memcpy(&g_content.history, source, sizeof(CONTENT_HISTORY));
    // Screens read the texts to their terminator: a stored text that lacks one ends at its field.
    for (CONTENT_HISTORY_ENTRY& e : g_content.history.entries) {
        Terminate(e.owner, CONTENT_OWNER_CHARS);
        Terminate(e.title, CONTENT_TITLE_CHARS);
        Terminate(e.description, CONTENT_DESCRIPTION_CHARS);
    }
    return 1;
}

const CONTENT_CATEGORY* Content_GetCategory(int32_t index) {
    return index >= 0 && index < CONTENT_CATEGORY_COUNT ? &kCategories[index] : nullptr;
}

// An index outside the table gives bit 0, the same mask as category 0.
uint32_t Content_CategoryFilterMask(int32_t index) {
    return index >= 0 && index < CONTENT_CATEGORY_COUNT ? kCategories[index].filterMask : 1u;
}

int32_t Content_CategoryMatches(int32_t category, uint32_t mask) {
    if (category >= 0 && category < CONTENT_CATEGORY_ALL) return (mask & kCategories[category].filterMask) != 0 ? 1 : 0;
    // An entry of the "all" category shows under every filter except an empty one.
    if (category == CONTENT_CATEGORY_ALL) return mask != 0 ? 1 : 0;
    return 0;
}

// The first row with the type wins: 11 gives category 0 and 5 gives category 4. A type that is not
// in the table falls back to CONTENT_CATEGORY_ALL.
int32_t Content_CategoryOfType(int32_t type) {
    for (int32_t i = 0; i < CONTENT_CATEGORY_COUNT; ++i) {
        if (kCategories[i].onlineType == type) return i;
    }
    return CONTENT_CATEGORY_ALL;
}

uint32_t Content_SaveFlagsOfCategory(int32_t index) {
    // The last category stands for the union, so the masks of all rows are combined; an index
    // outside the table gives 0.
    if (index == CONTENT_CATEGORY_ALL) {
        uint32_t all = 0;
        for (const CONTENT_CATEGORY& c : kCategories) all |= MemoryCard_TypeMask(c.saveKind);
        return all;
    }
    const CONTENT_CATEGORY* c = Content_GetCategory(index);
    return c != nullptr ? MemoryCard_TypeMask(c->saveKind) : 0u;
}

int32_t Content_IsListedSaveType(int32_t type) {
    return type >= 0 && type < CONTENT_SAVE_TYPE_COUNT ? kListedTypes[type] : 0;
}

TEXT_HANDLE* Content_GetCategoryName(TEXT_HANDLE* out, int32_t index) {
    // The handles are set up on the first request and reused afterwards.
    if (!g_content.namesBuilt) {
        for (int32_t i = 0; i < CONTENT_CATEGORY_COUNT; ++i) TextHandle_SetStaticId(&g_content.names[i], kCategoryNames[i]);
        g_content.namesBuilt = 1;
    }
    // An unknown index gets the name of the last category, so the lookup below stays inside the
    // array.
    if (index < 0 || index >= CONTENT_CATEGORY_COUNT) index = CONTENT_CATEGORY_ALL;
    return TextHandle_Assign(out, &g_content.names[index], 1);
}

namespace {

// Carries the image and its size through the single data pointer that the replacement callback
// receives.
struct ROSTER_REPLACEMENT {
    const void* image;
    uint64_t size;
};

// Loads the image as the roster; 1 when it was taken over.
int32_t ReplaceRoster(void* data) {
    const void* image = static_cast<ROSTER_REPLACEMENT*>(data)->image;
    const uint64_t size = static_cast<ROSTER_REPLACEMENT*>(data)->size;
    ZQMEMORYFILEDEVICE device;
    ZQSTATICCONTEXT context;
    // The device, its one-entry file table and the context live on this stack frame, so everything
    // that refers to them has to be finished before the return.
    MEMORY_FILE_ENTRY table[1] = {};
    const MEMORY_DEVICE_PARAMS params = {MEMORY_DEVICE_MAGIC, CONTENT_ROSTER_DEVICE_HASH, nullptr, table, sizeof(table)};
    if (!device.Init(&params) || !File_RegisterDevice(&device)) return 0;
    MemoryDevice_AddFile(&device, image, CONTENT_ROSTER_FILE_HASH, static_cast<uint32_t>(size));

    LOADING_THREAD* loading = Loading_GetManager();
    ROSTER_LOAD_RESULT result = {0, 0};
    Loading_LoadStaticContext(loading, &context, CONTENT_ROSTER_CONTEXT_HASH, u"rostermem:roster.iff", nullptr,
                              nullptr, nullptr, OnRosterLoaded, &result, kSourceFile, 459);
    // The load reports through OnRosterLoaded, so the result is complete only after this wait.
    Loading_WaitIdle(loading);
    // The unload is queued with the same manager and needs its own wait; only then can the device
    // be unregistered and the context go out of scope.
    Loading_UnloadByName(loading, nullptr, CONTENT_ROSTER_CONTEXT_HASH, nullptr);
    Loading_WaitIdle(loading);
    File_UnregisterDevice(CONTENT_ROSTER_DEVICE_HASH);
    context.Unload();
    return result.done && result.success ? 1 : 0;
}

}  // namespace

int32_t Content_LoadRosterFromMemory(const void* image, uint64_t size) {
    // The size limit also keeps the later cast of the size to 32 bits from losing anything.
    if (image == nullptr || size == 0 || size > CONTENT_ROSTER_MAX_BYTES) return 0;
    // The user's created teams are carried into the new roster. Only a roster that was taken
    // over gets the default teams: a refused one keeps the teams chosen in the one still loaded.
    ROSTER_REPLACEMENT replacement = {image, size};
    const int32_t loaded = Roster_ReplaceKeepingCreatedTeams(ReplaceRoster, &replacement);
    if (loaded) Roster_SelectDefaultTeams();
    return loaded;
}

// Only sets the bit and leaves the other flags alone; the controller is not used.
void Content_MarkItemDone(MENU_CONTROLLER*, uint32_t* itemFlags) {
    if (itemFlags != nullptr) *itemFlags |= 1u;
}

int32_t Content_CountCreatedTeams() { return Roster_CountFilledTeamsOfKind(3); }
