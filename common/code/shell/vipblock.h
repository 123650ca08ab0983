// The VIP block a user profile carries: how that user plays, kept game after game by the gameplay
// side and saved with the profile byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/calendar.h"

enum : int32_t {
    VIP_BLOCK_SIZE = 33088,
    VIP_COLUMNS = 19,
    VIP_PLAYER_HIGHS = 9,
    VIP_TEAM_HIGHS = 12,
    VIP_USED_TEAMS = 32,
    VIP_PLAYS = 10,
    VIP_ASSIGNMENT_ENTRIES = 70,
    VIP_ASSIGNMENT_RECORDS = 2,
    VIP_RING_OFFSET = 17376,
    VIP_RING_RECORDS = 131,
};

struct VIP_PLAYER_HIGH {
    int16_t value;
    char16_t firstName[16];
    char16_t secondName[17];
    char16_t thirdName[64];
    uint8_t bytes[3];
    uint8_t pad;
    TIME_MS date;
    int32_t ints[2];
};
static_assert(sizeof(VIP_PLAYER_HIGH) == 216);
static_assert(offsetof(VIP_PLAYER_HIGH, secondName) == 34);
static_assert(offsetof(VIP_PLAYER_HIGH, thirdName) == 68);
static_assert(offsetof(VIP_PLAYER_HIGH, bytes) == 196);
static_assert(offsetof(VIP_PLAYER_HIGH, date) == 200);
static_assert(offsetof(VIP_PLAYER_HIGH, ints) == 208);

struct VIP_TEAM_HIGH {
    int16_t value;
    char16_t firstName[16];
    char16_t secondName[19];
    TIME_MS date;
    int32_t ints[2];
};
static_assert(sizeof(VIP_TEAM_HIGH) == 88);
static_assert(offsetof(VIP_TEAM_HIGH, secondName) == 34);
static_assert(offsetof(VIP_TEAM_HIGH, date) == 72);
static_assert(offsetof(VIP_TEAM_HIGH, ints) == 80);

struct VIP_COUNTED {  // a used team or a play: {hash or id, count, 3 spare bytes}
    uint32_t key;
    uint8_t count;
    uint8_t spare[3];
};
static_assert(sizeof(VIP_COUNTED) == 8);

struct VIP_ASSIGNMENT_RECORD {
    char16_t text[64];
    uint8_t bytes[5];
    uint8_t pad;
    char16_t texts[3][64];
    uint8_t pad2[2];
    int32_t ints[3];
};
static_assert(sizeof(VIP_ASSIGNMENT_RECORD) == 532);
static_assert(offsetof(VIP_ASSIGNMENT_RECORD, texts) == 134);
static_assert(offsetof(VIP_ASSIGNMENT_RECORD, ints) == 520);

struct VIP_BLOCK {
    int32_t size;  // VIP_BLOCK_SIZE, written by the profile defaults
    char16_t name[16];
    uint8_t gameplay[27996];  // the gameplay side's records (with the shot ring at VIP_RING_OFFSET)
    int32_t gamesWon;
    int32_t gamesNotWon;
    float columns[VIP_COLUMNS];
    uint8_t pad0[4];
    VIP_PLAYER_HIGH playerHighs[VIP_PLAYER_HIGHS];
    VIP_TEAM_HIGH teamHighs[VIP_TEAM_HIGHS];
    VIP_COUNTED usedTeams[VIP_USED_TEAMS];
    VIP_COUNTED playsA[VIP_PLAYS];
    VIP_COUNTED playsB[VIP_PLAYS];
    uint8_t pad1[28];
    float shotTotals[4];  // two attempt totals, each followed by its success total
    char16_t assignmentText[64];
    int32_t assignmentInts[2];
    uint32_t assignmentFlags;  // bit 0, bit 1
    int32_t assignmentMore[4];
    uint32_t assignmentCount;  // low byte, at most VIP_ASSIGNMENT_ENTRIES
    uint32_t assignmentEntries[VIP_ASSIGNMENT_ENTRIES];  // bit 0 flag, bits 1-8 signed, bits 9-15
    VIP_ASSIGNMENT_RECORD assignmentRecords[VIP_ASSIGNMENT_RECORDS];
    uint8_t pad2[4];
};
static_assert(sizeof(VIP_BLOCK) == VIP_BLOCK_SIZE);
static_assert(offsetof(VIP_BLOCK, gamesWon) == 28032);
static_assert(offsetof(VIP_BLOCK, columns) == 28040);
static_assert(offsetof(VIP_BLOCK, playerHighs) == 28120);
static_assert(offsetof(VIP_BLOCK, teamHighs) == 30064);
static_assert(offsetof(VIP_BLOCK, usedTeams) == 31120);
static_assert(offsetof(VIP_BLOCK, playsA) == 31376);
static_assert(offsetof(VIP_BLOCK, playsB) == 31456);
static_assert(offsetof(VIP_BLOCK, shotTotals) == 31564);
static_assert(offsetof(VIP_BLOCK, assignmentText) == 31580);
static_assert(offsetof(VIP_BLOCK, assignmentInts) == 31708);
static_assert(offsetof(VIP_BLOCK, assignmentFlags) == 31716);
static_assert(offsetof(VIP_BLOCK, assignmentMore) == 31720);
static_assert(offsetof(VIP_BLOCK, assignmentCount) == 31736);
static_assert(offsetof(VIP_BLOCK, assignmentEntries) == 31740);
static_assert(offsetof(VIP_BLOCK, assignmentRecords) == 32020);

// The statistics reset: the date of every player and team high cleared.
void Vip_ResetStats(VIP_BLOCK* block);
// The statistics copy: game counts, columns, highs field by field and the later groups.
void Vip_CopyStats(VIP_BLOCK* destination, const VIP_BLOCK* source);
// The whole block group by group (size, name, gameplay records, statistics); padding is left.
void Vip_CopyBlock(VIP_BLOCK* destination, const VIP_BLOCK* source);
