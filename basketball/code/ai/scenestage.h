// Staging and running a cast group scene: a stage point and heading that fit the actors where they
// stand, the checks against the caller's point, the basket, the referee and the other players,
// and the participant move: each participant slides to its spot in a time window, plays its role's
// clip in step with the others, keeps its hands on its partners' hands and leaves cleanly. The
// participants of one scene are linked in a ring.
#pragma once

#include <cmath>
#include <cstdint>

#include "basketball/code/ai/groupscene.h"
#include "core/maths.h"

struct ANM_CLIP;
struct ANM_CLIP_SET;
struct ANM_ROOT_SAMPLE;
struct COURT_ACTOR;
struct MOTION_RECORD;
struct MOVE_DESCRIPTOR;

// cm: staging places a role with flag 0x10000 as if it stood this far toward -x.
constexpr float SCENE_ROLE_X_SHIFT = 60.96f;
// cm: an actor this close to the cast's centroid stands on it, and staging takes his heading otherwise.
constexpr float SCENE_AT_CENTRE = 0.01f;

extern MOVE_DESCRIPTOR MoveDesc_SceneParticipant;  // kind 0x3E

// Participant parameter words.
enum : int32_t {
    SCENE_PARAM_ROW = 0,
    SCENE_PARAM_MIRRORED = 1,
    SCENE_PARAM_TARGET = 4,  // 4-7
    SCENE_PARAM_COMMON_FACING = 8,
    SCENE_PARAM_HEADING = 9,
    SCENE_PARAM_CLIP = 10,
    SCENE_PARAM_SCALE = 11,
    SCENE_PARAM_HANDS = 12,
    SCENE_PARAM_ZERO = 13,
    SCENE_PARAM_ROLE = 14,
    SCENE_PARAM_SLIDE = 15,  // 15-17: x, z, 0
    SCENE_PARAM_WINDOW_START = 18,
    SCENE_PARAM_WINDOW_END = 19,
    SCENE_PARAM_NEXT = 20,
    SCENE_PARAM_SLIDE_DONE = 21,  // ours: the slide's progress (the root window's)
};

// While one lives, the clip-root samples that staging and pricing read (each role clip's root at
// the synchronisation time and the like) are taken once per clip and time, and each role's
// clip-set offset once per set: a row's evaluation stages and prices hundreds of casts over the
// same few clips. No clip or clip set changes meanwhile.
class SCENE_ROOT_MEMO {
public:
    SCENE_ROOT_MEMO();
    ~SCENE_ROOT_MEMO();
    SCENE_ROOT_MEMO(const SCENE_ROOT_MEMO&) = delete;
    SCENE_ROOT_MEMO& operator=(const SCENE_ROOT_MEMO&) = delete;
};
// Anm_GetClipRootAngle and Anm_GetClipRootDelta with the same results, through the memo while
// one lives.
int32_t GroupScene_ClipRootAngle(const ANM_CLIP* clip, float t);
void GroupScene_ClipRootDelta(const ANM_CLIP* clip, ANM_ROOT_SAMPLE* out, float t0, float t1);

// The role's place in the scene's clip set as staging reads it: the set's offset corrected for the
// root motion up to the synchronisation time.
void GroupScene_RoleOffset(const SCENE* scene, int32_t role, float* ox, float* oz);
// Local (x, z) turned by a heading as staging turns offsets, and its rounding of headings (halves
// away from zero).
void GroupScene_Turn(int32_t heading, float x, float z, float* ox, float* oz);
inline int32_t GroupScene_RoundHalfAway(double v)
{
    if (!(v > -1073741824.0 && v < 1073741824.0)) return static_cast<int32_t>(std::lround(v));
    const int32_t i = static_cast<int32_t>(v);  // toward zero
    const double rest = v - static_cast<double>(i);  // exact
    if (rest >= 0.5) return i + 1;
    if (rest <= -0.5) return i - 1;
    return i;
}
void GroupScene_RoleTarget(const SCENE* scene, int32_t role, VECTOR4* position, int32_t* heading);
int32_t GroupScene_Stage(SCENE* scene, const VECTOR4* point);
int32_t GroupScene_ApplyFacing(SCENE* scene, const VECTOR4* point);
void GroupScene_RotateAbout(SCENE* scene, int32_t turn);
int32_t GroupScene_IsClear(const SCENE* scene);
int32_t GroupScene_Place(SCENE* scene, const VECTOR4* point);
void GroupScene_PlaceActors(const SCENE* scene);
int32_t GroupScene_Start(const SCENE* scene, const MOVE_DESCRIPTOR* descriptor);
void GroupScene_EndAll(COURT_ACTOR* actor);
void GroupScene_Leave(COURT_ACTOR* actor);
int32_t GroupScene_CountRing(COURT_ACTOR* actor);
COURT_ACTOR* GroupScene_NthInRing(COURT_ACTOR* actor, int32_t n);
const ANM_CLIP_SET* GroupScene_ResolveClipSet(const SCENE_ROW* row, int32_t mirrored);
COURT_ACTOR* GroupScene_NearestReferee(const VECTOR4* point);
float GroupScene_ActorHeight(COURT_ACTOR* actor);
// A participant's hand weight for a distance between the two hands (1 near, 0 far).
float GroupScene_HandWeight(float distance);
void GroupScene_AlignHands(COURT_ACTOR* actor);
void GroupScene_SyncTurn(COURT_ACTOR* actor, int32_t delta);
void Scene_PlayRoleClip(COURT_ACTOR* actor, int32_t n, float start, float blend, float rate);
void Scene_ParticipantUpdate(COURT_ACTOR* actor);
void Scene_ParticipantAnimOver(COURT_ACTOR* actor);
void Scene_ParticipantEnd(COURT_ACTOR* actor, intptr_t incoming);
int32_t GroupScene_IsParticipant(const COURT_ACTOR* actor);  // moves of kind 0x3E or 0x44

void Motion_SetBlendWeight(MOTION_RECORD* motion, float weight);
void Motion_SetRootScales(MOTION_RECORD* motion, float x, float y, float z, float w);
