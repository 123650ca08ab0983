// Stand-ins: the team statistics' leaders record of each side (three ranked lists of five players,
// A, B and C, and the ranking values of list A). Each records its call; the answers are set by
// tests under "<function>#<side * 16 + list * 5 + index>" (null and 0 unless set).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

enum : int32_t { TEAM_LEADER_LIST_A = 0, TEAM_LEADER_LIST_B = 1, TEAM_LEADER_LIST_C = 2, TEAM_LEADER_ENTRIES = 5 };

// Entry `index` of list `list` of side 0 (home) or 1 (away).
PLAYER_RECORD* TeamLeaders_GetPlayer(int32_t side, int32_t list, int32_t index);
// The ranking value of entry `index` of the side's list A.
float TeamLeaders_GetRankValue(int32_t side, int32_t index);
