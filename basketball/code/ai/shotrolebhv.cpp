#include "basketball/code/ai/shotrolebhv.h"

#include <algorithm>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"

namespace {

// The states' local words.
enum : int32_t {
    W_SPOT = 0,  // 4 floats
    W_ARRIVED = 4,
    W_START = 5,  // float: the gameplay time the run starts (the reaction delay's end)
};

// Where the roles go, in cm along the side's attack direction (z) and across (x).
constexpr float kBalanceWingX = 487.68f;  // the two wing spots, high outside the arc
constexpr float kBalanceWingZ = 365.76f;
constexpr float kBalanceTopZ = 304.8f;    // the middle spot, between the arc and half court
constexpr float kGetBackZ = 609.6f;       // the safety's depth in his own half
constexpr float kGetBackMaxX = 365.76f;
constexpr float kRunSpeed = 1.0f;  // a full run

VECTOR4 Spot(const int32_t* d)
{
    VECTOR4 v;
    std::memcpy(&v, &d[W_SPOT], sizeof v);
    return v;
}

float WordFloat(const int32_t* d, int32_t w)
{
    float f;
    std::memcpy(&f, &d[w], sizeof f);
    return f;
}

bool IsComputer(const COURT_ACTOR* a) { return a->control == nullptr || a->control->controllerIndex < 0; }

// 0 while the role still holds, else the state's result: the shot is settled (a team-mate holds the
// ball, or the player's side is on defence) or play stopped.
int32_t Settled(COURT_ACTOR* player)
{
    if (Game_GetPhase() != PHASE_LIVE) return BHV_RESULT_POP;
    if (Player_IsOnDefense(player) != 0) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    COURT_ACTOR* holder = Ball_GetHolder(Ball_GetGameBall());
    if (holder != nullptr && holder->team == player->team) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    return 0;
}

void Stand(COURT_ACTOR* player)
{
    if (CONTROL_RECORD* c = player->control) c->desiredSpeed = 0.0f;
}

// Runs to the spot, then waits there.
void RunTo(COURT_ACTOR* player, int32_t* d)
{
    if (d[W_ARRIVED] != 0) {
        Stand(player);
        return;
    }
    const VECTOR4 spot = Spot(d);
    if (Bhv_SteerToPoint(player, &spot, kRunSpeed, 0.0f, 1) != 0) d[W_ARRIVED] = 1;
}

BHV_FRAME* PushRun(COURT_ACTOR* player, const BHV_STATE* state, const VECTOR4& at, float start)
{
    BHV_FRAME* f = Bhv_Push(player, state);
    std::memcpy(&f->data[W_SPOT], &at, sizeof at);
    f->data[W_ARRIVED] = 0;
    std::memcpy(&f->data[W_START], &start, sizeof start);
    return f;
}

}  // namespace

const BHV_STATE Bhv_FloorBalance = {Bhv_FloorBalanceUpdate, nullptr, 0, &Bhv_FloorBalance};
const BHV_STATE Bhv_GetBack = {Bhv_GetBackUpdate, nullptr, 0, &Bhv_GetBack};

VECTOR4 ShotRole_GetBalanceSpot(const COURT_ACTOR* player, int32_t spot)
{
    const float d = static_cast<float>(Actor_GetAttackDirection(player));
    switch (spot) {
    case 0: return VECTOR4{kBalanceWingX, 0.0f, kBalanceWingZ * d, 1.0f};
    case 1: return VECTOR4{0.0f, 0.0f, kBalanceTopZ * d, 1.0f};
    default: return VECTOR4{-kBalanceWingX, 0.0f, kBalanceWingZ * d, 1.0f};
    }
}

void Bhv_StartFloorBalance(COURT_ACTOR* player, int32_t spot)
{
    if (player == nullptr || spot < 0 || spot >= SHOT_ROLE_BALANCE_SPOTS || Bhv_GetStack(player) == nullptr || !IsComputer(player)) return;
    PushRun(player, &Bhv_FloorBalance, ShotRole_GetBalanceSpot(player, spot), 0.0f);
}

int32_t Bhv_FloorBalanceUpdate(COURT_ACTOR* player, int32_t* data)
{
    if (const int32_t r = Settled(player)) return r;
    RunTo(player, data);
    return 0;
}

VECTOR4 ShotRole_GetBackSpot(const COURT_ACTOR* player)
{
    const float d = static_cast<float>(Actor_GetAttackDirection(player));
    const float x = player->motion != nullptr ? player->motion->current.position.x * 0.5f : 0.0f;
    return VECTOR4{std::clamp(x, -kGetBackMaxX, kGetBackMaxX), 0.0f, -kGetBackZ * d, 1.0f};
}

void Bhv_StartGetBack(COURT_ACTOR* player, float delay, float blend)
{
    (void)blend;
    if (player == nullptr || Bhv_GetStack(player) == nullptr || !IsComputer(player)) return;
    if (!(delay >= 0.0f)) delay = 0.0f;
    if (Player_IsOnDefense(player) != 0) {
        Bhv_StartGuard(player, delay);
        return;
    }
    if (Bhv_IsGettingBack(player)) return;
    PushRun(player, &Bhv_GetBack, ShotRole_GetBackSpot(player), Gameplay_GetTime() + delay);
}

int32_t Bhv_GetBackUpdate(COURT_ACTOR* player, int32_t* data)
{
    if (const int32_t r = Settled(player)) return r;
    if (Gameplay_GetTime() < WordFloat(data, W_START)) {
        Stand(player);
        return 0;
    }
    RunTo(player, data);
    return 0;
}

int32_t Bhv_IsGettingBack(COURT_ACTOR* player)
{
    BHV_STACK* stack = Bhv_GetStack(player);
    return stack != nullptr && Bhv_Find(stack, &Bhv_GetBack) != nullptr ? 1 : 0;
}

int32_t Bhv_CrashTest(COURT_ACTOR* player) { return player != nullptr && Bhv_IsOnFreeThrowLaneSpot(player) ? 1 : 0; }
