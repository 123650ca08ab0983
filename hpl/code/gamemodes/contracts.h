// Player contracts the franchise writes: the rookie contracts of drafted players.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    ROOKIE_SLOTS = 60,
    ROOKIE_SECOND_ROUND_BASE = 624200,
    ROOKIE_SECOND_ROUND_STEP = 182086,
};

// The contract of the pick in draft slot 0-59 (first round from the rookie scale with a rookie
// option, second round one year at the minimum with a team option), grown by the seasons of
// inflation before this one.
void Contract_MakeRookieContract(PLAYER_RECORD* player, int32_t slot, const TEAM_RECORD* team);
// The first-round scale by slot 0-29 and year 0-3 (before growth).
int32_t Contract_GetRookieScale(int32_t slot, int32_t year);
