// Stand-ins: what the gameplay camera and the basketball camera layer ask of subsystems not built
// yet: the drills' and the highlight editor's follow points and the referees' call point.
#pragma once

#include <cstdint>

struct VECTOR4;
struct COURT_ACTOR;

// ---- Drills and the highlight editor ----
// The drill's camera point into point when it has one (the VECTOR4 a test set); 0 otherwise.
int32_t Drill_GetCameraPoint(VECTOR4* point);
void HighlightCreate_AdjustFollowInputs(VECTOR4* point, VECTOR4* velocity);

// ---- What the camera subjects by code read of subsystems not built yet ----
// The point of the referees' last call (the VECTOR4 a test set, else left untouched with 0).
int32_t RefereeCall_GetPoint(VECTOR4* out);
