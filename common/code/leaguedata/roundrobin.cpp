/*
 * Builds the schedule entries of a new league's season, either by generating a round robin or by
 * copying a preset table. The generator keeps one array of teams, permutes it before each later
 * round and pairs it from the outside in, so a round depends on the order the previous one left
 * behind. Every second cycle replays the same pairings with home and away swapped. Generated weeks
 * and rounds count from 1, preset ones from 0.
 */
#include "common/code/leaguedata/roundrobin.h"

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"

namespace {

enum : int32_t { kMaxTeams = 64 };

// An odd count would leave the middle team without a game, and kMaxTeams is the size of the
// generator's local copy.
bool ValidCount(int32_t n) { return n >= 2 && n <= kMaxTeams && n % 2 == 0; }

}  // namespace

void LeagueSchedule_ShuffleTeams(uint32_t* teams, int32_t n)
{
    // Slot i swaps with a random slot from i to n - 1, so a team once placed is not moved again.
    for (int32_t i = 0; i + 1 < n; ++i) {
        uint32_t r = static_cast<uint32_t>(Rand_GlobalNext64());
        int32_t j = i + static_cast<int32_t>(r % static_cast<uint32_t>(n - i));
        uint32_t v = teams[i];
        teams[i] = teams[j];
        teams[j] = v;
    }
}

void LeagueSchedule_RotateRight(uint32_t* teams, int32_t n)
{
    if (n < 2) return;
    uint32_t last = teams[n - 1];
    for (int32_t i = n - 1; i > 0; --i) teams[i] = teams[i - 1];
    teams[0] = last;
}

void LeagueSchedule_RotateLeft(uint32_t* teams, int32_t n)
{
    if (n < 2) return;
    uint32_t first = teams[0];
    for (int32_t i = 0; i + 1 < n; ++i) teams[i] = teams[i + 1];
    teams[n - 1] = first;
}

// Used after a right rotation, when the cycle's first team is in slot 1: it goes to the end and
// the others close up, D A B C becoming C D B A.
void LeagueSchedule_ExchangeEven(uint32_t* teams, int32_t n)
{
    if (n < 2) return;
    uint32_t v = teams[n - 1];
    teams[n - 1] = teams[1];
    teams[1] = teams[0];
    teams[0] = v;
}

// The mirror image for the left rotation: C B A D becomes A B D C.
void LeagueSchedule_ExchangeOdd(uint32_t* teams, int32_t n)
{
    if (n < 2) return;
    uint32_t v = teams[n - 1];
    teams[n - 1] = teams[0];
    teams[0] = teams[n - 2];
    teams[n - 2] = v;
}

void LeagueSchedule_WriteRound(LEAGUE_SCHEDULE_ENTRY* entries, const uint32_t* teams, int32_t n, int32_t round)
{
    const int32_t half = n / 2;
    for (int32_t g = 0; g < half; ++g) {
        // With 30 teams, round 7 and g 2 give entry 7 * 15 + 2 = 107, stored as week 2, round 8,
        // game 3.
        LEAGUE_SCHEDULE_ENTRY* e = &entries[round * half + g];
        e->home = static_cast<uint16_t>(teams[g]);
        e->away = static_cast<uint16_t>(teams[n - 1 - g]);
        e->kind = LEAGUE_SCHEDULE_SEASON;
        e->week = static_cast<uint8_t>(round / LEAGUE_SCHEDULE_ROUNDS_PER_WEEK + 1);
        e->round = static_cast<uint8_t>(round + 1);
        e->game = static_cast<uint8_t>(g + 1);
    }
}

void LeagueSchedule_GenerateRoundRobin(LEAGUE_SCHEDULE_ENTRY* entries, uint32_t* teams, int32_t n, int32_t rounds,
                                       int32_t shuffle)
{
    if (entries == nullptr || teams == nullptr || !ValidCount(n)) return;
    if (shuffle != 0) LeagueSchedule_ShuffleTeams(teams, n);
    uint32_t original[kMaxTeams];
    for (int32_t j = 0; j < n; ++j) original[j] = teams[j];
    // Teams A B C D play A-D B-C, then C-A D-B, then A-B C-D; the next cycle plays D-A C-B, A-C
    // B-D, B-A D-C.
    for (int32_t i = 0; i < rounds; ++i) {
        const int32_t cycle = i / (n - 1);
        const int32_t k = i % (n - 1);
        if (cycle % 2 == 0) {
            if (k == 0) {
                for (int32_t j = 0; j < n; ++j) teams[j] = original[j];
            } else {
                LeagueSchedule_RotateRight(teams, n);
                if (i % 2 != 0) LeagueSchedule_ExchangeEven(teams, n);
            }
        } else {
            if (k == 0) {
                for (int32_t j = 0; j < n; ++j) teams[j] = original[n - 1 - j];
            } else {
                LeagueSchedule_RotateLeft(teams, n);
                // Since n - 1 is odd, an even i in this cycle is an odd k, so both branches
                // exchange on the same rounds of their cycle.
                if (i % 2 == 0) LeagueSchedule_ExchangeOdd(teams, n);
            }
        }
        LeagueSchedule_WriteRound(entries, teams, n, i);
    }
}

const SCHEDULE_GAME* LeagueSchedule_GetPresetEntry(int32_t length, int32_t index)
{
    if (index < 0) return nullptr;
    switch (length) {
        case 82: return index < Roster_GetSchedule0Count() ? Roster_GetSchedule0(index) : nullptr;
        case 58: return index < Roster_GetSchedule1Count() ? Roster_GetSchedule1(index) : nullptr;
        case 28: return index < Roster_GetSchedule2Count() ? Roster_GetSchedule2(index) : nullptr;
        default: return nullptr;
    }
}

int32_t LeagueSchedule_CopyPreset(LEAGUE_SCHEDULE_ENTRY* entries, int32_t length)
{
    if (entries == nullptr) return 0;
    int32_t written = 0;
    for (int32_t i = 0; i < length; ++i) {
        const SCHEDULE_GAME* preset = LeagueSchedule_GetPresetEntry(length, i);
        // A table shorter than length ends the copy early.
        if (preset == nullptr) break;
        LEAGUE_SCHEDULE_ENTRY* e = &entries[i];
        e->home = static_cast<uint16_t>(preset->home);
        e->away = static_cast<uint16_t>(preset->away);
        e->kind = LEAGUE_SCHEDULE_SEASON;
        // Index 7 gives week 1, round 2.
        e->week = static_cast<uint8_t>(i / LEAGUE_SCHEDULE_ROUNDS_PER_WEEK);
        e->round = static_cast<uint8_t>(i % LEAGUE_SCHEDULE_ROUNDS_PER_WEEK);
        ++written;
    }
    return written;
}
