// Court actor pools: everyone on or beside the court lives in a static pool of their kind, built
// afresh by every gameplay init. Builders take a count and the next free id and return the next
// free id, so ids run on over all pools in creation order. The pools link their actors into the
// all-actor list and their kind's list; players and bench players carry a tail of their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/gameplayer.h"
#include "core/maths.h"

struct ANM_INSTANCE;
struct PLAYER_RECORD;

enum : int32_t {
    ACTOR_POOL_PLAYERS = 10,
    ACTOR_POOL_BENCH = 14,
    ACTOR_POOL_REFEREES = 3,
    ACTOR_POOL_HEAD_COACHES = 2,
    ACTOR_POOL_ASSISTANTS = 4,  // two a side: a regular game uses one a side, the special modes up to two
    ACTOR_POOL_CHEERLEADERS = 6,
    ACTOR_POOL_MASCOTS = 1,
    ACTOR_POOL_CAMERAMEN = 20,
    ACTOR_POOL_MOP_BOYS = 2,
    MOP_BOY_JOINT_COUNT = 23,
    ACTOR_BALL_MASK_ALL = 0x1FFFFFF,  // balls 0-24
    MOP_BOY_JOINT_MASK = 0x1FFFFFF,
};

enum : uint32_t {
    ACTOR_HIDDEN = 0x1,
    ACTOR_SET_ASIDE = 0x2,
    ACTOR_CLOSE_UP = 0x4,
    BENCH_FLAG_0 = 0x1,
    BENCH_MODEL_PENDING = 0x2,
    BENCH_MODEL_DONE = 0x4,
    ANIM_CHANNEL_FLAG_10 = 0x10,
};

// The render model of a player or bench player.
struct ACTOR_MODEL_BLOCK {
    PLAYER_MODEL_HANDLE handles[PLAYER_MODEL_HANDLES];
    float clock;  // seconds while shown
    int32_t resetFlag;
    int32_t resetRequest;  // becomes the reset flag at the next frame
};
static_assert(sizeof(ACTOR_MODEL_BLOCK) == 24);

struct ACTOR_PLAYER_TAIL {
    BALL_RECORD* possessedBall;
    int32_t teamNumber;  // 1-n within the side
    int32_t slot;        // index in the player pool
    float indicatorTime;
    int32_t words[2];
    ACTOR_MODEL_BLOCK model;
    float headEventTimer;
    float windowTimerA;
    float windowTimerB;
    VECTOR4 headEventPosition;
    VECTOR4 headEventDirection;
    int32_t headEventKind;
    int32_t lastWord;
};
static_assert(sizeof(ACTOR_PLAYER_TAIL) == 100);

struct PLAYER_ACTOR {
    COURT_ACTOR actor;
    ACTOR_PLAYER_TAIL player;
    uint8_t kindData[40];  // the rest of the record belongs to the move system
};
static_assert(sizeof(PLAYER_ACTOR) == 240);
static_assert(offsetof(PLAYER_ACTOR, player) == 100);

struct ACTOR_BENCH_TAIL {
    ACTOR_MODEL_BLOCK model;
    float headEventTimer;
    VECTOR4 headEventPosition;
    uint32_t flags;  // bit 1 model update pending, bit 2 done
};
static_assert(sizeof(ACTOR_BENCH_TAIL) == 48);

struct BENCH_ACTOR {
    COURT_ACTOR actor;
    ACTOR_BENCH_TAIL bench;
    uint8_t kindData[60];
};
static_assert(sizeof(BENCH_ACTOR) == 208);

// Sideline kinds: the common fields and the words of their own data.
template <int32_t Words> struct SIDELINE_ACTOR {
    COURT_ACTOR actor;
    int32_t kindData[Words];
};
typedef SIDELINE_ACTOR<2> HEAD_COACH_ACTOR;  // 108 bytes
typedef SIDELINE_ACTOR<1> SIDELINE_ACTOR_104;
static_assert(sizeof(HEAD_COACH_ACTOR) == 108);
static_assert(sizeof(SIDELINE_ACTOR_104) == 104);

// ---- Pools (count held to the pool's storage; each returns the next free id) ----
int32_t Actor_CreatePlayers(int32_t count, int32_t firstId);
int32_t Actor_CreateBench(int32_t count, int32_t firstId);
int32_t Actor_CreateReferees(int32_t count, int32_t firstId);
int32_t Actor_CreateHeadCoaches(int32_t count, int32_t firstId);
int32_t Actor_CreateAssistantCoaches(int32_t count, int32_t firstId);
int32_t Actor_CreateCheerleaders(int32_t count, int32_t firstId);
int32_t Actor_CreateMascots(int32_t count, int32_t firstId);
int32_t Actor_CreateCameramen(int32_t count, int32_t firstId);
int32_t Actor_CreateMopBoys(int32_t count, int32_t firstId);

// A cleared record of a pool kept by another module (the special modes' people), set up as these
// pools set up theirs: its joint arrays (ACTOR_JOINT_COUNT matrices each), its animation instance
// (null: not animated), the ball mask, id and kind, linked at the head of the all-actor list.
COURT_ACTOR* Actor_SetUpRecord(COURT_ACTOR* record, MATRIX4* joints, MATRIX4* secondJoints, ANM_INSTANCE* instance,
                               int32_t kind, int32_t id);

// Pool records by index (null past the built count) and the built counts.
COURT_ACTOR* Actor_GetPoolPlayer(int32_t index);
COURT_ACTOR* Actor_GetPoolBench(int32_t index);
int32_t Actor_GetPlayerPoolCount();
int32_t Actor_GetBenchPoolCount();
int32_t Actor_GetPoolCount(int32_t kind);

// ---- Tails ----
ACTOR_PLAYER_TAIL* Actor_GetPlayerTail(COURT_ACTOR* actor);  // null unless kind 1
ACTOR_BENCH_TAIL* Actor_GetBenchTail(COURT_ACTOR* actor);    // null unless kind 2
ACTOR_MODEL_BLOCK* Actor_GetModelBlock(COURT_ACTOR* actor);  // kinds 1 and 2
void Actor_ResetHeadEvent(COURT_ACTOR* actor);
void Actor_ClearPlayerTail(COURT_ACTOR* actor);
void Actor_ClearModelBlock(COURT_ACTOR* actor);
void Actor_ClearModelClock(COURT_ACTOR* actor);
void Actor_AddModelClock(COURT_ACTOR* actor, float seconds);
void Actor_SetModelResetRequest(COURT_ACTOR* actor);
BALL_RECORD* Actor_GetPossessedBall(COURT_ACTOR* actor);
void Actor_SetPossessedBall(COURT_ACTOR* actor, BALL_RECORD* ball);
int32_t Actor_GetTeamNumber(COURT_ACTOR* actor);
int32_t Actor_GetSlot(COURT_ACTOR* actor);

// ---- Scale and contact radius ----
void Actor_SetScale(COURT_ACTOR* actor, float scale);
void Actor_ResetScale(COURT_ACTOR* actor);
// Each kind's creation scale, scale 0 for one actor, and scale 0 for every actor of the kind.
void Actor_ApplyPlayerScale(COURT_ACTOR* actor);
void Actor_ApplyRefereeScale(COURT_ACTOR* actor);
void Actor_ApplyHeadCoachScale(COURT_ACTOR* actor);
void Actor_ApplyAssistantScale(COURT_ACTOR* actor);
void Actor_ApplyCheerleaderScale(COURT_ACTOR* actor);
void Actor_ApplyMascotScale(COURT_ACTOR* actor);
void Actor_ApplyCameramanScale(COURT_ACTOR* actor);
void Actor_ApplyMopBoyScale(COURT_ACTOR* actor);
void Actor_ZeroScale(COURT_ACTOR* actor);
void Actor_ZeroPlayerScales();
void Actor_ZeroBenchScales();
void Actor_ZeroRefereeScales();  // also shows the referees again in game types 7 and 8
void Actor_ZeroHeadCoachScales();
void Actor_ZeroAssistantScales();
void Actor_ZeroCheerleaderScales();
void Actor_ZeroMascotScales();
void Actor_ZeroCameramanScales();
void Actor_ZeroMopBoyScales();

// ---- Player assignment ----
void Actor_LinkPlayer(COURT_ACTOR* actor, PLAYER_RECORD* player);
void Actor_AssignPlayer(COURT_ACTOR* actor, PLAYER_RECORD* player);
void Actor_AssignBenchPlayer(COURT_ACTOR* actor, PLAYER_RECORD* player);
void Bench_UpdateModelFlags();
void Actor_SwapPlayers(COURT_ACTOR* a, COURT_ACTOR* b);
void Actor_SubstitutePlayer(COURT_ACTOR* onCourt, COURT_ACTOR* bench);
// Every on-court and bench actor assigned its current player again (after the render resources
// are built).
void Actor_ReassignAllPlayers();

// ---- Lists ----
COURT_ACTOR* Actor_GetAllActors();
void Actor_SetAllActors(COURT_ACTOR* head);
void Actor_ClearAllActors();
COURT_ACTOR* Actor_GetOnCourtPlayers();
COURT_ACTOR* Actor_GetBenchList();
COURT_ACTOR* Actor_GetHeadCoachList();
COURT_ACTOR* Actor_GetAssistantList();
COURT_ACTOR* Actor_GetRefereeList();
COURT_ACTOR* Actor_GetCheerleaderList();
COURT_ACTOR* Actor_GetMascotList();
COURT_ACTOR* Actor_GetCameramanList();
COURT_ACTOR* Actor_GetMopBoyList();
COURT_ACTOR* Actor_GetHomeHeadCoach();
COURT_ACTOR* Actor_GetAwayHeadCoach();
COURT_ACTOR* Actor_GetLeadReferee();
// The next actor of a list through its list links (A for players, bench and coaches; B for the
// others). In line: the frame's walks take them for every actor they pass.
inline COURT_ACTOR* Actor_NextInKindList(const COURT_ACTOR* actor)
{
    switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_HEAD_COACH:
    case ACTOR_KIND_ASSISTANT_COACH: return reinterpret_cast<COURT_ACTOR*>(actor->listLinkA);
    case ACTOR_KIND_REFEREE:
    case ACTOR_KIND_CHEERLEADER:
    case ACTOR_KIND_MASCOT:
    case ACTOR_KIND_CAMERAMAN:
    case ACTOR_KIND_MOP_BOY: return reinterpret_cast<COURT_ACTOR*>(actor->listLinkB);
    default: return nullptr;
    }
}
inline COURT_ACTOR* Actor_NextSameSide(const COURT_ACTOR* actor) { return reinterpret_cast<COURT_ACTOR*>(actor->listLinkB); }

// ---- Queries ----
inline int32_t Actor_IsHidden(const COURT_ACTOR* actor) { return (actor->flags & ACTOR_HIDDEN) != 0; }
void Actor_Hide(COURT_ACTOR* actor);
void Actor_Show(COURT_ACTOR* actor);
int32_t Actor_IsOutOfPlay(const COURT_ACTOR* actor);
void Actor_SetAside(COURT_ACTOR* actor);
int32_t Actor_IsCloseUp(const COURT_ACTOR* actor);
int32_t Actor_MayHoldBall(const COURT_ACTOR* actor, int32_t ballIndex);
void Actor_ForbidBall(COURT_ACTOR* actor, int32_t ballIndex);
void Actor_AllowAllBalls(COURT_ACTOR* actor);
int32_t Actor_HoldsProp(const COURT_ACTOR* actor);
COURT_ACTOR* Actor_AsReferee(COURT_ACTOR* actor);
int32_t Actor_IsBench(const COURT_ACTOR* actor);
PLAYER_RECORD* Actor_GetRosterPlayer(const COURT_ACTOR* actor);
int32_t Actor_IsNotTeamPlayer(const COURT_ACTOR* actor);
COURT_ACTOR* Actor_NextTeammate(const COURT_ACTOR* actor);
COURT_ACTOR* Player_GetActor(const PLAYER_RECORD* player);
// The on-court slot (1 to 5) the player plays, 0 while he is not on the floor.
int32_t Player_GetCourtPosition(const PLAYER_RECORD* player);
int32_t Actor_IsModelFlag10Clear(const COURT_ACTOR* actor);
VECTOR4* Actor_GetJointPosition(const COURT_ACTOR* actor, int32_t matrixOffset, VECTOR4* out);

// The mop boys' skeleton constants for the animation layer.
const int32_t* MopBoy_GetJointLinks();  // MOP_BOY_JOINT_COUNT entries, -1 for the root
const float* MopBoy_GetJointParams();   // 12 floats
uint32_t MopBoy_GetJointMask();
uint32_t MopBoy_GetJointFlags();
