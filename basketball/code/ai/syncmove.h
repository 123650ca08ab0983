// Synchronized moves: two to four actors playing one authored clip set together. The placement
// of the set onto the actors with the least displacement, its cost, the start of every
// participant at once, the ring that keeps them together while they play, and their end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/anmclip.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    SYNC_MAX_PARTICIPANTS = 4,
    SYNC_MOVE_KIND = 0x3F,
};

enum : uint32_t {
    SYNC_FLAG_NAMED_SETS = 0x1,
    SYNC_FLAG_NO_PATH_TEST = 0x2,
    SYNC_FLAG_NO_HAND_CONTACTS = 0x4,
    SYNC_FLAG_FACE_CONSTRAINT = 0x8,
    SYNC_FLAG_START_AT_ZERO = 0x2000000,
    SYNC_ROLE_SAME_HEIGHT = 0x1,
    SYNC_ROLE_RELEASE_USER = 0x8,
};

constexpr float SYNC_BLEND_TIME = 0.3f;
constexpr float SYNC_ALIGN_WINDOW = 0.5f;
constexpr float SYNC_NEAR_ENOUGH = 24.384f;  // targets this close add no distance cost

struct SYNC_MOVE_ROLE {
    int32_t selector;  // 0 ends the list
    uint32_t flags;
    float positionWeight;
    float headingWeight;
};

struct SYNC_MOVE_CANDIDATE {
    uint32_t sets[2];  // normal and mirrored: SYNC_ANIM_SET addresses, or names with flag bit 0
    SYNC_MOVE_ROLE roles[SYNC_MAX_PARTICIPANTS];
    uint32_t flags;
    float preference;  // in units of 10 cm of cost
    float distanceWeight;
    float headingWeight;
    float entryTime;
    float facingOffset;  // degrees
};
static_assert(sizeof(SYNC_MOVE_CANDIDATE) == 24 * 4);
static_assert(offsetof(SYNC_MOVE_CANDIDATE, flags) == 18 * 4);
static_assert(offsetof(SYNC_MOVE_CANDIDATE, facingOffset) == 23 * 4);

struct SYNC_MOVE_PLACEMENT {
    const SYNC_ANIM_SET* set;
    COURT_ACTOR* actors[SYNC_MAX_PARTICIPANTS];
    float positionWeights[SYNC_MAX_PARTICIPANTS];
    float headingWeights[SYNC_MAX_PARTICIPANTS];
    int32_t count;
    float startTime;
    float blendTime;
    float window;
    float speed;
};

struct SYNC_MOVE_ALIGNMENT {
    float averageScale;
    VECTOR4 reference;
    int32_t rotation;  // ANGLE16
    VECTOR4 targets[SYNC_MAX_PARTICIPANTS];
    int32_t targetHeadings[SYNC_MAX_PARTICIPANTS];
};

struct SYNC_MOVE_SOLUTION {
    const SYNC_MOVE_CANDIDATE* candidate;
    int32_t mirrored;
    int32_t leader;  // the slot bound to the request's actor 0
    SYNC_MOVE_PLACEMENT placement;
    SYNC_MOVE_ALIGNMENT alignment;
};

// A participant's move parameter block while it plays.
struct SYNC_MOVE_PARAMS {
    VECTOR4 target;
    int32_t targetHeading;
    uint32_t candidateFlags;
    uint32_t roleFlags;
    const ANM_CLIP* clip;
    const SYNC_ANIM_SET* set;
    float averageScale;
    int32_t index;
    int32_t ballHand;  // 0 none, 1, 2
    VECTOR4 ballHandPoint;
    // A root offset window: (dx, dz) applied over the clip from start to windowEnd.
    float dx;
    float dz;
    float progress;
    float startTime;
    float windowEnd;
    COURT_ACTOR* next;  // the ring
};
static_assert(sizeof(SYNC_MOVE_PARAMS) == 22 * 4);
static_assert(offsetof(SYNC_MOVE_PARAMS, dx) == 16 * 4);
static_assert(offsetof(SYNC_MOVE_PARAMS, next) == 21 * 4);

extern const MOVE_DESCRIPTOR MoveDesc_SyncMove;

uint32_t SyncMove_MirrorCandidateFlags(uint32_t flags);
uint32_t SyncMove_MirrorRoleFlags(uint32_t flags);
// Start time (the entry time, 0 with SYNC_FLAG_START_AT_ZERO), blend, window and speed.
void SyncMove_SetTimingDefaults(SYNC_MOVE_PLACEMENT* placement, const SYNC_MOVE_CANDIDATE* candidate);

// Returns the participant count placed (0 when the request is unusable).
int32_t SyncMove_SolveAlignment(const SYNC_MOVE_PLACEMENT* placement, SYNC_MOVE_ALIGNMENT* out);
void SyncMove_RotateAlignment(const SYNC_MOVE_PLACEMENT* placement, int32_t rotation, SYNC_MOVE_ALIGNMENT* alignment);
// Centimetres: 90 degrees of heading error weigh as one foot of distance.
float SyncMove_Cost(const SYNC_MOVE_PLACEMENT* placement, const SYNC_MOVE_ALIGNMENT* alignment, float a, float b);

// 1 started on every participant; 0 refused (then none of them is left in the move).
int32_t SyncMove_Start(const SYNC_MOVE_SOLUTION* solution, const MOVE_DESCRIPTOR* descriptor);
void SyncMove_PlaceParticipants(const SYNC_MOVE_SOLUTION* solution);
void SyncMove_LeaveRing(COURT_ACTOR* actor);
void SyncMove_AbortAll(COURT_ACTOR* actor);
void SyncMove_UpdateParticipant(COURT_ACTOR* actor);
void SyncMove_Update(COURT_ACTOR* actor);
// Run by participant 0 for the ring: hands that the set brings within 60.96 cm of another
// participant's hand are pulled together (limb slots 1 and 0 for hands 0 and 1).
void SyncMove_UpdateHandContacts(COURT_ACTOR* actor);
// The move file's init; the behaviours' paired hand-hold names its two-player set, whose first
// hand stays where it is while the other is brought to it.
void SyncMove_Init();
void SyncMove_SetAnchoredHandSet(const SYNC_ANIM_SET* set);
void SyncMove_AnimOver(COURT_ACTOR* actor);
// A participant's own end (contact flags and chain) without the default end.
void SyncMove_EndParticipant(COURT_ACTOR* actor);
void SyncMove_End(COURT_ACTOR* actor, intptr_t incoming);
const SYNC_MOVE_PARAMS* SyncMove_GetParams(const COURT_ACTOR* actor);
int32_t SyncMove_IsInInjuryFall(COURT_ACTOR* actor);

void SyncAnim_EndActor(COURT_ACTOR* actor);
// The region 0..7 of the partner around the actor: the octant of the direction to him from the
// actor's facing (mode 0) or body heading (other modes), 4 straight ahead and 0 behind; -1 without
// both, or for a partner within tolerance cm of the actor (no direction).
int32_t SyncAnim_GetPartnerRegion(COURT_ACTOR* actor, COURT_ACTOR* partner, int32_t mode, float tolerance);

struct SYNC_DIRECTION_CONSTRAINT {
    int32_t kind;  // 0 none; 1 face the point; 2 the point in an allowed sector
    VECTOR4 point;
};

struct SYNC_MOVE_REQUEST {
    COURT_ACTOR* actors[SYNC_MAX_PARTICIPANTS];
    SYNC_DIRECTION_CONSTRAINT constraints[2];
    uint32_t filterMask;
    uint32_t filterValue;
};

// Leader's height (the roster height of a player, else 172.72 cm a unit of scale).
float SyncMove_GetActorHeight(COURT_ACTOR* actor);
// The cheapest fitting candidate; a later one wins when it is cheaper than the best so far plus
// ten times its preference. 0 when an argument is missing, FLT_MAX when none fits.
float SyncMove_ChooseBest(const SYNC_MOVE_CANDIDATE* table, int32_t count, const SYNC_MOVE_REQUEST* request,
                          SYNC_MOVE_SOLUTION* out);
// One candidate drawn by preference among those passing the filter, then evaluated.
float SyncMove_ChooseWeighted(const SYNC_MOVE_CANDIDATE* table, int32_t count, const SYNC_MOVE_REQUEST* request,
                              SYNC_MOVE_SOLUTION* out);
float SyncMove_Evaluate(const SYNC_MOVE_CANDIDATE* candidate, const SYNC_MOVE_REQUEST* request, SYNC_MOVE_SOLUTION* out);

// A chosen clip set played on two or three actors at once (the contact moves' pairs).
struct SYNC_PAIRED_PLAY {
    const SYNC_ANIM_SET* set;
    COURT_ACTOR* actors[3];
    int32_t count;  // 2 or 3
    float startTime;
    float blendTime;
    float speed;
    float scale;  // above 0: every participant takes it
    int32_t heading;  // ANGLE16 of participant 0's frame
    // Out: per partner (1, 2) the shift (x, z) that puts it where the set has it relative to
    // actor 0.
    float partnerOffsets[3][2];
};

// 1 played; 0 when the record is unusable (then nothing changes).
int32_t SyncAnim_StartSet(SYNC_PAIRED_PLAY* play);
// Where participant `index` of a paired clip set stands and faces at a clip time, participant 0
// placed at the base position and heading with the scale: his clip's root travel to the time
// (clamped to his clip) turned into the set's frame, his start offset from participant 0's, less
// participant 0's own travel. The base heading out is the base heading plus his start heading.
void Anm_GetPairedClipPlacement(const ANM_CLIP_SET* chain, int32_t baseHeading, float time, const VECTOR4* basePosition,
                                int32_t index, float scale, VECTOR4* outPosition, int32_t* outHeading,
                                int32_t* outBaseHeading);
// The heading from the actor to the other, relative to his facing, less the direction of the
// clip's whole root travel.
int32_t Mvs_GetRelativeAngle(COURT_ACTOR* actor, COURT_ACTOR* other, const ANM_CLIP* clip);

// A partner's correction toward his place in a pair's clip set, spread over a short time.
struct SYNC_PAIR_ALIGNMENT {
    float offset[3];  // x, y, z from the partner to his spot, cm
    float elapsed;
    float duration;  // 0: none
    float applied;   // share of the offset moved so far
};

// When the previous correction has run out (or force is 1): the partner's offset to his spot at
// the lead's clip time, over 0.17 s + 0.23 s x (distance in feet, at most 6) / 6.
void SyncAnim_UpdatePairAlignment(const SYNC_ANIM_SET* set, COURT_ACTOR* lead, COURT_ACTOR* partner,
                                  SYNC_PAIR_ALIGNMENT* alignment, int32_t index, int32_t force);
// Adds the frame time and moves the partner by the share of the offset that falls in this frame.
void SyncAnim_ApplyPairAlignment(COURT_ACTOR* partner, SYNC_PAIR_ALIGNMENT* alignment);
// A two-player set started as a pair: participant 0's clip on the lead and 1's on the partner at
// the start time and rate (blend 0.2 s), turned to the lead heading, the partner taking the
// lead's scale; the alignment (when given) starts from the partner's offset to his spot. 1
// started; 0 without a partner or when the set cannot start.
int32_t SyncAnim_StartPair(const SYNC_ANIM_SET* pair, COURT_ACTOR* lead, COURT_ACTOR* partner, int32_t heading, float startTime,
                           float rate, SYNC_PAIR_ALIGNMENT* align);

// The double-team and catch moves' placement: the leader keeps his place (position weight 1,
// heading weight 0), the others turn to fit (0 and 1); then the whole set turns so that the
// leader's target heading is the fixed one.
struct SYNC_LEADER_FIXED {
    const SYNC_ANIM_SET* set;
    COURT_ACTOR* actors[SYNC_MAX_PARTICIPANTS];
    int32_t count;
    int32_t leader;
    int32_t leaderHeading;  // ANGLE16
    float startTime;
    SYNC_MOVE_PLACEMENT placement;  // out
    SYNC_MOVE_ALIGNMENT alignment;  // out
};
// The cost, FLT_MAX when the request is unusable.
float SyncMove_SolveLeaderFixed(SYNC_LEADER_FIXED* request, float a, float b);
