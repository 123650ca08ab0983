// Round-robin season generation: rounds in which every team plays once, each pairing with a home
// and an away side, written into the schedule entries a new league uploads; and the copies of the
// roster's preset season tables.
#pragma once

#include <cstdint>

// One schedule entry of a new league.
struct LEAGUE_SCHEDULE_ENTRY {
    uint32_t word0;   // the caller's; never written here
    uint16_t home;
    uint16_t away;
    uint8_t kind;     // LEAGUE_SCHEDULE_SEASON, or LEAGUE_SCHEDULE_PLAYOFF for a playoff slot
    uint8_t week;
    uint8_t round;
    uint8_t game;
};
static_assert(sizeof(LEAGUE_SCHEDULE_ENTRY) == 12);

enum : uint8_t {
    LEAGUE_SCHEDULE_SEASON = 4,
    LEAGUE_SCHEDULE_PLAYOFF = 5,
};
enum : int32_t { LEAGUE_SCHEDULE_ROUNDS_PER_WEEK = 5 };

// Fills rounds x (n / 2) entries from the n teams (permuted in place; the last round's order on
// return). n must be even and at least 2; other counts write nothing.
void LeagueSchedule_GenerateRoundRobin(LEAGUE_SCHEDULE_ENTRY* entries, uint32_t* teams, int32_t n, int32_t rounds,
                                       int32_t shuffle);
// A random permutation in place from the engine's shared generator.
void LeagueSchedule_ShuffleTeams(uint32_t* teams, int32_t n);
void LeagueSchedule_WriteRound(LEAGUE_SCHEDULE_ENTRY* entries, const uint32_t* teams, int32_t n, int32_t round);
void LeagueSchedule_RotateRight(uint32_t* teams, int32_t n);
void LeagueSchedule_RotateLeft(uint32_t* teams, int32_t n);
void LeagueSchedule_ExchangeEven(uint32_t* teams, int32_t n);
void LeagueSchedule_ExchangeOdd(uint32_t* teams, int32_t n);

// The roster's preset seasons of 82, 58 and 28 games. An entry's teams, or 0 for another length
// or an index outside the table.
struct SCHEDULE_GAME;
const SCHEDULE_GAME* LeagueSchedule_GetPresetEntry(int32_t length, int32_t index);
// Copies the first `length` entries of that length's table (week and round 0-based); nothing for
// another length. The number of entries written.
int32_t LeagueSchedule_CopyPreset(LEAGUE_SCHEDULE_ENTRY* entries, int32_t length);
