// Player records: the single-field accessors (bit fields by masks), the lookups of the main
// player table, the reset of a created player and the height and weight texts.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

// Every field the record offers a getter or setter for. Bit fields read zero-extended unless
// the field is signed (then sign-extended); setters replace only the field's bits.
enum PLAYER_FIELD : uint32_t {
    PLAYER_FIELD_HEAD_ID,           // 10
    PLAYER_FIELD_MORALE,            // 28 bits 0-6
    PLAYER_FIELD_FLAG32_5,          // 32 bit 5
    PLAYER_FIELD_FLAG32_6,          // 32 bit 6
    PLAYER_FIELD_FLAG32_7,          // 32 bit 7
    PLAYER_FIELD_MINUTES,           // 48 bits 0-6
    PLAYER_FIELD_WORD52_LOW,        // 52 bits 0-15
    PLAYER_FIELD_WORD52_16,         // 52 bits 16-22
    PLAYER_FIELD_WORD52_23,         // 52 bits 23-26
    PLAYER_FIELD_BIRTH_MONTH,       // 52 bits 27-30
    PLAYER_FIELD_BIRTH_DAY,         // 56 bits 0-4
    PLAYER_FIELD_BIRTH_YEAR,        // 56 bits 5-16 (read by the age code)
    PLAYER_FIELD_INJURY_DAYS,       // 60
    PLAYER_FIELD_INJURY_TYPE,       // 108
    PLAYER_FIELD_POSITION,          // 109
    PLAYER_FIELD_POSITION2,         // 110
    PLAYER_FIELD_FLAG111_0,         // 111 bits 0..7, one field each
    PLAYER_FIELD_FLAG111_1,
    PLAYER_FIELD_FLAG111_2,
    PLAYER_FIELD_FLAG111_3,
    PLAYER_FIELD_FLAG111_4,
    PLAYER_FIELD_FLAG111_5,
    PLAYER_FIELD_FLAG111_6,
    PLAYER_FIELD_FLAG111_7,
    PLAYER_FIELD_FLAG112_7,         // 112 bit 7
    PLAYER_FIELD_WORD112_8,         // 112 bits 8-11
    PLAYER_FIELD_NAME_ORDER,        // 112 bit 16: family name first
    PLAYER_FIELD_EDIT_MARK,         // 120 bit 2
    PLAYER_FIELD_WORD124,           // 124 bits 0-2
    PLAYER_FIELD_FLAG128_17,        // 128 bit 17
    PLAYER_FIELD_WORD132_10,        // 132 bits 10-12
    PLAYER_FIELD_WORD132_22,        // 132 bits 22-24
    PLAYER_FIELD_BYTE140,           // 140 bits 0-6
    PLAYER_FIELD_BYTE141,           // 141 bits 0-5
    PLAYER_FIELD_WORD144_0,         // 144 bits 0-3, signed
    PLAYER_FIELD_WORD144_4,         // 144 bits 4-5
    PLAYER_FIELD_DUNK0,             // 144 bits 6-10
    PLAYER_FIELD_DUNK1,             // 144 bits 11-15
    PLAYER_FIELD_DUNK2,             // 144 bits 16-20
    PLAYER_FIELD_DUNK3,             // 144 bits 21-25
    PLAYER_FIELD_WORD148,           // 148
    PLAYER_FIELD_WORD150,           // 150
    PLAYER_FIELD_BYTE152,           // 152
    PLAYER_FIELD_BYTE153,           // 153
    PLAYER_FIELD_BYTE154,           // 154 (read only)
    PLAYER_FIELD_BYTE155,           // 155
    PLAYER_FIELD_SMALL156,          // 156 .. 176: the small fields by byte, 160 holding two
    PLAYER_FIELD_SMALL157,
    PLAYER_FIELD_SMALL158,
    PLAYER_FIELD_SMALL159,
    PLAYER_FIELD_SMALL160_LOW,
    PLAYER_FIELD_SMALL160_HIGH,
    PLAYER_FIELD_SMALL161,
    PLAYER_FIELD_SMALL162,
    PLAYER_FIELD_SMALL163,
    PLAYER_FIELD_SMALL164,
    PLAYER_FIELD_SMALL165,
    PLAYER_FIELD_SMALL166,
    PLAYER_FIELD_SMALL167,
    PLAYER_FIELD_SMALL168,
    PLAYER_FIELD_SMALL169,
    PLAYER_FIELD_SMALL170,
    PLAYER_FIELD_SMALL171,
    PLAYER_FIELD_SMALL172,
    PLAYER_FIELD_SMALL173,
    PLAYER_FIELD_SMALL174,
    PLAYER_FIELD_SMALL175,
    PLAYER_FIELD_SMALL176,
    PLAYER_FIELD_MINUTES2,          // 184 bits 0-6
    PLAYER_FIELD_BYTE186,           // 186 .. 189 bits 0-5
    PLAYER_FIELD_BYTE187,
    PLAYER_FIELD_BYTE188,
    PLAYER_FIELD_BYTE189,
    PLAYER_FIELD_WORD192_1,         // 192 bits 1-5, signed
    PLAYER_FIELD_WORD192_11,        // 192 bits 11-15, signed
    PLAYER_FIELD_WORD192_16,        // 192 bits 16-20, signed
    PLAYER_FIELD_WORD192_21,        // 192 bits 21-25, signed
    PLAYER_FIELD_SINGLE_NAME,       // 192 bit 31
    PLAYER_FIELD_FLAG196_0,         // 196 bit 0
    PLAYER_FIELD_WORD200,           // 200
    PLAYER_FIELD_BYTE334,           // 334 bits 0-6
    PLAYER_FIELD_BYTE335,           // 335 bits 0-6
    PLAYER_FIELD_WORD336_0,         // 336 bits 0-4, signed
    PLAYER_FIELD_WORD336_5,         // 336 bits 5-9, signed
    PLAYER_FIELD_WORD400_0,         // 400 bits 0-4
    PLAYER_FIELD_WORD400_5,         // 400 bits 5-9
    PLAYER_FIELD_BYTE404,           // 404 .. 406 bits 0-6
    PLAYER_FIELD_BYTE405,
    PLAYER_FIELD_BYTE406,
    PLAYER_FIELD_WORD408_0,         // 408 bits 0-4
    PLAYER_FIELD_WORD408_5,         // 408 bits 5-9
    PLAYER_FIELD_LEAGUE_RANK,       // 416
    PLAYER_FIELD_POSITION_RANK,     // 418
    PLAYER_FIELD_WORD424,           // 424 bits 0-8
    PLAYER_FIELD_WORD426_0,         // 426 bits 0-8
    PLAYER_FIELD_WORD426_9,         // 426 bits 9-13
    PLAYER_FIELD_WORD428,           // 428 bits 0-4
    PLAYER_FIELD_FLAG432_3,         // 432 bit 3 (read only)
    PLAYER_FIELD_FLAG432_4,         // 432 bit 4
    PLAYER_FIELD_COUNT,
};

enum : uint32_t {
    PLAYER_FLAG_CREATED = 1u << 0,
    PLAYER_FLAG_IN_USE = 1u << 2,
    PLAYER_FLAG_TEAM_SLOT = 1u << 7,
    PLAYER_FLAG_RELEASE_9 = 1u << 9,
    PLAYER_SEASON_SLOTS = 23,
    PLAYER_RATING_COUNT = 50,
    PLAYER_SETTABLE_RATINGS = 34,
    PLAYER_ADJUSTMENTS = 11,
    PLAYER_USER_SLOTS = 8,
    PLAYER_NAME_CHARS = 16,  // a created player's name buffers
};

int32_t PlayerRec_GetField(const PLAYER_RECORD* player, PLAYER_FIELD field);
void PlayerRec_SetField(PLAYER_RECORD* player, PLAYER_FIELD field, int32_t value);
// 1 when the field has a getter / a setter.
int32_t PlayerRec_FieldHasGetter(PLAYER_FIELD field);
int32_t PlayerRec_FieldHasSetter(PLAYER_FIELD field);

// Whole fields.
TEAM_RECORD* PlayerRec_GetTeam(const PLAYER_RECORD* player);
void PlayerRec_SetTeam(PLAYER_RECORD* player, TEAM_RECORD* team);
void PlayerRec_SetExtension(PLAYER_RECORD* player, uint8_t* extension);
void PlayerRec_SetHeight(PLAYER_RECORD* player, float centimetres);
const char16_t* PlayerRec_GetAltName(const PLAYER_RECORD* player);
int32_t PlayerRec_GetSeasonSlot(const PLAYER_RECORD* player, int32_t index);
void PlayerRec_SetSeasonSlot(PLAYER_RECORD* player, int32_t index, int32_t slot);
uint32_t PlayerRec_GetUserSlot(const PLAYER_RECORD* player, int32_t index);
void PlayerRec_SetUserSlot(PLAYER_RECORD* player, int32_t index, uint32_t value);
// Rating ids 0-33; the setter marks the league rating tables for rebuilding.
uint8_t PlayerRec_GetRating(const PLAYER_RECORD* player, int32_t id);
void PlayerRec_SetRating(PLAYER_RECORD* player, int32_t id, uint8_t value);
int32_t PlayerRec_GetAdjustment(const PLAYER_RECORD* player, int32_t index);
void PlayerRec_SetAdjustment(PLAYER_RECORD* player, int32_t index, int32_t value);
void PlayerRec_SetFirstContractValue(PLAYER_RECORD* player, int32_t value);

// The first record of the main table with that head id / player id and its index; none: null
// and the table's count.
PLAYER_RECORD* Roster_FindPlayerByHeadId(uint32_t headId, int32_t* index);
PLAYER_RECORD* Roster_FindPlayerById(uint32_t playerId, int32_t* index);

// A created player's defaults; names' storage, flags, head id, extension and player id stay.
void PlayerRec_Reset(PLAYER_RECORD* player);
// Texts: feet and inches; pounds.
TEXT_HANDLE* PlayerText_FormatHeight(TEXT_HANDLE* out, float centimetres);
TEXT_HANDLE* PlayerText_FormatWeight(TEXT_HANDLE* out, int32_t pounds);
// Feet and inches of a height, as the text shows them.
void PlayerText_HeightToFeet(float centimetres, int32_t* feet, int32_t* inches);

enum : uint32_t {
    PLAYER_TEXT_HEIGHT = 0xD617951Bu,
    PLAYER_TEXT_WEIGHT = 0x28B7A95Bu,
    PLAYER_TEXT_DEFAULT_FIRST_NAME = 0x4E1C0A27u,
    PLAYER_TEXT_DEFAULT_LAST_NAME = 0x4E1C0A29u,
};

// The four 5-bit dunk package entries of the word at 144 (0..3; 0 outside).
int32_t RosterPlayer_GetDunkPackageEntry(const PLAYER_RECORD* player, int32_t entry);
// The code of the player's i-th hot or cold shooting zone (0..3; 0 none, 1..13 hot, 14..26 cold):
// the same four 5-bit entries.
int32_t RosterPlayer_GetHotZone(const PLAYER_RECORD* player, int32_t i);
// Bit 0 of the word at 410.
int32_t RosterPlayer_IsFlagged(const PLAYER_RECORD* player);
