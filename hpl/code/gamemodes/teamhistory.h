// The league's honours and the franchise's season-by-season history of each league team: the
// team record's title counts, the seasons a team won the championship, and its best and worst
// regular season, which the team history page shows. The history lives in the franchise record
// and is saved with it; a save made before the history was kept reads as a team with none.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct TEAM_RECORD;

enum : int32_t {
    // Seasons a franchise runs (its season counter 0..39).
    TEAM_HISTORY_SEASONS = 40,
    // The year a season's finals are played in: season n runs from 2008 + n into 2009 + n.
    TEAM_HISTORY_FIRST_FINALS_YEAR = 2009,
};

// One league team's history. `lastSeason` is the last recorded season + 1, 0 while none is.
struct TEAM_SEASON_HISTORY {
    uint64_t titleSeasons;  // bit n: champion of season n
    uint8_t lastSeason;
    uint8_t bestSeason;
    uint8_t bestWins;
    uint8_t bestLosses;
    uint8_t worstSeason;
    uint8_t worstWins;
    uint8_t worstLosses;
    uint8_t spare;
};
static_assert(sizeof(TEAM_SEASON_HISTORY) == 16);

// The team record's honours (saturating byte counters) and the year the club was founded (the
// record's 32-bit word at 548, 0 when unknown); the 16-bit word at 172 is the count of numbers the
// club has retired.
int32_t Team_GetChampionshipCount(const TEAM_RECORD* team);
int32_t Team_GetConferenceTitleCount(const TEAM_RECORD* team);
int32_t Team_GetFoundingYear(const TEAM_RECORD* team);
int32_t Team_GetRetiredNumbers(const TEAM_RECORD* team);
// A title: the count goes up and, in a franchise, the season is kept in the team's history.
void Team_AddChampionship(TEAM_RECORD* team);
void Team_AddConferenceTitle(TEAM_RECORD* team);
// The number of championships (none for a created team) and, when `years` is given, the years of
// those on record in the franchise, in order, separated by ", " (empty when none is).
int32_t Team_GetChampionships(const TEAM_RECORD* team, TEXT_HANDLE* years);

// The franchise's history of a league team; null for a team outside the league's first 30.
TEAM_SEASON_HISTORY* TeamHistory_Get(const TEAM_RECORD* team);
// A finished regular season of a team: it becomes the best when its winning share is higher than
// the best's, the worst when it is lower than the worst's (the earlier season keeps a tie). A
// season is recorded once; a season without games is not recorded.
void TeamHistory_RecordSeason(TEAM_RECORD* team, int32_t season, int32_t wins, int32_t losses);
// Every league team's season just ended (the current season number).
void TeamHistory_RecordAllSeasons();

// The saved form: 16 bytes a team, 30 teams, in the franchise image.
enum : uint32_t { TEAM_HISTORY_SAVED_BYTES = 16 * 30 };
void TeamHistory_Pack(uint8_t* out);
// A fault text for a history the unpacking cannot trust, or null.
const char* TeamHistory_Check(const uint8_t* in);
void TeamHistory_Unpack(const uint8_t* in);
