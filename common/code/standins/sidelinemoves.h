// Stand-ins: what the side-line, end-of-game and introduction behaviours ask of the move system,
// the emotion layer, the stadium and the prop pool (coach scenes,
// side-line move tests, celebration spots, the coaches' meeting, the mascot's zone points, the
// introduction's group animations).
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// A coach scene of the kind chosen into the record (words 4 on; word 4 the chosen entry's flags);
// its cost, the largest float when none (the answer "Scene_Evaluate" as a float word when set).
float Scene_Evaluate(COURT_ACTOR* coach, int32_t kind, int32_t* record);
void Scene_Start(int32_t* record, float duration);

// Tests on a side-line actor's current move.
int32_t Mvs_CanStopFacing(COURT_ACTOR* actor);
int32_t Mvs_IsUnlockableWalk(COURT_ACTOR* actor);



// Celebration spots of the winning side's table; the kind-0x3D celebration move.
int32_t Mvs_FindCelebrationSpot(COURT_ACTOR* actor, VECTOR4* point, int32_t* facing);
void Mvs_StartCelebrationAtSpot(COURT_ACTOR* actor, int32_t facing);
// Team play's area reservation: an id, or -1; and its release.
int32_t TeamPlay_ReserveArea(const VECTOR4* centre, float radius);
void TeamPlay_ReleaseArea(int32_t id);



// The set piece's group animation: the kind-1 and kind-2 requirement tests (1 when the group can
// start; the record's participants are the caller's), the spread of the group over its measure
// records (float answer; the largest float when unset), the start; the clip-ending test (less
// than `left` to play);.
struct SET_PIECE_REQUIREMENT;
int32_t GroupAnim_CanStartKind1(COURT_ACTOR* player, SET_PIECE_REQUIREMENT* record);
int32_t GroupAnim_CanStartKind2(COURT_ACTOR* player, SET_PIECE_REQUIREMENT* record);
float GroupAnim_Spread(const int32_t* first, const int32_t* second, float a, float b);
int32_t GroupAnim_StartSetPiece(SET_PIECE_REQUIREMENT* record, int32_t kind, int32_t value);
// Team play's note that its holder is stuck.
void Team_NoteStuckHolder(int32_t a, int32_t b);




// The shoot-around's idle emotion at a speed.

// The group animation of an introduction script entry, played on the slot's actor.
void Mvs_PlayIntroGroupAnimation(COURT_ACTOR* actor, int32_t a, int32_t b);
