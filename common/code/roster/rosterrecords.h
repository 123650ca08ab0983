// Records of the roster image. They are stored in roster.iff and in save data exactly as they lie
// in memory, so every size and offset here is a file format. Pointer fields hold self-relative
// offsets while stored and addresses once the image is relocated.
#pragma once

#include <cstddef>
#include <cstdint>

struct TEAM_RECORD;
struct COLLEGE_RECORD;
struct STAFF_RECORD;
struct ARENA_RECORD;

// A player. Bit-field words are kept whole; their fields are reached through masks (playerrec.h).
// A game's copy of a player marks its flags word (word32): its side in bits 3-4 (0 home, 1 away),
// and bit 6.
enum : int32_t {
    GAME_PLAYER_SIDE_MASK = 0x18,
    GAME_PLAYER_SIDE_SHIFT = 3,
    GAME_PLAYER_GAME_COPY = 0x40,
};

struct PLAYER_RECORD {
    char16_t* lastName;        // 0
    char16_t* firstName;       // 4
    uint16_t flags;            // 8: bit 0 created, 2 in use, 7 created-team slot, 9 cleared on release
    uint16_t headId;           // 10
    COLLEGE_RECORD* college;   // 12
    TEAM_RECORD* team;         // 16
    uint8_t* extension;        // 20: table 18 record
    void* gameRecord;          // 24: only while a game exists
    uint16_t word28;           // 28: morale in bits 0-6
    uint8_t byte30;            // 30: signature style
    uint8_t byte31;            // 31: last month's morale in bits 0-6 (franchise)
    uint32_t word32;           // 32
    float weight;              // 36: pounds
    float height;              // 40: centimetres
    uint32_t word44;           // 44
    uint16_t word48;           // 48: minutes 0-6, jersey 7-13
    uint16_t bioId;            // 50: the player's biography in the "playerbio" table
    uint32_t word52;           // 52
    uint32_t word56;           // 56: birth day 0-4, year 5-16
    uint16_t injuryDays;       // 60
    int16_t seasonSlots[23];   // 62..107: indices into table 14, -1 none
    uint8_t injuryType;        // 108
    uint8_t position;          // 109
    uint8_t position2;         // 110
    uint8_t flags111;          // 111
    uint32_t word112;          // 112
    uint8_t byte116;           // 116
    uint8_t byte117;           // 117
    uint16_t injuryLength;     // 118: the days the injury had when it was set
    uint32_t word120;          // 120
    uint32_t word124;          // 124
    uint32_t word128;          // 128
    uint32_t word132;          // 132
    uint32_t word136;          // 136
    uint8_t byte140;           // 140
    uint8_t byte141;           // 141
    uint16_t lastInjuryDays;   // 142
    uint32_t word144;          // 144
    uint16_t word148;          // 148
    uint16_t word150;          // 150
    uint8_t bytes152[4];       // 152..155
    uint8_t small156[21];      // 156..176
    uint8_t bytes177[3];       // 177..179: overall rating and its previous value (motivation), post style
    uint32_t word180;          // 180
    uint16_t word184;          // 184
    uint8_t bytes186[4];       // 186..189: highs (playerhighs.h)
    uint16_t returnDay;        // 190: days since 1 January 2000 on which the latest injury healed
    uint32_t word192;          // 192
    uint32_t word196;          // 196
    uint16_t word200;          // 200
    uint8_t arrays202[130];    // 202..331: byte arrays of 50, 50 and 30
    uint16_t playerId;         // 332
    uint8_t byte334;           // 334: the career minutes high (playerhighs.h)
    uint8_t byte335;           // 335: the season minutes high
    uint32_t word336;          // 336
    int32_t contract[7];       // 340..367
    uint32_t userSlots[8];     // 368..399
    uint32_t word400;          // 400
    uint8_t bytes404[3];       // 404..406
    uint8_t lastInjuryType;    // 407
    uint16_t word408;          // 408
    uint16_t word410;          // 410
    char16_t* altName;         // 412
    uint16_t leagueRank;       // 416
    uint16_t positionRank;     // 418
    uint32_t word420;          // 420: not copied by transfers
    uint16_t word424;          // 424
    uint16_t word426;          // 426
    uint32_t word428;          // 428
    uint32_t word432;          // 432
    uint8_t ratings[50];       // 436..485
    int8_t adjustments[11];    // 486..496
    uint8_t spare497[3];
};
static_assert(sizeof(PLAYER_RECORD) == 500);
static_assert(offsetof(PLAYER_RECORD, flags) == 8);
static_assert(offsetof(PLAYER_RECORD, college) == 12);
static_assert(offsetof(PLAYER_RECORD, extension) == 20);
static_assert(offsetof(PLAYER_RECORD, weight) == 36);
static_assert(offsetof(PLAYER_RECORD, seasonSlots) == 62);
static_assert(offsetof(PLAYER_RECORD, injuryType) == 108);
static_assert(offsetof(PLAYER_RECORD, word112) == 112);
static_assert(offsetof(PLAYER_RECORD, small156) == 156);
static_assert(offsetof(PLAYER_RECORD, bytes177) == 177 && offsetof(PLAYER_RECORD, bytes186) == 186);
static_assert(offsetof(PLAYER_RECORD, byte334) == 334 && offsetof(PLAYER_RECORD, byte30) == 30);
static_assert(offsetof(PLAYER_RECORD, word192) == 192);
static_assert(offsetof(PLAYER_RECORD, arrays202) == 202);
static_assert(offsetof(PLAYER_RECORD, playerId) == 332);
static_assert(offsetof(PLAYER_RECORD, contract) == 340);
static_assert(offsetof(PLAYER_RECORD, userSlots) == 368);
static_assert(offsetof(PLAYER_RECORD, altName) == 412);
static_assert(offsetof(PLAYER_RECORD, word432) == 432);
static_assert(offsetof(PLAYER_RECORD, ratings) == 436);
static_assert(offsetof(PLAYER_RECORD, adjustments) == 486);

enum : uint32_t {
    TEAM_PLAYER_SLOTS = 18,
    TEAM_STAFF_SLOTS = 9,
    TEAM_LINEUP_GROUPS = 7,
    TEAM_LINEUP_GROUP_SIZE = 5,
    TEAM_KIND_CREATED = 3,
    TEAM_STATE_UNLISTED = 7,
};

struct TEAM_RECORD {
    PLAYER_RECORD* players[TEAM_PLAYER_SLOTS];   // 0
    PLAYER_RECORD* players2[TEAM_PLAYER_SLOTS];  // 72
    char16_t* name1;                             // 144
    char16_t* name2;                             // 148
    uint32_t name1Text;                          // 152
    uint32_t name2Text;                          // 156
    ARENA_RECORD* arena;                         // 160
    uint16_t teamId;                             // 164
    uint16_t leagueIndex;                        // 166
    uint8_t byte168;                             // 168
    uint8_t playerCount;                         // 169
    uint8_t assignmentMark;                      // 170
    uint8_t byte171;                             // 171
    uint16_t word172;                            // 172
    uint8_t bytes174[6];                         // 174..179
    uint8_t colour[3];                           // 180..182
    uint8_t bytes183[3];                         // 183..185
    uint8_t spare186[2];
    int32_t contractSum;                         // 188
    uint32_t kind;                               // 192
    void* rivals[3];                              // 196..207: rival teams (TEAM_RECORD)
    char16_t* name3;                             // 208
    char16_t* name4;                             // 212
    char16_t* name5;                             // 216
    uint32_t name3Text;                          // 220
    uint32_t texts224[2];                        // 224, 228
    uint8_t state;                               // 232
    uint8_t spare233[3];
    float float236;                              // 236
    uint8_t bytes240[2];                         // 240, 241
    uint8_t spare242[2];
    float floats244[2];                          // 244, 248
    float float252;                              // 252
    uint8_t bytes256[12];                        // 256..267
    STAFF_RECORD* staff[TEAM_STAFF_SLOTS];       // 268
    uint8_t bytes304[8];                         // 304..311
    PLAYER_RECORD* lineup[TEAM_LINEUP_GROUPS][TEAM_LINEUP_GROUP_SIZE];  // 312
    uint16_t seasonCounters[19];                 // 452
    uint8_t seasonBytes[18];                     // 490
    uint16_t lastSeasonCounters[17];             // 508
    uint8_t bytes542[2];                         // 542, 543
    float float544;                              // 544
    uint32_t words548[2];                        // 548, 552
    uint8_t byte556;                             // 556
    uint8_t spare557[3];
    float float560;                              // 560
    uint16_t teamNumber;                         // 564
    uint8_t spare566[2];
    char16_t* name6;                             // 568
};
static_assert(sizeof(TEAM_RECORD) == 572);
static_assert(offsetof(TEAM_RECORD, players2) == 72);
static_assert(offsetof(TEAM_RECORD, name1) == 144);
static_assert(offsetof(TEAM_RECORD, arena) == 160);
static_assert(offsetof(TEAM_RECORD, teamId) == 164);
static_assert(offsetof(TEAM_RECORD, playerCount) == 169);
static_assert(offsetof(TEAM_RECORD, contractSum) == 188);
static_assert(offsetof(TEAM_RECORD, kind) == 192);
static_assert(offsetof(TEAM_RECORD, rivals) == 196);
static_assert(offsetof(TEAM_RECORD, name3) == 208);
static_assert(offsetof(TEAM_RECORD, name3Text) == 220);
static_assert(offsetof(TEAM_RECORD, state) == 232);
static_assert(offsetof(TEAM_RECORD, float236) == 236);
static_assert(offsetof(TEAM_RECORD, staff) == 268);
static_assert(offsetof(TEAM_RECORD, lineup) == 312);
static_assert(offsetof(TEAM_RECORD, seasonCounters) == 452);
static_assert(offsetof(TEAM_RECORD, seasonBytes) == 490);
static_assert(offsetof(TEAM_RECORD, lastSeasonCounters) == 508);
static_assert(offsetof(TEAM_RECORD, float544) == 544);
static_assert(offsetof(TEAM_RECORD, teamNumber) == 564);
static_assert(offsetof(TEAM_RECORD, name6) == 568);

struct STAFF_RECORD {
    char16_t* firstName;   // 0
    char16_t* lastName;    // 4
    uint16_t word8;        // 8
    uint16_t teamId;       // 10: 0xFFFF none
    uint16_t word12;       // 12
    uint16_t word14;       // 14
    uint8_t role;          // 16: 0 head coach
    uint8_t bytes17[3];    // 17..19
    uint16_t word20;       // 20
    uint16_t spare22;
    uint32_t word24;       // 24
    uint8_t bytes28[7];    // 28..34
    uint8_t spare35;
    float floats36[5];     // 36..55
    uint8_t bytes56[6];    // 56..61
    uint8_t spare62[2];
    uint32_t word64;       // 64
};
static_assert(sizeof(STAFF_RECORD) == 68);
static_assert(offsetof(STAFF_RECORD, teamId) == 10);
static_assert(offsetof(STAFF_RECORD, role) == 16);
static_assert(offsetof(STAFF_RECORD, floats36) == 36);
static_assert(offsetof(STAFF_RECORD, bytes56) == 56);
static_assert(offsetof(STAFF_RECORD, word64) == 64);

struct UNIFORM_RECORD {
    uint16_t teamNumber;   // 0
    uint8_t away;          // 2: 0 home, 1 away
    uint8_t locked;        // 3: 0 available
    uint8_t spare4[4];
    char16_t* strings[2];  // 8, 12
    uint8_t spare16[4];
};
static_assert(sizeof(UNIFORM_RECORD) == 20);
static_assert(offsetof(UNIFORM_RECORD, strings) == 8);

struct COLLEGE_RECORD {
    char16_t* name;        // 0
    uint8_t spare4[12];
    uint16_t collegeId;    // 16
    uint8_t spare18[2];
};
static_assert(sizeof(COLLEGE_RECORD) == 20);
static_assert(offsetof(COLLEGE_RECORD, collegeId) == 16);

enum : uint32_t { ARENA_STRING_COUNT = 7 };

struct ARENA_RECORD {
    char16_t* strings[ARENA_STRING_COUNT];  // 0..27: string 0 is the name
    uint8_t byte28;
    uint8_t kind;          // 29: 3, 4 and 5 are outdoor courts
    uint8_t spare30[1];
    uint8_t ambienceTrack; // 31: the outdoor ambience's own track of the arena, 0xFF none
    uint8_t spare32[4];
    uint16_t arenaId;      // 36
    uint8_t spare38[2];
    uint32_t rimReaction;  // 40: non-zero, the baskets' rims give under a hanging player
    uint8_t spare44[8];
    uint32_t nameText;     // 52: static text id, 0 = the string at 0
    uint8_t spare56[4];
};
static_assert(sizeof(ARENA_RECORD) == 60);
static_assert(offsetof(ARENA_RECORD, kind) == 29);
static_assert(offsetof(ARENA_RECORD, ambienceTrack) == 31);
static_assert(offsetof(ARENA_RECORD, arenaId) == 36);
static_assert(offsetof(ARENA_RECORD, rimReaction) == 40);
static_assert(offsetof(ARENA_RECORD, nameText) == 52);

struct NAME_ENTRY {
    char16_t* name;
    uint32_t word4;
};
static_assert(sizeof(NAME_ENTRY) == 8);

// Table 13.
struct ROSTER_GROUP {
    char16_t* name;
    void* ref4;
    uint32_t word8;
    uint32_t nameText;  // 12
};
static_assert(sizeof(ROSTER_GROUP) == 16);

// Table 14: the words at 0 and 4 are references.
struct SEASON_STAT_RECORD {
    void* refs[2];
    uint8_t values[28];
};
static_assert(sizeof(SEASON_STAT_RECORD) == 36);

enum : uint32_t { ASSIGNMENT_PLAYERS = 12 };

struct ROSTER_ASSIGNMENT {
    TEAM_RECORD* team;
    PLAYER_RECORD* players[ASSIGNMENT_PLAYERS];
};
static_assert(sizeof(ROSTER_ASSIGNMENT) == 52);

enum : uint32_t { ROSTER_POOL_CAPACITY = 1000 };

// Table 4; only block 0 is used.
struct ROSTER_POOL_BLOCK {
    int32_t count;
    PLAYER_RECORD* players[ROSTER_POOL_CAPACITY];
};
static_assert(sizeof(ROSTER_POOL_BLOCK) == 4004);

enum : uint32_t {
    PLAYER_EXTENSION_SIZE = 88,
    GRADE_THRESHOLD_SIZE = 23,
    SIGNATURE_SIZE = 16,
};

enum : uint32_t {
    SCHEDULE_PERIODS = 5,
    SCHEDULE_NO_TEAM = 32767,
    SCHEDULE_FLAG_PLAYED = 1,
};

// One scheduled game; the date is a PACKED_DATE.
struct SCHEDULE_GAME {
    uint32_t date;
    int16_t home;   // league index, 32767 none
    int16_t away;
    uint8_t homePoints[SCHEDULE_PERIODS];  // periods 1-4, then all overtime
    uint8_t awayPoints[SCHEDULE_PERIODS];
    uint8_t spare18[2];
    uint32_t flags;
};
static_assert(sizeof(SCHEDULE_GAME) == 24);
static_assert(offsetof(SCHEDULE_GAME, homePoints) == 8);
static_assert(offsetof(SCHEDULE_GAME, awayPoints) == 13);
static_assert(offsetof(SCHEDULE_GAME, flags) == 20);
