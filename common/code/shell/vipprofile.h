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
