// Camera, replays and highlights: the start-up resets and what gameplay asks of replays.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;
// The presentation speed object and the warm-up camera target.
void PresentationSpeed_Set(float speed);
void Camera_SetWarmupTarget(const VECTOR4* spot, float radius);




