// Stand-ins: what the gameplay camera and the basketball camera layer ask of subsystems not built
// yet: the drills' and the highlight editor's follow points, the referees' call point, the event
// log's ranked participants, the drill challenge's and the game mode's camera subjects.
#pragma once

#include <cstdint>

struct VECTOR4;
struct COURT_ACTOR;
struct PLAYER_RECORD;

// ---- Drills and the highlight editor ----
// The drill's camera point into point when it has one (the VECTOR4 a test set); 0 otherwise.
int32_t Drill_GetCameraPoint(VECTOR4* point);
void HighlightCreate_AdjustFollowInputs(VECTOR4* point, VECTOR4* velocity);

// ---- What the camera subjects by code read of subsystems not built yet ----
// The point of the referees' last call (the VECTOR4 a test set, else left untouched with 0).
int32_t RefereeCall_GetPoint(VECTOR4* out);
// Participant which (0 or 1) of the rank-th best kind-15 event of the latest kind-16 event's
// possession (answer "EventLog_GetRankedParticipant#<2 rank + which>").
PLAYER_RECORD* EventLog_GetRankedParticipant(int32_t rank, int32_t which);
// Player ids (-1 none) the drill challenge and the game mode name as camera subjects.
int32_t DrillChal_GetCameraSubjectId(int32_t which);
int32_t GameMode_GetCameraSubjectId(int32_t which);
