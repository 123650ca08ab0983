// The content manager: the download history of content fetched from the online service (saved
// with the game settings), the download categories of the online content types, and the
// replacement of the loaded roster by a roster archive downloaded into memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"

enum : int32_t {
    CONTENT_HISTORY_CAPACITY = 50,
    CONTENT_CATEGORY_COUNT = 6,  // 0 to 4 the download categories, 5 all (or none)
    CONTENT_CATEGORY_ALL = 5,
    CONTENT_OWNER_CHARS = 17,
    CONTENT_TITLE_CHARS = 128,
    CONTENT_DESCRIPTION_CHARS = 256,
    CONTENT_SAVE_TYPE_COUNT = 29,
};

struct CONTENT_HISTORY_ENTRY {
    uint32_t idLow;
    uint32_t idHigh;
    int32_t category;  // 0 to 4
    int32_t status;    // what the downloads screen stored after acting on the entry
    uint32_t valueLow;  // a second value of the online content record, kept as it came
    uint32_t valueHigh;
    uint16_t year;
    uint8_t month;  // 1 to 12
    uint8_t day;    // 1 to 31
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t zero;
    char16_t owner[CONTENT_OWNER_CHARS];
    char16_t title[CONTENT_TITLE_CHARS];
    char16_t description[CONTENT_DESCRIPTION_CHARS];
    uint8_t pad[6];
};
static_assert(sizeof(CONTENT_HISTORY_ENTRY) == 840);
static_assert(offsetof(CONTENT_HISTORY_ENTRY, valueLow) == 16);
static_assert(offsetof(CONTENT_HISTORY_ENTRY, year) == 24);
static_assert(offsetof(CONTENT_HISTORY_ENTRY, second) == 30);
static_assert(offsetof(CONTENT_HISTORY_ENTRY, owner) == 32);
static_assert(offsetof(CONTENT_HISTORY_ENTRY, title) == 66);
static_assert(offsetof(CONTENT_HISTORY_ENTRY, description) == 322);
static_assert(offsetof(CONTENT_HISTORY_ENTRY, pad) == 834);

struct CONTENT_HISTORY {
    int32_t count;  // 0 to 50
    int32_t reserved;
    CONTENT_HISTORY_ENTRY entries[CONTENT_HISTORY_CAPACITY];  // newest first
};
static_assert(sizeof(CONTENT_HISTORY) == 42008);

struct CONTENT_CATEGORY {
    int32_t onlineType;  // 0: none
    int32_t saveKind;    // record type of the save data
    uint32_t filterMask;
};

void ContentHistory_Reset();
int32_t ContentHistory_Add(int32_t category, const char16_t* ownerName, uint32_t idLow, uint32_t idHigh,
                           uint32_t valueLow, uint32_t valueHigh, const char16_t* title, const char16_t* description);
int32_t ContentHistory_Insert(const CONTENT_HISTORY_ENTRY* entry);
int32_t ContentHistory_RemoveAt(int32_t index);
// The first two words of the record are the content id.
int32_t ContentHistory_RemoveById(const uint32_t* idRecord);
int32_t ContentHistory_Count(uint32_t mask);
CONTENT_HISTORY_ENTRY* ContentHistory_Get(uint32_t mask, int32_t n);
const CONTENT_HISTORY* ContentHistory_GetBlock();

uint32_t ContentHistory_GetSaveSize();
void ContentHistory_Save(void* destination);
// A block whose count is outside 0..50 is refused (0) and the history kept; texts are
// terminated at their last character.
int32_t ContentHistory_Load(const void* source);

const CONTENT_CATEGORY* Content_GetCategory(int32_t index);  // null outside 0..5
uint32_t Content_CategoryFilterMask(int32_t index);
int32_t Content_CategoryMatches(int32_t category, uint32_t mask);
int32_t Content_CategoryOfType(int32_t type);
uint32_t Content_SaveFlagsOfCategory(int32_t index);
int32_t Content_IsListedSaveType(int32_t type);
TEXT_HANDLE* Content_GetCategoryName(TEXT_HANDLE* out, int32_t index);

enum : uint32_t {
    CONTENT_ROSTER_DEVICE_HASH = 0xE230D6E6u,  // "rostermem:"
    CONTENT_ROSTER_FILE_HASH = 0xE3A21C45u,    // "roster.iff"
    CONTENT_ROSTER_CONTEXT_HASH = 0x90416A7Fu,  // ROSTER
    CONTENT_ROSTER_MAX_BYTES = 64u << 20,
};
// A downloaded roster archive becomes the loaded roster. 1 when it did; 0 when it was refused
// (empty, larger than CONTENT_ROSTER_MAX_BYTES, or not loadable), and then the roster and the
// chosen teams are as they were.
int32_t Content_LoadRosterFromMemory(const void* image, uint64_t size);

// Item callback: sets bit 0 of the item's flag word.
struct MENU_CONTROLLER;
void Content_MarkItemDone(MENU_CONTROLLER* controller, uint32_t* itemFlags);
int32_t Content_CountCreatedTeams();
