// Hand-offs: a holder walks to a partner (around anyone standing between them) and hands the
// ball over, or waits to hand it to a player named by id. Referees and the set-ups use them to
// give a dead ball to the inbounder or the shooter.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;

enum : int32_t {
    ACTION_HAND_OVER = 107,
};

constexpr float HAND_OFF_WALK_BEYOND = 1371.6f;
constexpr float HAND_OFF_LINE_SHORT = 91.44f;  // an actor this near the partner is not in the way
constexpr float HAND_OFF_LINE_WIDTH = 152.4f;
constexpr int32_t HAND_OFF_DETOUR_TURN = 5461;  // 30 degrees
constexpr float HAND_OFF_DETOUR_SHARE = 0.75f;
constexpr float HAND_OFF_DETOUR_LIMIT = 3.0f;  // s of walking round a blocker before handing over as he stands

struct HAND_BALL_FRAME {
    COURT_ACTOR* partner;
    BALL_RECORD* object;  // the actor must stay its holder
    int32_t deadBall;     // pushed while the ball was dead
    float detourStart;    // game time of the first detour round a blocker, -1 before one
};
static_assert(sizeof(HAND_BALL_FRAME) <= BHV_FRAME_WORDS * sizeof(int32_t));
struct RECEIVE_HAND_OFF_FRAME {
    int32_t unused;
    BALL_RECORD* object;
    int32_t partnerId;
    int32_t deadBall;
};

extern const BHV_STATE Bhv_HandBallTo;
extern const BHV_STATE Bhv_ReceiveHandOff;

// 1 when pushed or already on top.
int32_t Bhv_PushHandBallTo(COURT_ACTOR* actor, COURT_ACTOR* partner, BALL_RECORD* object);
int32_t Bhv_PushHandGameBallTo(COURT_ACTOR* actor, COURT_ACTOR* partner);
int32_t Bhv_PushReceiveHandOff(COURT_ACTOR* actor, int32_t partnerId, BALL_RECORD* object);
int32_t Bhv_IsHandingBall(COURT_ACTOR* actor);
COURT_ACTOR* Bhv_GetHandOffPartner(COURT_ACTOR* actor);
// The pass target the actor's current behaviour holds (a hand-off's partner), or null: the receiver
// of the hand-over pass (action 107).
COURT_ACTOR* Bhv_GetPassTarget(COURT_ACTOR* actor);
// Another actor stands in the way of a ball handed from ball to partner.
int32_t Bhv_IsOnBallLine(const COURT_ACTOR* other, const VECTOR4* ball, const VECTOR4* partner);
COURT_ACTOR* Actor_FindById(int32_t id);

int32_t Bhv_HandBallToUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_HandBallToExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_ReceiveHandOffUpdate(COURT_ACTOR* actor, int32_t* data);
