// Team queries of the current image: by id, by kind, the selection order, and the lookups of
// arenas, colleges, uniforms and staff.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

// The first team with that id and its index; none: null and the count of teams.
TEAM_RECORD* Roster_FindTeamById(uint32_t teamId, int32_t* index);
