// The special modes' hooks in the gameplay core's start, frame and end: each passes the call on to
// the module of the running mode (the dunk contest and its props, the three-point shootout) and
// does the little every game needs (the side boosts, the featured matchup, the animation sounds).
#pragma once

#include <cstdint>

// The row of actor counts of the game type, adjusted before any pool is built: the dunk contest's
// announcer and spectators, the practice benches (full benches in the full-court practice).
void SpecialMode_AdjustActorCounts(int32_t* counts, int32_t homeOnCourt, int32_t awayOnCourt);
void SpecialMode_Init();
void SpecialMode_Update(float dt);
void SpecialMode_Shutdown();
// Whether a controller's request is taken: in the dunk contest's dunk states only the dunker's.
int32_t SpecialMode_AllowsController(int32_t controller);
