// The director's kind of a player's streaks (kind 152): his shooting streaks and shares counted
// over the event log's shot nodes by the shot-filter rows, his rebounds in a row among his team's
// and his share of the last six rebounds.
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

const DIRVALUE_KIND_ENTRY* StreakKinds_GetKindTables(uint32_t* count);
