// Writes league downloads (the online client's league entries) from the documented record
// fields: members, keyed settings, and season and playoff games with their results; and the
// sample league that the stand-in online client serves from the game folder.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/code/online/leagueentry.h"

std::unique_ptr<LEAGUE_ENTRY> LeagueWriter_NewEntry(const char16_t* name, uint8_t type, uint8_t status,
                                                   uint8_t statusStep, uint16_t seasonLength);
// Each adder returns the index it wrote, or -1 when the table is full.
int32_t LeagueWriter_AddMember(LEAGUE_ENTRY* entry, uint64_t memberId, int16_t team, uint32_t flags,
                               const char16_t* name);
int32_t LeagueWriter_AddRosterPlayer(LEAGUE_ENTRY* entry, int32_t member, uint16_t player);
int32_t LeagueWriter_AddSetting(LEAGUE_ENTRY* entry, uint16_t key, int32_t value);
// A game record: result 0x10 home win, 0x01 away win, 0 unplayed.
LEAGUE_GAME_RECORD LeagueWriter_Game(uint32_t matchId, uint16_t home, uint16_t away, uint8_t stage, uint8_t group,
                                     uint8_t number);
void LeagueWriter_SetResult(LEAGUE_GAME_RECORD* game, uint32_t homeScore, uint32_t awayScore);
void LeagueWriter_SetDate(LEAGUE_GAME_RECORD* game, uint16_t year, uint8_t month, uint8_t day, uint8_t hour,
                          uint8_t minute);
int32_t LeagueWriter_AddSeasonGame(LEAGUE_ENTRY* entry, const LEAGUE_GAME_RECORD& game);
int32_t LeagueWriter_AddPlayoffGame(LEAGUE_ENTRY* entry, const LEAGUE_GAME_RECORD& game);

// The downloaded form of an entry.
std::vector<uint8_t> LeagueWriter_Write(const LEAGUE_ENTRY& entry);

// The sample league: eight teams in their regular season, week 3 of a 14-game round robin, the
// user's seat first (member id 0, flagged), the first two weeks played.
enum : int32_t {
    LEAGUEWRITER_SAMPLE_TEAMS = 8,
    LEAGUEWRITER_SAMPLE_ROUNDS = 14,
    LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS = 10,
    LEAGUEWRITER_SAMPLE_WEEK = 3,
};
std::unique_ptr<LEAGUE_ENTRY> LeagueWriter_SampleLeague();
