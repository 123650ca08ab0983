// The director's game statistics by split: the split selector of a column's argument byte, the
// recent windows (the last two and five minutes of game time) counted on demand from the event
// log's shot, rebound and event records, the split-aware getter of every statistic for a player
// (kind 77, with its combined columns) and a team (kind 97).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

// The store split of a split selector for a player, or -1 for none: selectors 1 and 2 are the
// recent windows, not store splits. The team selector has no current half (8).
int32_t DirStat_PlayerSplit(uint32_t selector);
int32_t DirStat_TeamSplit(uint32_t selector);

// Shots (of one point value, made only or all), rebounds (offensive flag 1 or 0) and subject
// events (types 5, 6, 9, 10) logged strictly after `minutes` before now, by the player or by a
// player of the team.
float DirStat_CountPlayerShots(float minutes, int32_t points, const PLAYER_RECORD* player, int32_t madeOnly);
float DirStat_CountTeamShots(float minutes, int32_t points, const TEAM_RECORD* team, int32_t madeOnly);
float DirStat_CountPlayerRebounds(float minutes, int32_t offensive, const PLAYER_RECORD* player);
float DirStat_CountTeamRebounds(float minutes, int32_t offensive, const TEAM_RECORD* team);
float DirStat_CountPlayerEvents(float minutes, int32_t type, const PLAYER_RECORD* player);
float DirStat_CountTeamEvents(float minutes, int32_t type, const TEAM_RECORD* team);

// A statistic over a recent window (selector 1: two minutes, 2: five), as a float; no value for
// other selectors or a statistic the windows do not count.
int32_t DirStat_PlayerRecentStat(const DIRECTOR_VALUE* player, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_TeamRecentStat(const DIRECTOR_VALUE* team, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat);

// The split getter of a statistic for the value's player or team: the recent windows for
// selectors 1 and 2, else the store's value at the selector's split; the kinds' columns are this
// getter for their statistic ids.
int32_t DirStat_PlayerSplitStat(const DIRECTOR_VALUE* player, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_TeamSplitStat(const DIRECTOR_VALUE* team, uint32_t selector, DIRECTOR_VALUE* out, int32_t stat);

// Kind 77's combined columns (the argument byte is not read).
int32_t DirStat_HalfScoringChange(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out);
int32_t DirStat_TeamPointsShare(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out);
int32_t DirStat_DoubleDigitSingle(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out);
int32_t DirStat_DoubleDouble(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out);
int32_t DirStat_TripleDouble(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out);
int32_t DirStat_QuadrupleDouble(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out);
int32_t DirStat_GameScore(const DIRECTOR_VALUE* player, uint32_t, DIRECTOR_VALUE* out);

const DIRVALUE_KIND_ENTRY* SplitStats_GetKindTables(uint32_t* count);
