// The roster image: the league's whole database as one block in one fixed buffer, stored with
// self-relative references and relocated in place. Its life cycle (roster.iff, snapshots in save
// data, compressed downloads, the backup copy) and the accessors of its 25 tables.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"
#include "zqresource/resource.h"

enum : uint32_t {
    ROSTER_BUFFER_SIZE = 1126400,
    ROSTER_HEADER_SIZE = 212,
    ROSTER_TABLE_COUNT = 25,
    ROSTER_TRANSFER_BLOCK_SIZE = 12560,
    ROSTER_DATA_TYPE = 0xC61649B2u,   // handler type of the roster resource
    ROSTER_DATA_BLOCK = 0xBB05A9C1u,  // block class of the image
    ROSTER_DATA_ACCEPT = 0xAD52EF56u, // a record with this first word is accepted and not copied
    ROSTER_CONTEXT_NAME = 0x90416A7Fu,
};

enum ROSTER_TABLE : uint32_t {
    ROSTER_TABLE_SIGNATURE = 0,
    ROSTER_TABLE_EDITED_NAMES = 1,
    ROSTER_TABLE_PLAYERS = 2,
    ROSTER_TABLE_SECOND_PLAYERS = 3,
    ROSTER_TABLE_POOL = 4,
    ROSTER_TABLE_ARENAS = 5,
    ROSTER_TABLE_TEAMS = 6,
    ROSTER_TABLE_COLLEGES = 7,
    ROSTER_TABLE_SCHEDULE0 = 8,
    ROSTER_TABLE_SCHEDULE3 = 11,
    ROSTER_TABLE_STAFF = 12,
    ROSTER_TABLE_GROUPS = 13,
    ROSTER_TABLE_SEASON_STATS = 14,
    ROSTER_TABLE_FIRST_NAMES = 15,
    ROSTER_TABLE_LAST_NAMES = 16,
    ROSTER_TABLE_UNIFORMS = 17,
    ROSTER_TABLE_PLAYER_EXT = 18,
    ROSTER_TABLE_ASSIGNMENTS = 19,
    ROSTER_TABLE_THRESHOLD0 = 20,
    ROSTER_TABLE_THRESHOLD4 = 24,
};

struct ROSTER_TABLE_DESC {
    int32_t count;   // below 1: empty
    uint8_t* first;  // first record; records are contiguous at the table's stride
};
static_assert(sizeof(ROSTER_TABLE_DESC) == 8);

struct ROSTER_IMAGE {
    ROSTER_TABLE_DESC tables[ROSTER_TABLE_COUNT];
    char16_t* stringNext;   // 200
    char16_t* stringStart;  // 204
    char16_t* stringEnd;    // 208: first byte past the area
};
static_assert(sizeof(ROSTER_IMAGE) == ROSTER_HEADER_SIZE);
static_assert(offsetof(ROSTER_IMAGE, stringNext) == 200);
static_assert(offsetof(ROSTER_IMAGE, stringEnd) == 208);

// Record size of each table.
uint32_t Roster_GetTableStride(uint32_t table);

class ROSTERDATA_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    ROSTERDATA_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(ROSTER_DATA_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// ---------------------------------------------------------------------------------------------
// Life cycle

void Roster_Init();
void Roster_StartUp();
// The shell's late start-up step for the roster: nothing is left to do by then.
void Roster_Hook();
int32_t Roster_Shutdown();
ROSTERDATA_RESOURCE_HANDLER* Roster_GetHandler();
// Copies the image of the record's data block into the roster buffer once it passes the check.
// 1 when loaded or accepted, 0 when refused (the current roster stays as it was).
int32_t RosterHandler_Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory);
void Roster_ReloadDefault();
// Compressed data of `size` bytes holding an image; 1 when it became the roster, 0 when refused.
int32_t Roster_LoadCompressed(const void* data, uint32_t size);
// Decodes into `destination` of `capacity` bytes; the decoded size, or 0 on failure.
uint32_t Roster_Decompress(const void* data, uint32_t size, void* destination, uint32_t capacity);

void Roster_RelocateImage(ROSTER_IMAGE* image);
void Roster_UnrelocateImage(ROSTER_IMAGE* image);
void Roster_Attach(ROSTER_IMAGE* image, int32_t full);
void Roster_Detach(ROSTER_IMAGE* image, int32_t full);
void Roster_SelectDefaultTeams();

// Hooks the roster's other modules run when a full image is attached or detached, in slot
// order. A slot without a function is skipped.
typedef void (*ROSTER_HOOK)();
enum ROSTER_ATTACH_SLOT : uint32_t {
    ROSTER_ATTACH_RATINGS = 0,
    ROSTER_ATTACH_LEAGUE = 1,
    ROSTER_ATTACH_SEASON_STATS = 2,
    ROSTER_ATTACH_ASSIGNMENTS = 3,
    ROSTER_ATTACH_SLOT_COUNT = 4,
};
enum ROSTER_DETACH_SLOT : uint32_t {
    ROSTER_DETACH_ASSIGNMENTS = 0,
    ROSTER_DETACH_SLOT_COUNT = 1,
};
ROSTER_HOOK Roster_GetAttachHook(uint32_t slot);
ROSTER_HOOK Roster_GetDetachHook(uint32_t slot);

// ---------------------------------------------------------------------------------------------
// Save data and backup

uint32_t Roster_GetSnapshotSize();
// Writes the size word and the unrelocated image into Roster_GetSnapshotSize bytes at
// `destination`; the bytes written, 0 without an image.
uint32_t Roster_SaveSnapshot(void* destination);
// A snapshot block of `blockSize` bytes; 1 when its image became the roster, 0 when refused.
int32_t Roster_LoadSnapshot(const void* block, uint32_t blockSize, int32_t full);
void Roster_MakeBackup();
void Roster_RestoreBackup(int32_t release);
int32_t Roster_HasBackup();

// ---------------------------------------------------------------------------------------------
// Image-wide queries

ROSTER_IMAGE* Roster_GetImage();
uint32_t Roster_GetImageSize();
uint8_t Signature_GetByte(const uint8_t* record, int32_t index);
void Signature_SetByte(uint8_t* record, int32_t index, uint8_t value);
int32_t Roster_IsInImage(const void* address);
int32_t Roster_GetDataWarningFlag();
uint32_t Roster_GetTransferBlockSize();
// Why the last load was refused ("" after a load that succeeded).
const char* Roster_GetLastError();

int32_t Roster_ShowDataWarning(void* menuContext, TEXT_HANDLE message);
int32_t Roster_ShowDataWarningText(void* menuContext, const char16_t* message);

// ---------------------------------------------------------------------------------------------
// The table accessor family: count, get by index, index of a record, next and previous with
// wrapping. All on the current image.

#define ROSTER_TABLE_ACCESSORS(COUNT_NAME, ITEM_NAME, TYPE)            \
    int32_t Roster_Get##COUNT_NAME##Count();                           \
    TYPE* Roster_Get##ITEM_NAME(int32_t index);                        \
    int32_t Roster_Get##COUNT_NAME##Index(const TYPE* record);         \
    TYPE* Roster_Next##ITEM_NAME(const TYPE* record);                  \
    TYPE* Roster_Prev##ITEM_NAME(const TYPE* record);

#define ROSTER_TABLE_LIST(X)                                  \
    X(0, Signature, Signature, uint8_t)                       \
    X(1, EditedName, EditedNameSlot, char16_t*)               \
    X(2, Player, Player, PLAYER_RECORD)                       \
    X(3, SecondPlayer, SecondPlayer, PLAYER_RECORD)           \
    X(4, PoolBlock, PoolBlock, ROSTER_POOL_BLOCK)             \
    X(5, Record60, Record60, ARENA_RECORD)                    \
    X(6, Team, Team, TEAM_RECORD)                             \
    X(7, College, College, COLLEGE_RECORD)                    \
    X(8, Schedule0, Schedule0, SCHEDULE_GAME)                 \
    X(9, Schedule1, Schedule1, SCHEDULE_GAME)                 \
    X(10, Schedule2, Schedule2, SCHEDULE_GAME)                \
    X(11, Schedule3, Schedule3, SCHEDULE_GAME)                \
    X(12, Record68, Record68, STAFF_RECORD)                   \
    X(13, Group, Group, ROSTER_GROUP)                         \
    X(14, SeasonStat, SeasonStat, SEASON_STAT_RECORD)         \
    X(15, FirstName, FirstName, NAME_ENTRY)                   \
    X(16, LastName, LastName, NAME_ENTRY)                     \
    X(17, Uniform, Uniform, UNIFORM_RECORD)                   \
    X(18, PlayerExt, PlayerExt, uint8_t)                      \
    X(19, Assignment, Assignment, ROSTER_ASSIGNMENT)          \
    X(20, Threshold0, Threshold0, uint8_t)                    \
    X(21, Threshold1, Threshold1, uint8_t)                    \
    X(22, Threshold2, Threshold2, uint8_t)                    \
    X(23, Threshold3, Threshold3, uint8_t)                    \
    X(24, Threshold4, Threshold4, uint8_t)

#define ROSTER_DECLARE_TABLE(K, COUNT_NAME, ITEM_NAME, TYPE) ROSTER_TABLE_ACCESSORS(COUNT_NAME, ITEM_NAME, TYPE)
ROSTER_TABLE_LIST(ROSTER_DECLARE_TABLE)
#undef ROSTER_DECLARE_TABLE

// The same five on any table of the current image, by table number.
int32_t RosterTable_Count(uint32_t table);
void* RosterTable_Get(uint32_t table, int32_t index);
int32_t RosterTable_IndexOf(uint32_t table, const void* record);
void* RosterTable_Next(uint32_t table, const void* record);
void* RosterTable_Prev(uint32_t table, const void* record);
