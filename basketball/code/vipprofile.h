// The VIP view: which profile's VIP the VIP menus show, and the catalogue of its 94 statistics
// with their values, names and texts, grade texts, highs and the team-assignment summary.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct PROFILE_SLOT;
struct VIP_BLOCK;
struct TEAM_RECORD;

enum : int32_t {
    VIP_STAT_COUNT = 94,
    VIP_FIRST_TEAM_HIGH_STAT = 22,
    VIP_FIRST_PLAYER_HIGH_STAT = 34,
    VIP_SHOWN_TEAMS = 3,
    VIP_SUMMARY_RECORDS = 2,
};

enum : uint32_t {
    VIP_NEUTRAL_TEXT = 0xB0C6F3F7u,
};

// Statistic names by id (static text ids, so the text tables name the same ones); 0 where the name
// is not fixed (plays) or none is shown.
inline constexpr uint32_t VIP_STAT_NAME_TEXTS[VIP_STAT_COUNT] = {
    0x5C4D0001, 0x5C4D0003, 0x5C4D0005, 0x5C4D0007, 0x5C4D0009, 0x5C4D000B, 0x5C4D000D, 0x5C4D000F,  // 0-7
    0x5C4D0011, 0x5C4D0013, 0x5C4D0015, 0x5C4D0017, 0x5C4D0019, 0x5C4D001B, 0x5C4D001D, 0x5C4D001F,  // 8-15
    0x5C4D0021, 0x5C4D0023, 0x5C4D0025, 0x5C4D0027, 0x5C4D0029, 0x5C4D002B, 0x5C4D002D, 0x5C4D002F,  // 16-23
    0x5C4D0031, 0x5C4D0033, 0x5C4D0035, 0x5C4D0037, 0x5C4D0039, 0x5C4D003B, 0x5C4D003D, 0x5C4D003F,  // 24-31
    0x5C4D0041, 0x5C4D0043, 0x5C4D0045, 0x5C4D0047, 0x5C4D0049, 0x5C4D004B, 0x5C4D004D, 0x5C4D004F,  // 32-39
    0x5C4D0051, 0x5C4D0053, 0x5C4D0055, 0,          0,          0,          0,          0,           // 40-47
    0,          0,          0,          0,          0,          0,          0,          0,           // 48-55
    0x5C4D0071, 0x5C4D0073, 0x5C4D0075, 0x5C4D0077, 0x5C4D0079, 0x5C4D007B, 0x5C4D007D, 0x5C4D007F,  // 56-63
    0x5C4D0081, 0x5C4D0083, 0,          0x5C4D0087, 0x5C4D0089, 0x5C4D008B, 0x5C4D008D, 0x5C4D008F,  // 64-71
    0x5C4D0091, 0x5C4D0093, 0x5C4D0095, 0x5C4D0097, 0x5C4D0099, 0x5C4D009B, 0x5C4D009D, 0x5C4D009F,  // 72-79
    0x5C4D00A1, 0x5C4D00A3, 0x5C4D00A5, 0x5C4D00A7, 0x5C4D00A9, 0x5C4D00AB, 0x5C4D00AD, 0x5C4D00AF,  // 80-87
    0x5C4D00B1, 0x5C4D00B3, 0x5C4D00B5, 0,          0,          0,                                   // 88-93
};
static_assert(sizeof(VIP_STAT_NAME_TEXTS) / sizeof(VIP_STAT_NAME_TEXTS[0]) == VIP_STAT_COUNT);

// A high filled on request; team highs leave the third name and the bytes null.
struct VIP_HIGH {
    int32_t ints[2];
    PACKED_DATE date;
    const char16_t* thirdName;
    const uint8_t* bytes;
    const char16_t* secondName;
    const char16_t* firstName;
};

struct VIP_SUMMARY_ENTRY {
    int32_t flag;
    int32_t value;   // signed 8-bit
    int32_t value7;  // 7-bit
};
static_assert(sizeof(VIP_SUMMARY_ENTRY) == 12);

struct VIP_SUMMARY_RECORD {
    const char16_t* text;
    int32_t bytes[5];
    const char16_t* texts[3];
    int32_t ints[3];
};
static_assert(sizeof(VIP_SUMMARY_RECORD) == 48);

struct VIP_SUMMARY {
    int32_t notFlag1;  // 1 - bit 1 of the assignment flags
    const char16_t* text;
    int32_t ints[2];
    int32_t flag0;
    int32_t more[4];
    int32_t count;
    VIP_SUMMARY_ENTRY entries[70];
    VIP_SUMMARY_RECORD records[VIP_SUMMARY_RECORDS];
};
static_assert(sizeof(VIP_SUMMARY) == 976);
static_assert(offsetof(VIP_SUMMARY, entries) == 40);
static_assert(offsetof(VIP_SUMMARY, records) == 880);

// ---- Selection ----
void Vip_SelectProfile(PROFILE_SLOT* profile);
void Vip_SelectSlot(int32_t index);
void Vip_SetCurrent(PROFILE_SLOT* owner, VIP_BLOCK* block);
PROFILE_SLOT* Vip_GetOwner();
VIP_BLOCK* Vip_GetBlock();
int32_t Vip_GetSlotIndex();
int32_t Vip_IsSelected();

// ---- Queries (neutral answers while no VIP is selected) ----
const char16_t* Vip_GetName();
int32_t Vip_GetGamesWon();
int32_t Vip_GetGamesNotWon();
int32_t Vip_GetGamesOfSlot(int32_t index);
int32_t Vip_GetTeamCount();
TEAM_RECORD* Vip_GetTeam(int32_t n);
int32_t Vip_RecordsGameType(int32_t type);

// ---- Statistics ----
float Vip_GetStatValue(int32_t id);
TEXT_HANDLE Vip_GetStatName(int32_t id);
TEXT_HANDLE Vip_FormatStat(int32_t id, float value);
TEXT_HANDLE Vip_GetStatText(int32_t id);
int32_t Vip_IsTeamHighStat(int32_t id);
int32_t Vip_IsPlayerHighStat(int32_t id);
const VIP_HIGH* Vip_GetHigh(int32_t id);
const VIP_SUMMARY* Vip_GetSummary();
int32_t Vip_GetSummaryEntryCount(const VIP_SUMMARY* summary);
const VIP_SUMMARY_ENTRY* Vip_GetSummaryEntry(const VIP_SUMMARY* summary, int32_t n);

// The length-of-play curve and the two normalisations the bar statistics use (minutes is the
// VIP's mean playing time in minutes).
float Vip_Curve(float minutes, float a, float b, float c);
float Vip_Normalise(float x, float minutes, float a, float b, float c);
float Vip_BandedRatio(float q, float lo, float hi);

// ---- Grade texts: text-handle forms and the plain text-id forms ----
TEXT_HANDLE Vip_GradeText4(float value);
TEXT_HANDLE Vip_GradeTextHigh(float value);
TEXT_HANDLE Vip_GradeTextLow(float value);
TEXT_HANDLE Vip_GradeText13A(float value);
TEXT_HANDLE Vip_GradeText13B(float value);
uint32_t Vip_GradeText4Id(float value);
uint32_t Vip_GradeTextHighId(float value);
uint32_t Vip_GradeTextLowId(float value);
uint32_t Vip_GradeText13AId(float value);
uint32_t Vip_GradeText13BId(float value);
