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

// Table 0.
int32_t Roster_GetSignatureCount();
uint8_t* Roster_GetSignature(int32_t index);
int32_t Roster_GetSignatureIndex(const uint8_t* record);
uint8_t* Roster_NextSignature(const uint8_t* record);
uint8_t* Roster_PrevSignature(const uint8_t* record);
// Table 1.
int32_t Roster_GetEditedNameCount();
char16_t** Roster_GetEditedNameSlot(int32_t index);
int32_t Roster_GetEditedNameIndex(const char16_t** record);
char16_t** Roster_NextEditedNameSlot(const char16_t** record);
char16_t** Roster_PrevEditedNameSlot(const char16_t** record);
// Table 2.
int32_t Roster_GetPlayerCount();
PLAYER_RECORD* Roster_GetPlayer(int32_t index);
int32_t Roster_GetPlayerIndex(const PLAYER_RECORD* record);
PLAYER_RECORD* Roster_NextPlayer(const PLAYER_RECORD* record);
PLAYER_RECORD* Roster_PrevPlayer(const PLAYER_RECORD* record);
// Table 3.
int32_t Roster_GetSecondPlayerCount();
PLAYER_RECORD* Roster_GetSecondPlayer(int32_t index);
int32_t Roster_GetSecondPlayerIndex(const PLAYER_RECORD* record);
PLAYER_RECORD* Roster_NextSecondPlayer(const PLAYER_RECORD* record);
PLAYER_RECORD* Roster_PrevSecondPlayer(const PLAYER_RECORD* record);
// Table 4.
int32_t Roster_GetPoolBlockCount();
ROSTER_POOL_BLOCK* Roster_GetPoolBlock(int32_t index);
int32_t Roster_GetPoolBlockIndex(const ROSTER_POOL_BLOCK* record);
ROSTER_POOL_BLOCK* Roster_NextPoolBlock(const ROSTER_POOL_BLOCK* record);
ROSTER_POOL_BLOCK* Roster_PrevPoolBlock(const ROSTER_POOL_BLOCK* record);
// Table 5.
int32_t Roster_GetRecord60Count();
ARENA_RECORD* Roster_GetRecord60(int32_t index);
int32_t Roster_GetRecord60Index(const ARENA_RECORD* record);
ARENA_RECORD* Roster_NextRecord60(const ARENA_RECORD* record);
ARENA_RECORD* Roster_PrevRecord60(const ARENA_RECORD* record);
// Table 6.
int32_t Roster_GetTeamCount();
TEAM_RECORD* Roster_GetTeam(int32_t index);
int32_t Roster_GetTeamIndex(const TEAM_RECORD* record);
TEAM_RECORD* Roster_NextTeam(const TEAM_RECORD* record);
TEAM_RECORD* Roster_PrevTeam(const TEAM_RECORD* record);
// Table 7.
int32_t Roster_GetCollegeCount();
COLLEGE_RECORD* Roster_GetCollege(int32_t index);
int32_t Roster_GetCollegeIndex(const COLLEGE_RECORD* record);
COLLEGE_RECORD* Roster_NextCollege(const COLLEGE_RECORD* record);
COLLEGE_RECORD* Roster_PrevCollege(const COLLEGE_RECORD* record);
// Table 8.
int32_t Roster_GetSchedule0Count();
SCHEDULE_GAME* Roster_GetSchedule0(int32_t index);
int32_t Roster_GetSchedule0Index(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_NextSchedule0(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_PrevSchedule0(const SCHEDULE_GAME* record);
// Table 9.
int32_t Roster_GetSchedule1Count();
SCHEDULE_GAME* Roster_GetSchedule1(int32_t index);
int32_t Roster_GetSchedule1Index(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_NextSchedule1(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_PrevSchedule1(const SCHEDULE_GAME* record);
// Table 10.
int32_t Roster_GetSchedule2Count();
SCHEDULE_GAME* Roster_GetSchedule2(int32_t index);
int32_t Roster_GetSchedule2Index(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_NextSchedule2(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_PrevSchedule2(const SCHEDULE_GAME* record);
// Table 11.
int32_t Roster_GetSchedule3Count();
SCHEDULE_GAME* Roster_GetSchedule3(int32_t index);
int32_t Roster_GetSchedule3Index(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_NextSchedule3(const SCHEDULE_GAME* record);
SCHEDULE_GAME* Roster_PrevSchedule3(const SCHEDULE_GAME* record);
// Table 12.
int32_t Roster_GetRecord68Count();
STAFF_RECORD* Roster_GetRecord68(int32_t index);
int32_t Roster_GetRecord68Index(const STAFF_RECORD* record);
STAFF_RECORD* Roster_NextRecord68(const STAFF_RECORD* record);
STAFF_RECORD* Roster_PrevRecord68(const STAFF_RECORD* record);
// Table 13.
int32_t Roster_GetGroupCount();
ROSTER_GROUP* Roster_GetGroup(int32_t index);
int32_t Roster_GetGroupIndex(const ROSTER_GROUP* record);
ROSTER_GROUP* Roster_NextGroup(const ROSTER_GROUP* record);
ROSTER_GROUP* Roster_PrevGroup(const ROSTER_GROUP* record);
// Table 14.
int32_t Roster_GetSeasonStatCount();
SEASON_STAT_RECORD* Roster_GetSeasonStat(int32_t index);
int32_t Roster_GetSeasonStatIndex(const SEASON_STAT_RECORD* record);
SEASON_STAT_RECORD* Roster_NextSeasonStat(const SEASON_STAT_RECORD* record);
SEASON_STAT_RECORD* Roster_PrevSeasonStat(const SEASON_STAT_RECORD* record);
// Table 15.
int32_t Roster_GetFirstNameCount();
NAME_ENTRY* Roster_GetFirstName(int32_t index);
int32_t Roster_GetFirstNameIndex(const NAME_ENTRY* record);
NAME_ENTRY* Roster_NextFirstName(const NAME_ENTRY* record);
NAME_ENTRY* Roster_PrevFirstName(const NAME_ENTRY* record);
// Table 16.
int32_t Roster_GetLastNameCount();
NAME_ENTRY* Roster_GetLastName(int32_t index);
int32_t Roster_GetLastNameIndex(const NAME_ENTRY* record);
NAME_ENTRY* Roster_NextLastName(const NAME_ENTRY* record);
NAME_ENTRY* Roster_PrevLastName(const NAME_ENTRY* record);
// Table 17.
int32_t Roster_GetUniformCount();
UNIFORM_RECORD* Roster_GetUniform(int32_t index);
int32_t Roster_GetUniformIndex(const UNIFORM_RECORD* record);
UNIFORM_RECORD* Roster_NextUniform(const UNIFORM_RECORD* record);
UNIFORM_RECORD* Roster_PrevUniform(const UNIFORM_RECORD* record);
// Table 18.
int32_t Roster_GetPlayerExtCount();
uint8_t* Roster_GetPlayerExt(int32_t index);
int32_t Roster_GetPlayerExtIndex(const uint8_t* record);
uint8_t* Roster_NextPlayerExt(const uint8_t* record);
uint8_t* Roster_PrevPlayerExt(const uint8_t* record);
// Table 19.
int32_t Roster_GetAssignmentCount();
ROSTER_ASSIGNMENT* Roster_GetAssignment(int32_t index);
int32_t Roster_GetAssignmentIndex(const ROSTER_ASSIGNMENT* record);
ROSTER_ASSIGNMENT* Roster_NextAssignment(const ROSTER_ASSIGNMENT* record);
ROSTER_ASSIGNMENT* Roster_PrevAssignment(const ROSTER_ASSIGNMENT* record);
// Table 20.
int32_t Roster_GetThreshold0Count();
uint8_t* Roster_GetThreshold0(int32_t index);
int32_t Roster_GetThreshold0Index(const uint8_t* record);
uint8_t* Roster_NextThreshold0(const uint8_t* record);
uint8_t* Roster_PrevThreshold0(const uint8_t* record);
// Table 21.
int32_t Roster_GetThreshold1Count();
uint8_t* Roster_GetThreshold1(int32_t index);
int32_t Roster_GetThreshold1Index(const uint8_t* record);
uint8_t* Roster_NextThreshold1(const uint8_t* record);
uint8_t* Roster_PrevThreshold1(const uint8_t* record);
// Table 22.
int32_t Roster_GetThreshold2Count();
uint8_t* Roster_GetThreshold2(int32_t index);
int32_t Roster_GetThreshold2Index(const uint8_t* record);
uint8_t* Roster_NextThreshold2(const uint8_t* record);
uint8_t* Roster_PrevThreshold2(const uint8_t* record);
// Table 23.
int32_t Roster_GetThreshold3Count();
uint8_t* Roster_GetThreshold3(int32_t index);
int32_t Roster_GetThreshold3Index(const uint8_t* record);
uint8_t* Roster_NextThreshold3(const uint8_t* record);
uint8_t* Roster_PrevThreshold3(const uint8_t* record);
// Table 24.
int32_t Roster_GetThreshold4Count();
uint8_t* Roster_GetThreshold4(int32_t index);
int32_t Roster_GetThreshold4Index(const uint8_t* record);
uint8_t* Roster_NextThreshold4(const uint8_t* record);
uint8_t* Roster_PrevThreshold4(const uint8_t* record);

// The same five on any table of the current image, by table number.
int32_t RosterTable_Count(uint32_t table);
void* RosterTable_Get(uint32_t table, int32_t index);
int32_t RosterTable_IndexOf(uint32_t table, const void* record);
void* RosterTable_Next(uint32_t table, const void* record);
void* RosterTable_Prev(uint32_t table, const void* record);
