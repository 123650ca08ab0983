// College player conversion: one record of a college game's save, as the college import read it,
// converted into a professional player: names, college, body, appearance and tendency fields
// with their ranges, and the college ratings compressed onto the professional scale with a small
// random spread.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

// 0 when the index is not a record the import read (nothing changes); else 1.
int32_t CollegeImport_ConvertPlayer(PLAYER_RECORD* player, int32_t index);
// One college rating compressed with span and base, before the spread.
int32_t CollegeImport_CompressRating(int32_t collegeRating, int32_t span, int32_t base);
