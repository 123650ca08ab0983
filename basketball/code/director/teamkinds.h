// The director's kinds of a team of the loaded game: the teams of a game event (kind 164), the
// team itself (134) and its views: possession counts (128), the last timeout (129), identity and
// timeouts (130), score, lead and lead times (131), fouls (132), the street game (133), scoring
// runs (135), players by role (136), statistics against the opponent (102) and commentary facts
// (229, 230).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

// A team's points in the split of an argument byte (0 the game, 3 the period, 4 to 7 the
// quarters, 9 and 10 the halves; 0 for any other byte), and its margin over the other team.
int32_t TeamVar_GetScore(const TEAM_RECORD* team, uint32_t argument);
int32_t TeamVar_GetScoreMargin(const TEAM_RECORD* team, uint32_t argument);
// The team's player with the most of a statistic in the split of the argument byte (as the
// score's); the later player wins a tie, so with no statistic yet the list's last. Null for a
// team without players.
PLAYER_RECORD* TeamVar_GetStatLeader(const TEAM_RECORD* team, int32_t stat, uint32_t argument);
// The first of the team's players at the position who started the game; null when none did.
PLAYER_RECORD* TeamVar_GetStarterAtPosition(const TEAM_RECORD* team, int32_t position);
// Players of the team with at least the foul-trouble threshold of the period's point in the
// game: the limit times the game's fraction played (at least a half), under the limit.
int32_t TeamVar_FoulTroubleThreshold(int32_t limit, int32_t period, float periodLength, float clock);
// 4 ahead by the margin or more, 3 ahead by less, 2 level, 1 behind by the margin or less, 0
// behind by more.
int32_t TeamVar_CompareStatPair(float own, float other, float margin);
// 1 when a player of the team's list has the roster player id.
int32_t TeamVar_HasPlayerId(const TEAM_RECORD* team, int32_t id);
// The featured-player flags of a team: bits 0 and 1 for the player combinations of its team id.
int32_t TeamVar_FeaturedPlayers(const TEAM_RECORD* team);

const DIRVALUE_KIND_ENTRY* TeamKinds_GetKindTables(uint32_t* count);
