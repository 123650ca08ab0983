// Defensive movement toward a guard spot: every guarding behaviour knows where its defender should
// stand; this decides how hard he pushes the stick to get there and whether he sprints, as a pad
// would. The speed comes from a six-value distance profile scaled by the defender's quickness,
// the difficulty, a gameplay slider and the situation, and from where the spot lies against the
// line to the basket and how open his man's lane is. Beside it: the short pressure on the ball
// holder and the common exit of the defensive states.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;

enum : uint32_t {
    GUARD_SPRINT = 0x1,   // may sprint when far enough away
    GUARD_TIGHT = 0x4,    // on-ball guarding: profile unscaled by the situation
    GUARD_WIDER = 0x8,    // the four outer profile distances grow by 10 cm
    GUARD_BUTTON = 0x10,  // hold control button 0x10 while guarding
};

// A court position (y ignored) and its flags.
struct GUARD_TARGET {
    VECTOR4 position;
    uint32_t flags;  // GUARD_*
    int32_t pad[3];
};

enum : int32_t { GUARD_PROFILE_VALUES = 6 };

constexpr float GUARD_LARGEST_DISTANCE = 3.4028235e38f;
constexpr uint64_t MOVE_FLAG_TIGHT_GUARD = 0x800000ull;
constexpr uint64_t MOVE_FLAG_SET_HOLDER = 0x4000ull;
// The gameplay slider that scales the guard speed profile.
constexpr int32_t GUARD_SPEED_SLIDER = 41;

// A player's effective rating of a slot (50 without a game record).
int32_t Def_GetRating(const COURT_ACTOR* player, int32_t slot);

void Def_MoveToGuardSpot(COURT_ACTOR* defender, COURT_ACTOR* man, const GUARD_TARGET* target, float* frameDistance,
                         int32_t urgent);
void Def_GetSpeedProfile(const GUARD_TARGET* target, COURT_ACTOR* defender, int32_t urgent, float* out);
float Def_TurnFactor(const GUARD_TARGET* target, COURT_ACTOR* defender, int32_t tight);
float Def_BasketUrgencyFactor(COURT_ACTOR* man, COURT_ACTOR* defender, int32_t tight);
void Def_SteerToTarget(COURT_ACTOR* man, COURT_ACTOR* defender, const GUARD_TARGET* target, float speed, float stopRadius);
void Def_HoldIfHolderSet(COURT_ACTOR* man, COURT_ACTOR* defender, VECTOR4* position, const float* frameDistance);
void Def_GetHolderBallPoint(COURT_ACTOR* holder, VECTOR4* out);
// The guard spot between a defender and his man: 91.44 cm from the man's floor spot toward the
// basket he attacks (on it when nearer), sprinting and tight; the defender's own floor spot without
// a man. The weight leaves the spot as it is.
void Def_GuardSpotWeighted(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* man, float weight);

// The common exit of the defensive states.
void Bhv_DefenceExit(COURT_ACTOR* player, int32_t* frame);
void Bhv_ResetDistance(float* slot);
int32_t Bhv_IsWithin(const int32_t* frame, float distance);

extern const BHV_STATE PressureBallHolder;
// Pushes the pressure in live play when it is not on the stack; the frame, or null.
BHV_FRAME* Bhv_StartPressureHolder(COURT_ACTOR* player);
int32_t Bhv_PressureHolderUpdate(COURT_ACTOR* player, int32_t* data);
void Bhv_PressureHolderExit(COURT_ACTOR* player, int32_t* data);
