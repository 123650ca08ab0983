// The VIP block a user profile carries: how that user plays (the tendency regions the gameplay's
// recorder writes and its playback reads) and the results of his side (the statistics block),
// kept game after game and saved with the profile byte for byte. Little-endian; a packed point is
// two signed bytes (x, z) in whole feet relative to the basket the offence attacks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/calendar.h"

enum : int32_t {
    VIP_BLOCK_SIZE = 33088,  // also the format marker of a bound block
    VIP_STATS_OFFSET = 28032,
    VIP_STATS_SIZE = 5056,
    VIP_COLUMNS = 19,
    VIP_PLAYER_RECORDS = 9,
    VIP_TEAM_RECORDS = 12,
    VIP_CHOSEN_TEAMS = 32,
    VIP_CALLS = 10,
    VIP_SUMMARY_SHOTS = 70,
    VIP_STYLE_CLASSES = 7,
    VIP_SCORE_BANDS = 3,
    VIP_TIME_BANDS = 3,
    VIP_POSSESSIONS = 80,
    VIP_ADVANCES = 20,
    VIP_PASSES = 50,
    VIP_SHOTS = 130,
    VIP_DRIVES = 75,
    VIP_POSTS = 45,
    VIP_MODE_RECORDING = 1,
    VIP_MODE_PLAYBACK = 2,
};

// ---- Tendency entries (bit fields by masks; see the accessors of the gameplay's VIP module) ----

// One action of a possession: start and end seconds left, receivers and type, style class, best
// and worst shot chance, flags (16 bits), packed start point.
struct VIP_ACTION {
    uint8_t startSeconds;  // bits 0-5; 0: the slot is free
    uint8_t endSeconds;    // bits 0-5
    uint8_t typeBits;      // bits 0-2 receivers, 3-6 type (1 drive, 2 post-up, 3 isolation, 4 hold, 0 shot)
    uint8_t styleClass;    // bits 0-3
    uint8_t bestChance;    // percent, bits 0-6
    uint8_t worstChance;
    uint8_t flags[2];      // bits 0-9
    int8_t point[2];
};
static_assert(sizeof(VIP_ACTION) == 10);

struct VIP_POSSESSION {
    uint32_t bits;       // 0-2 time bands passed, 3-8 start margin (6-bit), 9-10 score band
    uint32_t passes[3];  // byte b: time band b (255 not entered): ordinary, into the zone, alternate
    uint32_t calls;      // byte b: the team-play call made in time band b
    VIP_ACTION actions[4];
};
static_assert(sizeof(VIP_POSSESSION) == 60);

struct VIP_ADVANCE {
    int8_t start[2];
    int8_t end[2];
    uint32_t bits;  // 0-2 position id, 3 control bit 0x4 seen, 4 inbound within 1 s of the start
};
static_assert(sizeof(VIP_ADVANCE) == 8);

struct VIP_PASS {
    int8_t target[2];
    int8_t passer[2];
    uint32_t bits;    // 0-3 receiver class, 4-7 passer class, 8-11 hold s, 12-13 band, 14-18 flags, 19-25 openness
    uint32_t values;  // 0-6 value %, 7-13 receiver shot chance %, 14-16 receivers
};
static_assert(sizeof(VIP_PASS) == 12);

struct VIP_SHOT {
    int8_t point[2];
    uint8_t value;      // shot value in percent
    uint8_t receivers;  // bits 0-2
    uint16_t flags;     // bits 0-9 flags, 10-15 seconds left (valid when 1 or more)
    uint8_t styleClass;  // bits 0-3
    uint8_t type;        // bits 0-4 shot type, 5-6 action
    uint8_t grade;       // bits 0-2
    uint8_t spare;
};
static_assert(sizeof(VIP_SHOT) == 10);
static_assert(offsetof(VIP_SHOT, flags) == 4);

struct VIP_DRIVE {
    uint32_t a;  // 0-3 class, 4-8 edge, 9-12 feet start, 13-16 feet end, 17-24 best %, 25-30 seconds left
    uint32_t b;  // 0-5 end seconds, 14-16 receivers, 17-20 moves, 21-24 since the catch, 25 facing
    int8_t start[2];
    uint8_t spare[2];
};
static_assert(sizeof(VIP_DRIVE) == 12);

struct VIP_POST {
    int8_t point[2];
    uint8_t spare[2];
    uint32_t bits;  // 0-3 class, 4-8 edge, 9-13 duration, 14-19 seconds left, 20-22 receivers, 23-24 passes
};
static_assert(sizeof(VIP_POST) == 8);

// A ring: the index of the entry written next (0 to N-1), then the entries.
template <typename T, int32_t N>
struct VIP_RING {
    int32_t next;
    T entries[N];
    static constexpr int32_t kSize = N;
};
typedef VIP_RING<VIP_POSSESSION, VIP_POSSESSIONS> VIP_POSSESSION_LOG;
typedef VIP_RING<VIP_ADVANCE, VIP_ADVANCES> VIP_ADVANCE_RING;
typedef VIP_RING<VIP_PASS, VIP_PASSES> VIP_PASS_RING;
typedef VIP_RING<VIP_SHOT, VIP_SHOTS> VIP_SHOT_RING;
typedef VIP_RING<VIP_DRIVE, VIP_DRIVES> VIP_DRIVE_RING;
typedef VIP_RING<VIP_POST, VIP_POSTS> VIP_POST_RING;
static_assert(sizeof(VIP_POSSESSION_LOG) == 4804);
static_assert(sizeof(VIP_ADVANCE_RING) == 164);
static_assert(sizeof(VIP_PASS_RING) == 604);
static_assert(sizeof(VIP_SHOT_RING) == 1304);
static_assert(sizeof(VIP_DRIVE_RING) == 904);
static_assert(sizeof(VIP_POST_RING) == 364);

// 64 rows (defender coverage mask) of 8 byte counters (move kind), then a count and an average.
// In the catch tables only row 0 counts, and byte 512 + row holds its average distance in feet.
struct VIP_MOVE_TABLE {
    uint8_t counts[64][8];
    int32_t count;
    float average;
};
static_assert(sizeof(VIP_MOVE_TABLE) == 520);

struct VIP_PRESSURE_CELL {
    float seconds;
    int32_t count;
};

struct VIP_CATCH_CELL {
    int32_t count;
    int32_t inZone;
    int32_t inTrap;
};

struct VIP_CHANCE_COUNTS {
    uint8_t low[2];   // hang points, releases from kinds 0x10/0x11: chance below 0.5
    uint8_t high[2];  // the same with 0.5 or more
    float average;    // running average of the chance over high[0]'s events
};
static_assert(sizeof(VIP_CHANCE_COUNTS) == 8);

// ---- The statistics block ----

struct VIP_TEAM_RECORD {
    uint16_t value;
    char16_t opponentNumber[16];
    char16_t opponentName[16];
    int16_t opponentTeam;
    uint8_t spare[4];
    TIME_MS date;
    int32_t difficulty;
    int32_t quarterLength;
};
static_assert(sizeof(VIP_TEAM_RECORD) == 88);
static_assert(offsetof(VIP_TEAM_RECORD, opponentName) == 34);
static_assert(offsetof(VIP_TEAM_RECORD, date) == 72);
static_assert(offsetof(VIP_TEAM_RECORD, difficulty) == 80);

struct VIP_PLAYER_RECORD {
    uint16_t value;
    char16_t opponentNumber[16];
    char16_t opponentName[16];
    int16_t opponentTeam;
    char16_t playerName[64];
    uint8_t rosterBits;  // bits 7-13 of the roster player's word at 48
    uint8_t rosterByte109;
    int16_t playerId;
    TIME_MS date;
    int32_t difficulty;
    int32_t quarterLength;
};
static_assert(sizeof(VIP_PLAYER_RECORD) == 216);
static_assert(offsetof(VIP_PLAYER_RECORD, playerName) == 68);
static_assert(offsetof(VIP_PLAYER_RECORD, rosterBits) == 196);
static_assert(offsetof(VIP_PLAYER_RECORD, date) == 200);
static_assert(offsetof(VIP_PLAYER_RECORD, difficulty) == 208);

struct VIP_COUNT_ENTRY {  // a chosen team (name hash) or a call id; lists stay sorted by count
    uint32_t id;          // 0: free
    uint8_t count;
    uint8_t spare[3];
};
static_assert(sizeof(VIP_COUNT_ENTRY) == 8);

struct VIP_SIDE_SUMMARY {
    char16_t teamName[64];
    uint8_t points[5];  // periods 1-5, at most 255
    uint8_t spare;
    char16_t leaderNames[3][64];  // top scorer, top rebounder, third leader
    uint8_t spare2[2];
    int32_t leaderValues[3];
};
static_assert(sizeof(VIP_SIDE_SUMMARY) == 532);
static_assert(offsetof(VIP_SIDE_SUMMARY, leaderNames) == 134);
static_assert(offsetof(VIP_SIDE_SUMMARY, leaderValues) == 520);

struct VIP_GAME_SUMMARY {
    char16_t opponentProfile[64];
    int32_t quarterLength;
    int32_t difficulty;
    uint32_t flags;  // bit 0 ended in regulation, bit 1 this side was at home
    int32_t teamValues[4];
    uint32_t shotCount;  // low byte, at most 70
    uint32_t shots[VIP_SUMMARY_SHOTS];  // bit 0 made, bits 1-8 x feet (signed), bits 9-15 z feet
    VIP_SIDE_SUMMARY sides[2];  // home, away
};
static_assert(sizeof(VIP_GAME_SUMMARY) == 1504);
static_assert(offsetof(VIP_GAME_SUMMARY, shots) == 160);
static_assert(offsetof(VIP_GAME_SUMMARY, sides) == 440);

struct VIP_STATS {
    int32_t gamesWon;
    int32_t gamesLost;
    // [0] average period length (s), [1] average difficulty, [2..18] the team counters by index
    float columns[VIP_COLUMNS];
    uint8_t spare0[4];
    VIP_PLAYER_RECORD playerRecords[VIP_PLAYER_RECORDS];
    VIP_TEAM_RECORD teamRecords[VIP_TEAM_RECORDS];
    VIP_COUNT_ENTRY chosenTeams[VIP_CHOSEN_TEAMS];
    VIP_COUNT_ENTRY callsA[VIP_CALLS];  // defence calls
    VIP_COUNT_ENTRY callsB[VIP_CALLS];  // play calls
    uint8_t dribbleMoves[5];
    uint8_t handling[4];
    uint8_t spare1;
    int16_t events[4];
    uint8_t spare2[2];
    float floats[6];  // F0-F5
    VIP_GAME_SUMMARY summary;
    uint8_t spare3[4];
};
static_assert(sizeof(VIP_STATS) == VIP_STATS_SIZE);
static_assert(offsetof(VIP_STATS, columns) == 8);
static_assert(offsetof(VIP_STATS, playerRecords) == 88);
static_assert(offsetof(VIP_STATS, teamRecords) == 2032);
static_assert(offsetof(VIP_STATS, chosenTeams) == 3088);
static_assert(offsetof(VIP_STATS, callsA) == 3344);
static_assert(offsetof(VIP_STATS, callsB) == 3424);
static_assert(offsetof(VIP_STATS, dribbleMoves) == 3504);
static_assert(offsetof(VIP_STATS, handling) == 3509);
static_assert(offsetof(VIP_STATS, events) == 3514);
static_assert(offsetof(VIP_STATS, floats) == 3524);
static_assert(offsetof(VIP_STATS, summary) == 3548);

// ---- The whole block ----

struct VIP_BLOCK {
    int32_t size;  // the format marker: VIP_BLOCK_SIZE
    char16_t name[16];
    int32_t mode;  // 1 recording, 2 playback
    uint8_t flightSwitches[2];  // [1] control switches while the ball flies; [0] halves with it
    uint8_t spare0[2];
    float defenceSeconds;      // held-ball front-court defence
    float onManSeconds;        // of those, on the handler or his own man
    float offManSeconds[6];    // by on-court position id
    int32_t lineups[8];        // the statistics' line-up counters
    VIP_PRESSURE_CELL pressure[VIP_SCORE_BANDS][16];
    VIP_CATCH_CELL catches[VIP_SCORE_BANDS][4];
    VIP_POSSESSION_LOG possessions[VIP_SCORE_BANDS];
    VIP_ADVANCE_RING advances[3];  // A: inbounds from the attacking half, B: from the other, C: rebounds
    int32_t reboundCounters[4];    // offensive rebounds, shots after, passes after, a ratio kept as is
    VIP_PASS_RING passes[3];       // ordinary, alternate kind, into the zone (and assists)
    VIP_SHOT_RING shots;
    VIP_DRIVE_RING drives;
    VIP_POST_RING posts;
    VIP_POST_RING isolations;
    uint8_t driveMoves[VIP_STYLE_CLASSES][6];
    uint8_t spare1[2];
    VIP_MOVE_TABLE moveTables[VIP_STYLE_CLASSES];
    VIP_MOVE_TABLE catchTables[VIP_STYLE_CLASSES];
    uint8_t ballHandling[3][12];
    uint8_t spare2[12];
    int32_t transitions[2];  // transitions started, shots in transition
    VIP_CHANCE_COUNTS shotChance[VIP_STYLE_CLASSES];
    uint8_t passShotA[VIP_STYLE_CLASSES][12];  // move kind 0x21
    uint8_t passShotB[VIP_STYLE_CLASSES][12];  // move kind 0x11
    uint8_t holdMoves[VIP_STYLE_CLASSES][4];   // the handling counters by class
    uint8_t screenIsolations[VIP_STYLE_CLASSES][3];
    uint8_t spare3[3];
    int32_t overallBands[4][2];  // finished shots, baskets made
    uint8_t backcourt[3][10];
    uint8_t spare4[10];
    VIP_STATS stats;
};
static_assert(sizeof(VIP_BLOCK) == VIP_BLOCK_SIZE);
static_assert(offsetof(VIP_BLOCK, mode) == 36);
static_assert(offsetof(VIP_BLOCK, flightSwitches) == 40);
static_assert(offsetof(VIP_BLOCK, defenceSeconds) == 44);
static_assert(offsetof(VIP_BLOCK, offManSeconds) == 52);
static_assert(offsetof(VIP_BLOCK, lineups) == 76);
static_assert(offsetof(VIP_BLOCK, pressure) == 108);
static_assert(offsetof(VIP_BLOCK, catches) == 492);
static_assert(offsetof(VIP_BLOCK, possessions) == 636);
static_assert(offsetof(VIP_BLOCK, advances) == 15048);
static_assert(offsetof(VIP_BLOCK, reboundCounters) == 15540);
static_assert(offsetof(VIP_BLOCK, passes) == 15556);
static_assert(offsetof(VIP_BLOCK, shots) == 17368);
static_assert(offsetof(VIP_BLOCK, drives) == 18672);
static_assert(offsetof(VIP_BLOCK, posts) == 19576);
static_assert(offsetof(VIP_BLOCK, isolations) == 19940);
static_assert(offsetof(VIP_BLOCK, driveMoves) == 20304);
static_assert(offsetof(VIP_BLOCK, moveTables) == 20348);
static_assert(offsetof(VIP_BLOCK, catchTables) == 23988);
static_assert(offsetof(VIP_BLOCK, ballHandling) == 27628);
static_assert(offsetof(VIP_BLOCK, transitions) == 27676);
static_assert(offsetof(VIP_BLOCK, shotChance) == 27684);
static_assert(offsetof(VIP_BLOCK, passShotA) == 27740);
static_assert(offsetof(VIP_BLOCK, passShotB) == 27824);
static_assert(offsetof(VIP_BLOCK, holdMoves) == 27908);
static_assert(offsetof(VIP_BLOCK, screenIsolations) == 27936);
static_assert(offsetof(VIP_BLOCK, overallBands) == 27960);
static_assert(offsetof(VIP_BLOCK, backcourt) == 27992);
static_assert(offsetof(VIP_BLOCK, stats) == VIP_STATS_OFFSET);

// The statistics reset: the date of every player and team record cleared.
void Vip_ResetStats(VIP_BLOCK* block);
// The statistics copy: game counts, columns, records field by field and the later groups.
void Vip_CopyStats(VIP_BLOCK* destination, const VIP_BLOCK* source);
// The whole block group by group (marker, name, tendency regions, statistics); padding is left.
void Vip_CopyBlock(VIP_BLOCK* destination, const VIP_BLOCK* source);
