// The director's kinds of the presentation state and a team's calls: the replay state (kind 3),
// the overlay and shadow states (4), the subject event's second view (5), the director speech
// channel (6) and a team's offensive call or defence set (124 to 127).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct TEAM_RECORD;

enum : int32_t { DIRKINDS_DEFENCE_SETS = 24 };

// The scripts' code of a defence set by its index (-1 for the sets that call nothing, 10 for an
// index past the table), and of what a game team has called now: its offence's call (0 to 5)
// when it has the ball, else its defence set (7 and up); -1 without a team, a possession marker,
// an offensive call or a controller.
int32_t Director_DefenceSetCallCode(int32_t set);
int32_t Director_TeamCallCode(const TEAM_RECORD* team);

const DIRVALUE_KIND_ENTRY* PresentKinds_GetKindTables(uint32_t* count);
