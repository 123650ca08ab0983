// Reach-in and strip steals: the steal button's dispatcher picks the paired steals where they fit,
// else a one-handed swipe at the ball whose hand is a contact probe (a rating contest on the ball,
// a reach-in foul on the body); the post strip is a paired steal on a post player; a token can end
// a steal early.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/move.h"
#include "core/hash.h"
#include "core/maths.h"

struct BALL_SPHERE_HIT;
struct COURT_ACTOR;
struct BALL_RECORD;
struct ANM_CLIP;
struct ANM_CLIP_SET;
typedef ANM_CLIP_SET SYNC_ANIM_SET;

enum : int32_t {
    SWIPE_ROWS = 18,
    SWIPE_KIND = 0x24,
    POST_STRIP_ROWS = 10,
    POST_STRIP_VICTIM_KIND = 0x1E,
    POST_STRIP_STRIPPER_KIND = 0x1F,
    REACH_IN_ATTEMPT_ROWS = 5,
    SKILL_LEVELS = 5,
};

enum : uint32_t {
    SWIPE_STANDING = 0x1,
    SWIPE_MOVING = 0x2,
    SWIPE_BEHIND = 0x4,  // may reach behind
    SWIPE_KNOCK_1 = 0x8,
    SWIPE_KNOCK_2 = 0x10,
};

struct SWIPE_ROW {
    const ANM_CLIP* clips[2];  // plain, mirrored
    uint32_t flags;
    VECTOR4 hand;  // joint 0 at the clip's first token 39, relative to the root (filled at start-up)
    int32_t angle;
};

// A post strip row: the clip set pair (plain, mirrored), the lowest value, the weights at -20, 0
// and 20, the flags, and (filled at start-up) the flags of the clip's root kind and the catch time.
struct POST_STRIP_ROW {
    const SYNC_ANIM_SET* sets[2];
    float minimum;
    float weights[3];
    uint32_t flags;
    uint32_t rootFlags;
    float catchTime;  // -1 none
};

// A defender's plan on a pass in the air: whether he reaches the ball's path in time, how far he
// stays short of it otherwise, when and where he would meet it.
struct STEAL_INTERCEPT_PLAN {
    int32_t reachable;
    float remaining;  // cm; 0 when reachable, the largest float when the ball is not in the air
    float time;       // seconds ahead
    int32_t kind;     // the action the plan was made for
    float point[4];
};

// Plans the defender's interception of the game ball in the air (code: the action asked for).
void Steal_PlanIntercept(STEAL_INTERCEPT_PLAN* out, COURT_ACTOR* defender, int32_t code, int32_t flag);
// Keeps the plan for the defender's next steal: until the planned meeting passes or the pass ends
// his steal goes for the ball in the air instead of lunging at a holder.
void Steal_QueuePlan(COURT_ACTOR* defender, const STEAL_INTERCEPT_PLAN* plan, int32_t kind);
int32_t Mvs_IsPassStealPending(COURT_ACTOR* actor);
void Steal_ClearPlans();

extern const MOVE_DESCRIPTOR MoveDesc_StealDispatch;
extern const MOVE_DESCRIPTOR MoveDesc_Swipe;
extern const MOVE_DESCRIPTOR MoveDesc_SwipeAir;
extern const MOVE_DESCRIPTOR MoveDesc_PostStripVictim;
extern const MOVE_DESCRIPTOR MoveDesc_PostStripper;

void Mvs_StealDispatchStartFunction(COURT_ACTOR* actor);
void Mvs_SwipeStartFunction(COURT_ACTOR* actor);
void Mvs_SwipeUpdateFunction(COURT_ACTOR* actor);
void Mvs_SwipeEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_SwipeAirStartFunction(COURT_ACTOR* actor);
// Starts the swipe in the air (the inbound denial's).
void Mvs_StartSwipeInAir(COURT_ACTOR* actor);
// The row for the stealer's swipe (its facing out, mirrored out), or -1.
int32_t Mvs_ChooseSwipe(COURT_ACTOR* stealer, int32_t* facing, int32_t* mirrored);

int32_t Mvs_CheckReachInFoul(COURT_ACTOR* stealer);
float Mvs_GetReachInFoulChance(COURT_ACTOR* stealer, COURT_ACTOR* holder);
int32_t Mvs_SwipeTouchCallback(COURT_ACTOR* stealer, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
void Mvs_StealKnockBallLoose(COURT_ACTOR* holder, COURT_ACTOR* stealer, BALL_RECORD* ball, int32_t type);
void MVS_HandleStealEndEarlyToken(COURT_ACTOR* actor);
int32_t Mvs_GetSwipeHandPosition(COURT_ACTOR* actor, VECTOR4* out);

int32_t Mvs_TryPostStrip(COURT_ACTOR* postPlayer, COURT_ACTOR* defender);
int32_t Mvs_StartPostStrip(COURT_ACTOR* holder, COURT_ACTOR* stripper, int32_t row, int32_t mirrored);
int32_t Mvs_PostStripTouchCallback(COURT_ACTOR* stripper, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
void Mvs_PostStripUpdateFunction(COURT_ACTOR* actor);
void Mvs_PostStripAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_PostStripEndFunction(COURT_ACTOR* actor, intptr_t incoming);

void Mvs_InitSwipes();
void Mvs_InitPostStrips();
SWIPE_ROW* Mvs_GetSwipeRow(int32_t index);            // null outside the table
POST_STRIP_ROW* Mvs_GetPostStripRow(int32_t index);   // null outside the table
// Binds "swipe_NN" / "swipe_NN_m" and the strip sets "poststrip_NN" / "poststrip_NN_m", then
// measures the rows. Returns the clips and sets found.
int32_t Mvs_BindStealClips(NAME_HASH package);
