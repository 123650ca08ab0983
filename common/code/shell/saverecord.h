// Save records: one file per record on the save device, named base name + "." + a three-letter
// type code, an 8-byte header (a CRC-32 over everything after its first word, version 1) before
// the payload, padded to a multiple of 32 bytes. The 29 types, their sizes and blocks, names and
// free names, the damaged test and the export table.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

enum SAVE_TYPE : int32_t {
    SAVE_NNN, SAVE_STG, SAVE_OST, SAVE_USR, SAVE_REP, SAVE_ROS, SAVE_PBK, SAVE_EXG, SAVE_TMG, SAVE_PMG,
    SAVE_FXG, SAVE_TMM, SAVE_RFG, SAVE_HCR, SAVE_SNP, SAVE_DHL, SAVE_REC, SAVE_SLD, SAVE_CPB, SAVE_DCL,
    SAVE_PAM, SAVE_OUS, SAVE_ORS, SAVE_SRO, SAVE_SST, SAVE_SPL, SAVE_SFR, SAVE_SSL, SAVE_TTK,
    SAVE_TYPE_COUNT
};

enum : uint32_t {
    SAVE_HEADER_SIZE = 8,
    SAVE_VERSION = 1,
    SAVE_BASE_NAME_MAX = 20,  // characters of a base name
    SAVE_NAME_BUFFER = 64,    // units of a file-name buffer, terminator included
    SAVE_CAMERA_SIZE = 60,
    SAVE_TUNING_SIZE = 376,
    SAVE_LEAGUE_MODE_SIZE = 150620,
    SAVE_FRANCHISE_SIZE = 297000,
    SAVE_LEAGUE_504_SIZE = 504,
    SAVE_ROSTER_LEAGUE_SIZE = 24004,
    SAVE_LEAGUE_20484_SIZE = 20484,
    SAVE_LEAGUE_12_SIZE = 12,
    SAVE_USER_BLOCK_SIZE = 12292,
    SAVE_TEAM_BLOCK_SIZE = 12560,
    SAVE_PBK_BLOCK_SIZE = 1056,
    SAVE_CPB_BLOCK_SIZE = 52520,
    SAVE_DCL_BLOCK_SIZE = 16130,
    SAVE_PAM_A_SIZE = 5124,
    SAVE_PAM_B_SIZE = 60,
    SAVE_REEL_SIZE = 8503236,
    SAVE_REPLAY_SIZE = 0x400000,
    SAVE_SNAPSHOT_SIZE = 3686452,
};

struct SAVE_HEADER {
    uint32_t check;    // CRC-32 of every byte from offset 4 to the end of the padded record
    uint32_t version;  // SAVE_VERSION
};
static_assert(sizeof(SAVE_HEADER) == SAVE_HEADER_SIZE);

// The payload writer of an export save (from offset 8 of the buffer) and the list text maker.
typedef int32_t (*SAVE_FILL)(uint8_t* payload, int32_t dataWord);
typedef TEXT_HANDLE* (*SAVE_DESCRIBE)(TEXT_HANDLE* out, const char16_t* fileName, int32_t type);

struct SAVE_EXPORT {
    int32_t type;
    SAVE_FILL fill;
    SAVE_DESCRIBE describe;
};

inline uint32_t Save_RoundUp32(uint32_t x) { return (x + 31u) - ((x + 31u) & 31u); }

const char16_t* MemoryCard_TypeCode(int32_t type);
uint32_t MemoryCard_TypeDisplayTextId(int32_t type);
uint32_t MemoryCard_TypeDefaultNameTextId(int32_t type);
int32_t MemoryCard_GetTypeSize(int32_t type);
int32_t MemoryCard_IsSizeValid(uint32_t fileSize, int32_t type);
// The damaged test of a listed file by its size and type (the list form is MemoryCard_IsEntryDamaged).
int32_t MemoryCard_IsDamagedBySize(uint32_t fileSize, int32_t type);
void MemoryCard_WriteHeader(uint32_t size, uint8_t* buffer);
int32_t MemoryCard_CheckHeader(uint32_t size, const uint8_t* buffer);
int32_t MemoryCard_TypeFromCode(const char16_t* code);
int32_t MemoryCard_TypeOfName(const char16_t* fileName);
// Capacity in units of the name buffer, terminator included.
void MemoryCard_SetExtension(char16_t* name, int32_t capacity, int32_t type);
int32_t MemoryCard_IsValidName(const char16_t* name);
// Cuts the name at its last dot into out (capacity units).
void MemoryCard_BaseName(char16_t* out, int32_t capacity, const char16_t* fileName);
TEXT_HANDLE* MemoryCard_BaseNameText(TEXT_HANDLE* out, const char16_t* fileName);
int32_t MemoryCard_IsExportType(int32_t type);
const SAVE_EXPORT* MemoryCard_GetExport(int32_t type);
uint32_t MemoryCard_TypeMask(int32_t type);
// The character set of base names and of the naming keyboard.
const char16_t* MemoryCard_NameCharacters();
// Whether a record of this type begins with SAVE_HEADER.
int32_t MemoryCard_TypeHasHeader(int32_t type);

// The default free name for a new record: the default text cut to maxLength, then 1, 2, 3 ...
// appended until the name with its extension is not in use (exists answers 1 for a listed file).
typedef int32_t (*SAVE_NAME_EXISTS)(const char16_t* fileName);
void MemoryCard_MakeFreeName(char16_t* out, int32_t capacity, const char16_t* defaultText, int32_t maxLength,
                             int32_t type, SAVE_NAME_EXISTS exists);

// The block layouts: each writes its blocks from payload (offset 8 of a record), or takes them
// back. Loads check the record's size first; 0 refuses with nothing applied.
uint32_t SaveRecord_RosterBlockSize();
int32_t SaveRecord_FillSettings(uint8_t* payload);
int32_t SaveRecord_FillLeagueSet(uint8_t* payload, int32_t type);
int32_t SaveRecord_FillProfile(uint8_t* payload, int32_t profileSlot);
void SaveRecord_ApplySettings(const uint8_t* payload);
int32_t SaveRecord_ApplyRoster(const uint8_t* payload, uint32_t payloadSize);
int32_t SaveRecord_ApplyLeagueSet(const uint8_t* payload, uint32_t payloadSize, int32_t type);
// The STG fill while an autosave runs writes 0 for the options word at this offset.
enum : uint32_t { SAVE_AUTOSAVE_OPTION_OFFSET = 668 };
