// The referees' contested-action rolls for a test. RollRig_CallEvery() empties the shared
// generator, so every draw is 0 and every roll with a chance above 0 is called (a roll the test
// wants refused gets a chance of 0: a foul setting of 0); RollRig_Restore() seeds it again.
// RollRig_Latest() is the latest roll of a kind as the game state remembers it.
#pragma once

#include <cstdint>

#include "basketball/code/gamestate.h"
#include "core/random.h"

inline void RollRig_CallEvery()
{
    RANDOM_GENERATOR* g = Rand_GetGlobal();
    for (uint64_t& w : g->words) w = 0;
}

inline void RollRig_Restore() { Rand_GlobalSeed(1); }

// The latest roll of the kind (0 any) for the side (null any); null when none was drawn since the
// last reset.
inline const GAME_ROLL* RollRig_Latest(int32_t kind, const TEAM_AI_RECORD* side)
{
    return Game_FindRecentRoll(kind, side, 1e9f);
}
