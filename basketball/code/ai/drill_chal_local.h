// Shared by the challenge files: small accessors over the session, the progress record and the
// players, and the marker archive load every challenge does the same way.
#pragma once

#include <cstdint>

#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "core/maths.h"

struct CONTROL_RECORD;
struct TEAM_AI_RECORD;

namespace chal {

inline CHALLENGE_PROGRESS* Progress() { return DrillChal_GetCurrentProgress(); }
inline int32_t Type() { return DrillChal_GetCurrentChallenge(); }
inline int32_t* Scratch() { return Drill_GetState()->scratch; }
inline bool ScoringOn() { return ChallengeRun_IsScoringOff() == 0; }

float PosX(const COURT_ACTOR* actor);
float PosZ(const COURT_ACTOR* actor);
float Distance(const COURT_ACTOR* a, const COURT_ACTOR* b);
CONTROL_RECORD* Control(COURT_ACTOR* actor);
BALL_RECORD* GameBall();
bool HoldsBall(const COURT_ACTOR* actor);
bool BallInFlight();
// The side of the challenge player, its opponent.
TEAM_AI_RECORD* Home();
TEAM_AI_RECORD* Away();
// Reverses the home side's attack direction against the camera's, as every course reach does.
void ReverseDirection();
// The identity scaled (x, y, z) and moved to (tx, ty, tz), turned about y by an ANGLE16.
MATRIX4 Placed(float sx, float sy, float sz, float tx, float ty, float tz, ANGLE16 turn = 0);
// The whole archive load of one challenge into the challenge package, and its unload.
void LoadArchive(const char16_t* file);
void UnloadArchive();
// A model of the package copied `count` times into `out`; all null when it is missing.
int32_t CreateMarkers(const char16_t* archive, NAME_HASH name, MODEL_INSTANCE** out, int32_t count, bool clearState3);
void FreeMarkers(MODEL_INSTANCE** markers, int32_t count);

}  // namespace chal
