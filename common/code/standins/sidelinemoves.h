// Stand-ins: what the side-line, end-of-game and set-piece behaviours ask of the move system and
// team play (coach scenes, the coach's stop test, the coaches' meeting area, the set piece's group
// animation, the stuck-holder notice).
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// A coach scene of the kind chosen into the record (words 4 on; word 4 the chosen entry's flags);
// its cost, the largest float when none (the answer "Scene_Evaluate" as a float word when set).
float Scene_Evaluate(COURT_ACTOR* coach, int32_t kind, int32_t* record);
void Scene_Start(int32_t* record, float duration);

// Whether a side-line actor can stop with his present facing.
int32_t Mvs_CanStopFacing(COURT_ACTOR* actor);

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
