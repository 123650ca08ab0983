// Stand-ins: what the gameplay camera and the basketball camera layer ask of subsystems not built
// yet: the arena's scene camera, the
// drills' and the highlight editor's follow points, the camera director's current shot, the
// highlight reel's state, the instant replay and the replay records.
#pragma once

#include <cstdint>


struct VECTOR4;
struct COURT_ACTOR;
struct CAMERA_VIEW;


// ---- Drills and the highlight editor ----
// The drill's camera point into point when it has one (the VECTOR4 a test set); 0 otherwise.
int32_t Drill_GetCameraPoint(VECTOR4* point);
void HighlightCreate_AdjustFollowInputs(VECTOR4* point, VECTOR4* velocity);

// ---- What the camera subjects by code read of subsystems not built yet ----
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
// The point of the referees' last call (the VECTOR4 a test set, else left untouched with 0).
int32_t RefereeCall_GetPoint(VECTOR4* out);
// Participant which (0 or 1) of the rank-th best kind-15 event of the latest kind-16 event's
// possession (answer "EventLog_GetRankedParticipant#<2 rank + which>").
PLAYER_RECORD* EventLog_GetRankedParticipant(int32_t rank, int32_t which);
// Player ids (-1 none) the drill challenge and the game mode name as camera subjects, and the
// actors the stat overlay's interests and the highlight clip keep (answers by index).
int32_t DrillChal_GetCameraSubjectId(int32_t which);
int32_t GameMode_GetCameraSubjectId(int32_t which);
COURT_ACTOR* Interest_GetOverlaySubject(int32_t which);
COURT_ACTOR* HighlightClip_GetSubject(int32_t which);
COURT_ACTOR* DunkContest_GetThirdSubject();
// An actor's walk and reaction partners 1 and 2 (answers by index).
COURT_ACTOR* GroupWalk_GetPartner(COURT_ACTOR* actor, int32_t which);
COURT_ACTOR* Reaction_GetPartner(COURT_ACTOR* actor, int32_t which);
// The arena's dunk-zone point and scene anchors 0 and 1 (the VECTOR4 a test set; 0 without).
int32_t Arena_GetDunkZonePoint(VECTOR4* out);
int32_t Arena_GetSceneAnchor(int32_t index, VECTOR4* out);
