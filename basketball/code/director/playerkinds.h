// The director's kinds of a player: the player (kind 151) with his actor, team, matchups, time on
// the floor, facing and name lines, and its views of his game state (147), fouls (148), injury
// (149) and actions in the current possession (150); a player named by id (165, 166).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct PLAYER_RECORD;

// Foul trouble by the foul-out limit and the period: his fouls reach the period's threshold (one
// foul forgiven from the second period on, late in a period with his team five or more behind);
// never in the last 240 s from the fourth period on.
int32_t PlayerKinds_IsInFoulTrouble(int32_t limit, int32_t period, float clock, float periodLength, int32_t fouls, int32_t margin);
// The body area of a recorded injury type; -1 for a type without one.
int32_t PlayerKinds_InjuryArea(int32_t type);
// A facing in whole degrees, turned half round for a side attacking toward negative z.
int32_t PlayerKinds_FacingDegrees(int32_t facing, int32_t attackDirection);
// Whole seconds of game time since the player last came on, by the log's substitutions: 0 after
// one that took him out; a starter never changed counts from the tip-off. 0 (no answer) without
// a player or without any substitution in the log.
int32_t PlayerKinds_SecondsSinceEntering(const PLAYER_RECORD* player, int32_t* seconds);

const DIRVALUE_KIND_ENTRY* PlayerKinds_GetKindTables(uint32_t* count);
