// The pre-game warm-up's two-player drill pair and its baseline passer: each stands at his spot,
// feeds the ball he holds to a shoot-around shooter holding none and fetches the free balls he
// may hold near his spot. The pair cannot pass to each other: the warm-up's roster beyond the
// five takes the bench's actors, and a pass finds its receiver among the five on the court. The
// kinds' spots are data: x along the side line, z along the court, w the facing, given for the
// away end and turned for the home side by the warm-up layout.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct VECTOR4;

enum : int32_t { WARMUP_DRILL_KINDS = 3 };

struct WARMUP_DRILL_KIND {
    float gap;        // cm between the partners
    int32_t acrossX;  // 1: the pair lines up along x, else along z
};

extern const BHV_STATE Warmup_Drill;
extern const BHV_STATE Warmup_Passer;

// The warm-up's drill kinds, and a kind's two spots (a kind outside the table takes kind 0).
int32_t Drill_GetWarmupKindCount();
void Drill_GetWarmupSpots(int32_t kind, VECTOR4* spots);
const WARMUP_DRILL_KIND* Warmup_GetDrillKind(int32_t kind);

// The drill partner (drill kind, index 0 or 1 in the pair, home side) and the baseline passer;
// each pushed on a cleared stack at his warm-up spot.
void Warmup_BhvDrill(COURT_ACTOR* actor, int32_t kind, int32_t index, int32_t home);
void Warmup_BhvPasser(COURT_ACTOR* actor);
