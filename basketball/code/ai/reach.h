// Reach steals and pokes: a defender's steal request first offers a two-player steal pair, then
// plays a one-player reach chosen by the distance and side of the ball and aimed at where the ball
// will be, with his hands armed as contact probes. A hand on the ball of a shooter knocks it away;
// a hand on the handler's arm may be called a reach-in. Also the steal chance the pairs use as
// their gate, and the pokes at a ball handler and at a post player's ball.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/move.h"
#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct CONTACT_TOUCH;
struct ANM_CLIP;

enum : int32_t {
    REACH_ENTRIES = 41,
    REACH_KIND = 0x09,
    POKE_KIND = 0x01,
    REACH_PRIORITY = 550,
    POKE_ROWS = 6,
    POST_POKE_ROWS = 2,
    REACH_VOLUMES = 4,
};

// Entry flags.
enum : uint32_t {
    REACH_CLIP_SETS = 0x1,       // the clip words name clip sets whose second word is the clip
    REACH_HAND_NEGATIVE = 0x4,   // the reaching hand of the negative side
    REACH_HAND_POSITIVE = 0x8,
    REACH_BAND_FRONT = 0x20,     // the ball within 60 degrees of the line to the basket
    REACH_BAND_SIDE = 0x40,      // within 135
    REACH_BAND_BEHIND = 0x80,
    REACH_NEAR = 0x100,
    REACH_MIDDLE = 0x200,
    REACH_FAR = 0x400,
    REACH_TWO_HANDED = 0x800,
    REACH_SPECIAL_EVENT = 0x1000,
};

// One reach entry, 18 words; the init and each use fill words 4 to 17.
struct REACH_ENTRY {
    const void* clips[2];  // the positive side's, the negative side's (or clip sets)
    uint32_t flags;
    int32_t minRating;    // the thief's rating 34 at least
    float duration;       // of the positive clip
    float contactTime;    // its first token 37, else its end
    float reachDistance;  // the hand's distance from the root at the contact time, cm
    float aimTime;        // the clip time by which the reach is aimed (the re-aim window)
    int32_t aimOffset;    // degrees: the hand's direction from the root at the contact time
    float hand[3];        // the hand at the contact time in the root frame
    int32_t handJoint;
    uint32_t spare[4];
    int32_t lastUsed;  // the frame counter when last chosen
};
static_assert(sizeof(REACH_ENTRY) == 72);
static_assert(offsetof(REACH_ENTRY, flags) == 8);
static_assert(offsetof(REACH_ENTRY, aimTime) == 28);
static_assert(offsetof(REACH_ENTRY, aimOffset) == 32);
static_assert(offsetof(REACH_ENTRY, lastUsed) == 68);

struct REACH_TUNING {
    float handLead;           // the ball point of a protected ball behind the holder
    float aimFallback;        // the aim point in front of the thief
    int32_t offLineLow, offLineHigh;
    int32_t coneLow, coneHigh;
    float nearSq, middleSq;   // distance bands, squared
    int32_t frontBand, sideBand;
    float handVolumeScale;    // divisor of the hand sphere radii
    float chanceCap;
    float pendingFloor;       // a pending contact with less depth waits
    float kind06Factor;
    float channelFactor;
    int32_t reuseGap;         // frames
    float aimTime;
    float postPokeAimTime;
    float releaseWindow;      // a released ball stays its releaser's this long
    float inboundDistance;
    float pokeLeadTime;
};

// The reach's parameter block.
struct REACH_PARAMS {
    VECTOR4 aim;
    int32_t entry;
    int32_t aimOffset;  // ANGLE16, negated on the negative side
    float depth;        // accumulated contact depth
    float foulChance;
    int32_t contactDirection;
    COURT_ACTOR* handler;
    int32_t handBit;  // 2 negative, 3 positive
    int32_t twoHanded;
    int32_t success;
    int32_t contactPending;
    int32_t foulProcessed;
    int32_t path;  // 0 normal, 1 protected
    int32_t tokenPassed;
    int32_t side;  // 0 positive, 1 negative
};
static_assert(sizeof(REACH_PARAMS) <= MOVE_PARAM_WORDS * 4);

// A reach hand sphere: the joint (its type) and its radius as stored.
struct REACH_VOLUME {
    int32_t type;
    float radius;
};

// A poke row: the clips by side and the reach it covers.
struct POKE_ROW {
    const ANM_CLIP* clips[2];  // left, right
    float distance;            // cm; 0 unbounded
    int32_t turn;              // |turn| below this
};

extern const MOVE_DESCRIPTOR MoveDesc_StealRequest;
extern const MOVE_DESCRIPTOR MoveDesc_ReachSteal;
extern const MOVE_DESCRIPTOR MoveDesc_Poke;

// a x (b + 1) for b below 0, else a + b x (1 - a).
float Mvs_BlendChance(float a, float b);

void Mvs_StealRequestStart(COURT_ACTOR* actor);
int32_t Mvs_IsNearInboundDenial(COURT_ACTOR* actor);
float Mvs_GetReachStealChance(COURT_ACTOR* handler, COURT_ACTOR* thief);
int32_t Mvs_TryPoke(COURT_ACTOR* thief, int32_t flag);
int32_t Mvs_TryPostPoke(COURT_ACTOR* thief, int32_t flag);
// Where the ball will be in `time` seconds for the thief's reach; noCone leaves the point
// unclamped.
VECTOR4* Mvs_ReachGetBallPoint(VECTOR4* out, COURT_ACTOR* thief, float time, int32_t noCone);
int32_t Mvs_ReachIsBallInHand(const BALL_RECORD* ball, const COURT_ACTOR* thief, float size, int32_t sphereType);
int32_t Mvs_IsTwoHandedReach(const COURT_ACTOR* actor);
int32_t Mvs_IsReachTokenPassed(const COURT_ACTOR* actor);
void Mvs_SetReachTokenPassed(COURT_ACTOR* actor);
void Mvs_EndMoveIfFlagged(COURT_ACTOR* actor);
void Mvs_ReachInit();

// The entry for the thief's reach (its aim, side and offset into params), or -1.
int32_t Mvs_ReachChooseEntry(COURT_ACTOR* thief, REACH_PARAMS* params);
void Mvs_ReachStealStart(COURT_ACTOR* actor);
void Mvs_ReachStealUpdate(COURT_ACTOR* actor);
void Mvs_ReachStealEnd(COURT_ACTOR* actor, intptr_t incoming);
// The contact system's calls: 0 handled, 2 ignored.
int32_t Mvs_ReachBallContact(COURT_ACTOR* thief, BALL_RECORD* ball, uint32_t handFlags);
int32_t Mvs_ReachPlayerContact(COURT_ACTOR* thief, COURT_ACTOR* other, const CONTACT_TOUCH* touch);
// 1 when it called a foul.
int32_t Mvs_ReachFoulDraw(COURT_ACTOR* thief);

REACH_ENTRY* Mvs_GetReachEntry(int32_t index);  // null outside the table
REACH_TUNING* Mvs_GetReachTuning();
const REACH_VOLUME* Mvs_GetReachVolume(int32_t index);
REACH_PARAMS* Mvs_GetReachParams(COURT_ACTOR* actor);  // null unless in a reach
POKE_ROW* Mvs_GetPokeRow(int32_t index);
POKE_ROW* Mvs_GetPostPokeRow(int32_t index);
// Binds "reach_NN_pos"/"reach_NN_neg", "poke_N_left"/"_right" and "postpoke_N_left"/"_right",
// then measures the entries. Returns the clips found.
int32_t Mvs_BindReachClips(NAME_HASH package);
