// Stand-ins: what the in-game banner asks of subsystems not built yet: the court situation that
// holds the banner back, the presentation camera mode and the shootout's round variant. Each
// records its call and answers 0 unless a test sets an answer.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

// The court situation value (1 to 3 hold the banner back) and the presentation camera mode.
int32_t TeamAI_GetCourtSituation();
int32_t Camera_GetPresentationMode();
// The three-point contest's round variant (the answer).
int32_t ThreePtShootout_GetRoundVariant();
